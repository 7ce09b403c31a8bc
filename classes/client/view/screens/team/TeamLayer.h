// The team screen ("teamLayer"): the pitch with the line-up, a footer list of two pages (the
// tactics with formation, strategy and quality bars; the bench), a button that lists the
// team's cards and, for a timed event whose team is not registered yet, the button that
// registers it. In loan mode the footer holds the association's bench page instead, and a
// hired loan closes the screen shortly after it is lined up.
#pragma once

#include "view/gui/BaseCCBLayer.h"
#include "view/screens/city/HeaderCompMain.h"

#include "system/core/VexaEvent.h"

#include <string>

class CCCBScroll;
class CCustomButton;
class CEventData;
class CField;
class CFooterNode;
class CGameObject;
class CGameObjectData;
class CHeaderCompBack;
class CHList;
class CDebugTeamEdition;
class CNormalButton;
class CScrollList;
class CTeam;

class CTeamLayer : public CBaseCCBLayer, public ICityHeaderConfigurator
{
public:
    static constexpr const char* kCCBClassName = "teamLayer";
    static constexpr const char* kCCBFile = "common/resources/layout/building/gestionEquipoLayer.ccbi";
    // A hired loan closes the screen this long after it is lined up.
    static constexpr float kCloseAfterHireDelay = 0.8f;

    class TTLInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        // The timed event whose team is edited; null for the player's own team.
        CEventData* eventData = nullptr;
        // Association loan mode.
        bool assocTransfer = false;
        // Null: the player's selected team.
        CTeam* team = nullptr;
    };

    // OpenLayer: on the hub scene; null when there is no scene or the screen cannot be made.
    static CTeamLayer* Open(const TTLInitInfo& info);

    ~CTeamLayer() override;

    // The record must be a TTLInitInfo (anything else is a programming error).
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    TDisplayConfig GetDisplayConfig() const override;
    CHeaderCompMain::THeaderDisplayInfo GetHeaderDisplayConfig() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    void _InitTeam();
    void _InitButtons();
    // The developer editor's team change: the selected team again, pitch and footer rebuilt.
    void _UpdateTeam();

    void _OnBenchTactics(kengine::Object* sender, unsigned int event);
    void OnShowCardsBtn(kengine::Object* sender, unsigned int event);
    void _OnCreateTeam(kengine::Object* sender, unsigned int event);
    void _OnFooterNextSlot(CScrollList* list);
    void _OnFooterPrevSlot(CScrollList* list);
    void _OnTeamChange(CGameObject* player);
    void _OnTransferHired(CGameObjectData* card);
    void _OnCloseAfterHire(float dt);

    CEventData* GetEventData() const { return m_eventData; }
    bool IsAssocTransfer() const { return m_assocTransfer; }
    CTeam* GetTeam() const { return m_team; }
    bool IsFooterShown() const { return m_showFooter; }
    CField* GetField() const { return m_field; }
    CCCBScroll* GetFieldScroll() const { return m_fieldScroll; }
    CHList* GetFooterList() const { return m_listSelector; }
    CHeaderCompBack* GetHeader() const { return m_header; }
    CFooterNode* GetFooter() const { return m_footer; }
    CCustomButton* GetTacticButton() const { return m_tacticBtn; }
    CCustomButton* GetBenchButton() const { return m_benchBtn; }
    CCustomButton* GetShowCardsButton() const { return m_showCardsBtn; }
    kengine::Node* GetEventNode() const { return m_eventNode; }
    kengine::Node* GetCreateButtonNode() const { return m_createBtnNode; }
    CNormalButton* GetCreateButton() const { return m_createBtn; }
    // The developer team editor's panel while the editor is on, else null.
    CDebugTeamEdition* GetEditorPanel() const { return m_editorPanel; }

private:
    // The tactics page, then the bench page.
    void _AddFooterPages(const std::string& eventId);
    // The event's challenge screen in this screen's place.
    void _OpenEventChallenges();

    CEventData* m_eventData = nullptr;
    bool m_assocTransfer = false;
    CTeam* m_team = nullptr;
    bool m_showFooter = true;
    CField* m_field = nullptr;
    bool m_initialised = false;

    CCCBScroll* m_fieldScroll = nullptr;
    CHList* m_listSelector = nullptr;
    CHeaderCompBack* m_header = nullptr;
    CFooterNode* m_footer = nullptr;
    CCustomButton* m_tacticBtn = nullptr;
    CCustomButton* m_benchBtn = nullptr;
    CCustomButton* m_showCardsBtn = nullptr;
    kengine::Node* m_eventNode = nullptr;
    kengine::Node* m_createBtnNode = nullptr;
    CNormalButton* m_createBtn = nullptr;
    CDebugTeamEdition* m_editorPanel = nullptr;

};
