// The nick popup checks the typed nick before anything runs: forbidden words (cleaned in place),
// fewer than three bytes, the current nick again. A nick that passes goes through the nick
// command and is confirmed with the account message.
#include "ScreenDataTest.h"

#include "view/gui/BasicPopups.h"
#include "view/gui/CCBTextInput.h"
#include "view/screens/startup/AccountPopups.h"
#include "view/screens/startup/ChangePopup.h"

#include "data/MainData.h"

#include <map>
#include <string>

namespace
{
struct NickCase
{
    const char* name;
    const char* typed;
    // The error shown, or null when the nick is changed.
    const char* error;
    // What the field shows afterwards.
    const char* field;
};

const NickCase kNicks[] = {
    {"AForbiddenWordIsCleanedInPlace", "el dimwit", "##IDS_FORBIDEN_CHAR##", "el -"},
    {"TwoLettersAreTooShort", "ab", "##IDS_CHANGENICK_NICKTOOSHORT##", "ab"},
    {"ThreeLettersPass", "abc", nullptr, "abc"},
    {"TwoTwoByteLettersPass", "\xC3\xB1\xC3\xA9", nullptr, "\xC3\xB1\xC3\xA9"},
    {"TheCurrentNickIsNoChange", "Zorvan", "##IDS_CHANGENICK_NO_REP##", "Zorvan"},
};

class NickPopup : public datatest::ScreenDataTest, public ::testing::WithParamInterface<NickCase>
{
protected:
    std::map<std::string, std::string> ExtraTables() const override
    {
        return {{"Profanity.json", R"([{"lang": "en", "words": ["dimwit"]}])"}};
    }
    // A new game on the local emulated backend's own entities, so the nick command's save lands.
    void SetUp() override
    {
        datatest::ScreenDataTest::SetUp();
        UseLocalBackend(m_store, [] { return Now(); });
        ASSERT_TRUE(Succeeds(m_mgr->CreateNewGameData("international03")));
        m_mgr->GetMainData()->SetNick("Zorvan", false);
    }
    void TearDown() override
    {
        m_screen.Stop();
        ReleaseLocalBackend();
        datatest::ScreenDataTest::TearDown();
    }

    MemoryStore m_store;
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
        auto* error = Top<CBasicPopup>();
        ASSERT_NE(error, nullptr);
        EXPECT_NE(kengine::TestDriver::findByLabelText(error, Localized(c.error)), nullptr) << c.error;
        EXPECT_EQ(main->GetNick(), "Zorvan");
        EXPECT_FALSE(main->IsNickChanged());
        EXPECT_EQ(m_saves.saves, 0) << "no command ran";
        EXPECT_TRUE(result->IsPending());
    }
    else
    {
        EXPECT_EQ(main->GetNick(), c.typed);
        EXPECT_TRUE(main->IsNickChanged());
        auto* confirmation = Top<CLoginBasicPopup>();
        ASSERT_NE(confirmation, nullptr) << "the change is confirmed";
        EXPECT_NE(kengine::TestDriver::findByLabelText(confirmation, Localized("##IDS_CHANGENICK_OK##")), nullptr);
    }
    EXPECT_EQ(popup->GetInput()->GetString(), c.field);
}

INSTANTIATE_TEST_SUITE_P(Typed, NickPopup, ::testing::ValuesIn(kNicks),
                         [](const ::testing::TestParamInfo<NickCase>& info) { return info.param.name; });
} // namespace
