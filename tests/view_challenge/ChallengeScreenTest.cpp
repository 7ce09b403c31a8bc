// The challenge screen and its rows over the fixture episodes: Pier (order 1: two normal
// challenges, the second marked last, then an extra), Ridge (order 2) and Delta (order 3). The
// stadium entry opens the episode list, which puts the next locked episode first and then the
// unlocked ones from the highest order down; an episode row opens its episode, which numbers its
// challenges against their normal count and labels the extras; rows unlock as records arrive;
// the prize of a completed episode is claimed once, on coming back to the episode.
#include "ChallengeScreenFixture.h"

#include "data/CardData.h"
#include "data/CityServices.h"
#include "logic/Challenge.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/Labels.h"
#include "view/gui/ScrollList.h"
#include "view/screens/cards/CardFlowCard.h"
#include "view/screens/challenge/ChallengeSlots.h"
#include "view/screens/challenge/MainChallenge.h"
#include "view/screens/city/StadiumLayer.h"
#include "view/screens/prematch/MatchStatistics.h"
#include "view/screens/progress/EpisodeCompletedPopup.h"

#include "kengine/Label.h"
#include "kengine/Scale9Sprite.h"
#include "support/NodeChecks.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
const kengine::Color3B kGrey{166, 166, 166};
const kengine::Color3B kWhite{255, 255, 255};

class ChallengeScreen : public ChallengeScreenTest
{
protected:
    // The challenge screen opened on the episode list, or on one episode.
    CMainChallenge* OpenScreen(CChallengeEpData* episode = nullptr)
    {
        CMainChallenge::TMCInitInfo info;
        info.episode = episode;
        CMainChallenge* screen = CMainChallenge::Open(info);
        Settle();
        return screen;
    }
    static std::vector<CBaseCCBSlot*> Rows(const CMainChallenge* screen)
    {
        // Top to bottom as shown: by the rows' heights in the list, highest first.
        std::vector<CBaseCCBSlot*> rows;
        for (int i = 0; screen->GetList()->GetElement(i) != nullptr; ++i)
            rows.push_back(screen->GetList()->GetElement(i));
        std::stable_sort(rows.begin(), rows.end(),
                         [](const CBaseCCBSlot* a, const CBaseCCBSlot* b) { return a->getPositionY() > b->getPositionY(); });
        return rows;
    }
    template <class T> static T* Row(const CMainChallenge* screen, int index)
    {
        const std::vector<CBaseCCBSlot*> rows = Rows(screen);
        return index >= 0 && index < static_cast<int>(rows.size()) ? dynamic_cast<T*>(rows[index]) : nullptr;
    }
    // The episode list's row of that episode definition.
    static CChallengeEpSlot* EpisodeRow(const CMainChallenge* screen, int episodeDefId)
    {
        for (CBaseCCBSlot* row : Rows(screen))
            if (auto* episode = dynamic_cast<CChallengeEpSlot*>(row))
                if (episode->GetEpisodeDef()->GetID() == episodeDefId)
                    return episode;
        return nullptr;
    }
    // The episode definition ids of an episode list, top first ("locked" marks a locked one).
    static std::vector<std::string> EpisodeRows(const CMainChallenge* screen)
    {
        std::vector<std::string> ids;
        for (CBaseCCBSlot* row : Rows(screen))
        {
            auto* episode = dynamic_cast<CChallengeEpSlot*>(row);
            if (episode == nullptr)
                ids.push_back("?");
            else
                ids.push_back(std::to_string(episode->GetEpisodeDef()->GetID()) +
                              (episode->GetEpisode() == nullptr ? " locked" : ""));
        }
        return ids;
    }
    void WinAllNormal(int episodeDefId)
    {
        if (episodeDefId == kPier)
        {
            Win(kPier, 6701);
            Win(kPier, 6702);
        }
        else if (episodeDefId == kRidge)
            Win(kRidge, 6704);
    }
};

