// The ways on from a device account: the management popup (create an e-mail account, log into
// one, or go on as a guest), the association popup (log this device into an e-mail account) and
// the login-name popup (a login name and a password for the device account).
#pragma once

#include "view/gui/BaseCCBLayer.h"

#include "view/screens/startup/AccountFamily.h"

#include "system/core/VexaLatentResult.h"

#include "kengine/ControlButton.h"

#include <string>

class CCCBTextInput;
class CCustomButton;
class CLoginBasicPopup;
class CShadowLabel;

// The one class of the three without a latent result: ShowPopUp returns nothing, so an opener
// cannot wait for the player's choice, and what follows a choice has to start from the button
// handlers.
class CAccountManagePopup : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "loginCreateAccount01";
    static constexpr const char* kCCBFile = "common/resources/layout/login/popups/loginPopupCrearCuenta01.ccbi";

    class TPopupInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        // False unless the opener sets it, while the record of CMyAccountPopup starts at true; the
        // two defaults are not interchangeable.
        bool fromSettings = false;
    };

    static void ShowPopUp(const TPopupInitInfo& info);

    ~CAccountManagePopup() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    TDisplayConfig GetDisplayConfig() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    void OnBack(kengine::Object* sender, unsigned int event);
    void OnCreate(kengine::Object* sender, unsigned int event);
    void OnAlreadyHave(kengine::Object* sender, unsigned int event);
    void OnGuest(kengine::Object* sender, unsigned int event);

    CShadowLabel* GetBenefitsLabel() const { return m_benefits; }
    CShadowLabel* GetGiftLabel() const { return m_gift; }

private:
    TPopupInitInfo m_info;
    // Raw pointers that start null, so the getters above return null until something binds them.
    CShadowLabel* m_title = nullptr;
    CShadowLabel* m_header = nullptr;
    CShadowLabel* m_benefitsHeader = nullptr;
    CShadowLabel* m_benefits = nullptr;
    CShadowLabel* m_gift = nullptr;
    CCustomButton* m_back = nullptr;
    CCustomButton* m_create = nullptr;
    CCustomButton* m_alreadyHave = nullptr;
    CCustomButton* m_guest = nullptr;
};

// This popup gives its opener a bool to wait for. The result is static: it outlives each popup
// object, and there is one for the class, not one for each showing.
class CAccountAssociatePopup : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "associateAccount";
    static constexpr const char* kCCBFile = "common/resources/layout/login/popups/loginPopupAsociarCuenta.ccbi";

    // Adds nothing to the base record; the separate type keeps ShowPopUp from taking another
    // popup's record by mistake.
    class TPopupInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    };

    // True when the device switched to the typed account, false when the player closed it.
    static TVexaLatentResult<bool> ms_LatentResult;
    static TVexaLatentResult<bool>* ShowPopUp(const TPopupInitInfo& info);

    ~CAccountAssociatePopup() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    TDisplayConfig GetDisplayConfig() const override { return TDisplayConfig::Popup(); }
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    // Turns a handler name from the layout into a member function pointer, which is why the button
    // handlers below share the sender and event parameters.
    kengine::SEL_ControlHandler onResolveCCBCCControlSelector(kengine::Object* target, const char* name) override;
    const TMemberTable* GetMemberTable() const override;
    // Marks that the popup owes its opener an answer. The flag starts false, so a popup that was
    // built but never opened owes nothing.
    void _OnOpened() { m_owing = true; }

    void OnClose(kengine::Object* sender, unsigned int event);
    void OnAccept(kengine::Object* sender, unsigned int event);
    void OnRemember(kengine::Object* sender, unsigned int event);

private:
    void OnLoggedInCB(CVexaLatentObject* result);
    void OnMessageClosed(CLoginBasicPopup*) {}
    void _Answer(bool value);

    bool m_owing = false;
    // Held by value, which needs the full type from AccountFamily.h, while classes used only
    // through pointers are forward declared. It is destroyed with the popup and cannot outlive it.
    accountfamily::CInputLock m_lock;
    CShadowLabel* m_title = nullptr;
    CShadowLabel* m_emailLabel = nullptr;
    CCCBTextInput* m_email = nullptr;
    CShadowLabel* m_passLabel = nullptr;
    CCCBTextInput* m_password = nullptr;
    kengine::ControlButton* m_remember = nullptr;
    kengine::ControlButton* m_close = nullptr;
    kengine::ControlButton* m_accept = nullptr;
};

class CAccountCreateLoginPasswordPopup : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "loginPopupCrearCuentaLoginPassword";
    static constexpr const char* kCCBFile =
        "common/resources/layout/login/popups/loginPopupCrearCuentaLoginPassword.ccbi";

    class TPopupInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    };

    // This result has no value type, unlike the bool one above, so an opener that waits learns how
    // the call ended and not what was typed.
    static CVexaLatentResult m_LatentResult;
    static CVexaLatentResult* ShowPopUp(const TPopupInitInfo& info);

    ~CAccountCreateLoginPasswordPopup() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    TDisplayConfig GetDisplayConfig() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    kengine::SEL_ControlHandler onResolveCCBCCControlSelector(kengine::Object* target, const char* name) override;
    const TMemberTable* GetMemberTable() const override;
    void _OnOpened() { m_owing = true; }

    void OnClose(kengine::Object* sender, unsigned int event);
    void OnAccept(kengine::Object* sender, unsigned int event);

private:
    void OnAttachedCB(CVexaLatentObject* result);

    // One for each popup object, whereas the result above is shared by the class, so the flag
    // tells which object still has to answer it.
    bool m_owing = false;
    accountfamily::CInputLock m_lock;
    CShadowLabel* m_title = nullptr;
    CShadowLabel* m_loginLabel = nullptr;
    CCCBTextInput* m_login = nullptr;
    CShadowLabel* m_passLabel = nullptr;
    CCCBTextInput* m_password = nullptr;
    CShadowLabel* m_confirmLabel = nullptr;
    CCCBTextInput* m_confirm = nullptr;
    CShadowLabel* m_blabla = nullptr;
    kengine::ControlButton* m_close = nullptr;
    kengine::ControlButton* m_accept = nullptr;
};
