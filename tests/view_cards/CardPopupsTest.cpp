// The card rename popup (limits in code points, the profanity check, the empty-name notices, the
// rename item or its shop) and the sell popup (copies offered, reward per category, the sale and
// its collect animation, one popup at a time).
#include "CardScreenFixture.h"

#include "view/gui/BasicPopups.h"
#include "view/gui/CCBTextInput.h"
#include "view/gui/GenericLoader.h"
#include "view/gui/Labels.h"
#include "view/gui/ListPopUp.h"
#include "view/gui/RewardSlots.h"
#include "view/screens/cards/CardNamePopup.h"
#include "view/screens/cards/SellCardsPopup.h"

#include "system/Utils.h"

#include <gtest/gtest.h>

namespace
{
// Taken from the popup class, so the tests count the same item that the rename spends.
constexpr int kRenameItem = CChangeCardNamePopup::kRenameItem;

class CardNamePopupTest : public CardScreenTest
{
protected:
    // Builds the popup and pushes it onto the scene by hand. A failed creation is not pushed but
    // returned as null, which the tests assert on.
    CChangeCardNamePopup* Open(CCardData* card)
    {
        CChangeCardNamePopup::TCCNInitInfo info;
        info.card = card;
        auto* popup = CBaseCCBLayer::CreateAndInit<CChangeCardNamePopup>(nullptr, info);
        if (popup != nullptr)
            m_scene->PushLayer(popup, false);
        Step(5);
        return popup;
    }
    // Types into the box and confirms it, as the keyboard's return does.
    static void Enter(CCCBTextInput* input, const std::string& text)
    {
        // A fatal assertion leaves only this helper, not the calling test, which goes on to its
        // own checks. Such assertions also need the function to return void.
        ASSERT_NE(input, nullptr);
        // The click must come first, because the typed text goes to the box that is being edited.
        // The call to editBoxReturn then confirms the text.
        input->ClickTextfield(true);
        ASSERT_TRUE(kengine::TestDriver::typeText(text));
        input->editBoxReturn(input->GetEditBox());
    }
};

TEST_F(CardNamePopupTest, OpensWithTheCardsNamesAsPlaceHoldersAndApplyDisabledUntilBothBoxesHoldText)
{
    CCardData* card = Owned(3002, 1);
    CChangeCardNamePopup* popup = Open(card);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetNameInput()->GetHintValue(), "Bruno");
    EXPECT_EQ(popup->GetSurnameInput()->GetHintValue(), "Sella");
    // Twelve is the limit of a single box, while the label checked below shows 20, the limit for
    // both names together.
    EXPECT_EQ(popup->GetNameInput()->GetEditBox()->getMaxLength(), 12);
    auto* limit = dynamic_cast<CShadowLabel*>(kengine::TestDriver::findByName(popup, "remainCharsLbl"));
    ASSERT_NE(limit, nullptr);
    EXPECT_EQ(limit->getString(), m_localization.Localize("##IDS_TEAM_NAME_LIMIT##", std::string("20")));
    EXPECT_EQ(popup->GetCurrentAnimation(), "default");
    EXPECT_FALSE(popup->GetApplyButton()->isEnabled()) << "place-holders are no names";
    // One filled box must not be enough. The button is checked after each entry, so a condition
    // that looked at only one of the names would fail here.
    Enter(popup->GetNameInput(), "Brais");
    EXPECT_FALSE(popup->GetApplyButton()->isEnabled()) << "the surname is still a place-holder";
    Enter(popup->GetSurnameInput(), "Oteiza");
    EXPECT_TRUE(popup->GetApplyButton()->isEnabled());
}

// One row of the limit table: the current lengths of both names and the limit expected for each
// box. The name becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores.
struct LimitCase
{
    const char* name;
    int first;
    int second;
    int firstLimit;
    int secondLimit;
};

