// The player-card picker ("teamCardsLayer"): the player's own cards in the carousel, filtered by
// position and by the caller's extended filter, with the reason a card cannot be chosen. For a
// line-up slot it compares the team's quality with and without the candidate (two bar graphs on
// one scale); for training it shows the durations of the card's next training steps. It answers
// through one result shared by every opening: the picked card, or failure (-1) on back.
#pragma once

#include "view/gui/BaseCCBLayer.h"
#include "view/screens/city/HeaderCompMain.h"

#include "logic/Team.h"
#include "system/core/VexaEvent.h"
#include "system/core/VexaLatentResult.h"

#include <set>
#include <string>
#include <vector>

class CAnimableNode;
class CBarGraph;
class CCard;
class CCardData;
class CCardFlow;
class CCardFlowCard;
class CHeaderCompFilter;
class CPowerupSpark;
class CShadowLabel;
class CTeamPlayer;

class CPlayerCardsLayer : public CBaseCCBLayer, public ICityHeaderConfigurator
{
public:
    static constexpr const char* kCCBClassName = "teamCardsLayer";
    static constexpr const char* kCCBFile = "common/resources/layout/TeamCardsLayer.ccbi";
    static constexpr int kMaxSparks = 3;

    class SPCInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        int selectedCardId = -1;
        int filter = 0;
        int filterEx = 0;
        bool showExcluded = false;
        std::set<int> categories;
        std::set<std::string> countries;
        bool isEvent = false;
        bool pickupEnabled = false;
        bool effectiveValues = false;
        bool hideDuplicates = true;
        bool showStatus = true;
        // The line-up slot being filled; -1 and -2 mean none.
        int slot = -2;
    };

    static TVexaLatentResult<CCard*> ms_selectLResult;

    // The shared failed result (-1) while a pick is pending or the picker cannot be opened.
    static TVexaLatentResult<CCard*>* OpenForSelection(const SPCInitInfo& info);

    ~CPlayerCardsLayer() override;

    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void onEnter() override;
    void onExit() override;
    void OnPushFinished() override {}
    void OnPopFinished() override;
    TDisplayConfig GetDisplayConfig() const override;
    CHeaderCompMain::THeaderDisplayInfo GetHeaderDisplayConfig() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    virtual void _SetupCardFlow(const SPCInitInfo& info);
    virtual void _SetupHints();
    virtual void _SetupBarGraphs();
    virtual void _UpdateBarGraphs();

    void OnBack(CHeaderCompFilter* header);
    void OnGk(CHeaderCompFilter* header);
    void OnDf(CHeaderCompFilter* header);
    void OnMc(CHeaderCompFilter* header);
    void OnFc(CHeaderCompFilter* header);
    void OnAll(CHeaderCompFilter* header);
    void OnCardPickup(CCardFlowCard* view);
    void OnCardSelected(CCardFlowCard* view);
    void OnCardEnabled(CCardFlowCard* view);
    void OnCardUpdated(const CCardData* card);

    void _UpdateDisableLabel(CCardFlowCard* view);
    void _UpdateTrainigComp(CCardFlowCard* view);

    CCardFlow* GetCardFlow() const { return m_cardFlow; }
    CHeaderCompFilter* GetHeader() const { return m_header; }
    CBarGraph* GetBarGraphA() const { return m_bargraphA; }
    CBarGraph* GetBarGraphB() const { return m_bargraphB; }
    CAnimableNode* GetPickupHint() const { return m_pickupHint; }
    CShadowLabel* GetTip() const { return m_tip; }
    CShadowLabel* GetDisabledText() const { return m_text; }
    kengine::Node* GetBarsPanel() const { return m_panelInferior; }
    kengine::Node* GetTrainingNode() const { return m_trainingNode; }
    CShadowLabel* GetSkillLabel(int skill) const
    {
        return skill >= 0 && skill < 3 ? m_skillLabels[skill] : nullptr;
    }
    int GetSparkCount() const;
    bool AreBarsShown() const { return m_barsShown; }
    int GetMode() const { return m_mode; }
    // The line-up with the candidate in the slot (for the bars).
    const CTeam::TLineUp& GetCandidateLineUp() const { return m_lineUp; }

private:
    void SetFilter(int filter);
    void ClearCandidate();

    CCardFlow* m_cardFlow = nullptr;
    CHeaderCompFilter* m_header = nullptr;
    CAnimableNode* m_pickupHint = nullptr;
    CShadowLabel* m_tip = nullptr;
    CShadowLabel* m_text = nullptr;
    CBarGraph* m_bargraphA = nullptr;
    CBarGraph* m_bargraphB = nullptr;
    kengine::Node* m_panelInferior = nullptr;
    kengine::Node* m_trainingNode = nullptr;
    CShadowLabel* m_titleLabel = nullptr;
    CShadowLabel* m_skillLabels[3] = {nullptr, nullptr, nullptr};
    kengine::Node* m_eventNode = nullptr;

    int m_mode = 0;
    int m_slot = -2;
    bool m_barsShown = false;
    bool m_pickupHintEnabled = false;
    bool m_isEvent = false;
    bool m_initialised = false;
    // The selected team's line-up in which the slot holds a player made here (owned).
    CTeam::TLineUp m_lineUp;
    CTeamPlayer* m_previousPlayer = nullptr;
    std::vector<CPowerupSpark*> m_sparks;

    // Dropped once a card is picked.
    static constexpr int kSelectedLink = 1;
    static constexpr int kCardChangedLink = 2;
};
