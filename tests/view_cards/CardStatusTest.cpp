// The carousel's status panel over the player's own cards: the energy bar, what a match has
// spent and the line-up position, the recover button and its tooltip, the energy drink and the
// heal, the bar that follows a data change, the sanction marks, and where the panel sits.
#include "CardScreenFixture.h"

#include "content/CardDefs.h"
#include "content/TeamDefs.h"
#include "data/CardData.h"
#include "data/GamePlayerData.h"
#include "logic/Card.h"
#include "logic/Team.h"
#include "logic/TeamPlayer.h"
#include "system/Utils.h"
#include "view/gui/Labels.h"
#include "view/gui/ListPopUp.h"
#include "view/screens/cards/CardFlow.h"
#include "view/screens/cards/CardFlowCard.h"
#include "view/screens/cards/CardFlowList.h"
#include "view/screens/cards/CardStatus.h"
#include "view/screens/city/ResourceRows.h"
#include "view/screens/shop/PremiumShopPopUp.h"

#include "kengine/RGBAProtocol.h"
#include "kengine/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace
{
// Checks the status panel inside a carousel that shows the player's own cards. Status builds the
// flow with the panel switched on, and the tests then read the panel's members by name after
// changing energy, match fatigue, sanctions, injury or item counts. The card objects are shared
// with the player's data, so a change made through GetCardData also has to reach a panel that is
// already on screen. The recover and heal tests press the buttons and follow the result to the
// layer on top of the scene and to the player's items. The tooltip's text comes from a static
// function and is tested without a scene.
constexpr int kDrink = CCardStatus::kEnergyDrinkItem;

class CardStatusTest : public CardScreenTest
{
protected:
    // A carousel with the status panel over these run-time cards, the first selected.
    CCardStatus* Status(const std::vector<CCard*>& cards, bool recovery = true)
    {
        // The list must hold at least one card and no null, because front() is read and each entry
        // is dereferenced.
        CCardFlow::TCardFlowInitInfo info;
        for (CCard* card : cards)
            info.cards[card->GetCardData()->GetDataID()] = card;
        info.slotSpacing = 100;
        info.showStatus = true;
        info.statusRecovery = recovery;
        // The selection goes by the definition's ID, while the map above is keyed by the card's
        // data ID. The two must not be mixed up, and SelectCardFromID further down takes the
        // definition's ID as well.
        info.selectedCardId = cards.front()->GetCardDef()->GetID();
        m_flow = kengine::createAutoreleased(new CCardFlow());
        m_flow->setContentSize(kengine::Size(320, 400));
        m_scene->addChild(m_flow);
        EXPECT_TRUE(m_flow->Init(info));
        Step(2);
        return m_flow->GetStatus();
    }
    // A card the player owns that the new game's team leaves out.
    CCard* Outside()
    {
        // The data card has to exist before the run-time card is looked up. Owned adds one only if
        // the player has none, so a repeated call leaves a single copy.
        Owned(3015, 1);
        return RunTime(3015);
    }
    static std::string Text(const kengine::Node* node)
    {
        const auto* label = dynamic_cast<const CShadowLabel*>(node);
        return label != nullptr ? label->getString() : "<none>";
    }
    // A null node counts as not shown, so only a true result also proves that the member exists.
    static bool Shown(const kengine::Node* node) { return node != nullptr && node->isVisible(); }
    int Items(int item) const { return m_player->GetItemAmount(item); }
    // AddItems takes a difference, not a total: with 3 held and 1 wanted, it is given -2.
    void SetItems(int item, int amount) { m_player->AddItems(item, amount - Items(item), -1, ""); }

    CCardFlow* m_flow = nullptr;
};

// ---------------------------------------------------------------- the energy tooltip's text

struct STooltipCase
{
    const char* name;
    float energy;
    float secondsPerPoint;
    int shownSeconds; // 0: the text without a time
};

class EnergyTooltip : public ::testing::TestWithParam<STooltipCase>
{
};

TEST_P(EnergyTooltip, CountsWholeMinutesToFullEnergy)
{
    const STooltipCase& c = GetParam();
    // The function wants points per second, while the table states seconds per point, hence the
    // reciprocal.
    const std::string text = CCardStatus::EnergyTooltipText(c.energy, 1.0f / c.secondsPerPoint);
    if (c.shownSeconds == 0)
        EXPECT_EQ(text, CSceneLayer::Localized("##IDS_PLAYER_RECOVER_TIME_2##"));
    else
        EXPECT_EQ(text, CSceneLayer::Localized("##IDS_PLAYER_RECOVER_TIME##",
                                               Utils::FormatTime(c.shownSeconds, true, 2, 1)));
}

// The wait is the missing points times the seconds per point, cut down to whole minutes. At 90
// that is 10 x 7 = 70 s, shown as 60. At 95 it is 35 s, less than a minute, so the text carries no
// time. At 10 it is 90 x 120 = 10800 s, which is exactly 180 minutes and stays as it is.
INSTANTIATE_TEST_SUITE_P(Cases, EnergyTooltip,
                         ::testing::Values(STooltipCase{"FullEnergy", 100.0f, 7.0f, 0},
                                           STooltipCase{"SeventySecondsShowOneMinute", 90.0f, 7.0f, 60},
                                           STooltipCase{"UnderAMinuteShowsNoTime", 95.0f, 7.0f, 0},
                                           STooltipCase{"HoursAway", 10.0f, 120.0f, 10800}),
                         [](const ::testing::TestParamInfo<STooltipCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- values

TEST_F(CardStatusTest, AFullCardCannotRecoverAndIsGreyedWhileATiredOneCan)
{
    CCard* full = Outside();
    ASSERT_NE(full, nullptr);
    // Set before the panel is built, so the first checks see the values it starts with and not a
    // later update.
    full->GetCardData()->SetEnergyLevel(100.0f);
    CCardStatus* status = Status({full});
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->isVisible());
    auto* button = dynamic_cast<CCustomButton*>(status->GetMember("recoverBtn"));
    auto* coin = dynamic_cast<kengine::Sprite*>(status->GetMember("coinSprite"));
    auto* price = dynamic_cast<CShadowLabel*>(status->GetMember("priceLbl"));
    ASSERT_NE(button, nullptr);
    ASSERT_NE(coin, nullptr);
    ASSERT_NE(price, nullptr);
    EXPECT_FALSE(button->GetInnerButton()->isEnabled());
    EXPECT_EQ(coin->getColor(), kengine::Color3B(166, 166, 166));
    EXPECT_EQ(price->GetShadowColor(), kengine::Color3B(166, 166, 166));
    // One drink pays for a recovery, whatever energy is missing. The recover test below spends
    // exactly one.
    EXPECT_EQ(Text(price), "1");
    EXPECT_EQ(Text(status->GetMember("porcentaje")), "100");
    EXPECT_EQ(Text(status->GetMember("estadoJugador")), full->GetCardData()->GetCompactName());

    // A finger on the energy block: the tooltip on the scene, the touch not taken.
    kengine::TestDriver::tap(status->GetMember("nodeenergia"));
    ASSERT_NE(status->GetEnergyTooltip(), nullptr);
    // At 100 there is nothing to wait for, so this is the text without a time, as in the
    // FullEnergy case above.
    EXPECT_EQ(status->GetEnergyTooltip()->GetText(), Localized("##IDS_PLAYER_RECOVER_TIME_2##"));
    EXPECT_EQ(status->GetEnergyTooltip()->GetTarget(), status->GetMember("nodeenergia"));

    // 100 - 40 leaves 60. The card stays selected, so the button, the coin's colour and the number
    // have to follow the data change by themselves.
    full->GetCardData()->AddEnergyLevel(-40.0f);
    Step(1);
    EXPECT_TRUE(button->GetInnerButton()->isEnabled());
    EXPECT_EQ(coin->getColor(), kengine::Color3B(255, 255, 255));
    EXPECT_EQ(Text(status->GetMember("porcentaje")), "60");
}

TEST_F(CardStatusTest, ALinedUpCardShowsWhatTheMatchSpentAndItsPosition)
{
    CTeam* team = m_facade->GetSelectedTeam();
    ASSERT_NE(team, nullptr);
    CTeamPlayer* player = team->GetTeamPlayer(1);
    ASSERT_NE(player, nullptr);
    player->GetCardData()->SetEnergyLevel(80.0f);
    // Match fatigue is kept apart from the stored energy. The number still reads 80, the green bar
    // drops to (80 - 15) / 100 = 0.65, and the other bar stays at 80 / 100 = 0.80, so the 0.15
    // between them is what the match spent.
    player->AddMatchFatigue(15.0f);
    CCard* outside = Outside();
    CCardStatus* status = Status({player, outside});
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(Text(status->GetMember("porcentaje")), "80");
    kengine::Node* bar = status->GetMember("barraverde");
    kengine::Node* spent = status->GetMember("energyDownNode");
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(spent, nullptr);
    EXPECT_FLOAT_EQ(bar->getScaleX(), 0.65f);
    EXPECT_TRUE(spent->isVisible());
    EXPECT_FLOAT_EQ(spent->getScaleX(), 0.80f);
    const int type = team->GetFormation()->GetSlotType(static_cast<CTeamDef::ETeamSlot>(1));
    // The slot type is compared with the mark's index. A negative type would match no mark, and
    // the loop would then expect all of them to be hidden.
    ASSERT_GE(type, 0);
    for (int mark = 0; mark < CCardStatus::ePositions; ++mark)
        EXPECT_EQ(Shown(status->GetPositionMark(mark)), mark == type) << mark;

    // A card outside the selected team: no line-up position, nothing spent.
    m_flow->SelectCardFromID(3015, 0.0f);
    Step(1);
    // Makes sure the panel has moved on to the new card. Otherwise the marks below would still be
    // those of the lined-up player.
    ASSERT_EQ(status->GetCard(), outside);
    for (int mark = 0; mark < CCardStatus::ePositions; ++mark)
        EXPECT_EQ(Shown(status->GetPositionMark(mark)), mark == CCardStatus::ePositionNone) << mark;
    EXPECT_FALSE(spent->isVisible());
}

TEST_F(CardStatusTest, ThePanelSitsAboveTheRowInItsTutorialAnchorAndShortensTheScroll)
{
    CCardStatus* status = Status({RunTime(3001)});
    ASSERT_NE(status, nullptr);
    const kengine::Size panel = status->getContentSize();
    ASSERT_GT(panel.height, 0.0f);
    kengine::Node* anchor = m_flow->getChildByTag(505);
    ASSERT_NE(anchor, nullptr) << "the tutorial's anchor of the panel";
    EXPECT_EQ(status->getParent(), anchor);
    // 400 high: 40 above the 360 the row needs, 0.3 of it above the panel.
    EXPECT_FLOAT_EQ(anchor->getPositionX(), (320.0f - panel.width) / 2);
    // With a panel 60 high, the anchor would sit at 400 - 60 - 12 = 328 and the scroll view would
    // be 400 - 30 - 60 = 310 high.
    EXPECT_FLOAT_EQ(anchor->getPositionY(), 400.0f - panel.height - 12.0f);
    EXPECT_FLOAT_EQ(m_flow->GetScroll()->getViewSize().height, 400.0f - 30.0f - panel.height);
}

// The sanction marks of the selected card.
struct SSanctionCase
{
    const char* name;
    int sanction;
    bool yellow;
    bool red;
};

// WithParamInterface adds the parameter to a fixture that is already a gtest Test. TestWithParam
// would bring in a second Test base.
class CardStatusSanctions : public CardStatusTest, public ::testing::WithParamInterface<SSanctionCase>
{
};

TEST_P(CardStatusSanctions, ShowTheCardOfTheSanction)
{
    const SSanctionCase& c = GetParam();
    // A field player of the line-up: goalkeepers take no sanctions.
    CTeamPlayer* player = nullptr;
    // Takes the first line-up player who is not a goalkeeper and passes over empty slots. The
    // assert after the loop covers a line-up without one.
    for (int slot = 0; slot < 11 && player == nullptr; ++slot)
    {
        CTeamPlayer* candidate = m_facade->GetSelectedTeam()->GetTeamPlayer(slot);
        if (candidate != nullptr && candidate->GetCardType() != CCardDef::eTypeGoalkeeper)
            player = candidate;
    }
    ASSERT_NE(player, nullptr);
    player->AddSanction(c.sanction);
    // AddSanction raises a level. Checking the result first catches a player who already carried a
    // sanction or did not take this one, before the marks are judged.
    ASSERT_EQ(player->GetSanctionLevel(), c.sanction);
    CCardStatus* status = Status({player});
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(Shown(status->GetMember("yellowcard")), c.yellow);
    EXPECT_EQ(Shown(status->GetMember("redcard")), c.red);
}

// The marks replace each other: level 2 shows the red card alone, without the yellow one of level
// 1.
INSTANTIATE_TEST_SUITE_P(Levels, CardStatusSanctions,
                         ::testing::Values(SSanctionCase{"NoneShowsNoCard", 0, false, false},
                                           SSanctionCase{"OneIsYellow", 1, true, false},
                                           SSanctionCase{"TwoIsRed", 2, false, true}),
                         [](const ::testing::TestParamInfo<SSanctionCase>& info) { return info.param.name; });

TEST_F(CardStatusTest, ADataChangeAnimatesTheBarAndASelectionSetsItAtOnce)
{
    CCard* card = Outside();
    card->GetCardData()->SetEnergyLevel(50.0f);
    CCardStatus* status = Status({card});
    ASSERT_NE(status, nullptr);
    kengine::Node* bar = status->GetMember("barraverde");
    ASSERT_NE(bar, nullptr);
    // A selection sets the bar without animation, so it already stands at 50 / 100.
    EXPECT_FLOAT_EQ(bar->getScaleX(), 0.5f);
    card->GetCardData()->AddEnergyLevel(20.0f);
    // No frame has run since the change, so the number is updated within the AddEnergyLevel call
    // while the bar is still on its way from 0.5 to 0.7.
    EXPECT_EQ(Text(status->GetMember("porcentaje")), "70");
    EXPECT_LT(bar->getScaleX(), 0.7f) << "the bar moves to its new length";
    // The cast drops any part of a frame, and the two extra frames make up for it, so the
    // animation has ended before the exact comparison.
    Step(static_cast<int>(CCardStatus::kBarTime / kFrame) + 2);
    EXPECT_FLOAT_EQ(bar->getScaleX(), 0.7f);
}

// ---------------------------------------------------------------- recover and heal

TEST_F(CardStatusTest, RecoverWithoutDrinksOpensTheirShopAndWithOneRecovers)
{
    CCard* card = Outside();
    card->GetCardData()->SetEnergyLevel(60.0f);
    // Sets the count outright, so the result does not depend on what a new game hands out.
    SetItems(kDrink, 0);
    CCardStatus* status = Status({card});
    ASSERT_NE(status, nullptr);
    auto* button = dynamic_cast<CCustomButton*>(status->GetMember("recoverBtn"));
    ASSERT_TRUE(Press(button));
    Step(30);
    auto* shop = Top<CListPopUp>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(std::string(shop->GetInfoLabel()->getString()), Localized("##IDS_RES_RECUPERAR##"));
    EXPECT_NE(std::find(PlayedSounds().begin(), PlayedSounds().end(), "FX_IN"), PlayedSounds().end());
    // Opening the shop must not recover the card as well.
    EXPECT_FLOAT_EQ(card->GetEnergyLevel(), 60.0f);
    // The shop has to be gone before the second press, since Press taps the button on the screen.
    m_scene->PopLayer(CSceneLayer::eEntryAnimNone);
    Step(30);

    SetItems(kDrink, 1);
    ASSERT_TRUE(Press(button));
    Step(5);
    // The one drink fills the card from 60 to 100, not by a fixed step, and is used up. The
    // panel's count has to drop to 0 along with it.
    EXPECT_FLOAT_EQ(card->GetEnergyLevel(), 100.0f);
    EXPECT_EQ(Items(kDrink), 0);
    const std::vector<std::string> sounds = PlayedSounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "FX_ENERGYDRINK"), sounds.end());
    EXPECT_EQ(Text(status->GetMember("cantidad_v2")), Localized("##IDS_REQ_HAVE##") + ": 0");
}

