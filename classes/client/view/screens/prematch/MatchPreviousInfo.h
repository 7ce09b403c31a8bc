// The kick-off screen ("previous"): the last screen before a match. It has the championship
// manager prepare the match, shows both line-ups card by card with formations, strategies,
// quality bars and mini pitches, lets the player borrow one association member's card, offers a
// team power-up when the rival is stronger, and then either plays the match on the live screen
// ("MatchMainLayer") or simulates it and goes straight to the finish screen ("matchFinish"). Both
// roads pop this screen and the statistics screen below it first.
//
//   CMatchPreviousInfo::TMPIInitInfo info;
//   info.championship = championship;
//   info.strategyRevealed = revealed;
//   CMatchPreviousInfo::Open(info);         // pushed on the current scene
#pragma once

#include "view/gui/BaseCCBLayer.h"
#include "view/screens/city/HeaderCompMain.h"

#include "system/core/VexaEvent.h"
#include "system/core/VexaLatentResult.h"

#include <map>
#include <vector>

namespace kengine
{
class ControlButton;
class LabelTTF;
} // namespace kengine
class CBarGraph;
class CCardData;
class CChampionship;
class CCustomButton;
class CGameObjectData;
class CMatch;
class CMatchTeam;
class CMiniFieldComp;
class CPlayerSlotL;
class CPlayerSlotR;
class CPowerupSpark;
class CShadowLabel;
class CShopPackDef;
class CTeam;
class CVexaLatentObject;

class CMatchPreviousInfo : public CBaseCCBLayer, public ICityHeaderConfigurator
{
public:
    static constexpr const char* kCCBClassName = "previous";
    static constexpr const char* kCCBFile = "common/resources/layout/game/previous/finalInfo2.ccbi";
    // Skip is offered once this tutorial action is done.
    static constexpr int kSkipTutorialAction = 56118;
    static constexpr int kSlotCount = 11;
    // The shop category of the team power-up packs offered before kick-off.
    static constexpr int kOpportunityShopCategory = 4;
    static constexpr int kOpportunityAdZone = 1;

    class TMPIInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        TMPIInitInfo() = default;
        TMPIInitInfo(CChampionship* championship, bool strategyRevealed)
            : championship(championship), strategyRevealed(strategyRevealed)
        {
        }
        CChampionship* championship = nullptr;
        // The rival's strategy was revealed on the statistics screen.
        bool strategyRevealed = false;
    };

    enum EState
    {
        eStatePreparing = 0,
        eStateReady = 1,
        eStateOffering = 2,
        eStateSimulating = 3,
        eStateLeft = 4,
    };

    // The screen from its cache (or its file), initialised and pushed on the current scene; null
    // when it cannot be read or there is no scene.
    static CMatchPreviousInfo* Open(const TMPIInitInfo& info);

    ~CMatchPreviousInfo() override;

    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void onEnter() override;
    CHeaderCompMain::THeaderDisplayInfo GetHeaderDisplayConfig() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    kengine::SEL_ControlHandler onResolveCCBCCControlSelector(kengine::Object* target, const char* name) override;
    const TMemberTable* GetMemberTable() const override;

    // Buttons.
    void OnPlay(kengine::Object* sender, unsigned int event);
    void OnSkip(kengine::Object* sender, unsigned int event);
    void OnHireAssocPlayer(kengine::Object* sender, unsigned int event);

    // Latent results.
    void OnPrepareNewMatchCB(CVexaLatentObject* result);
    void OnLoadMatchTransfersCB(CVexaLatentObject* result);
    void OnOpportunityCB(CVexaLatentObject* result);
    void OnSimulateMatchCB(CVexaLatentObject* result);

    // Events.
    void OnTeamUpdated(CTeam* team);
    void _OnTransferHired(CGameObjectData* cardData);
    void OnMatchFinishedEventCB(CMatch* match);

    void Play();
    void Simulate();
    // True when a power-up offer was opened (its answer goes on to play or simulate).
    bool TryToLaunchOpportunity();
    void InitTeamsInfo();
    void InitLineups();

    EState GetState() const { return m_state; }
    CChampionship* GetChampionship() const { return m_championship; }
    CMatch* GetMatch() const { return m_match; }
    CMatchTeam* GetLocalTeam() const { return m_localTeam; }
    CMatchTeam* GetVisitorTeam() const { return m_visitorTeam; }
    bool IsSkipRequested() const { return m_skipRequested; }
    bool IsLoanHired() const { return m_loanHired; }
    const CShopPackDef* GetOfferedPack() const { return m_offeredPack; }
    int GetSparkCount() const;
    CPlayerSlotL* GetPlayerSlot(int index) const;
    CPlayerSlotR* GetOpponentSlot(int index) const;
    kengine::ControlButton* GetSkipButton() const { return m_skipBtn; }
    kengine::ControlButton* GetPlayButton() const { return m_playBtn; }
    CCustomButton* GetAssociationButton() const { return m_assocBtn; }
    CShadowLabel* GetTeamName() const { return m_teamName; }
    CShadowLabel* GetRivalName() const { return m_rivalName; }
    CShadowLabel* GetFormationName() const { return m_formationName; }
    CShadowLabel* GetRivalFormationName() const { return m_rivalFormationName; }
    CShadowLabel* GetStrategy() const { return m_strategy; }
    CShadowLabel* GetRivalStrategy() const { return m_rivalStrategy; }
    kengine::Node* GetLocalStar() const { return m_localStar; }
    kengine::Node* GetRivalStar() const { return m_rivalStar; }
    kengine::Node* GetLocalShield() const { return m_shield1; }
    kengine::Node* GetRivalShield() const { return m_shield2; }
    kengine::LabelTTF* GetVsLabel() const { return m_vs; }
    CBarGraph* GetBarGraph() const { return m_barGraph; }
    CBarGraph* GetRivalBarGraph() const { return m_rivalBarGraph; }
    CMiniFieldComp* GetPlayerField() const { return m_fieldPlayer; }
    CMiniFieldComp* GetOpponentField() const { return m_fieldOpponent; }
    kengine::Node* GetFooter() const { return m_footer; }

