// The shield layer editor: the tab a layer starts on, the design grid of each tab with or without
// the no-design cell, a design and its colour pickers written into the layer, the complete design
// asked for first and the only way back from it, leaving without changes, and the association
// variant; over the player fixture's profile items and a few of our own.
#include "AssocScreenFixture.h"

#include "content/GameContentMgr.h"
#include "content/ItemDefs.h"
#include "view/gui/CommonPopups.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/ScrollList.h"
#include "view/screens/profile/ShieldEditor.h"
#include "view/screens/profile/ShieldLayerEditor.h"

#include <algorithm>

namespace
{
// Each test opens a shield editor over four layers, presses the button of one layer and works in
// the layer editor that comes up on top. There a tab fills the design grid, and a press on a cell
// or a picker colour changes a working copy of the shield. Leaving the layer editor pops it and
// hands that copy to the shield editor below, so a test looks at the working shield before Leave
// and at the shield editor after it. A complete design first goes through a confirmation popup
// whose result is shared, static state, which the fixture settles between tests.
constexpr int kBase = 7711;
constexpr int kBand = 7712;
constexpr int kStar = 7713;
constexpr int kDetailedBase = 7731;
constexpr int kComplete = 7732;
constexpr int kBadgeA = 7741;
constexpr int kBadgeB = 7742;

class ShieldLayerEditorTest : public AssocScreenTest
{
protected:
    // Adds four designs to the fixture's profile items by inserting text before the last closing
    // bracket of the JSON array. The added text begins with a comma because it follows an existing
    // entry, and its last entry has none.
    std::map<std::string, std::string> ExtraTables() const override
    {
        std::map<std::string, std::string> tables = AssocScreenTest::ExtraTables();
        std::string items = datatest::ReadFixture("player/ProfileItems.json");
        items.insert(items.rfind(']'),
                     R"(, {"ID": 7731, "label": "base_detail", "category": 1, "subcategory": 0, "graphic": "base_d",)"
                     R"( "graphicDetail": "base_d_detail"},)"
                     R"( {"ID": 7732, "label": "complete", "category": 1, "subcategory": 1, "graphic": "whole", "tm": true},)"
                     R"( {"ID": 7741, "label": "badge_a", "category": 2, "subcategory": 0, "graphic": "badge_a"},)"
                     R"( {"ID": 7742, "label": "badge_b", "category": 2, "subcategory": 0, "graphic": "badge_b"})");
        tables["ProfileItems.json"] = items;
        return tables;
    }
    // The popup's result is static, so one left pending by a test that stopped early would still
    // be pending in the next. It is marked failed before the base teardown runs.
    void TearDown() override
    {
        TVexaLatentResult<bool>& shared = CConfirmationPopup::ms_inputLResult;
        if (shared.IsPending())
        {
            shared.SetErrorCode(-1);
            shared.SetStatus(eLatentFailed);
        }
        AssocScreenTest::TearDown();
    }
    // Gives the ids to the layers from 0 upwards and ignores a fifth one. Layers without an id
    // keep a default item, which the tests treat as an empty layer.
    static std::vector<Profile::TProfileItem> Shield(std::vector<int> ids)
    {
        std::vector<Profile::TProfileItem> shield(4);
        for (std::size_t i = 0; i < ids.size() && i < 4; ++i)
            shield[i].itemId = ids[i];
        return shield;
    }
    // Opens the shield editor on its own and steps 40 times before handing it back. A function
    // that returns a value cannot use ASSERT, so callers check the pointer themselves.
    CProfileEditShield* OpenShield(const std::vector<Profile::TProfileItem>& shield, bool association = false)
    {
        CProfileEditShield::TProfileInfo info;
        info.shield = shield;
        info.standalone = true;
        info.isAssociation = association;
        CProfileEditShield* editor = CBaseCCBLayer::OpenLayer<CProfileEditShield>(info);
        EXPECT_NE(editor, nullptr);
        Step(40);
        return editor;
    }
    // Presses a layer's button through its handler and returns the layer editor that is then on
    // top. The shield editor has to be the one in front, so an earlier layer editor must be left
    // first.
    CProfileEditShieldItem* EditLayer(CProfileEditShield* editor, int layer)
    {
        CProfileShieldItemButton* button = editor->GetLayerButton(layer);
        EXPECT_NE(button, nullptr);
        if (button == nullptr)
            return nullptr;
        button->OnButtonPressed(nullptr, 0);
        Step(40);
        auto* item = Top<CProfileEditShieldItem>();
        EXPECT_NE(item, nullptr);
        return item;
    }
    // Pops the layer on top; the cast gives the null argument its pointer type. The steps let the
    // editor below receive the result before a test reads it.
    void Leave()
    {
        m_scene->PopLayer(static_cast<kengine::Layer*>(nullptr));
        Step(40);
    }
    // Searches the rows of four for the cell that shows an id. It finds the no-design cell by -2,
    // and gives null when the current tab does not list the design.
    static CProfileItemSlot* Cell(CProfileEditShieldItem* item, int id)
    {
        CScrollList* rows = item->GetDesignList() != nullptr ? item->GetDesignList()->GetScrollList() : nullptr;
        for (int i = 0; rows != nullptr && i < rows->GetNumElements(); ++i)
            if (auto* row = dynamic_cast<CProfileRowSlot*>(rows->GetElement(i)))
                for (int c = 0; c < 4; ++c)
                    if (row->GetCell(c) != nullptr && row->GetCell(c)->GetItemId() == id)
                        return row->GetCell(c);
        return nullptr;
    }
    // A missing button counts as disabled, so the result has four entries and can be compared as a
    // whole.
    static std::vector<bool> Buttons(CProfileEditShield* editor)
    {
        std::vector<bool> enabled;
        for (int i = 0; i < 4; ++i)
            enabled.push_back(editor->GetLayerButton(i) != nullptr && editor->GetLayerButton(i)->IsEnabled());
        return enabled;
    }
    const CProfileItemDef* Item(int id) { return Def<CProfileItemDef>(id); }
    // Answers the confirmation popup on top: true for its first button (back).
    void Answer(bool back)
    {
        auto* popup = Top<CConfirmationPopup>();
        ASSERT_NE(popup, nullptr);
        // The accept handler is the answer that goes back, and the cancel handler is the one that
        // goes on to the complete design.
        if (back)
            popup->OnAccept(nullptr, 0);
        else
            popup->OnCancel(nullptr, 0);
        Step(40);
    }
};

TEST_F(ShieldLayerEditorTest, ALayerStartsOnTheTabOfItsDesign)
{
    struct SCase
    {
        int id;
        int tab;
        const char* name;
    };
    // The id -2 stands for no design and is passed as a null definition, which starts on tab 3.
    // The badge is of category 2 but has subcategory 0, and starts on tab 0 like a shield base.
    const SCase cases[] = {{-2, 3, "##IDS_PERS_SIGIL_LAYER_3##"},
                           {kBase, 0, "##IDS_PERS_SIGIL_LAYER_0##"},
                           {kStar, 1, "##IDS_PERS_SIGIL_LAYER_1##"},
                           {kBand, 2, "##IDS_PERS_SIGIL_LAYER_2##"},
                           {kBadgeA, 0, "##IDS_PERS_SIGIL_LAYER_0##"}};
    for (const SCase& c : cases)
    {
        // Starts as null so that a call which leaves the name unset fails the string comparison.
        const char* name = nullptr;
        EXPECT_EQ(shieldeditor::StartTab(c.id < 0 ? nullptr : Item(c.id), &name), c.tab) << c.id;
        EXPECT_STREQ(name, c.name) << c.id;
    }
}

TEST_F(ShieldLayerEditorTest, TheTabsListTheirSubcategoryAndAnUpperLayerOffersTheNoDesignCell)
{
    CProfileEditShield* editor = OpenShield(Shield({kBase}));
    ASSERT_NE(editor, nullptr);
    CProfileEditShieldItem* item = EditLayer(editor, 1);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetTab(), CProfileTabsComponent::eAll) << "an empty layer starts on all";
    // The no-design cell, the five offered designs (7724 is no initial one), then hidden cells:
    // floor(6 / 4) + 1 rows.
    EXPECT_EQ(item->GetGridIds(), (std::vector<int>{-2, kBase, kDetailedBase, kBand, kComplete, kStar, -1, -1}));
    ASSERT_NE(item->GetTabs(), nullptr);
    // The selected tab is the disabled one, so a disabled tab here means the current tab.
    EXPECT_FALSE(item->GetTabs()->IsTabEnabled(3));
    EXPECT_TRUE(item->GetTabs()->IsTabEnabled(0));
    item->GetTabs()->OnButtonTabPressed(CProfileTabsComponent::eOrnament);
    // The no-design cell and one design are 2 entries: 2 / 4 + 1 = 1 row, with two hidden cells
    // left over.
    EXPECT_EQ(item->GetGridIds(), (std::vector<int>{-2, kStar, -1, -1}));
    EXPECT_FALSE(item->GetTabs()->IsTabEnabled(1));
    EXPECT_TRUE(item->GetTabs()->IsTabEnabled(3));
    item->GetTabs()->OnButtonTabPressed(CProfileTabsComponent::eBlazon);
    // The complete design has subcategory 1 and is therefore listed with the band; three entries
    // leave one hidden cell.
    EXPECT_EQ(item->GetGridIds(), (std::vector<int>{-2, kBand, kComplete, -1}));

