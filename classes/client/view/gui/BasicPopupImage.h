// The notice with a picture that the game service shows above every screen (connection and
// login-expiry messages), with an optional two-choice notifications mode. All image popups answer
// through one shared result; the static closed event tells listeners (the game service) that an
// image popup went away, once per opening, whatever road it left by.
#pragma once

#include "view/gui/BaseCCBLayer.h"

#include "system/core/VexaEvent.h"
#include "system/core/VexaLatentResult.h"

#include "kengine/ControlButton.h"

#include <string>

class CCustomBMFontLabel;
class CCustomButton;
class CNormalButton;
class CShadowLabel;

class CBasicPopupImage : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "basicpopupimage";
    static constexpr const char* kCCBFile = "common/resources/layout/popups/basicPopUpImage.ccbi";

    enum TAnimationPopup
    {
        eAnimationNone = 0,
        // The content drops in from the popup's top edge.
        eAnimationFromTop = 1,
    };

    class TBPInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        std::string title;
        std::string text;
        std::string acceptText;
        std::string notificationsAcceptText;
        std::string notificationsRejectText;
        // Called at most once, with the player's choice.
        void (*resultCallback)(bool) = nullptr;
        bool notificationsMode = false;
        // Carried for the callers; the popup does not read them.
        int kind = 0;
        bool flag = false;
    };

    struct TEvents
    {
        TVexaEvent<CBasicPopupImage> eOnClosed;
    };
    static TEvents ms_events;

    // Succeeded with true (accept) or false (close); failed with -1 when the popup leaves without.
    static TVexaLatentResult<bool> ms_inputLResult;

    // The shared failed result (code -1) while an image popup is pending, or when none can be
    // read or there is no running scene.
    static TVexaLatentResult<bool>* AddPopUp(const TBPInitInfo& info);

    ~CBasicPopupImage() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    TDisplayConfig GetDisplayConfig() const override;
    void OnPopBegin() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    using CBaseCCBLayer::RunAnimation;
    void RunAnimation(TAnimationPopup kind);

    void OnAccept(kengine::Object* sender, unsigned int event);
    void OnAcceptNotifications(kengine::Object* sender, unsigned int event);
    void OnRejectNotifications(kengine::Object* sender, unsigned int event);
    void OnClose(kengine::Object* sender, unsigned int event);

    const TMemberTable* GetMemberTable() const override;
    kengine::SEL_ControlHandler onResolveCCBCCControlSelector(kengine::Object* target,
                                                              const char* name) override;

    void _OnOpened() { m_bOpen = m_bAwaitingAnswer = true; }

    CCustomBMFontLabel* GetTitleLabel() const { return m_title; }
    CShadowLabel* GetTextLabel() const { return m_text; }
    // The button that answers: the single one, or the notifications accept in that mode.
    kengine::Node* GetButton() const;
    CNormalButton* GetSingleButton() const { return m_btn; }
    CCustomButton* GetAcceptButton() const { return m_accept; }
    CCustomButton* GetRejectButton() const { return m_reject; }
    kengine::ControlButton* GetCloseButton() const { return m_closeButton; }
    kengine::Node* GetChoiceButtons() const { return m_buttons; }

private:
    // Pops the popup, then answers the shared result (when `answer`), calls the result callback
    // (when `callback`) and fires the closed event.
    void _Leave(bool answer, bool value, bool callback, bool choice);
    void SendResultCb(bool choice);
    // Fails the shared result while this popup still owes its answer.
    void _FailIfAwaiting();
    // Fires the closed event, once per opening.
    void _FireClosed();
    void _Close();

    CCustomBMFontLabel* m_title = nullptr;
    CNormalButton* m_btn = nullptr;
    kengine::ControlButton* m_closeButton = nullptr;
    CShadowLabel* m_text = nullptr;
    kengine::Node* m_nodeToAnim = nullptr;
    kengine::Node* m_buttons = nullptr;
    CCustomButton* m_accept = nullptr;
    CCustomButton* m_reject = nullptr;
    void (*m_resultCallback)(bool) = nullptr;
    bool m_notifications = false;
    bool m_bOpen = false;
    bool m_bAwaitingAnswer = false;
};