// Each expected limit equals the smaller of 12 and 20 less the other name's length. With 9 and 11
// the first name gets 20 - 11 = 9 and the surname 20 - 9 = 11, so neither can grow; with 5 and 5
// the rest is 15 and the limit of 12 applies.
const LimitCase kLimits[] = {
    {"BothShort", 5, 5, 12, 12},
    {"FullFirstNameLimitsTheSurnameToTheRest", 12, 5, 12, 8},
    {"FullSurnameLimitsTheFirstName", 5, 12, 8, 12},
    {"FullTotalFreezesBoth", 9, 11, 9, 11},
    {"FullFirstNameAndFullTotal", 12, 8, 12, 8},
};

// The two limit functions are static and take plain lengths, so this suite needs no scene, player
// or popup.
class CardNameLimits : public ::testing::TestWithParam<LimitCase>
{
};

TEST_P(CardNameLimits, FollowTheFieldAndTotalLimits)
{
    const LimitCase& c = GetParam();
    EXPECT_EQ(CChangeCardNamePopup::FirstNameLimit(c.first, c.second), c.firstLimit);
    EXPECT_EQ(CChangeCardNamePopup::SurnameLimit(c.first, c.second), c.secondLimit);
}

INSTANTIATE_TEST_SUITE_P(Lengths, CardNameLimits, ::testing::ValuesIn(kLimits),
                         [](const ::testing::TestParamInfo<LimitCase>& info) { return info.param.name; });

TEST_F(CardNamePopupTest, LimitsCountCodePointsNotBytes)
{
    CChangeCardNamePopup* popup = Open(Owned(3002, 1));
    ASSERT_NE(popup, nullptr);
    // Twelve code points, sixteen bytes.
    const std::string name = "Íñigo Ñúñezá";
    // Checks the literal itself first. Accented letters take two bytes each in UTF-8, so a limit
    // that counted bytes would cut this name short.
    ASSERT_EQ(Utils::CountCodePoints(name), 12u);
    Enter(popup->GetNameInput(), name);
    EXPECT_EQ(popup->GetNameInput()->GetString(), name) << "the box keeps all twelve";
    EXPECT_EQ(popup->GetNameInput()->GetEditBox()->getMaxLength(), 12) << "a full first name freezes its box";
    // The surname box is still empty, yet its limit has already dropped from 12 to 20 - 12 = 8,
    // because confirming one box updates the other.
    EXPECT_EQ(popup->GetSurnameInput()->GetEditBox()->getMaxLength(), 8) << "the surname gets the rest of 20";
}

TEST_F(CardNamePopupTest, AForbiddenWordIsCleanedAndNothingRuns)
{
    CCardData* card = Owned(3002, 1);
    CChangeCardNamePopup* popup = Open(card);
    ASSERT_NE(popup, nullptr);
    const int items = m_player->GetItemAmount(kRenameItem);
    Enter(popup->GetNameInput(), "Numpty");
    Enter(popup->GetSurnameInput(), "Oteiza");
    // The handler is called directly, and the checks follow without a frame between them: the
    // error must be pending and the name cleaned by the time it returns.
    popup->OnChangeName(nullptr, 0);
    EXPECT_TRUE(CBasicPopup::ms_inputLResult.IsPending()) << "the error popup is up";
    // The search leaves out the first letter, so the check doesn't depend on how the cleaning
    // treats it.
    EXPECT_EQ(popup->GetNameInput()->GetString().find("umpty"), std::string::npos);
    // Only the offending box is changed; the other keeps what was typed, and neither the item
    // count nor the card's name moves.
    EXPECT_EQ(popup->GetSurnameInput()->GetString(), "Oteiza");
    EXPECT_EQ(m_player->GetItemAmount(kRenameItem), items);
    EXPECT_EQ(card->GetName(), "Bruno");
    // Gives the pending error popup its frames before the test ends.
    Step(10);
}

// One row per empty box: the two texts to set and the key of the notice expected for them.
struct EmptyCase
{
    const char* name;
    const char* first;
    const char* second;
    const char* text;
};

const EmptyCase kEmpties[] = {
    {"FirstName", "", "Oteiza", "##IDS_CHANGE_NAME_NOTNAME##"},
    {"Surname", "Brais", "", "##IDS_CHANGE_NAME_NOTSURNAME##"},
};

