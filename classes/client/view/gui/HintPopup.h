// One design-table hint shown to the player: its title and text with either a box that stops the
// hint from coming back (type 1) or a blinking invitation to the tutorial or the building the
// hint is about (type 2). Closing tells the hint state whether the hint may come back.
#pragma once

#include "view/gui/BaseCCBLayer.h"

class CCheckBox;
class CCustomBMFontLabel;
class CCustomButton;
class CHintDef;
class CShadowLabel;

class CHintPopup : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "hintpopup";
    static constexpr const char* kCCBFile = "common/resources/layout/popups/popupHints.ccbi";

    class SHPInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        const CHintDef* hint = nullptr;
    };

    ~CHintPopup() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    TDisplayConfig GetDisplayConfig() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    // A touch taken by the popup and ending anywhere on it answers as the hint's kind asks.
    void ccTouchEnded(kengine::Touch* touch, kengine::Event* event) override;

    void OnClose(kengine::Object* sender, unsigned int event);
    void OnTuto(kengine::Object* sender, unsigned int event);
    // The hint's tutorial, else its building, else a design error in the message box.
    static void InitTuto(const CHintDef* hint);

    const TMemberTable* GetMemberTable() const override;

    CCheckBox* GetCheckBox() const { return m_check; }
    CCustomButton* GetCloseButton() const { return m_close; }
    const CHintDef* GetHint() const { return m_info.hint; }

private:
    // Runs the hint command and pops the popup, once per opening.
    void _Leave(int operation, bool toTutorial);

    SHPInitInfo m_info;
    CCustomBMFontLabel* m_title = nullptr;
    CShadowLabel* m_text = nullptr;
    CCustomButton* m_close = nullptr;
    CShadowLabel* m_tutoText = nullptr;
    kengine::Node* m_tutoNode = nullptr;
    kengine::Node* m_checkNode = nullptr;
    CCheckBox* m_check = nullptr;
    CShadowLabel* m_checkLabel = nullptr;
    bool m_bAnswered = false;
};
