// Playing from the statistics screen: the checks before the match in their order, the ticket
// payment and what follows it, the reveal of the rival's tactics and the music.
#include "StatisticsFixture.h"

#include "view/gui/BarGraph.h"
#include "view/gui/BasicPopups.h"
#include "view/gui/CommonPopups.h"
#include "view/gui/ListPopUp.h"
#include "view/screens/city/ScreenHeaders.h"
#include "view/screens/prematch/MatchPreviousInfo.h"

#include "content/ItemDefs.h"
#include "content/LeagueDefs.h"
#include "data/CardData.h"
#include "data/DataServices.h"
#include "logic/GamePlayer.h"
#include "logic/Team.h"

#include "kengine/AudioEngine.h"

#include <gtest/gtest.h>

namespace
{
constexpr int kDefensive = 6301;
constexpr int kControl = 6302;
// Item ID of the tickets. It has to agree with the item row and the two shop packs that
// ExtraTables edits.
constexpr int kTickets = 102;
constexpr int kPremium = 101;

// Every test gets a new game built on the tables below, then sets item counts, builds a
// championship, opens the screen on it and presses its buttons. Counts and shields are set before
// the screen opens, except where a test is about a change under an open screen.
class StatisticsPlay : public StatisticsTest
{
protected:
    // A league whose ticket costs 3 and whose reveals cost 5 (league) and 7 (duel); the tactic
    // shield (property 33) as modifier 315.
    std::map<std::string, std::string> ExtraTables() const override
    {
        // Starting from the parent's tables keeps the challenge and strategy definitions. Each
        // assignment below replaces a whole table, not single rows.
        std::map<std::string, std::string> tables = StatisticsTest::ExtraTables();
        // The three costs differ on purpose: a test that reads 5 knows the league reveal was used
        // and not the duel reveal or the ticket cost.
        tables["LigueDefs.json"] =
            R"json([{"ID": 6501, "label": "league_basic", "leaguePoints": 0, "relegationPoints": 0, "losePoints": -5,
                 "numPlayers": 4, "leagueType": 0, "ticketsCost": 3, "revealStratLeagueCost": 5,
                 "revealStratDuelCost": 7, "rewardPoints": [60, 40, 20, 10],
                 "rewardsStrings": ["(100,500,1)", "(100,200,1)", "(100,100,1)"]}])json";
        std::string modifiers = PlayerTables()["ModifierDefs.json"];
        // The new row goes right behind the opening bracket and ends in a comma, so the table must
        // already hold at least one row for the JSON to stay valid.
        modifiers.insert(modifiers.find('[') + 1,
                         R"({"ID": 315, "label": "tactic_shield", "prop": 33, "val": 1, "type": 0, "ambit": 0, "kind": 0},)");
        tables["ModifierDefs.json"] = modifiers;
        // Tickets are the ticket sub-category; the second ticket pack may be offered for a video.
        std::string items = PlayerTables()["ItemDefs.json"];
        // This has to match the start of the item's row to the letter, spaces included, because
        // the sub-category is inserted directly behind it.
        const std::string tickets = R"({"ID": 102, "label": "tickets", "category": 1)";
        items.insert(items.find(tickets) + tickets.size(), R"(, "subcat": 1)");
        tables["ItemDefs.json"] = items;
        std::string packs = PlayerTables()["ShopPackDefs.json"];
        // Both packs sell item 102, but only 5092 allows a video. Pack 5091 is cheaper per ticket
        // (9.0 / 5 = 1.8 against 2.5), so choosing by price alone would pick the wrong one.
        packs.insert(packs.find('[') + 1,
                     R"({"ID": 5091, "label": "ticket_box", "category": 1, "objectId": 102, "quantity": 5, "price": 9.0, "currencyType": 2},
                        {"ID": 5092, "label": "ticket_offer", "category": 1, "objectId": 102, "quantity": 1, "price": 2.5, "currencyType": 2, "adAllowed": true},)");
        tables["ShopPackDefs.json"] = packs;
        return tables;
    }
    void SetTickets(int amount)
    {
        // AddItems takes a change, not a total: with 10 tickets held and 4 wanted, this adds -6.
        m_player->AddItems(kTickets, amount - m_player->GetItemAmount(kTickets), -1, "");
    }
    void SetPremium(int amount)
    {
        m_player->AddItems(kPremium, amount - m_player->GetItemAmount(kPremium), -1, "");
    }
    // The fixture owns the result. A second call in the same test replaces the championship and
    // its rival, so pointers from the first must not be used afterwards.
    CChampionship* Challenge() { return Championship(Def<CChallengeDef>(kChallengeDef), kDefensive, kDefensive); }
    CChampionship* League() { return Championship(Def<CLeagueDef>(6501), kDefensive, kDefensive); }
    void Play(CMatchStatistics* screen)
    {
        // A failed assertion leaves only this helper, not the calling test, which carries on with
        // its own checks.
        ASSERT_TRUE(Press(screen->GetPlayButton()));
        Step(30);
    }
    bool Shows(const char* id) const
    {
        // Searches the whole scene, so the text counts wherever it stands and not only in the top
        // popup.
        return kengine::TestDriver::findByLabelText(m_scene, Localized(id)) != nullptr;
    }
    static void GiveShield(CTeamData* team)
    {
        CModifierDef::TActiveModifier shield;
        shield.modifier = CGameContentMgr::GetInstance()->FindDefinition<CModifierDef>(315);
        shield.modifierId = 315;
        // Starting at the current time makes the shield already running when the screen looks at
        // the rival.
        shield.start = CDataServices::Now();
        shield.duration = 3600;
        team->SetAllActiveModifiers({shield});
    }
    bool ErrorShown() const
    {
        // Only direct children of this node are looked at. The error popup is not what Top
        // returns, so it needs a lookup of its own.
        for (kengine::Node* child : m_scene->GetSecondTopNode()->getChildren())
            if (dynamic_cast<CErrorPopup*>(child) != nullptr)
                return true;
        return false;
    }
    static std::vector<std::string> Music()
    {
        std::vector<std::string> names;
        for (const kengine::AudioEvent& event : kengine::AudioEngine::getInstance()->events())
            if (event.kind == kengine::AudioEvent::PlayMusic)
            {
                // Strips folder and extension, so "a/b/MUS_003.ogg" gives "MUS_003". A path
                // without a slash also works, since npos + 1 wraps to 0.
                std::string name = event.path.substr(event.path.find_last_of('/') + 1);
                names.push_back(name.substr(0, name.find_last_of('.')));
            }
        return names;
    }
};
} // namespace

