// The requisites panel: which requirements add a row, what the rows say, and which shortfalls only
// ask for resources (the notice) or block the task (the warning); where the resource tooltip
// puts its bubble and arrow; a touch anywhere that closes it; a power-up that shortens the
// duration shown.
#include "ScreenDataTest.h"

#include "content/TaskDefs.h"
#include "content/ItemDefs.h"
#include "system/Utils.h"
#include "data/GameWorldData.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/ScrollList.h"
#include "view/screens/city/RequisitesList.h"
#include "view/screens/city/ResourceRows.h"

#include <cjson/cJSON.h>
#include <kengine/LabelProtocol.h>
#include <kengine/Scale9Sprite.h>
#include <kengine/Sprite.h>
#include <kengine/TestDriver.h>

#include <map>
#include <string>
#include <vector>

namespace
{
// One requirement set and the panel state it should lead to. The two JSON texts go unparsed into
// the definition that Def builds. coinsHeld is set before the panel is filled, and the remaining
// fields are compared with the panel afterwards.
struct FillCase
{
    // Becomes the last part of the test's name, so it must be unique in the table and hold
    // letters, digits or underscores, or GoogleTest rejects it.
    const char* name;
    // The level entry's "requisites" and "costs".
    const char* requisites;
    const char* costs;
    int coinsHeld;
    // Text of the "held" label for each row, in list order. An empty vector therefore also claims
    // that the panel has no rows.
    std::vector<std::string> haves;
    // Item id to the amount still lacking. Coins count under id 100: a cost of 500 with 300 held
    // gives {100, 200}. Shortfalls of prestige, player level or building level are not listed
    // here; they show up through the warning instead.
    std::map<int, int> missing;
    // "" none, else the text id of the notice or the warning.
    const char* exclam;
    // Also decides what IsAllMet must answer: an empty text here means the panel counts as met,
    // even when exclam asks for resources.
    const char* warn;
};

// Requisites that demand nothing, so a row in these cases can come from the costs alone.
const char* const kNoReqs = R"({"buildingLevel": 0, "playerLevelReq": 0, "taskExtBuildReqs": [], "taskTechReqs": [], "itemsReqs": []})";

// The pairs to compare are the coin cases, which share a cost of 500: 300 held leaves 200 missing,
// 800 held leaves nothing missing but still shows its row, and 0 held shows a dash with the full
// 500 missing. A cost of zero adds no row at all.
const FillCase kFills[] = {
    {"NothingNeededAddsNoRow", kNoReqs, R"({"coins": 0, "premium": 0, "prestige": 0, "items": []})", 300, {}, {}, "", ""},
    {"CoinsShortOnlyAskForResources", kNoReqs, R"({"coins": 500, "premium": 0, "prestige": 0, "items": []})", 300,
     {"300"}, {{100, 200}}, "##IDS_TASK_BLK_RES##", ""},
    {"CoinsHeldMeetTheCost", kNoReqs, R"({"coins": 500, "premium": 0, "prestige": 0, "items": []})", 800, {"800"}, {},
     "", ""},
    {"NoCoinsShowADash", kNoReqs, R"({"coins": 500, "premium": 0, "prestige": 0, "items": []})", 0, {"-"}, {{100, 500}},
     "##IDS_TASK_BLK_RES##", ""},
    // A new player holds 100 prestige.
    {"PrestigeShortBlocks", kNoReqs, R"({"coins": 0, "premium": 0, "prestige": 500, "items": []})", 300, {"100"}, {}, "",
     "##IDS_TASK_BLK##"},
    {"MissingLevelBlocks",
     R"({"buildingLevel": 0, "playerLevelReq": 40, "taskExtBuildReqs": [], "taskTechReqs": [], "itemsReqs": []})",
     R"({"coins": 0, "premium": 0, "prestige": 0, "items": []})", 300, {"Lvl 1"}, {}, "", "##IDS_TASK_BLK##"},
    {"MissingBuildingLevelBlocks",
     R"({"buildingLevel": 0, "playerLevelReq": 0, "taskExtBuildReqs": [[1002, 3]], "taskTechReqs": [], "itemsReqs": []})",
     R"({"coins": 0, "premium": 0, "prestige": 0, "items": []})", 300, {"-"}, {}, "", "##IDS_TASK_BLK##"},
    {"AnUnknownResearchAddsNoRow",
     R"({"buildingLevel": 0, "playerLevelReq": 0, "taskExtBuildReqs": [], "taskTechReqs": [[999, 1]], "itemsReqs": []})",
     R"({"coins": 0, "premium": 0, "prestige": 0, "items": []})", 300, {}, {}, "", ""},
    {"ShortOfAnItemAsksForIt",
     R"({"buildingLevel": 0, "playerLevelReq": 0, "taskExtBuildReqs": [], "taskTechReqs": [], "itemsReqs": [[126, 2]]})",
     R"({"coins": 0, "premium": 0, "prestige": 0, "items": []})", 300, {"-"}, {{126, 2}}, "##IDS_TASK_BLK_RES##", ""},
};

// Holds one requisites panel and one task definition for each test. The panel starts off the
// stage; a test that needs the tooltip or real touches has to add it to a layer itself.
class RequisitesListTest : public datatest::ScreenDataTest
{
protected:
    // The reference taken here keeps the panel alive after a test removes it from its parent, and
    // TearDown gives it back. A failed ASSERT ends only SetUp: GoogleTest skips the test body but
    // still runs TearDown, which is why TearDown checks for null.
    void SetUp() override
    {
        ScreenDataTest::SetUp();
        NewCity();
        m_list = CBaseCCBLayer::TakeLayer<CRequisitesList>();
        ASSERT_NE(m_list, nullptr);
        m_list->retain();
        ASSERT_TRUE(m_list->Init(CRequisitesList::SRLInitInfo()));
    }
    // The panel ends before the definition it was filled from is deleted, and both go before the
    // base fixture takes down the game data. Deleting m_def is harmless when a test never called
    // Def, since it is then still null.
    void TearDown() override
    {
        if (m_list != nullptr)
        {
            m_list->End();
            m_list->release();
        }
        delete m_def;
        ScreenDataTest::TearDown();
    }
    // A task of the shop (a research unless told) with one level entry.
    const CTaskDef* Def(const std::string& requisites, const std::string& costs, int type = 4)
    {
        // The single entry in "upgrades" is why callers pass level 0 to FillCostByTaskDef. Its
        // duration of 600 seconds is the base that the duration tests calculate with.
        const std::string json = R"({"ID": 2999, "label": "probe", "type": )" + std::to_string(type) +
                                 R"(, "buildingID": 1002, "title": "##IDS_T_PROBE##",
            "upgrades": [{"duration": 600, "requisites": )" +
                                 requisites + R"(, "costs": )" + costs +
                                 R"(, "rewards": {"XP": 0, "coins": 0, "fans": 0, "items": []}}]})";
        cJSON* root = cJSON_Parse(json.c_str());
        // Each call replaces the previous definition, so a pointer returned earlier dangles from
        // here on. Fill the panel again after a second call.
        delete m_def;
        m_def = new CTaskDef();
        // EXPECT rather than ASSERT, because the fatal form returns without a value and does not
        // compile in a function that returns one. A typing error in a table's JSON makes
        // cJSON_Parse return null.
        EXPECT_TRUE(m_def->LoadFromJSON(root));
        cJSON_Delete(root);
        return m_def;
    }
    // Adds the difference to the present balance, so the result doesn't depend on what a new
    // player starts with. Going from 1000 to 300 adds -700.
    void HoldCoins(int coins) { Player().AddCoins(coins - Player().GetItemAmount(100), -1, ""); }
    // Elements of another type in the scroll list are skipped, so an index here counts resource
    // rows and may differ from the index in the list.
    std::vector<CResourceSlot*> Rows() const
    {
        std::vector<CResourceSlot*> rows;
        CScrollList* list = m_list->GetList()->GetScrollList();
        for (int i = 0; i < list->GetNumElements(); ++i)
            if (auto* row = dynamic_cast<CResourceSlot*>(list->GetElement(i)))
                rows.push_back(row);
        return rows;
    }
    // A missing label gives an empty text, which differs from the "-" of a row with nothing held.
    // A renamed member therefore fails the comparison instead of passing as "none held".
    static std::string Have(CResourceSlot* row)
    {
        auto* label = dynamic_cast<kengine::LabelProtocol*>(row->GetMember("itemTienes_v2"));
        return label != nullptr ? label->getString() : "";
    }

    CRequisitesList* m_list = nullptr;
    // Owned by the fixture and replaced by each call of Def.
    CTaskDef* m_def = nullptr;
};

// The parameter sits in a subclass so that the plain fixture stays usable with TEST_F.
class RequisitesFill : public RequisitesListTest, public ::testing::WithParamInterface<FillCase>
{
};

TEST_P(RequisitesFill, RowsNoticeAndWarningFollowWhatIsMissing)
{
    const FillCase& c = GetParam();
    HoldCoins(c.coinsHeld);
    m_list->FillCostByTaskDef(Def(c.requisites, c.costs), 0);
    std::vector<std::string> haves;
    for (CResourceSlot* row : Rows())
        haves.push_back(Have(row));
    // Comparing whole vectors checks the number of rows and their order along with the texts.
    EXPECT_EQ(haves, c.haves);
    EXPECT_EQ(m_list->GetMissingItems(), c.missing);
    // With coins short and no warning, this expects true: lacking resources leave the task open,
    // while a lacking level, building or prestige does not.
    EXPECT_EQ(m_list->IsAllMet(), std::string(c.warn).empty());
    EXPECT_EQ(m_list->GetExclamText(), *c.exclam != 0 ? Localized(c.exclam) : "");
    EXPECT_EQ(m_list->GetWarnText(), *c.warn != 0 ? Localized(c.warn) : "");
}

INSTANTIATE_TEST_SUITE_P(Requirements, RequisitesFill, ::testing::ValuesIn(kFills),
                         [](const ::testing::TestParamInfo<FillCase>& info) { return info.param.name; });

// 93784 seconds are 1 day, 2 hours, 3 minutes and 4 seconds, four units in all, so the limit of
// three has something to cut. The 600 seconds of the first check come from Def and would fit
// without it.
TEST_F(RequisitesListTest, TheDurationIsShownInAtMostThreeUnits)
{
    m_list->FillCostByTaskDef(Def(kNoReqs, R"({"coins": 0, "premium": 0, "prestige": 0, "items": []})"), 0);
    EXPECT_EQ(m_list->GetDurationText(), Localized("##IDS_GEN_LAB_TIME##") + ": " + Utils::FormatTime(600, true, 3, 0));
    m_list->SetTaskDuration(93784, false);
    EXPECT_EQ(m_list->GetDurationText(), Localized("##IDS_GEN_LAB_TIME##") + ": " + Utils::FormatTime(93784, true, 3, 0));
    EXPECT_EQ(m_list->GetSpark(), nullptr);
}

// The panel is not added to a layer here, and the touch handler is called directly. The last check
// ties the two outcomes together: either the tooltip exists and the row is highlighted, or neither
// holds.
TEST_F(RequisitesListTest, ATouchedRowOpensTheTooltipOnlyWithAText)
{
    HoldCoins(0);
    m_list->FillCostByTaskDef(Def(kNoReqs, R"({"coins": 500, "premium": 0, "prestige": 0, "items": []})"), 0);
    ASSERT_EQ(Rows().size(), 1u);
    CResourceSlot* row = Rows().front();
    ASSERT_FALSE(row->GetInfoText().empty()) << "coins rows explain where more come from";
    m_list->OnSlotTouched(row);
    // Without the hub there is nowhere to show it; the row is not left highlighted.
    EXPECT_EQ(m_list->GetTooltip() != nullptr, row->IsHighlighted());
}
// Uses two rows, a player level and a coin cost, to show that the tooltip is shared between rows
// while the highlights add up until something closes it.
TEST_F(RequisitesListTest, AnyTouchClosesTheTooltipAndUnhighlightsEveryRow)
{
    HoldCoins(0);
    m_list->FillCostByTaskDef(
        Def(R"({"buildingLevel": 0, "playerLevelReq": 40, "taskExtBuildReqs": [], "taskTechReqs": [], "itemsReqs": []})",
            R"({"coins": 500, "premium": 0, "prestige": 0, "items": []})"),
        0);
    // The tooltip needs a place on the stage, so the panel joins the current layer before a row is
    // touched.
    m_scene->GetCurrentLayer()->addChild(m_list);
    Step(2);
    const std::vector<CResourceSlot*> rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    // The texts must differ, or the later check of the tooltip's text would pass even if it still
    // showed the first row's.
    ASSERT_NE(rows[0]->GetInfoText(), rows[1]->GetInfoText());
    m_list->OnSlotTouched(rows[0]);
    CTooltipResources* tooltip = m_list->GetTooltip();
    ASSERT_NE(tooltip, nullptr);
    ASSERT_TRUE(tooltip->isVisible());
    EXPECT_EQ(tooltip->GetTarget(), rows[0]);
    m_list->OnSlotTouched(rows[1]);
    EXPECT_EQ(m_list->GetTooltip(), tooltip) << "one tooltip, moved to the row touched last";
    EXPECT_EQ(tooltip->GetTarget(), rows[1]);
    EXPECT_EQ(tooltip->GetText(), rows[1]->GetInfoText());
    EXPECT_TRUE(rows[0]->IsHighlighted());
    EXPECT_TRUE(rows[1]->IsHighlighted());

    // Goes through the test driver as a touch on the screen, not through OnSlotTouched, so closing
    // can't depend on a row being hit.
    kengine::TestDriver::tapAt(kengine::Point(1.0f, 1.0f));
    EXPECT_FALSE(tooltip->isVisible());
    EXPECT_FALSE(rows[0]->IsHighlighted());
    EXPECT_FALSE(rows[1]->IsHighlighted());

    // Leaving the stage takes the tooltip with it.
    tooltip->retain();
    // The tooltip was retained just before, so that its parent can still be asked for after the
    // panel lets go of it. The panel itself survives on the reference from SetUp.
    m_list->removeFromParentAndCleanup(false);
    EXPECT_EQ(m_list->GetTooltip(), nullptr);
    EXPECT_EQ(tooltip->getParent(), nullptr);
    tooltip->release();
}

TEST_F(RequisitesListTest, APowerUpTakenWhileShownShortensTheDurationAndSparkles)
{
    const std::string none = R"({"coins": 0, "premium": 0, "prestige": 0, "items": []})";
    // The definition is a construction instead of the default research because the power-up speeds
    // up construction: 600 seconds less 20 % gives the 480 expected below.
    m_list->FillCostByTaskDef(Def(kNoReqs, none, CTaskDef::eTaskConstruction), 0);
    const std::string time = Localized("##IDS_GEN_LAB_TIME##") + ": ";
    ASSERT_EQ(m_list->GetDurationText(), time + Utils::FormatTime(600, true, 3, 0));
    ASSERT_EQ(m_list->GetSpark(), nullptr);
    // Taking a power-up from the locker: applied, then one fewer held.
    Player().AddItems(5610, 1, -1, "");
    // The panel is not filled again after this, so the shorter time and the spark have to come
    // from its own reaction to the player's change.
    Player().ApplyPowerup(Content().FindDefinition<CPowerupDef>(5610));
    Player().RemoveItems(5610, 1);
    EXPECT_EQ(m_list->GetDurationText(), time + Utils::FormatTime(480, true, 3, 0)) << "construction 20 % faster";
    EXPECT_NE(m_list->GetSpark(), nullptr);
}

// ---------------------------------------------------------------- tooltip

struct TooltipCase
{
    const char* name;
    // One of the tooltip's direction enumerators. The test also uses it as an index into its table
    // of arrow names, so it has to lie between 0 and 3.
    int direction;
    // The target's centre as a share of the tooltip's area.
    float x;
    float y;
    // The edge the bubble must lie flush with: "" none, else "left", "right", "top" or "bottom".
    const char* flush;
};

// Positions are shares, so the cases hold for any area size, with y growing upwards. In an area
// 1000 wide, 0.98 puts the target's centre at 980 and its right edge at 1020, which leaves no room
// on the right and forces the bubble back against that edge.
const TooltipCase kTooltips[] = {
    {"AboveInTheMiddle", CTooltipResources::eAbove, 0.5f, 0.5f, ""},
    {"BelowInTheMiddle", CTooltipResources::eBelow, 0.5f, 0.5f, ""},
    {"RightWithRoomToSpare", CTooltipResources::eRight, 0.15f, 0.5f, ""},
    {"LeftWithRoomToSpare", CTooltipResources::eLeft, 0.85f, 0.5f, ""},
    {"AboveAtTheLeftEdge", CTooltipResources::eAbove, 0.0f, 0.5f, "left"},
    {"AboveAtTheTop", CTooltipResources::eAbove, 0.5f, 0.98f, "top"},
    {"BelowAtTheBottom", CTooltipResources::eBelow, 0.5f, 0.02f, "bottom"},
    {"RightAtTheRightEdge", CTooltipResources::eRight, 0.98f, 0.5f, "right"},
    {"LeftAtTheLeftEdge", CTooltipResources::eLeft, 0.02f, 0.5f, "left"},
};

class TooltipPlace : public RequisitesListTest, public ::testing::WithParamInterface<TooltipCase>
{
protected:
    // The tooltip leaves the scene before the base fixture takes the rest down. It is null here if
    // TakeLayer gave nothing.
    void TearDown() override
    {
        if (m_tooltip != nullptr)
        {
            m_tooltip->End();
            m_tooltip->removeFromParentAndCleanup(true);
            m_tooltip->release();
        }
        RequisitesListTest::TearDown();
    }
    CTooltipResources* m_tooltip = nullptr;
};

TEST_P(TooltipPlace, KeepsTheBubbleInsideItsAreaWithTheArrowOnTheTargetsEdge)
{
    const TooltipCase& c = GetParam();
    m_tooltip = CBaseCCBLayer::TakeLayer<CTooltipResources>();
    ASSERT_NE(m_tooltip, nullptr);
    m_tooltip->retain();
    m_scene->addChild(m_tooltip);
    const kengine::Size area = m_tooltip->getContentSize();
    // The target is 80 by 30, so a tiny or empty area would make the edge checks meaningless.
    ASSERT_GT(area.width, 200.0f);
    ASSERT_GT(area.height, 200.0f);
    kengine::Node* target = kengine::Node::create();
    target->setContentSize(kengine::Size(80.0f, 30.0f));
    // With the anchor in the middle, getPosition gives the target's centre, and its edges lie 40
    // to the sides and 15 above and below. The last checks of each branch rely on those two
    // halves.
    target->setAnchorPoint(kengine::Point(0.5f, 0.5f));
    target->setPosition(kengine::Point(area.width * c.x, area.height * c.y));
    // As a child of the tooltip, the target shares its coordinates with the bubble and the arrows,
    // so their positions can be compared directly. The layout call takes a world point, hence the
    // conversion there.
    m_tooltip->addChild(target);
    CTooltipResources::STRInitInfo info;
    info.text = "Coins come from the shops";
    info.direction = c.direction;
    info.target = target;
    ASSERT_TRUE(m_tooltip->Init(info));
    const kengine::Point centre = target->getPosition();
    m_tooltip->LayoutElementsToPosition(m_tooltip->convertToWorldSpace(centre));

    auto* base = dynamic_cast<kengine::Scale9Sprite*>(m_tooltip->GetMember("base"));
    // Indexed by direction, so the order must follow the enumerators. The arrow lies on the side
    // facing the target: a bubble above its target shows "down".
    static const char* const kArrows[] = {"down", "top", "left", "right"};
    kengine::Node* arrow = m_tooltip->GetMember(kArrows[c.direction]);
    ASSERT_NE(base, nullptr);
    ASSERT_NE(arrow, nullptr);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(m_tooltip->GetMember(kArrows[i])->isVisible(), i == c.direction) << kArrows[i];
    // Taken as the bubble's lower left corner; adding the width and height gives the opposite one.
    const kengine::Point corner = base->getPosition();
    const kengine::Size bubble = base->getContentSize();
    EXPECT_GE(corner.x, 0.0f);
    EXPECT_GE(corner.y, 0.0f);
    EXPECT_LE(corner.x + bubble.width, area.width + 0.01f);
    EXPECT_LE(corner.y + bubble.height, area.height + 0.01f);
    const std::string flush = c.flush;
    if (flush == "left")
    {
        EXPECT_FLOAT_EQ(corner.x, 0.0f);
    }
    else if (flush == "right")
    {
        EXPECT_FLOAT_EQ(corner.x + bubble.width, area.width);
    }
    else if (flush == "bottom")
    {
        EXPECT_FLOAT_EQ(corner.y, 0.0f);
    }
    else if (flush == "top")
    {
        EXPECT_FLOAT_EQ(corner.y + bubble.height, area.height);
    }

    // The arrow keeps its place against the bubble's middle, however the bubble was moved in.
    const kengine::Point middle(corner.x + bubble.width / 2, corner.y + bubble.height / 2);
    const kengine::Point offset(arrow->getPositionX() - middle.x, arrow->getPositionY() - middle.y);
    // The height of the "top" arrow serves as the distance for all four directions, the sideways
    // ones included.
    const float lift = m_tooltip->GetMember("top")->getContentSize().height;
    const kengine::Size text = m_tooltip->GetMember("text")->getContentSize();
    if (c.direction == CTooltipResources::eAbove || c.direction == CTooltipResources::eBelow)
    {
        // Negative for a bubble above, whose arrow hangs below its middle. With a text 40 high and
        // a lift of 10, the arrow lies 20 + 10 = 30 under the middle. The target's near edge is
        // then its upper one, centre.y + 15.
        const float sign = c.direction == CTooltipResources::eAbove ? -1.0f : 1.0f;
        EXPECT_NEAR(offset.y, sign * (text.height / 2 + lift), 0.01f);
        // Checked for bubbles that were not pushed in. One held at an edge carries its arrow
        // along, so the arrow no longer has to meet the target.
        if (flush.empty())
        {
            EXPECT_NEAR(offset.x, 0.0f, 0.01f);
            EXPECT_NEAR(arrow->getPositionY(), centre.y - sign * 15.0f, 0.01f) << "on the target's edge";
        }
    }
    else
    {
        // The same rule turned sideways: a bubble on the right has its arrow on the left side,
        // touching the target's right edge at centre.x + 40.
        const float sign = c.direction == CTooltipResources::eRight ? -1.0f : 1.0f;
        EXPECT_NEAR(offset.x, sign * (text.width / 2 + lift), 0.01f);
        if (flush.empty())
        {
            EXPECT_NEAR(offset.y, 0.0f, 0.01f);
            EXPECT_NEAR(arrow->getPositionX(), centre.x - sign * 40.0f, 0.01f) << "on the target's edge";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Edges, TooltipPlace, ::testing::ValuesIn(kTooltips),
                         [](const ::testing::TestParamInfo<TooltipCase>& info) { return info.param.name; });
} // namespace
