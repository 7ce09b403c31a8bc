// CMatchEvent: one moment of the match shown to the player: the attacking and the defending
// team, the players involved on each side and one result drawn from its definition. A plain
// event resolves when it is shown; a card clash when the home side's card is chosen (or by
// itself while fast skipping). Resolution also sets the players' fatigue, performance and
// experience and the texts shown.
#pragma once

#include "content/MatchEventDefs.h"
#include "logic/match/MatchTypes.h"
#include "system/core/GameObject.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

class CMatch;
class CMatchTeam;
class CTeamPlayer;

class CMatchEvent : public CGameObject
{
public:
    struct TInitInfo : public CGameObject::TInitInfoBase
    {
        CMatch* match = nullptr;
        CMatchTeam* attacker = nullptr;
        CMatchTeam* defender = nullptr;
        int half = 0;
        int minute = 0;
        bool cardClash = false;
        bool forceClash = false;
        bool produceTexts = true;
        // A step of a power move (owned by its power move, not by the match's summary).
        bool powerMoveStep = false;
    };

    struct SResult
    {
        std::vector<CTeamPlayer*> participantsA;
        std::vector<CTeamPlayer*> participantsB;
        std::string text;
        std::string icon;
        int type = Match::eResNone;
        int quality = Match::eQualityAttackClear;
        bool critical = false;
        float progress = 0.0f;
        int powerMoveA = 0;
        int powerMoveB = 0;
        std::vector<CTeamPlayer*> yellowCarded;
        std::vector<CTeamPlayer*> redCarded;
        bool secondYellow = false;
        int nextEvent = Match::eEventNone;
        CMatchTeam* nextAttacker = nullptr;
        CMatchTeam* nextDefender = nullptr;
    };

    struct SCardClashInfo
    {
        struct SCardPoints
        {
            std::vector<int> skills;
            std::vector<int> points;
            int perkPoints = 0;
            int total = 0;
            bool cleanSweep = false;
        };
        SCardPoints home;
        SCardPoints rival;
        // 0 not computed yet, 1 home side, 2 rival side.
        int winner = 0;
    };

    typedef std::vector<const CMatchEventDef::SEventResult*> TCandidates;

    // Text id → times chosen, shared by every event while the program runs.
    static std::map<std::string, int> ms_mapResultTextUsage;
    // Events resolved since the last critical, shared by every match while the program runs.
    static int ms_eventsSinceCritical;

    static CMatchEvent* InstanceEvent(const TInitInfo& info);

    CMatchEvent() = default;
    ~CMatchEvent() override;

    bool Init(const TInitInfoBase& info) override;
    void End() override;
    virtual int GetType() const { return 0; }
    virtual void Resolve();
    virtual bool IsResolved() const { return m_resolved; }

    const CMatchEventDef* GetEventDef() const { return m_def; }
    int GetEventType() const;
    int GetCategory() const;
    int GetKind() const;
    CMatch* GetMatch() const { return m_match; }
    CMatchTeam* GetAttackingTeam() const { return m_attacker; }
    CMatchTeam* GetDefendingTeam() const { return m_defender; }
    bool IsCardClash() const { return m_cardClash; }
    bool IsPowerMoveStep() const { return m_powerMoveStep; }
    bool IsRelevant() const { return m_relevant; }
    void SetRelevant(bool relevant) { m_relevant = relevant; }
    const SMatchTime& GetTime() const { return m_time; }
    const SResult& GetResult() const { return m_result; }
    const std::string& GetIntroText() const { return m_introText; }
    const std::vector<int>& GetSituations() const { return m_situations; }
    CTeamPlayer* GetMainPlayerA() const { return m_result.participantsA.empty() ? nullptr : m_result.participantsA[0]; }
    CTeamPlayer* GetMainPlayerB() const { return m_result.participantsB.empty() ? nullptr : m_result.participantsB[0]; }
    // Took part on either side.
    bool HasParticipant(const CTeamPlayer* player) const;

