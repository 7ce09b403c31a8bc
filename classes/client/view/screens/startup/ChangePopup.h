// The nick change: the typed nick is checked (forbidden words, at least 3 bytes, not the current
// nick), changed through the nick command (free the first time, paid after), confirmed with the
// account message, and returned to the opener. Closing or going back returns the initial text.
#pragma once

#include "view/gui/BaseCCBLayer.h"

#include "system/core/VexaEvent.h"
#include "system/core/VexaLatentResult.h"

#include "kengine/ControlButton.h"

#include <string>

class CCCBTextInput;
class CLoginBasicPopup;
class CPremiumButton;
class CShadowLabel;
class CVexaLatentObject;

class CChangePopup : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "change";
    static constexpr const char* kCCBFile = "common/resources/layout/login/popups/loginPopupCambiar.ccbi";
    static constexpr int kMaxLength = 15;
    static constexpr size_t kMinBytes = 3;

    class TPopupInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        std::string text;
        std::string titleId;
        std::string captionId;
        std::string descriptionId;
    };

    static TVexaLatentResult<std::string> ms_inputLResult;

    // The shared failed result (-1) while one is pending.
    static TVexaLatentResult<std::string>* ShowPopUp(const TPopupInitInfo& info);
    static void ShowError(const char* textId);

    ~CChangePopup() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    TDisplayConfig GetDisplayConfig() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    kengine::SEL_ControlHandler onResolveCCBCCControlSelector(kengine::Object* target, const char* name) override;
    const TMemberTable* GetMemberTable() const override;
    // Called by the opener once the result is armed.
    void _OnOpened() {}

    void OnChangeNick(kengine::Object* sender, unsigned int event);
    void OnBuyChangeNick(kengine::Object* sender, unsigned int event);
    void OnCloseButton(kengine::Object* sender, unsigned int event);
    void OnBackButton(kengine::Object* sender, unsigned int event);
    void OnBasicPopupClosed(CLoginBasicPopup* popup);

    CCCBTextInput* GetInput() const { return m_input; }
    kengine::ControlButton* GetAcceptButton() const { return m_accept; }
    CPremiumButton* GetPaidButton() const { return m_paid; }

private:
    void OnNickChangedCB(CVexaLatentObject* result);
    void _Leave(bool toRoot);

    std::string m_initialText;
    // Linked while the "changed" message is shown.
    static constexpr int kMessageLink = 1;
    CShadowLabel* m_title = nullptr;
    CShadowLabel* m_caption = nullptr;
    CCCBTextInput* m_input = nullptr;
    CShadowLabel* m_description = nullptr;
    kengine::ControlButton* m_close = nullptr;
    kengine::ControlButton* m_accept = nullptr;
    kengine::ControlButton* m_back = nullptr;
    CPremiumButton* m_paid = nullptr;
    // The nick change under way (compared, never read).
    CVexaLatentObject* m_pChanging = nullptr;
};
