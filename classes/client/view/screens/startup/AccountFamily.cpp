/*
 * Implements the helpers behind the account popups and the switch from one account to another. The
 * small functions read the configuration, terms, key-value store and current scene afresh on each
 * call and fall back to a default when one of them is missing. The switch is a chain of
 * asynchronous steps held by one static object: save the running game, log in, then either replace
 * the user and the scene or restore the old login. Its state is shared, so a second switch is
 * refused until the first has answered.
 */
#include "view/screens/startup/AccountFamily.h"

#include "view/screens/startup/AccountPopups.h"

#include "view/screens/StartupScene.h"

#include "view/gui/BasicPopups.h"
#include "view/gui/GameScene.h"
#include "view/gui/GameViewDirector.h"

#include "data/DataServices.h"
#include "data/GameDataMgr.h"
#include "server/GameService.h"
#include "server/UserInfo.h"
#include "server/VexaKeyValueStore.h"
#include "system/GlobalConfig.h"
#include "system/LocalizationMgr.h"
#include "system/SystemMgr.h"
#include "system/Terms.h"
#include "system/core/VexaLogger.h"

#include <memory>

using VexaServer::CUserInfo;

namespace accountfamily
{
// E-mail and login boxes differ in their default text alone: both take 35 characters of class 4.
// The password box sets a hint instead of a text, so an untouched box does not hand its prompt
// over as a password.
CCCBTextInput::STIInitInfo BoxInfo(EBox box)
{
    CCCBTextInput::STIInitInfo info;
    info.clearOnEdit = true;
    switch (box)
    {
    case eBoxEmail:
    case eBoxLogin:
        info.text = CSceneLayer::Localized(box == eBoxEmail ? "##IDS_DEFAULTEMAIL##" : "##IDS_DEFAULT_LOGIN##");
        info.maxLength = 35;
        info.charClass = 4;
        break;
    case eBoxCode:
        info.text = CSceneLayer::Localized("##IDS_DEFAULTCODE##");
        info.maxLength = 25;
        info.charClass = 3;
        break;
    case eBoxPassword:
        info.hint = CSceneLayer::Localized("##IDS_DEFAULTPASS##");
        info.maxLength = 25;
        info.password = true;
        info.charClass = 3;
        break;
    }
    return info;
}

void InitBox(CBaseCCBLayer* owner, CCCBTextInput* box, EBox kind)
{
    if (owner != nullptr && box != nullptr)
        owner->InitComponent(box, BoxInfo(kind));
}

std::string BoxText(const CCCBTextInput* box)
{
    // A box missing from the layout reads as empty text, so callers need no null check of their
    // own.
    return box != nullptr ? box->GetString() : std::string();
}

bool UnderAge()
{
    CSystemMgr* system = CSystemMgr::GetInstance();
    const CTerms* terms = system != nullptr ? system->GetTerms() : nullptr;
    // Without a system manager or terms the player counts as of age, which selects the ordinary
    // labels and mail templates.
    return terms != nullptr && terms->IsUnderAge();
}

std::string EmailLabel()
{
    return CSceneLayer::Localized(UnderAge() ? "##IDS_PARENT_EMAIL_LABEL##" : "##IDS_EMAIL_LABEL##");
}

std::string MailTemplate(bool reset)
{
    const CGlobalConfig* config = CGlobalConfig::GetInstance();
    const bool under = UnderAge();
    // Built-in names stand in when there is no configuration: a reset for an under-age player
    // gives "reset_password_underage", a registration for anyone else "welcome".
    if (config == nullptr)
        return reset ? (under ? "reset_password_underage" : "reset_password") : (under ? "welcome_underage" : "welcome");
    const CGlobalConfig::SGameSettings& settings = config->GetGameSettings();
    if (reset)
        return under ? settings.m_changePasswordMailUnderageTemplate : settings.m_changePasswordMailTemplate;
    return under ? settings.m_registerNewMailUnderageTemplate : settings.m_registerNewMailTemplate;
}

std::string LanguageCode()
{
    const CLocalizationMgr* texts = CLocalizationMgr::GetInstance();
    return texts != nullptr ? texts->GetLanguageServerCode() : std::string();
}

CVexaKeyValueStore* Store()
{
    // The service's store is the one it gave the data manager; before a connection, the latter's.
    CGameService* service = CGameService::GetInstance();
    if (service != nullptr && service->GetKeyValueStore() != nullptr)
        return service->GetKeyValueStore();
    const CGameDataMgr* data = CGameDataMgr::GetInstance();
    return data != nullptr ? data->GetKeyValueStore() : nullptr;
}

// Leaves the stored kind as it was: after a registration was stored as true, a call with just an
// address keeps PendingIsRegistration true.
void StorePending(const std::string& email)
{
    if (CVexaKeyValueStore* store = Store())
    {
        store->SetValueForKey(kKeyEmailPending, email);
        store->SaveToFile();
    }
}

void StorePending(const std::string& email, bool registration)
{
    if (CVexaKeyValueStore* store = Store())
    {
        store->SetValueForKey(kKeyEmailPending, email);
        store->SetValueForKey(kKeyPasswordPending, registration);
        // Saved once after both values are set, so the file does not get the new address with the
        // old kind in between.
        store->SaveToFile();
    }
}

std::string PendingEmail()
{
    const CVexaKeyValueStore* store = Store();
    return store != nullptr ? store->GetStringForKey(kKeyEmailPending, "") : std::string();
}

bool PendingIsRegistration()
{
    const CVexaKeyValueStore* store = Store();
    // False also when nothing is stored, so this alone does not prove that a reset is pending;
    // PendingEmail tells whether there is an address at all.
    return store != nullptr && store->GetBoolForKey(kKeyPasswordPending, false);
}

VexaServer::CVexaServer* Server()
{
    return CDataServices::GetServer();
}

CUserInfo* LoggedUser()
{
    VexaServer::CVexaServer* server = Server();
    // The const is cast away so that callers can update the client's own record in place. A
    // pointer that is not null does not mean somebody is logged in: that shows in m_strId, which
    // _LogBackIn tests.
    return server != nullptr ? const_cast<CUserInfo*>(&server->GetLoggedUserInfo()) : nullptr;
}

std::string Text(const std::string& textOrId)
{
    // More than four characters are needed, so that "####", which has no name between its marks,
    // is shown as it stands while "##A##" is looked up. The closing marks are not checked.
    if (textOrId.size() > 4 && textOrId.compare(0, 2, "##") == 0)
        return CSceneLayer::Localized(textOrId.c_str());
    return textOrId;
}

void ShowError(const std::string& textOrId)
{
    CErrorPopup::TBPInitInfo error;
    error.title = CSceneLayer::Localized("##IDS_GEN_ERROR##");
    error.text = Text(textOrId);
    error.showReportLink = false;
    CErrorPopup::CreateAndAddPopUp(error);
}

void Pop(CBaseCCBLayer* layer)
{
    if (CGameScene* scene = CBaseCCBLayer::OpeningScene(CBaseCCBLayer::eOnCurrentScene))
        scene->PopLayer(layer);
}

void PopToRoot()
{
    if (CGameScene* scene = CBaseCCBLayer::OpeningScene(CBaseCCBLayer::eOnCurrentScene))
        scene->PopToRootLayer();
}

CLoginBasicPopup* ShowMessage(const std::string& textOrId)
{
    CLoginBasicPopup::TBPInitInfo message;
    message.text = Text(textOrId);
    return CLoginBasicPopup::AddPopUp(message);
}

// The result is meant for Text or ShowError: the two ids get localised there, and "Unknown Error"
// passes through because it does not start with "##".
std::string CodeErrorText(int code)
{
    if (code == 401)
        return "##IDS_CHANGEPASSWORDWITHCODE_INCORRECT_CODE##";
    if (code == 404)
        return "##IDS_VALIDATIONCODE_EXPIRED##";
    return "Unknown Error";
}

void CInputLock::Take()
{
    if (CGameScene* scene = CBaseCCBLayer::OpeningScene(CBaseCCBLayer::eOnCurrentScene))
    {
        scene->LockInput();
        // Counted only when a scene really was locked, so Release hands back exactly as many locks
        // as were taken: two calls with a scene need two unlocks.
        ++m_locks;
    }
}

// Ends with a count of zero even without a scene, so a further call does nothing. That lets a
// callback, End and the destructor each call it.
void CInputLock::Release()
{
    CGameScene* scene = CBaseCCBLayer::OpeningScene(CBaseCCBLayer::eOnCurrentScene);
    for (; m_locks > 0; --m_locks)
        if (scene != nullptr)
            scene->UnlockInput();
    m_locks = 0;
}

namespace
{
// One switch at a time, owned here: the popup that asked may be gone when the answer comes.
class CAccountSwitcher
{
public:
    CVexaLatentResult* Start(const VexaServer::CVexaServer::SLoginCredentials& credentials, const char* who)
    {
        VexaServer::CVexaServer* server = Server();
        // Refused before anything is written, so the credentials and the result of a switch
        // already under way stay intact.
        if (m_result.IsPending() || server == nullptr || CGameService::GetInstance() == nullptr)
            return CVexaLatentResult::FailedResult(-1);
        m_result.Init();
        m_credentials = credentials;
        m_who = who != nullptr ? who : "account";
        // The running game is saved first, while it is still the logged account's.
        CGameService* service = CGameService::GetInstance();
        CVexaLatentObject* save =
            service->IsGameStarted() && service->IsGameLoaded() ? service->SaveGameData(true) : nullptr;
        if (save != nullptr && save->IsPending())
        {
            // Noted before the delegate is added, because OnSavedCB ignores a result that is not
            // the one noted here.
            m_pSave = save;
            save->AddOnReadyDelegate(this, &CAccountSwitcher::OnSavedCB);
        }
        else
            _Login();
        // Points into the static switcher, so it stays valid after the popup that asked has gone.
        // The next accepted call starts the same object again.
        return &m_result;
    }

private:
    void OnSavedCB(CVexaLatentObject* result)
    {
        if (result != m_pSave)
            return;
        m_pSave = nullptr;
        // A failed save is logged and does not stop the switch; the login follows either way.
        if (!result->IsSucceeded())
            VexaLogger("WARN", "%s: the game was not saved before the switch (code %d)", m_who.c_str(),
                       result->GetErrorCode());
        _Login();
    }

