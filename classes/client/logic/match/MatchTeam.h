// CMatchTeam: a team while it plays a match: effort and the fatigue it costs, the tactic focus,
// the match's quality modifier, substitutions (requested and confirmed by the player, made by
// the rival on its own) and the choice of the player who takes part in an event.
#pragma once

#include "data/ProfileInfo.h"
#include "logic/Team.h"
#include "logic/match/MatchTypes.h"

#include <list>
#include <map>
#include <string>
#include <vector>

class CCardData;
class CCardDef;
class CMatch;
class CMatchDef;
class CMatchEvent;
class CTransferCardData;

class CMatchTeam : public CTeam
{
public:
    struct SChangeRequest
    {
        // Where the incoming player goes.
        int slot = -1;
        CTeamPlayer* incoming = nullptr;
        bool confirmed = false;
        // The formation may change to fit the incoming player, who may then take another slot.
        bool autoFormation = false;
        // Filled when requested.
        CTeamPlayer* outgoing = nullptr;
    };

    struct STeamChange
    {
        CTeamPlayer* outgoing = nullptr;
        CTeamPlayer* incoming = nullptr;
        int half = 0;
        int minute = 0;
    };

    // The line counts of the players on the pitch now.
    struct SEffectiveFormation
    {
        int defenders = 0;
        int midfielders = 0;
        int forwards = 0;
        // "4-4-2".
        std::string ToString() const;
    };

    // A card borrowed for the match, its loan (null when the association no longer offers it)
    // and the experience it earned for its lender.
    struct STransferResult
    {
        const CTransferCardData* transfer = nullptr;
        const CCardData* card = nullptr;
        int experience = 0;
    };

    struct TMEvents : public CTeam::TEvents
    {
        TVexaEvent<SChangeRequest> changeRequested;
        TVexaEvent<SChangeRequest> changeConfirmed;
        TVexaEvent<SChangeRequest> changeCancelled;
        // Nothing fires it.
        TVexaEvent<STeamChange> changeMade;
        TVexaEvent<CTeamPlayer> playerTired;
    };

    struct TInitInfo : public CTeam::TInitInfo
    {
        TInitInfo() = default;
        TInitInfo(CTeamData* team, CMatch* owner, const std::string& name)
            : CTeam::TInitInfo(team), match(owner), clubName(name)
        {
        }
        CMatch* match = nullptr;
        std::string clubName;
    };

    static const int kMaxChanges = 3;
    // The power-move meter: ready from 60, full (and capped) at 120.
    static constexpr int kPowerMoveReady = 60;
    static constexpr int kPowerMoveFull = 120;
    enum EPowerMoveState
    {
        ePowerMoveCharging = 0,
        ePowerMoveReady = 1,
        ePowerMoveInUse = 2
    };

    CMatchTeam();
    ~CMatchTeam() override;

    bool Init(const TInitInfoBase& info) override;
    void End() override;
    void Update(float dt) override;

    bool CalcTeamQuality(const TLineUp& lineUp, CTeamDef::TQuality& quality) override;
    // Effort and the quality modifier on a base quality.
    void ApplyMatchModifiers(CTeamDef::TQuality& quality) const;
    // With no request the formation played; with an unconfirmed one the prepared formation,
    // otherwise the confirmed one (what the team will play once its confirmed changes are made).
    const CFormationDef* GetFormation() const override;
    // The formation with every confirmed change, without the one in preparation.
    const CFormationDef* GetConfirmedFormation() const;
    bool IsCorrectlyLinedUp(const CTeamPlayer* player) const override;
    TEvents* InstanceEvents() override { return new TMEvents(); }
    // A match team keeps its players for the whole match: the match, its events and the change
    // requests hold them. A change of the team data's players shows in the next match.
    void UpdateTeamPlayers() override {}
    TMEvents* GetMatchEvents() const { return static_cast<TMEvents*>(GetEvents()); }

