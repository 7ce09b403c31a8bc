// The requisites panel: which requirements add a row, what the rows say, and which shortfalls only
// ask for resources (the notice) or block the task (the warning).
#include "ScreenDataTest.h"

#include "content/TaskDefs.h"
#include "system/Utils.h"
#include "data/GameWorldData.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/ScrollList.h"
#include "view/screens/city/RequisitesList.h"
#include "view/screens/city/ResourceRows.h"

#include <cjson/cJSON.h>
#include <kengine/LabelProtocol.h>

#include <map>
#include <string>
#include <vector>

namespace
{
struct FillCase
{
    const char* name;
    // The level entry's "requisites" and "costs".
    const char* requisites;
    const char* costs;
    int coinsHeld;
    std::vector<std::string> haves;
    std::map<int, int> missing;
    // "" none, else the text id of the notice or the warning.
    const char* exclam;
    const char* warn;
};

const char* const kNoReqs = R"({"buildingLevel": 0, "playerLevelReq": 0, "taskExtBuildReqs": [], "taskTechReqs": [], "itemsReqs": []})";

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

class RequisitesListTest : public datatest::ScreenDataTest
{
protected:
    void SetUp() override
    {
        ScreenDataTest::SetUp();
        NewCity();
        m_list = CBaseCCBLayer::TakeLayer<CRequisitesList>();
        ASSERT_NE(m_list, nullptr);
        m_list->retain();
        ASSERT_TRUE(m_list->Init(CRequisitesList::SRLInitInfo()));
    }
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
    // A research task of the shop with one level entry.
    const CTaskDef* Def(const std::string& requisites, const std::string& costs)
    {
        const std::string json = R"({"ID": 2999, "label": "probe", "type": 4, "buildingID": 1002, "title": "##IDS_T_PROBE##",
            "upgrades": [{"duration": 600, "requisites": )" +
                                 requisites + R"(, "costs": )" + costs +
                                 R"(, "rewards": {"XP": 0, "coins": 0, "fans": 0, "items": []}}]})";
        cJSON* root = cJSON_Parse(json.c_str());
        delete m_def;
        m_def = new CTaskDef();
        EXPECT_TRUE(m_def->LoadFromJSON(root));
        cJSON_Delete(root);
        return m_def;
    }
    void HoldCoins(int coins) { Player().AddCoins(coins - Player().GetItemAmount(100), -1, ""); }
    std::vector<CResourceSlot*> Rows() const
    {
        std::vector<CResourceSlot*> rows;
        CScrollList* list = m_list->GetList()->GetScrollList();
        for (int i = 0; i < list->GetNumElements(); ++i)
            if (auto* row = dynamic_cast<CResourceSlot*>(list->GetElement(i)))
                rows.push_back(row);
        return rows;
    }
    static std::string Have(CResourceSlot* row)
    {
        auto* label = dynamic_cast<kengine::LabelProtocol*>(row->GetMember("itemTienes_v2"));
        return label != nullptr ? label->getString() : "";
    }

    CRequisitesList* m_list = nullptr;
    CTaskDef* m_def = nullptr;
};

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
    EXPECT_EQ(haves, c.haves);
    EXPECT_EQ(m_list->GetMissingItems(), c.missing);
    EXPECT_EQ(m_list->IsAllMet(), std::string(c.warn).empty());
    EXPECT_EQ(m_list->GetExclamText(), *c.exclam != 0 ? Localized(c.exclam) : "");
    EXPECT_EQ(m_list->GetWarnText(), *c.warn != 0 ? Localized(c.warn) : "");
}

INSTANTIATE_TEST_SUITE_P(Requirements, RequisitesFill, ::testing::ValuesIn(kFills),
                         [](const ::testing::TestParamInfo<FillCase>& info) { return info.param.name; });

TEST_F(RequisitesListTest, TheDurationIsShownInAtMostThreeUnits)
{
    m_list->FillCostByTaskDef(Def(kNoReqs, R"({"coins": 0, "premium": 0, "prestige": 0, "items": []})"), 0);
    EXPECT_EQ(m_list->GetDurationText(), Localized("##IDS_GEN_LAB_TIME##") + ": " + Utils::FormatTime(600, true, 3, 0));
    m_list->SetTaskDuration(93784, false);
    EXPECT_EQ(m_list->GetDurationText(), Localized("##IDS_GEN_LAB_TIME##") + ": " + Utils::FormatTime(93784, true, 3, 0));
    EXPECT_EQ(m_list->GetSpark(), nullptr);
}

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
} // namespace
