// The bench picker of a match ("matchCardsLayer"): the bench players who may come on (or, in
// its second mode, association members' cards), picked by lifting one out of the carousel. It
// answers through one result shared by every opening: the picked card, or failure (-1) when
// closed without a pick. While the tutorial's bench step runs, back does nothing.
#pragma once

#include "view/gui/BaseCCBLayer.h"
#include "view/screens/city/HeaderCompMain.h"

#include "system/core/VexaEvent.h"
#include "system/core/VexaLatentResult.h"

#include <map>

namespace kengine
{
class LabelTTF;
}
class CAnimableNode;
class CCard;
class CCardFlow;
class CCardFlowCard;
class CHeaderCompBack;
class CShadowLabel;

class CMatchCardsLayer : public CBaseCCBLayer, public ICityHeaderConfigurator
{
public:
    static constexpr const char* kCCBClassName = "matchCardsLayer";
    static constexpr const char* kCCBFile = "common/resources/layout/MatchCardsLayer.ccbi";
    // The tutorial action during which the bench cannot be left.
    static constexpr int kBlockingTutorialAction = 56106;

    enum EMode
    {
        eModeMatchChange = 0,
        eModeAssocTransfer = 1,
    };

    class SMCInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        // Bench position → the player offered.
        std::map<int, CCard*> cards;
        int mode = eModeMatchChange;
    };

    static TVexaLatentResult<CCard*> ms_selectLResult;

    // The shared failed result (-1) while a pick is pending or the picker cannot be opened.
    static TVexaLatentResult<CCard*>* OpenForSelection(const SMCInitInfo& info);

    ~CMatchCardsLayer() override;

    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void onEnter() override;
    void onExit() override;
    void OnPushFinished() override {}
    TDisplayConfig GetDisplayConfig() const override;
    CHeaderCompMain::THeaderDisplayInfo GetHeaderDisplayConfig() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    virtual void OnCardPickup(CCardFlowCard* view);
    virtual void OnBack(CHeaderCompBack* header);
    void _InitCardFlow();
    void _SetupForMatchChange();
    void _SetupForAssocTransfer();

    CCardFlow* GetCardFlow() const { return m_cardFlow; }
    CHeaderCompBack* GetHeader() const { return m_header; }
    CAnimableNode* GetPickupHint() const { return m_pickupHint; }
    CShadowLabel* GetTip() const { return m_tip; }
    kengine::LabelTTF* GetBottomLabel() const { return m_bottomLabel; }

private:
    void ShowHints(const char* emptyTip, bool tutorialAnim);

    CCardFlow* m_cardFlow = nullptr;
    CAnimableNode* m_pickupHint = nullptr;
    kengine::LabelTTF* m_bottomLabel = nullptr;
    CHeaderCompBack* m_header = nullptr;
    CShadowLabel* m_tip = nullptr;

    std::map<int, CCard*> m_cards;
    bool m_initialised = false;

};