    // Layer 0 without a complete design offers no empty cell.
    Leave();
    item = EditLayer(editor, 0);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetTab(), CProfileTabsComponent::eBase);
    EXPECT_EQ(item->GetGridIds(), (std::vector<int>{kBase, kDetailedBase, -1, -1}));
}

TEST_F(ShieldLayerEditorTest, ADesignTakesThePickersColoursAndReachesTheShieldOnlyWhenChanged)
{
    CProfileEditShield* editor = OpenShield(Shield({kBase}));
    ASSERT_NE(editor, nullptr);
    CProfileEditShieldItem* item = EditLayer(editor, 2);
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->GetPicker(0)->IsButtonEnabled()) << "an empty layer has no colours";
    Leave();
    EXPECT_FALSE(editor->IsChanged()) << "leaving untouched changes nothing";

    item = EditLayer(editor, 1);
    ASSERT_NE(item, nullptr);
    item->GetTabs()->OnButtonTabPressed(CProfileTabsComponent::eAll);
    ASSERT_NE(Cell(item, kBand), nullptr);
    Cell(item, kBand)->OnDesignPressed(nullptr, 0);
    EXPECT_TRUE(item->GetPicker(0)->IsButtonEnabled());
    EXPECT_FALSE(item->GetPicker(1)->IsButtonEnabled()) << "a design without detail has no second colour";
    EXPECT_FALSE(Cell(item, kBand)->IsSelectable()) << "the chosen cell is the selected one";
    const kengine::Color3B red(200, 10, 10);
    item->GetPicker(0)->SetColor(red);
    // The colour is in the working shield at once, while the shield editor gets it on leaving.
    EXPECT_TRUE(item->GetWorkingShield()[1].firstColor == red);
    ASSERT_NE(Cell(item, kDetailedBase), nullptr);
    Cell(item, kDetailedBase)->OnDesignPressed(nullptr, 0);
    EXPECT_TRUE(item->GetPicker(1)->IsButtonEnabled()) << "a detailed design takes a second colour";
    EXPECT_TRUE(Cell(item, kBand)->IsSelectable()) << "the earlier cell is free again";
    Leave();
    EXPECT_TRUE(editor->IsChanged());
    EXPECT_EQ(editor->GetShieldInfo()[1].itemId, kDetailedBase);
    // Red was picked while the band was chosen, so a change of design keeps the layer's first
    // colour.
    EXPECT_TRUE(editor->GetShieldInfo()[1].firstColor == red);
    EXPECT_EQ(editor->GetShieldInfo()[0].itemId, kBase);
}

