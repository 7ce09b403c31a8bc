// The popup that tells how many club members ("socios") were lost after a match
// ("perdidaSociosPopUp"); its accept button pops it.
#pragma once

#include "view/gui/BaseCCBLayer.h"

class CCustomBMFontLabel;
class CCustomButton;
class CShadowLabel;

class CMembersLostPopup : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "perdidaSociosPopUp";
    static constexpr const char* kCCBFile = "common/resources/layout/popups/perdidaSociosPopUp.ccbi";

    class TPopupInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        TPopupInitInfo() = default;
        TPopupInitInfo(int membersLost, bool duel) : membersLost(membersLost), duel(duel) {}
        int membersLost = 0;
        // Set by the duel screens; clear for leagues and challenges.
        bool duel = false;
    };

    ~CMembersLostPopup() override;

    bool Init(const CSceneLayer::TInitInfo& info) override;
    TDisplayConfig GetDisplayConfig() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    void OnAccept(kengine::Object* sender, unsigned int event);

    CCustomBMFontLabel* GetTitle() const { return m_title; }
    CShadowLabel* GetText() const { return m_text; }
    CShadowLabel* GetLostLabel() const { return m_lost; }
    CShadowLabel* GetCount() const { return m_count; }
    CCustomButton* GetAcceptButton() const { return m_accept; }

private:
    CCustomBMFontLabel* m_title = nullptr;
    CShadowLabel* m_text = nullptr;
    CShadowLabel* m_lost = nullptr;
    CShadowLabel* m_count = nullptr;
    CCustomButton* m_accept = nullptr;
};
