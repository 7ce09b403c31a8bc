// The account popups over a game on the local emulated backend, whose code mails and code checks
// a scripted server answers: the checks of each form and their order, the error text of each
// refusal, the registration from the typed address to the confirmed e-mail login (gift once, nick
// popup), and the creation popup waiting only for the message it showed itself.
#include "ScreenDataTest.h"

#include "view/gui/BasicPopups.h"
#include "view/gui/CCBTextInput.h"
#include "view/screens/startup/AccountManagePopups.h"
#include "view/screens/startup/AccountPopups.h"
#include "view/screens/startup/ChangePopup.h"
#include "view/screens/startup/PasswordPopups.h"
#include "view/screens/startup/RegisterPopups.h"

#include "data/GamePlayerData.h"
#include "data/GameWorldData.h"
#include "data/MainData.h"
#include "server/UserInfo.h"

#include <functional>
#include <string>
#include <vector>

namespace
{
using VexaServer::CUserInfo;

// Codes and resets answer what the test says; 0 lets the local backend answer.
class CScriptedAccountServer : public datatest::CVersionedServer
{
public:
    // A non-zero value in one of these four fields is handed to the matching callback as the error
    // code with a false success flag, so scripting can refuse a request but never grant one.
    int codeAnswer = 0;
    int emailAuthAnswer = 0;
    int resetAnswer = 0;
    int loginNameAnswer = 0;
    std::vector<std::string> mails; // "address template"

protected:
    void _DoSendValidationCodeToEmail(TOpId op, const std::string& email, EValidationCodeType type,
                                      const std::string& templateName, const std::string& language) override
    {
        // Recorded before the answer is chosen, so a send refused with 403 still leaves its entry.
        // That is what lets an empty list prove that a form sent nothing.
        mails.push_back(email + " " + templateName);
        if (codeAnswer != 0)
            _OnSendValidationCodeToEmail(op, false, codeAnswer);
        else
            CVersionedServer::_DoSendValidationCodeToEmail(op, email, type, templateName, language);
    }
    void _DoSetUserEmailAuth(TOpId op, const std::string& email, const std::string& password,
                             const std::string& code) override
    {
        if (emailAuthAnswer != 0)
            _OnSetUserEmailAuth(op, false, emailAuthAnswer);
        else
            CVersionedServer::_DoSetUserEmailAuth(op, email, password, code);
    }
    void _DoResetPassword(TOpId op, const std::string& email, const std::string& password,
                          const std::string& code) override
    {
        if (resetAnswer != 0)
            _OnResetPassword(op, false, resetAnswer);
        else
            CVersionedServer::_DoResetPassword(op, email, password, code);
    }
    // Used by the login name form. With loginNameAnswer at 409 the form must report that the name
    // is taken; at 0 the local backend attaches it.
    void _DoChangeUserInternalToken(TOpId op, const std::string& login, const std::string& password) override
    {
        if (loginNameAnswer != 0)
            _OnChangeInternalToken(op, false, loginNameAnswer);
        else
            CVersionedServer::_DoChangeUserInternalToken(op, login, password);
    }
};

// Shared fixture for the popup tests. It drives the popups through their own handlers, then looks
// at the scene, the result object, the key store and the server. Requests and popups advance only
// as the test steps the screen, so an action is followed by Step before its effect is checked.
class AccountPopups : public datatest::ScreenDataTest
{
protected:
    // The raw pointer is taken before ownership leaves with the unique_ptr. m_scripted owns
    // nothing and must not be used once the server is gone.
    std::unique_ptr<datatest::CVersionedServer> MakeServer() override
    {
        auto server = std::make_unique<CScriptedAccountServer>();
        m_scripted = server.get();
        return server;
    }
    void SetUp() override
    {
        // The base set-up comes first, because the local backend and the game manager used below
        // rely on what it prepares.
        datatest::ScreenDataTest::SetUp();
        // The backend works on this fixture's own store, so each test starts without pending keys
        // and can read back what the popups wrote.
        UseLocalBackend(m_store, [] { return Now(); });
        if (!WithGame())
            return;
        // A fatal assertion returns from SetUp, so without a game the line below does not
        // dereference a missing main data.
        ASSERT_TRUE(Succeeds(m_mgr->CreateNewGameData("international03")));
        // The false flag marks the nick as not chosen by the player. With it the confirmation goes
        // on to the nick popup; the test that sets the same nick with true gets none.
        m_mgr->GetMainData()->SetNick("Zorvan", false);
    }
    // Asked from SetUp, when the fixture is fully constructed, so a derived override decides
    // whether a game is created.
    virtual bool WithGame() const { return true; }
    void TearDown() override
    {
        // The screen stops while the backend is still there, and the backend lets go of m_store
        // before the fixture's members are destroyed. Keep this order.
        m_screen.Stop();
        ReleaseLocalBackend();
        datatest::ScreenDataTest::TearDown();
    }

