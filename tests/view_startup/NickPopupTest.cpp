// The nick popup checks the typed nick before anything runs: forbidden words (cleaned in place),
// fewer than three bytes, the current nick again. A nick that passes goes through the nick
// command and is confirmed with the account message; the popup answers its opener with the new
// nick after that message, with the old one when it is left. After the first change the paid
// button sends a player short of premium currency to the shop.
#include "NickGameTest.h"

#include "view/gui/BasicPopups.h"
#include "view/gui/CCBTextInput.h"
#include "view/gui/CustomButton.h"
#include "view/screens/shop/PremiumShopPopUp.h"
#include "view/screens/startup/AccountPopups.h"
#include "view/screens/startup/ChangePopup.h"

#include "content/ItemDefs.h"
#include "content/PlayerDef.h"
#include "data/GamePlayerData.h"
#include "data/GameWorldData.h"
#include "data/MainData.h"

#include <map>
#include <string>

namespace
{
// One typed nick, starting from the current nick "Zorvan".
struct NickCase
{
    const char* name;
    const char* typed;
    // The error shown, or null when the nick is changed.
    const char* error;
    // What the field shows afterwards.
    const char* field;
};

// Length is counted in bytes: "ab" has two and is refused, "abc" is the shortest that passes, and
// two letters of two bytes each make four and pass. A forbidden word is replaced by "-" and the
// rest is kept, so "el dimwit" becomes "el -".
const NickCase kNicks[] = {
    {"AForbiddenWordIsCleanedInPlace", "el dimwit", "##IDS_FORBIDEN_CHAR##", "el -"},
    {"TwoLettersAreTooShort", "ab", "##IDS_CHANGENICK_NICKTOOSHORT##", "ab"},
    {"ThreeLettersPass", "abc", nullptr, "abc"},
    {"TwoTwoByteLettersPass", "\xC3\xB1\xC3\xA9", nullptr, "\xC3\xB1\xC3\xA9"},
    {"TheCurrentNickIsNoChange", "Zorvan", "##IDS_CHANGENICK_NO_REP##", "Zorvan"},
};

class NickPopupTest : public datatest::NickGameTest
{
protected:
    // Supplies a word list with one known word, so the forbidden row depends on this table alone.
    std::map<std::string, std::string> ExtraTables() const override
    {
        return {{"Profanity.json", R"([{"lang": "en", "words": ["dimwit"]}])"}};
    }

    // The popup opened over a screen on the nick "Zorvan".
    CChangePopup* Open(TVexaLatentResult<std::string>*& result)
    {
        CChangePopup::TPopupInitInfo info;
        info.text = "Zorvan";
        // The result goes out through the parameter, because callers still read it once the popup
        // is gone.
        result = CChangePopup::ShowPopUp(info);
        Step(30);
        return Top<CChangePopup>();
    }
    CGamePlayerData* Player() const { return m_mgr->GetGameWorldData()->GetPlayerData(); }
    int Price() const
    {
        const CPlayerDef* def = Player()->GetPlayerDef();
        // Uses 5 when the player has no definition, so callers always have a price to compare
        // with.
        return def != nullptr ? def->nickChangeCost : 5;
    }
    void SetPremium(int amount)
    {
        // Adds the difference, which may be negative, so the player ends on exactly the amount:
        // holding 10 and asking for 4 adds -6.
        Player()->AddItems(CItemDef::eItemPremium, amount - Player()->GetPremium(), -1, "");
    }
};

class NickPopup : public NickPopupTest, public ::testing::WithParamInterface<NickCase>
{
};

TEST_P(NickPopup, IsCheckedBeforeTheNickCommandRuns)
{
    const NickCase& c = GetParam();
    CChangePopup::TPopupInitInfo info;
    info.text = "Zorvan";
    TVexaLatentResult<std::string>* result = CChangePopup::ShowPopUp(info);
    Step(30);
    auto* popup = Top<CChangePopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->GetInput(), nullptr);
    popup->GetInput()->SetString(c.typed);
    popup->OnChangeNick(nullptr, 0);
    Step(30);
    CMainData* main = m_mgr->GetMainData();
    if (c.error != nullptr)
    {
        // The error lies over the nick popup, which stays open for another try.
        auto* error = Top<CBasicPopup>();
        ASSERT_NE(error, nullptr);
        EXPECT_NE(kengine::TestDriver::findByLabelText(error, Localized(c.error)), nullptr) << c.error;
        EXPECT_EQ(main->GetNick(), "Zorvan");
        EXPECT_FALSE(main->IsNickChanged());
        // The nick command saves the game, so a save count of zero shows that the check stopped
        // the nick before the command.
        EXPECT_EQ(m_saves.saves, 0) << "no command ran";
        EXPECT_TRUE(result->IsPending());
    }
    else
    {
        // The nick is already changed while the confirmation is still on screen; accepting only
        // closes and answers.
        EXPECT_EQ(main->GetNick(), c.typed);
        EXPECT_TRUE(main->IsNickChanged());
        auto* confirmation = Top<CLoginBasicPopup>();
        ASSERT_NE(confirmation, nullptr) << "the change is confirmed";
        EXPECT_NE(kengine::TestDriver::findByLabelText(confirmation, Localized("##IDS_CHANGENICK_OK##")), nullptr);
    }
    // The nick popup is still on the stack below the error or the confirmation, so its field can
    // be read in both branches.
    EXPECT_EQ(popup->GetInput()->GetString(), c.field);
}