TEST_F(StatisticsPlay, ALineUpShortOfElevenIsRefusedWithItsPopup)
{
    CChampionship* championship = Challenge();
    // This team has its formation and strategy but none of the eleven cards. It takes the local
    // side in place of the selected team.
    std::unique_ptr<CTeamData> partial = Team(kDefensive, false);
    championship->SetLocalSide(partial.get(), Profile::TProfileInfo());
    CMatchStatistics* screen = Open(championship);
    ASSERT_NE(screen, nullptr);
    // The new game decides the starting amount, so the test compares with what is held now instead
    // of a fixed number.
    const int tickets = m_player->GetItemAmount(kTickets);
    Play(screen);
    ASSERT_NE(Top<CBasicPopup>(), nullptr);
    EXPECT_TRUE(Shows("##IDS_POPUP_TEAM_NO##"));
    EXPECT_EQ(m_player->GetItemAmount(kTickets), tickets) << "nothing is charged";
    EXPECT_FALSE(screen->IsLeavingForMatch());
    partial->End();
}

TEST_F(StatisticsPlay, WithoutTicketsThePlayOpensTheTicketShop)
{
    SetTickets(0);
    CMatchStatistics* screen = Open(Challenge());
    ASSERT_NE(screen, nullptr);
    Play(screen);
    EXPECT_NE(Top<CListPopUp>(), nullptr);
    EXPECT_FALSE(screen->IsLeavingForMatch());
}

