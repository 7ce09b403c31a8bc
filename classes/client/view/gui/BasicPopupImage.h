// The one-button notice with a picture, shown above every screen for the connection notices.
// All image popups answer through one shared result; the static closed event tells listeners
// (the game service) that an image popup went away.
#pragma once

#include "view/gui/BaseCCBLayer.h"

#include "system/core/VexaEvent.h"
#include "system/core/VexaLatentResult.h"

#include "kengine/ControlButton.h"

#include <string>

class CCustomBMFontLabel;
class CShadowLabel;

class CBasicPopupImage : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "basicpopupimage";
    static constexpr const char* kCCBFile = "common/resources/layout/popups/basicPopUpImage.ccbi";

    class TBPInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        std::string title;
        std::string text;
        std::string buttonText;
    };

    struct TEvents
    {
        // Fired once per opening, whatever road the popup leaves by (button, pop, scene change).
        TVexaEvent<CBasicPopupImage> eOnClosed;
    };
    static TEvents ms_events;

    // Succeeds with true when the player presses the button.
    static TVexaLatentResult<bool> ms_inputLResult;

    // The shared failed result (code -1) while an image popup is pending, or when none can be
    // read or there is no running scene.
    static TVexaLatentResult<bool>* AddPopUp(const TBPInitInfo& info);

    ~CBasicPopupImage() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void OnPopBegin() override;
    TDisplayConfig GetDisplayConfig() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }

    void OnAccept(kengine::Object* sender, unsigned int event);

    bool onAssignCCBMemberVariable(kengine::Object* target, const char* name, kengine::Node* node) override;
    kengine::SEL_ControlHandler onResolveCCBCCControlSelector(kengine::Object* target,
                                                              const char* name) override;

    CCustomBMFontLabel* GetTitleLabel() const { return m_title; }
    CShadowLabel* GetTextLabel() const { return m_text; }
    kengine::ControlButton* GetButton() const { return m_button; }

private:
    // Fails a pending result and fires the closed event, once per opening.
    void _Close();

    CCustomBMFontLabel* m_title = nullptr;
    CShadowLabel* m_text = nullptr;
    kengine::ControlButton* m_button = nullptr;
    kengine::Node* m_image = nullptr;
    kengine::Node* m_nodeToAnim = nullptr;
    bool m_bOpen = false;
};
