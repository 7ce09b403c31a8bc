// A challenge event on the challenge screens: the fixture's event 9004 has two challenges against
// the test squad (a win by one, then a win by two). The challenge screen lists them with the
// event's stars and locks the second until the first has a star; a row's play button opens the
// statistics screen over an event challenge of its own, with the entry's conditions; the result
// screen of a won event challenge reveals the stars above the record's best, and the record
// keeps the better result.
#include "ChallengeScreenFixture.h"

#include "content/GameContentMgr.h"
#include "data/EventData.h"
#include "data/EventMgrData.h"
#include "data/GamePlayerData.h"
#include "data/MatchData.h"
#include "data/TeamData.h"
#include "logic/EventChallenge.h"
#include "logic/EventMgr.h"
#include "logic/match/Match.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/Labels.h"
#include "view/gui/TimerComponent.h"
#include "view/screens/challenge/ChallengeFinsihInfo.h"
#include "view/screens/challenge/ChallengeSlots.h"
#include "view/screens/challenge/MainChallenge.h"
#include "view/screens/prematch/MatchStatistics.h"

#include "kengine/Label.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

namespace
{
// SetUp builds its event record from this definition, which comes with the Events.json table that
// ExtraTables adds.
const int kRivalCup = 9004;

// SetUp puts a running event into the city's event data, OpenEvent shows it on the challenge
// screen, and Play takes one of its challenges through a whole match up to the stored result. The
// tests then compare three places that have to agree: the event record, the rows and labels of the
// screen, and the result screen.
class EventChallengeScreen : public ChallengeScreenTest
{
protected:
    std::map<std::string, std::string> ExtraTables() const override
    {
        std::map<std::string, std::string> tables = ChallengeScreenTest::ExtraTables();
        // Assigning by key lets an events table replace one of the same name from the base
        // fixture, while the other base tables stay.
        for (const auto& table : testsupport::ReadFixtureTables("data/events", {"Events.json"}))
            tables[table.first] = table.second;
        return tables;
    }
    void SetUp() override
    {
        ChallengeScreenTest::SetUp();
        CEventData::TEDInitInfo info(kRivalCup, false);
        // The window lies around the present: 60 seconds have passed and 3600 remain, so a screen
        // opened right away can be expected to show more than 3500 seconds left.
        info.start = Now() - 60;
        info.end = Now() + 3600;
        info.eventID = "ev-rival-cup";
        m_event = new CEventData();
        ASSERT_TRUE(m_event->Init(info));
        // The record is handed over here; the fixture keeps the bare pointer for the tests and
        // never deletes it.
        ASSERT_TRUE(City().GetEventMgrData()->AddEventData(m_event));
    }
    void TearDown() override
    {
        // The match was created with a pointer to m_data, so it goes first, and both go before the
        // base fixture takes down what they were built on.
        m_match.reset();
        m_data.reset();
        ChallengeScreenTest::TearDown();
    }
    CMainChallenge* OpenEvent()
    {
        CMainChallenge::TMCInitInfo info;
        info.event = m_event;
        CMainChallenge* screen = CMainChallenge::Open(info);
        Settle();
        return screen;
    }
    // The list's rows top first (the list keeps its last added row at index 0).
    static std::vector<CBaseCCBSlot*> Rows(const CMainChallenge* screen)
    {
        // Top to bottom as shown: by the rows' heights in the list, highest first.
        std::vector<CBaseCCBSlot*> rows;
        // No row count is asked for: the loop relies on GetElement giving null for the index after
        // the last row.
        for (int i = 0; screen->GetList()->GetElement(i) != nullptr; ++i)
            rows.push_back(screen->GetList()->GetElement(i));
        // Heights grow upwards, so the greater Y comes first. The sort is stable, which leaves
        // rows of equal height in list order.
        std::stable_sort(rows.begin(), rows.end(),
                         [](const CBaseCCBSlot* a, const CBaseCCBSlot* b) { return a->getPositionY() > b->getPositionY(); });
        return rows;
    }
    // Looks a row up by the entry it stands for and not by its place, because title rows sit
    // between the challenges; the cast skips those. Returns null when no row has that index.
    static CChallengeSlot* EntryRow(const CMainChallenge* screen, int index)
    {
        for (CBaseCCBSlot* row : Rows(screen))
            if (auto* slot = dynamic_cast<CChallengeSlot*>(row))
                if (slot->GetInfo().eventIndex == index)
                    return slot;
        return nullptr;
    }
    static int StarsShown(const CChallengeSlot* row)
    {
        // Counts visible star nodes, so the result runs from 0 to kStars and says nothing about
        // which of them are lit.
        int shown = 0;
        for (int i = 0; i < CChallengeSlot::kStars; ++i)
            shown += row->GetStar(i)->isVisible() ? 1 : 0;
        return shown;
    }
    // A match of the challenge ended home - rival and heard by the challenge as the match's end.
    void Play(CEventChallenge* challenge, int home, int rival)
    {
        // The event team of a new record has no cards: the player's team plays the test match.
        challenge->SetLocalSide(Player().GetSelectedTeam(), challenge->GetLocalProfile());
        // A match left from an earlier Play still points at the old data, which the next line
        // frees, so it has to go before that.
        m_match.reset();
        m_data = std::make_unique<CMatchData>(challenge->GetLocalTeam(), challenge->GetVisitorTeam());
        CMatch::TInitInfo info(CGameContentMgr::GetInstance()->GetMatchDef(), m_data.get(), challenge, "A", "B");
        m_match.reset(CGameObject::CreateAndInit<CMatch>(info));
        ASSERT_NE(m_match, nullptr);
        // The goals are scored on the match one by one, and the same numbers go into the result
        // below, so both sources tell the same score.
        for (int i = 0; i < home; ++i)
            m_match->ScoreGoal(true);
        for (int i = 0; i < rival; ++i)
            m_match->ScoreGoal(false);
        CMatchData::SMatchResult result;
        result.localGoals = home;
        result.visitorGoals = rival;
        m_data->FinishMatch(result, false);
        // The challenge gets its match before it hears that the match ended. The data is finished
        // by then too, so the callback finds a complete result.
        challenge->SetMatch(m_match.get());
        challenge->OnMatchFinishedEventCB(m_match.get());
        // The stars reach the event record through a command, so the queue is run here and tests
        // can read the record as soon as Play returns.
        m_commands.Update();
    }
    std::vector<std::string> Reveal(CChallengeFinsihInfo* screen)
    {
        std::vector<std::string> timelines;
        // All 600 steps run even when nothing plays, which is what lets a lost challenge prove
        // that no star is revealed.
        for (int i = 0; i < 600; ++i)
        {
            Step();
            const std::string running = screen->GetCurrentAnimation();
            // rfind with position 0 is a test for the prefix. A timeline that runs over many steps
            // is noted once, when its name differs from the last one noted; the same timeline
            // twice in a row would therefore also count once.
            if (running.rfind("estrella", 0) == 0 && (timelines.empty() || timelines.back() != running))
                timelines.push_back(running);
        }
        return timelines;
    }