TEST_F(StatisticsPlay, PlayingChargesTheTicketCost)
{
    SetTickets(4);
    CMatchStatistics* screen = Open(Challenge());
    ASSERT_NE(screen, nullptr);
    Play(screen);
    // The challenge costs one ticket: 4 - 1 = 3.
    EXPECT_EQ(m_player->GetItemAmount(kTickets), 3);
    EXPECT_EQ(Text(screen, "cantidad_v2"), Localized("##IDS_REQ_HAVE##") + ": 3");
    // The charge and the label are checked after the first 30 frames, the kick-off screen only
    // after 30 more.
    Step(30);
    auto* kickOff = Top<CMatchPreviousInfo>();
    ASSERT_NE(kickOff, nullptr) << "a paid ticket leads to the kick-off screen";
    EXPECT_EQ(kickOff->GetChampionship(), screen->GetChampionship());
    EXPECT_TRUE(screen->IsLeavingForMatch());
}

// A payment that comes back as failed: the tickets held at that moment, and whether the shop
// (true) or the error popup (false) must answer it.
struct SPaymentCase
{
    const char* name;
    int ticketsAfter;
    bool shop;
};

class StatisticsFailedPayment : public StatisticsPlay, public ::testing::WithParamInterface<SPaymentCase>
{
};

TEST_P(StatisticsFailedPayment, StartsNoMatchAndClearsLeaving)
{
    const SPaymentCase& c = GetParam();
    SetTickets(4);
    CMatchStatistics* screen = Open(Challenge());
    ASSERT_NE(screen, nullptr);
    // The count changes only after the screen has opened, and the failed result is then handed
    // over directly. No play is pressed, so nothing else alters the tickets.
    SetTickets(c.ticketsAfter);
    screen->OnPlayerModified(CGameCommand::TResult::FailedResult(-1));
    Step(30);
    EXPECT_FALSE(screen->IsLeavingForMatch());
    EXPECT_EQ(Top<CListPopUp>() != nullptr, c.shop);
    EXPECT_EQ(ErrorShown(), !c.shop);
    // With 0 tickets the shop covers the screen. With 4 the error popup shows, yet the statistics
    // screen still counts as the top one.
    EXPECT_EQ(Top<CMatchStatistics>() == screen, !c.shop) << "nothing but the shop goes on top";
}

INSTANTIATE_TEST_SUITE_P(Payment, StatisticsFailedPayment,
                         ::testing::Values(SPaymentCase{"TicketsGone", 0, true}, SPaymentCase{"RefusedAnyway", 4, false}),
                         [](const ::testing::TestParamInfo<SPaymentCase>& info) { return std::string(info.param.name); });

TEST_F(StatisticsPlay, ContinuingPastAWarningPlaysWithoutAskingAgain)
{
    SetTickets(4);
    CMatchStatistics* screen = Open(Challenge());
    ASSERT_NE(screen, nullptr);
    // The goalkeeper of the selected team is injured.
    CTeamData* own = m_player->GetSelectedTeam();
    ASSERT_NE(own, nullptr);
    // An incomplete team would be refused with a different popup, and the injury warning would
    // never be reached.
    ASSERT_TRUE(own->IsFullAligned());
    own->GetSlotCard(0)->ApplyInjury();
    // The card was changed directly in the data, so the logic team gets one update, with no time
    // passing, before play checks it.
    m_facade->GetSelectedTeam()->Update(0.0f);
    Play(screen);
    ASSERT_NE(Top<CConfirmationPopup>(), nullptr);
    EXPECT_TRUE(Shows("##IDS_WARNING_INJURY##"));
    EXPECT_EQ(m_player->GetItemAmount(kTickets), 4);
    // In this popup cancel is the answer that plays on, and accept is the one that goes back.
    Top<CConfirmationPopup>()->OnCancel(nullptr, 0);
    Step(30);
    // The warning is now switched off, which lets the same play go through to the payment without
    // a second popup.
    EXPECT_FALSE(screen->CanWarnLineUp());
    EXPECT_EQ(m_player->GetItemAmount(kTickets), 3) << "continue plays on";
}

TEST_F(StatisticsPlay, GoingBackFromAWarningChargesNothing)
{
    SetTickets(4);
    CMatchStatistics* screen = Open(Challenge());
    ASSERT_NE(screen, nullptr);
    m_player->GetSelectedTeam()->GetSlotCard(0)->ApplyInjury();
    m_facade->GetSelectedTeam()->Update(0.0f);
    Play(screen);
    ASSERT_NE(Top<CConfirmationPopup>(), nullptr);
    Top<CConfirmationPopup>()->OnAccept(nullptr, 0);
    Step(30);
    // Going back leaves the warning armed, so the next play would ask again.
    EXPECT_TRUE(screen->CanWarnLineUp());
    EXPECT_EQ(m_player->GetItemAmount(kTickets), 4);
}