TEST_F(ChallengeScreen, TheStadiumEntryOpensTheEpisodeList)
{
    CStadiumLayer* stadium = CStadiumLayer::Open();
    Settle();
    ASSERT_NE(stadium, nullptr);
    // The list keeps its newest row first: the challenge entry, added first, is the last.
    CChallengeStadiumSlot* entry = nullptr;
    for (int i = 0; stadium->GetList()->GetElement(i) != nullptr; ++i)
        if (auto* slot = dynamic_cast<CChallengeStadiumSlot*>(stadium->GetList()->GetElement(i)))
            entry = slot;
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(Press(entry->GetPlayButton()));
    Settle();
    CMainChallenge* screen = Top<CMainChallenge>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetViewMode(), CMainChallenge::eViewEpisodeList);
    EXPECT_EQ(screen->GetList()->getTag(), CMainChallenge::kListTagEpisodes);
    EXPECT_TRUE(screen->GetEpisodesBlock()->isVisible());
    EXPECT_FALSE(screen->GetEpisodeBlock()->isVisible());
    EXPECT_EQ(screen->GetHeaderDisplayConfig().title, Localized("##IDS_GEN_LAB_CHALLENGES##"));
}

TEST_F(ChallengeScreen, TheListShowsTheNextLockedEpisodeFirstThenTheUnlockedFromTheHighestDown)
{
    CMainChallenge* screen = OpenScreen();
    EXPECT_EQ(EpisodeRows(screen), (std::vector<std::string>{"7802 locked", "7801"}));

    // Completing Pier unlocks Ridge: the list is refilled on the next frame.
    WinAllNormal(kPier);
    EXPECT_TRUE(screen->IsListDirty());
    Step();
    EXPECT_FALSE(screen->IsListDirty());
    EXPECT_EQ(EpisodeRows(screen), (std::vector<std::string>{"7803 locked", "7802", "7801"}));

    // On the last episode no locked row is left.
    WinAllNormal(kRidge);
    Step();
    EXPECT_EQ(EpisodeRows(screen), (std::vector<std::string>{"7803", "7802", "7801"}));
}

TEST_F(ChallengeScreen, EpisodeRowsNameThePreviousEpisodeAsTheirConditionAndLockedRowsGoGrey)
{
    WinAllNormal(kPier);
    CMainChallenge* screen = OpenScreen();
    auto* delta = EpisodeRow(screen, kDelta);
    auto* ridge = EpisodeRow(screen, kRidge);
    auto* pier = EpisodeRow(screen, kPier);
    ASSERT_NE(delta, nullptr);
    ASSERT_NE(pier, nullptr);
    EXPECT_EQ(std::string(pier->GetUnlockCondition()->getString()), " ");
    EXPECT_EQ(delta->GetUnlockCondition()->getString(),
              m_localization.Localize("##IDS_CHALL_SLOT_BLK##", Localized("Ridge")));
    EXPECT_EQ(std::string(pier->GetNumber()->getString()), Localized("##IDS_GEN_LAB_GHALLENGE2##") + " 1");

    // Locked: grey, its lock and condition shown, no stars; the won count against the normal
    // challenges of its definition.
    EXPECT_FALSE(delta->IsTouchable());
    EXPECT_TRUE(delta->GetLock()->isVisible());
    EXPECT_TRUE(delta->GetUnlockCondition()->isVisible());
    EXPECT_FALSE(delta->GetStarsBlock()->isVisible());
    EXPECT_FALSE(delta->GetStars()->isVisible());
    EXPECT_TRUE(testsupport::SameColour(delta->GetName()->getColor(), kGrey));
    EXPECT_TRUE(testsupport::SameColour(delta->GetBar()->getColor(), {41, 41, 41}));
    EXPECT_EQ(std::string(delta->GetWon()->getString()), "0/0");

    // Open and completed (every normal challenge won): green bar, completed frame, the extra
    // challenges counted apart.
    EXPECT_TRUE(pier->IsTouchable());
    EXPECT_FALSE(pier->GetLock()->isVisible());
    EXPECT_TRUE(testsupport::SameColour(pier->GetName()->getColor(), kWhite));
    EXPECT_TRUE(testsupport::SameColour(pier->GetBar()->getColor(), {92, 147, 19}));
    EXPECT_TRUE(pier->GetCompletedFrame()->isVisible());
    EXPECT_EQ(std::string(pier->GetWon()->getString()), "2/2");
    EXPECT_EQ(std::string(pier->GetStars()->getString()), "2/9");
    EXPECT_EQ(std::string(pier->GetExtras()->getString()), Localized("##IDS_CHALLENGE_EXTRA_OFF##") + " 0/1");
    // Open, nothing won yet: blue.
    EXPECT_TRUE(testsupport::SameColour(ridge->GetBar()->getColor(), {51, 108, 154}));
    EXPECT_FALSE(ridge->GetCompletedFrame()->isVisible());
}

