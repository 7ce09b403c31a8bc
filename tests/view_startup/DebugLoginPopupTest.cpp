// The developer login popup over a game on the local emulated backend: the credentials each
// button builds, the fields filled from the init info (masked token and password, "<empty>"
// place-holders, the default device password), the new-guest question, the e-mail login without
// an e-mail, and the reset that removes the user's saved game and fails the result.
#include "ScreenDataTest.h"

#include "view/gui/CCBTextInput.h"
#include "view/gui/CommonPopups.h"
#include "view/screens/startup/DebugLoginPopup.h"

#include "data/DataServices.h"
#include "server/GameService.h"
#include "server/UserInfo.h"
#include "support/MemoryStore.h"
#include "support/ResultSpies.h"

#include "kengine/EditBox.h"

#include <string>
#include <vector>

namespace
{
using Fields = CDebugLoginPopup::SFields;
using Credentials = CDebugLoginPopup::SLoginCredentials;

// One row runs one builder on one set of fields. The builder is a plain function pointer, which
// works because the builders are static, so a single test body serves the device, second-token,
// e-mail and reset buttons.
struct CredentialCase
{
    const char* name;
    // Given in the order device id, device token, e-mail, password, second token.
    Fields fields;
    Credentials (*build)(const Fields&);
    // Auth type, auth id, password. An empty string here means the builder must leave that part
    // empty, not that it goes unchecked.
    Credentials expected;
};

// The reset rows fix the priority: e-mail first, then the device id, then the second token. A
// token or a password without its id or e-mail selects nothing, so {"", "tok-1", "", "pw", ""}
// gives three empty strings. The device builder, in contrast, names its type "internal" even when
// all fields are empty.
const CredentialCase kCredentials[] = {
    {"DeviceWithIdAndToken", {"dev-1", "tok-1", "", "", ""}, &CDebugLoginPopup::BuildCredentialsByInternal,
     {"internal", "dev-1", "tok-1"}},
    {"AllEmptyDeviceLoginHasNoId", {"", "", "", "", ""}, &CDebugLoginPopup::BuildCredentialsByInternal,
     {"internal", "", ""}},
    {"SecondTokenAlone", {"dev-1", "tok-1", "a@b.test", "pw", "tok2"}, &CDebugLoginPopup::BuildCredentialsByInternal2,
     {"internal2", "tok2", ""}},
    {"Email", {"", "", "nadia@example.test", "pw-1", ""}, &CDebugLoginPopup::BuildCredentialsByEmail,
     {"email", "nadia@example.test", "pw-1"}},
    {"ResetPrefersTheEmailGroupOverAnId", {"dev-1", "tok-1", "nadia@example.test", "pw-1", "tok2"},
     &CDebugLoginPopup::BuildCredentialsForReset, {"email", "nadia@example.test", "pw-1"}},
    {"ResetTakesTheIdWithoutAnEmail", {"dev-1", "tok-1", "", "", "tok2"}, &CDebugLoginPopup::BuildCredentialsForReset,
     {"internal", "dev-1", "tok-1"}},
    {"ResetTakesTheSecondTokenLast", {"", "", "", "", "tok2"}, &CDebugLoginPopup::BuildCredentialsForReset,
     {"internal2", "tok2", ""}},
    {"ResetWithNothingFilledIsEmpty", {"", "tok-1", "", "pw", ""}, &CDebugLoginPopup::BuildCredentialsForReset,
     {"", "", ""}},
};

class LoginCredentials : public ::testing::TestWithParam<CredentialCase>
{
};

TEST_P(LoginCredentials, EachButtonBuildsItsGroup)
{
    const CredentialCase& c = GetParam();
    const Credentials got = c.build(c.fields);
    EXPECT_EQ(got.m_strAuthType, c.expected.m_strAuthType);
    EXPECT_EQ(got.m_strAuthId, c.expected.m_strAuthId);
    EXPECT_EQ(got.m_strPassword, c.expected.m_strPassword);
}

// The row's name becomes part of the test's name, so a new row needs a unique one made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Buttons, LoginCredentials, ::testing::ValuesIn(kCredentials),
                         [](const ::testing::TestParamInfo<CredentialCase>& info) { return info.param.name; });

