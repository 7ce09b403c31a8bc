// The substitution screen of the live match ("matchTeamLayer"): the local team on the pitch in
// match mode. Pressing a position offers the bench; the chosen player is prepared as a
// substitution, shown as who goes out and who comes in with the team quality and formation it
// would give, and goes into the match when the player confirms it. Leaving the screen drops
// every substitution not confirmed and gives the match back its pause.
#pragma once

#include "view/gui/BaseCCBLayer.h"
#include "view/screens/city/HeaderCompMain.h"

#include "logic/match/MatchTeam.h"
#include "system/core/VexaEvent.h"

class CBarGraph;
class CCCBScroll;
class CCustomButton;
class CField;
class CFieldPlayerSlot;
class CFormationDef;
class CHeaderCompBack;
class CMatch;
class CPowerupSpark;
class CVexaLatentObject;

namespace kengine
{
class LabelTTF;
}

class CMatchTeamLayer : public CBaseCCBLayer, public ICityHeaderConfigurator
{
public:
    static constexpr const char* kCCBClassName = "matchTeamLayer";
    static constexpr const char* kCCBFile = "common/resources/layout/building/cambioJugador.ccbi";
    // Pitch slots of injured players while the substitution tutorial runs.
    static constexpr int kTutorialInjuredTag = 508;

    class TLayerInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        TLayerInitInfo() = default;
        TLayerInitInfo(CMatch* match, int barMaximum, bool tutorial)
            : match(match), barMaximum(barMaximum), tutorial(tutorial)
        {
        }
        CMatch* match = nullptr;
        // The live screen's bar maximum (this screen scales its own graph).
        int barMaximum = 0;
        bool tutorial = false;
    };

    ~CMatchTeamLayer() override;

    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void onEnter() override;
    void onExit() override;
    TDisplayConfig GetDisplayConfig() const override;
    CHeaderCompMain::THeaderDisplayInfo GetHeaderDisplayConfig() override;
    const TMemberTable* GetMemberTable() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }

    void OnChangeButton(kengine::Object* sender, unsigned int event);
    void OnChangeRequest(CMatchTeam::SChangeRequest* request);
    void OnChangeCanceled(CMatchTeam::SChangeRequest* request);
    void OnBackButton(CBaseCCBLayer* header);
    void OnCancelChangesConfirm(CVexaLatentObject* result);
    void _SetupChangeRequest(const CMatchTeam::SChangeRequest& request);
    void RefreshBars();
    void _SetupTutorial();

    CMatch* GetMatch() const { return m_match; }
    int GetPreparedSlot() const { return m_preparedSlot; }
    bool IsTutorial() const { return m_tutorial; }
    CField* GetField() const { return m_field; }
    CCustomButton* GetChangeButton() const { return m_changeBtn; }
    CBarGraph* GetGraph() const { return m_graphBar; }
    CFieldPlayerSlot* GetPlayerOut() const { return m_playerOut; }
    CFieldPlayerSlot* GetPlayerIn() const { return m_playerIn; }
    CHeaderCompBack* GetHeader() const { return m_headerBack; }
    CPowerupSpark* GetStrategySpark() const { return m_spark; }
    kengine::Node* GetFormationNode() const { return m_nodeFormacion; }
    kengine::Node* GetFormationChangeNode() const { return m_nodeFormacionCambio; }
    // The label bound to a member name of the layout, or null.
    kengine::LabelTTF* GetLabel(const char* member) const;

private:
    void _OnHeaderBack(CHeaderCompBack* header);
    // Leaving: the match resumed, unconfirmed substitutions and tired notices dropped.
    void _Leave();
    CMatchTeam* LocalTeam() const;
    void _ShowCurrentFormation();
    void _ClearPlayers();

    CCCBScroll* m_fieldScroll = nullptr;
    kengine::LabelTTF* m_titleLbl = nullptr;
    kengine::LabelTTF* m_strategyLbl = nullptr;
    CCustomButton* m_changeBtn = nullptr;
    CBarGraph* m_graphBar = nullptr;
    CFieldPlayerSlot* m_playerOut = nullptr;
    CFieldPlayerSlot* m_playerIn = nullptr;
    kengine::LabelTTF* m_changesCounter = nullptr;
    CHeaderCompBack* m_headerBack = nullptr;
    kengine::Node* m_nodeFormacion = nullptr;
    kengine::Node* m_nodeFormacionCambio = nullptr;
    kengine::LabelTTF* m_localFormacionLbl = nullptr;
    kengine::LabelTTF* m_localFormacionLblA = nullptr;
    kengine::LabelTTF* m_localFormacionLblB = nullptr;

    CMatch* m_match = nullptr;
    bool m_tutorial = false;
    int m_preparedSlot = -2;
    CField* m_field = nullptr;
    CPowerupSpark* m_spark = nullptr;
    // The formation of the confirmed line-up (the team reports the prepared one while a change
    // is pending).
    const CFormationDef* m_currentFormation = nullptr;
    bool m_holdsPause = false;
    bool m_initialised = false;

    // Dropped when the screen lets the match go on and cancels the unconfirmed changes.
    static constexpr int kCancelLink = 1;
};