// The popup fixture is already a gtest Test, so only the parameter interface is added. Deriving
// from TestWithParam, as the limits suite does, would bring in a second Test base.
class CardNameEmpty : public CardNamePopupTest, public ::testing::WithParamInterface<EmptyCase>
{
};

TEST_P(CardNameEmpty, ShowsItsNoticeAndSpendsNothing)
{
    const EmptyCase& c = GetParam();
    CCardData* card = Owned(3002, 1);
    CChangeCardNamePopup* popup = Open(card);
    ASSERT_NE(popup, nullptr);
    const int items = m_player->GetItemAmount(kRenameItem);
    // The texts are set directly instead of typed, and the handler is called without the apply
    // button, which stays disabled while a name is missing.
    popup->GetNameInput()->SetString(c.first);
    popup->GetSurnameInput()->SetString(c.second);
    popup->OnChangeName(nullptr, 0);
    Step(10);
    auto* notice = Top<CBasicPopup>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->GetTextLabel()->getString(), Localized(c.text));
    EXPECT_EQ(m_player->GetItemAmount(kRenameItem), items);
    EXPECT_EQ(card->GetSurname(), "Sella");
}

INSTANTIATE_TEST_SUITE_P(Names, CardNameEmpty, ::testing::ValuesIn(kEmpties),
                         [](const ::testing::TestParamInfo<EmptyCase>& info) { return info.param.name; });

TEST_F(CardNamePopupTest, ARenameSpendsOneItemRenamesTheCardAndLeaves)
{
    CCardData* card = Owned(3002, 1);
    CChangeCardNamePopup* popup = Open(card);
    ASSERT_NE(popup, nullptr);
    const int items = m_player->GetItemAmount(kRenameItem);
    // The test spends one item, so the fixture's player must own at least one; otherwise the
    // rename would take the shop path instead.
    ASSERT_GE(items, 1);
    Enter(popup->GetNameInput(), "Brais");
    Enter(popup->GetSurnameInput(), "Oteiza");
    // This test goes through the real button, so it also covers the path from the enabled button
    // to the handler that others call directly.
    Press(popup->GetApplyButton()->GetButton());
    Step(10);
    EXPECT_EQ(card->GetName(), "Brais");
    EXPECT_EQ(card->GetSurname(), "Oteiza");
    EXPECT_EQ(m_player->GetItemAmount(kRenameItem), items - 1);
    // One layer left means that only the screen beneath the popup remains. The lock count must be
    // back at zero too, or the screen would stay deaf to input.
    EXPECT_EQ(m_scene->GetLayerStack().size(), 1u) << "the popup left";
    EXPECT_EQ(m_scene->GetInputLocks(), 0);
}

TEST_F(CardNamePopupTest, WithoutARenameItemTheShopOpensAndTheInputIsFree)
{
    CCardData* card = Owned(3002, 1);
    // Removes the whole amount, whatever the fixture gave, so the rename finds no item to spend.
    m_player->RemoveItems(kRenameItem, m_player->GetItemAmount(kRenameItem));
    CChangeCardNamePopup* popup = Open(card);
    ASSERT_NE(popup, nullptr);
    Enter(popup->GetNameInput(), "Brais");
    Enter(popup->GetSurnameInput(), "Oteiza");
    popup->OnChangeName(nullptr, 0);
    // The shop is already requested when the handler returns, but it becomes the top layer only
    // after the frames below.
    EXPECT_TRUE(CListPopUp::ms_openLResult.IsPending());
    Step(10);
    EXPECT_EQ(m_scene->GetInputLocks(), 0) << "the rename's lock is given back";
    auto* shop = Top<CListPopUp>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->GetMode(), CListPopUp::eModeShop);
    EXPECT_EQ(card->GetName(), "Bruno");
    // Closing the shop without buying must lead back to the same rename popup, with the card still
    // unchanged.
    shop->OnClose(nullptr, 0);
    Step(10);
    EXPECT_EQ(m_scene->GetCurrentLayer(), popup) << "the rename popup stays";
}