TEST_F(ChallengeScreen, CompletedShowsOnlyWhenEveryChallengeExtrasIncludedHasThreeStars)
{
    Win(kPier, 6701, 3);
    Win(kPier, 6702, 3);
    CMainChallenge* screen = OpenScreen();
    auto* pier = EpisodeRow(screen, kPier);
    ASSERT_NE(pier, nullptr);
    EXPECT_FALSE(pier->GetCompleted()->isVisible());
    Win(kPier, 6703, 3);
    EXPECT_TRUE(pier->GetCompleted()->isVisible());
    EXPECT_EQ(std::string(pier->GetStars()->getString()), "9/9");
}

TEST_F(ChallengeScreen, AnEpisodeRowOpensItsEpisodeWithNumberedTitlesAndExtrasLabelled)
{
    CMainChallenge* list = OpenScreen();
    auto* pier = EpisodeRow(list, kPier);
    ASSERT_NE(pier, nullptr);
    pier->OnTouch();
    Settle();
    CMainChallenge* screen = Top<CMainChallenge>();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen, list);
    EXPECT_EQ(screen->GetViewMode(), CMainChallenge::eViewEpisode);
    EXPECT_EQ(screen->GetEpisode(), Episode(kPier));
    EXPECT_EQ(screen->GetList()->getTag(), CMainChallenge::kListTagChallenges);
    EXPECT_EQ(std::string(screen->GetNameLabel()->getString()), Localized("Pier"));
    EXPECT_EQ(std::string(screen->GetStarsLabel()->getString()), "0/9");

    // Title and challenge rows alternate, in the episode's order.
    const std::vector<CBaseCCBSlot*> rows = Rows(screen);
    ASSERT_EQ(rows.size(), 6u);
    struct TExpected
    {
        const char* number;
        kengine::Color3B bar;
        int challenge;
    };
    const TExpected expected[] = {{"1/2", {51, 108, 154}, 6701},
                                  {"2/2", {51, 108, 154}, 6702},
                                  {"EXTRA", {197, 53, 2}, 6703}};
    for (int i = 0; i < 3; ++i)
    {
        auto* title = dynamic_cast<CChallengeSlotTitle*>(rows[2 * i]);
        auto* row = dynamic_cast<CChallengeSlot*>(rows[2 * i + 1]);
        ASSERT_NE(title, nullptr) << i;
        ASSERT_NE(row, nullptr) << i;
        const std::string number = i == 2 ? Localized("##IDS_LAB_EXTRA##") : expected[i].number;
        EXPECT_EQ(std::string(title->GetNumber()->getString()), number) << i;
        EXPECT_TRUE(testsupport::SameColour(title->GetBar()->getColor(), expected[i].bar)) << i;
        EXPECT_EQ(std::string(title->GetTeamB()->getString()), Localized("Muelle Gris")) << i;
        EXPECT_EQ(row->GetInfo().challengeDefId, expected[i].challenge) << i;
        EXPECT_EQ(std::string(row->GetRivalName()->getString()), Localized("Muelle Gris")) << i;
    }
}

