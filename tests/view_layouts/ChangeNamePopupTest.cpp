// The club's rename popup: its texts and keyboard, the profanity check before anything runs, the
// current name for an empty field, the shop of rename items when the player has none, and the
// tutorial's event when it closes on a rename.
#include "PopupFixture.h"

#include "view/gui/BasicPopups.h"
#include "view/gui/CCBTextInput.h"
#include "view/gui/ChangeNamePopup.h"
#include "view/gui/GenericLoader.h"
#include "view/gui/Labels.h"
#include "view/gui/ListPopUp.h"

#include "content/GameContentMgr.h"

namespace
{
// Counts the name-changed notifications and keeps the node sent with the latest one, so a test can
// tell both that a rename was announced and by which popup.
struct NameChangedSpy
{
    void OnChanged(kengine::Node* node)
    {
        ++calls;
        last = node;
    }
    int calls = 0;
    kengine::Node* last = nullptr;
};

class ChangeNamePopupTest : public LocalizedPopupTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes up first, then the content definitions, and the spy is linked
        // last. TearDown undoes these steps in the reverse order.
        LocalizedPopupTest::SetUp();
        m_content.Init(CGameContentMgr::TInitInfo());
        m_content.LoadDefinitions();
        m_link.Link(CSceneLayer::m_events[CSceneLayer::TTutoEvents::eNameChanged], &m_spy, &NameChangedSpy::OnChanged);
    }
    void TearDown() override
    {
        // The event array is a static of CSceneLayer and outlives the test, so the link goes
        // before the spy it points to is destroyed with the fixture.
        m_link.Unlink();
        m_content.End();
        LocalizedPopupTest::TearDown();
    }
    // Creates the popup, pushes it on the scene and runs five frames so that it is up before the
    // test touches it. A failed creation comes back as null, which is why each test asserts the
    // pointer first.
    CChangeNamePopup* Open()
    {
        auto* popup = CBaseCCBLayer::CreateAndInit<CChangeNamePopup>(nullptr, CBaseCCBLayer::TCCBInitInfo());
        if (popup != nullptr)
            m_scene->PushLayer(popup, false);
        Step(5);
        return popup;
    }
    // The field as the popup would give it the club's current name as its place-holder.
    static void GiveHint(CChangeNamePopup* popup, const std::string& hint)
    {
        // Initialises the popup's own field a second time. The hint matters most here, because
        // OnChangeName falls back to it when nothing was typed.
        CCCBTextInput::STIInitInfo field;
        field.hint = hint;
        field.maxLength = 20;
        field.charClass = 4;
        popup->GetTextInput()->Init(field);
    }

    CGameContentMgr m_content;
    NameChangedSpy m_spy;
    TVexaEvent<kengine::Node>::TLink m_link;
};

TEST_F(ChangeNamePopupTest, OpensWithItsTextsAndTheKeyboard)
{
    StartScene();
    CChangeNamePopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->GetTextInput(), nullptr);
    EXPECT_TRUE(popup->GetTextInput()->GetEditBox()->isEditing()) << "the keyboard opens on the field";
    EXPECT_EQ(popup->GetCurrentAnimation(), "default") << "no tutorial runs";
    auto* limit = dynamic_cast<CShadowLabel*>(kengine::TestDriver::findByName(popup, "remainCharsLbl"));
    ASSERT_NE(limit, nullptr);
    EXPECT_TRUE(limit->isVisible());
    EXPECT_EQ(popup->GetCancelButton()->GetTitle(), Localized("##IDS_BT_CANCEL##"));
    // Every character is accepted, up to twenty.
    EXPECT_TRUE(kengine::TestDriver::typeText("¡Atlético 9! de la Ribera Baja"));
    // The limit counts characters, not bytes: the text is cut after the "R" of "Ribera", its
    // twentieth character, although "¡" and "é" take two bytes each in UTF-8.
    EXPECT_EQ(popup->GetTextInput()->GetString(), "¡Atlético 9! de la R");
    popup->OnCancel(nullptr, 0);
    // Frames run before the spy is read, so an event sent while the popup leaves would be counted
    // too.
    Step(10);
    EXPECT_EQ(m_spy.calls, 0) << "a cancel is no rename";
}

TEST_F(ChangeNamePopupTest, AForbiddenWordShowsTheErrorAndRunsNothing)
{
    StartScene();
    CChangeNamePopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(kengine::TestDriver::typeText("Los Numpty FC"));
    popup->OnChangeName(nullptr, 0);
    // Read with no frame in between: the profanity check and the request for the error popup both
    // happen inside OnChangeName.
    EXPECT_TRUE(CBasicPopup::ms_inputLResult.IsPending()) << "the error popup is up";
    EXPECT_EQ(popup->GetTextInput()->GetString().find("Numpty"), std::string::npos)
        << "the field shows the text as the check left it";
    EXPECT_FALSE(CListPopUp::ms_openLResult.IsPending()) << "no shop";
    EXPECT_EQ(m_spy.calls, 0);
    Step(10);
    EXPECT_EQ(m_scene->GetLayerStack().size(), 3u) << "the root, the rename popup and the error";
}

TEST_F(ChangeNamePopupTest, AnEmptyFieldTakesTheCurrentNameAndWithoutARenameItemTheShopOpens)
{
    StartScene();
    CChangeNamePopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    GiveHint(popup, "Deportivo Brisa");
    popup->OnChangeName(nullptr, 0);
    // The hint has become the field's real text, which shows the fallback ran before the search
    // for a rename item.
    EXPECT_EQ(popup->GetTextInput()->GetString(), "Deportivo Brisa") << "the current name is kept";
    EXPECT_TRUE(CListPopUp::ms_openLResult.IsPending()) << "the player owns no rename item: the shop opens";
    Step(10);
    auto* shop = dynamic_cast<CListPopUp*>(m_scene->GetCurrentLayer());
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->GetMode(), CListPopUp::eModeShop);
    EXPECT_EQ(m_spy.calls, 0) << "the rename popup stays";
    shop->OnClose(nullptr, 0);
    Step(10);
    // Closing the shop leads back to the very same popup object, so the player can go on with the
    // rename.
    EXPECT_EQ(m_scene->GetCurrentLayer(), popup);
}

TEST_F(ChangeNamePopupTest, NoNameAtAllClosesAndTellsTheTutorial)
{
    StartScene();
    CChangeNamePopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    GiveHint(popup, "");
    popup->OnChangeName(nullptr, 0);
    // The event is sent from inside OnChangeName, before any frame runs, and carries the popup
    // itself as its node.
    EXPECT_EQ(m_spy.calls, 1);
    EXPECT_EQ(m_spy.last, popup);
    Step(10);
    EXPECT_EQ(m_scene->GetCurrentLayer(), m_scene->GetRootLayer());
}
} // namespace
