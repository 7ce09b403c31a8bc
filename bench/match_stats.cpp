// kestrova-match-stats: plays seeded skipped matches between teams of the sample tables and
// prints how they look (docs/match.md, "Statistics of the simulation").
//
//   kestrova-match-stats [--matches N] [--seed S] [--home ID] [--rival ID] [--no-ladder] [--events]
//                        [--assets DIR]
#include "support/MatchStats.h"
#include "system/core/VexaLogger.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// The sample team tiers, weakest first (team definitions of teams.json by category).
const int kTiers[] = {7901, 7903, 7904, 7905, 7906};

// The matches' own lines (every finish is logged without a command manager) would drown the
// figures.
void Quiet(const char*, const char*, ...) {}

int Usage(const char* message)
{
    std::fprintf(stderr,
                 "kestrova-match-stats: %s\n"
                 "usage: kestrova-match-stats [--matches N] [--seed S] [--home ID] [--rival ID] [--no-ladder] "
                 "[--events] [--assets DIR]\n",
                 message);
    return 2;
}

// A whole number within [lo, hi], or false.
bool ParseInt(const char* text, long lo, long hi, long* out)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < lo || value > hi)
        return false;
    *out = value;
    return true;
}

int Quality(testsupport::MatchSetup& setup, int teamDefId)
{
    const CTeamDef::TQuality q = CTeamData::GetTeamQuality(setup.Team(teamDefId), false, false);
    return q.values[0] + q.values[1] + q.values[2];
}

void PrintPair(testsupport::MatchSetup& setup, int strong, int weak, uint32_t seed, int n)
{
    const testsupport::SPairStats pair = testsupport::PlayPair(setup, strong, weak, seed, n);
    std::printf("  %d (quality %d) against %d (quality %d): stronger wins %.1f%%, draws %.1f%%, weaker wins %.1f%%, "
                "weaker scores in %.1f%%, %.2f goals a match\n",
                strong, Quality(setup, strong), weak, Quality(setup, weak), pair.StrongWinShare(), pair.DrawShare(),
                pair.WeakWinShare(), pair.WeakScoredShare(), pair.GoalsPerMatch());
}
} // namespace

int main(int argc, char** argv)
{
    long matches = 10000;
    long seed = 1;
    long home = 7901;
    long rival = 7902;
    bool ladder = true;
    bool eventTypes = false;
    std::string assets = std::string(KESTROVA_SOURCE_DIR) + "/assets";
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--no-ladder")
            ladder = false;
        else if (arg == "--events")
            eventTypes = true;
        else if (arg == "--matches" && hasValue)
        {
            if (!ParseInt(argv[++i], 1, 10000000, &matches))
                return Usage("--matches takes a whole number from 1 to 10000000");
        }
        else if (arg == "--seed" && hasValue)
        {
            if (!ParseInt(argv[++i], 0, 4294967295L, &seed))
                return Usage("--seed takes a whole number from 0 to 4294967295");
        }
        else if ((arg == "--home" || arg == "--rival") && hasValue)
        {
            if (!ParseInt(argv[++i], 0, 2147483647L, arg == "--home" ? &home : &rival))
                return Usage("a team is a team definition id");
        }
        else if (arg == "--assets" && hasValue)
            assets = argv[++i];
        else
            return Usage(("unknown or incomplete option " + arg).c_str());
    }
    VexaLogger = &Quiet;
    testsupport::MatchSetup setup(assets);
    if (setup.Team(static_cast<int>(home)) == nullptr || setup.Team(static_cast<int>(rival)) == nullptr)
        return Usage("no such team in the tables");
    testsupport::FreshMatchCounters();
    const uint32_t first = static_cast<uint32_t>(seed);
    const int n = static_cast<int>(matches);
    const testsupport::SMatchStats stats = testsupport::PlaySeries(setup, static_cast<int>(home), static_cast<int>(rival), first, n);
    std::printf("%s", testsupport::FormatStats("home " + std::to_string(home) + " against rival " +
                                                   std::to_string(rival) + ", seeds from " + std::to_string(first),
                                               stats)
                          .c_str());
    if (eventTypes)
        std::printf("%s", testsupport::FormatEventTypes(stats).c_str());
    if (ladder)
    {
        std::printf("strength ladder (each side at home in half of the matches)\n each tier against the weakest:\n");
        const size_t tiers = sizeof kTiers / sizeof kTiers[0];
        for (size_t t = 1; t < tiers; ++t)
            PrintPair(setup, kTiers[t], kTiers[0], first, n);
        std::printf(" adjacent tiers:\n");
        for (size_t t = 2; t < tiers; ++t)
            PrintPair(setup, kTiers[t], kTiers[t - 1], first, n);
    }
    return stats.unfinished == 0 ? 0 : 1;
}