TEST_F(ChallengeScreen, ALockedChallengeRowUnlocksWhenItsRecordArrivesAndFollowsItsStars)
{
    CMainChallenge* screen = OpenScreen(Episode(kPier));
    auto* first = Row<CChallengeSlot>(screen, 1);
    auto* second = Row<CChallengeSlot>(screen, 3);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first->GetChallenge(), nullptr);
    EXPECT_TRUE(first->GetPlayButton()->isEnabled());
    EXPECT_EQ(second->GetChallenge(), nullptr);
    EXPECT_FALSE(second->GetPlayButton()->isEnabled());
    EXPECT_TRUE(testsupport::SameColour(second->GetRivalName()->getColor(), kGrey));

    Win(kPier, 6701, 2);
    EXPECT_TRUE(first->GetCompleted()->isVisible());
    EXPECT_TRUE(first->GetStar(0)->isVisible());
    EXPECT_TRUE(first->GetStar(1)->isVisible());
    EXPECT_FALSE(first->GetStar(2)->isVisible());
    ASSERT_EQ(second->GetChallenge(), Challenge(kPier, 6702));
    EXPECT_TRUE(second->GetPlayButton()->isEnabled());
    EXPECT_TRUE(testsupport::SameColour(second->GetRivalName()->getColor(), kWhite));
    EXPECT_EQ(second->GetShieldHolder()->getChildren().size(), 1u);
}

TEST_F(ChallengeScreen, AnOpenChallengesPlayButtonOpensTheStatisticsScreenForThatChallenge)
{
    CMainChallenge* screen = OpenScreen(Episode(kPier));
    auto* first = Row<CChallengeSlot>(screen, 1);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->GetPlayButton()->isEnabled());
    ASSERT_TRUE(Press(first->GetPlayButton()));
    Settle();
    CMatchStatistics* statistics = Top<CMatchStatistics>();
    ASSERT_NE(statistics, nullptr) << "the play button leads to the pre-match statistics";
    auto* challenge = dynamic_cast<CChallenge*>(statistics->GetChampionship());
    ASSERT_NE(challenge, nullptr);
    EXPECT_EQ(challenge->GetChallengeData(), Challenge(kPier, 6701));
}

TEST_F(ChallengeScreen, ComingBackToACompletedEpisodeClaimsItsPrizeOnceAndShowsThePopup)
{
    CMainChallenge* screen = OpenScreen(Episode(kPier));
    EXPECT_FALSE(screen->IsPrizePending());
    WinAllNormal(kPier);
    EXPECT_TRUE(screen->IsPrizePending());

    // A screen over it (the match and its result) goes; the episode is uncovered.
    CMainChallenge* cover = OpenScreen();
    ASSERT_NE(cover, nullptr);
    m_scene->PopLayer(cover);
    Settle();
    EXPECT_FALSE(screen->IsPrizePending());
    auto* popup = Top<CEpisodeCompletedPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(Episode(kPier)->IsPrizeGiven());
    const CCardData* prize = dynamic_cast<const CCardData*>(CityServices::FindOwnData(Episode(kPier)->GetPrizeCardID()));
    ASSERT_NE(prize, nullptr);
    EXPECT_EQ(std::string(popup->GetEpisodeLabel()->getString()), Localized("Pier"));
    ASSERT_NE(popup->GetCard(), nullptr);
    EXPECT_EQ(popup->GetCard(), m_world->GetPlayer()->FindCardByDefID(prize->GetDefID()));
    EXPECT_EQ(m_world->GetPlayer()->GetPendingNewCards().ids.count(prize->GetDefID()), 1u);

    // Accepting clears the pending new-card notices and closes; the prize is not claimed again.
    popup->OnAccept(nullptr, 0);
    Settle();
    EXPECT_EQ(Top<CMainChallenge>(), screen);
    EXPECT_TRUE(m_world->GetPlayer()->GetPendingNewCards().ids.empty());
    screen->CheckEpisodePrize();
    Settle();
    EXPECT_EQ(Top<CMainChallenge>(), screen);
}

