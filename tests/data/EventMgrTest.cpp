// The event manager: the points each definition type takes from a finished match, the stars of
// an event challenge and what it asks of the event team before playing, the tick's refresh in the
// second an upcoming event starts, and the event teams in the player's line-up checks.
#include "CityTestSupport.h"

#include "content/ChampionshipDefs.h"
#include "content/TeamDefs.h"
#include "data/CardData.h"
#include "data/EventData.h"
#include "data/EventMgrData.h"
#include "data/TeamData.h"
#include "logic/EventChallenge.h"
#include "logic/EventMgr.h"
#include "logic/GameCmdMgr.h"
#include "logic/GamePlayer.h"
#include "logic/GameWorld.h"
#include "support/EventTeams.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <memory>

namespace datatest
{
namespace
{
// One row of the points table: a definition, a finished match and the points that definition must
// give for it.
struct SPointsCase
{
    // Becomes the suffix of the test's name, so it has to be unique in the table and hold only
    // letters, digits or underscores.
    const char* name;
    // The ID under which the event definition is looked up.
    int def;
    CEventMgr::SMatchHappening match;
    int points;
};

// Builds a match from positional values. As the cases below use them, type 1 is a league match and
// 2 a duel, while result 2 is a win, 1 a draw and 0 a defeat. The defaults leave out prestige and
// association, so only the duel cases need to spell those out.
CEventMgr::SMatchHappening Match(int type, int result, int goals, int win = 0, int draw = 0, bool assoc = false,
                                 bool member = false)
{
    CEventMgr::SMatchHappening match;
    match.championshipType = type;
    match.result = result;
    match.goals = goals;
    match.prestigeWin = win;
    match.prestigeDraw = draw;
    match.inAssociation = assoc;
    match.rivalIsMember = member;
    return match;
}

class EventPointsTest : public CityDataTest, public ::testing::WithParamInterface<SPointsCase>
{
protected:
    // Supplies the event definitions that the cases name by ID.
    std::map<std::string, std::string> ExtraTables() const override
    {
        return testsupport::ReadFixtureTables("data/events", {"Events.json"});
    }
};

TEST_P(EventPointsTest, TheTypeDecidesWhatAMatchIsWorth)
{
    const CEventDef* def = Def<CEventDef>(GetParam().def);
    // Stops here if the ID is unknown, because the next line dereferences the definition.
    ASSERT_NE(def, nullptr);
    // MatchPoints is called without a manager, so the result depends on the definition and the
    // match alone. For 9007, Match(2, 1, 1, 45, 12) is a drawn duel and gives the draw's 12, not
    // the win's 45. For 9010 the same kind of won duel gives 30 against an outsider and 0 against
    // a member.
    EXPECT_EQ(CEventMgr::MatchPoints(*def, GetParam().match), GetParam().points);
}

// 9001 counts matches, 9003 matches of an association event, 9005 goals, 9007 duel prestige,
// 9008 league matches only, 9009 wins, 9010 duel prestige of an association event.
INSTANTIATE_TEST_SUITE_P(
    Points, EventPointsTest,
    ::testing::Values(SPointsCase{"AnyMatchCounts", 9001, Match(0, 0, 0), 1},
                      SPointsCase{"ALeagueMatchCountsForTheLeagueList", 9008, Match(1, 0, 0), 1},
                      SPointsCase{"AChallengeIsNotInTheLeagueList", 9008, Match(0, 2, 3), 0},
                      SPointsCase{"AWinCounts", 9009, Match(0, 2, 1), 1},
                      SPointsCase{"ADrawIsNoWin", 9009, Match(0, 1, 1), 0},
                      SPointsCase{"ThreeGoalsOfAWin", 9005, Match(0, 2, 3), 3},
                      SPointsCase{"NoGoalsSendNothing", 9005, Match(0, 0, 0), 0},
                      SPointsCase{"AWonDuelsBetsAndRevenge", 9007, Match(2, 2, 1, 45), 45},
                      SPointsCase{"ADrawnDuelWithoutADrawBet", 9007, Match(2, 1, 1, 45, 0), 0},
                      SPointsCase{"ADrawnDuelsBet", 9007, Match(2, 1, 1, 45, 12), 12},
                      SPointsCase{"PrestigeIgnoresItsList", 9007, Match(2, 2, 1, 10), 10},
                      SPointsCase{"ALostDuel", 9007, Match(2, 0, 0, 45, 12), 0},
                      SPointsCase{"ADuelWithoutAssociation", 9010, Match(2, 2, 1, 30, 0, false), 0},
                      SPointsCase{"ADuelAgainstAMember", 9010, Match(2, 2, 1, 30, 0, true, true), 0},
                      SPointsCase{"ADuelAgainstAnOutsider", 9010, Match(2, 2, 1, 30, 0, true, false), 30},
                      SPointsCase{"AnAssociationEventCountsNonDuels", 9003, Match(0, 0, 0, 0, 0, false), 1}),
    [](const ::testing::TestParamInfo<SPointsCase>& info) { return std::string(info.param.name); });

// Runs an event manager and a command manager over a fresh city. Event times are set relative to
// the test clock, which the tests move with Advance, so nothing waits for real time.
class EventMgrTest : public CityDataTest
{
protected:
    std::map<std::string, std::string> ExtraTables() const override
    {
        return testsupport::ReadFixtureTables("data/events", {"Events.json"});
    }
    // The order matters: the city has to exist before its event data can be passed to the manager,
    // and the command manager is already running when the event manager is initialised.
    void SetUp() override
    {
        CityDataTest::SetUp();
        NewCity();
        ASSERT_TRUE(m_commands.Init(CGameCmdMgr::TInitInfo()));
        m_commands.Start();
        ASSERT_TRUE(m_manager.Init(CGameObject::TInitInfoBase(nullptr, City().GetEventMgrData())));
    }
    // Undoes SetUp in reverse, so the event manager ends while the command manager and the city's
    // data are still there.
    void TearDown() override
    {
        m_manager.End();
        m_commands.End();
        CityDataTest::TearDown();
    }
    // Adds an event to the city's event data. Start and end are offsets in seconds from now, so
    // -60 means it began a minute ago. The record is handed over and not deleted here; callers
    // only borrow the returned pointer.
    CEventData* Record(const std::string& id, int def, int start, int end)
    {
        CEventData::TEDInitInfo info(def, true);
        info.start = Now() + start;
        info.end = Now() + end;
        info.eventID = id;
        auto* record = new CEventData();
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(record->Init(info));
        EXPECT_TRUE(City().GetEventMgrData()->AddEventData(record));
        return record;
    }
    // Whether a tick ran the refresh (the refresh rebuilds the lists and says so).
    int Updates()
    {
        // Forgets rebuilds counted by an earlier call or caused by the test's own setup.
        m_rebuilt = 0;
        TVexaEvent<CGameObjectData const>::TLink link;
        // Linked before the tick, so a rebuild made inside Tick itself is counted too.
        link.Link(City().GetEventMgrData()->GetEventsOf().listsChanged, this, &EventMgrTest::OnRebuilt);
        m_manager.Tick();
        // Gives commands and frame work that follow from the tick several rounds to finish before
        // the counter is read.
        for (int i = 0; i < 4; ++i)
        {
            m_commands.Update();
            Frames(1);
        }
        // Reduced to 0 or 1, because the tests ask whether a refresh happened and not how often
        // the lists were announced.
        return m_rebuilt > 0 ? 1 : 0;
    }
    void OnRebuilt(CGameObjectData const*) { ++m_rebuilt; }