    CMatch* GetMatch() const { return m_match; }
    bool IsLocal() const { return m_local; }
    const std::string& GetTeamClubName() const { return m_clubName; }
    // The championship's club look of this side (home or rival); empty outside a competition.
    const Profile::TProfileInfo& GetProfileInfo() const;
    int GetScore() const;

    // -1 full defence to +1 full attack.
    float GetMatchEffort() const { return m_effort; }
    void SetMatchEffort(float effort);
    float GetDefensiveEffortLevel() const { return m_defensiveLevel; }
    float GetOffensiveEffortLevel() const { return m_offensiveLevel; }
    float GetMatchQualityModifier() const { return m_qualityModifier; }
    void SetMatchQualityModifier(float modifier);
    Match::ESkillType GetTacticFocus() const { return m_tacticFocus; }
    void SelectTacticFocus(Match::ESkillType skill);
    // The CTeamData's "hcap".
    float GetHandicap() const;

    // Passive fatigue of every lined-up player at each game minute.
    void OnMatchTimeStep(const SMatchTime& time, Match::ETimeSection section);
    float GetNormalEventFatigue(Match::EEventKind kind) const;
    float GetCardEventFatigue(Match::EEventKind kind) const;
    float _CalcEffortFatigueFactor(Match::EEventKind kind) const;
    // Over the players neither injured nor sent off; false when there is none.
    bool IsTeamFatigued() const;

    // A player for an event: by slot type weights from the card type, a shortlist of four and a
    // score by mode (bits 1 tired, 2 fresh, 4 skill, 8 weak). Null when nobody fits.
    CTeamPlayer* SelectTeamPlayer(const std::vector<CTeamPlayer*>* excluded, int cardType, int zone,
                                  Match::EEventKind kind, int mode, Match::ESkillType skill);

    // --- Substitutions ---
    bool RequestPlayerChange(const SChangeRequest& request);
    void ConfirmPlayerChange(int slot);
    void CancelPlayerChange(int slot);
    void CancelUnconfirmedChanges();
    bool HasUnconfirmedChanges() const;
    // The incoming or outgoing player of a confirmed request.
    bool IsPendingChange(const CTeamPlayer* player) const;
    // Not sent off, not taken off already, not in a confirmed request.
    bool IsValidForChange(const CTeamPlayer* player) const;
    const SChangeRequest* GetNextPlayerChange() const;
    // Makes the first request when it still holds; the request goes in every case.
    const STeamChange* DoNextPlayerChange(const SMatchTime& time);
    CTeamDef::TQuality CalcTeamQualityWithChanges();
    int GetChangesLeft() const { return m_changesLeft; }
    const std::list<SChangeRequest>& GetChangeRequests() const { return m_requests; }
    const std::list<STeamChange>& GetChangesMade() const { return m_changes; }
    // The line-up with the confirmed automatic formation changes already in place.
    const TLineUp& GetEffectiveLineUp() const { return m_effectiveLineUp; }
    // The effective line-up as the change in preparation would leave it (its players moved by an
    // automatic formation change); empty when nothing is in preparation.
    const TLineUp& GetPreparedLineUp() const { return m_preparedLineUp; }

    // Card data id → match fatigue / match experience of every line-up, bench and substituted
    // player.
    void GetMatchFatigueMap(std::map<int, float>& out) const;
    void GetMatchXPMap(std::map<int, int>& out) const;

    // The match allows a power move now and the meter is ready.
    bool CanUsePowerMove() const;
    // Starts a power move (the power-move button of the home team); the meter empties only
    // when one started. True when it started.
    bool RequestPowerMove();
    int GetPowerMoveMeter() const { return m_powerMoveMeter; }
    int GetPowerMoveState() const { return m_powerMoveState; }

    // After every applied event: the rival's own substitutions, the effective formation, then
    // the power-move meter with the automatic starts.
    void OnMatchEvent(CMatchEvent* event);
    // A player became tired: recompute the quality and tell the listeners.
    void OnTeamPlayerTired(CTeamPlayer* player) override;