// Both rules are static functions on the fields, so no popup is opened here.
TEST(LoginQuestion, TheNewGuestQuestionComesOnlyWhenTheButtonsOwnFieldIsEmptyAndAnotherGroupHoldsText)
{
    struct SCase
    {
        Fields fields;
        bool internal;
        bool internal2;
    };
    // An e-mail alone makes both buttons ask. "tok2" alone makes only the device button ask,
    // because the second button then has its own field filled. With "dev-1" and "tok2" together
    // each button has its own text and neither asks.
    const SCase kCases[] = {
        {{"", "", "", "", ""}, false, false},       {{"", "", "a@b.test", "", ""}, true, true},
        {{"", "", "", "", "tok2"}, true, false},    {{"dev-1", "", "", "", ""}, false, true},
        {{"dev-1", "", "", "", "tok2"}, false, false},
    };
    for (const SCase& c : kCases)
    {
        EXPECT_EQ(CDebugLoginPopup::AsksBeforeInternal(c.fields), c.internal) << c.fields.id << c.fields.email;
        EXPECT_EQ(CDebugLoginPopup::AsksBeforeInternal2(c.fields), c.internal2) << c.fields.id << c.fields.email;
    }
}

class DebugLoginPopupTest : public datatest::ScreenDataTest
{
protected:
    // The base class comes first, then the local backend is put on m_store. The store is a member,
    // so it outlives TearDown, where the backend is released.
    void SetUp() override
    {
        datatest::ScreenDataTest::SetUp();
        UseLocalBackend(m_store, [] { return Now(); });
    }
    void TearDown() override
    {
        // The screen stops while the backend is still there, and the base class cleans up last,
        // the reverse of SetUp.
        m_screen.Stop();
        ReleaseLocalBackend();
        datatest::ScreenDataTest::TearDown();
    }
    CDebugLoginPopup* Open(const CDebugLoginPopup::TPopupInitInfo& info)
    {
        // The result is kept apart from the popup because the tests read it after the popup has
        // left the stack.
        m_result = CDebugLoginPopup::OpenPopup(info);
        // Gives the popup its frames to come in. The return value is null when something else is
        // on top.
        Step(30);
        return Top<CDebugLoginPopup>();
    }
    // Index 0 is the device id, 1 the device token, 2 the e-mail, 3 the password and 4 the second
    // token.
    static CCCBTextInput* Field(CDebugLoginPopup* popup, int index) { return popup->GetField(index); }
    void Accept()
    {
        auto* question = Top<CConfirmationPopup>();
        // A failed assertion leaves only this helper and the calling test goes on, so callers
        // check the result themselves afterwards.
        ASSERT_NE(question, nullptr);
        question->OnAccept(nullptr, 0);
        Step(30);
    }

    MemoryStore m_store;
    TVexaLatentResult<Credentials>* m_result = nullptr;
};

TEST_F(DebugLoginPopupTest, TheFieldsComeFromTheInitInfoWithMasksAndPlaceHolders)
{
    CDebugLoginPopup::TPopupInitInfo info;
    info.email = "nadia@example.test";
    CDebugLoginPopup* popup = Open(info);
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(kengine::TestDriver::findByLabelText(popup, "Debug Login"), nullptr);
    struct SField
    {
        const char* text;
        const char* hint;
        bool password;
        int maxLength;
    };
    // The last row differs from the others: "<empty>" is the second-token field's real text and
    // not its hint, so ReadFields has to turn it back into an empty token.
    const SField kFields[5] = {
        {"", "<empty>", false, 45},
        {"bootstrapDeviceCode1", "", true, 50},
        {"nadia@example.test", "<empty>", false, 50},
        {"", "<empty>", true, 50},
        {"<empty>", "", false, 50},
    };
    for (int i = 0; i < 5; ++i)
    {
        CCCBTextInput* field = Field(popup, i);
        ASSERT_NE(field, nullptr) << i;
        EXPECT_EQ(field->GetString(), kFields[i].text) << i;
        EXPECT_EQ(field->GetHintValue(), kFields[i].hint) << i;
        ASSERT_NE(field->GetEditBox(), nullptr) << i;
        EXPECT_EQ(field->GetEditBox()->getMaxLength(), kFields[i].maxLength) << i;
        EXPECT_EQ(field->GetEditBox()->getInputFlag() == kengine::kEditBoxInputFlagPassword, kFields[i].password) << i;
    }
    // The untouched second-token field stands for no token.
    EXPECT_EQ(popup->ReadFields().secondToken, "");
}

