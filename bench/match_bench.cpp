// Seeded matches between the sample squads skipped to the end, with every kind of event: plain
// events and their effects, card clashes, power moves (the sample tables charge both meters and
// the rival and the skipping home team start combos themselves) and, after the final whistle, one
// timing minigame between the two sides' cards. No competition holds these matches, so they are
// played as the match manager plays a match whose result nothing applies (a test match: no
// injuries, no finish command). Next to a baseline making the same number of randomizer draws as
// one such match. A skipped match's budget is 250 µs of CPU (docs/match.md, "Speed").
#include "support/MatchSetup.h"

#include "logic/match/MinigameEvent.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace
{
const uint32_t kSeed = 20261228u;
const int kMinigameEventType = 42;

struct SKinds
{
    int clashes = 0;
    int powerMoves = 0;
    int powerMoveSteps = 0;
    int minigames = 0;
};

// One timing minigame over the ended match: the key pressed once the bar is in the good zone.
bool PlayMinigame(CMatch& match, const CMatchEventDef* def)
{
    CMatchEvent::TInitInfo info;
    info.definition = def;
    info.match = &match;
    info.attacker = &match.GetHomeTeam();
    info.defender = &match.GetRivalTeam();
    info.produceTexts = false;
    std::unique_ptr<CMinigameEvent> game(CGameObject::CreateAndInit<CMinigameEvent>(info));
    if (game == nullptr)
        return false;
    game->Start();
    for (int i = 0; i < 10000 && game->GetGameState() == CMinigameEvent::eGameRunning; ++i)
    {
        if (game->CheckBarZone() == CMinigameEvent::eZoneGood)
            game->OnKeyPressed(static_cast<CMinigameEvent::EInputKey>(game->GetExpectedKey()));
        else
            game->Update(1.0f / 60.0f);
    }
    return game->GetGameState() == CMinigameEvent::eGameFinished;
}

// Plays one skipped match and its minigame from the seed state; false when either did not end.
bool PlayOne(testsupport::MatchSetup& setup, CTeamData* home, CTeamData* rival, SKinds* kinds)
{
    CMatch* match = setup.NewMatch(home, rival);
    match->StartMatch(Match::eMatchTest);
    if (!testsupport::MatchSetup::PlayToEnd(*match, true))
        return false;
    if (!PlayMinigame(*match, setup.Content().GetMatchEventByType(kMinigameEventType)))
        return false;
    if (kinds != nullptr)
    {
        const CMatch::SMatchSummary& summary = match->GetSummary();
        for (const CMatchEvent* event : summary.events)
        {
            if (event->IsPowerMoveStep())
                ++kinds->powerMoveSteps;
            else if (event->IsCardClash())
                ++kinds->clashes;
        }
        kinds->powerMoves += static_cast<int>(summary.powerMoves.size());
        ++kinds->minigames;
    }
    return true;
}

// The draws one seeded match makes: how far the generator moved from the seed.
uint64_t CountDraws(testsupport::MatchSetup& setup, CTeamData* home, CTeamData* rival, uint32_t seed)
{
    CRandom& random = setup.Randomizer().GetGenerator();
    random.SetState(seed);
    CMatchEvent::ms_mapResultTextUsage.clear();
    PlayOne(setup, home, rival, nullptr);
    CRandom replay(seed);
    uint64_t draws = 0;
    while (replay.GetState() != random.GetState() && draws < 10000000u)
    {
        replay.getRand();
        ++draws;
    }
    return draws;
}

void BM_SkippedMatch(benchmark::State& state)
{
    testsupport::MatchSetup setup;
    CTeamData* home = setup.Team(7901);
    CTeamData* rival = setup.Team(7903);
    const uint64_t draws = CountDraws(setup, home, rival, kSeed);
    SKinds kinds;
    uint32_t seed = kSeed;
    for (auto _ : state)
    {
        CMatchEvent::ms_mapResultTextUsage.clear();
        setup.Randomizer().GetGenerator().SetState(seed++);
        if (!PlayOne(setup, home, rival, &kinds))
        {
            state.SkipWithError("a match or its minigame did not end");
            break;
        }
        benchmark::DoNotOptimize(setup.Match()->GetSummary().homeGoals);
    }
    const double matches = static_cast<double>(state.iterations());
    state.counters["matches/s"] = benchmark::Counter(matches, benchmark::Counter::kIsRate);
    state.counters["draws"] = static_cast<double>(draws);
    state.counters["clashes"] = benchmark::Counter(kinds.clashes, benchmark::Counter::kAvgIterations);
    state.counters["powerMoves"] = benchmark::Counter(kinds.powerMoves, benchmark::Counter::kAvgIterations);
    state.counters["steps"] = benchmark::Counter(kinds.powerMoveSteps, benchmark::Counter::kAvgIterations);
    state.counters["minigames"] = benchmark::Counter(kinds.minigames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SkippedMatch)->Unit(benchmark::kMicrosecond);

// The randomizer draws one skipped match makes, alone: the irreducible part of its decisions.
void BM_SameDrawsBaseline(benchmark::State& state)
{
    testsupport::MatchSetup setup;
    const uint64_t draws = CountDraws(setup, setup.Team(7901), setup.Team(7903), kSeed);
    CGameRandomizer& randomizer = setup.Randomizer();
    for (auto _ : state)
    {
        int sum = 0;
        for (uint64_t i = 0; i < draws; ++i)
            sum += randomizer.RandomInteger(0, 100);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["matches/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws"] = static_cast<double>(draws);
}
BENCHMARK(BM_SameDrawsBaseline)->Unit(benchmark::kMicrosecond);
} // namespace
