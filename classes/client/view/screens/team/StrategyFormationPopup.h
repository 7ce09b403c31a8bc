// The popup that lists the formations or the strategies ("popupformacionestrategia"); its rows
// apply the choice themselves (TeamSlots.h). It only lists, titles and closes.
#pragma once

#include "view/gui/BaseCCBLayer.h"

#include <string>

class CCustomButton;
class CShadowLabel;
class CVList;

class CStrategyFormationPopup : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "popupformacionestrategia";
    static constexpr const char* kCCBFile = "common/resources/layout/popups/popupFormacionEstrategia.ccbi";

    class SSFPInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        // True lists the formations, false the strategies.
        bool formationMode = true;
        // The timed event whose own team is edited; empty for the player's team.
        std::string eventId;
    };

    // Push the popup on the hub scene; null when it cannot be made.
    static CStrategyFormationPopup* OpenFormationPopup(const std::string& eventId);
    static CStrategyFormationPopup* OpenStrategyPopup(const std::string& eventId);

    ~CStrategyFormationPopup() override;

    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    TDisplayConfig GetDisplayConfig() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    void InitTeamFormations();
    void InitStrategy();
    void OnClose(kengine::Object* sender, unsigned int event);
    void OnInfo(kengine::Object* sender, unsigned int event);

    bool IsFormationMode() const { return m_formationMode; }
    const std::string& GetEventId() const { return m_eventId; }
    CVList* GetList() const { return m_list; }
    CShadowLabel* GetTitle() const { return m_title; }
    CShadowLabel* GetDescription() const { return m_description; }
    kengine::Node* GetInfoNode() const { return m_infoNode; }
    CCustomButton* GetInfoButton() const { return m_infoBtn; }
    CCustomButton* GetCloseButton() const { return m_closeBtn; }

private:
    static CStrategyFormationPopup* _Open(bool formationMode, const std::string& eventId);

    bool m_formationMode = true;
    std::string m_eventId;
    bool m_initialised = false;
    CVList* m_list = nullptr;
    CShadowLabel* m_title = nullptr;
    CShadowLabel* m_description = nullptr;
    kengine::Node* m_infoNode = nullptr;
    CCustomButton* m_infoBtn = nullptr;
    CCustomButton* m_closeBtn = nullptr;
};