    CEventData* m_event = nullptr;
    // Declared before m_match, so that default destruction, which goes in reverse order, also ends
    // the match before its data.
    std::unique_ptr<CMatchData> m_data;
    std::unique_ptr<CMatch> m_match;
};

TEST_F(EventChallengeScreen, ListsARowPerEntryAndUnlocksTheNextWhenTheOneBeforeHasAStar)
{
    CMainChallenge* screen = OpenEvent();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetViewMode(), CMainChallenge::eViewEvent);
    EXPECT_EQ(screen->GetList()->getTag(), CMainChallenge::kListTagChallenges);
    EXPECT_TRUE(screen->GetEpisodeBlock()->isVisible());
    EXPECT_FALSE(screen->GetEpisodesBlock()->isVisible());
    EXPECT_TRUE(screen->GetEventBlock()->isVisible());
    EXPECT_FALSE(screen->GetStarsBlock()->isVisible());
    EXPECT_EQ(screen->GetHeaderDisplayConfig().title, Localized("##IDS_EV_LIMITED_EVENT##"));
    EXPECT_GT(screen->GetTimer()->GetSecondsLeft(), 3500);

    // A title before each challenge, numbered against the entries.
    const std::vector<CBaseCCBSlot*> rows = Rows(screen);
    // Two entries with a title each give title, row, title, row: the titles are at 0 and 2, the
    // challenges at 1 and 3.
    ASSERT_EQ(rows.size(), 4u);
    auto* first = dynamic_cast<CChallengeSlotTitle*>(rows[0]);
    auto* second = dynamic_cast<CChallengeSlotTitle*>(rows[2]);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(std::string(first->GetNumber()->getString()), "1/2");
    EXPECT_EQ(std::string(second->GetNumber()->getString()), "2/2");
    CChallengeSlot* one = EntryRow(screen, 0);
    CChallengeSlot* two = EntryRow(screen, 1);
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(rows[1], one);
    EXPECT_EQ(one->getName(), "eventChallenge1");
    EXPECT_TRUE(one->IsPlayable());
    EXPECT_FALSE(two->IsPlayable()) << "the second waits for a star in the first";
    // Two entries with three stars each make the 6.
    EXPECT_EQ(std::string(screen->GetEventStarsLabel()->getString()), "0/6");