    void _Login()
    {
        // Looked up again, since a save may have run between Start and this point.
        VexaServer::CVexaServer* server = Server();
        if (server == nullptr)
        {
            m_result.Resolve(false, -1);
            return;
        }
        VexaLogger("INFO", "%s: logging in with the new %s credentials", m_who.c_str(),
                   m_credentials.m_strAuthType.c_str());
        m_pLogin = server->Login(m_credentials);
        m_pLogin->AddOnReadyDelegate(this, &CAccountSwitcher::OnLoginCB);
    }

    void OnLoginCB(CVexaLatentObject* result)
    {
        if (result != m_pLogin)
            return;
        m_pLogin = nullptr;
        CGameService* service = CGameService::GetInstance();
        if (!result->IsSucceeded() || service == nullptr)
        {
            // A failure without a code of its own is reported as 1, so the caller does not see 0
            // with a failed result: 0 becomes 1, 401 stays 401.
            const int code = result->GetErrorCode() != 0 ? result->GetErrorCode() : 1;
            VexaLogger("WARN", "%s: the new credentials were refused (code %d); nothing changed", m_who.c_str(), code);
            // The password is not kept beyond the attempt; the success path clears it too, once
            // the service has been given the credentials.
            m_credentials = VexaServer::CVexaServer::SLoginCredentials();
            _LogBackIn();
            m_result.Resolve(false, code);
            return;
        }
        // The order matters: the game ends while its user's data still exists, then that data is
        // wiped, and the new credentials are set last so that the wipe cannot take them along.
        service->ExitGame();
        service->ObliterateUserDataStorage();
        service->SetLoginCredentials(m_credentials);
        m_credentials = VexaServer::CVexaServer::SLoginCredentials();
        VexaLogger("INFO", "%s: logged in; the previous user forgotten", m_who.c_str());
        // Answered before the scene goes, so the popup that asked hears it while it is alive.
        m_result.Resolve(true);
        CGameViewDirector* director = CGameViewDirector::GetInstance();
        CGameScene* startup =
            director != nullptr ? CGameScene::CreateAndInit<CStartupScene>(CGameScene::TInitInfo()) : nullptr;
        // The new scene is made before the old ones are touched, so a failure here leaves the
        // running scene in place. Scenes above the root are popped first, so the replacement does
        // not merely cover the old account's scenes.
        if (startup != nullptr)
        {
            director->PopToRootScene();
            director->ReplaceScene(startup);
        }
        else
            VexaLogger("ERROR", "%s: no start-up scene to log in from", m_who.c_str());
    }