    // Finds a text box by its member name in either of two layouts: the member is the box itself,
    // or a node whose first child is the box. A null layer, an unknown name and a member of
    // another kind all give nullptr.
    static CCCBTextInput* Box(CBaseCCBLayer* layer, const char* name)
    {
        kengine::Node* node = layer != nullptr ? layer->GetMember(name) : nullptr;
        if (auto* box = dynamic_cast<CCCBTextInput*>(node))
            return box;
        // A sub-layout member: the box is the node's first child.
        if (node != nullptr && !node->getChildren().empty())
            return dynamic_cast<CCCBTextInput*>(node->getChildren().front());
        return nullptr;
    }
    // Replaces what the box holds, including a default text it starts with. The assertion returns
    // from this helper alone: a missing box marks the test failed, but the caller goes on.
    static void Type(CBaseCCBLayer* layer, const char* name, const std::string& text)
    {
        CCCBTextInput* box = Box(layer, name);
        ASSERT_NE(box, nullptr) << name;
        box->SetString(text);
    }
    // The error popup on top shows the text, localised when it is an id.
    void ExpectError(const std::string& textOrId)
    {
        // Errors go over every layer, on the scene's overlay; the newest is the last child.
        CErrorPopup* error = nullptr;
        // The loop has no early exit on purpose: it keeps the last match, so an older error still
        // on the overlay is not the one compared.
        if (kengine::Node* overlay = m_scene->GetSecondTopNode())
            for (kengine::Node* child : overlay->getChildren())
                if (auto* found = dynamic_cast<CErrorPopup*>(child))
                    error = found;
        // A missing overlay and an overlay without an error popup both end here.
        ASSERT_NE(error, nullptr) << "an error popup for " << textOrId;
        // The first two characters decide: "##IDS_VALIDATIONCODE_EXPIRED##" is looked up in the
        // localisation, while "Unknown Error" is compared as it stands.
        const std::string text = textOrId.compare(0, 2, "##") == 0 ? Localized(textOrId.c_str()) : textOrId;
        EXPECT_NE(kengine::TestDriver::findByLabelText(error, text), nullptr) << textOrId;
    }
    // The message popup on top shows the text; accepting it pops it and tells the listeners.
    void AcceptMessage(const char* id)
    {
        auto* message = Top<CLoginBasicPopup>();
        ASSERT_NE(message, nullptr) << "the message " << id;
        // A wrong text is recorded without stopping, so the message is still accepted and the rest
        // of the flow can be checked.
        EXPECT_NE(kengine::TestDriver::findByLabelText(message, Localized(id)), nullptr) << id;
        message->OnAccept(nullptr, 0);
        // These steps give the listeners time to open what follows, such as the confirmation after
        // the code message or the nick popup after the validation message.
        Step(30);
    }
    // The registration confirmation opened for the address, given a code and a good password
    // twice and accepted; its result.
    TVexaLatentResult<bool>* OpenAndConfirm(const std::string& email)
    {
        CConfirmRegisterPopup::TPopupInitInfo info;
        info.email = email;
        // The result is obtained before the popup is looked for, so the caller has one to inspect
        // even if the confirmation did not open.
        TVexaLatentResult<bool>* result = CConfirmRegisterPopup::ShowPopUp(info);
        Step(30);
        auto* confirm = Top<CConfirmRegisterPopup>();
        // Fatal assertions need a function returning void, hence the expectation followed by an
        // explicit null check.
        EXPECT_NE(confirm, nullptr) << "the confirmation opens";
        if (confirm == nullptr)
            return result;
        // In this popup "input" is the code, "input02" the password and "input03" its repetition.
        Type(confirm, "input", "123456");
        Type(confirm, "input02", "longsecret");
        Type(confirm, "input03", "longsecret");
        confirm->OnAccept(nullptr, 0);
        Step(30);
        return result;
    }
    // Reads through the game world, so it needs a created game and cannot be used where WithGame
    // answers false.
    int Premium() const { return m_mgr->GetGameWorldData()->GetPlayerData()->GetPremium(); }
    std::string Stored(const char* key) const { return m_store.GetStringForKey(key, "<none>"); }