    // The stars change on the record while the screen is open, and nothing is settled or reopened
    // afterwards: the row, the next entry's lock and both labels have to follow within this call.
    m_event->SetChallengeStars(0, 2);
    EXPECT_EQ(StarsShown(one), 2);
    EXPECT_TRUE(one->GetCompleted()->isVisible());
    EXPECT_TRUE(two->IsPlayable());
    EXPECT_EQ(StarsShown(two), 0);
    EXPECT_EQ(std::string(screen->GetEventStarsLabel()->getString()), "2/6");
    EXPECT_EQ(std::string(screen->GetStarsLabel()->getString()), "2/6");
}

TEST_F(EventChallengeScreen, ARecordWithStarsOpensWithItsRowsUnlocked)
{
    // The star is there before the screen opens, so the unlocked row must come from building the
    // list and not from an update of an open one.
    m_event->SetChallengeStars(0, 1);
    CMainChallenge* screen = OpenEvent();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(EntryRow(screen, 1)->IsPlayable());
    EXPECT_EQ(StarsShown(EntryRow(screen, 0)), 1);
    EXPECT_EQ(std::string(screen->GetEventStarsLabel()->getString()), "1/6");
}

TEST_F(EventChallengeScreen, PlayOpensTheStatisticsOfAnEventChallengeWithTheEntrysConditions)
{
    CMainChallenge* screen = OpenEvent();
    ASSERT_NE(screen, nullptr);
    // A locked row plays nothing.
    EntryRow(screen, 1)->OnPlay(nullptr, 0);
    Settle();
    // OnPlay was called directly, past any disabled button, so the handler itself has to refuse a
    // locked row.
    EXPECT_EQ(Top<CMatchStatistics>(), nullptr);

    EntryRow(screen, 0)->OnPlay(nullptr, 0);
    Settle();
    CMatchStatistics* statistics = Top<CMatchStatistics>();
    ASSERT_NE(statistics, nullptr);
    auto* challenge = dynamic_cast<CEventChallenge*>(statistics->GetChampionship());
    ASSERT_NE(challenge, nullptr);
    // The statistics must hold the very object the event manager keeps, not a second challenge for
    // the same entry.
    EXPECT_EQ(challenge, CEventMgr::GetInstance()->GetChallenge());
    EXPECT_EQ(challenge->GetChampionshipDef()->GetType(), CChampionshipDef::eTypeLimitedChallenge);
    EXPECT_EQ(challenge->GetEventData(), m_event);
    EXPECT_EQ(challenge->GetChallengeIndex(), 0);
    EXPECT_EQ(CEventChallenge::EventOf(challenge), m_event) << "its kick-off's loan is for the event's team";
    EXPECT_EQ(std::string(statistics->GetLabel("lbl_precond")->getString()), challenge->GetCondLbl());
    // The comparison above would also pass with two empty texts; this rules that out, as the check
    // after the loop does for the first star.
    EXPECT_FALSE(challenge->GetCondLbl().empty());
    for (int star = 1; star <= 3; ++star)
        EXPECT_EQ(std::string(statistics->GetLabel("lbl_star" + std::to_string(star))->getString()),
                  challenge->GetStarCondLbl(star))
            << star;
    EXPECT_FALSE(challenge->GetStarCondLbl(1).empty());
}

