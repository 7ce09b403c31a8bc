// The bulletin over a running game world with the player's own league: what a trip to the
// background schedules of the league, and the league's news the tick publishes as its times pass.
#include "LeagueTestSupport.h"

#include "logic/BulletinMgr.h"
#include "logic/commands/GameCmdLeague.h"
#include "support/ResultSpies.h"
#include "system/GlobalConfig.h"
#include "system/VexaNotificationsMgr.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace datatest
{
namespace
{
const int kDay = 86400;

class CNoNotifs : public CVexaNotificationsMgr
{
public:
    void ScheduleNotification(const std::string&, int) override {}
    void RemoveAllNotifications() override {}
    void Share(const std::string&) override {}
};

class BulletinLeagueTest : public LeagueWorldTest
{
protected:
    void SetUp() override
    {
        CBulletinMgr::SetNotificationsMgr(&m_notifs);
        LeagueWorldTest::SetUp();
    }
    void TearDown() override
    {
        LeagueWorldTest::TearDown();
        CBulletinMgr::SetNotificationsMgr(nullptr);
    }
    CBulletinMgr& Bulletin() { return *CBulletinMgr::GetInstance(); }
    // The player's new league, through the command as the league screen creates it.
    void CreateLeague()
    {
        // Watched through a delegate: the manager deletes the command's result once resolved.
        testsupport::SSpy spy;
        m_commands.RunCommand<CGameCmdCreateLeague>(CGameCommand::TInitInfoBase())
            ->AddOnReadyDelegate(&spy, &testsupport::SSpy::OnReadyCB);
        for (int i = 0; i < 2000 && !spy.Fired(); ++i)
            Frame();
        ASSERT_TRUE(spy.Succeeded());
        ASSERT_EQ(Player().GetLeagueState(), 1);
    }
    // What a trip to the background schedules: "text @ device time".
    std::vector<std::string> Scheduled(const CBulletinMgr::TNotifSwitches& switches)
    {
        std::vector<std::string> out;
        for (const CBulletinMgr::NotifInfo& notif : Bulletin().CollectNotifications(switches))
            out.push_back(notif.text + " @ " + std::to_string(notif.time));
        return out;
    }
    // A text id as the fixture's empty text table localises it, at a device time.
    static std::string AtDevice(const char* id, int64_t deviceTime)
    {
        return std::string("(") + id + ") @ " + std::to_string(deviceTime);
    }
    std::string At(const char* id, int serverTime) const
    {
        return AtDevice(id, m_server->ConvertGameTimeToLocalTime(serverTime));
    }
    // Game seconds: the server clock and the game clock move together.
    void Seconds(int n)
    {
        for (int i = 0; i < n; ++i)
        {
            Advance(1);
            m_server->Update();
            m_commands.Update();
            m_clock.Update(1.0f);
        }
    }
    std::vector<int> NoteTypes() const
    {
        std::vector<int> types;
        for (const CBulletinMgr::TNoteInfo* note : CBulletinMgr::GetInstance()->GetNotes())
            types.push_back(note->type);
        return types;
    }

    CNoNotifs m_notifs;
};

TEST_F(BulletinLeagueTest, ALeagueAboutToStartSchedulesItsStartTodaysWarningsItsDayEndAndItsEnd)
{
    CreateLeague();
    const CLeagueData& league = League();
    ASSERT_LT(Now(), league.GetStart());
    const int64_t device = m_server->GetCurrentSystemTime();
    std::vector<std::string> comeBack;
    for (int delay : CBulletinMgr::kComeBackDelays)
        comeBack.push_back(AtDevice("##IDS_COME_BACK_SOON##", device + delay));
    // Today's match is the first day's: its window closes play time after its hour.
    const int me = league.GetPlayerIdx(kMe);
    const int rival = league.GetOpponnent(league.GetRealLeagueDay(), me);
    ASSERT_GE(rival, 0);
    const int64_t closes =
        league.GetMatchHour(me, rival) + CGlobalConfig::GetInstance()->GetGameSettings().m_league_playTime - Now();
    ASSERT_GE(closes, 1861);
    std::vector<std::string> expected = {At("##IDS_NOTIF_LEAGUE_READY##", league.GetStart()),
                                         AtDevice("##IDS_NOTIF_LEAGUE_MATCH_WARNING1##", device + closes - 1800),
                                         AtDevice("##IDS_NOTIF_LEAGUE_MATCH_WARNING2##", device + closes - 600),
                                         AtDevice("##IDS_NOTIF_LEAGUE_MATCH_WARNING3##", device + closes - 300),
                                         At("##IDS_NOTIF_DAY_FINISHED##", league.GetStart() + kDay),
                                         At("##IDS_NOTIF_LEAGUE_FINISHED##", league.GetLeagueEndTS())};
    expected.insert(expected.end(), comeBack.begin(), comeBack.end());
    EXPECT_EQ(Scheduled({true, true, true}), expected);
    EXPECT_EQ(Scheduled({true, false, true}), comeBack) << "the league is the team's switch";
}

TEST_F(BulletinLeagueTest, TheTickAnnouncesTheStartTodaysWarningsAndTheDaysEndOnceEach)
{
    CreateLeague();
    const int start = League().GetStart();
    Seconds(2);
    EXPECT_TRUE(NoteTypes().empty());
    Seconds(start - Now() + 2);
    EXPECT_EQ(NoteTypes(), std::vector<int>({CBulletinMgr::eNoteLeagueReady}));
    const int dayEnd = League().GetCurDayFinishTS();
    Seconds(dayEnd - Now() + 2);
    EXPECT_EQ(NoteTypes(), std::vector<int>({CBulletinMgr::eNoteLeagueReady, CBulletinMgr::eNoteMatchWarning1,
                                             CBulletinMgr::eNoteMatchWarning2, CBulletinMgr::eNoteMatchWarning3,
                                             CBulletinMgr::eNoteDayFinished}));
}

TEST_F(BulletinLeagueTest, ADayWhoseMatchIsPlayedGivesNoWarningOfItsWindow)
{
    CreateLeague();
    Seconds(League().GetStart() - Now() + 2);
    ASSERT_EQ(NoteTypes(), std::vector<int>({CBulletinMgr::eNoteLeagueReady}));
    ASSERT_GT(League().GetCurDayPlayTimeLeft(), 1800) << "the three warnings are armed";
    // Today's match played before its window closes.
    CLeagueData& league = League();
    const int me = league.GetPlayerIdx(kMe);
    const int rival = league.GetOpponnent(league.GetRealLeagueDay(), me);
    ASSERT_GE(rival, 0);
    league.SetResult(me, rival, CLeagueData::TResult(2, 1, true, false));
    ASSERT_TRUE(league.IsLocalDayMatchPlayed());
    Seconds(league.GetCurDayFinishTS() - Now() + 2);
    EXPECT_EQ(NoteTypes(), std::vector<int>({CBulletinMgr::eNoteLeagueReady, CBulletinMgr::eNoteDayFinished}));
}

} // namespace
} // namespace datatest
