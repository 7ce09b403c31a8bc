// The developer login popup of the start-up scene, shown in place of the silent login when the
// game service's always-login-popup flag is set: a device id and token, an e-mail and password
// or a second device token log in; a fresh guest account can be started; and an account can be
// reset so that its next start creates a new game. The token and the password are masked.
#pragma once

#include "view/gui/BaseCCBLayer.h"

#include "server/VexaServer.h"
#include "system/core/VexaLatentResult.h"

#include "kengine/ControlButton.h"

#include <string>

class CCCBTextInput;
class CShadowLabel;
class CVexaLatentObject;

namespace kengine
{
class LabelTTF;
}

class CDebugLoginPopup : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "debugLoginPopup";
    static constexpr const char* kCCBFile = "common/resources/layout/popups/debugLoginPopup.ccbi";
    static constexpr const char* kEmptyText = "<empty>";

    typedef VexaServer::CVexaServer::SLoginCredentials SLoginCredentials;

    class TPopupInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        std::string deviceId;
        std::string deviceToken;
        std::string email;
        std::string password;
        std::string secondTokenId;
    };

    // What the five fields hold as the buttons read them.
    struct SFields
    {
        std::string id;
        std::string token;
        std::string email;
        std::string password;
        std::string secondToken;
    };

    static TVexaLatentResult<SLoginCredentials> ms_openLResult;

    // The shared failed result (-1) while the class result is pending or the popup cannot open.
    static TVexaLatentResult<SLoginCredentials>* OpenPopup(const TPopupInitInfo& info);

    // The credentials of each button, and whether the button asks first about a new guest.
    static SLoginCredentials BuildCredentialsByInternal(const SFields& fields);
    static SLoginCredentials BuildCredentialsByInternal2(const SFields& fields);
    static SLoginCredentials BuildCredentialsByEmail(const SFields& fields);
    // The first filled group: e-mail, else device id, else second token; empty otherwise.
    static SLoginCredentials BuildCredentialsForReset(const SFields& fields);
    static bool AsksBeforeInternal(const SFields& fields);
    static bool AsksBeforeInternal2(const SFields& fields);

    ~CDebugLoginPopup() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    TDisplayConfig GetDisplayConfig() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    kengine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(kengine::Object*, const char*) override { return nullptr; }
    kengine::SEL_ControlHandler onResolveCCBCCControlSelector(kengine::Object* target, const char* name) override;
    const TMemberTable* GetMemberTable() const override;
    void _OnOpened() { m_owing = true; }

    void OnLoginInternalButton(kengine::Object* sender, unsigned int event);
    void OnLoginInternal2Button(kengine::Object* sender, unsigned int event);
    void OnLoginEmailButton(kengine::Object* sender, unsigned int event);
    void OnResetButton(kengine::Object* sender, unsigned int event);

    SFields ReadFields() const;
    CCCBTextInput* GetField(int index) const;

private:
    void _Finish(bool success, const SLoginCredentials& credentials);
    void OnNewGuestInternalCB(CVexaLatentObject* result);
    void OnNewGuestInternal2CB(CVexaLatentObject* result);
    void OnResetConfirmCB(CVexaLatentObject* result);
    void OnResetLoggedCB(CVexaLatentObject* result);
    void OnResetUserLoadedCB(CVexaLatentObject* result);
    void OnResetUserSavedCB(CVexaLatentObject* result);
    void _AskNewGuest(void (CDebugLoginPopup::*handler)(CVexaLatentObject*));

    bool m_owing = false;
    bool m_resetting = false;
    CShadowLabel* m_title = nullptr;
    kengine::LabelTTF* m_captions[5] = {};
    CCCBTextInput* m_id = nullptr;
    CCCBTextInput* m_token = nullptr;
    CCCBTextInput* m_email = nullptr;
    CCCBTextInput* m_password = nullptr;
    CCCBTextInput* m_secondToken = nullptr;
    kengine::ControlButton* m_login = nullptr;
    kengine::ControlButton* m_loginEmail = nullptr;
    kengine::ControlButton* m_loginSecond = nullptr;
    kengine::ControlButton* m_reset = nullptr;
};