TEST_F(CardStatusTest, AnInjuredCardShowsItsHealAndHealsOnlyForMoreThanItsCost)
{
    CCard* card = Outside();
    ASSERT_GT(card->GetCardData()->ApplyInjury(), 0);
    CCardStatus* status = Status({card});
    ASSERT_NE(status, nullptr);
    // The cost depends on the injury days left, so it is worked out from the same card the panel
    // shows and not written as a number.
    const int cost = card->GetCardDef()->GetHealCost(card->GetCardData()->GetInjuryDaysLeft());
    ASSERT_GT(cost, 0);
    EXPECT_TRUE(Shown(status->GetMember("healNode")));
    // An injury swaps the panel's content: the injury and heal parts replace the energy part,
    // which comes back once the card is healed.
    EXPECT_TRUE(Shown(status->GetMember("nodeinjured")));
    EXPECT_FALSE(Shown(status->GetMember("nodeenergia")));
    EXPECT_FALSE(Shown(status->GetMember("premiumNode")));
    EXPECT_EQ(Text(status->GetMember("price")), std::to_string(cost));
    EXPECT_EQ(Text(status->GetMember("tiempoinjured")),
              Utils::FormatTime(card->GetCardData()->GetInjuryTimeLeft(), true, 3, 0));

    auto* heal = dynamic_cast<CCustomButton*>(status->GetMember("healButton"));
    // Brings the premium to exactly the cost by adding the difference. If the cost were 5, holding
    // 5 would open the shop, while holding 6 would heal the card and leave 1.
    m_player->AddItems(CItemDef::eItemPremium, cost - m_player->GetPremium(), -1, "");
    ASSERT_TRUE(Press(heal));
    Step(30);
    EXPECT_NE(Top<CPremiumShopPopUp>(), nullptr) << "exactly the cost is not enough";
    EXPECT_TRUE(card->IsInjured());
    m_scene->PopLayer(CSceneLayer::eEntryAnimNone);
    Step(30);

    m_player->AddItems(CItemDef::eItemPremium, 1, -1, "");
    ASSERT_TRUE(Press(heal));
    Step(5);
    EXPECT_FALSE(card->IsInjured());
    // The player held cost + 1, so 1 is left after paying. This shows that the cost was taken
    // once.
    EXPECT_EQ(m_player->GetPremium(), 1);
    EXPECT_TRUE(Shown(status->GetMember("nodeenergia")));
}
} // namespace