TEST_F(ShieldLayerEditorTest, ACompleteDesignIsConfirmedFirstAndLayerZeroThenOffersTheWayBack)
{
    // Layer 1 is filled too, so that its clearing by the complete design can be seen.
    CProfileEditShield* editor = OpenShield(Shield({kBase, kStar}));
    ASSERT_NE(editor, nullptr);
    CProfileEditShieldItem* item = EditLayer(editor, 0);
    ASSERT_NE(item, nullptr);
    // Layer 0 holds a base and so starts on the base tab, which does not list the complete design.
    item->GetTabs()->OnButtonTabPressed(CProfileTabsComponent::eAll);
    ASSERT_NE(Cell(item, kComplete), nullptr);
    Cell(item, kComplete)->OnDesignPressed(nullptr, 0);
    Step(10);
    Answer(true);
    EXPECT_EQ(item->GetWorkingShield()[0].itemId, kBase) << "back keeps the layer";
    // After going back the cell has to be free again, or the second press below could not choose
    // it.
    EXPECT_TRUE(Cell(item, kComplete)->IsSelectable());
    Cell(item, kComplete)->OnDesignPressed(nullptr, 0);
    Step(10);
    Answer(false);
    EXPECT_EQ(item->GetWorkingShield()[0].itemId, kComplete);
    EXPECT_EQ(item->GetWorkingShield()[1].itemId, -2) << "a complete design clears the other layers";
    EXPECT_FALSE(item->GetPicker(0)->IsButtonEnabled());
    EXPECT_FALSE(item->GetPicker(1)->IsButtonEnabled());
    Leave();
    // With a complete design in layer 0 the other three layers cannot be opened.
    EXPECT_EQ(Buttons(editor), (std::vector<bool>{true, false, false, false}));

    item = EditLayer(editor, 0);
    ASSERT_NE(item, nullptr);
    const std::vector<int> ids = item->GetGridIds();
    ASSERT_FALSE(ids.empty());
    EXPECT_EQ(ids.front(), -2) << "the only way back from a complete design";
    ASSERT_NE(Cell(item, -2), nullptr);
    Cell(item, -2)->OnDesignPressed(nullptr, 0);
    Leave();
    EXPECT_EQ(Buttons(editor), (std::vector<bool>{true, true, true, true}));
    // Choosing the no-design cell leaves layer 0 itself empty; the base it held before does not
    // return.
    EXPECT_EQ(editor->GetShieldInfo()[0].itemId, -2);
}

