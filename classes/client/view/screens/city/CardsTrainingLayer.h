// The training camp ("CardsTrainingLayer"): one owned card in the camp, one of its three skills
// (defence, control, attack) chosen, and a training step that raises it by one point after a
// duration (coins and items) or at once (premium currency). While a step runs the screen shows
// the countdown and the speed-up list. Pushed by a camp row of the training camps' list; its one
// shared result always fails (-1) when the screen goes, so the row refreshes on any answer.
#pragma once

#include "view/gui/BaseCCBLayer.h"
#include "view/screens/city/HeaderCompMain.h"

#include "data/TaskKinds.h"
#include "system/core/VexaLatentResult.h"
#include "system/core/VexaTimeMgr.h"

class CBuilding;
class CCard;
class CCustomButton;
class CFieldPlayerSlot;
class CGamePlayerData;
class CHeaderCompBack;
class CRequisitesList;
class CShadowLabel;

namespace kengine
{
class Scale9Sprite;
class Sprite;
} // namespace kengine

class CCardsTrainingLayer : public CBaseCCBLayer, public ICityHeaderConfigurator, public IVexaTickable
{
public:
    static constexpr const char* kCCBClassName = "CardsTrainingLayer";
    static constexpr const char* kCCBFile = "common/resources/layout/building/coleccionCartasOpcion.ccbi";

    enum EState
    {
        eStateNoCard = 0,
        eStateReady = 1,
        eStateTraining = 2,
        eStateInstant = 3,
    };

    enum ESkill
    {
        eSkillNone = -1,
        eSkillDefense = 0,
        eSkillControl = 1,
        eSkillAttack = 2,
    };

    class TCTInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        CBuilding* building = nullptr;
        // The camp's current training task; null when none.
        CTrainingTaskData* task = nullptr;
    };

    static TVexaLatentResult<bool> ms_openLResult;
    // The shared failed result (-1) while the screen is open.
    static CVexaLatentResult* OpenTrainingLayer(const TCTInitInfo& info);

    // Label opacities of a skill row.
    static constexpr int kOpacityChosen = 255;
    static constexpr int kOpacityEnabled = 180;
    static constexpr int kOpacityDisabled = 100;

    ~CCardsTrainingLayer() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void OnPopFinished() override;
    TDisplayConfig GetDisplayConfig() const override;
    CHeaderCompMain::THeaderDisplayInfo GetHeaderDisplayConfig() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    void Tick() override;

    void OnDef(kengine::Object* sender, unsigned int event);
    void OnCtrl(kengine::Object* sender, unsigned int event);
    void OnAtk(kengine::Object* sender, unsigned int event);
    void OnTrain(kengine::Object* sender, unsigned int event);
    void OnTrainNow(kengine::Object* sender, unsigned int event);
    void OnTrainAccel(kengine::Object* sender, unsigned int event);

    void SelectSkill(int skill);
    void EnableSkill(int skill, bool enabled);
    void UpdateVisualState();
    void FillCardData();
    void FillRequirements();

    void OnPlayerSlotPressed(CBaseCCBLayer* slot);
    void OnPlayerCardSelected(CVexaLatentObject* result);
    void OnModifiyPlayerData(const CGamePlayerData* player);
    void OnTrainAccelerated(CVexaLatentObject* result);
    void OnOpportunityCB(CVexaLatentObject* result);
    void OnBuyResourcesCB(CVexaLatentObject* result);
    void OnStartCB(CVexaLatentObject* result);
    void OnInstantCB(CVexaLatentObject* result);

    int GetState() const { return m_state; }
    int GetSkill() const { return m_skill; }
    CCard* GetCard() const { return m_card; }
    CTrainingTaskData* GetTask() const { return m_task; }
    CBuilding* GetBuilding() const { return m_building; }
    CFieldPlayerSlot* GetCardSlot() const { return m_cardSlot; }
    CRequisitesList* GetRequisites() const { return m_reqList; }
    CShadowLabel* GetTitle() const { return m_title; }
    CShadowLabel* GetNameLabel(int skill) const { return _Valid(skill) ? m_names[skill] : nullptr; }
    CShadowLabel* GetValueLabel(int skill) const { return _Valid(skill) ? m_values[skill] : nullptr; }
    CShadowLabel* GetMaxLabel(int skill) const { return _Valid(skill) ? m_maxima[skill] : nullptr; }
    CCustomButton* GetSkillButton(int skill) const { return _Valid(skill) ? m_buttons[skill] : nullptr; }
    kengine::Node* GetBar(int skill) const { return _Valid(skill) ? m_bars[skill] : nullptr; }
    kengine::Node* GetIcon(int skill) const { return _Valid(skill) ? m_icons[skill] : nullptr; }
    kengine::Node* GetLed(int skill) const { return _Valid(skill) ? m_leds[skill] : nullptr; }
    kengine::Node* GetLedOn(int skill) const { return _Valid(skill) ? m_ledsOn[skill] : nullptr; }
    float GetBarFullWidth(int skill) const { return _Valid(skill) ? m_barWidths[skill] : 0.0f; }
    kengine::Node* GetTrainButtons() const { return m_trainButtons; }
    CCustomButton* GetTrainButton() const { return m_train; }
    CCustomButton* GetTrainNowButton() const { return m_trainNow; }
    CCustomButton* GetAccelButton() const { return m_accel; }
    kengine::Node* GetSelectionFrame() const { return m_selected; }
    CShadowLabel* GetPriceLabel() const { return m_trainNowPrice; }

private:
    static bool _Valid(int skill) { return skill >= 0 && skill < 3; }
    void _ReadTaskCard();
    void DoTrain(int skill, bool premium);
    void StartTrainingTask();
    void _Pop();
    // A running step has ended: ready again, the new value logged.
    void _StepEnded();
    // The missing-resources popup over the requirement list.
    CVexaLatentResult* _BuyMissing();
    std::unique_ptr<CTrainingTaskData::TTTDStartInfo> _StartInfo(bool premium) const;
    CCard* _ChosenCardOf(const CTrainingTaskData* task) const;

    CBuilding* m_building = nullptr;
    CTrainingTaskData* m_task = nullptr;
    CCard* m_card = nullptr;
    int m_state = eStateNoCard;
    int m_skill = eSkillNone;
    bool m_premium = false;
    // An accelerator chosen in the offer before a normal start; used once the step runs.
    int m_accelItem = 0;
    bool m_registered = false;
    float m_barWidths[3] = {0.0f, 0.0f, 0.0f};

    CHeaderCompBack* m_headerBack = nullptr;
    CShadowLabel* m_title = nullptr;
    CFieldPlayerSlot* m_cardSlot = nullptr;
    CRequisitesList* m_reqList = nullptr;
    CShadowLabel* m_names[3] = {};
    CShadowLabel* m_values[3] = {};
    CShadowLabel* m_maxima[3] = {};
    CCustomButton* m_buttons[3] = {};
    kengine::Node* m_icons[3] = {};
    kengine::Node* m_leds[3] = {};
    kengine::Node* m_ledsOn[3] = {};
    kengine::Node* m_bars[3] = {};
    kengine::Node* m_selected = nullptr;
    kengine::Node* m_trainButtons = nullptr;
    CCustomButton* m_train = nullptr;
    CCustomButton* m_trainNow = nullptr;
    CShadowLabel* m_trainNowLabel = nullptr;
    CShadowLabel* m_trainNowPrice = nullptr;
    CCustomButton* m_accel = nullptr;
};
