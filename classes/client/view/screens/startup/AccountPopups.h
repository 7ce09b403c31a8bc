// The account screens' one-button message (it tells its listeners when the player accepts, after
// it has left the stack) and the my-account popup (nick and e-mail, with the way to the nick
// change).
#pragma once

#include "view/gui/BaseCCBLayer.h"

#include "system/core/VexaEvent.h"

#include "kengine/ControlButton.h"

#include <string>

class CShadowLabel;
class CVexaLatentObject;

// There is no result object to wait on: a caller learns of the accept through ms_events. AddPopUp
// returns the same pointer that the event later carries, so a listener can compare the two to know
// its own message.
class CLoginBasicPopup : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "loginBasicPopup";
    static constexpr const char* kCCBFile = "common/resources/layout/login/popups/loginPopupBasic01.ccbi";

    class TBPInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        // Shown as it is: callers pass localised text.
        std::string text;
    };

    // Fired with the popup when the player accepts.
    static TVexaEvent<CLoginBasicPopup> ms_events;

    // The popup pushed, or null when it cannot open (logged).
    static CLoginBasicPopup* AddPopUp(const TBPInitInfo& info);

    ~CLoginBasicPopup() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    TDisplayConfig GetDisplayConfig() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    kengine::SEL_ControlHandler onResolveCCBCCControlSelector(kengine::Object* target, const char* name) override;
    const TMemberTable* GetMemberTable() const override;

    void OnAccept(kengine::Object* sender, unsigned int event);

    // Null when the layout has not bound the member; Init itself tests the button for this.
    CShadowLabel* GetTextLabel() const { return m_text; }
    kengine::ControlButton* GetButton() const { return m_button; }

private:
    kengine::ControlButton* m_button = nullptr;
    CShadowLabel* m_text = nullptr;
};

// Works from its own copies of nick and e-mail and does not ask the game data for them, so it
// shows what the opener passed, plus a nick changed from here.
class CMyAccountPopup : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "myAccountPopup";
    static constexpr const char* kCCBFile = "common/resources/layout/login/popups/loginPopupMiCuenta.ccbi";

    class TPopupInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        std::string email;
        std::string nick;
        // Chooses the covering display over the plain popup, and goes on to the change-password
        // popup as its flag.
        bool fromSettings = true;
    };

    // Returns nothing, so an opener cannot tell whether the popup opened; a failure is only
    // logged.
    static void ShowPopUp(const TPopupInitInfo& info);

    ~CMyAccountPopup() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    TDisplayConfig GetDisplayConfig() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    kengine::SEL_ControlHandler onResolveCCBCCControlSelector(kengine::Object* target, const char* name) override;
    const TMemberTable* GetMemberTable() const override;

    void OnCloseButton(kengine::Object* sender, unsigned int event);
    void OnBackButton(kengine::Object* sender, unsigned int event);
    void OnChangeNickButton(kengine::Object* sender, unsigned int event);
    void OnChangeMailButton(kengine::Object* sender, unsigned int event);
    void OnChangePasswordButton(kengine::Object* sender, unsigned int event);

    // A reference to the member, so it ends with the popup and shows the new nick after a
    // successful change.
    const std::string& GetNick() const { return m_nick; }
    CShadowLabel* GetNickLabel() const { return m_nickLabel; }
    kengine::ControlButton* GetChangeMailButton() const { return m_changeMail; }

private:
    void OnNickChangedCB(CVexaLatentObject* result);

    bool m_fromSettings = true;
    // Both the label's text and the starting text of the next change, so member and label must be
    // updated together, as OnNickChangedCB does.
    std::string m_nick;
    std::string m_email;
    CShadowLabel* m_title = nullptr;
    CShadowLabel* m_nickCaption = nullptr;
    CShadowLabel* m_nickLabel = nullptr;
    CShadowLabel* m_mailCaption = nullptr;
    CShadowLabel* m_mailLabel = nullptr;
    kengine::ControlButton* m_changeNick = nullptr;
    kengine::ControlButton* m_changeMail = nullptr;
    kengine::ControlButton* m_changePassword = nullptr;
    kengine::ControlButton* m_close = nullptr;
    kengine::ControlButton* m_back = nullptr;
    // Not null while a nick change is unanswered, which makes the button ignore further taps. The
    // popup does not delete the object; End and the callback only clear the pointer.
    CVexaLatentObject* m_pChanging = nullptr;
};
