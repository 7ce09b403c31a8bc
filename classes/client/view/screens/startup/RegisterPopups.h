// Registration by e-mail: the creation popup sends a code to the typed address, the confirmation
// popup attaches the e-mail login with the code and the chosen password (then the one-time gift
// and, for a player who never chose one, the nick), and the mail-confirmation popup asks a player
// whose e-mail login was deleted to register one again.
#pragma once

#include "view/gui/BaseCCBLayer.h"

#include "view/screens/startup/AccountFamily.h"

#include "system/core/VexaLatentResult.h"

#include "kengine/ControlButton.h"

#include <string>

// These types appear below only as pointers, so forward declarations are enough; code that
// dereferences them needs their own headers.
class CCCBTextInput;
class CLoginBasicPopup;
class CShadowLabel;
class CVList;

class CAccountCreatePopup : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "loginCreateAccount02";
    static constexpr const char* kCCBFile = "common/resources/layout/login/popups/loginPopupCrearCuenta.ccbi";

    // Derives from the base record so that it can be handed to Init as a CSceneLayer::TInitInfo
    // reference; noCommercial defaults to false, so a caller has to set it to pass the refusal on.
    class TPopupInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        // The player declined commercial mail.
        bool noCommercial = false;
    };

    // Succeeds when the confirmation finished with true; fails (-1) on close or when the account
    // record cannot be updated.
    static CVexaLatentResult ms_LatentResult;
    // The pointer leads to a result with static lifetime shared by the whole class, not to one
    // made per popup, so a caller must not delete it and must not treat it as belonging to one
    // opening.
    static CVexaLatentResult* ShowPopUp(const TPopupInitInfo& info);

    ~CAccountCreatePopup() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    TDisplayConfig GetDisplayConfig() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    kengine::SEL_ControlHandler onResolveCCBCCControlSelector(kengine::Object* target, const char* name) override;
    const TMemberTable* GetMemberTable() const override;
    // Raises m_owing once the popup counts as opened. The flag starts false, so an instance that
    // was constructed but never opened can be told apart from one whose caller is waiting for an
    // answer.
    void _OnOpened() { m_owing = true; }

    // The handlers keep the (Object*, unsigned int) shape because they are handed out as
    // kengine::SEL_ControlHandler; changing a parameter list breaks that conversion.
    void OnClose(kengine::Object* sender, unsigned int event);
    void OnAccept(kengine::Object* sender, unsigned int event);

    CCCBTextInput* GetEmailBox() const { return m_email; }
    CShadowLabel* GetEmailLabel() const { return m_emailLabel; }
    bool GetNoCommercial() const { return m_noCommercial; }

private:
    // Callbacks receive the base latent type, so one that needs a payload has to check for success
    // and then cast to the typed result.
    void OnCodeSentCB(CVexaLatentObject* result);
    void OnUserChangedCB(CVexaLatentObject* result);
    void OnMessageClosed(CLoginBasicPopup* popup);
    void OnConfirmedCB(CVexaLatentObject* result);
    void OnTermsLink(CBaseCCBLayer* label);
    void _Answer(bool success);

    bool m_noCommercial = false;
    bool m_owing = false;
    // A separate copy of the text, so later typing in the e-mail box does not alter it.
    std::string m_sentTo;
    CLoginBasicPopup* m_message = nullptr;
    // Held by value, so the lock object is destroyed with the popup at the latest.
    accountfamily::CInputLock m_lock;
    CShadowLabel* m_title = nullptr;
    CShadowLabel* m_emailLabel = nullptr;
    CCCBTextInput* m_email = nullptr;
    kengine::ControlButton* m_close = nullptr;
    kengine::ControlButton* m_accept = nullptr;
    CShadowLabel* m_messageLabel = nullptr;
    CShadowLabel* m_advLabel = nullptr;
};