private:
    void _AddSpark(kengine::Node* target);
    void _ReleaseSparks();
    void _PlaceStars();
    void _EqualiseGraphs(int localMax, int rivalMax, bool animate);
    // Pops this screen and the statistics screen below it.
    void _PopSelfAndStatistics();
    bool _InAssociation() const;
    // In an association, once the match is prepared and the screen shows: the loans offered
    // for the local team, behind the wait popup.
    void _LoadMatchTransfers();
    // The live match and finish screens, initialised for the championship; null when missing.
    CBaseCCBLayer* _InitMatchScreen();
    CBaseCCBLayer* _InitFinishScreen();

    CShadowLabel* m_teamName = nullptr;
    CShadowLabel* m_rivalName = nullptr;
    kengine::Node* m_shield1 = nullptr;
    kengine::Node* m_shield2 = nullptr;
    CShadowLabel* m_formationName = nullptr;
    CShadowLabel* m_rivalFormationName = nullptr;
    CShadowLabel* m_strategy = nullptr;
    CShadowLabel* m_rivalStrategy = nullptr;
    kengine::Node* m_localStar = nullptr;
    kengine::Node* m_rivalStar = nullptr;
    kengine::LabelTTF* m_vs = nullptr;
    CBarGraph* m_barGraph = nullptr;
    CBarGraph* m_rivalBarGraph = nullptr;
    kengine::ControlButton* m_skipBtn = nullptr;
    kengine::ControlButton* m_playBtn = nullptr;
    kengine::Node* m_footer = nullptr;
    CMiniFieldComp* m_fieldPlayer = nullptr;
    CMiniFieldComp* m_fieldOpponent = nullptr;
    CCustomButton* m_assocBtn = nullptr;
    std::map<int, CPlayerSlotL*> m_playerSlots;
    std::map<int, CPlayerSlotR*> m_opponentSlots;

    EState m_state = eStateLeft;
    CChampionship* m_championship = nullptr;
    CMatch* m_match = nullptr;
    CMatchTeam* m_localTeam = nullptr;
    CMatchTeam* m_visitorTeam = nullptr;
    bool m_skipRequested = false;
    bool m_loanHired = false;
    bool m_waitShown = false;
    const CShopPackDef* m_offeredPack = nullptr;
    CPowerupSpark* m_sparks[2] = {nullptr, nullptr};

    // Linked while a skipped match plays out.
    static constexpr int kSkipLink = 1;
};
