// The game's analytics records: type names, design ids and values, label tables and the
// currency flow's resource event and backend form.
#include "system/MetricsGameEvents.h"

#include "support/MetricsForm.h"

#include <cjson/cJSON.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace
{
// Checks the game's analytics records through a table of factories, each with the type name,
// design id and value its record must give. Further tests encode records to the backend form and
// read single members back, which covers the label tables and the numbers written as text. The
// currency flow has its own table because it yields a resource event instead of a design event.
struct RecordCase
{
    const char* name;
    // A factory instead of a finished record, so each test builds its own and takes ownership of
    // it.
    std::function<SGameMetricDesign*()> make;
    const char* type;
    const char* designId;
    // The value of the SDK event. Rows whose record has no number to report expect 0, while a
    // level-up to 12 reports 12 here as well as in its id.
    float value;
};

// Numeric arguments turn into labels in the ids. Duel(2, 2, 0) reads as difficulty MID, type
// REVENGE and result LOSE, and card categories run from 1 for BRONZE over SILVER and GOLD to 4 for
// DIAMOND. A number outside a table gives INVALID or UNKNOWN instead of failing, as quest scope 9
// and association action 9 show. The bot count is appended for a league exit and left out for a
// join, although both rows pass 3.
const RecordCase kRecords[] = {
    {"QuestCompleted", [] { return new SGameMetricDataQuestCompleted(4021, 3, true, 812.0f); },
     "kva_quest_completed", "QUEST:CITY:4021", 812.0f},
    {"QuestOfAnUnknownScope", [] { return new SGameMetricDataQuestCompleted(4021, 9, false, 0.0f); },
     "kva_quest_completed", "QUEST:INVALID:4021", 0.0f},
    {"Injury", [] { return new SGameMetricDataInjury(4); }, "kva_injury", "GAMEPLAY:INJURY:4", 0.0f},
    {"LevelUpTo12", [] { return new SGameMetricDataLevelUp(12); }, "level_up", "GAMEPLAY:LEVELUP:12", 12.0f},
    {"TutorialStep", [] { return new SGameMetricDataTutorialStep("3intro", 41.5f); }, "tutorial", "TUTO:3:intro",
     41.5f},
    {"Enhance", [] { return new SGameMetricDataEnhance(3, 5); }, "kva_enhance", "GAMEPLAY:ENHANCE:GOLD:5", 0.0f},
    {"CustomizeCard", [] { return new SGameMetricDataCustomizeCard(1); }, "kva_customize_card",
     "CUSTOMIZE:CARD:BRONZE", 0.0f},
    {"Duel", [] { return new SGameMetricDataDuel(2, 2, 0); }, "kva_duel", "DUEL:MID:REVENGE:LOSE", 0.0f},
    {"RewardedAd", [] { return new SGameMetricDataRewardedAd(1); }, "kva_rewarded_ad", "ADS:TEAM POWERUP", 0.0f},
    {"LeagueJoinHasNoNumber", [] { return new SGameMetricDataLeagueEvent(0, "league_gold", 3); },
     "kva_league_event", "LEAGUE:JOIN:league_gold", 0.0f},
    {"LeagueExitWithThreeBots", [] { return new SGameMetricDataLeagueEvent(1, "league_gold", 3); },
     "kva_league_event", "LEAGUE:EXIT:league_gold:3", 0.0f},
    {"LeagueHourChange", [] { return new SGameMetricDataLeagueEvent(2, "league_basic", 0); }, "kva_league_event",
     "LEAGUE:CHANGE HOUR:league_basic", 0.0f},
    {"CardTransfer", [] { return new SGameMetricDataCardTransfer(2, 4); }, "kva_league_event",
     "ASSOC:CESION:COLLECT:DIAMOND", 0.0f},
    {"AssocEvent", [] { return new SGameMetricDataAssocEvent(7); }, "kva_assoc_event", "ASSOC:KICKOUT", 0.0f},
    {"AssocActionNineIsUnknown", [] { return new SGameMetricDataAssocEvent(9); }, "kva_assoc_event",
     "ASSOC:UNKNOWN", 0.0f},
    {"MatchFinished", [] { return new SGameMetricDataMatchFinished("LEAGUE", "PLAY"); }, "kva_match_finished",
     "GAMEPLAY:MATCH:LEAGUE:PLAY", 0.0f},
    {"ShareApp", [] { return new SGameMetricDataShareApp("SPONSORCODE"); }, "kva_share_app", "SHARE:SPONSORCODE",
     0.0f},
};

class GameRecords : public ::testing::TestWithParam<RecordCase>
{
};

TEST_P(GameRecords, BuildTheirDesignEvent)
{
    const RecordCase& c = GetParam();
    // The factory returns a plain new object, so the unique_ptr frees it at the end of the test,
    // after the last use of the event.
    std::unique_ptr<SGameMetricDesign> record(c.make());
    EXPECT_EQ(record->m_strType, c.type);
    GA::Event* event = record->SaveToGA();
    ASSERT_NE(event, nullptr);
    // Guards the static_casts below, which would misread an event of another kind.
    ASSERT_EQ(event->GetType(), GA::Event::eDesign);
    EXPECT_EQ(static_cast<GA::DesignEvent*>(event)->eventId, c.designId);
    EXPECT_FLOAT_EQ(static_cast<GA::DesignEvent*>(event)->value, c.value);
}

INSTANTIATE_TEST_SUITE_P(Records, GameRecords, ::testing::ValuesIn(kRecords),
                         [](const ::testing::TestParamInfo<RecordCase>& info) { return info.param.name; });

// The named member of one of "custom"'s objects in the record's backend form.
std::string Field(const CMetricsMgr::SGameMetric& record, const char* object, const char* key)
{
    // The record comes in by const reference, so callers can pass a temporary; it lives until the
    // whole check has been evaluated.
    std::string form;
    record.EncodeToMemento(form);
    return testsupport::MetricsFormField(form, object, key);
}

TEST(GameRecordForms, CarryLabelsAndDecimalTexts)
{
    EXPECT_EQ(Field(SGameMetricDataQuestCompleted(4021, 3, true, 0.0f), "custom_data", "questDefId"), "4021");
    // The flag is sent as the text FALSE, not as a JSON boolean.
    EXPECT_EQ(Field(SGameMetricDataQuestCompleted(4021, 3, false, 0.0f), "custom_data", "recommended"), "FALSE");
    EXPECT_EQ(Field(SGameMetricDataInjury(4), "custom_data", "days"), "4");
    EXPECT_EQ(Field(SGameMetricDataLevelUp(12), "standard_data", "level_reached"), "12");
    EXPECT_EQ(Field(SGameMetricDataTutorialStep("3intro", 0.0f), "standard_data", "step_reached"), "3intro");
    // The second argument is the duel type, where 1 is SEARCHED. The next check passes 7 as the
    // difficulty, which has no label and so reads INVALID.
    EXPECT_EQ(Field(SGameMetricDataDuel(0, 1, 2), "custom_data", "type"), "SEARCHED");
    EXPECT_EQ(Field(SGameMetricDataDuel(7, 1, 2), "custom_data", "difficulty"), "INVALID");
    EXPECT_EQ(Field(SGameMetricDataLeagueEvent(1, "league_gold", 3), "custom_data", "category"), "league_gold");
    EXPECT_EQ(Field(SGameMetricDataCardTransfer(0, 2), "custom_data", "category"), "SILVER");
    EXPECT_EQ(Field(SGameMetricDataRewardedAd(6), "custom_data", "adZone"), "HEAL");
    // "<missing>" is the helper's answer for a member the form does not have, so it must not be
    // taken for a value the record wrote.
    EXPECT_EQ(Field(SGameMetricDataShareApp("X"), "custom_data", "anything"), "<missing>");
}

struct FlowCase
{
    const char* name;
    // Signed: what the player gains is positive and what is spent is negative. The sign alone
    // selects the flow direction.
    int amount;
    const char* flowType;
    int flow;
    // What the SDK event carries, where the direction is told by the flow and not by a sign: -300
    // becomes a sink of 300.
    float unsignedAmount;
};

const FlowCase kFlows[] = {
    {"Source", 250, "SOURCE", GA::ResourceEvent::eSource, 250.0f},
    {"Sink", -300, "SINK", GA::ResourceEvent::eSink, 300.0f},
    // Nothing received counts as spending.
    {"ZeroIsASink", 0, "SINK", GA::ResourceEvent::eSink, 0.0f},
};

class CurrencyFlow : public ::testing::TestWithParam<FlowCase>
{
};

TEST_P(CurrencyFlow, IsAResourceEventWithTheAmountWithoutSign)
{
    const FlowCase& c = GetParam();
    // A named object and not a temporary, since both the backend form and the SDK event are taken
    // from the same record.
    SGameMetricDataCurrencyFlow record(CMetricsMgr::eCurrencyDiamonds, c.amount, CMetricsMgr::eItemTask, "BUILD");
    EXPECT_EQ(record.m_strType, "kva_currency_flow");
    EXPECT_EQ(Field(record, "custom_data", "flowType"), c.flowType);
    // The backend form keeps the sign, so the sink row expects "-300" here but 300 in the resource
    // event below.
    EXPECT_EQ(Field(record, "custom_data", "amount"), std::to_string(c.amount));
    EXPECT_EQ(Field(record, "custom_data", "currencyType"), "DIAMONDS");
    EXPECT_EQ(Field(record, "custom_data", "itemType"), "TASK");
    EXPECT_EQ(Field(record, "custom_data", "itemId"), "BUILD");
    GA::Event* event = record.SaveToGA();
    ASSERT_NE(event, nullptr);
    // The kind differs from the other records: the cast below is valid for a resource event and
    // not for a design event.
    ASSERT_EQ(event->GetType(), GA::Event::eResource);
    const auto* resource = static_cast<GA::ResourceEvent*>(event);
    EXPECT_EQ(resource->flow, c.flow);
    EXPECT_FLOAT_EQ(resource->amount, c.unsignedAmount);
    EXPECT_EQ(resource->currency, "DIAMONDS");
    EXPECT_EQ(resource->itemType, "TASK");
    EXPECT_EQ(resource->itemId, "BUILD");
}

INSTANTIATE_TEST_SUITE_P(Amounts, CurrencyFlow, ::testing::ValuesIn(kFlows),
                         [](const ::testing::TestParamInfo<FlowCase>& info) { return info.param.name; });
} // namespace