INSTANTIATE_TEST_SUITE_P(Typed, NickPopup, ::testing::ValuesIn(kNicks),
                         [](const ::testing::TestParamInfo<NickCase>& info) { return info.param.name; });

TEST_F(NickPopupTest, AnswersTheNewNickOnlyOnceTheConfirmationIsAccepted)
{
    TVexaLatentResult<std::string>* result = nullptr;
    CChangePopup* popup = Open(result);
    ASSERT_NE(popup, nullptr);
    popup->GetInput()->SetString("Brennet");
    popup->OnChangeNick(nullptr, 0);
    Step(30);
    auto* confirmation = Top<CLoginBasicPopup>();
    ASSERT_NE(confirmation, nullptr);
    EXPECT_TRUE(result->IsPending()) << "the opener waits for the player to read the confirmation";
    confirmation->OnAccept(nullptr, 0);
    Step(30);
    ASSERT_TRUE(result->IsSucceeded());
    EXPECT_EQ(result->GetResult(), "Brennet");
    // One accept removes two layers, the message and the popup under it.
    EXPECT_EQ(Top<CChangePopup>(), nullptr) << "the confirmation closes the nick popup too";
}

TEST_F(NickPopupTest, LeavingAnswersTheInitialNick)
{
    for (bool close : {false, true})
    {
        TVexaLatentResult<std::string>* result = nullptr;
        CChangePopup* popup = Open(result);
        ASSERT_NE(popup, nullptr);
        // Typed but never submitted: an answer taken from the field instead of the initial nick
        // would show up here.
        popup->GetInput()->SetString("Brennet");
        if (close)
            popup->OnCloseButton(nullptr, 0);
        else
            popup->OnBackButton(nullptr, 0);
        Step(30);
        // Leaving counts as a success that carries the old nick, so an opener cannot tell it from
        // a change by the state alone; it has to compare the nick.
        ASSERT_TRUE(result->IsSucceeded()) << close;
        EXPECT_EQ(result->GetResult(), "Zorvan") << close;
        EXPECT_EQ(Top<CChangePopup>(), nullptr) << close;
        EXPECT_EQ(m_mgr->GetMainData()->GetNick(), "Zorvan") << close;
    }
}

struct PaidCase
{
    const char* name;
    // Premium currency against the price.
    int premiumOverPrice;
    bool changed;
};

// The two rows sit on either side of the limit: one short of the price fails, exactly the price is
// enough.
const PaidCase kPaid[] = {
    {"ShortOfThePriceOpensTheShop", -1, false},
    {"ThePriceChangesTheNickAndIsCharged", 0, true},
};

class NickPaidChange : public NickPopupTest, public ::testing::WithParamInterface<PaidCase>
{
};

TEST_P(NickPaidChange, TheSecondChangeGoesThroughThePaidButton)
{
    const PaidCase& c = GetParam();
    // The second argument marks the nick as changed once already, which makes the popup offer the
    // paid button. It has to be set before the popup opens.
    m_mgr->GetMainData()->SetNick("Zorvan", true);
    SetPremium(Price() + c.premiumOverPrice);
    TVexaLatentResult<std::string>* result = nullptr;
    CChangePopup* popup = Open(result);
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->GetPaidButton(), nullptr);
    // Exactly one of the two buttons shows.
    EXPECT_TRUE(popup->GetPaidButton()->isVisible());
    EXPECT_FALSE(popup->GetAcceptButton()->isVisible());
    popup->GetInput()->SetString("Brennet");
    // The paid button is a layer of its own, and the part that takes the touch is its member named
    // "button".
    auto* paid = dynamic_cast<CCustomButton*>(popup->GetPaidButton()->GetMember("button"));
    ASSERT_NE(paid, nullptr);
    // A real tap, so the link from the inner button to the popup's handler is tested too.
    ASSERT_TRUE(kengine::TestDriver::tap(paid->GetInnerButton()));
    Step(30);
    if (c.changed)
    {
        EXPECT_EQ(m_mgr->GetMainData()->GetNick(), "Brennet");
        // The player held exactly the price, so nothing is left.
        EXPECT_EQ(Player()->GetPremium(), 0);
        EXPECT_NE(Top<CLoginBasicPopup>(), nullptr);
    }
    else
    {
        EXPECT_NE(Top<CPremiumShopPopUp>(), nullptr) << "the shop is offered";
        EXPECT_EQ(m_mgr->GetMainData()->GetNick(), "Zorvan");
        // Still one short of the price: being sent to the shop costs nothing.
        EXPECT_EQ(Player()->GetPremium(), Price() - 1);
        EXPECT_EQ(m_saves.saves, 0);
    }
    // Holds for both rows. After a paid change the confirmation is still unread, and beside the
    // shop nothing has been decided yet.
    EXPECT_TRUE(result->IsPending()) << "the nick popup stays below";
}

INSTANTIATE_TEST_SUITE_P(Premium, NickPaidChange, ::testing::ValuesIn(kPaid),
                         [](const ::testing::TestParamInfo<PaidCase>& info) { return info.param.name; });
} // namespace
