// CTeam: a team at run time over its CTeamData: one CTeamPlayer per card of the line-up and the
// bench, and the quality triple (defence, control, attack) of its line-up. A change of the team
// data's players or quality, or of any card of the player, marks the team; the next Update
// rebuilds the players and recomputes the quality, then fires players updated, quality updated
// and team updated in that order. The match team derives from it.
#pragma once

#include "content/TeamDefs.h"
#include "system/core/GameObject.h"
#include "system/core/VexaEvent.h"

#include <map>
#include <memory>
#include <vector>

class CCard;
class CCardData;
class CFormationDef;
class CStrategyDef;
class CTeamData;
class CTeamPlayer;

class CTeam : public CGameObject
{
public:
    enum ELine
    {
        eLineDefence = 0,
        eLineControl = 1,
        eLineAttack = 2,
    };

    struct TEvents
    {
        virtual ~TEvents() = default;
        TVexaEvent<CTeam> qualityUpdated;
        TVexaEvent<CTeam> playersUpdated;
        TVexaEvent<CTeam> teamUpdated;
    };

    // The team data as the init record's data.
    struct TInitInfo : public CGameObject::TInitInfoBase
    {
        TInitInfo() = default;
        explicit TInitInfo(CTeamData* team);
    };

    // Slot → player (owned); the bench by position.
    typedef std::map<int, CTeamPlayer*> TLineUp;

    CTeam();
    ~CTeam() override;

    // False (and nothing built) without team data.
    bool Init(const TInitInfoBase& info) override;
    void End() override;
    void Update(float dt) override;

    // The live quality of a line-up: every player's penalties (sanctions, fatigue, injury,
    // slot), the strategy over the potentials by slot type, the cards' and the team's bonuses,
    // never the bench. True when a team power-up value is positive.
    virtual bool CalcTeamQuality(const TLineUp& lineUp, CTeamDef::TQuality& quality);
    virtual const CFormationDef* GetFormation() const;
    virtual const CStrategyDef* GetStrategy() const;
    // The formation an automatic change would choose for the card in the slot, or null.
    virtual const CFormationDef* CheckAutoFormation(const CFormationDef* formation, const CCardData* card,
                                                    int slot) const;
    virtual bool IsCorrectlyLinedUp(const CTeamPlayer* player) const;
    virtual bool IsCardLinedUp(const CCardData* card, bool withBench) const;
    bool IsCardLinedUp(const CCard* card, bool withBench) const;
    // Marks the quality for recomputation at the next update.
    virtual void UpdateTeamQuality() { m_qualityDirty = true; }
    virtual TEvents* InstanceEvents() { return new TEvents(); }
    // Destroys and rebuilds every player from the team data.
    virtual void UpdateTeamPlayers();
    // A player of this team became tired during a match; the match team acts on it.
    virtual void OnTeamPlayerTired(CTeamPlayer*) {}

    CTeamData* GetTeamData() const;
    CTeamPlayer* GetTeamPlayer(int slot) const;
    // The first line-up player, else bench player, of that card definition; null when none.
    CTeamPlayer* FindTeamPlayer(int cardDefId) const;
    // By card data id: the slot in the line-up, -1 on the bench, -2 absent.
    int FindCardSlot(const CCardData* card) const;
    bool HasInjuredPlayers() const;
    bool HasFatigatedPlayers() const;
    // Appends, in slot order 0 to 10, every slot of that formation slot type (every slot for -1).
    void GetTeamSlotsByType(int type, std::vector<int>& slots) const;
    const TLineUp& GetLineUp() const { return m_lineUp; }
    const TLineUp& GetBench() const { return m_bench; }
    TEvents* GetEvents() const { return m_events.get(); }
    bool IsQualityDirty() const { return m_qualityDirty; }
    bool ArePlayersDirty() const { return m_playersDirty; }

    const CTeamDef::TQuality& GetQuality() const { return m_quality; }
    int GetQuality(int line) const { return line >= 0 && line < 3 ? m_quality.values[line] : 0; }
    int GetQualitySum() const { return m_quality.GetTotal(); }
    bool HasPowerups() const { return m_hasPowerups; }
    // The result of a quality computation.
    void SetQuality(const CTeamDef::TQuality& quality, bool hasPowerups)
    {
        m_quality = quality;
        m_hasPowerups = hasPowerups;
    }

protected:
    void _DestroyPlayers();
    void _CreatePlayers();

    TLineUp m_lineUp;
    TLineUp m_bench;

private:
    void OnPlayersChanged(const CTeamData*);
    void OnQualityChanged(const CTeamData*);
    void OnCardChanged(const CCardData*);

    CTeamDef::TQuality m_quality;
    std::unique_ptr<TEvents> m_events;
    bool m_playersDirty = false;
    bool m_qualityDirty = false;
    bool m_hasPowerups = false;
    TVexaEvent<const CTeamData>::TLink m_playersLink;
    TVexaEvent<const CTeamData>::TLink m_qualityLink;
    TVexaEvent<const CCardData>::TLink m_cardLink;
};
