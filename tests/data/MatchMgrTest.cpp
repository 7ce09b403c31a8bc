// The match manager and the championships over a running game world: a match prepared for a
// championship's two sides (one prepare at a time, a failed one ending), started through a
// forced save with its deadline, timed out once, simulated for a league with the no-show factor,
// resolved; the championship hears the end with itself and computes its attendance once.
#include "CityTestSupport.h"

#include "data/CardData.h"
#include "data/ChampionshipData.h"
#include "data/ChampionshipMgrData.h"
#include "data/MatchMgrData.h"
#include "data/TeamData.h"
#include "logic/Championship.h"
#include "logic/Building.h"
#include "logic/ChampionshipMgr.h"
#include "logic/City.h"
#include "logic/GameCmdMgr.h"
#include "logic/GameWorld.h"
#include "logic/GamePlayer.h"
#include "logic/MatchMgr.h"
#include "logic/commands/GameCmdResources.h"
#include "logic/TutorialMgr.h"
#include "logic/match/Match.h"
#include "system/core/GameTimeMgr.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace datatest
{
namespace
{
// Championship definition whose type is whatever the constructor was given, so a test can present
// a challenge or a league without a definition table behind it.
class CTypedChampionshipDef : public CChampionshipDef
{
public:
    explicit CTypedChampionshipDef(int type) : m_type(type) {}
    int GetType() const override { return m_type; }

private:
    int m_type;
};

// A competition record whose crowd share the test sets.
class CShareData : public CChampionshipData
{
public:
    float GetAssistanceMod() const override { return share; }
    float share = 0.5f;
};

// Saves answer at once (succeeding unless told to fail); the forced server saves are counted.
class CInstantSaveHost : public CGameCmdMgr::ISaveHost
{
public:
    bool IsLoggedIn() const override { return true; }
    bool IsSaveAllowed() const override { return true; }
    // Every save answers through the one m_save member, which is ended and initialised again
    // before it is resolved. The caller gets a result that is already answered, and a pointer kept
    // from an earlier save shows the outcome of the newest one. With failSaves set the result
    // fails with error code 503, otherwise it succeeds with 0.
    CVexaLatentResult* SaveGameData(bool forceServer) override
    {
        ++saves;
        if (forceServer)
            ++serverSaves;
        m_save.End();
        m_save.Init();
        m_save.Resolve(!failSaves, failSaves ? 503 : 0);
        return &m_save;
    }
    // Reports the current game time, so to the command manager the last save looks as if it
    // happened just now.
    float GetLastSaveTime() const override { return GetGameTime(); }
    int saves = 0;
    int serverSaves = 0;
    // Read at the moment of each save, so a test can prepare a match with saves working and make
    // only the later start fail.
    bool failSaves = false;

private:
    CVexaLatentResult m_save;
};

// Counts firings and keeps the last subject.
template <typename T> struct CEventSpy
{
    // The link registers this object's address with the event, so a spy has to stay where it was
    // built for as long as it listens.
    explicit CEventSpy(TVexaEvent<T>& event) { m_link.Link(event, this, &CEventSpy::On); }
    void On(T* subject)
    {
        ++count;
        last = subject;
    }
    int count = 0;
    T* last = nullptr;
    typename TVexaEvent<T>::TLink m_link;
};

// Fixture with a running game world, a started clock and command manager, and a championship whose
// two sides are set. The tests drive it by hand: nothing moves between two calls of Frame, which
// is why results can be checked while they are still pending.
class MatchMgrTest : public CityDataTest
{
protected:
    // The order matters. The tables must be in place before NewCity builds from them, the clock
    // and the command manager run before the world is initialised, and the championship manager is
    // asked for only once the world exists. The rival comes after m_team because it copies that
    // team's line-up.
    void SetUp() override
    {
        CityDataTest::SetUp();
        // The city's tables and one tutorial, so that a tutorial can run.
        std::map<std::string, std::string> tables = PlayerTables();
        for (const auto& table :
             testsupport::ReadFixtureTables("data/city", {"BuildingDefs.json", "TaskDefs.json", "TrainingStepDefs.json",
                                                          "ItemDefs.json", "ModifierDefs.json", "PowerupDefs.json"}))
            tables[table.first] = table.second;
        tables["TutorialActions.json"] = R"([{"ID": 99001, "label": "tuto_match", "type": 0, "text": "##T##"}])";
        // The base fixture's content is released before its replacement is built, so the two are
        // not alive at the same time.
        m_content.reset();
        m_content = std::make_unique<testsupport::TablesContent>(tables);
        CVexaTimeMgr::TInitInfo clock;
        m_clock.Init(clock);
        m_clock.Start();
        CGameCmdMgr::TInitInfo commands;
        // Saves go to the fixture's own host, which lets the tests count them and make them fail.
        commands.host = &m_host;
        m_commands.Init(commands);
        m_commands.Start();
        NewCity();
        m_world = std::make_unique<CGameWorld>();
        ASSERT_TRUE(m_world->Init(CGameObject::TInitInfoBase(nullptr, m_mgr->GetGameWorldData())));
        m_champs = CChampionshipMgr::GetInstance();
        ASSERT_NE(m_champs, nullptr);
        m_team = Player().GetSelectedTeam();
        ASSERT_NE(m_team, nullptr);
        m_rival = RivalTeam(77);
        // Both the definition and the record are fixture members, so a test can change
        // m_share.share after this call and still influence this championship.
        m_championship.Init(CGameObject::TInitInfoBase(&m_challengeDef, &m_share));
        Profile::TProfileInfo home;
        home.teamName = "Brisamar Atletico";
        Profile::TProfileInfo away;
        away.teamName = "Ventisca United";
        m_championship.SetLocalSide(m_team, home);
        m_championship.SetVisitorSide(m_rival.get(), away);
    }
    // Takes things down against the order of use: the championship ends while the world and both
    // teams still exist, the world goes before the command manager and the clock it ran on, and
    // the rival goes only after the world whose matches point at it.
    void TearDown() override
    {
        m_championship.End();
        m_world.reset();
        m_commands.End();
        m_clock.End();
        m_rival.reset();
        CityDataTest::TearDown();
    }
    // A transient rival lined up like the player's team.
    std::unique_ptr<CTeamData> RivalTeam(int userId)
    {
        // The new team gets plain pointers to cards owned by m_rivalCards, so those cards must
        // outlive it. The vector may grow between calls, which moves the owning pointers but not
        // the cards themselves. Empty line-up slots are skipped, and formation and strategy are
        // copied last, so the rival mirrors the player's team in card definitions and tactics.
        auto rival = std::make_unique<CTeamData>();
        CTeamData::TTeamInitInfo info;
        info.transient = true;
        info.userID = userId;
        EXPECT_TRUE(rival->Init(info));
        for (const auto& slot : m_team->GetLineUp())
            if (slot.second != nullptr)
                rival->LineUpCard(m_rivalCards.emplace_back(NewCard(slot.second->GetDefID())).get(), slot.first, false);
        rival->ChangeTacticConfig(m_team->GetFormation(), m_team->GetStrategy());
        return rival;
    }
    static std::unique_ptr<CCardData> NewCard(int defId)
    {
        auto card = std::make_unique<CCardData>();
        card->Init(CCardData::TCDInitInfo(defId, true, false));
        return card;
    }
    CMatchMgr& Matches() { return m_champs->GetMatchMgr(); }
    // The data side of the match manager, holding the match records that the tests count and look
    // up. It is dereferenced unchecked, so it may be called only after NewCity.
    CMatchMgrData& Register() { return *City().GetChampionshipMgrData()->GetMatchMgrData(); }
    // One frame: the commands are answered, then the clock runs the updates.
    void Frame(float dt = 1.0f / 60.0f)
    {
        // Commands come before the clock, so a command answered in this frame is already settled
        // when the updates run, while one issued by those updates waits for the next frame.
        m_commands.Update();
        m_clock.Update(dt);
    }
    // Frames until the result is no longer pending (at most n); whether it finished.
    bool Settle(CVexaLatentObject* result, int n = 10)
    {
        // The result is tested before each frame, so one that is already answered costs no frame.
        // A failed result counts as settled too, hence the separate IsSucceeded checks in the
        // callers.
        for (int i = 0; i < n && result->IsPending(); ++i)
            Frame();
        return !result->IsPending();
    }
    // The championship's match prepared and started.
    CMatch* PreparedAndStarted()
    {
        // Goes through both steps and gives nullptr if either one fails or is still pending after
        // ten frames. The prepared match is not handed to StartMatch, which works on the manager's
        // current match, so no other prepare may come in between.
        TVexaLatentResult<CMatch*>* prepared = m_champs->PrepareMatch(&m_championship, false);
        if (!Settle(prepared) || !prepared->IsSucceeded())
            return nullptr;
        TVexaLatentResult<CMatch*>* started = Matches().StartMatch(Match::eMatchWatched);
        if (!Settle(started) || !started->IsSucceeded())
            return nullptr;
        return started->GetResult();
    }

    // Declared ahead of m_commands, which holds its address, so that it is destroyed after it.
    CInstantSaveHost m_host;
    CGameTimeMgr m_clock;
    CGameCmdMgr m_commands;
    std::unique_ptr<CGameWorld> m_world;
    CChampionshipMgr* m_champs = nullptr;
    CTeamData* m_team = nullptr;
    // Declared ahead of m_rival so that the cards are destroyed after the team lined up with them.
    std::vector<std::unique_ptr<CCardData>> m_rivalCards;
    std::unique_ptr<CTeamData> m_rival;
    CTypedChampionshipDef m_challengeDef{CChampionshipDef::eTypeChallenge};
    CShareData m_share;
    CChampionship m_championship;
};

TEST_F(MatchMgrTest, APreparedMatchMeetsTheChampionshipsSidesAndASecondPrepareWaitsItsTurn)
{
    // The true passed here is what the test later expects back from IsStrategyRevealed. No frame
    // has run yet, so the result must still be pending, which is the state the second prepare has
    // to meet.
    TVexaLatentResult<CMatch*>* first = m_champs->PrepareMatch(&m_championship, true);
    ASSERT_TRUE(first->IsPending());
    // Refused while the first is out: the shared failed result, nothing new in the register.
    TVexaLatentResult<CMatch*>* second = Matches().PrepareNewMatch(&m_championship, false);
    // The refusal has to come in an object of its own. Were it written into the first result, the
    // prepare that is still out would be marked as failed.
    EXPECT_NE(second, first);
    EXPECT_TRUE(second->IsFailed());
    EXPECT_EQ(second->GetErrorCode(), -1);
    EXPECT_TRUE(first->IsPending());

    ASSERT_TRUE(Settle(first));
    ASSERT_TRUE(first->IsSucceeded());
    CMatch* match = first->GetResult();
    ASSERT_NE(match, nullptr);
    // One record only, which shows that the refused prepare added nothing.
    EXPECT_EQ(Register().GetPendingMatches().size(), 1u);
    EXPECT_EQ(match->GetHomeTeam().GetTeamData(), m_team);
    EXPECT_EQ(match->GetRivalTeam().GetTeamData(), m_rival.get());
    EXPECT_EQ(match->GetHomeTeam().GetTeamClubName(), "Brisamar Atletico");
    EXPECT_EQ(match->GetRivalTeam().GetTeamClubName(), "Ventisca United");
    EXPECT_TRUE(match->IsStrategyRevealed());
    EXPECT_EQ(match->GetChampionship(), &m_championship);
    EXPECT_EQ(m_championship.GetMatch(), match) << "the championship is given its match";
    // The manager lets go of the championship once the match has been handed over.
    EXPECT_EQ(m_champs->GetPreparingChampionship(), nullptr);
    EXPECT_FALSE(match->IsRunning());
    EXPECT_FALSE(Matches().IsMatchRunning());

    // Once answered, the next prepare replaces the match.
    TVexaLatentResult<CMatch*>* third = Matches().PrepareNewMatch(&m_championship, false);
    // Prepares share one result object, so from here on the variable first shows the state of the
    // third prepare. A caller that needs the match must read it before asking for another.
    EXPECT_EQ(third, first);
    ASSERT_TRUE(Settle(third));
    EXPECT_TRUE(third->IsSucceeded());
    // The match of the first prepare was not started, and its record stays in the register next to
    // the new one.
    EXPECT_EQ(Register().GetPendingMatches().size(), 2u);
}

// A championship with a home side but no visitor cannot get a match. The failure must leave no
// current match, no pending record and no prepare marked as running, or the valid prepare that
// follows would be refused.
TEST_F(MatchMgrTest, APrepareThatCannotRunEndsAndTheNextOneStillWorks)
{
    CChampionship alone;
    alone.Init(CGameObject::TInitInfoBase(&m_challengeDef, nullptr));
    alone.SetLocalSide(m_team, Profile::TProfileInfo());
    TVexaLatentResult<CMatch*>* refused = m_champs->PrepareMatch(&alone, false);
    ASSERT_TRUE(Settle(refused));
    EXPECT_TRUE(refused->IsFailed());
    EXPECT_EQ(alone.GetMatch(), nullptr);
    EXPECT_EQ(Matches().GetCurrentMatch(), nullptr);
    EXPECT_TRUE(Register().GetPendingMatches().empty());

    TVexaLatentResult<CMatch*>* next = m_champs->PrepareMatch(&m_championship, false);
    ASSERT_TRUE(Settle(next));
    EXPECT_TRUE(next->IsSucceeded());
}

// The championship is destroyed while its prepare is pending, so both managers must drop their
// pointers to it at once. The prepare itself still succeeds, because the two teams belong to the
// fixture and outlive the championship; the match simply has none.
TEST_F(MatchMgrTest, AChampionshipGoneBeforeItsPrepareIsAnsweredIsHandedNothing)
{
    auto gone = std::make_unique<CChampionship>();
    gone->Init(CGameObject::TInitInfoBase(&m_challengeDef, nullptr));
    gone->SetLocalSide(m_team, Profile::TProfileInfo());
    gone->SetVisitorSide(m_rival.get(), Profile::TProfileInfo());
    TVexaLatentResult<CMatch*>* prepared = m_champs->PrepareMatch(gone.get(), false);
    ASSERT_TRUE(prepared->IsPending());
    gone.reset();
    EXPECT_EQ(m_champs->GetPreparingChampionship(), nullptr);
    EXPECT_EQ(Matches().GetCurrentChampionship(), nullptr);
    ASSERT_TRUE(Settle(prepared));
    EXPECT_TRUE(prepared->IsSucceeded());
    ASSERT_NE(prepared->GetResult(), nullptr);
    EXPECT_EQ(prepared->GetResult()->GetChampionship(), nullptr);
}

TEST_F(MatchMgrTest, StartingSavesWithTheServerPartAndSetsTheDeadline)
{
    TVexaLatentResult<CMatch*>* prepared = m_champs->PrepareMatch(&m_championship, false);
    ASSERT_TRUE(Settle(prepared));
    CMatch* match = prepared->GetResult();
    // The count is taken after the prepare, so the difference of one below belongs to the start
    // alone.
    const int serverSaves = m_host.serverSaves;
    TVexaLatentResult<CMatch*>* started = Matches().StartMatch(Match::eMatchWatched);
    // Must be asked before any frame runs, while the first start is unanswered. The refusal leaves
    // the first one intact, as its success below shows.
    EXPECT_TRUE(Matches().StartMatch(Match::eMatchWatched)->IsFailed()) << "a second start while the first is out";
    ASSERT_TRUE(Settle(started));
    ASSERT_TRUE(started->IsSucceeded());
    EXPECT_EQ(started->GetResult(), match);
    EXPECT_EQ(m_host.serverSaves, serverSaves + 1);
    // The match hands out its record through a base type, so the cast also proves that it is a
    // match record.
    const CMatchData* record = dynamic_cast<const CMatchData*>(match->GetData());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetState(), CMatchData::eStateStarted);
    EXPECT_EQ(Register().GetCurrentMatch(), record);
    // The deadline is a point in time, not a duration. With the next check this fixes the limit at
    // 900 seconds: the deadline is now plus the limit, and 900 are left when no time has passed.
    EXPECT_EQ(Matches().GetDeadline(), Now() + CMatchMgr::kMatchTimeLimit);
    EXPECT_EQ(Matches().GetCurrentMatchTimeToEnd(), 900);
    EXPECT_TRUE(match->IsRunning());
    EXPECT_TRUE(Matches().IsMatchRunning());
    EXPECT_EQ(match->GetMatchType(), Match::eMatchWatched);
}

TEST_F(MatchMgrTest, AStartWhoseSaveFailsEndsAndCanBeAskedAgain)
{
    TVexaLatentResult<CMatch*>* prepared = m_champs->PrepareMatch(&m_championship, false);
    ASSERT_TRUE(Settle(prepared));
    CMatch* match = prepared->GetResult();
    // Set only after the prepare has settled, so the failure hits the save of the start and
    // nothing before it.
    m_host.failSaves = true;
    TVexaLatentResult<CMatch*>* started = Matches().StartMatch(Match::eMatchWatched);
    ASSERT_TRUE(Settle(started));
    EXPECT_TRUE(started->IsFailed());
    EXPECT_FALSE(match->IsRunning()) << "a start that was not saved does not kick off";
    EXPECT_FALSE(Matches().IsMatchRunning());

    m_host.failSaves = false;
    // No second prepare is needed: the failed start leaves the prepared match current, and the
    // same object starts once saves work again.
    TVexaLatentResult<CMatch*>* again = Matches().StartMatch(Match::eMatchWatched);
    ASSERT_TRUE(Settle(again));
    EXPECT_TRUE(again->IsSucceeded());
    EXPECT_TRUE(match->IsRunning());
}

// For a league the record already exists in the register, and the current league UID says which
// one to take. With nothing to create, the prepare is answered inside the call and no frame is run
// before the checks.
TEST_F(MatchMgrTest, ALeagueMatchIsTakenFromTheRegisterWithoutACommand)
{
    CMatchData::TMatchInitInfo info;
    info.localTeam = m_team;
    info.visitorTeam = m_rival.get();
    const SMatchUID uid = Register().InstanceNewMatch(info);
    m_champs->SetCurrentLeagueMatchUID(uid);
    CTypedChampionshipDef leagueDef(CChampionshipDef::eTypeLeague);
    CChampionship league;
    league.Init(CGameObject::TInitInfoBase(&leagueDef, nullptr));
    // No sides: a league's match already names its teams.
    TVexaLatentResult<CMatch*>* prepared = m_champs->PrepareMatch(&league, false);
    ASSERT_TRUE(prepared->IsSucceeded()) << "answered at once";
    EXPECT_EQ(prepared->GetResult()->GetData(), Register().FindPendingMatch(uid));
    // Even without a command the championship must be given its match, just as on the pending
    // path.
    EXPECT_EQ(league.GetMatch(), prepared->GetResult());
    // Still one record: the match was built on the existing entry, not on a second one.
    EXPECT_EQ(Register().GetPendingMatches().size(), 1u);

    // A league UID that names no pending match fails.
    m_champs->SetCurrentLeagueMatchUID(SMatchUID(1, 999, 2));
    // The register holds no match under this UID, so the prepare fails at once instead of falling
    // back to creating a match.
    EXPECT_TRUE(m_champs->PrepareMatch(&league, false)->IsFailed());
}

TEST_F(MatchMgrTest, ThePlayersEnergyIsNotUpdatedWhileAMatchIsPlayed)
{
    struct SEnergyCommands
    {
        // Hears every command that starts and adds one only for energy updates; the cast gives
        // null for any other command.
        void OnStarted(CGameCommand* command) { count += dynamic_cast<CGameCmdUpdateEnergyLevels*>(command) != nullptr; }
        int count = 0;
    } energy;
    TVexaEvent<CGameCommand>::TLink link;
    link.Link(CGameCmdMgr::m_events.started, &energy, &SEnergyCommands::OnStarted);
    // The energy update needs a player in the world. Without this check a count of 0 could simply
    // mean that nobody was there to ask for one.
    ASSERT_NE(CGamePlayer::GetInstance(), nullptr);
    CMatch* match = PreparedAndStarted();
    ASSERT_NE(match, nullptr);
    match->PauseMatch(); // held on its screen, still being played
    // 150 frames of one second each, well past the 60 seconds after which an update would be due.
    for (int i = 0; i < 150; ++i)
        Frame(1.0f);
    ASSERT_TRUE(Matches().IsMatchRunning());
    EXPECT_EQ(energy.count, 0) << "more than 60 game seconds, but a match runs";
    ASSERT_TRUE(Matches().ResolveMatch()->IsSucceeded());
    // Two frames, because Frame serves the commands before it runs the updates: a command issued
    // by an update in the first frame can be handled in the second. The expected count is 1, so
    // the 150 seconds of waiting are not made up for with several updates.
    Frame(1.0f);
    Frame(1.0f);
    EXPECT_EQ(energy.count, 1) << "the update that waited runs once the match is over";
}

// Nothing has been prepared, so the manager has no match to save or start and the failure must
// come back from the call itself, without a frame.
TEST_F(MatchMgrTest, StartingWithoutAPreparedMatchFailsAtOnce)
{
    TVexaLatentResult<CMatch*>* started = Matches().StartMatch(Match::eMatchWatched);
    EXPECT_TRUE(started->IsFailed());
    EXPECT_FALSE(Matches().IsMatchRunning());
}

TEST_F(MatchMgrTest, AMatchPastItsDeadlineTimesOutOnceAndNotDuringATutorial)
{
    CMatch* match = PreparedAndStarted();
    ASSERT_NE(match, nullptr);
    // Paused so that the match cannot play to its end during the test; only the deadline can then
    // act on it.
    match->PauseMatch(); // a player who left the match screen open
    CEventSpy<CGameObject> timedOut(Matches().m_eOnMatchTimedOut);

    CTutorialMgr* tutorial = m_world->GetCity()->GetTutorialMgr();
    ASSERT_NE(tutorial, nullptr);
    // Uses the one tutorial written into the tables by SetUp. A return of -1 would mean that none
    // is running, and the check for a withheld timeout would prove nothing.
    ASSERT_NE(tutorial->InitTutorial(99001, false), -1);
    // Goes to 905 seconds after the start, five past the deadline.
    Advance(CMatchMgr::kMatchTimeLimit + 5);
    Frame();
    EXPECT_EQ(timedOut.count, 0) << "the deadline is ignored while a tutorial runs";
    tutorial->CancelAllTutorials();

    // The timeout was held back, not lost: the deadline is still behind us, so the first frame
    // after the tutorial fires it.
    Frame();
    EXPECT_EQ(timedOut.count, 1);
    EXPECT_EQ(timedOut.last, match);
    // A further minute and five frames past the same deadline would show a manager that fires on
    // every update.
    Advance(60);
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(timedOut.count, 1) << "fired once";
}

TEST_F(MatchMgrTest, AMatchWithinItsDeadlineDoesNotTimeOut)
{
    CMatch* match = PreparedAndStarted();
    ASSERT_NE(match, nullptr);
    match->PauseMatch();
    CEventSpy<CGameObject> timedOut(Matches().m_eOnMatchTimedOut);
    // Checks the exact edge. At 899 seconds nothing fires, and one second later, at 900, the event
    // does, so the deadline itself already counts as too late.
    Advance(CMatchMgr::kMatchTimeLimit - 1);
    Frame();
    EXPECT_EQ(timedOut.count, 0);
    Advance(1);
    Frame();
    EXPECT_EQ(timedOut.count, 1);
}

TEST_F(MatchMgrTest, TheEndOfTheMatchIsHeardWithTheChampionshipOnce)
{
    // The event is static and shared by all championships, so the spy also checks that the subject
    // is this one.
    CEventSpy<CChampionship> finished(CChampionship::m_sEvents.eOnMatchFinished);
    CMatch* match = PreparedAndStarted();
    ASSERT_NE(match, nullptr);
    match->SkipMatch(true);
    // The bound is about 333 seconds of clock time (20000 frames of 1/60 second). A match that
    // does not end therefore fails the count check below instead of hanging the test.
    for (int i = 0; i < 20000 && finished.count == 0; ++i)
        Frame();
    EXPECT_EQ(finished.count, 1);
    EXPECT_EQ(finished.last, &m_championship);
    // Extra frames after the end would reveal a second firing for the same match.
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_EQ(finished.count, 1);
    // A finished match stops counting as running before it is resolved. Resolving is a separate
    // step, which ends the match object; the object itself stays allocated, so it can still be
    // asked whether it is initialised.
    EXPECT_FALSE(Matches().IsMatchRunning());

    CVexaLatentResult* resolved = Matches().ResolveMatch();
    EXPECT_TRUE(resolved->IsSucceeded());
    EXPECT_FALSE(match->IsInitialised()) << "resolving ends the match";
}

// A league match simulated without the player: whose team is at home, and the quality factor
// its side plays with.
struct SSimulateCase
{
    const char* name;
    // When false, the home side is a bot team instead, and the player has no part in the match.
    bool playerAtHome;
    // What GetMatchQualityModifier must return for the home side: 0.7 for the player's own team, 1
    // for any other.
    float factor;
};

class MatchMgrSimulate : public MatchMgrTest, public ::testing::WithParamInterface<SSimulateCase>
{
};

TEST_P(MatchMgrSimulate, ThePlayersOwnSideThatDidNotShowUpPlaysBelowItsQuality)
{
    const SSimulateCase& c = GetParam();
    // The bot copies the line-up and tactics of the player's team, so the two cases differ in
    // whose team it is and not in its cards.
    std::unique_ptr<CTeamData> bot = RivalTeam(-5);
    CMatchData::TMatchInitInfo info;
    info.localTeam = c.playerAtHome ? m_team : bot.get();
    info.visitorTeam = m_rival.get();
    const SMatchUID uid = Register().InstanceNewMatch(info);
    // Moves the record to its started state directly in the register, without the manager's saved
    // start, since a league match is simulated when it was due and not played.
    ASSERT_TRUE(Register().StartMatch(uid));
    m_champs->SetCurrentLeagueMatchUID(uid);
    CTypedChampionshipDef leagueDef(CChampionshipDef::eTypeLeague);
    CChampionship league;
    league.Init(CGameObject::TInitInfoBase(&leagueDef, nullptr));

    // Both sides are null because the teams come from the register's record, found through the
    // league UID set above.
    TVexaLatentResult<CMatch*>* simulated = Matches().SimulateMatch(nullptr, nullptr, &league);
    EXPECT_TRUE(Matches().SimulateMatch(nullptr, nullptr, &league)->IsFailed()) << "one simulation at a time";
    CMatch* match = Matches().GetCurrentMatch();
    ASSERT_NE(match, nullptr);
    // Checked before any frame, so the factor must be set when the simulation is set up and not
    // during play.
    EXPECT_FLOAT_EQ(match->GetHomeTeam().GetMatchQualityModifier(), c.factor);
    // The team recomputes its quality on its update; each line is truncated on its own, so the
    // sum is within a point per line of the factor times the whole.
    match->GetHomeTeam().Update(0.0f);
    // The team's quality without the factor, taken from the same data as the home side. For
    // example, a total of 200 with factor 0.7 gives 140, and 137 to 143 would pass.
    const int full = CTeamData::GetTeamQuality(info.localTeam, false, false).GetTotal();
    ASSERT_GT(full, 0);
    EXPECT_NEAR(match->GetHomeTeam().GetQualitySum(), c.factor * static_cast<float>(full), 3.0f);
    EXPECT_EQ(match->GetMatchType(), Match::eMatchSimulated);
    ASSERT_TRUE(Settle(simulated, 20000));
    ASSERT_TRUE(simulated->IsSucceeded());
    EXPECT_EQ(simulated->GetResult(), match);
    // The record is found among the played matches under its old UID, so applying the result moved
    // it there from the started one.
    const CMatchData* played = Register().FindPlayedMatch(uid);
    ASSERT_NE(played, nullptr) << "the result was applied";
    // Compares the goals of both sides together, which ties the stored result to the match that
    // was simulated.
    EXPECT_EQ(played->GetResult().localGoals + played->GetResult().visitorGoals,
              match->GetSummary().homeGoals + match->GetSummary().rivalGoals);
    // The match is still readable when the result is answered, and the manager ends it on a later
    // update, so a caller has to take the summary before the next frame.
    Frame();
    EXPECT_FALSE(match->IsInitialised()) << "the simulated match is ended once it is over";
}

// The case names become part of the test names, so they have to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Sides, MatchMgrSimulate,
                         ::testing::Values(SSimulateCase{"PlayerAtHome", true, 0.7f},
                                           SSimulateCase{"TwoOtherTeams", false, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Attendance: the stadium's capacity at its level (1000 at the new city's level 1), the crowd
// share and the player's members.
struct SAttendanceCase
{
    const char* name;
    float share;
    int members;
    // The capacity times the share, cut to a whole number, plus the members, and no more than the
    // capacity. With 1000 places, 0.5 and 800 members give 1300, held to 1000; 0.5 and 200 give
    // 700; 0.3337 without members gives 333.7, cut to 333.
    int attendance;
};

class ChampionshipAttendance : public MatchMgrTest, public ::testing::WithParamInterface<SAttendanceCase>
{
};

TEST_P(ChampionshipAttendance, FillsTheStadiumUpToItsCapacityOnce)
{
    const SAttendanceCase& c = GetParam();
    std::vector<CBuilding*> stadiums;
    // The call must succeed before front is used below, which is not allowed on an empty list.
    ASSERT_TRUE(m_world->GetCity()->FindBuildingsByType(0, &stadiums));
    CBuildingData* stadium = stadiums.front()->GetBuildingData();
    ASSERT_EQ(stadium->GetLevel(), 1);
    m_share.share = c.share;
    // Removes whatever members the new player starts with, so that the number in the table is the
    // whole number. The assert that follows makes sure of it.
    Player().AddMembers(-Player().GetMembers());
    Player().AddFans(c.members);
    Player().AddMembers(c.members);
    ASSERT_EQ(Player().GetMembers(), c.members);
    EXPECT_EQ(m_championship.GetMatAssistance(), c.attendance);
    // Kept: a bigger stadium, another crowd share or more members change nothing for this
    // championship; a new one counts them.
    stadium->IncUpgradeLevel();
    m_share.share = 1.0f;
    Player().AddMembers(500);
    // The first call stored its figure in the championship, so the later changes must not show
    // here.
    EXPECT_EQ(m_championship.GetMatAssistance(), c.attendance);
    CChampionship next;
    next.Init(CGameObject::TInitInfoBase(&m_challengeDef, &m_share));
    // A share of 1 fills the stadium by itself and the members cannot push it higher, so the
    // figure is the capacity after the upgrade, 1500.
    EXPECT_EQ(next.GetMatAssistance(), 1500);
}

INSTANTIATE_TEST_SUITE_P(Crowds, ChampionshipAttendance,
                         ::testing::Values(SAttendanceCase{"MembersFillTheRest", 0.5f, 800, 1000},
                                           SAttendanceCase{"HalfAndMembers", 0.5f, 200, 700},
                                           SAttendanceCase{"ShareTruncated", 0.3337f, 0, 333},
                                           SAttendanceCase{"NoShare", 0.0f, 50, 50}),
                         [](const auto& info) { return std::string(info.param.name); });
// A player who has never had a card injured draws no card events, an injury weight that grows
// with the events shown, and every injury on the home side; once one card was injured, or
// with no player at all (a match outside the game), the tables' weights apply as they are.
TEST_F(MatchMgrTest, ANewPlayersFirstInjuryComesSoonAndAtHome)
{
    TVexaLatentResult<CMatch*>* prepared = m_champs->PrepareMatch(&m_championship, true);
    ASSERT_TRUE(Settle(prepared));
    CMatch* match = prepared->GetResult();
    ASSERT_NE(match, nullptr);
    // Started on the match itself and not through the manager, so no save is involved and no frame
    // plays it on. The weights below are both taken at the same moment of the match.
    match->StartMatch(Match::eMatchSimulated);
    match->StepMatchTime();
    // One past injury switches the newcomer's rules off and gives the plain weights to compare
    // with. Only this counter changes between the two calculations, so any difference comes from
    // it.
    Player().GetStats().injCards = 1;
    std::map<int, float> plain;
    match->CalcEventCategoryWeights(plain);
    Player().GetStats().injCards = 0;
    std::map<int, float> first;
    match->CalcEventCategoryWeights(first);
    EXPECT_EQ(first.at(Match::eCatCard), 0.0f);
    EXPECT_GT(plain.at(Match::eCatCard), 0.0f);
    // For example, a plain weight of 0.1 after 2 shown events becomes 0.1 * 2 * 30 = 6. The factor
    // grows with each event shown, so a first injury gets more likely as the match goes on.
    EXPECT_FLOAT_EQ(first.at(Match::eCatInjury),
                    plain.at(Match::eCatInjury) * static_cast<float>(match->GetNumShownEvents()) * 30.0f);
    // Of twenty injury events, those that hurt the home side.
    auto homeHurt = [match]()
    {
        // Both pointers are reset on each round, so a selection that sets nothing counts as not
        // home and cannot pass on the value of the round before.
        int home = 0;
        for (int i = 0; i < 20; ++i)
        {
            CMatchTeam* hurt = nullptr;
            CMatchTeam* other = nullptr;
            match->SelectEventTeamRoles(Match::eCatInjury, hurt, other);
            home += hurt == &match->GetHomeTeam() ? 1 : 0;
        }
        return home;
    };
    EXPECT_EQ(homeHurt(), 20);
    Player().GetStats().injCards = 1;
    // With even odds, twenty home injuries in a row come up about once in a million runs, so the
    // check is practically steady without a fixed random seed.
    EXPECT_LT(homeHurt(), 20) << "either side, half of the time";
}
} // namespace
} // namespace datatest