    // --- Card clash ---
    const std::vector<CTeamPlayer*>& SetupCardClashCandidates(const std::vector<CTeamPlayer*>* excludedHome,
                                                               const std::vector<CTeamPlayer*>* excludedRival);
    const std::vector<CTeamPlayer*>& GetCardClashCandidates() const { return m_candidates; }
    void SelectCardClashPlayer(CTeamPlayer* player);
    bool IsHomeChoiceMade() const { return m_homeChoiceMade; }
    // The card each side plays in the clash; null until chosen.
    CTeamPlayer* GetClashPlayer(bool home) const;
    const SCardClashInfo& CalcCardClash();
    const SCardClashInfo& GetCardClashInfo() const { return m_clashInfo; }
    // The team's own clash card: the best score among the cards drawn for it; when none is drawn
    // (no count for the formation balance, nobody of the card type), any player who can play.
    void AutoCardClashPlayer(CMatchTeam* team, const std::vector<CTeamPlayer*>* excluded);
    int CalcNumClashCards(CMatchTeam* team);
    int SolveDeterministic(const TCandidates& candidates);

    // --- Resolution ---
    void SelectEventPlayers();
    CTeamPlayer* SelectTeamPlayer(CMatchTeam* team, const std::vector<CTeamPlayer*>* excluded, int cardType, int mode);
    void SelectResults(TCandidates& out);
    int SolveStochastic(const TCandidates& candidates);
    // Without a critical: the stronger side's clear results gain (ratio = attacking points over
    // defending points), then each side's results are divided by its handicap (at least 0.5).
    static void WeighByStrength(std::vector<float>& weights, const std::vector<int>& qualities, float ratio,
                                float handicapA, float handicapB);
    float ComputeClashPoints(CMatchTeam* team, CTeamPlayer* player, const CMatchEventDef::SClashRules& rules);

    // --- Effects on the players and the event ---
    void ApplyEventFatigue();
    void ApplyEventPerformance();
    void ApplyEventXP();
    void CalcEventRelevance();

    // --- Texts ---
    void CalcMatchSituations();
    std::string SelectRandomText(const std::vector<CMatchEventDef::SEventText>& texts);
    // The weights SelectRandomText draws from, by index: 100 / rareness for an allowed text,
    // the rareness raised by 1000 for each earlier choice of its id.
    void CalcTextWeights(const std::vector<CMatchEventDef::SEventText>& texts, std::map<int, float>& weights) const;
    std::string ReplaceTextVars(const std::string& text);
    void ParseEventVar(const std::string& name);
    void ParsePlayerVar(const std::string& key, int cardType);
    const std::map<std::string, std::string>& GetTextVars() const { return m_textVars; }

protected:
    // For events that decide their result themselves (the minigame), and for events made to a
    // script (the screens' tests present chosen results).
    SResult& _Result() { return m_result; }
    void SetResolved(bool resolved) { m_resolved = resolved; }
    SCardClashInfo& EditCardClashInfo() { return m_clashInfo; }

private:
    CTeamPlayer*& _ClashPlayer(bool home);
    // Makes the player the side's clash card and its first participant.
    void _SetClashPlayer(bool home, CTeamPlayer* player);
    std::vector<CTeamPlayer*>& _Participants(bool home);
    bool _HomeAttacks() const;
    int _Zone() const;
    int _ZoneWeight(const CMatchEventDef::SEventResult* result) const;
    int _CardTypeOf(const CTeamPlayer* player) const;
    // SelectRandomText over texts[0..count).
    std::string _SelectRandomText(const CMatchEventDef::SEventText* texts, size_t count);
    // ReplaceTextVars on the text itself.
    void _ReplaceTextVarsInPlace(std::string& text);
    void _ParseEventVar(std::string_view name);
    // CalcTextWeights into weights[0..count).
    void _CalcTextWeights(const CMatchEventDef::SEventText* texts, size_t count, float* weights) const;
    // A player of any card type for a clash nobody was drawn for: not sent off, preferably not
    // excluded nor injured; null only when the whole side is sent off.
    CTeamPlayer* _AnyClashPlayer(CMatchTeam* team, const std::vector<CTeamPlayer*>* excluded);

    CMatch* m_match = nullptr;
    const CMatchEventDef* m_def = nullptr;
    bool m_cardClash = false;
    bool m_forceClash = false;
    bool m_powerMoveStep = false;
    bool m_relevant = false;
    bool m_produceTexts = true;
    std::vector<int> m_situations;
    std::string m_introText;
    std::vector<CTeamPlayer*> m_candidates;
    bool m_homeChoiceMade = false;
    CTeamPlayer* m_clashA = nullptr;
    CTeamPlayer* m_clashB = nullptr;
    CMatchTeam* m_attacker = nullptr;
    CMatchTeam* m_defender = nullptr;
    SMatchTime m_time;
    SResult m_result;
    SCardClashInfo m_clashInfo;
    std::map<std::string, std::string> m_textVars;
    bool m_resolved = false;
};
