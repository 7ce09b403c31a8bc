// The password of an e-mail login: changed with the current one, a reset code asked by mail, and
// a new password set with that code (then the account logs in afresh with it).
#pragma once

#include "view/gui/BaseCCBLayer.h"

#include "view/screens/startup/AccountFamily.h"

#include "kengine/ControlButton.h"

#include <string>

class CCCBTextInput;
class CCustomButton;
class CLoginBasicPopup;
class CShadowLabel;

// Changes the password of a login whose current password the player still knows, hence the
// m_current box that the popup working with a code lacks. The answer travels through a static
// latent result, so an opener waits on the class and needs no pointer to the popup.
class CChangePasswordPopup : public CBaseCCBLayer
{
public:
    // Ends in 2, where the popup that works with a code uses plain changePassword. The two classes
    // bind different controls, so their names and layout files must not be swapped.
    static constexpr const char* kCCBClassName = "changePassword2";
    static constexpr const char* kCCBFile = "common/resources/layout/login/popups/loginPopupCambiarPassword2.ccbi";

    class TPopupInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        bool flag = false;
    };

    // One result for the whole class, not one for each popup. Instances alive together would share
    // it, while m_owing is kept separately in each instance.
    static CVexaLatentResult ms_inputLResult;
    static CVexaLatentResult* ShowPopUp(const TPopupInitInfo& info);

    ~CChangePasswordPopup() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    // The registration popups pass false to the same factory and appear in place.
    TDisplayConfig GetDisplayConfig() const override { return TDisplayConfig::CoveringPopup(true); }
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    kengine::SEL_ControlHandler onResolveCCBCCControlSelector(kengine::Object* target, const char* name) override;
    const TMemberTable* GetMemberTable() const override;
    // m_owing starts false, so a popup that was built but never reported as opened owes nobody an
    // answer.
    void _OnOpened() { m_owing = true; }

    void OnClose(kengine::Object* sender, unsigned int event);
    void OnAccept(kengine::Object* sender, unsigned int event);

private:
    void OnChangedCB(CVexaLatentObject* result);
    void OnMessageClosed(CLoginBasicPopup* popup);
    void _Leave(bool success);

    bool m_flag = false;
    bool m_owing = false;
    // A raw pointer: holding it does not keep the message popup alive.
    CLoginBasicPopup* m_message = nullptr;
    // Held by value, so each popup has its own lock object, which is destroyed together with the
    // popup.
    accountfamily::CInputLock m_lock;
    CShadowLabel* m_title = nullptr;
    CShadowLabel* m_mailLabel = nullptr;
    CCCBTextInput* m_email = nullptr;
    CShadowLabel* m_currentLabel = nullptr;
    CCCBTextInput* m_current = nullptr;
    CShadowLabel* m_passLabel = nullptr;
    CCCBTextInput* m_password = nullptr;
    CShadowLabel* m_confirmLabel = nullptr;
    CCCBTextInput* m_confirm = nullptr;
    CShadowLabel* m_blabla = nullptr;
    kengine::ControlButton* m_back = nullptr;
    kengine::ControlButton* m_close = nullptr;
    kengine::ControlButton* m_accept = nullptr;
};

// Has neither a latent result nor an m_owing flag, unlike the other two popups: its opener cannot
// wait for an outcome, and the popup's own callbacks carry the work on.
class CForgotPasswordPopup : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "forgotPassword";
    static constexpr const char* kCCBFile = "common/resources/layout/login/popups/loginPopupOlvidastePassword.ccbi";

    class TPopupInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        // What the opener's box held; the popup's own box starts with the default text.
        std::string email;
    };

    static void ShowPopUp(const TPopupInitInfo& info);

    ~CForgotPasswordPopup() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    TDisplayConfig GetDisplayConfig() const override { return TDisplayConfig::CoveringPopup(true); }
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    kengine::SEL_ControlHandler onResolveCCBCCControlSelector(kengine::Object* target, const char* name) override;
    const TMemberTable* GetMemberTable() const override;

    void OnAccept(kengine::Object* sender, unsigned int event);
    void OnBack(kengine::Object* sender, unsigned int event);

private:
    void OnCodeSentCB(CVexaLatentObject* result);
    void OnMessageClosed(CLoginBasicPopup* popup);
    void OnResetCB(CVexaLatentObject* result);

    // A separate copy of an address, so later typing in the m_email box cannot change it.
    std::string m_sentTo;
    CLoginBasicPopup* m_message = nullptr;
    accountfamily::CInputLock m_lock;
    CShadowLabel* m_title = nullptr;
    CShadowLabel* m_description = nullptr;
    CShadowLabel* m_emailLabel = nullptr;
    CCCBTextInput* m_email = nullptr;
    kengine::ControlButton* m_back = nullptr;
    kengine::ControlButton* m_accept = nullptr;
};

// Has no box for the address: it comes in through TPopupInitInfo. Beware that m_email is a string
// here, while in the two popups above it is an input box.
class CChangePasswordWithCodePopup : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "changePassword";
    static constexpr const char* kCCBFile = "common/resources/layout/login/popups/loginPopupCambiarPassword.ccbi";

    class TPopupInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        std::string email;
        bool slideBelow = false;
    };

    // Separate from the result of CChangePasswordPopup although the name is the same, so waiting
    // on one class says nothing about the other.
    static CVexaLatentResult ms_inputLResult;
    static CVexaLatentResult* ShowPopUp(const TPopupInitInfo& info);

    ~CChangePasswordWithCodePopup() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    // Has no body here, unlike in the two popups above, where the configuration is the same for
    // every instance.
    TDisplayConfig GetDisplayConfig() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    kengine::SEL_ControlHandler onResolveCCBCCControlSelector(kengine::Object* target, const char* name) override;
    const TMemberTable* GetMemberTable() const override;
    // Must run once the popup is really open; before that m_owing is false and no answer is due.
    void _OnOpened() { m_owing = true; }

    void OnClose(kengine::Object* sender, unsigned int event);
    void OnAccept(kengine::Object* sender, unsigned int event);
    void OnCancel(kengine::Object* sender, unsigned int event);

private:
    void OnResetCB(CVexaLatentObject* result);
    void OnMessageClosed(CLoginBasicPopup* popup);
    void OnLoggedInCB(CVexaLatentObject* result);
    void _Answer(bool success);

    std::string m_email;
    bool m_slideBelow = false;
    bool m_passwordChanged = false;
    bool m_owing = false;
    // Held only between the reset and the login that follows it; never stored or logged.
    std::string m_newPassword;
    CLoginBasicPopup* m_message = nullptr;
    accountfamily::CInputLock m_lock;
    CShadowLabel* m_title = nullptr;
    CShadowLabel* m_codeLabel = nullptr;
    CCCBTextInput* m_code = nullptr;
    CShadowLabel* m_passLabel = nullptr;
    CCCBTextInput* m_password = nullptr;
    CShadowLabel* m_confirmLabel = nullptr;
    CCCBTextInput* m_confirm = nullptr;
    CShadowLabel* m_blabla = nullptr;
    kengine::ControlButton* m_close = nullptr;
    kengine::ControlButton* m_accept = nullptr;
    CCustomButton* m_cancel = nullptr;
};
