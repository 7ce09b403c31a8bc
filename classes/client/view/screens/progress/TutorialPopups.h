// The tutorial's two layout-built steps: a popup with a title and a text that moves on at a tap
// anywhere, and the club-naming popup that moves on at its continue button. Each moves the
// tutorial on when the player answers it; a step popped by another screen moves nothing on.
#pragma once

#include "view/screens/progress/TutorialLayer.h"

class CCCBTextInput;
class CCustomBMFontLabel;
class CNormalButton;
class CShadowLabel;

class CTutorialPopup : public ITutorialLayer
{
public:
    static constexpr const char* kCCBClassName = "tutorialPopup";
    static constexpr const char* kCCBFile = "common/resources/layout/quest/tutorialPopup.ccbi";

    ~CTutorialPopup() override;
    // "titulo" and "text" show the action's title and text, "continuar" the invitation.
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    // The invitation blinks while the popup is on the scene.
    void onEnter() override;
    void onExit() override;
    // A touch ending anywhere closes the popup and moves the tutorial on.
    void ccTouchEnded(kengine::Touch* touch, kengine::Event* event) override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

private:
    CCustomBMFontLabel* m_title = nullptr;
    CShadowLabel* m_text = nullptr;
    CShadowLabel* m_continue = nullptr;
};

class CTutorialEditPopup : public ITutorialLayer
{
public:
    static constexpr const char* kCCBClassName = "tutorialPopupEdit";
    static constexpr const char* kCCBFile = "common/resources/layout/quest/tutorialPopupEdit.ccbi";

    ~CTutorialEditPopup() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    // Closes the popup and moves the tutorial on.
    void OnContinue(kengine::Object* sender, unsigned int event);
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    CCCBTextInput* GetNameInput() const { return m_cityName; }
    CNormalButton* GetContinueButton() const { return m_continueButton; }

private:
    CCustomBMFontLabel* m_title = nullptr;
    CShadowLabel* m_title2 = nullptr;
    CShadowLabel* m_text = nullptr;
    CShadowLabel* m_title3 = nullptr;
    CShadowLabel* m_text2 = nullptr;
    CCCBTextInput* m_cityName = nullptr;
    kengine::Node* m_iconShield = nullptr;
    kengine::Node* m_iconShirt = nullptr;
    CNormalButton* m_continueButton = nullptr;
    bool m_continued = false;
};
