// A duel's match played to its end on the local emulated backend: the duel runs its finish as the
// match ends (the report for the rival, then the rewards and the duel finished in one step), and
// a save asked at any frame from the whistle on writes the match whole or none of it.
#include "DuelTestSupport.h"

#include "data/CardData.h"
#include "data/TeamData.h"
#include "logic/MatchMgr.h"
#include "logic/match/Match.h"
#include "system/core/GameTimeMgr.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace datatest
{
namespace
{
// The command manager saves through the data manager, as the game service has it.
class CDataMgrSaveHost : public CGameCmdMgr::ISaveHost
{
public:
    explicit CDataMgrSaveHost(std::unique_ptr<CGameDataMgr>& mgr) : m_mgr(mgr) {}
    bool IsLoggedIn() const override { return true; }
    bool IsSaveAllowed() const override { return true; }
    CVexaLatentResult* SaveGameData(bool forceServer) override { return m_mgr->SaveGameData(forceServer); }
    bool IsSaveBusy() const override { return m_mgr->IsBusy(); }
    bool IsSaveHeld() const override { return m_mgr->IsSaveHeld(); }
    float GetLastSaveTime() const override { return 0.0f; }

private:
    std::unique_ptr<CGameDataMgr>& m_mgr;
};

class DuelMatchEndTest : public DuelTest
{
protected:
    void SetUp() override
    {
        DuelTest::SetUp();
        OtherPlayer("user-r");
        m_clock.Init(CVexaTimeMgr::TInitInfo());
        m_clock.Start();
        CGameCmdMgr::TInitInfo commands;
        commands.host = &m_host;
        ASSERT_TRUE(m_cmds.Init(commands));
        m_cmds.Start();
    }
    void TearDown() override
    {
        // The match the world keeps reads the rival's team: the world goes first.
        m_duel.reset();
        m_world.reset();
        m_clock.End();
        m_rival.reset();
        m_rivalCards.clear();
        DuelTest::TearDown();
    }
    void Frame()
    {
        m_server->Update();
        m_cmds.Update();
        m_clock.Update(1.0f / 60.0f);
    }
    bool Run(CVexaLatentObject* result)
    {
        for (int i = 0; i < 400 && result->IsPending(); ++i)
            Frame();
        return result->IsSucceeded();
    }
    // The duel against "user-r" started, with a rival lined up like the player's team.
    CDuel* StartedDuel()
    {
        CDuelData* data = Offer();
        TDuelIdInfo id;
        id.duelDataId = data->GetDataID();
        EXPECT_TRUE(RunCmd<CGameCmdStartDuelMatch>(id));
        m_rival = std::make_unique<CTeamData>();
        CTeamData::TTeamInitInfo team;
        team.transient = true;
        team.userID = 77;
        EXPECT_TRUE(m_rival->Init(team));
        CTeamData* own = Player().GetSelectedTeam();
        for (const auto& slot : own->GetLineUp())
            if (slot.second != nullptr)
            {
                auto card = std::make_unique<CCardData>();
                card->Init(CCardData::TCDInitInfo(slot.second->GetDefID(), true, false));
                m_rival->LineUpCard(card.get(), slot.first, false);
                m_rivalCards.push_back(std::move(card));
            }
        m_rival->ChangeTacticConfig(own->GetFormation(), own->GetStrategy());
        m_duel = std::make_unique<CDuel>();
        CDuel::TInitInfo info;
        info.definition = CDuelData::GetDuelDef();
        info.data = data;
        EXPECT_TRUE(m_duel->Init(info));
        Profile::TProfileInfo rival;
        rival.teamName = "Ventisca United";
        m_duel->SetVisitorSide(m_rival.get(), rival);
        return m_duel.get();
    }
    // What a duel's match gives and the save keeps: the match counted, the duel's state.
    std::string Figures() const
    {
        const std::string text = m_store.GetStringForKey("mainData", "");
        std::ostringstream out;
        out << "played " << SavedNumber(text, {"worldData", "playerData", "stats", "MDPlayed"}, 0) << ", duel state "
            << SavedNumber(text, {"worldData", "cityData", "champMgr", "duelMgr", "currentDuel", "duelState"});
        return out.str();
    }

    CDataMgrSaveHost m_host{m_mgr};
    CGameTimeMgr m_clock;
    std::unique_ptr<CTeamData> m_rival;
    std::vector<std::unique_ptr<CCardData>> m_rivalCards;
    std::unique_ptr<CDuel> m_duel;
};

// From the whistle until the report is made or refused and the duel paid and finished, a save
// asked at any frame (the app sent to the background, the autosave) writes the duel started and
// the match not counted, or the match counted and the duel finished with its rewards: never the
// match's statistics and fatigue without the duel's outcome. The finish screen only waits.
TEST_F(DuelMatchEndTest, TheDuelFinishesAsItsMatchEndsAndEverySaveHoldsTheMatchWholeOrNotAtAll)
{
    CDuel* duel = StartedDuel();
    ASSERT_NE(duel, nullptr);
    CChampionshipMgr* champs = CChampionshipMgr::GetInstance();
    ASSERT_TRUE(Run(champs->PrepareMatch(duel, false)));
    TVexaLatentResult<CMatch*>* started = champs->GetMatchMgr().StartMatch(Match::eMatchWatched);
    ASSERT_TRUE(Run(started));
    CMatch* match = started->GetResult();
    ASSERT_TRUE(Succeeds(m_mgr->SaveGameData(false))) << "the kick-off's save";
    const std::string kickOff = Figures();
    ASSERT_EQ(kickOff, "played 0, duel state " + std::to_string(CDuelData::eDuelStateStarted));

    match->SkipMatch(true);
    for (int i = 0; i < 60000 && match->IsRunning(); ++i)
        Frame();
    ASSERT_FALSE(match->IsRunning());
    // From the whistle's frame on, a save asked whenever none runs; what the device holds after
    // each frame is what a kill then leaves.
    const std::string whole = "played 1, duel state " + std::to_string(CDuelData::eDuelStateFinished);
    std::vector<std::string> stored;
    int savesAsked = 0;
    for (int i = 0; i < 400; ++i)
    {
        if (!m_mgr->IsBusy() && m_mgr->SaveGameData(false)->IsPending())
            ++savesAsked;
        Frame();
        if (stored.empty() || stored.back() != Figures())
            stored.push_back(Figures());
        if (stored.back() == whole && m_cmds.GetNumRunning() == 0 && m_cmds.GetNumWaitingSave() == 0)
            break;
    }
    ASSERT_TRUE(duel->HasFinishRun()) << "the duel ran its finish at the match's end";
    EXPECT_EQ(duel->GetPendingFinish(), nullptr);
    EXPECT_TRUE(duel->IsFinishSucceeded());
    EXPECT_EQ(Duels().GetCurrentDuel()->GetDuelState(), CDuelData::eDuelStateFinished);
    EXPECT_GT(savesAsked, 2);
    for (const std::string& figures : stored)
        EXPECT_TRUE(figures == kickOff || figures == whole) << figures;
    EXPECT_EQ(stored.back(), whole);
}
} // namespace
} // namespace datatest
