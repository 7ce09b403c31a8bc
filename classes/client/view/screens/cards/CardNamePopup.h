// The popup that gives one owned card a new first name and surname ("cardsNamePopup"): two text
// boxes whose place-holders are the card's current names, at most 12 code points each and 20
// together, the profanity check and the empty-name notices before anything runs, and an apply
// button that spends one rename item (137), or opens the shop of rename items without one.
#pragma once

#include "view/gui/BaseCCBLayer.h"

#include "system/core/VexaEvent.h"

class CCardData;
class CCCBTextInput;
class CCustomButton;
class CItemsButton;
class CShadowLabel;
class CVexaLatentObject;

class CChangeCardNamePopup : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "cardsNamePopup";
    static constexpr const char* kCCBFile = "common/resources/layout/popups/cardsNamePopup.ccbi";
    static constexpr int kRenameItem = 137;
    static constexpr int kTotalLimit = 20;
    static constexpr int kFieldLimit = 12;

    class TCCNInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        CCardData* card = nullptr;
    };

    // The boxes' maxima for names of `first` and `second` code points (an empty box counts its
    // place-holder): a full box or a full total freezes a box at its length, a full other box
    // leaves it the rest of the total.
    static int FirstNameLimit(int first, int second);
    static int SurnameLimit(int first, int second);

    ~CChangeCardNamePopup() override;

    bool Init(const CSceneLayer::TInitInfo& info) override;
    void onEnter() override;
    void End() override;
    TDisplayConfig GetDisplayConfig() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    void OnFinishEdit(CBaseCCBLayer* input);
    void OnChangeName(kengine::Object* sender, unsigned int event);
    void OnCancel(kengine::Object* sender, unsigned int event);
    // The rename command's result; null (and nothing runs) without a rename item.
    CVexaLatentObject* ChangeCardName();
    // Whatever the outcome: the input is unlocked and the popup leaves.
    void NameChangedCB(CVexaLatentObject* result);

    CCCBTextInput* GetNameInput() const { return m_name; }
    CCCBTextInput* GetSurnameInput() const { return m_surname; }
    CItemsButton* GetApplyButton() const { return m_apply; }
    CCustomButton* GetCancelButton() const { return m_cancel; }
    CCardData* GetCardData() const { return m_card; }

private:
    void UpdateLimits();
    void Notice(const char* title, const char* text);

    CShadowLabel* m_nameTitle = nullptr;
    CShadowLabel* m_surnameTitle = nullptr;
    CShadowLabel* m_remainChars = nullptr;
    CCustomButton* m_cancel = nullptr;
    CCCBTextInput* m_name = nullptr;
    CCCBTextInput* m_surname = nullptr;
    CItemsButton* m_apply = nullptr;
    CCardData* m_card = nullptr;
    // The rename command's result, awaited until it answers or the popup ends.
    const CVexaLatentObject* m_pRenaming = nullptr;
    bool m_inputLocked = false;
};