TEST_F(EventChallengeScreen, AWonEventChallengeRevealsTheNewStarsAndTheRecordKeepsTheBetterResult)
{
    // Entry 1 is won by a one-goal lead; its stars: that lead, two goals scored, none conceded.
    CEventChallenge* challenge = CEventMgr::GetInstance()->StartChallenge(m_event, 0);
    ASSERT_NE(challenge, nullptr);
    // At 1-0 the lead is there and nothing is conceded, yet one star is expected: the missing
    // second goal stops the count before the third star.
    Play(challenge, 1, 0);
    EXPECT_EQ(challenge->GetStarsWon(), 1);
    EXPECT_EQ(m_event->GetChallengeStars(0), 1) << "the result command ran";

    challenge = CEventMgr::GetInstance()->StartChallenge(m_event, 0);
    ASSERT_NE(challenge, nullptr);
    const int xpBefore = Player().GetXP();
    Play(challenge, 3, 0);
    // The match is paid with its outcome (the win's experience), in the save that stores it.
    const int xpPaid = Player().GetXP();
    EXPECT_GT(xpPaid, xpBefore);
    EXPECT_TRUE(challenge->GetMatchPay().given);
    CChallengeFinsihInfo::TCFInitInfo info;
    info.championship = challenge;
    CChallengeFinsihInfo* screen = CChallengeFinsihInfo::Open(info);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetEventChallenge(), challenge);
    EXPECT_TRUE(screen->GetEffect()->GetGreenGlow()->isVisible());
    // 3-0 meets all three conditions and the record stood at 1, so 3 - 1 = 2 stars are new,
    // numbers 2 and 3.
    EXPECT_EQ(screen->GetNewStars(), 2);
    EXPECT_EQ(screen->GetNewStarNumbers(), (std::vector<int>{2, 3}));
    EXPECT_EQ(Reveal(screen), (std::vector<std::string>{"estrella2", "estrella3"}));
    // The fixture's stars carry no item: no bonus row.
    EXPECT_FALSE(screen->GetStarSlot(0)->isVisible());
    EXPECT_EQ(std::string(screen->GetStarsLabel()->getString()), Localized("##IDS_DES_STARS##"));
    screen->OnFinish(nullptr, 0);
    Settle();
    EXPECT_EQ(Top<CChallengeFinsihInfo>(), nullptr);
    EXPECT_EQ(m_event->GetChallengeStars(0), 3);
    // The event's amount is the sum over its entries: 3 from the first and 0 from the second,
    // which was never played.
    EXPECT_EQ(m_event->GetAmount(), 3);
    EXPECT_EQ(Player().GetXP(), xpPaid) << "leaving pays nothing more";

    // A worse result later keeps the three stars.
    challenge = CEventMgr::GetInstance()->StartChallenge(m_event, 0);
    // Another 1-0 is worth one star; storing it must not lower the 3 already held.
    Play(challenge, 1, 0);
    EXPECT_EQ(m_event->GetChallengeStars(0), 3);
}

TEST_F(EventChallengeScreen, ALostEventChallengeShowsTheConditionAndSavesNothing)
{
    CEventChallenge* challenge = CEventMgr::GetInstance()->StartChallenge(m_event, 0);
    ASSERT_NE(challenge, nullptr);
    Play(challenge, 0, 1);
    CChallengeFinsihInfo::TCFInitInfo info;
    info.championship = challenge;
    CChallengeFinsihInfo* screen = CChallengeFinsihInfo::Open(info);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->GetEffect()->GetRedGlow()->isVisible());
    EXPECT_EQ(screen->GetNewStars(), 0);
    // After a defeat the label carries the condition that was missed, where a win shows the stars'
    // heading.
    EXPECT_EQ(std::string(screen->GetStarsLabel()->getString()), challenge->GetCondLbl());
    EXPECT_TRUE(Reveal(screen).empty());
    screen->OnFinish(nullptr, 0);
    Settle();
    EXPECT_EQ(m_event->GetChallengeStars(0), 0);
}

TEST_F(EventChallengeScreen, AnEntryTheEventDoesNotHaveMakesNoChallenge)
{
    // The event has entries 0 and 1, so 2 is the first index past the end.
    EXPECT_EQ(CEventMgr::GetInstance()->StartChallenge(m_event, 2), nullptr);
    EXPECT_EQ(CEventMgr::GetInstance()->StartChallenge(m_event, -1), nullptr);
    EXPECT_EQ(CEventMgr::GetInstance()->StartChallenge(nullptr, 0), nullptr);
}
} // namespace
