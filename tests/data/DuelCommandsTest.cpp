// The duel commands on the local emulated backend: the start's two shields with their bounded
// conflict retries and the revenge mark, the finish's outcome, rewards, report and push, both
// collections, the report searches and the developer shield reset.
#include "DuelTestSupport.h"

#include "data/GamePlayerData.h"
#include "logic/commands/GameCmdDuelSearch.h"
#include "server/VexaKeyValueStore.h"

#include <gtest/gtest.h>

namespace datatest
{
namespace
{
// Gives -12345 when the object is null, the key is absent or the value is no number, so a field
// that was never written fails a comparison instead of passing as 0.
int IntOf(const TJson& json, const char* key)
{
    const cJSON* item = cJSON_GetObjectItem(json.get(), key);
    return cJSON_IsNumber(item) ? item->valueint : -12345;
}

// Adds to DuelTest a second player, "user-r", and builders for the two commands' inputs. Most
// tests offer a duel with Offer(), run a command with RunCmd and then compare three places: the
// duel record in the game, the entities stored on the emulated backend and the text kept on the
// device.
class DuelCommandsTest : public DuelTest
{
protected:
    // The base has to be set up explicitly, since an override replaces it and gtest calls only the
    // most derived SetUp.
    void SetUp() override
    {
        DuelTest::SetUp();
        OtherPlayer("user-r");
    }
    // The commands take a duel by its data id and not by pointer, so a test can also hand them an
    // id that names no duel.
    TDuelIdInfo Id(const CDuelData* duel)
    {
        TDuelIdInfo info;
        info.duelDataId = duel->GetDataID();
        return info;
    }
    // Fills only the id and the base coins. The remaining fields keep the defaults of TInitInfo,
    // which describe a finish without a match and therefore count as a loss.
    CGameCmdFinishDuelMatch::TInitInfo Finish(const CDuelData* duel, int baseCoins = 100)
    {
        CGameCmdFinishDuelMatch::TInitInfo info;
        info.duelDataId = duel->GetDataID();
        info.baseCoins = baseCoins;
        return info;
    }
};

TEST_F(DuelCommandsTest, StartingShieldsBothSidesCountsTheRivalsReportAndTheDuel)
{
    CDuelData* duel = Offer();
    ASSERT_TRUE(RunCmd<CGameCmdStartDuelMatch>(Id(duel)));
    // The two shields differ in length: 300 past Now() for the player who starts, 3600 for the
    // rival. The comparison is exact, so it relies on Now() giving the same value here as while
    // the command ran.
    EXPECT_EQ(IntOf(Stored("mpBlackBoard", MainID()), "activeShield"), Now() + 300);
    const TJson rival = Stored("mpBlackBoard", DataOf("user-r"));
    EXPECT_EQ(IntOf(rival, "activeShield"), Now() + 3600);
    EXPECT_EQ(IntOf(rival, "dayReports"), 1);
    EXPECT_EQ(Duels().GetCurrentDuel(), duel);
    EXPECT_EQ(Duels().GetNumDuelsPlayed("user-r"), 1);
    // The duel is already the current one, so the same id is refused although it still names a
    // duel.
    EXPECT_FALSE(RunCmd<CGameCmdStartDuelMatch>(Id(duel))) << "a started duel does not start again";
}

TEST_F(DuelCommandsTest, TheOpponentSearchListsThePassesInOrderEachByDescendingQuality)
{
    // Own quality 643: the three passes take (450, 578], (578, 707] and (707, 835].
    ASSERT_EQ(CDuelData::OwnQuality(), 643);
    // Writes two entities for one user under the same data id. The key of the user differs between
    // them, "userId" on the blackboard and "userID" on the shared profile, and must be kept as
    // each type spells it.
    const auto board = [this](const std::string& user, int quality, int shield = 0, int reports = 0) {
        Store("mpBlackBoard", "{\"id\":\"" + DataOf(user) + "\",\"userId\":\"" + user + "\",\"universe\":\"" +
                                  kUniverse + "\",\"quality\":" + std::to_string(quality) +
                                  ",\"activeShield\":" + std::to_string(shield) +
                                  ",\"dayReports\":" + std::to_string(reports) + "}");
        Store("sharedProfile", "{\"id\":\"" + DataOf(user) + "\",\"userID\":\"" + user + "\",\"universe\":\"" +
                                   kUniverse + "\",\"nick\":\"Nick " + user + "\"}");
    };
    board("user-easy", 500);
    board("user-even", 600);
    board("user-close", 690);
    board("user-hard", 800);
    // Quality 1000 lies above the last pass, which ends at 835, so this user is out by quality
    // alone. The next three lie inside the middle pass and are left out for another reason each: a
    // shield still running, 20 reports on the day, and two duels already played.
    board("user-far", 1000);
    board("user-shielded", 620, Now() + 100);
    board("user-busy", 640, 0, 20);
    board("user-twice", 650);
    // Each round takes the duel through offer, start, finish and collection. The collection closes
    // the record but leaves the day's count, so two rounds bring the count for this rival to 2.
    for (int n = 0; n < 2; ++n)
    {
        CDuelData* duel = Offer(CDuelData::eDuelRecommended, 650, 60, -1, "user-twice");
        ASSERT_TRUE(Duels().StartDuel(duel->GetDataID()));
        Duels().FinishDuel();
        Duels().CollectDuel();
    }
    ASSERT_EQ(Duels().GetNumDuelsPlayed("user-twice"), 2);

    std::vector<std::string> order;
    std::vector<std::string> withProfile;
    // An ASSERT inside the callback leaves only the callback. The test goes on with an empty
    // order, which the comparison after the command then reports.
    ASSERT_TRUE(RunCmd<CGameCmdSearchDuelOpponents>(
        CGameCommand::TInitInfoBase(), nullptr, [&](const CGameCommand::TCmdResultBase* base) {
            const auto* found = dynamic_cast<const CGameCmdSearchDuelOpponents::TCmdResult*>(base);
            ASSERT_NE(found, nullptr);
            order = found->order;
            for (const std::string& user : order)
                if (found->users[user].profile != nullptr)
                    withProfile.push_back(user);
        }));
    // The first pass finds 500, the second 690 before 600, the third 800. Sorting the whole list
    // by quality would put 800 first, so this order also shows that the passes are kept apart.
    EXPECT_EQ(order, (std::vector<std::string>{"user-easy", "user-close", "user-even", "user-hard"}));
    EXPECT_EQ(withProfile, order) << "each with its public profile";
}

TEST_F(DuelCommandsTest, AClubNameSearchIsCaseBlindAnywhereAndKeepsOthersWithABlackboard)
{
    // The flag decides whether the user also gets a blackboard, which a search by club name
    // requires of a rival besides the matching name.
    const auto profile = [this](const std::string& user, const std::string& club, bool board) {
        Store("sharedProfile", "{\"id\":\"" + DataOf(user) + "\",\"userID\":\"" + user + "\",\"universe\":\"" +
                                   kUniverse + "\",\"nick\":\"Nick " + user + "\",\"profile\":{\"teamName\":\"" +
                                   club + "\"}}");
        if (board)
            Store("mpBlackBoard", "{\"id\":\"" + DataOf(user) + "\",\"userId\":\"" + user + "\",\"universe\":\"" +
                                      kUniverse + "\"}");
    };
    // The three users part the conditions: a match in the middle of the name with a blackboard, a
    // match at the start without one, and a blackboard without a match.
    profile("user-north", "North Harbour FC", true);
    profile("user-side", "harbourside", false);
    profile("user-mill", "Mill Town", true);
    // The player's own club matches too, and has a blackboard: never a rival.
    TJson own = Stored("sharedProfile", MainID());
    ASSERT_NE(own, nullptr);
    ASSERT_TRUE(IsStored("mpBlackBoard", MainID()));
    // The old "profile" has to go first. cJSON appends an added item without replacing one of the
    // same name, and a lookup would then still find the earlier one. The parsed object belongs to
    // own once it is added.
    cJSON_DeleteItemFromObject(own.get(), "profile");
    cJSON_AddItemToObject(own.get(), "profile", cJSON_Parse("{\"teamName\":\"Harbour Lights\"}"));
    // cJSON allocates the printed text and the caller must release it. It is freed only after
    // Settle has returned, so the backend can read it for as long as the change runs.
    char* body = cJSON_PrintUnformatted(own.get());
    ASSERT_TRUE(Settle(m_server->ChangeEntity("sharedProfile", MainID(), body)));
    cJSON_free(body);
    CGameCmdDuelSearchByNick::TInitInfo info;
    // Upper case against "North Harbour FC" covers both the blindness to case and the match away
    // from the start of the name.
    info.text = "HARBOUR";
    info.criterion = CGameCmdDuelSearchByNick::eByClubName;
    std::vector<std::string> users;
    ASSERT_TRUE(RunCmd<CGameCmdDuelSearchByNick>(info, nullptr, [&](const CGameCommand::TCmdResultBase* base) {
        const auto* found = dynamic_cast<const CGameCmdDuelSearchByNick::TCmdResult*>(base);
        ASSERT_NE(found, nullptr);
        for (const auto& entry : found->users)
        {
            users.push_back(entry.first);
            EXPECT_NE(entry.second.profile, nullptr) << entry.first;
            EXPECT_NE(entry.second.blackboard, nullptr) << entry.first;
        }
    }));
    EXPECT_EQ(users, std::vector<std::string>{"user-north"}) << "user-side has no blackboard";

    // The text stays the same and would still match, so the unknown criterion alone makes the
    // command fail.
    info.criterion = 2;
    EXPECT_FALSE(RunCmd<CGameCmdDuelSearchByNick>(info)) << "no field to search";
}

TEST_F(DuelCommandsTest, ARivalWithoutABlackboardStillStarts)
{
    // No OtherPlayer call is made for "user-z", so the backend holds no blackboard to shield. The
    // start must pass over that and still make the duel current.
    CDuelData* duel = Offer(CDuelData::eDuelRecommended, 400, 60, -1, "user-z");
    ASSERT_TRUE(RunCmd<CGameCmdStartDuelMatch>(Id(duel)));
    EXPECT_EQ(Duels().GetCurrentDuel(), duel);
}

TEST_F(DuelCommandsTest, ShieldConflictsAreRetriedOnTheFreshCopyAtMostFiveTimes)
{
    m_server->m_conflictType = "mpBlackBoard";
    // Two conflicts stay below the limit of five retries, so the start succeeds. The rival's count
    // of 1 afterwards shows that a retry does not add to what a refused try had already counted.
    m_server->m_conflictsLeft = 2;
    CDuelData* duel = Offer();
    ASSERT_TRUE(RunCmd<CGameCmdStartDuelMatch>(Id(duel)));
    EXPECT_EQ(IntOf(Stored("mpBlackBoard", DataOf("user-r")), "dayReports"), 1) << "counted once";

    CDuelData* again = Offer(CDuelData::eDuelRecommended, 400, 60, -1, "user-q");
    OtherPlayer("user-q");
    // Far more conflicts than the command makes tries, so the end of the run is decided by its own
    // limit and not by the conflicts running out.
    m_server->m_conflictsLeft = 100;
    const int before = m_server->m_changesOf["mpBlackBoard"];
    int code = 0;
    Advance(1000);
    EXPECT_FALSE(RunCmd<CGameCmdStartDuelMatch>(Id(again), &code));
    EXPECT_EQ(code, 409);
    // The count covers every change of this type, for both players. Six in all therefore also
    // means that once one shield has used up its tries, the other is not attempted.
    EXPECT_EQ(m_server->m_changesOf["mpBlackBoard"] - before, 6) << "the first save and five retries";
    m_server->m_conflictsLeft = 0;
    // A start that fails on its shields must leave the duel unstarted in the game, so the earlier
    // duel is not displaced.
    EXPECT_NE(Duels().GetCurrentDuel(), again);
}

TEST_F(DuelCommandsTest, ARevengeMarksTheAvengedReportOnTheBackendAndTheDevice)
{
    // The same report is put in both places, as an entity on the backend and as a record in the
    // game, because the start has to mark each of them.
    Store(CDuelReportData::kEntityType, ReportText("[[106,-30]]"));
    CDuelReportData* report = Report("[[106,-30]]");
    // The last argument ties the revenge to the report it avenges by the report's data id. Offers
    // that avenge nothing pass -1 there.
    CDuelData* duel = Offer(CDuelData::eDuelRevenge, 400, 60, report->GetDataID());
    EXPECT_GT(duel->GetPrestigeBetRev(), 0) << "the avenged loss gives a revenge bet";
    ASSERT_TRUE(RunCmd<CGameCmdStartDuelMatch>(Id(duel)));
    EXPECT_TRUE(report->IsRevenged());
    // The object returned by Stored is a temporary that lives to the end of the full expression,
    // so the item found in it may be read here but not kept for a later line.
    EXPECT_EQ(cJSON_IsTrue(cJSON_GetObjectItem(Stored(CDuelReportData::kEntityType, "rep-1").get(), "revenged")), true);
    // The device copy is checked as text, which shows that the start also saved the reports and
    // did not only mark the record in memory.
    EXPECT_NE(m_mgr->GetKeyValueStore()->GetStringForKey("duelReports", "").find("\"revenged\":true"), std::string::npos);
}

TEST_F(DuelCommandsTest, AFinishWithoutAMatchIsLostNilThreeAndTheRivalGetsTheCoins)
{
    CDuelData* duel = Offer();
    ASSERT_TRUE(RunCmd<CGameCmdStartDuelMatch>(Id(duel)));
    // In double arithmetic 100 x 1.1 comes out slightly above 110, so plainly rounding it up would
    // give 111.
    ASSERT_EQ(CGameCmdFinishDuelMatch::CoinsOf(100), 110) << "100 x 1.1 is exactly 110";
    ASSERT_TRUE(RunCmd<CGameCmdFinishDuelMatch>(Finish(duel)));
    EXPECT_EQ(duel->GetDuelState(), CDuelData::eDuelStateFinished);
    // After a loss the attacker's rewards hold the prestige item 106 alone. The whole map is
    // compared, so even a coin entry of 0 would fail.
    EXPECT_EQ(duel->GetRewards(), (std::map<int, int>{{106, duel->GetPrestigeBetLose()}}));
    // The report is written by the player but must be administered by the rival alone. No user is
    // given read and write rights, so the list of those stays empty.
    EXPECT_EQ(m_server->m_permissionsOf[CDuelReportData::kEntityType].m_admin, std::vector<std::string>{"user-r"});
    EXPECT_TRUE(m_server->m_permissionsOf[CDuelReportData::kEntityType].m_readWrite.empty());
    // Calling back() on an empty vector is undefined, so the test must stop here if no push was
    // sent.
    ASSERT_FALSE(m_server->m_pushes.empty());
    EXPECT_NE(m_server->m_pushes.back().first.find("IDS_NOTIF_DUEL_WON_EN"), std::string::npos) << "the rival won";
    EXPECT_EQ(m_server->m_pushes.back().second, std::vector<std::string>{"user-r"});
    EXPECT_EQ(m_metrics.Of("kva_duel").size(), 1u);
}

// A save at any frame of the finish holds the duel whole or not at all: started and unpaid (the
// next start counts it lost) or finished with its rewards (the next start collects them); never
// paid and still started, which the next start would count lost on top of its win.
TEST_F(DuelCommandsTest, EveryFrameOfTheFinishHoldsTheDuelStartedUnpaidOrFinishedPaid)
{
    CDuelData* duel = Offer();
    ASSERT_TRUE(RunCmd<CGameCmdStartDuelMatch>(Id(duel)));
    testsupport::SSpy spy;
    // The command is started directly and not through RunCmd, because the test has to look at the
    // duel between the frames and so drives the updates itself.
    m_cmds.RunCommand<CGameCmdFinishDuelMatch>(Finish(duel))->AddOnReadyDelegate(&spy, &testsupport::SSpy::OnReadyCB);
    bool sawStarted = false;
    // The bound ends the loop if the command never reports back; the test then fails at the check
    // of the spy and does not hang.
    for (int i = 0; i < 400 && !spy.Fired(); ++i)
    {
        const bool started = duel->GetDuelState() == CDuelData::eDuelStateStarted;
        sawStarted = sawStarted || started;
        // Rewards must be empty exactly while the duel is started. Comparing the two flags catches
        // both wrong mixtures, paid but still started and finished but unpaid.
        EXPECT_EQ(duel->GetRewards().empty(), started) << "frame " << i;
        m_server->Update();
        m_cmds.Update();
    }
    ASSERT_TRUE(spy.Succeeded());
    // Without a frame in the started state the check in the loop would have compared only the
    // finished side. The final state is checked separately, because the loop ends before looking
    // at the frame in which the spy fired.
    EXPECT_TRUE(sawStarted) << "the report took a frame";
    EXPECT_EQ(duel->GetDuelState(), CDuelData::eDuelStateFinished);
    EXPECT_FALSE(duel->GetRewards().empty());
}

// Every kind of duel draws a crowd to the player's stadium, so a win pays its coins whatever the
// duel (a recommended duel, the one offered first, drew nobody: its win paid only the prize
// drawn for it, when that happened to be coins); a revenge draws the most.
TEST_F(DuelCommandsTest, EveryKindOfDuelDrawsACrowdWhoseCoinsAWinTakes)
{
    const int kSeats = 1000;
    float last = 0.0f;
    // The order of the list matters: each share must exceed the one before, and the first must
    // exceed 0. All three offers go to the same rival, so they update one record, and its share
    // has to be read anew after each offer.
    for (int type : {CDuelData::eDuelRecommended, CDuelData::eDuelSearched, CDuelData::eDuelRevenge})
    {
        SCOPED_TRACE(type);
        CDuelData* duel = Offer(type);
        const float share = duel->GetAssistanceMod();
        EXPECT_GT(share, last);
        last = share;
        std::map<int, int> attacker;
        std::map<int, int> rival;
        const int crowd = static_cast<int>(kSeats * share);
        // Rewards only computes into the two maps, so the duel needs no start and no match here.
        CGameCmdFinishDuelMatch::Rewards(CGameCmdFinishDuelMatch::eWon, CGameCmdFinishDuelMatch::CoinsOf(crowd),
                                         *duel, attacker, rival);
        EXPECT_GT(attacker[CDuelReportData::kItemCoins], 0) << "a crowd of " << crowd;
    }
    EXPECT_FLOAT_EQ(CDuelData::AssistanceModOfType(CDuelData::eDuelNone), 0.0f);
}

TEST_F(DuelCommandsTest, FinishingAndCollectingRefuseAnIdThatNamesNoDuel)
{
    CDuelData* duel = Offer();
    CGameCmdFinishDuelMatch::TInitInfo finish = Finish(duel);
    // A real duel is on offer, so the refusal is due to the id and not to an empty list. The last
    // check shows that neither command touched that duel instead.
    finish.duelDataId = 987654;
    EXPECT_FALSE(RunCmd<CGameCmdFinishDuelMatch>(finish));
    CGameCmdCollectDuelReward::TInitInfo collect;
    collect.duelDataId = 987654;
    EXPECT_FALSE(RunCmd<CGameCmdCollectDuelReward>(collect));
    EXPECT_EQ(duel->GetDuelState(), CDuelData::eDuelStateOffered);
}

// An offer is closed and a finished duel paid; a started one is refused until its match is
// finished (the city finishes a duel left started as lost first).
struct SCollectCase
{
    // Becomes part of the test's name, where gtest accepts only letters, digits and underscores.
    const char* name;
    int state;
    // Whether the command succeeds. The expected payment and what remains of the duel follow from
    // it.
    bool collected;
};
class DuelCollection : public DuelTest, public ::testing::WithParamInterface<SCollectCase>
{
};
TEST_P(DuelCollection, WaitsForAStartedDuelToBeFinished)
{
    const SCollectCase& c = GetParam();
    CDuelData* duel = Offer();
    // The states are reached only in order: a finished duel passes through the start first and is
    // finished further down, after its reward has been added.
    if (c.state != CDuelData::eDuelStateOffered)
    {
        ASSERT_TRUE(Duels().StartDuel(duel->GetDataID()));
    }
    // The reward is set in all three states, so the started case shows that a refused collection
    // pays nothing. An offered duel that carries a reward is expected to pay it when it is closed.
    duel->AddReward(100, 110);
    if (c.state == CDuelData::eDuelStateFinished)
        Duels().FinishDuel();
    ASSERT_EQ(duel->GetDuelState(), c.state);
    const int coins = Player().GetItemAmount(100);
    CGameCmdCollectDuelReward::TInitInfo info;
    info.duelDataId = duel->GetDataID();
    EXPECT_EQ(RunCmd<CGameCmdCollectDuelReward>(info), c.collected);
    EXPECT_EQ(Player().GetItemAmount(100) - coins, c.collected ? 110 : 0);
    // The record is read only in the refused case, where it is still held. After a collection the
    // duel is closed, and the test asks only the manager.
    if (c.collected)
    {
        EXPECT_EQ(Duels().GetCurrentDuel(), nullptr);
    }
    else
    {
        EXPECT_EQ(Duels().GetCurrentDuel(), duel) << "still to be finished";
        EXPECT_EQ(duel->GetDuelState(), CDuelData::eDuelStateStarted);
    }
}
INSTANTIATE_TEST_SUITE_P(States, DuelCollection,
                         ::testing::Values(SCollectCase{"Offered", CDuelData::eDuelStateOffered, true},
                                           SCollectCase{"Started", CDuelData::eDuelStateStarted, false},
                                           SCollectCase{"Finished", CDuelData::eDuelStateFinished, true}),
                         [](const ::testing::TestParamInfo<SCollectCase>& info) { return std::string(info.param.name); });

struct SRewardCase
{
    const char* name;
    // In the cases outcome 0 is a loss, 1 a draw and 2 a win, seen from the attacker; type 2 is a
    // revenge.
    int outcome, type, coins;
    // Expected amounts by item, 100 for coins and 106 for prestige. An item missing here must also
    // be missing from the result, since whole maps are compared.
    std::map<int, int> attacker, rival;
};
class DuelRewards : public DuelTest, public ::testing::WithParamInterface<SRewardCase>
{
};
TEST_P(DuelRewards, FollowTheOutcome)
{
    const SRewardCase& c = GetParam();
    CDuelData* duel = Offer(c.type);
    std::map<int, int> attacker;
    std::map<int, int> rival;
    // The bets depend on the offered duel, so the table cannot hold their numbers; they are read
    // from the same duel and put in place of the markers below.
    CGameCmdFinishDuelMatch::Rewards(c.outcome, c.coins, *duel, attacker, rival);
    std::map<int, int> wantAttacker = c.attacker;
    std::map<int, int> wantRival = c.rival;
    // -1 stands for the duel's bet of the outcome (-2 its negative).
    const int bet = c.outcome == 1 ? duel->GetPrestigeBetDraw()
                    : c.outcome == 2 ? duel->GetPrestigeBetWin() + (c.type == 2 ? duel->GetPrestigeBetRev() : 0)
                                     : duel->GetPrestigeBetLose();
    // Works on copies because the parameter is const. A loss has a negative bet, so -1 leaves the
    // attacker with a deduction while -2 turns it into a gain for the rival.
    for (auto* side : {&wantAttacker, &wantRival})
        for (auto& entry : *side)
            entry.second = entry.second == -1 ? bet : entry.second == -2 ? -bet : entry.second;
    // For a draw over 101 coins each side gets 50 and the odd coin goes to neither. For a win or a
    // loss all 101 go to one side and the other has no coin entry.
    EXPECT_EQ(attacker, wantAttacker);
    EXPECT_EQ(rival, wantRival);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, DuelRewards,
    ::testing::Values(SRewardCase{"DrawHalvesTheCoinsRoundedDown", 1, 0, 101, {{100, 50}, {106, -1}}, {{100, 50}, {106, -2}}},
                      SRewardCase{"WinTakesTheCoins", 2, 0, 101, {{100, 101}, {106, -1}}, {{106, -2}}},
                      SRewardCase{"RevengeWinAddsTheRevengeBet", 2, 2, 10, {{100, 10}, {106, -1}}, {{106, -2}}},
                      SRewardCase{"LossGivesTheRivalTheCoins", 0, 0, 101, {{106, -1}}, {{100, 101}, {106, -2}}}),
    [](const ::testing::TestParamInfo<SRewardCase>& info) { return std::string(info.param.name); });

TEST_F(DuelCommandsTest, CollectingPaysThePrestigeCostsMembersForADeficitAndGivesThePrize)
{
    CGamePlayerData& player = Player();
    // The setters add, so the difference to the wanted value is passed: prestige becomes 10 and,
    // below, members become 100 whatever the new game started with.
    player.AddPrestige(10 - player.GetPrestige());
    player.AddFans(1000);
    player.AddMembers(100 - player.GetMembers());
    CDuelData* duel = Offer();
    ASSERT_TRUE(Duels().StartDuel(duel->GetDataID()));
    duel->AddReward(100, 110);
    // Prestige 10 with a change of -30 falls 20 short of zero. At 2 prestige per member this costs
    // 10 members, so at most 90 of the 100 remain.
    duel->AddReward(106, -30);
    Duels().FinishDuel();
    // The prize drawn from a known state, whatever the new game drew before.
    m_randomizer.GetGenerator().SetState(7);
    duel->SelectPrize();
    ASSERT_TRUE(duel->HasSelectedPrize());
    // Copied by value, because the collection closes the duel and the prize is still needed for
    // the checks after it.
    const CDuelDef::SPrizeInfo prize = duel->GetSelectedPrize();
    const int prizeItemsBefore = player.GetItemAmount(prize.itemID);
    const int coins = player.GetItemAmount(100);
    ASSERT_EQ(player.GetPrestige(), 10);
    ASSERT_EQ(player.GetMembers(), 100);
    CGameCmdCollectDuelReward::TInitInfo info;
    info.duelDataId = duel->GetDataID();
    // Starts at a value no correct result has, so a callback that never ran does not pass
    // unnoticed.
    int lost = -1;
    ASSERT_TRUE(RunCmd<CGameCmdCollectDuelReward>(info, nullptr, [&lost](const CGameCommand::TCmdResultBase* r) {
        lost = static_cast<const TMembersLostResult*>(r)->membersLost;
    }));
    EXPECT_EQ(lost, 10) << "a deficit of 20 at 2 per member";
    EXPECT_LE(player.GetMembers(), 90);
    // The drawn prize may itself be coins. Its quantity then adds to the 110 of the reward, and
    // the separate check of the prize item below must be skipped.
    EXPECT_EQ(player.GetItemAmount(100) - coins, 110 + (prize.itemID == 100 ? prize.quantity : 0));
    if (prize.itemID != 100)
    {
        EXPECT_EQ(player.GetItemAmount(prize.itemID) - prizeItemsBefore, prize.quantity);
    }
    EXPECT_EQ(Duels().GetCurrentDuel(), nullptr);
}

TEST_F(DuelCommandsTest, ReportCollectionSumsPaysOnlyTrueReportsMarksStoresAndSavesThem)
{
    Report("[[100,50]]", "user-r", "", "rep-1");
    Report("[[100,30],[106,2]]", "user-r", "", "rep-2");
    Report("[[106,1]]", "user-r", "", "rep-3");
    // The writer "user-x" is not the attacker "user-r", which makes this report a forged one. Its
    // amount is large so that paying it by mistake could not be overlooked.
    Report("[[100,7000]]", "user-r", "user-x", "rep-4");
    // The backend copies carry no rewards, so the coins paid later can only come from the reports
    // held in the game.
    for (const char* id : {"rep-1", "rep-2", "rep-3", "rep-4"})
        Store(CDuelReportData::kEntityType, ReportText("[]", "user-r", "", id));
    // Coins add up as 50 + 30 = 80 and prestige as 2 + 1 = 3; the 7000 of the forged report stay
    // out.
    EXPECT_EQ(CGameCmdCollectDuelReportReward::PendingRewards(Duels(), m_user),
              (std::map<int, int>{{100, 80}, {106, 3}}));
    const int coins = Player().GetItemAmount(100);
    const int batches = m_server->m_batches;
    ASSERT_TRUE(RunCmd<CGameCmdCollectDuelReportReward>(CGameCmdCollectDuelReportReward::TInitInfo()));
    EXPECT_EQ(Player().GetItemAmount(100) - coins, 80) << "the forged report pays nothing";
    // The forged report is no longer pending either. It is marked collected without being paid, so
    // it does not come back at the next collection.
    EXPECT_TRUE(Duels().GetPendingDuelReports().empty());
    // All the marks go to the backend in one batch and not in a request per report.
    EXPECT_EQ(m_server->m_batches - batches, 1);
    EXPECT_TRUE(cJSON_IsTrue(cJSON_GetObjectItem(Stored(CDuelReportData::kEntityType, "rep-2").get(), "collected")));
    EXPECT_NE(m_mgr->GetKeyValueStore()->GetStringForKey("duelReports", "").find("\"collected\":true"),
              std::string::npos);
}

TEST_F(DuelCommandsTest, ReportsFoundComeNewestFirstAheadOfTheHeldOnes)
{
    Report("[[100,1]]", "user-r", "", "rep-held", Now() - 100);
    Store(CDuelReportData::kEntityType, ReportText("[[100,2]]", "user-r", "", "rep-a", Now() - 50));
    Store(CDuelReportData::kEntityType, ReportText("[[100,3]]", "user-q", "", "rep-b", Now() - 10));
    CGameCmdSearchDuelReports::TInitInfo info;
    // Both stored reports, 50 and 10 old, fall within the last 60. The one already held is older
    // and only has to keep its place behind them.
    info.since = Now() - 60;
    ASSERT_TRUE(RunCmd<CGameCmdSearchDuelReports>(info));
    ASSERT_EQ(Duels().GetNumDuelReports(), 3u);
    EXPECT_EQ(Duels().GetDuelReport(0)->GetId(), "rep-b");
    EXPECT_EQ(Duels().GetDuelReport(1)->GetId(), "rep-a");
    EXPECT_EQ(Duels().GetDuelReport(2)->GetId(), "rep-held");
    // The same span finds the same two reports again, so the count stays at 3 only if reports
    // already held are recognised.
    ASSERT_TRUE(RunCmd<CGameCmdSearchDuelReports>(info)) << "nothing new";
    EXPECT_EQ(Duels().GetNumDuelReports(), 3u) << "a report is held once";

    CGameCmdGetDuelReport::TInitInfo one;
    one.reportId = "rep-c";
    EXPECT_FALSE(RunCmd<CGameCmdGetDuelReport>(one)) << "no such report";
    // The same request succeeds once the report exists on the backend. A report fetched singly
    // goes to the front, ahead of those held.
    Store(CDuelReportData::kEntityType, ReportText("[[100,4]]", "user-q", "", "rep-c"));
    ASSERT_TRUE(RunCmd<CGameCmdGetDuelReport>(one));
    EXPECT_EQ(Duels().GetDuelReport(0)->GetId(), "rep-c");
}

TEST_F(DuelCommandsTest, TheDeveloperShieldResetSetsTheShieldAndTheDaysDuels)
{
    CDuelData* duel = Offer();
    // Started directly on the duel data, so the rival's count becomes 1 without the start command
    // writing any shield of its own.
    ASSERT_TRUE(Duels().StartDuel(duel->GetDataID()));
    CGameCmdSetupShieldMPBlackBoard::TInitInfo info;
    info.ownerUserId = m_user;
    info.blackBoardDataId = m_mgr->GetMPBlackBoard()->GetDataID();
    info.shieldTime = Now() + 5;
    // Asks for the day's duel counts to be cleared along with the shield; the last check expects
    // the 1 counted above to be back at 0.
    info.resetDaily = true;
    ASSERT_TRUE(RunCmd<CGameCmdSetupShieldMPBlackBoard>(info));
    EXPECT_EQ(IntOf(Stored("mpBlackBoard", MainID()), "activeShield"), Now() + 5);
    EXPECT_EQ(Duels().GetNumDuelsPlayed("user-r"), 0);
}
} // namespace
} // namespace datatest
