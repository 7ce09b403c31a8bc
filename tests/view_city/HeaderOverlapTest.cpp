// The layout check: on every screen whose header display setting shows the main header, no button
// of the screen's layout lies under a button of the header (the header takes the touch first).
#include "ScreenDataTest.h"

#include "view/screens/city/CityScene.h"
#include "view/screens/city/HeaderCompMain.h"

#include "support/ShippedLayouts.h"

#include "kengine/ControlButton.h"
#include "kengine/TestDriver.h"

#include <algorithm>
#include <functional>

namespace
{
struct TButton
{
    std::string path;
    kengine::Rect rect;
};

// The shown buttons under a node, with their paths of names from it and their world rectangles.
std::vector<TButton> ShownButtons(kengine::Node* root)
{
    std::vector<TButton> buttons;
    std::function<void(kengine::Node*, const std::string&)> walk = [&](kengine::Node* node, const std::string& path) {
        if (!node->isVisible())
            return;
        // Unnamed nodes (a sub-layout's holder) add nothing to the path.
        const std::string& name = node->getName();
        const std::string here = node == root || name.empty() ? path : path + (path.empty() ? "" : "/") + name;
        if (dynamic_cast<kengine::ControlButton*>(node) != nullptr)
            buttons.push_back(TButton{here, kengine::TestDriver::worldRect(node)});
        for (kengine::Node* child : node->getChildren())
            walk(child, here);
    };
    walk(root, "");
    return buttons;
}

// Strictly overlapping: rectangles that only touch along an edge leave every point to one of them.
bool Overlap(const kengine::Rect& a, const kengine::Rect& b)
{
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

class HeaderOverlapTest : public datatest::ScreenDataTest
{
protected:
    void SetUp() override
    {
        datatest::ScreenDataTest::SetUp();
        NewCity();
        m_city = CGameScene::CreateAndInit<CCityScene>(CGameScene::TInitInfo());
        ASSERT_NE(m_city, nullptr);
        m_screen.Director()->ReplaceScene(m_city);
        Step(30);
        ASSERT_NE(m_city->m_pHeader, nullptr);
    }

    CCityScene* m_city = nullptr;
};

TEST_F(HeaderOverlapTest, NoButtonOfAScreenLiesUnderAButtonOfTheMainHeader)
{
    std::string faults;
    int checked = 0;
    for (const std::string& file : testsupport::ShippedLayouts())
    {
        CBaseCCBLayer* layer = m_screen.Director()->_LoadCCBByFile(file, "", nullptr);
        auto* configurator = dynamic_cast<ICityHeaderConfigurator*>(layer);
        if (layer == nullptr || configurator == nullptr || layer->GetDisplayConfig().touchGroup != 3)
            continue;
        const CHeaderCompMain::THeaderDisplayInfo info = configurator->GetHeaderDisplayConfig();
        if (!info.visible)
            continue;
        ++checked;
        m_city->m_pHeader->Display(info);
        const std::vector<TButton> header = ShownButtons(m_city->m_pHeader);
        for (const TButton& button : ShownButtons(layer))
            for (const TButton& above : header)
                if (Overlap(button.rect, above.rect))
                    faults += "\n  " + file + ": button \"" + button.path + "\" lies under the header's \"" +
                              above.path + "\"";
    }
    kengine::AutoreleasePool::getInstance()->drain();
    EXPECT_GE(checked, 3) << "the screens that show the header were not found";
    EXPECT_TRUE(faults.empty()) << faults;
}

TEST(HeaderOverlap, TouchingRectanglesDoNotOverlap)
{
    const kengine::Rect a(0, 0, 10, 10);
    EXPECT_TRUE(Overlap(a, kengine::Rect(9, 9, 10, 10)));
    EXPECT_FALSE(Overlap(a, kengine::Rect(10, 0, 10, 10)));
    EXPECT_FALSE(Overlap(a, kengine::Rect(0, 10, 10, 10)));
}
} // namespace
