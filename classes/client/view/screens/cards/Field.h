// The line-up field ("field"): the pitch on which a team's eleven cards stand in the shape of
// its formation, one button per slot ("FieldButton"), each holding a player slot. Pressing a
// position opens a card picker; the chosen card goes in by a command outside a match, or by a
// substitution request to the match team during one. The buttons are shared by every field:
// showing the same local team with the same formation again reuses them.
#pragma once

#include "content/TeamDefs.h"
#include "data/ProfileInfo.h"
#include "view/gui/BaseCCBLayer.h"

#include "system/core/VexaEvent.h"

#include <vector>

namespace kengine
{
class Sprite;
}
class CCard;
class CFieldButton;
class CFieldPlayerSlot;
class CFormationDef;
class CGameObjectData;
class CMatch;
class CMatchTeam;
class CTeam;
class CTeamData;
class CTeamPlayer;
class CTransferCardData;
class CVexaLatentObject;

class CField : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "field";
    static constexpr const char* kCCBFile = "common/resources/layout/building/fieldTest.ccbi";
    static constexpr int kSlotTagBase = 1000;

    class TFieldInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        CTeam* team = nullptr;
        CMatch* match = nullptr;
        bool keepFormation = false;
        // The team being edited is an event's team (the screen finds its event by the team).
        bool eventData = false;
        bool assocTransfer = false;
    };

    struct TEvents
    {
        // A loan paid and lined up, with the hired card's data.
        TVexaEvent<CGameObjectData> loanLinedUp;
    };

    static std::vector<CFieldButton*> ms_vPlayerSlots;
    static const CFormationDef* ms_pTeamFormation;
    static int ms_teamDataID;
    static TEvents m_events;

    // Ends and lets go of the shared buttons (a rebuild, or the view going away).
    static void ReleaseButtons();

    ~CField() override;

    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    virtual void OnSlotPressed(CFieldButton* button);
    virtual void OnChangeConfirmed();

    void SetTeam(CTeam* team, bool keepFormation, bool forceRebuild);
    void SetupFormation(const CFormationDef* formation, bool rebuild);
    void InitButton(CFieldButton* button, int slot);
    void FillPlayerButtons(bool animate);
    CFieldButton* GetButton(CTeamDef::ETeamSlot slot) const;
    int GetPosition() const;
    void HideTeam(float time);

    void OnTeamUpdated(CTeam* team);
    void OnTeamChanged(const CTeamData* team);
    void OpenCardFlow(int filter);
    void ShowBenchCardFlow();
    void ShowAssocTransfers();
    void OnPlayerCardSelection(CVexaLatentObject* result);
    void SetupPlayerChange();
    void LineUpCard();
    void OnLineUp(CVexaLatentObject* result);
    void OnShowAutoFormationWarning(float dt);
    void OnAutoFormationCB(CVexaLatentObject* result);
    void OnShowChangeWarning(float dt);
    void OnMisalignCB(CVexaLatentObject* result);
    void OnCancelAutoFormationCB(CVexaLatentObject* result);
    // --- Association loans (FieldLoans.cpp) ---
    void OnShowConfirmTransfer(float dt);
    void ConfirmUseTransfer(CVexaLatentObject* result);
    void OnPaymentDone(CVexaLatentObject* result);
    void OnStartTransferReadyCB(CVexaLatentObject* result);
    // The offered loan whose card was chosen, or null.
    const CTransferCardData* GetChosenLoan() const;
    const std::vector<CCard*>& GetLoanCards() const { return m_loanCards; }
    int GetLoanPrice() const { return m_loanPrice; }
    bool IsLoanPremium() const { return m_loanPremium; }

    // Ignores presses while set (after a hired loan, until the team screen closes).
    void SetInputLock(bool locked) { m_inputLock = locked; }
    bool IsInputLocked() const { return m_inputLock; }
    CTeam* GetTeam() const { return m_team; }
    bool IsOwnTeam() const { return m_ownTeam; }
    int GetPreparedSlot() const { return m_preparedSlot; }
    bool IsAutoFormationAccepted() const { return m_autoFormation; }
    CCard* GetChosenCard() const { return m_chosenCard; }
    CFieldButton* GetPressedButton() const { return m_pressed; }
    const CFormationDef* GetProposedFormation() const { return m_proposedFormation; }

private:
    CMatchTeam* LocalMatchTeam() const;
    // The local match team's current formation: with its confirmed changes, without the one in
    // preparation.
    const CFormationDef* MatchFormation() const;
    // The team's links, remade when the field shows another team.
    void Relink();
    static constexpr int kTeamLinks = 1;
    void _SetupLoanHire();
    void _ClearLoanCards();
    void _ForgetLoan();
    void _Refund();

    kengine::Node* m_eventNode = nullptr;
    CMatch* m_match = nullptr;
    CTeam* m_team = nullptr;
    bool m_eventData = false;
    bool m_ownTeam = true;
    bool m_assocTransfer = false;
    int m_preparedSlot = -2;
    bool m_autoFormation = false;
    CFieldButton* m_pressed = nullptr;
    CCard* m_chosenCard = nullptr;
    // The team player made for a card chosen in a match (owned until the match team takes it).
    CTeamPlayer* m_incoming = nullptr;
    const CFormationDef* m_proposedFormation = nullptr;
    bool m_inputLock = false;
    bool m_initialised = false;
    // The offered loans as cards for the browser (owned).
    std::vector<CCard*> m_loanCards;
    // The chosen loan's card definition and its price.
    int m_loanDefID = -1;
    int m_loanPrice = 0;
    bool m_loanPremium = false;
    // The payment or start command waited on.
};

class CFieldButton : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "FieldButton";
    static constexpr const char* kCCBFile = "common/resources/layout/building/field/FieldButton.ccbi";

    class TButtonInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        int positionType = -1;
        int touchPriority = 0;
        CField* field = nullptr;
        int slot = -2;
        Profile::TProfileInfo profile;
    };

    ~CFieldButton() override;

    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }

    void HideSlot(float time);
    void LineUpPlayer(CTeamPlayer* player, bool animate, bool warning, bool delayed);
    void PreparePlayerChange(CTeamPlayer* player);
    void ChangePlayer(CTeamPlayer* player);

    int GetPositionType() const { return m_positionType; }
    CField* GetField() const { return m_field; }
    void SetField(CField* field) { m_field = field; }
    int GetSlot() const { return m_slot; }
    void SetSlot(int slot) { m_slot = slot; }
    CFieldPlayerSlot* GetPlayerSlot() const { return m_playerSlot; }
    // The snapshot fading out since HideSlot, or null.
    kengine::Sprite* GetFadeSprite() const { return m_fadeSprite; }

private:
    int m_positionType = -1;
    CField* m_field = nullptr;
    int m_slot = -2;
    CFieldPlayerSlot* m_playerSlot = nullptr;
    kengine::Sprite* m_fadeSprite = nullptr;
    bool m_initialised = false;
};
