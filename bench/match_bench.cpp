// Seeded matches between the sample squads skipped to the end (the way a simulated league match
// is played), next to a baseline making the same number of randomizer draws as one such match.
#include "support/MatchSetup.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace
{
const uint32_t kSeed = 20261228u;

// Plays one skipped match from the seed; its draws.
uint64_t PlaySkipped(testsupport::MatchSetup& setup, CTeamData* home, CTeamData* rival, uint32_t seed)
{
    CRandom& random = setup.Randomizer().GetGenerator();
    random.SetState(seed);
    CMatch* match = setup.NewMatch(home, rival);
    match->StartMatch(Match::eMatchSimulated);
    testsupport::MatchSetup::PlayToEnd(*match, true);
    // The draws made: how far the generator moved from the seed.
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
    const uint64_t draws = PlaySkipped(setup, home, rival, kSeed);
    uint32_t seed = kSeed;
    for (auto _ : state)
    {
        CMatchEvent::ms_mapResultTextUsage.clear();
        CRandom& random = setup.Randomizer().GetGenerator();
        random.SetState(seed++);
        CMatch* match = setup.NewMatch(home, rival);
        match->StartMatch(Match::eMatchSimulated);
        if (!testsupport::MatchSetup::PlayToEnd(*match, true))
        {
            state.SkipWithError("a match did not end");
            break;
        }
        benchmark::DoNotOptimize(match->GetSummary().homeGoals);
    }
    state.counters["matches/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws"] = static_cast<double>(draws);
}
BENCHMARK(BM_SkippedMatch)->Unit(benchmark::kMicrosecond);

// The randomizer draws one skipped match makes, alone: the irreducible part of its decisions.
void BM_SameDrawsBaseline(benchmark::State& state)
{
    testsupport::MatchSetup setup;
    const uint64_t draws = PlaySkipped(setup, setup.Team(7901), setup.Team(7903), kSeed);
    CGameRandomizer& randomizer = setup.Randomizer();
    for (auto _ : state)
    {
        int sum = 0;
        for (uint64_t i = 0; i < draws; ++i)
            sum += randomizer.RandomInteger(0, 100);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["matches/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws"] = static_cast<double>(draws);
}
BENCHMARK(BM_SameDrawsBaseline)->Unit(benchmark::kMicrosecond);
} // namespace