    MemoryStore m_store;
    CScriptedAccountServer* m_scripted = nullptr;
};

// --- The checks and their order ---------------------------------------------------------------

struct CheckCase
{
    // Becomes part of the test's name, so it has to be unique in its table and made of letters,
    // digits and underscores.
    const char* name;
    // Opens the popup, fills it and presses accept.
    std::function<void(AccountPopups*)> fill;
    // Text or id in the form ExpectError takes.
    const char* error;
};

// Helpers that open one form, fill it and press accept. They are public because the lambdas in
// kChecks call them from outside the class. CheckCase is declared before this class and so passes
// the base type; the downcast in the lambdas holds because the parameterised tests run on a class
// derived from this one.
class AccountChecks : public AccountPopups, public ::testing::WithParamInterface<CheckCase>
{
public:
    // Shows the popup, lets it arrive and returns the one on top, or what Top gives when no popup
    // of that type is there.
    template <class T> T* Open(const typename T::TPopupInitInfo& info)
    {
        T::ShowPopUp(info);
        Step(30);
        return Top<T>();
    }
    void Fill(CBaseCCBLayer* layer, const std::vector<std::pair<const char*, std::string>>& boxes)
    {
        ASSERT_NE(layer, nullptr);
        for (const auto& box : boxes)
            Type(layer, box.first, box.second);
    }
    // The address is typed even when it is empty, which also replaces whatever the box started
    // with.
    void Create(const std::string& email)
    {
        auto* popup = Open<CAccountCreatePopup>(CAccountCreatePopup::TPopupInitInfo());
        Fill(popup, {{"input01", email}});
        popup->OnAccept(nullptr, 0);
    }
    void Confirm(const std::string& password, const std::string& again)
    {
        // This form has no address box: the address travels in the init info, so the password
        // checks are what can refuse here.
        CConfirmRegisterPopup::TPopupInitInfo info;
        info.email = "lerin@example.invalid";
        auto* popup = Open<CConfirmRegisterPopup>(info);
        Fill(popup, {{"input", "123456"}, {"input02", password}, {"input03", again}});
        popup->OnAccept(nullptr, 0);
    }
    // The box numbers are shifted against the other forms: "input00" is the address and "input01"
    // the current password. The current password is a fixed plausible one, leaving the three
    // arguments as the source of a refusal.
    void Change(const std::string& email, const std::string& password, const std::string& again)
    {
        auto* popup = Open<CChangePasswordPopup>(CChangePasswordPopup::TPopupInitInfo());
        Fill(popup, {{"input00", email}, {"input01", "oldsecret1"}, {"input02", password}, {"input03", again}});
        popup->OnAccept(nullptr, 0);
    }
    void WithCode(const std::string& password, const std::string& again)
    {
        CChangePasswordWithCodePopup::TPopupInitInfo info;
        info.email = "lerin@example.invalid";
        auto* popup = Open<CChangePasswordWithCodePopup>(info);
        Fill(popup, {{"input01", "123456"}, {"input02", password}, {"input03", again}});
        popup->OnAccept(nullptr, 0);
    }
    // The same three boxes as the reset form, but "input01" holds the login name here and the code
    // there.
    void LoginName(const std::string& login, const std::string& password, const std::string& again)
    {
        auto* popup = Open<CAccountCreateLoginPasswordPopup>(CAccountCreateLoginPasswordPopup::TPopupInitInfo());
        Fill(popup, {{"input01", login}, {"input02", password}, {"input03", again}});
        popup->OnAccept(nullptr, 0);
    }
    void Associate(const std::string& email, const std::string& password)
    {
        auto* popup = Open<CAccountAssociatePopup>(CAccountAssociatePopup::TPopupInitInfo());
        Fill(popup, {{"input01", email}});
        // An empty argument means the password box is left alone, not that an empty text is typed.
        // The case therefore tests the box's own starting content.
        if (!password.empty())
            Fill(popup, {{"input02", password}});
        popup->OnAccept(nullptr, 0);
    }
};

// The order of the checks shows in inputs that break two rules at once. "abc" with "abd" is both
// too short and mismatched: the confirmation, the reset with a code and the login name report the
// mismatch, while the password change reports the length. The confirmation case with six two-byte
// characters is twelve bytes long; a byte count would accept it, as "longsecret" passes with ten,
// so the length must be counted in code points.
const CheckCase kChecks[] = {
    {"CreateRefusesAnEmptyAddress", [](AccountPopups* t) { static_cast<AccountChecks*>(t)->Create(""); },
     "##IDS_LOGINERROR_EMAIL_INVALID##"},
    {"CreateRefusesAnAddressWithoutAt", [](AccountPopups* t) { static_cast<AccountChecks*>(t)->Create("lerin.example"); },
     "##IDS_LOGINERROR_EMAIL_INVALID##"},
    {"ConfirmReportsTheMismatchBeforeTheLength",
     [](AccountPopups* t) { static_cast<AccountChecks*>(t)->Confirm("abc", "abd"); }, "##IDS_LOGINERROR_PASS_MISMATCH##"},
    {"ConfirmCountsSixCodePointsAsShort",
     [](AccountPopups* t) { static_cast<AccountChecks*>(t)->Confirm("\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1",
                                                                   "\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1"); },
     "##IDS_LOGINERROR_PASS_INVALID##"},
    {"ChangeChecksTheLengthBeforeTheConfirmation",
     [](AccountPopups* t) { static_cast<AccountChecks*>(t)->Change("lerin@example.invalid", "abc", "abd"); },
     "##IDS_LOGINERROR_PASS_INVALID##"},
    {"ChangeRefusesAnAddressWithoutAt",
     [](AccountPopups* t) { static_cast<AccountChecks*>(t)->Change("lerin", "longsecret", "longsecret"); },
     "##IDS_LOGINERROR_EMAIL_INVALID##"},
    {"WithCodeChecksTheConfirmationFirst",
     [](AccountPopups* t) { static_cast<AccountChecks*>(t)->WithCode("abc", "abd"); }, "##IDS_LOGINERROR_PASS_MISMATCH##"},
    {"WithCodeRefusesAShortPassword", [](AccountPopups* t) { static_cast<AccountChecks*>(t)->WithCode("abc", "abc"); },
     "##IDS_LOGINERROR_PASS_INVALID##"},
    {"LoginNameRefusesAnAt",
     [](AccountPopups* t) { static_cast<AccountChecks*>(t)->LoginName("lerin@x", "longsecret", "longsecret"); },
     "##IDS_LOGINERROR_EMAIL_INVALID##"},
    {"LoginNameReportsTheMismatchBeforeTheLength",
     [](AccountPopups* t) { static_cast<AccountChecks*>(t)->LoginName("lerin", "abc", "abd"); },
     "##IDS_LOGINERROR_PASS_MISMATCH##"},
    {"LoginNameRefusesAShortPassword",
     [](AccountPopups* t) { static_cast<AccountChecks*>(t)->LoginName("lerin", "abc", "abc"); },
     "##IDS_LOGINERROR_PASS_INVALID##"},
    {"AssociateRefusesAnAddressWithoutAt",
     [](AccountPopups* t) { static_cast<AccountChecks*>(t)->Associate("lerin", "longsecret"); },
     "##IDS_LOGINERROR_EMAIL_INVALID##"},
    // The box starts empty: nothing the player did not type goes out as a password.
    {"AssociateRefusesAnUntouchedPasswordBox",
     [](AccountPopups* t) { static_cast<AccountChecks*>(t)->Associate("lerin@example.invalid", ""); },
     "##IDS_LOGINERROR_PASS_INVALID##"},
};

// One body for the whole table: the case supplies the form and the expected error, and the checks
// below hold whichever form it was.
TEST_P(AccountChecks, RefuseBeforeAnythingIsSent)
{
    const CheckCase& c = GetParam();
    c.fill(this);
    Step(30);
    ExpectError(c.error);
    // Covers the forms that would ask for a code mail.
    EXPECT_TRUE(m_scripted->mails.empty());
    EXPECT_EQ(Stored("emailConfirmationPending"), "<none>");
    // Covers the confirmation, whose effect would be an e-mail login on the logged account.
    EXPECT_EQ(m_server->GetLoggedUserInfo().FindAuthentication(CUserInfo::kAuthEmail), nullptr);
}

// The generator uses the case name, so a failure names the form and the rule instead of an index.
INSTANTIATE_TEST_SUITE_P(Forms, AccountChecks, ::testing::ValuesIn(kChecks),
                         [](const ::testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

// --- Refusals by code -------------------------------------------------------------------------

struct CodeCase
{
    const char* name;
    // Which scripted answer receives the code is up to the test: codeAnswer for sending,
    // emailAuthAnswer or resetAnswer for checking.
    int code;
    const char* error;
};

// Answers to the request for a code mail. They stay apart from the codes for checking because the
// same number reads differently there: 500 gives a sending error here and "Unknown Error" in the
// other table.
const CodeCase kSendCodes[] = {
    {"AddressInUse", 403, "##IDS_CREATEACOUNT_ERROR_EMAIL_ALREADY_USED##"},
    {"ServerFault", 500, "##IDS_CREATEACOUNT_ERROR_SENDING_CODE##"},
};

// An empty fixture of its own, since an instantiation binds a table to a whole suite: these tests
// must not run with the codes meant for checking.
class CreateRefused : public AccountPopups, public ::testing::WithParamInterface<CodeCase>
{
};

TEST_P(CreateRefused, ShowsItsErrorAndKeepsThePopup)
{
    // Set before accept is pressed, because the server reads it at the moment the request arrives.
    m_scripted->codeAnswer = GetParam().code;
    CVexaLatentObject* result = CAccountCreatePopup::ShowPopUp(CAccountCreatePopup::TPopupInitInfo());
    Step(30);
    auto* popup = Top<CAccountCreatePopup>();
    ASSERT_NE(popup, nullptr);
    Type(popup, "input01", "lerin@example.invalid");
    popup->OnAccept(nullptr, 0);
    Step(30);
    ExpectError(GetParam().error);
    // Exactly one entry: the request did reach the server, and the popup did not retry by itself.
    EXPECT_EQ(m_scripted->mails, std::vector<std::string>{"lerin@example.invalid welcome"});
    EXPECT_TRUE(result->IsPending()) << "the popup stays for another try";
    // The pending address is not stored when sending was refused. The forgotten-password popup
    // differs: it keeps the address even then.
    EXPECT_EQ(Stored("emailConfirmationPending"), "<none>");
    // The popup stays open after the refusal, so a lock left over from the request would keep the
    // player from trying again.
    EXPECT_EQ(m_scene->GetInputLocks(), 0);
}

INSTANTIATE_TEST_SUITE_P(Codes, CreateRefused, ::testing::ValuesIn(kSendCodes),
                         [](const ::testing::TestParamInfo<CodeCase>& info) { return info.param.name; });

// The last entry has no "##", so ExpectError looks for that literal text rather than a localised
// one.
const CodeCase kCheckCodes[] = {
    {"WrongCode", 401, "##IDS_CHANGEPASSWORDWITHCODE_INCORRECT_CODE##"},
    {"ExpiredCode", 404, "##IDS_VALIDATIONCODE_EXPIRED##"},
    {"AnythingElse", 500, "Unknown Error"},
};

class CodeRefused : public AccountPopups, public ::testing::WithParamInterface<CodeCase>
{
};

// Both tests of this suite run with the three codes above, so the confirmation and the reset must
// give the same text for the same code.
TEST_P(CodeRefused, ConfirmationShowsItsErrorAndKeepsThePendingCode)
{
    m_scripted->emailAuthAnswer = GetParam().code;
    // Both keys are put in the state a sent registration code leaves, so the checks below can show
    // that a refusal changes nothing and the same code can be tried again.
    m_store.SetValueForKey("emailConfirmationPending", "lerin@example.invalid");
    m_store.SetValueForKey("passwordConfirmationPending", true);
    CVexaLatentObject* result = OpenAndConfirm("lerin@example.invalid");
    ExpectError(GetParam().error);
    EXPECT_TRUE(result->IsPending());
    EXPECT_EQ(Stored("emailConfirmationPending"), "lerin@example.invalid");
    // The refusal must not leave a half-made login on the account.
    EXPECT_EQ(m_server->GetLoggedUserInfo().FindAuthentication(CUserInfo::kAuthEmail), nullptr);
}

TEST_P(CodeRefused, ResetShowsItsErrorAndKeepsThePendingAddress)
{
    // The reset has its own scripted answer; emailAuthAnswer plays no part in this test.
    m_scripted->resetAnswer = GetParam().code;
    m_store.SetValueForKey("emailConfirmationPending", "lerin@example.invalid");
    // False here, whereas a registration leaves this key true.
    m_store.SetValueForKey("passwordConfirmationPending", false);
    CChangePasswordWithCodePopup::TPopupInitInfo info;
    info.email = "lerin@example.invalid";
    CVexaLatentObject* result = CChangePasswordWithCodePopup::ShowPopUp(info);
    Step(30);
    auto* popup = Top<CChangePasswordWithCodePopup>();
    ASSERT_NE(popup, nullptr);
    Type(popup, "input01", "123456");
    Type(popup, "input02", "longsecret");
    Type(popup, "input03", "longsecret");
    popup->OnAccept(nullptr, 0);
    Step(30);
    ExpectError(GetParam().error);
    EXPECT_TRUE(result->IsPending());
    EXPECT_EQ(Stored("emailConfirmationPending"), "lerin@example.invalid");
}

INSTANTIATE_TEST_SUITE_P(Codes, CodeRefused, ::testing::ValuesIn(kCheckCodes),
                         [](const ::testing::TestParamInfo<CodeCase>& info) { return info.param.name; });

// --- Registration -----------------------------------------------------------------------------

TEST_F(AccountPopups, RegistrationConfirmsTheLoginGivesTheGiftOnceAndAsksForANick)
{
    // Taken before the registration so that the gift is checked as a difference: a player starting
    // with 10 must end with 60.
    const int premium = Premium();
    CAccountCreatePopup::TPopupInitInfo create;
    // Set against its default so that its way into the account record can be seen further down.
    create.noCommercial = true;
    CVexaLatentObject* created = CAccountCreatePopup::ShowPopUp(create);
    Step(30);
    auto* popup = Top<CAccountCreatePopup>();
    ASSERT_NE(popup, nullptr);
    // While a creation is pending, another call returns a result that has already failed, and the
    // popup on screen is left as it is. The next line makes a further refused call just to read
    // its code.
    EXPECT_TRUE(CAccountCreatePopup::ShowPopUp(create)->IsFailed()) << "one at a time";
    EXPECT_EQ(CAccountCreatePopup::ShowPopUp(create)->GetErrorCode(), -1);
    Type(popup, "input01", "lerin@example.invalid");
    popup->OnAccept(nullptr, 0);
    Step(30);
    // Both keys are already stored before the message is accepted, so a player who leaves now can
    // still confirm later.
    EXPECT_EQ(Stored("emailConfirmationPending"), "lerin@example.invalid");
    EXPECT_TRUE(m_store.GetBoolForKey("passwordConfirmationPending", false));
    // The choice is kept on the account as the text "true", not as a boolean.
    EXPECT_EQ(m_server->GetLoggedUserInfo().m_customProperties.at("noCommercial"), "true");
    AcceptMessage("##IDS_CREATEACOUNT_CODE_SENT##");

    auto* confirm = Top<CConfirmRegisterPopup>();
    ASSERT_NE(confirm, nullptr) << "the code sent leads to the confirmation";
    Type(confirm, "input", "123456");
    Type(confirm, "input02", "longsecret");
    Type(confirm, "input03", "longsecret");
    confirm->OnAccept(nullptr, 0);
    Step(30);
    // From here on the logged account itself is read, to show that the login was attached to it
    // and not merely announced.
    const CUserInfo& user = m_server->GetLoggedUserInfo();
    ASSERT_NE(user.FindAuthentication(CUserInfo::kAuthEmail), nullptr);
    EXPECT_EQ(user.FindAuthentication(CUserInfo::kAuthEmail)->m_strId, "lerin@example.invalid");
    EXPECT_EQ(user.m_customProperties.at("credentialsApproved"), "true");
    // The address is cleared to an empty text, which Stored tells apart from a key never written.
    EXPECT_EQ(Stored("emailConfirmationPending"), "");
    // The default is true on purpose: the expectation holds only if the key was really written as
    // false.
    EXPECT_FALSE(m_store.GetBoolForKey("passwordConfirmationPending", true));
    EXPECT_EQ(Stored("email"), "lerin@example.invalid");
    EXPECT_EQ(Premium(), premium + 50) << "the creation gift";
    EXPECT_GE(m_saves.saves, 1) << "the gift is saved at once";
    AcceptMessage("##IDS_VALIDATION_OK##");

    auto* nick = Top<CChangePopup>();
    ASSERT_NE(nick, nullptr) << "a player who never chose a nick is asked for one";
    // Accepting the validation message is not the end: the creation's result stays open across the
    // chain of popups.
    EXPECT_TRUE(created->IsPending()) << "the creation waits for the nick popup";
    // Closing without choosing a nick is enough: the creation below still succeeds.
    nick->OnCloseButton(nullptr, 0);
    Step(30);
    EXPECT_TRUE(created->IsSucceeded());
    EXPECT_EQ(m_scene->GetInputLocks(), 0);
}

// The same fixture without a game: SetUp stops after the backend, so there is no main data, no
// nick and no player to receive a gift.
class AccountPopupsBeforeAGame : public AccountPopups
{
protected:
    bool WithGame() const override { return false; }
};

TEST_F(AccountPopupsBeforeAGame, ConfirmationResolvesWithoutTheGift)
{
    // Guards the premise: with a game present the confirmation would stop at its message and the
    // test would prove nothing.
    ASSERT_EQ(m_mgr->GetMainData(), nullptr);
    TVexaLatentResult<bool>* result = OpenAndConfirm("lerin@example.invalid");
    // Resolved within the steps of OpenAndConfirm, since there is no message whose acceptance it
    // would wait for.
    ASSERT_TRUE(result->IsSucceeded());
    EXPECT_TRUE(result->GetResult());
    EXPECT_EQ(Top<CLoginBasicPopup>(), nullptr) << "no gift, no message";
}

TEST_F(AccountPopups, ClosingTheConfirmationEndsTheCreationAndKeepsTheCode)
{
    CVexaLatentObject* created = CAccountCreatePopup::ShowPopUp(CAccountCreatePopup::TPopupInitInfo());
    Step(30);
    Type(Top<CAccountCreatePopup>(), "input01", "lerin@example.invalid");
    Top<CAccountCreatePopup>()->OnAccept(nullptr, 0);
    Step(30);
    AcceptMessage("##IDS_CREATEACOUNT_CODE_SENT##");
    auto* confirm = Top<CConfirmRegisterPopup>();
    ASSERT_NE(confirm, nullptr);
    // Nothing is typed: the player leaves the confirmation for later.
    confirm->OnClose(nullptr, 0);
    Step(60);
    // The creation counts as done once the code is sent, even though the account has no e-mail
    // login yet. The kept keys are what allow the confirmation to be taken up again.
    EXPECT_TRUE(created->IsSucceeded());
    EXPECT_EQ(Stored("emailConfirmationPending"), "lerin@example.invalid");
    EXPECT_TRUE(m_store.GetBoolForKey("passwordConfirmationPending", false));
}

TEST_F(AccountPopups, ResendLetsTheCreationSendAgainAndOverwritesThePendingAddress)
{
    CVexaLatentObject* created = CAccountCreatePopup::ShowPopUp(CAccountCreatePopup::TPopupInitInfo());
    Step(30);
    Type(Top<CAccountCreatePopup>(), "input01", "lerin@example.invalid");
    Top<CAccountCreatePopup>()->OnAccept(nullptr, 0);
    Step(30);
    AcceptMessage("##IDS_CREATEACOUNT_CODE_SENT##");
    ASSERT_NE(Top<CConfirmRegisterPopup>(), nullptr);
    // Resending does not send by itself. It goes back to the creation popup below, which is still
    // pending, and the second mail leaves when that popup is accepted.
    Top<CConfirmRegisterPopup>()->OnResendCode(nullptr, 0);
    Step(30);
    auto* popup = Top<CAccountCreatePopup>();
    ASSERT_NE(popup, nullptr) << "the creation is on top again";
    EXPECT_TRUE(created->IsPending());
    Type(popup, "input01", "brennet@example.invalid");
    popup->OnAccept(nullptr, 0);
    Step(30);
    // One address is pending at a time: the second replaces the first, although two mails went
    // out.
    EXPECT_EQ(Stored("emailConfirmationPending"), "brennet@example.invalid");
    EXPECT_EQ(m_scripted->mails.size(), 2u);
}

// A message another popup showed does not move the creation on (it used to open the
// confirmation, or fail the creation, on any message).
TEST_F(AccountPopups, CreationWaitsOnlyForItsOwnMessage)
{
    CVexaLatentObject* created = CAccountCreatePopup::ShowPopUp(CAccountCreatePopup::TPopupInitInfo());
    Step(30);
    CLoginBasicPopup::TBPInitInfo other;
    other.text = "another popup's news";
    // Added directly, so the creation popup has not registered this message as its own.
    CLoginBasicPopup::AddPopUp(other);
    Step(30);
    ASSERT_NE(Top<CLoginBasicPopup>(), nullptr);
    // Accepting tells the listeners just as the creation's message would; the creation has to
    // recognise that it is not the one it waits for.
    Top<CLoginBasicPopup>()->OnAccept(nullptr, 0);
    Step(30);
    EXPECT_NE(Top<CAccountCreatePopup>(), nullptr);
    EXPECT_TRUE(created->IsPending());
}

TEST_F(AccountPopups, AFailedResetRequestKeepsTheAddressPending)
{
    // The same 500 that the creation reports as a sending error is shown by this popup as an
    // address not found.
    m_scripted->codeAnswer = 500;
    CForgotPasswordPopup::ShowPopUp(CForgotPasswordPopup::TPopupInitInfo());
    Step(30);
    auto* forgot = Top<CForgotPasswordPopup>();
    ASSERT_NE(forgot, nullptr);
    Type(forgot, "input01", "lerin@example.invalid");
    forgot->OnAccept(nullptr, 0);
    Step(30);
    ExpectError("##IDS_LOGINERROR_EMAIL_NOTFOUND##");
    // Stored although the mail was refused, so the address is written whatever the answer to the
    // request.
    EXPECT_EQ(Stored("emailConfirmationPending"), "lerin@example.invalid");
    EXPECT_EQ(m_scripted->mails, std::vector<std::string>{"lerin@example.invalid reset_password"});
}

TEST_F(AccountPopups, TheCodePopupKeepsThePendingAddressOnCloseAndClearsItOnCancel)
{
    // Closing runs before cancelling, and the key is written again at the start of each round, so
    // neither round depends on what the other left.
    for (bool cancel : {false, true})
    {
        m_store.SetValueForKey("emailConfirmationPending", "lerin@example.invalid");
        CChangePasswordWithCodePopup::TPopupInitInfo info;
        info.email = "lerin@example.invalid";
        CVexaLatentObject* result = CChangePasswordWithCodePopup::ShowPopUp(info);
        Step(30);
        auto* popup = Top<CChangePasswordWithCodePopup>();
        ASSERT_NE(popup, nullptr);
        if (cancel)
            popup->OnCancel(nullptr, 0);
        else
            popup->OnClose(nullptr, 0);
        Step(30);
        // Both ways out fail the result; what differs is the pending address, which cancelling
        // sets to "".
        EXPECT_TRUE(result->IsFailed());
        EXPECT_EQ(Stored("emailConfirmationPending"), cancel ? "" : "lerin@example.invalid") << cancel;
    }
}

TEST_F(AccountPopups, ManagementShowsTheGiftAndLoginNameTakenIsReported)
{
    CAccountManagePopup::ShowPopUp(CAccountManagePopup::TPopupInitInfo());
    Step(30);
    auto* manage = Top<CAccountManagePopup>();
    ASSERT_NE(manage, nullptr);
    // The same 50 that the registration test sees added to the player's premium, so the two have
    // to change together.
    EXPECT_NE(kengine::TestDriver::findByLabelText(manage, "+50 gems"), nullptr);
    // With the management on top this button closes it. With another popup above, it pops that one
    // instead, as the stacking test shows.
    manage->OnGuest(nullptr, 0);
    Step(30);
    EXPECT_EQ(Top<CAccountManagePopup>(), nullptr);

    // Set after the management part and before the form opens; it affects nothing but the login
    // name request.
    m_scripted->loginNameAnswer = 409;
    CVexaLatentObject* result =
        CAccountCreateLoginPasswordPopup::ShowPopUp(CAccountCreateLoginPasswordPopup::TPopupInitInfo());
    Step(30);
    auto* login = Top<CAccountCreateLoginPasswordPopup>();
    ASSERT_NE(login, nullptr);
    Type(login, "input01", "lerin");
    Type(login, "input02", "longsecret");
    Type(login, "input03", "longsecret");
    login->OnAccept(nullptr, 0);
    Step(30);
    ExpectError("##IDS_LOGIN_ALREADY_EXISTS##");
    // A taken name is not final: the form stays open for another one.
    EXPECT_TRUE(result->IsPending());
}
} // namespace

namespace
{
// --- Account record and the confirmation's ways out ---------------------------------------------

TEST_F(AccountPopups, AnAccountRecordNotSavedFailsTheCreationAndKeepsThePendingKeys)
{
    // The server refuses to change the account record while the mail itself is answered normally,
    // so the creation fails after the code has been requested.
    m_server->m_refuseUserChange = 500;
    CVexaLatentObject* created = CAccountCreatePopup::ShowPopUp(CAccountCreatePopup::TPopupInitInfo());
    Step(30);
    auto* popup = Top<CAccountCreatePopup>();
    ASSERT_NE(popup, nullptr);
    Type(popup, "input01", "lerin@example.invalid");
    popup->OnAccept(nullptr, 0);
    Step(30);
    ExpectError("##IDS_CREATEACOUNT_ERROR_UPDATING_USER##");
    // Unlike a refused mail, which leaves the result pending, this ends the creation with -1
    // although its popup remains visible.
    ASSERT_TRUE(created->IsFailed());
    EXPECT_EQ(created->GetErrorCode(), -1);
    // Compared with the earlier pointer, so a newly opened creation popup would not pass.
    EXPECT_EQ(Top<CAccountCreatePopup>(), popup) << "the popup stays on screen";
    EXPECT_EQ(Top<CConfirmRegisterPopup>(), nullptr);
    // The keys survive because the code was requested; it can still be confirmed later.
    EXPECT_EQ(Stored("emailConfirmationPending"), "lerin@example.invalid");
    EXPECT_TRUE(m_store.GetBoolForKey("passwordConfirmationPending", false));
    EXPECT_EQ(m_scene->GetInputLocks(), 0);
}

// Opened from the settings (no creation popup below), both ways to a new code open a fresh
// creation popup; only "another e-mail" forgets the pending code, even when the player then closes
// the new creation.
struct ReopenCase
{
    const char* name;
    // Picks the button: true presses "another e-mail", false presses resend.
    bool anotherEmail;
    // The value the confirmation's result carries. Both buttons succeed, so this is how a caller
    // tells them apart.
    bool answer;
    // Value of emailConfirmationPending after the new creation has been opened and closed again.
    const char* pendingAfter;
};

const ReopenCase kReopen[] = {
    {"ResendKeepsThePendingCode", false, false, "lerin@example.invalid"},
    {"AnotherEmailClearsBothKeys", true, true, ""},
};

class ConfirmationReopens : public AccountPopups, public ::testing::WithParamInterface<ReopenCase>
{
};

// The confirmation is shown directly, so there is no creation popup underneath to return to,
// unlike the resend test above.
TEST_P(ConfirmationReopens, AFreshCreationPopup)
{
    const ReopenCase& c = GetParam();
    m_store.SetValueForKey("emailConfirmationPending", "lerin@example.invalid");
    m_store.SetValueForKey("passwordConfirmationPending", true);
    CConfirmRegisterPopup::TPopupInitInfo info;
    info.email = "lerin@example.invalid";
    // Given a value other than the default so that the new creation popup shows whether it was
    // passed on.
    info.noCommercial = true;
    // Asks the confirmation to open a creation popup itself when the player wants a new code.
    info.reopenCreation = true;
    TVexaLatentResult<bool>* result = CConfirmRegisterPopup::ShowPopUp(info);
    Step(30);
    auto* confirm = Top<CConfirmRegisterPopup>();
    ASSERT_NE(confirm, nullptr);
    if (c.anotherEmail)
        confirm->OnAnotherEmail(nullptr, 0);
    else
        confirm->OnResendCode(nullptr, 0);
    Step(30);
    ASSERT_TRUE(result->IsSucceeded());
    EXPECT_EQ(result->GetResult(), c.answer);
    EXPECT_EQ(Top<CConfirmRegisterPopup>(), nullptr);
    auto* create = Top<CAccountCreatePopup>();
    ASSERT_NE(create, nullptr) << "a new creation popup";
    EXPECT_TRUE(create->GetNoCommercial()) << "the commercial-mail choice goes on";
    // Closed without sending, so the stored keys checked next come from the button alone and not
    // from a new request.
    create->OnClose(nullptr, 0);
    Step(30);
    EXPECT_EQ(Stored("emailConfirmationPending"), c.pendingAfter);
    // With resend the flag must still read true; with another e-mail it must read false. The
    // default is false, so a removed key would count as cleared as well.
    EXPECT_EQ(m_store.GetBoolForKey("passwordConfirmationPending", false), !c.anotherEmail);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ConfirmationReopens, ::testing::ValuesIn(kReopen),
                         [](const ::testing::TestParamInfo<ReopenCase>& info) { return info.param.name; });

TEST_F(AccountPopups, APlayerWhoChoseANickBeforeIsNotAskedAgain)
{
    // Overrides the false that SetUp gave for the same nick; the flag alone makes the difference.
    m_mgr->GetMainData()->SetNick("Zorvan", true);
    TVexaLatentResult<bool>* result = OpenAndConfirm("lerin@example.invalid");
    // The e-mail login is accepted by now, but the result waits until the message has been read.
    EXPECT_TRUE(result->IsPending()) << "the player reads the confirmation first";
    AcceptMessage("##IDS_VALIDATION_OK##");
    EXPECT_EQ(Top<CChangePopup>(), nullptr);
    ASSERT_TRUE(result->IsSucceeded());
    EXPECT_TRUE(result->GetResult());
    EXPECT_EQ(m_scene->GetCurrentLayer(), m_scene->GetRootLayer()) << "back to the root";
}

TEST_F(AccountPopups, TheMailConfirmationAnswersWhatTheCreationAnswers)
{
    // Runs the popup with both outcomes of the creation it opens: first closed at once, then taken
    // as far as a sent code.
    for (bool registered : {false, true})
    {
        CVexaLatentObject* result = CAccountMailConfirmPopup::ShowPopUp(CAccountMailConfirmPopup::TPopupInitInfo());
        Step(30);
        auto* mail = Top<CAccountMailConfirmPopup>();
        ASSERT_NE(mail, nullptr);
        mail->OnAccept(nullptr, 0);
        Step(30);
        auto* create = Top<CAccountCreatePopup>();
        ASSERT_NE(create, nullptr) << "accept opens the creation";
        // This path passes no choice about commercial mail, so the creation starts with the
        // default.
        EXPECT_FALSE(create->GetNoCommercial());
        if (registered)
        {
            Type(create, "input01", "lerin@example.invalid");
            create->OnAccept(nullptr, 0);
            Step(30);
            AcceptMessage("##IDS_CREATEACOUNT_CODE_SENT##");
            ASSERT_NE(Top<CConfirmRegisterPopup>(), nullptr);
            // Closed to confirm later: done as far as the creation goes.
            Top<CConfirmRegisterPopup>()->OnClose(nullptr, 0);
        }
        else
            create->OnClose(nullptr, 0);
        Step(30);
        // The outcome is passed through: a creation closed at once gives failure with -1, and one
        // whose code was sent gives success with 0.
        EXPECT_EQ(result->IsSucceeded(), registered) << registered;
        EXPECT_EQ(result->GetErrorCode(), registered ? 0 : -1) << registered;
        EXPECT_EQ(Top<CAccountMailConfirmPopup>(), nullptr) << registered;
        // Clears what is left above the root so that the second round starts from the same scene
        // as the first.
        m_scene->PopToRootLayer();
        Step(30);
    }
}

// --- Passwords ------------------------------------------------------------------------------

class PasswordPopups : public AccountPopups
{
protected:
    // The logged account with an e-mail login and its password, as a registration leaves it.
    void SetUp() override
    {
        // Has to run first: it prepares the server that the next line attaches the login to.
        AccountPopups::SetUp();
        // emailAuthAnswer is still 0 here, so the local backend attaches the login and knows
        // "oldsecret1" as the password the change tests start from.
        ASSERT_TRUE(Succeeds(m_server->SetUserEmailAuth("lerin@example.invalid", "oldsecret1", "123456")));
    }
    // Fills the change form with the new password typed twice. It works whether or not the form is
    // already open: a second ShowPopUp fails while one is pending, and Top then finds the first.
    // Tests that need the result open the form themselves and keep it.
    CChangePasswordPopup* OpenChange(const std::string& current, const std::string& password)
    {
        CChangePasswordPopup::ShowPopUp(CChangePasswordPopup::TPopupInitInfo());
        Step(30);
        auto* popup = Top<CChangePasswordPopup>();
        if (popup == nullptr)
            return nullptr;
        Type(popup, "input00", "lerin@example.invalid");
        Type(popup, "input01", current);
        Type(popup, "input02", password);
        Type(popup, "input03", password);
        return popup;
    }
};

TEST_F(PasswordPopups, AChangeSucceedsOnceItsMessageIsRead)
{
    CVexaLatentObject* result = CChangePasswordPopup::ShowPopUp(CChangePasswordPopup::TPopupInitInfo());
    Step(30);
    // Shown with the first popup still open, which is also the state in which OpenChange is called
    // below.
    ASSERT_TRUE(CChangePasswordPopup::ShowPopUp(CChangePasswordPopup::TPopupInitInfo())->IsFailed()) << "one at a time";
    auto* popup = OpenChange("oldsecret1", "newsecret2");
    ASSERT_NE(popup, nullptr);
    popup->OnAccept(nullptr, 0);
    Step(30);
    // The change has been made but not yet acknowledged; the result follows the message, not the
    // server's answer.
    EXPECT_TRUE(result->IsPending());
    AcceptMessage("##IDS_CHANGEPASSWORD_OK##");
    EXPECT_TRUE(result->IsSucceeded());
    EXPECT_EQ(Top<CChangePasswordPopup>(), nullptr);
    EXPECT_EQ(m_scene->GetInputLocks(), 0);
    // The new password is the one the backend now takes.
    VexaServer::CVexaServer::SLoginCredentials login;
    login.m_strAuthType = CUserInfo::kAuthEmail;
    login.m_strAuthId = "lerin@example.invalid";
    login.m_strPassword = "newsecret2";
    // Logging in afresh proves that the backend stored the new password, which the popup's success
    // alone would not.
    EXPECT_TRUE(Succeeds(m_server->Login(login)));
}

TEST_F(PasswordPopups, AWrongCurrentPasswordIsReportedAndKeepsThePopup)
{
    CVexaLatentObject* result = CChangePasswordPopup::ShowPopUp(CChangePasswordPopup::TPopupInitInfo());
    Step(30);
    // Long enough and properly repeated, so the form's own checks pass and the refusal comes from
    // the backend comparing the current password.
    auto* popup = OpenChange("notmine99", "newsecret2");
    ASSERT_NE(popup, nullptr);
    popup->OnAccept(nullptr, 0);
    Step(30);
    ExpectError("##IDS_CHANGEPASSWORD_INVALID_OLD_PASSWORD##");
    EXPECT_TRUE(result->IsPending());
    // The very same popup is still on top, so the player can correct the password without opening
    // it again.
    EXPECT_EQ(Top<CChangePasswordPopup>(), popup);
    EXPECT_EQ(m_scene->GetInputLocks(), 0);
}

TEST_F(PasswordPopups, TheForgottenPasswordLeadsToTheCodePopupAndLeavesWithIt)
{
    CForgotPasswordPopup::TPopupInitInfo info;
    // Passing an address does not prefill the box: the check on its default text below runs with
    // this address set.
    info.email = "lerin@example.invalid";
    CForgotPasswordPopup::ShowPopUp(info);
    Step(30);
    auto* forgot = Top<CForgotPasswordPopup>();
    ASSERT_NE(forgot, nullptr);
    EXPECT_EQ(Box(forgot, "input01")->GetString(), Localized("##IDS_DEFAULTEMAIL##")) << "the box starts on its default";
    Type(forgot, "input01", "lerin@example.invalid");
    forgot->OnAccept(nullptr, 0);
    Step(30);
    EXPECT_EQ(m_scripted->mails, std::vector<std::string>{"lerin@example.invalid reset_password"});
    EXPECT_EQ(Stored("emailConfirmationPending"), "lerin@example.invalid");
    AcceptMessage("##IDS_FORGOTPASS_VALIDATIONCODE_SENT##");
    auto* code = Top<CChangePasswordWithCodePopup>();
    ASSERT_NE(code, nullptr) << "the code popup follows the notice";
    // The code popup is configured to slide the forgotten-password popup beneath it, which is
    // still there and leaves together with it.
    EXPECT_TRUE(code->GetDisplayConfig().slideBelow);
    // Closed without a reset: the forgotten-password popup goes too, back to what opened it.
    code->OnClose(nullptr, 0);
    Step(30);
    EXPECT_EQ(Top<CForgotPasswordPopup>(), nullptr);
    EXPECT_EQ(m_scene->GetCurrentLayer(), m_scene->GetRootLayer());
    EXPECT_EQ(Stored("emailConfirmationPending"), "lerin@example.invalid") << "closing keeps the pending address";
}

// --- Management and login name --------------------------------------------------------------

TEST_F(AccountPopups, TheManagementStacksItsPopupsAndTheGuestButtonPopsTheTop)
{
    // The first popup of the stack; the pointer kept to it stays usable while others open and
    // close above it.
    CAccountManagePopup::ShowPopUp(CAccountManagePopup::TPopupInitInfo());
    Step(30);
    auto* manage = Top<CAccountManagePopup>();
    ASSERT_NE(manage, nullptr);
    manage->OnCreate(nullptr, 0);
    Step(30);
    auto* create = Top<CAccountCreatePopup>();
    ASSERT_NE(create, nullptr) << "pushed above the management";
    EXPECT_FALSE(create->GetNoCommercial());
    // Pressed on the management while the creation lies above. The button pops the top layer,
    // whichever that is, so the management itself remains.
    manage->OnGuest(nullptr, 0);
    Step(30);
    EXPECT_EQ(Top<CAccountManagePopup>(), manage) << "the guest button popped the creation on top";
    manage->OnAlreadyHave(nullptr, 0);
    Step(30);
    EXPECT_NE(Top<CAccountAssociatePopup>(), nullptr);
    // The refusal applies while the first association is pending; the popup already open is not
    // affected and is closed next.
    EXPECT_TRUE(CAccountAssociatePopup::ShowPopUp(CAccountAssociatePopup::TPopupInitInfo())->IsFailed())
        << "a second association while one is pending";
    Top<CAccountAssociatePopup>()->OnClose(nullptr, 0);
    Step(30);
    // Back at the bottom of the stack, this handler closes the management itself.
    manage->OnBack(nullptr, 0);
    Step(30);
    EXPECT_EQ(Top<CAccountManagePopup>(), nullptr);
}

TEST_F(AccountPopups, ALoginNameAttachedAnswersAndCloses)
{
    CVexaLatentObject* result =
        CAccountCreateLoginPasswordPopup::ShowPopUp(CAccountCreateLoginPasswordPopup::TPopupInitInfo());
    Step(30);
    auto* login = Top<CAccountCreateLoginPasswordPopup>();
    ASSERT_NE(login, nullptr);
    // The box starts on a default text, which typing replaces.
    EXPECT_EQ(Box(login, "input01")->GetString(), Localized("##IDS_DEFAULT_LOGIN##"));
    Type(login, "input01", "lerin");
    Type(login, "input02", "longsecret");
    Type(login, "input03", "longsecret");
    login->OnAccept(nullptr, 0);
    Step(30);
    // No message has to be accepted here: unlike the password change, the form resolves and closes
    // as soon as the login name is attached.
    EXPECT_TRUE(result->IsSucceeded());
    EXPECT_EQ(Top<CAccountCreateLoginPasswordPopup>(), nullptr);
    EXPECT_EQ(m_scene->GetInputLocks(), 0);
}
} // namespace