// --- Sell popup ---

class SellCardsPopupTest : public CardScreenTest
{
protected:
    // The spy outlives the popup: a popup still open when the scene goes answers it then.
    void TearDown() override
    {
        CardScreenTest::TearDown();
        m_spy.reset();
    }
    // ShowPopup answers with a latent result instead of the popup. The spy is attached before any
    // frame runs, so no answer is missed, and the popup itself is then looked up on the layer
    // stack.
    CSellCardsPopup* Open(CCardData* card)
    {
        CSellCardsPopup::TPopupInitInfo info;
        info.card = card;
        CVexaLatentResult* result = CSellCardsPopup::ShowPopup(info);
        m_spy = std::make_unique<testsupport::SSpy>();
        result->AddOnReadyDelegate(m_spy.get(), &testsupport::SSpy::OnReadyCB);
        Step(5);
        return Top<CSellCardsPopup>();
    }
    // A missing reward row or text gives an empty string, so the searches in the tests fail with a
    // message instead of crashing on null.
    static std::string RewardText(CSellCardsPopup* popup)
    {
        return popup->GetReward() != nullptr && popup->GetReward()->GetText() != nullptr
                   ? popup->GetReward()->GetText()->getString()
                   : std::string();
    }
    std::unique_ptr<testsupport::SSpy> m_spy;
};

TEST_F(SellCardsPopupTest, WithTwoCopiesExactlyOneIsOfferedAndBothArrowsAreInactive)
{
    CSellCardsPopup* popup = Open(Owned(3002, 2));
    ASSERT_NE(popup, nullptr);
    // One copy must stay with the player, so two copies offer 2 - 1 = 1. That is both the smallest
    // and the largest choice, which is why neither arrow has anywhere to go.
    EXPECT_EQ(popup->GetNumCards(), 1);
    EXPECT_FALSE(popup->GetPreviousButton()->isEnabled());
    EXPECT_FALSE(popup->GetNextButton()->isEnabled());
    for (bool next : {false, true})
    {
        // The second argument picks the sprite of the inactive state: with both buttons disabled
        // that one is visible and the active one hidden.
        EXPECT_FALSE(popup->GetArrowSprite(next, false)->isVisible());
        EXPECT_TRUE(popup->GetArrowSprite(next, true)->isVisible());
    }
    EXPECT_NE(RewardText(popup).find(Utils::FormatNumber(50, false)), std::string::npos) << RewardText(popup);
}

TEST_F(SellCardsPopupTest, TheRewardFollowsTheCopiesAndTheCategory)
{
    // A bronze card sells for 100 coins a copy; four copies offer three.
    CSellCardsPopup* popup = Open(Owned(3004, 4));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->GetNextButton()->isEnabled());
    // The count starts at 1, so two steps reach 3, the most that four copies allow, and the reward
    // follows to 3 x 100 = 300. One step back gives 200.
    popup->OnRightBtn(nullptr, 0);
    popup->OnRightBtn(nullptr, 0);
    EXPECT_EQ(popup->GetNumCards(), 3);
    EXPECT_FALSE(popup->GetNextButton()->isEnabled()) << "one copy always stays";
    EXPECT_TRUE(popup->GetPreviousButton()->isEnabled());
    EXPECT_TRUE(popup->GetArrowSprite(false, false)->isVisible());
    // The space after the number keeps a longer number that begins with the same digits from
    // matching.
    EXPECT_NE(RewardText(popup).find(Utils::FormatNumber(300, false) + " "), std::string::npos) << RewardText(popup);
    popup->OnLeftBtn(nullptr, 0);
    EXPECT_NE(RewardText(popup).find(Utils::FormatNumber(200, false) + " "), std::string::npos) << RewardText(popup);
    EXPECT_EQ(RewardText(popup).find("300"), std::string::npos) << "a reused row shows only the new amount";
}