class CConfirmRegisterPopup : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "confirmRegisterPopup";
    static constexpr const char* kCCBFile = "common/resources/layout/login/popups/loginPopupConfirmarRegistro01.ccbi";

    class TPopupInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        // When the popup is opened from the settings menu this is the pending address kept by
        // accountfamily, not one typed just before.
        std::string email;
        bool noCommercial = false;
        // Opened without a creation popup beneath: resend and another e-mail open a new one.
        bool reopenCreation = false;
        // The settings menu sets this when the account row was the way in; it stays false for
        // other sources.
        bool slideBelow = false;
    };

    // True: the caller is done; false: let the player ask for a new code.
    static TVexaLatentResult<bool> ms_LatentResult;
    // Success alone is not the answer here: a succeeded result carries true or false, and the two
    // send the caller different ways, so both the state and the value must be read.
    static TVexaLatentResult<bool>* ShowPopUp(const TPopupInitInfo& info);

    ~CConfirmRegisterPopup() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    TDisplayConfig GetDisplayConfig() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    kengine::SEL_ControlHandler onResolveCCBCCControlSelector(kengine::Object* target, const char* name) override;
    const TMemberTable* GetMemberTable() const override;
    void _OnOpened() { m_owing = true; }

    void OnClose(kengine::Object* sender, unsigned int event);
    void OnAccept(kengine::Object* sender, unsigned int event);
    void OnAnotherEmail(kengine::Object* sender, unsigned int event);
    void OnResendCode(kengine::Object* sender, unsigned int event);

private:
    void OnEmailAuthSetCB(CVexaLatentObject* result);
    void OnUserChangedCB(CVexaLatentObject* result);
    void OnGiftCB(CVexaLatentObject* result);
    void OnMessageClosed(CLoginBasicPopup* popup);
    void OnNickCB(CVexaLatentObject* result);
    void _Answer(bool value);
    void _ReopenCreation();

    // The whole record is copied because callers build it on their stack and it is gone once
    // ShowPopUp returns, while resending a code or choosing another e-mail happens much later.
    TPopupInitInfo m_info;
    // Separate from m_owing: this one starts false and is not touched by _OnOpened, so opening the
    // popup does not count as confirming.
    bool m_confirmed = false;
    bool m_owing = false;
    CLoginBasicPopup* m_message = nullptr;
    accountfamily::CInputLock m_lock;
    CShadowLabel* m_title = nullptr;
    CShadowLabel* m_codeLabel = nullptr;
    CCCBTextInput* m_code = nullptr;
    CShadowLabel* m_label02 = nullptr;
    CShadowLabel* m_label03 = nullptr;
    CShadowLabel* m_passLabel = nullptr;
    CCCBTextInput* m_password = nullptr;
    CShadowLabel* m_confirmLabel = nullptr;
    CCCBTextInput* m_confirm = nullptr;
    CShadowLabel* m_blabla = nullptr;
    kengine::ControlButton* m_another = nullptr;
    kengine::ControlButton* m_resend = nullptr;
    kengine::ControlButton* m_close = nullptr;
    kengine::ControlButton* m_accept = nullptr;
};

class CAccountMailConfirmPopup : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "loginPopupMailConfirm";
    static constexpr const char* kCCBFile = "common/resources/layout/login/popups/loginPopupMailConfirm.ccbi";

    // Adds no fields, but gives ShowPopUp a type of its own, so a record meant for another popup
    // does not compile here.
    class TPopupInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    };

    // Succeeds when a new registration finished; fails (-1) otherwise.
    static CVexaLatentResult m_LatentResult;
    // As with the creation popup, the result carries no value: success or failure is the whole
    // answer, and the one static object serves all openings.
    static CVexaLatentResult* ShowPopUp(const TPopupInitInfo& info);

    ~CAccountMailConfirmPopup() override;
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
    // Receives the result of the nested registration as the base latent type, so success has to be
    // checked before anything is concluded from the call.
    void OnCreatedCB(CVexaLatentObject* result);

    bool m_owing = false;
    CShadowLabel* m_title = nullptr;
    CVList* m_list = nullptr;
    kengine::ControlButton* m_close = nullptr;
    kengine::ControlButton* m_accept = nullptr;
};