TEST_F(StatisticsPlay, TheRevealPaysAndShowsTheRivalTactics)
{
    SetPremium(20);
    CMatchStatistics* screen = Open(League());
    ASSERT_NE(screen, nullptr);
    // The league price applies, not the duel price of 7, and the premium items go from 20 to 15.
    ASSERT_EQ(screen->GetRevealStrategyCost(), 5);
    EXPECT_EQ(Text(screen, "lbl_precio"), "5");
    ASSERT_TRUE(Press(screen->GetRevealButton()));
    Step(30);
    EXPECT_EQ(m_player->GetItemAmount(kPremium), 15);
    EXPECT_TRUE(screen->IsStrategyRevealed());
    EXPECT_FALSE(Visible(screen->GetMember("premiumNode")));
    EXPECT_TRUE(Visible(screen->GetBarGraph(true)));
    EXPECT_NE(Text(screen, "rivalFormationName"), "?-?-?");
    EXPECT_EQ(screen->GetLabel("rivalStrategy")->getColor(), (kengine::Color3B{255, 255, 255}));
    // Both graphs must share one maximum, or bars of equal length would stand for different
    // values.
    EXPECT_EQ(screen->GetBarGraph(false)->GetMaxValue(), screen->GetBarGraph(true)->GetMaxValue());
}

TEST_F(StatisticsPlay, ARevealThatCannotBePaidChangesNothing)
{
    // One short of the cost of 5, the nearest amount that must still fail.
    SetPremium(4);
    CMatchStatistics* screen = Open(League());
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(Press(screen->GetRevealButton()));
    Step(30);
    EXPECT_EQ(m_player->GetItemAmount(kPremium), 4);
    EXPECT_FALSE(screen->IsStrategyRevealed());
    EXPECT_EQ(Text(screen, "rivalFormationName"), "?-?-?");
}

TEST_F(StatisticsPlay, AProtectedRivalTacticIsNotForSale)
{
    // Building the championship creates m_rival, so it comes before the shield, and the shield
    // comes before the screen that reads it.
    CChampionship* league = League();
    GiveShield(m_rival.get());
    CMatchStatistics* screen = Open(league);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(Visible(screen->GetMember("premiumNode")));
    EXPECT_TRUE(Visible(screen->GetMember("tacticaNoVisibleNode")));
    EXPECT_EQ(Text(screen, "tacticaNoVisibleLbl"), Localized("##IDS_STRATEGY_PROTECTED##"));
    // Only the shielded side gets a spark; the player's team has no shield and so none.
    EXPECT_NE(screen->GetRivalSpark(), nullptr);
    EXPECT_EQ(screen->GetLocalSpark(), nullptr);
}

TEST_F(StatisticsPlay, LeavingRestoresTheMusicOfWhereThePlayerGoesBack)
{
    CMatchStatistics* screen = Open(League());
    ASSERT_NE(screen, nullptr);
    // Calling back() on an empty list is undefined, so this must stop the test first.
    ASSERT_FALSE(Music().empty());
    EXPECT_EQ(Music().back(), "MUS_003");
    screen->GetHeaderBack()->PerformBack();
    Step(30);
    EXPECT_EQ(Music().back(), "MUS_002");
}

TEST_F(StatisticsPlay, TheTicketOpportunityPricesTheMissingTicketsOfAVideoPack)
{
    SetTickets(1);
    CMatchStatistics* screen = Open(League());
    ASSERT_NE(screen, nullptr);
    // The argument is the number of tickets needed. With 1 held, 2 are missing, and two packs of
    // one ticket at 2.5 make the price of 5.
    const CMatchStatistics::STicketOffer offer = screen->FindTicketOffer(3);
    ASSERT_NE(offer.pack, nullptr);
    EXPECT_EQ(offer.pack->GetID(), 5092) << "only a pack that allows the video";
    EXPECT_EQ(offer.quantity, 2);
    EXPECT_EQ(offer.price, 5);
    // No video can be shown on this platform: the offer is not spent.
    EXPECT_TRUE(screen->CanOfferTickets());
}