TEST_F(SellCardsPopupTest, ASaleCollectsTheCoinsThenThePopupLeavesAndItsResultSucceeds)
{
    CCardData* card = Owned(3004, 3);
    CSellCardsPopup* popup = Open(card);
    ASSERT_NE(popup, nullptr);
    // One step raises the sale from one copy to two: of three copies one stays, and the coins rise
    // by 2 x 100.
    popup->OnRightBtn(nullptr, 0);
    const int coins = m_player->GetCoins();
    popup->OnAccept(nullptr, 0);
    // Checked before any frame runs, so the button must be disabled by the accept handler itself;
    // a second tap could otherwise sell again.
    EXPECT_FALSE(popup->GetAcceptButton()->GetButton()->isEnabled()) << "one sale at a time";
    EXPECT_TRUE(CSellCardsPopup::ShowPopup(CSellCardsPopup::TPopupInitInfo())->IsFailed())
        << "a second popup while one is pending";
    // Two frames are enough for the sale to be booked but not for the collect animation to end, so
    // the coins have arrived while the result is still unanswered.
    Step(2);
    EXPECT_EQ(card->GetCopyCounter(), 1);
    EXPECT_EQ(m_player->GetCoins(), coins + 200);
    EXPECT_EQ(popup->GetReward()->GetCurrentAnimation(), "cobrar");
    EXPECT_EQ(m_spy->m_nFired, 0) << "still collecting";
    // These frames let the animation finish. Only then does the popup leave and the result fire,
    // exactly once.
    Step(60);
    EXPECT_EQ(m_scene->GetLayerStack().size(), 1u);
    EXPECT_EQ(m_spy->m_nFired, 1);
    EXPECT_EQ(m_spy->m_nStatus, eLatentSucceeded);
}

TEST_F(SellCardsPopupTest, ARefusedSaleShowsTheErrorAndKeepsThePopup)
{
    CCardData* card = Owned(3002, 2);
    CSellCardsPopup* popup = Open(card);
    ASSERT_NE(popup, nullptr);
    // The popup still offers one copy, but now only one is left, so the sale would take the last
    // and is refused.
    card->SetCopyCounter(1); // sold elsewhere meanwhile
    popup->OnAccept(nullptr, 0);
    Step(10);
    EXPECT_EQ(m_scene->GetLayerStack().size(), 2u) << "the sell popup stays";
    bool error = false;
    // The error popup is not on the layer stack, which holds only the screen and the sell popup.
    // It hangs under the scene's second top node and is found there by type.
    for (kengine::Node* child : m_scene->GetSecondTopNode()->getChildren())
        error = error || dynamic_cast<CErrorPopup*>(child) != nullptr;
    EXPECT_TRUE(error) << "the error popup is up";
    EXPECT_EQ(card->GetCopyCounter(), 1);
    // The refusal leaves the result open. It can be answered as late as the scene's teardown,
    // which is why TearDown keeps the spy until then.
    EXPECT_EQ(m_spy->m_nFired, 0);
}

TEST_F(SellCardsPopupTest, ClosingWithoutASaleStillAnswersSucceeded)
{
    CSellCardsPopup* popup = Open(Owned(3002, 3));
    ASSERT_NE(popup, nullptr);
    popup->OnClose(nullptr, 0);
    Step(10);
    EXPECT_EQ(m_spy->m_nFired, 1);
    // Closing gives the same status as a sale, so a caller can't tell the two apart by it; the
    // copy count, still 3, shows that nothing was sold.
    EXPECT_EQ(m_spy->m_nStatus, eLatentSucceeded);
    EXPECT_EQ(m_player->GetCard(3002)->GetCopyCounter(), 3);
    CSellCardsPopup::TPopupInitInfo again;
    again.card = m_player->GetCard(3002);
    // While a popup is pending this call gives a failed result, as the sale test shows. Here the
    // closed popup must have released that state.
    EXPECT_FALSE(CSellCardsPopup::ShowPopup(again)->IsFailed()) << "it opens again at once";
    Step(5);
}
} // namespace