    int m_rebuilt = 0;

    // Declared before the manager and so destroyed after it.
    CGameCmdMgr m_commands;
    CEventMgr m_manager;
};

TEST_F(EventMgrTest, TheTickRefreshesInTheSecondAnUpcomingEventStarts)
{
    // Starts 3 seconds from now and ends 3600 seconds from now, both measured from this moment.
    Record("ev-soon", 9009, 3, 3600);
    EXPECT_EQ(Updates(), 0);
    // One second is still missing, so this tick must leave the lists alone.
    Advance(2);
    EXPECT_EQ(Updates(), 0);
    // Now exactly at the start time: the refresh is due in this very second, not in the one after.
    Advance(1);
    EXPECT_EQ(Updates(), 1);
    EXPECT_EQ(City().GetEventMgrData()->GetActiveList().size(), 1u);
    // A second tick at the same time must not refresh again, or the manager would rebuild on each
    // tick of a running event.
    EXPECT_EQ(Updates(), 0) << "the lists were rebuilt";
    // The clock stands at 3 + 3600 = 3603 seconds, 3 past the end, so the event has to leave the
    // running list.
    Advance(3600);
    EXPECT_EQ(Updates(), 1) << "the running one ended";
}

TEST_F(EventMgrTest, ItemsCountOnlyForRunningEventsThatListThem)
{
    CEventData* running = Record("ev-coins", 9002, -60, 3600);
    // Same definition as the running event, so only the start time, 600 seconds ahead, can keep it
    // from counting.
    CEventData* later = Record("ev-later", 9002, 600, 3600);
    // Sorts the records into their lists directly, as this test runs no tick that would do it.
    City().GetEventMgrData()->FillLists();
    Player().AddCoins(70, -1, "");
    // Three of an item the event does not list. Had it counted, the amount below would be 73 and
    // not 70.
    Player().AddItems(101, 3, -1, "");
    // The amounts are read only after the command manager has been updated.
    m_commands.Update();
    m_commands.Update();
    EXPECT_EQ(running->GetAmount(), 70);
    EXPECT_EQ(later->GetAmount(), 0);
}

// Shop campaigns and trainings finished, items spent and packs opened reach the events that count
// them: a task by its task type, items and packs by the event's list.
class EventTasksAndSpendingTest : public EventMgrTest
{
protected:
    // Extends the fixture's text instead of keeping a second file. Cutting at the last ']' removes
    // the end of the outer array, and the added text brings its own leading comma and closing
    // bracket. This needs the fixture to be an array with at least one element.
    std::map<std::string, std::string> ExtraTables() const override
    {
        std::string events = testsupport::ReadFixtureTables("data/events", {"Events.json"}).at("Events.json");
        events.erase(events.find_last_of(']'));
        events += R"(, {"ID": 9012, "label": "trainings", "title": "##IDS_EVENT_T##", "type": 7, "duration": 604800,)"
                  R"( "minQuantity": 1, "rewardsStep": [[5, [[100, 100]]]]},)"
                  R"( {"ID": 9013, "label": "spending", "title": "##IDS_EVENT_T##", "type": 8, "duration": 604800,)"
                  R"( "minQuantity": 1, "limitValues": [137, 5001], "rewardsStep": [[5, [[100, 100]]]]}])";
        // Returned under the same file name, so the definitions from the fixture and the two added
        // ones arrive as one table.
        return {{"Events.json", events}};
    }
    // Updates the command manager a few times, so that what the test set off has reached the
    // events before amounts are compared.
    void Answer()
    {
        for (int i = 0; i < 3; ++i)
            m_commands.Update();
    }
};

TEST_F(EventTasksAndSpendingTest, TasksCountByTheirTypeAndSpendingByTheEventsList)
{
    CEventData* shops = Record("ev-shops", 9006, -60, 3600);
    CEventData* trainings = Record("ev-trainings", 9012, -60, 3600);
    CEventData* spending = Record("ev-spending", 9013, -60, 3600);
    City().GetEventMgrData()->FillLists();

    // The campaign is started and finished through the game, so its event has to be told along
    // that path. The training and research tasks are passed to CheckFinishTask directly and never
    // started.
    CTaskData* campaign = TaskOf(Built(kShop), CTaskDef::eTaskShop);
    ASSERT_TRUE(Start(campaign));
    FinishNow(campaign);
    m_manager.CheckFinishTask(TaskOf(Built(kCamp), CTaskDef::eTaskTraining));
    m_manager.CheckFinishTask(TaskOf(Built(kLab), CTaskDef::eTaskResearch));
    Answer();
    EXPECT_EQ(shops->GetAmount(), 1) << "the shop campaign";
    // The research went through the same call, so a manager that ignored the task type would give
    // 2 here.
    EXPECT_EQ(trainings->GetAmount(), 1) << "the training, not the research";

    Player().RemoveItems(137, 2);
    Player().RemoveItems(102, 1); // not listed
    Player().AddItems(5001, 1, -1, ""); // a coins pack, opened at once
    Answer();
    // Item 102 was spent as well but is not in the event's list: 2 + 0 + 1 = 3.
    EXPECT_EQ(spending->GetAmount(), 3) << "two of item 137 spent and one pack 5001 opened";
    // Spending must not spill over into the task event, which keeps its single campaign.
    EXPECT_EQ(shops->GetAmount(), 1);
}

// Over a running game world: the player facade asks the world's event manager.
class EventTeamLineUpTest : public EventMgrTest
{
protected:
    // The base builds the city first, since the world is initialised from game data that has to
    // exist by then.
    void SetUp() override
    {
        EventMgrTest::SetUp();
        m_world = std::make_unique<CGameWorld>();
        ASSERT_TRUE(m_world->Init(CGameObject::TInitInfoBase(nullptr, m_mgr->GetGameWorldData())));
    }
    // The world goes first, because the base then tears down the data it was initialised with.
    void TearDown() override
    {
        m_world.reset();
        EventMgrTest::TearDown();
    }
    // An owned card neither in the squad nor on its bench.
    CCardData* SpareCard()
    {
        // Returns the first card that the selected team does not line up, bench included, or null
        // when there is none. The test asserts on that before using it.
        const CTeamData* squad = Player().GetSelectedTeam();
        for (const auto& entry : Player().GetCards())
            if (!squad->IsLinedUp(entry.second, true))
                return entry.second;
        return nullptr;
    }
    std::unique_ptr<CGameWorld> m_world;
};

TEST_F(EventTeamLineUpTest, TheChecksAskEveryEventTeamAndALentCardLeavesThemAll)
{
    CTeamData* squad = Player().GetSelectedTeam();
    ASSERT_NE(squad, nullptr);
    CCardData* starter = squad->GetSlotCard(1);
    CCardData* spare = SpareCard();
    ASSERT_NE(starter, nullptr);
    ASSERT_NE(spare, nullptr);
    // A second running event that the test gives no team, so the checks have to find the cup's
    // team beside it.
    Record("ev-coins", 9002, -60, 3600);
    CEventData* cup = Record("ev-cup", 9004, -60, 3600);
    // Released from its smart pointer because the raw pointer goes to the event through
    // SetEventTeam further down.
    CTeamData* team = testsupport::NewEventTeam().release();
    ASSERT_NE(team, nullptr);
    // The starter now plays in both the squad and the cup's team, the spare only in the cup's
    // team. That difference lets the next checks tell the two sources apart.
    team->LineUpCard(starter, 1, false);
    team->LineUpCard(spare, 2, false);
    cup->SetEventTeam(team);

    // The second argument asks the player's squad and the third the event teams, so the same card
    // gives false here and true with the flags swapped.
    EXPECT_FALSE(Player().IsCardLinedUp(spare, true, false)) << "the squad alone";
    EXPECT_TRUE(Player().IsCardLinedUp(spare, false, true)) << "the cup's team plays him";
    CGamePlayer* facade = CGamePlayer::GetInstance();
    ASSERT_NE(facade, nullptr);
    // The facade works on its own card objects, so the card is looked up by definition ID first.
    // It has to include the event teams without being told to.
    EXPECT_TRUE(facade->IsCardLinedUp(facade->FindCardByDefID(spare->GetDefID())));

    // Lent out, a card plays for none of the player's teams.
    starter->SetTransfered(true);
    spare->SetTransfered(true);
    // Neither card was taken out of its slot. The answer changes through the transfer flag alone,
    // for the squad and the event team alike.
    EXPECT_FALSE(squad->IsLinedUp(starter, true));
    EXPECT_FALSE(team->IsLinedUp(starter, true));
    EXPECT_FALSE(team->IsLinedUp(spare, true));
    EXPECT_FALSE(Player().IsCardLinedUp(spare, true, true));
    EXPECT_FALSE(facade->IsCardLinedUp(facade->FindCardByDefID(spare->GetDefID())));
}

TEST(EventChallengeStars, StarsAreWonInOrderAndNeedTheWin)
{
    CEventDef::TLimitedChallenge challenge;
    // The condition for winning at all: by at least one goal. Without it no star counts.
    challenge.winCondition = 0;
    challenge.winValue = 1;
    // Star 1: win by 2; star 2: score 3; star 3: no substitutions.
    challenge.stars[1] = {0, 2, 0, 0, 0};
    // The index is the star's number, so counting starts at 1 and slot 0 stays as it is.
    challenge.stars[2] = {1, 3, 0, 0, 0};
    challenge.stars[3] = {5, 0, 0, 0, 0};
    // Won by 3 with 3 goals: each star's condition holds.
    EXPECT_EQ(CEventChallenge::CountStars(challenge, 3, 0, false, -1, -1), 3);
    // Won by 2, so star 1 holds, but 2 goals miss star 2. Counting stops there, although star 3 is
    // met.
    EXPECT_EQ(CEventChallenge::CountStars(challenge, 2, 0, false, -1, -1), 1) << "star 3 without star 2";
    // Won by 1, which is enough for the win but not for star 1's margin of 2, so the later stars
    // are lost too.
    EXPECT_EQ(CEventChallenge::CountStars(challenge, 4, 3, false, -1, -1), 0) << "star 1 fails, 2 and 3 hold";
    EXPECT_EQ(CEventChallenge::CountStars(challenge, 2, 2, false, -1, -1), 0) << "a draw meets nothing";
}

// Before playing, an event challenge won with a formation asks it of the event team that plays
// it, not of the player's own team. The cup's first challenge takes the case's condition.
struct SEventPreCondCase
{
    const char* name;
    // Together with the next field this replaces winCondition and winValue of the cup's first
    // challenge.
    int cond;
    int condVal;
    bool passes;
};

class EventChallengePreCond : public EventMgrTest, public ::testing::WithParamInterface<SEventPreCondCase>
{
protected:
    // Edits the parsed fixture for each case, so one events file serves them all. GetParam
    // supplies the condition to write in.
    std::map<std::string, std::string> ExtraTables() const override
    {
        std::map<std::string, std::string> tables = EventMgrTest::ExtraTables();
        cJSON* events = cJSON_Parse(tables["Events.json"].c_str());
        cJSON* event = nullptr;
        cJSON_ArrayForEach(event, events)
        {
            if (cJSON_GetObjectItem(event, "ID")->valueint != 9004)
                continue;
            // Entry 0 is the challenge that the test later creates with index 0; the two have to
            // agree.
            cJSON* challenge = cJSON_GetArrayItem(cJSON_GetObjectItem(event, "rivalTeams"), 0);
            // Replacing works only on a key that is already there, so the fixture's challenge must
            // carry both. The new number then belongs to the tree and is freed with it.
            cJSON_ReplaceItemInObject(challenge, "winCondition", cJSON_CreateNumber(GetParam().cond));
            cJSON_ReplaceItemInObject(challenge, "winValue", cJSON_CreateNumber(GetParam().condVal));
        }
        char* text = cJSON_PrintUnformatted(events);
        tables["Events.json"] = text;
        // The printed text is a separate allocation, freed once the table holds its own copy.
        cJSON_free(text);
        cJSON_Delete(events);
        return tables;
    }
};

TEST_P(EventChallengePreCond, AsksTheEventTeamForTheFormationItIsWonWith)
{
    const SEventPreCondCase& c = GetParam();
    const auto* own = Def<CFormationDef>(6401);
    const auto* other = Def<CFormationDef>(6402);
    const auto* strategy = Def<CStrategyDef>(6301);
    ASSERT_TRUE(own != nullptr && other != nullptr && strategy != nullptr);
    // The player's team gets formation 6401 and the event team 6402, with the same strategy.
    // Formation is therefore what tells which team was asked.
    Player().GetSelectedTeam()->ChangeTacticConfig(own, strategy);
    CEventData* cup = Record("ev-cup", 9004, -60, 3600);
    CTeamData* team = testsupport::NewEventTeam().release();
    ASSERT_NE(team, nullptr);
    team->ChangeTacticConfig(other, strategy);
    cup->SetEventTeam(team);

    std::unique_ptr<CEventChallenge> challenge(CEventChallenge::Create(cup, 0));
    ASSERT_NE(challenge, nullptr);
    // Shows that the edited table reached the challenge. Otherwise a case could pass on the
    // condition the fixture came with.
    ASSERT_EQ(challenge->GetChallengeInfo().winCondition, c.cond);
    EXPECT_EQ(challenge->GetLocalTeam(), team);
    // Condition 6 with 6402 passes because the event team plays it; with 6401 it fails although
    // the player's own team does. Condition 7 with 6302 fails since the event team has strategy
    // 6301.
    EXPECT_EQ(challenge->CheckPreCond(), c.passes);
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, EventChallengePreCond,
    ::testing::Values(SEventPreCondCase{"GoalsAskNothing", 0, 1, true},
                      SEventPreCondCase{"TheEventTeamsFormation", 6, 6402, true},
                      SEventPreCondCase{"OnlyTheOwnTeamsFormation", 6, 6401, false},
                      SEventPreCondCase{"AStrategyTheEventTeamLacks", 7, 6302, false}),
    [](const ::testing::TestParamInfo<SEventPreCondCase>& info) { return std::string(info.param.name); });
} // namespace
} // namespace datatest