    // A refused login may have logged the server client out: the device's own account (the
    // service's credentials, untouched) logs in again so the running game keeps its session.
    void _LogBackIn()
    {
        VexaServer::CVexaServer* server = Server();
        CGameService* service = CGameService::GetInstance();
        // A user id that is still set means the refused attempt left the old session standing, so
        // no second login is sent.
        if (server == nullptr || service == nullptr || !server->GetLoggedUserInfo().m_strId.empty())
            return;
        const VexaServer::CVexaServer::SLoginCredentials& own = service->GetLoginCredentials();
        // Without an id the device has no account of its own to go back to.
        if (own.m_strAuthId.empty())
            return;
        // Not noted in m_pLogin, so OnLoginCB plays no part in it. The caller's failure is
        // resolved without waiting for this login, whose own failure goes to the log.
        CVexaLatentObject* again = server->Login(own);
        again->AddOnReadyDelegate(this, &CAccountSwitcher::OnLoggedBackCB);
    }

    void OnLoggedBackCB(CVexaLatentObject* result)
    {
        if (!result->IsSucceeded())
            VexaLogger("WARN", "%s: the device's own account did not log in again (code %d)", m_who.c_str(),
                       result->GetErrorCode());
    }

    CVexaLatentResult m_result;
    CVexaLatentObject* m_pLogin = nullptr;
    CVexaLatentObject* m_pSave = nullptr;
    VexaServer::CVexaServer::SLoginCredentials m_credentials;
    std::string m_who;
};

CAccountSwitcher& Switcher()
{
    // Built on first use and kept until the program ends, so the delegates bound to it do not
    // outlive their target.
    static CAccountSwitcher switcher;
    return switcher;
}
} // namespace

CVexaLatentResult* SwitchAccount(const VexaServer::CVexaServer::SLoginCredentials& credentials, const char* who)
{
    return Switcher().Start(credentials, who);
}
} // namespace accountfamily