TEST_F(ChallengeScreen, AnOpenedCompletedEpisodeWhosePrizeWasGivenClaimsNothing)
{
    WinAllNormal(kPier);
    ASSERT_NE(Episode(kPier)->GiveEpisodePrize(), nullptr);
    CMainChallenge* screen = OpenScreen(Episode(kPier));
    EXPECT_FALSE(screen->IsPrizePending());
    EXPECT_EQ(Top<CMainChallenge>(), screen);
}

TEST_F(ChallengeScreen, ThePrizePopupRevealsTheCardAndAcceptWorksInEveryPhase)
{
    WinAllNormal(kPier);
    CCardData* prize = Episode(kPier)->GiveEpisodePrize();
    ASSERT_NE(prize, nullptr);
    m_world->GetPlayer()->AddPendingNewCardNotif(prize->GetDefID());
    CEpisodeCompletedPopup* popup =
        CEpisodeCompletedPopup::Open(CEpisodeCompletedPopup::TPopupInitInfo(Episode(kPier), prize));
    ASSERT_NE(popup, nullptr);
    Step();
    EXPECT_EQ(popup->GetCurrentAnimation(), "inicio");
    ASSERT_NE(popup->GetCardView(), nullptr);
    EXPECT_TRUE(popup->GetCardView()->IsHidden());
    EXPECT_EQ(popup->GetEffect(), nullptr);
    // Accept during "inicio".
    popup->OnAccept(nullptr, 0);
    Settle();
    EXPECT_EQ(Top<CEpisodeCompletedPopup>(), nullptr);
    EXPECT_TRUE(m_world->GetPlayer()->GetPendingNewCards().ids.empty());

    // Played through: the effect holds the card, then the card turns up and "ciclo" loops.
    popup = CEpisodeCompletedPopup::Open(CEpisodeCompletedPopup::TPopupInitInfo(Episode(kPier), prize));
    ASSERT_NE(popup, nullptr);
    Step(40);
    ASSERT_NE(popup->GetEffect(), nullptr);
    EXPECT_TRUE(std::find(PlayedSounds().begin(), PlayedSounds().end(), "FX_BUY_CARD") != PlayedSounds().end());
    Step(240);
    EXPECT_FALSE(popup->GetCardView()->IsHidden());
    EXPECT_EQ(popup->GetCurrentAnimation(), "ciclo");
    popup->OnAccept(nullptr, 0);
    Settle();
    EXPECT_EQ(Top<CEpisodeCompletedPopup>(), nullptr);
}

// Each episode row shows its episode's flag, a locked one too, and the episode screen the flag
// of the episode it shows: one flag each, however often the screen comes back.
TEST_F(ChallengeScreen, TheRowsAndTheEpisodeScreenShowTheirEpisodesFlag)
{
    static const char* const kFlags[] = {"pier.png", "ridge.png", "delta.png"};
    std::vector<std::string> added;
    for (const char* flag : kFlags)
        if (!kengine::SpriteFrameCache::getInstance()->hasSpriteFrame(flag))
        {
            testsupport::AddBlankFrames({flag});
            added.push_back(flag);
        }
    CMainChallenge* list = OpenScreen();
    ASSERT_NE(list, nullptr);
    const std::pair<int, const char*> rows[] = {{kPier, "pier.png"}, {kRidge, "ridge.png"}};
    for (const auto& row : rows)
    {
        CChallengeEpSlot* slot = EpisodeRow(list, row.first);
        ASSERT_NE(slot, nullptr) << row.first;
        EXPECT_EQ(testsupport::FramesBelow(slot->GetMember("CCNodeBandera")), std::vector<std::string>{row.second})
            << row.first;
    }
    for (int i = 0; i < 2; ++i)
    {
        CMainChallenge* episode = OpenScreen(Episode(kPier));
        ASSERT_NE(episode, nullptr);
        EXPECT_EQ(testsupport::FramesBelow(episode->GetMember("CCNodeBandera")), std::vector<std::string>{"pier.png"})
            << "use " << i;
        m_scene->PopLayer(episode);
        Settle();
    }
    for (const std::string& flag : added)
        kengine::SpriteFrameCache::getInstance()->removeSpriteFrameByName(flag);
}
} // namespace
