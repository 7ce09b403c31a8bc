// What the account popups share: the stored keys of a registration or reset in flight, the text
// boxes' settings, the mail templates by the under-age flag, the error and message popups, the
// opener frame of a plain result, and the switch to another account (the new credentials log in
// first; the old user is forgotten only after that login succeeded).
#pragma once

#include "view/gui/BaseCCBLayer.h"
#include "view/gui/CCBTextInput.h"
#include "view/gui/GameScene.h"

#include "server/VexaServer.h"
#include "system/core/VexaLatentObject.h"

#include <string>

class CLoginBasicPopup;
class CVexaKeyValueStore;

namespace accountfamily
{
const char* const kKeyEmailPending = "emailConfirmationPending";
const char* const kKeyPasswordPending = "passwordConfirmationPending";
const char* const kKeyEmail = "email";
// The touch priority every popup of the family takes.
constexpr int kTouchPriority = 3;

enum EBox
{
    eBoxEmail,
    eBoxLogin,
    eBoxCode,
    eBoxPassword,
};
CCCBTextInput::STIInitInfo BoxInfo(EBox box);
// Configures the box (a null box is skipped); the box is ended with the popup.
void InitBox(CBaseCCBLayer* owner, CCCBTextInput* box, EBox box_kind);
std::string BoxText(const CCCBTextInput* box);

bool UnderAge();
// The localised e-mail caption: the parent's address for an under-age player.
std::string EmailLabel();
// The mail template setting for a registration or a password reset, by the under-age flag.
std::string MailTemplate(bool reset);
std::string LanguageCode();

CVexaKeyValueStore* Store();
// Writes the pending address (and, when `registration` is given, its kind) and saves.
void StorePending(const std::string& email);
void StorePending(const std::string& email, bool registration);
std::string PendingEmail();
bool PendingIsRegistration();

VexaServer::CVexaServer* Server();
// The server client's logged user, or null.
VexaServer::CUserInfo* LoggedUser();

// An id ("##...##") is localised, any other text shown as it stands.
std::string Text(const std::string& textOrId);
void ShowError(const std::string& textOrId);
CLoginBasicPopup* ShowMessage(const std::string& textOrId);
// Pops the layer (the top one for null) off the current scene; PopToRoot every layer above its root.
void Pop(CBaseCCBLayer* layer = nullptr);
void PopToRoot();
// The error of a rejected code: 401 wrong, 404 expired, anything else unknown.
std::string CodeErrorText(int code);

// A scene input lock the popup gives back however it leaves.
class CInputLock
{
public:
    ~CInputLock() { Release(); }
    void Take();
    void Release();

private:
    int m_locks = 0;
};

// The frame of the popups with a plain result: the shared failed result (-1) while the class's
// result is pending or without a scene or layer.
template <class T> CVexaLatentResult* Open(CVexaLatentResult& shared, const CSceneLayer::TInitInfo& info)
{
    if (shared.IsPending())
        return CVexaLatentResult::FailedResult(-1);
    CGameScene* scene = CBaseCCBLayer::OpeningScene(CBaseCCBLayer::eOnCurrentScene);
    T* popup = scene != nullptr ? CBaseCCBLayer::TakeLayer<T>() : nullptr;
    if (popup == nullptr || !popup->Init(info))
        return CVexaLatentResult::FailedResult(-1);
    shared.Init();
    popup->_OnOpened();
    scene->PushLayer(popup, false);
    return &shared;
}

// Logs in with `credentials` through the server client. Only when that succeeded: the running
// game ends, the old user is forgotten (ObliterateUserDataStorage), the credentials are stored
// and a new start-up scene replaces the running one; `who` names the caller in the log. A failed
// login changes nothing stored and logs the device's own account back in. The result answers
// the login (its code on failure); a second call while one runs gets the shared failed result.
CVexaLatentResult* SwitchAccount(const VexaServer::CVexaServer::SLoginCredentials& credentials, const char* who);
} // namespace accountfamily
