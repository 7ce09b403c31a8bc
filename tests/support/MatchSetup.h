// A match over the shipped sample tables: the content manager on assets/, the English texts,
// the randomizer at its fixed state, two teams of transient cards built from the sample squads
// (teams.json) and a match between them. Frame drives a watched match as the screens and a
// player would: the player takes an offered card of a clash or a power-move step (the first, or
// the one a player who reads the cards picks), and the screens resume after a goal.
#pragma once

#include "content/GameContentMgr.h"
#include "content/MatchEventDefs.h"
#include "data/CardData.h"
#include "data/MatchData.h"
#include "data/TeamData.h"
#include "logic/GameRandomizer.h"
#include "logic/TeamPlayer.h"
#include "logic/match/Match.h"
#include "logic/match/MatchEvent.h"
#include "logic/match/MatchPowerMove.h"
#include "support/ScopedResourceRoot.h"
#include "system/LocalizationMgr.h"

#include <cjson/cJSON.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace testsupport
{
class MatchSetup
{
public:
    explicit MatchSetup(const std::string& root = std::string(KESTROVA_SOURCE_DIR) + "/assets")
        : m_rootPath(root), m_root(root)
    {
        m_content.Init(CGameContentMgr::TInitInfo());
        m_content.LoadDefinitions();
        CLocalizationMgr::SetInstance(&m_texts);
        m_texts.InitWithLanguageSetting(0);
    }
    ~MatchSetup()
    {
        m_moves.clear();
        m_match.reset();
        m_teams.clear();
        m_cards.clear();
        CLocalizationMgr::SetInstance(nullptr);
    }
    MatchSetup(const MatchSetup&) = delete;
    MatchSetup& operator=(const MatchSetup&) = delete;

    CGameContentMgr& Content() { return m_content; }
    CGameRandomizer& Randomizer() { return m_randomizer; }

    // A team of new transient cards for the squad of a team definition, with its formation and
    // first strategy (or the strategy given).
    CTeamData* Team(int teamDefId, int strategyId = -1)
    {
        const CTeamDef* def = m_content.FindDefinition<CTeamDef>(teamDefId);
        auto team = std::make_unique<CTeamData>();
        CTeamData::TTeamInitInfo info;
        info.transient = true;
        team->Init(info);
        if (def == nullptr)
            return nullptr;
        for (const auto& player : def->GetPlayers())
            team->LineUpCard(Card(player.second), player.first, false);
        for (size_t i = 0; i < def->GetBench().size(); ++i)
            team->LineUpBenchCard(Card(def->GetBench()[i]), static_cast<int>(i));
        const int strategy = strategyId != -1 ? strategyId : def->GetStrategyIds().front();
        team->ChangeTacticConfig(m_content.FindDefinition<CFormationDef>(def->GetFormationId()),
                                 m_content.FindDefinition<CStrategyDef>(strategy));
        m_teams.push_back(std::move(team));
        return m_teams.back().get();
    }

    CCardData* Card(int cardDefId)
    {
        auto card = std::make_unique<CCardData>();
        if (!card->Init(CCardData::TCDInitInfo(cardDefId, true, false)))
            return nullptr;
        m_cards.push_back(std::move(card));
        return m_cards.back().get();
    }

    // The sample match definition with the row changed by edit (owned by the set-up).
    const CMatchDef* TunedMatchDef(const std::function<void(cJSON* row)>& edit)
    {
        std::ifstream file(m_rootPath + "/common/content/design/MatchDefs.json");
        std::stringstream text;
        text << file.rdbuf();
        cJSON* table = cJSON_Parse(text.str().c_str());
        cJSON* row = cJSON_GetArrayItem(table, 0);
        if (row == nullptr)
        {
            cJSON_Delete(table);
            return nullptr;
        }
        edit(row);
        auto def = std::make_unique<CMatchDef>();
        const bool loaded = def->LoadFromJSON(row);
        cJSON_Delete(table);
        if (!loaded)
            return nullptr;
        m_defs.push_back(std::move(def));
        return m_defs.back().get();
    }
    // The sample match definition with one number changed.
    const CMatchDef* TunedMatchDef(const char* key, double value)
    {
        return TunedMatchDef(
            [key, value](cJSON* row)
            {
                cJSON_DeleteItemFromObject(row, key);
                cJSON_AddNumberToObject(row, key, value);
            });
    }

    // A new match between two teams (the randomizer keeps its state), outside a competition or
    // in the one given. Its record holds the sample match definition, which the match plays as
    // the match manager gives it the record's own, or plays the tuned one given.
    CMatch* NewMatch(CTeamData* home, CTeamData* rival, const CMatchDef* def = nullptr,
                     CChampionship* championship = nullptr)
    {
        m_moves.clear();
        m_match.reset();
        m_data = std::make_unique<CMatchData>(home, rival);
        const CMatchDef* sample = m_content.GetMatchDef();
        m_data->SetDefID(sample != nullptr ? sample->GetID() : -1);
        CMatch::TInitInfo info(def != nullptr ? def : dynamic_cast<const CMatchDef*>(m_data->GetDef()), m_data.get(),
                               championship, "Atletico Brisamar", "Deportivo Ventisca");
        m_match.reset(CGameObject::CreateAndInit<CMatch>(info));
        return m_match.get();
    }
    // The sample squads 7901 against 7902.
    CMatch* NewMatch() { return NewMatch(Team(7901), Team(7902)); }
    CMatch* Match() { return m_match.get(); }

    // A power move of the home side or the rival in the current match, over a definition read
    // from the JSON, played whole (the first of the match) from the minute given; the set-up owns
    // both until the next match. Null when it cannot be made.
    CMatchPowerMove* PowerMove(const char* json, bool home, int half = 0, int minute = 0)
    {
        cJSON* element = cJSON_Parse(json);
        auto def = std::make_unique<CMatchPowerMoveDef>();
        const bool loaded = element != nullptr && def->LoadFromJSON(element);
        cJSON_Delete(element);
        if (!loaded || m_match == nullptr)
            return nullptr;
        CMatchTeam* team = home ? &m_match->GetHomeTeam() : &m_match->GetRivalTeam();
        CMatchPowerMove::TInitInfo info;
        info.definition = def.get();
        info.match = m_match.get();
        info.team = team;
        info.opponent = m_match->GetOtherTeam(team);
        info.half = half;
        info.minute = minute;
        info.firstOfMatch = true;
        m_moveDefs.push_back(std::move(def));
        m_moves.emplace_back(CMatchPowerMove::CreateAndInit(info));
        return m_moves.back().get();
    }

    // One frame of the game clock: the match, then its teams.
    static void Step(CMatch& match, float dt)
    {
        match.Update(dt);
        match.GetHomeTeam().Update(dt);
        match.GetRivalTeam().Update(dt);
    }

    // How the player plays a watched match: he takes the first card offered and never starts a
    // power move, or he reads the cards, taking the one whose skills the clash compares for the
    // home side add up to the most (the first of equals), and starts a power move where the
    // match starts one for him while skipping (a full meter and the initiative).
    enum class EPlayer
    {
        eFirstCard,
        eReadsTheCards
    };

    // One frame of a watched match with the screens' part played.
    static void Frame(CMatch& match, float dt, EPlayer player = EPlayer::eFirstCard)
    {
        ActForScreens(match, player);
        Step(match, dt);
    }

    // The card the player picks of those the event offers; null when none is offered.
    static CTeamPlayer* PickCard(const CMatch& match, const CMatchEvent& event, EPlayer player)
    {
        const std::vector<CTeamPlayer*>& offered = event.GetCardClashCandidates();
        if (offered.empty())
            return nullptr;
        if (player == EPlayer::eFirstCard)
            return offered.front();
        const CMatchEventDef* def = event.GetEventDef();
        const bool homeAttacks = match.IsHome(event.GetAttackingTeam());
        const CMatchEventDef::SClashRules& rules = homeAttacks ? def->GetRulesA() : def->GetRulesB();
        CTeamPlayer* best = nullptr;
        int bestPoints = -1;
        for (CTeamPlayer* card : offered)
        {
            int points = 0;
            for (int skill : rules.skills)
                points += skill >= 0 ? card->GetSkillPoints(skill, true) : 0;
            if (points > bestPoints)
            {
                best = card;
                bestPoints = points;
            }
        }
        return best;
    }

    // What the screens do for a held match: a clash takes an offered card and resolves, a goal
    // is resumed from.
    static void ActForScreens(CMatch& match, EPlayer player = EPlayer::eFirstCard)
    {
        if (match.GetMatchState() == CMatch::eStateCardClashEvent && match.GetCurrentEvent() != nullptr &&
            !match.GetCurrentEvent()->IsResolved())
        {
            CMatchEvent* event = match.GetCurrentEvent();
            event->SetupCardClashCandidates(nullptr, nullptr);
            if (!event->IsHomeChoiceMade())
                event->SelectCardClashPlayer(PickCard(match, *event, player));
            event->CalcCardClash();
            event->Resolve();
        }
        if (match.GetMatchState() == CMatch::eStatePowerMoveStep && match.GetCurrentPowerMove() != nullptr &&
            match.GetCurrentEvent() != nullptr)
        {
            CMatchPowerMove* move = match.GetCurrentPowerMove();
            CTeamPlayer* card = PickCard(match, *match.GetCurrentEvent(), player);
            if (move->GetState() == CMatchPowerMove::eStateStepShown && card != nullptr)
                move->SelectStepCandidate(card);
            if (move->GetState() == CMatchPowerMove::eStateStepResolving)
            {
                match.GetCurrentEvent()->CalcCardClash();
                move->ResolveComboStep();
            }
        }
        if (match.GetMatchState() == CMatch::eStateGoalEvent)
            match.ResumeFromGoal();
        CMatchTeam& home = match.GetHomeTeam();
        if (player == EPlayer::eReadsTheCards && home.GetPowerMoveMeter() >= CMatchTeam::kPowerMoveFull &&
            match.GetPossession() > 0.0f && home.CanUsePowerMove())
            home.RequestPowerMove();
    }

    // Plays to the end: frame by frame at 60 frames a second, or skipped (fast). False when
    // the match did not end within the frames given.
    static bool PlayToEnd(CMatch& match, bool skipped, int maxFrames = 200000, EPlayer player = EPlayer::eFirstCard)
    {
        if (skipped)
            match.SkipMatch(true);
        for (int i = 0; i < maxFrames && match.IsRunning(); ++i)
        {
            if (skipped)
                Step(match, 1.0f / 60.0f);
            else
                Frame(match, 1.0f / 60.0f, player);
        }
        return !match.IsRunning();
    }
    // Plays a watched match to the end with the frame steps frameStep(i) gives frame i.
    static bool PlayWatchedToEnd(CMatch& match, const std::function<float(int)>& frameStep, int maxFrames = 400000)
    {
        for (int i = 0; i < maxFrames && match.IsRunning(); ++i)
            Frame(match, frameStep(i));
        return !match.IsRunning();
    }

private:
    std::string m_rootPath;
    ScopedResourceRoot m_root;
    CGameContentMgr m_content;
    CLocalizationMgr m_texts;
    CGameRandomizer m_randomizer;
    std::vector<std::unique_ptr<CCardData>> m_cards;
    std::vector<std::unique_ptr<CTeamData>> m_teams;
    std::vector<std::unique_ptr<CMatchDef>> m_defs;
    std::unique_ptr<CMatchData> m_data;
    std::unique_ptr<CMatch> m_match;
    std::vector<std::unique_ptr<CMatchPowerMoveDef>> m_moveDefs;
    std::vector<std::unique_ptr<CMatchPowerMove>> m_moves;
};
} // namespace testsupport