TEST_F(DebugLoginPopupTest, AnEmailLoginWithoutAnEmailFailsTheResult)
{
    CDebugLoginPopup* popup = Open(CDebugLoginPopup::TPopupInitInfo());
    ASSERT_NE(popup, nullptr);
    // The handler is called directly, without a tap on the button.
    popup->OnLoginEmailButton(nullptr, 0);
    Step(30);
    // Checked first, so that the next line means a failure and not a result that is still waiting.
    ASSERT_FALSE(m_result->IsPending());
    EXPECT_FALSE(m_result->IsSucceeded());
    EXPECT_EQ(Top<CDebugLoginPopup>(), nullptr);
}

TEST_F(DebugLoginPopupTest, ADeviceLoginWithoutAnIdButAnEmailAsksFirstAndThenLogsInAsANewGuest)
{
    CDebugLoginPopup::TPopupInitInfo info;
    // The e-mail fills another group while the device id stays empty, which is the state in which
    // AsksBeforeInternal says yes.
    info.email = "nadia@example.test";
    CDebugLoginPopup* popup = Open(info);
    ASSERT_NE(popup, nullptr);
    popup->OnLoginInternalButton(nullptr, 0);
    Step(30);
    EXPECT_TRUE(m_result->IsPending()) << "the question comes first";
    ASSERT_NE(Top<CConfirmationPopup>(), nullptr);
    EXPECT_NE(kengine::TestDriver::findByLabelText(Top<CConfirmationPopup>(), "Creacion de nuevo usuario"), nullptr);
    Accept();
    ASSERT_TRUE(m_result->IsSucceeded());
    EXPECT_EQ(m_result->GetResult().m_strAuthType, "internal");
    EXPECT_EQ(m_result->GetResult().m_strAuthId, "");
    // The token field was left alone, so its default text goes out as the password, next to an
    // empty id.
    EXPECT_EQ(m_result->GetResult().m_strPassword, "bootstrapDeviceCode1");
}

TEST_F(DebugLoginPopupTest, ASecondOpenWhileTheFirstIsPendingGetsTheSharedFailure)
{
    ASSERT_NE(Open(CDebugLoginPopup::TPopupInitInfo()), nullptr);
    TVexaLatentResult<Credentials>* second = CDebugLoginPopup::OpenPopup(CDebugLoginPopup::TPopupInitInfo());
    // The pending result is a static of the class. The second caller must get a different object,
    // or its failure would end the first login.
    EXPECT_NE(second, &CDebugLoginPopup::ms_openLResult);
    EXPECT_TRUE(second->IsFailed());
    // Finishes the first login so that the static result is not left pending for the next test. No
    // other group holds text, so no question comes in between.
    Top<CDebugLoginPopup>()->OnLoginInternalButton(nullptr, 0);
    Step(30);
}

TEST_F(DebugLoginPopupTest, ResetRemovesTheUsersSavedGameAndFailsTheResult)
{
    VexaServer::CVexaServer* server = CDataServices::GetServer();
    ASSERT_NE(server, nullptr);
    // The test's user has a saved game on the backend.
    VexaServer::CUserInfo user = server->GetLoggedUserInfo();
    // This is a local copy of the user. The property reaches the backend only through ChangeUser,
    // which has to settle before the popup opens.
    user.m_customProperties["mainDataID"] = "main-7";
    ASSERT_TRUE(Settle(server->ChangeUser(user)));
    CDebugLoginPopup::TPopupInitInfo info;
    // With an id and no e-mail, the reset works on the device group.
    info.deviceId = "device-a";
    CDebugLoginPopup* popup = Open(info);
    ASSERT_NE(popup, nullptr);
    popup->OnResetButton(nullptr, 0);
    Step(30);
    ASSERT_NE(kengine::TestDriver::findByLabelText(Top<CConfirmationPopup>(), "Reset de usuario"), nullptr);
    Accept();
    // The removal may need more frames after the accept. The limit of 200 lets a result that never
    // ends fail at the assertion below instead of hanging the test.
    for (int i = 0; i < 200 && m_result->IsPending(); ++i)
        Step(1);
    ASSERT_FALSE(m_result->IsPending());
    EXPECT_FALSE(m_result->IsSucceeded());
    EXPECT_EQ(m_result->GetResult().m_strAuthType, "");
    // Asks the server again, because the local copy still holds the property.
    EXPECT_EQ(server->GetLoggedUserInfo().m_customProperties.count("mainDataID"), 0u);
}
} // namespace