TEST_F(ShieldLayerEditorTest, AnAssociationBadgeListsItsBasesOnLockedTabsAndHalvesTheUpperLayers)
{
    CProfileEditShield* editor = OpenShield(Shield({kBadgeA}), true);
    ASSERT_NE(editor, nullptr);
    CProfileEditShieldItem* item = EditLayer(editor, 0);
    ASSERT_NE(item, nullptr);
    // The association's layer 0 lists the two designs of category 2 and none of the shield bases.
    EXPECT_EQ(item->GetGridIds(), (std::vector<int>{kBadgeA, kBadgeB, -1, -1}));
    for (int tab = 0; tab < 4; ++tab)
        EXPECT_FALSE(item->GetTabs()->IsTabEnabled(tab)) << tab;
    Cell(item, kBadgeB)->OnDesignPressed(nullptr, 0);
    EXPECT_FLOAT_EQ(item->GetWorkingShield()[0].scale, 1.0f) << "a badge base keeps its size";
    Leave();

    item = EditLayer(editor, 1);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetGridIds().front(), -2);
    Cell(item, kStar)->OnDesignPressed(nullptr, 0);
    // An upper layer of a badge takes the ordinary star, at half of the size 1.0 that the base
    // keeps.
    EXPECT_FLOAT_EQ(item->GetWorkingShield()[1].scale, 0.5f);
    Leave();
    EXPECT_EQ(editor->GetShieldInfo()[0].itemId, kBadgeB);
    EXPECT_EQ(editor->GetShieldInfo()[1].itemId, kStar);
}
} // namespace
