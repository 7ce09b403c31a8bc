// The popup that renames the player's club: a text box (any character, at most 20) whose place-
// holder is the current name, an apply button that costs one rename item (137), the shop of
// rename items when the player has none, and the profanity check before anything runs. It is
// pushed by the screen that offers the rename and has no opener of its own.
#pragma once

#include "view/gui/BaseCCBLayer.h"

class CCCBTextInput;
class CCustomButton;
class CItemsButton;
class CShadowLabel;
class CVexaLatentObject;

class CChangeNamePopup : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "changeNamePopup";
    static constexpr const char* kCCBFile = "common/resources/layout/popups/cityNamePopUp.ccbi";
    static constexpr int kMaxNameLength = 20;
    static constexpr int kRenameItem = 137;

    ~CChangeNamePopup() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void onEnter() override;
    void End() override;
    TDisplayConfig GetDisplayConfig() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }

    void OnChangeName(kengine::Object* sender, unsigned int event);
    void OnCancel(kengine::Object* sender, unsigned int event);
    void ClosePopup();
    // Whatever the rename's outcome: the popup leaves and the tutorial hears of the rename.
    void NameChangedCB(CVexaLatentObject* result);

    const TMemberTable* GetMemberTable() const override;

    CCCBTextInput* GetTextInput() const { return m_cityName; }
    CCustomButton* GetCancelButton() const { return m_cancel; }
    CItemsButton* GetApplyButton() const { return m_apply; }

private:
    CShadowLabel* m_title = nullptr;
    CShadowLabel* m_remainChars = nullptr;
    CCustomButton* m_cancel = nullptr;
    CCCBTextInput* m_cityName = nullptr;
    CItemsButton* m_apply = nullptr;
    CVexaLatentObject* m_pRenaming = nullptr;
};
