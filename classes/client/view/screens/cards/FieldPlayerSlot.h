// The card on one line-up position, and the row that shows one card with its status
// ("player01Slot"): a small card (always drawn from a snapshot of a hidden card view), the
// surname, the position badge, the energy or injury bar, the yellow and red cards, the
// substitution marker, a warning icon and, on request, an association loan's cost and a
// card-level badge. On a pitch a press goes to the field; a bench place opens the player-card
// picker itself.
#pragma once

#include "data/ProfileInfo.h"
#include "view/gui/BaseCCBSlot.h"

#include "system/core/VexaEvent.h"
#include "system/core/VexaTimeMgr.h"

namespace kengine
{
class LabelTTF;
class Sprite;
} // namespace kengine
class CCard;
class CCardData;
class CCardFlowCard;
class CCardLevel;
class CField;
class CFieldButton;
class CShadowLabel;
class CSystemMgr;
class CTeam;
class CTeamPlayer;
class CVexaLatentObject;

class CFieldPlayerSlot : public CBaseCCBSlot, public IVexaTickable
{
public:
    static constexpr const char* kCCBClassName = "player01Slot";
    static constexpr const char* kCCBFile = "common/resources/layout/slots/player01Slot.ccbi";
    // Control events of the slot's button.
    static constexpr unsigned int kTouchDown = 1;
    static constexpr unsigned int kTouchUpInside = 32;
    static constexpr unsigned int kTouchCancel = 128;

    class TSlotInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        TSlotInitInfo();
        CCard* card = nullptr;
        int positionType = -1;
        bool showChangeMark = true;
        bool showWarning = false;
        bool showStatus = true;
        bool showEarnedXp = false;
        bool showLevel = true;
        int earnedXp = 0;
        int tag = -1;
        int teamSlot = -1;
        CField* field = nullptr;
        CFieldButton* button = nullptr;
        bool pressable = true;
        bool showAssocCost = false;
        // -1 a premium-currency loan, any other value a coin loan.
        int transferSlot = 0;
        Profile::TProfileInfo profile;
    };

    ~CFieldPlayerSlot() override;

    void PreInitialize(const char* className) override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void InitButtons() override;
    void ReinitButton(CField* field);
    // Forgets field and card.
    void Disable();
    CTeamPlayer* GetTeamPlayer() const;
    void FillFromPlayer(CCard* card);
    void LineUpPlayer(CCard* card, bool animate, bool warning, bool delayed);
    void PreparePlayerChange(CTeamPlayer* player);
    void ChangePlayer(CTeamPlayer* player);
    void UpdatePlayerStatus(bool force);
    void AnimateXp(float time);
    void RunLiftAnim();
    void RevertLiftAnim();
    void RunLineUpAnim(bool delayed);
    void RunChangeAnim(bool changing, bool fromBelow);
    void CreateSpriteTexture();
    void SoundPlay(kengine::Node* node);
    void OnChangeName(const CCardData* card);
    void OnAppEnterForeground(CSystemMgr* system);
    void OnSlotPressed(kengine::Object* sender, unsigned int event);
    void OnPlayerCardSelection(CVexaLatentObject* result);
    void OnCardSelectionReady(CVexaLatentObject* result);

    void Tick() override;
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(kengine::Touch* touch, kengine::Event* event) override;
    void ccTouchMoved(kengine::Touch* touch, kengine::Event* event) override;
    void ccTouchEnded(kengine::Touch* touch, kengine::Event* event) override;

    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    kengine::SEL_ControlHandler onResolveCCBCCControlSelector(kengine::Object* target,
                                                              const char* name) override;

    // Fired with the slot when it is pressed.
    TVexaEvent<CBaseCCBLayer>& GetPressedEvent() { return m_pressed; }
    CCard* GetCard() const { return m_card; }
    // Whether a press lifts the card and is passed on.
    void SetPressable(bool pressable) { m_pressable = pressable; }
    bool IsPressable() const { return m_pressable; }
    int GetShownDataId() const { return m_shownId; }
    int GetTeamSlot() const { return m_teamSlot; }
    int GetPositionType() const { return m_positionType; }
    CField* GetField() const { return m_field; }
    CFieldButton* GetButton() const { return m_button; }
    bool IsChangePoseRunning() const { return m_changing; }
    kengine::Sprite* GetSnapshot() const { return m_snapshot; }
    kengine::Sprite* GetPreviousSnapshot() const { return m_previousSnapshot; }
    // Snapshots made since Init (a rebuild after the foreground counts one).
    int GetSnapshotCount() const { return m_snapshots; }
    CCardFlowCard* GetCardView() const { return m_cardView; }
    CCardLevel* GetCardLevel() const { return m_cardLevel; }
    // A loan's hiring price, shown with showAssocCost.
    CShadowLabel* GetPriceLabel() const { return m_priceLbl; }

private:
    bool IsShown(const CCardData* data) const;
    void BindSlotButton(kengine::Node* owner);
    void RelinkName();
    void SetVisible(const char* name, bool visible);

    kengine::Node* m_cardContainer = nullptr;
    kengine::Node* m_backCardContainer = nullptr;
    kengine::ControlButton* m_slotButton = nullptr;
    kengine::LabelTTF* m_surname = nullptr;
    kengine::Node* m_redBar = nullptr;
    kengine::Node* m_greenBar = nullptr;
    CShadowLabel* m_percentage = nullptr;
    CShadowLabel* m_injuryTime = nullptr;
    kengine::Node* m_warningIcon = nullptr;
    kengine::Node* m_assocNode = nullptr;
    CShadowLabel* m_costLbl = nullptr;
    CShadowLabel* m_priceLbl = nullptr;
    kengine::Node* m_priceIcon = nullptr;

    CCard* m_card = nullptr;
    int m_shownId = -2;
    const CCardData* m_shownData = nullptr;
    CTeam* m_team = nullptr;
    int m_cardTeamSlot = -1;
    int m_cachedQuality = -1;
    int m_positionType = -1;
    int m_teamSlot = -1;
    CField* m_field = nullptr;
    CFieldButton* m_button = nullptr;
    bool m_changing = false;
    bool m_changeMark = true;
    bool m_pressable = true;
    float m_restHeight = 0.0f;
    CCardFlowCard* m_cardView = nullptr;
    kengine::Sprite* m_snapshot = nullptr;
    kengine::Sprite* m_previousSnapshot = nullptr;
    CCardLevel* m_cardLevel = nullptr;
    int m_earnedXp = 0;
    bool m_foreground = false;
    bool m_initialised = false;
    bool m_ticking = false;
    int m_snapshots = 0;
    Profile::TProfileInfo m_profile;
    TVexaEvent<CBaseCCBLayer> m_pressed;
    // The rename link follows the card shown.
    static constexpr int kNameLink = 1;
};
