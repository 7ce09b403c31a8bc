// The one-button notice with a picture, shown above every screen for the connection notices.
// All image popups answer through one shared result; the static closed event tells listeners
// (the game service) that an image popup went away.
#pragma once

#include "view/gui/BasicPopups.h"

#include "system/core/VexaEvent.h"
#include "system/core/VexaLatentResult.h"

class CBasicPopupImage : public COneButtonPopup
{
public:
    static constexpr const char* kCCBClassName = "basicpopupimage";
    static constexpr const char* kCCBFile = "common/resources/layout/popups/basicPopUpImage.ccbi";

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
    void End() override;
    void OnPopBegin() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }

    void OnAccept(kengine::Object* sender, unsigned int event);

    bool onAssignCCBMemberVariable(kengine::Object* target, const char* name, kengine::Node* node) override;
    kengine::SEL_ControlHandler onResolveCCBCCControlSelector(kengine::Object* target,
                                                              const char* name) override;

protected:
    void _OnOpened() override { m_bOpen = true; }

private:
    // Fails a pending result and fires the closed event, once per opening.
    void _Close();

    kengine::Node* m_image = nullptr;
    bool m_bOpen = false;
};
