// The small modal popups any screen or service opens: a yes/no confirmation, a one-button notice
// and a one-field text prompt. Each class answers through one result shared by all its popups;
// while it is pending a second open of that class fails at once. A popup that leaves the stack
// without being answered fails its pending result with -1, so later ones still open.
#pragma once

#include "view/gui/BaseCCBLayer.h"

#include "system/core/VexaLatentResult.h"

#include "kengine/ControlButton.h"

#include <string>

class CCCBTextInput;
class CCustomBMFontLabel;
class CCustomButton;
class CShadowLabel;

class CConfirmationPopup : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "confirmationpopup";
    static constexpr const char* kCCBFile = "common/resources/layout/popups/confirmationPopUp.ccbi";
    // A delayed opening waits this long, whatever positive delay was asked.
    static constexpr float kShowDelay = 0.5f;

    class TBPInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        std::string title;
        std::string text;
        std::string acceptText;
        std::string cancelText;
        bool showCloseButton = false;
    };

    // Succeeded with true (accept) or false (cancel); failed with -1 for the close button.
    static TVexaLatentResult<bool> ms_inputLResult;

    static TVexaLatentResult<bool>* AddPopUp(const TBPInitInfo& info, float delay = 0.0f);

    ~CConfirmationPopup() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    TDisplayConfig GetDisplayConfig() const override;
    void OnPopBegin() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }

    void OnAccept(kengine::Object* sender, unsigned int event);
    void OnCancel(kengine::Object* sender, unsigned int event);
    void OnClose(kengine::Object* sender, unsigned int event);
    void OnShowPopup(float dt);

    const TMemberTable* GetMemberTable() const override;

    void _OnOpened() { m_bOpen = true; }
    bool IsWaitingToShow() const { return m_bHeld; }

private:
    void _Answer(bool success, bool value, int code);
    void _Release();

    CShadowLabel* m_title = nullptr;
    CShadowLabel* m_text = nullptr;
    CCustomButton* m_accept = nullptr;
    CCustomButton* m_cancel = nullptr;
    CCustomButton* m_close = nullptr;
    kengine::Node* m_closeNode = nullptr;
    bool m_bOpen = false;
    // Held by a delayed opening until it is pushed.
    bool m_bHeld = false;
};

class CAttentionPopup : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "atencionPopup";
    static constexpr const char* kCCBFile = "common/resources/layout/popups/atencionPopup.ccbi";

    class TBPInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        std::string title;
        std::string text;
        // Shown as it is; empty shows the localised accept text.
        std::string buttonText;
    };

    static TVexaLatentResult<bool> ms_inputLResult;

    static TVexaLatentResult<bool>* AddPopUp(const TBPInitInfo& info);

    ~CAttentionPopup() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    TDisplayConfig GetDisplayConfig() const override;
    void OnPopBegin() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }

    void OnAccept(kengine::Object* sender, unsigned int event);

    const TMemberTable* GetMemberTable() const override;
    kengine::SEL_ControlHandler onResolveCCBCCControlSelector(kengine::Object* target,
                                                              const char* name) override;

    void _OnOpened() { m_bOpen = true; }
    CCustomButton* GetAcceptButton() const { return m_accept; }

private:
    CCustomBMFontLabel* m_title = nullptr;
    CShadowLabel* m_text = nullptr;
    CCustomButton* m_accept = nullptr;
    bool m_bOpen = false;
};

class CBasicInputPopup : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "basicInputPopUp";
    static constexpr const char* kCCBFile = "common/resources/layout/popups/basicInputPopUp.ccbi";

    class TPopupInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        std::string title;
        std::string description;
        std::string teamLabel;
    };

    // Succeeds with the typed text.
    static TVexaLatentResult<std::string> ms_inputLResult;

    static TVexaLatentResult<std::string>* ShowPopUp(const TPopupInitInfo& info);

    ~CBasicInputPopup() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    TDisplayConfig GetDisplayConfig() const override;
    void OnPopBegin() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }

    void OnAcceptButton(kengine::Object* sender, unsigned int event);

    const TMemberTable* GetMemberTable() const override;
    kengine::SEL_ControlHandler onResolveCCBCCControlSelector(kengine::Object* target,
                                                              const char* name) override;

    void _OnOpened() { m_bOpen = true; }
    CCCBTextInput* GetTextInput() const { return m_teamName; }
    kengine::ControlButton* GetAcceptButton() const { return m_acceptButton; }

private:
    CShadowLabel* m_title = nullptr;
    CShadowLabel* m_description = nullptr;
    CShadowLabel* m_teamLabel = nullptr;
    kengine::ControlButton* m_acceptButton = nullptr;
    kengine::Node* m_nodeToAnim = nullptr;
    CCCBTextInput* m_teamName = nullptr;
    bool m_bOpen = false;
};
