// A match event with a chosen result, for the tests that need an exact sequence of what a match
// shows: the definition, sides and time are real, the result is the script's.
#pragma once

#include "content/GameContentMgr.h"
#include "content/MatchEventDefs.h"
#include "logic/match/Match.h"
#include "logic/match/MatchEvent.h"

#include <memory>
#include <vector>

class CScriptedEvent : public CMatchEvent
{
public:
    struct TScript
    {
        int defId = 0;
        bool localAttacks = true;
        int resultType = 0;
        bool resolved = true;
        bool clash = false;
        std::vector<CTeamPlayer*> players;
        // The defending side's players, and which side prevails (the match's quality scale).
        std::vector<CTeamPlayer*> defenders;
        int quality = Match::eQualityAttackClear;
        std::vector<CTeamPlayer*> yellow;
        std::vector<CTeamPlayer*> red;
        bool secondYellow = false;
        int half = 1;
        int minute = 10;
        std::string icon;
    };

    // The clash records the match computed, for a test to set.
    using CMatchEvent::EditCardClashInfo;

    // Null when the definition is missing.
    static std::unique_ptr<CScriptedEvent> Make(CMatch& match, const TScript& script)
    {
        const CGameContentMgr* content = CGameContentMgr::GetInstance();
        const CMatchEventDef* def =
            content != nullptr ? content->FindDefinition<CMatchEventDef>(script.defId) : nullptr;
        CMatchEvent::TInitInfo info;
        info.definition = def;
        info.match = &match;
        info.attacker = script.localAttacks ? &match.GetHomeTeam() : &match.GetRivalTeam();
        info.defender = script.localAttacks ? &match.GetRivalTeam() : &match.GetHomeTeam();
        info.half = script.half;
        info.minute = script.minute;
        info.cardClash = script.clash;
        info.produceTexts = false;
        auto event = std::make_unique<CScriptedEvent>();
        if (!event->Init(info))
            return nullptr;
        SResult& result = event->_Result();
        result.type = script.resultType;
        result.participantsA = script.players;
        result.participantsB = script.defenders;
        result.quality = script.quality;
        result.yellowCarded = script.yellow;
        result.redCarded = script.red;
        result.secondYellow = script.secondYellow;
        result.icon = script.icon;
        event->SetResolved(script.resolved);
        return event;
    }
};