    // --- Borrowed cards (MatchTeamTransfers.cpp) ---
    // Not in the team already, of a category the player's league allows a loan and, for an event
    // team, one its own event lets it field.
    bool IsValidTransfer(const CCardDef* def) const;
    // The card takes the slot's place (its player is deleted) for the match; false for no card
    // or a slot outside the line-up.
    bool LineUpTransfer(const CCardData* card, int slot);
    // One entry per borrowed card: the match's experience for it times the loan multiplier.
    void GetTransferResults(std::vector<STransferResult>& out) const;
    const std::vector<const CCardData*>& GetTransfers() const { return m_transfers; }
    bool HoldsTransfer(const CCardData* card) const;

    int GetNumDefenders() const { return m_numDF; }
    int GetNumMidfielders() const { return m_numMF; }
    int GetNumForwards() const { return m_numFW; }
    SEffectiveFormation GetEffectiveFormation() const { return {m_numDF, m_numMF, m_numFW}; }

private:
    const CMatchDef* _MatchDef() const;
    // The slot types of the formation by slot, found again when the formation changes.
    const int* _SlotTypes(const CFormationDef* formation);
    void _CalcEffectiveFormation();
    // Forgets the borrowed cards and tells the association manager the team goes.
    void _EndTransfers();
    void _RefreshEffectiveLineUp() { m_effectiveLineUp = m_lineUp; }
    void _RemoveRequest(std::list<SChangeRequest>::iterator it);
    // The request whose incoming player holds the slot, else the one asked for the slot.
    std::list<SChangeRequest>::iterator _FindRequest(int slot);
    // The formation an automatic change from the formation gives for the player coming into the
    // slot, and the slot he then takes; null (target left alone) when the formation stays.
    const CFormationDef* _AutoFormationFor(const CFormationDef* formation, const CTeamPlayer* incoming, int slot,
                                           int& target) const;
    // The automatic formation change on the prepared line-up and formation: the slot the
    // incoming player takes.
    int _PrepareAutoFormation(const SChangeRequest& request);
    // The prepared change becomes the confirmed one (effective line-up and formation).
    void _ConfirmAutoFormation();
    // The change made on the line-up itself at the substitution; false when the formation stays.
    bool _ApplyAutoFormation(const SChangeRequest& request);
    // A confirmed automatic change that will not be made: the effective line-up and the
    // confirmed formation go back to what the team plays.
    void _DropConfirmedAutoFormation();
    void _FireFormationChanged();
    CTeamPlayer* _SelectBenchPlayerForSlot(int slot);
    void _DoRivalChanges();
    void _UpdatePowerMove(const CMatchEvent* event);
    // Line-up, bench, then every player taken off.
    template <class F> void _ForEachMatchPlayer(F visit) const;

    CMatch* m_match = nullptr;
    // The team data found once at Init (GetTeamData casts).
    const CTeamData* m_teamData = nullptr;
    bool m_local = false;
    std::string m_clubName;
    const CFormationDef* m_formation = nullptr;
    const CFormationDef* m_preparedFormation = nullptr;
    const CFormationDef* m_confirmedFormation = nullptr;
    TLineUp m_preparedLineUp;
    TLineUp m_effectiveLineUp;
    float m_qualityModifier = 1.0f;
    float m_effort = 0.0f;
    float m_defensiveLevel = 0.0f;
    float m_offensiveLevel = 0.0f;
    int m_changesLeft = kMaxChanges;
    std::list<SChangeRequest> m_requests;
    std::list<STeamChange> m_changes;
    int m_numDF = 0;
    int m_numMF = 0;
    int m_numFW = 0;
    int m_powerMoveMeter = 0;
    int m_powerMoveState = 0;
    Match::ESkillType m_tacticFocus = Match::eSkillControl;
    std::vector<const CCardData*> m_transfers;
    static constexpr int kSlots = 11;
    const CFormationDef* m_slotTypesOf = nullptr;
    int m_slotTypes[kSlots] = {};
};
