// The tutorial's two layout-built steps: a popup with a title and a text that moves on at a tap
// anywhere, and the club-naming popup that moves on at its continue button. Each moves the
// tutorial on when the player answers it; a step popped by another screen moves nothing on.
#pragma once

#include "data/ProfileInfo.h"
#include "view/screens/progress/TutorialLayer.h"

#include <vector>

class CCCBTextInput;
class CVexaLatentObject;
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
    // With cond 2 the tap only closes it: it moves on at the header's home event.
    void ccTouchEnded(kengine::Touch* touch, kengine::Event* event) override;
    void GoToNextAction() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

private:
    bool _WaitsForHome() const;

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
    // Sends the cleaned name (or the place-holder), the shield and the shirt to the profile.
    void OnContinue(kengine::Object* sender, unsigned int event);
    // Whatever the answer: closes the popup and moves the tutorial on.
    void OnPlayerModified(CVexaLatentObject* result);
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    CCCBTextInput* GetNameInput() const { return m_cityName; }
    CNormalButton* GetContinueButton() const { return m_continueButton; }
    const Profile::TProfileItem& GetShirt() const { return m_shirt; }
    const std::vector<Profile::TProfileItem>& GetShield() const { return m_shield; }

private:
    // A random shield, and a shirt in the shield's colours, drawn in their icons.
    void _ProposeLook();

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
    bool m_inputLocked = false;
    Profile::TProfileItem m_shirt;
    std::vector<Profile::TProfileItem> m_shield;
};
