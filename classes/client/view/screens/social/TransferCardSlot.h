// One loan slot of the member office's loans mode ("asociacionSlotJugadores"): inactive (no card),
// available (a card lent, nobody hiring) or waiting (a hirer earned experience to collect). The
// card slot picks the card to lend; a waiting slot can be neither emptied nor changed.
#pragma once

#include "view/gui/BaseCCBSlot.h"

#include "system/core/VexaLatentObject.h"

#include <map>

// Declares a slot that is built from a TSlotInitInfo record and then follows one loan through its
// states. The record's loan and hirer have matching members in the slot, next to the card on show
// and the figures of a collection. The private callbacks take a CVexaLatentObject, the form in
// which asynchronous answers arrive, so the slot has to outlive what it waits for or be detached
// from it. The child widgets are raw pointers that start null.
class CCard;
class CCustomButton;
class CFieldPlayerSlot;
class CShadowLabel;
class CSharedProfileData;
class CTransferCardData;

class CTransferCardSlot : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "asociacionSlotJugadores";
    static constexpr const char* kCCBFile = "common/resources/layout/building/asociacion/asociacionSlotJugadores.ccbi";
    static constexpr float kXpAnimTime = 1.0f;

    enum EState
    {
        eInactive = 0,
        eAvailable = 1,
        eWaiting = 2,
    };

    class TSlotInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        // Hands the layout's class name to the base record, so a caller fills in just the four
        // fields below.
        TSlotInitInfo() : TSlotInitInfoBase(kCCBClassName) {}
        int unlockLevel = 0;
        int slot = 0;
        // Null unless the caller sets it, so a default record describes a slot without a loan or a
        // hirer. The slot cannot change the data through this pointer.
        const CTransferCardData* transfer = nullptr;
        const CSharedProfileData* hirer = nullptr;
    };

    ~CTransferCardSlot() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    void RefreshButtons();
    void UpdateVisualState();
    void SetupTransfer(CCard* card);

    void OnPlayerSlotPressed(CBaseCCBLayer* slot);
    void OnRemovePressed(kengine::Object* sender, unsigned int event);
    void OnCollectPressed(kengine::Object* sender, unsigned int event);
    void OnXpAnimated(float dt);

    EState GetState() const;
    int GetSlotIndex() const { return m_slot; }
    // The getters hand out the raw members, so a caller gets null while the widget is not bound.
    CCustomButton* GetRemoveButton() const { return m_remove; }
    CCustomButton* GetCollectButton() const { return m_collect; }
    CFieldPlayerSlot* GetCardSlot() const { return m_cardSlot; }
    CShadowLabel* GetStateLabel() const { return m_state; }

private:
    void _InitCardSlot(CCard* card, bool touchable, int earnedXp);
    void _DeleteCard();
    void OnPlayerCardSelected(CVexaLatentObject* result);
    void OnPlayerCardConfirmed(CVexaLatentObject* result);
    void OnPlayerCardSetup(CVexaLatentObject* result);
    void OnPlayerCardRemoved(CVexaLatentObject* result);
    void OnPlayerCardCollect(CVexaLatentObject* result);

    int m_unlockLevel = 0;
    int m_slot = 0;
    const CTransferCardData* m_transfer = nullptr;
    const CSharedProfileData* m_hirer = nullptr;
    CCard* m_card = nullptr;
    CCard* m_chosen = nullptr;
    int m_collectXp = 0;
    int m_levelBefore = 0;
    // Starts at -1 rather than 0, which keeps "no card" apart from an id of 0.
    int m_collectDefID = -1;
    bool m_waitShown = false;
    // Holds one card per integer key. The pointers are raw, so clearing the map or destroying the
    // slot frees no card by itself.
    std::map<int, CCard*> m_levelled;

    kengine::Node* m_badge = nullptr;
    CFieldPlayerSlot* m_cardSlot = nullptr;
    CShadowLabel* m_club = nullptr;
    CShadowLabel* m_xpCaption = nullptr;
    CShadowLabel* m_xp = nullptr;
    CShadowLabel* m_stateCaption = nullptr;
    CShadowLabel* m_state = nullptr;
    CCustomButton* m_collect = nullptr;
    CCustomButton* m_remove = nullptr;
    kengine::Node* m_pressedEffect = nullptr;
};
