// kestrova-match-stats: plays seeded matches between teams of the sample tables, skipped and
// watched as the live screen plays them, for a veteran and for a player new to injuries, and the
// tutorial's watched match, and prints how they look beside a top league's figures, with the
// rules that bound them (docs/match.md, "Statistics of the simulation").
//
//   kestrova-match-stats [--matches N] [--seed S] [--home ID] [--rival ID] [--skipped-only]
//                        [--no-ladder] [--events] [--assets DIR]
#include "support/MatchStats.h"
#include "system/core/VexaLogger.h"

#include <android/log.h>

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

// The text goes to standard error, apart from the figures on standard output. The fixed return
// value lets main leave with "return Usage(...)"; exit code 2 then means a bad call, while 1 is
// kept for matches that did not end.
int Usage(const char* message)
{
    std::fprintf(stderr,
                 "kestrova-match-stats: %s\n"
                 "usage: kestrova-match-stats [--matches N] [--seed S] [--home ID] [--rival ID] [--skipped-only] "
                 "[--no-ladder] [--events] [--assets DIR]\n",
                 message);
    return 2;
}

// A whole number within [lo, hi], or false.
bool ParseInt(const char* text, long lo, long hi, long* out)
{
    // strtol leaves end at the first character it did not use: "12x" stops at the x and is
    // refused. An argument with no characters leaves end at text, and without that test it would
    // pass as 0. On failure out is not written, so the caller's default stays.
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < lo || value > hi)
        return false;
    *out = value;
    return true;
}

// One figure for a team, the sum of three quality values. It only labels the printed lines;
// nothing is chosen by it.
int Quality(testsupport::MatchSetup& setup, int teamDefId)
{
    const CTeamDef::TQuality q = CTeamData::GetTeamQuality(setup.Team(teamDefId), false, false);
    return q.values[0] + q.values[1] + q.values[2];
}

// Which side is called stronger follows from the argument order alone, not from the qualities
// printed beside the ids, so callers pass the higher tier first.
void PrintPair(testsupport::MatchSetup& setup, int strong, int weak, uint32_t seed, int n)
{
    const testsupport::SPairStats pair = testsupport::PlayPair(setup, strong, weak, seed, n);
    std::printf("  %d (quality %d) against %d (quality %d): stronger wins %.1f%%, draws %.1f%%, weaker wins %.1f%%, "
                "weaker scores in %.1f%%, %.2f goals a match\n",
                strong, Quality(setup, strong), weak, Quality(setup, weak), pair.StrongWinShare(), pair.DrawShare(),
                pair.WeakWinShare(), pair.WeakScoredShare(), pair.GoalsPerMatch());
}

// What bounds the figures the tables cannot raise further: the match clock's event rate and the
// events that must follow others. Figures of the veteran's skipped matches.
void PrintBounds(const testsupport::SMatchStats& s, const CMatch::SMatchConfig& config)
{
    const double minutes = s.MinutesPerMatch();
    // The next event can come at the earliest one minute after the wait, hence the 1. With a
    // minimum wait of 1 that is one event every 2 minutes, so 90 minutes would hold at most 90 / 2
    // = 45.
    const int perEvent = config.minimumWait + 1;
    // Goals are added because each brings a kick-off. The same goals are taken off the kick-offs
    // in fixed, or they would count twice: with 2.7 goals and 4.7 kick-offs of the after-goal type
    // a match, 2.0 stay fixed.
    const double followUps =
        s.PerMatch(s.goalKicks + s.corners + s.freeKicks + s.penalties + s.throwIns) + s.GoalsPerMatch();
    // at() throws on a missing key, so count() is asked first and a type that never occurred gives
    // 0.0.
    auto ofType = [&s](int type) { return s.byType.count(type) != 0 ? s.PerMatch(s.byType.at(type)) : 0.0; };
    // The kick-off, the break, the final whistle and the two kick-offs not after a goal.
    const double fixed = ofType(Match::eEventKickOff) + ofType(Match::eEventFirstHalfEnd) +
                         ofType(Match::eEventFinalWhistle) + ofType(Match::eEventKickOffAfterGoal) - s.GoalsPerMatch();
    std::printf("what bounds them (rules of the match, not of the tables; the tables only share the events out):\n");
    std::printf("  events (%.1f a match): after every event play waits at least %d game minute (the minimum wait) and "
                "draws the next one at a later minute step (%d %% a step, for sure after %d): at most one event every "
                "%d game minutes, %.1f in the %.1f minutes played; a ball out (shot off target, corner, throw-in, "
                "penalty) costs two game minutes more and a goal two minutes of waiting\n",
                s.EventsPerMatch(), config.minimumWait, config.eventChance, config.eventDue, perEvent,
                minutes / perEvent, minutes);
    // The last figure is the remainder: of 45 events with 20 follow-ups and 5 fixed ones, 20 are
    // left for open play.
    std::printf("  shots, corners, fouls: each is the result of one of those events and most bring another: a goal "
                "kick after a shot off target or saved, a corner kick after a corner, a free kick after a foul, a "
                "penalty kick after a penalty, a kick-off after a goal, a restart after a throw-in; %.1f events follow "
                "others and %.1f are fixed (the kick-offs, the break, the final whistle), leaving %.1f for the play "
                "that carries the ball to a goal and brings the shots, corners and fouls, which share them\n",
                followUps, fixed, s.EventsPerMatch() - followUps - fixed);
    // The goal range and the variance rule are fixed words here; only the two shares of shots come
    // from s. The two texts below hold no computed figure at all, so a change of the match rules
    // means editing them by hand.
    std::printf("  shots scored (%.1f %%): the goals a match (2.3 to 3.1) over the %.1f shots those events leave room "
                "for; so the goals of a side are a little more regular than a Poisson count's (variance over mean "
                "about 1 - the share scored / 2)\n",
                s.ShotsScoredShare(), s.ShotsPerMatch());
    std::printf("  yellow cards, the tutorial's match: it draws no card events, so only the sanction results of play "
                "events book a player\n");
    std::printf("  injuries, new player: every injury event hurts the home side, and its weight is the table's times 30 "
                "times the events shown (shared by the injuries so far), with no card events; a veteran's injuries "
                "come from the table's weight alone and from play\n");
}
} // namespace

int main(int argc, char** argv)
{
    // The numbers are long because ParseInt writes through a long pointer; they are narrowed once
    // their ranges are checked. The default rival is not one of kTiers, so the default pairing
    // does not come back in the ladder.
    long matches = 10000;
    long seed = 1;
    long home = 7901;
    long rival = 7902;
    bool ladder = true;
    bool watched = true;
    bool eventTypes = false;
    std::string assets = std::string(KESTROVA_SOURCE_DIR) + "/assets";
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        // Guards every argv[++i] below. A value option standing last matches no branch and ends in
        // the final else, reported as incomplete.
        const bool hasValue = i + 1 < argc;
        if (arg == "--no-ladder")
            ladder = false;
        else if (arg == "--skipped-only")
            watched = false;
        else if (arg == "--events")
            eventTypes = true;
        else if (arg == "--matches" && hasValue)
        {
            // The upper limit is the block of match seeds that belongs to one --seed, so a series
            // cannot run into the matches of the next seed.
            if (!ParseInt(argv[++i], 1, static_cast<long>(testsupport::kSeedBlock), &matches))
                return Usage("--matches takes a whole number from 1 to 1048576");
        }
        else if (arg == "--seed" && hasValue)
        {
            // With the limits in these messages the last match seed is 4094 * 1048576 + 1048575 =
            // 4293918719, which still fits in 32 unsigned bits.
            if (!ParseInt(argv[++i], 0, static_cast<long>(testsupport::kMaxSeed), &seed))
                return Usage("--seed takes a whole number from 0 to 4094");
        }
        else if ((arg == "--home" || arg == "--rival") && hasValue)
        {
            // The limit is the largest int, so the casts to int further down keep the value.
            // Whether the team exists can be asked only after the tables are loaded.
            if (!ParseInt(argv[++i], 0, 2147483647L, arg == "--home" ? &home : &rival))
                return Usage("a team is a team definition id");
        }
        else if (arg == "--assets" && hasValue)
            assets = argv[++i];
        else
            return Usage(("unknown or incomplete option " + arg).c_str());
    }
    // VexaLogger is a function pointer. It is replaced before the set-up is built, so lines logged
    // through it during loading are dropped too.
    VexaLogger = &Quiet;
    // The engine's own warnings still show; its debug lines would fill standard error.
    kva_android::SetLogEchoPriority(ANDROID_LOG_WARN);
    testsupport::MatchSetup setup(assets);
    if (setup.Team(static_cast<int>(home)) == nullptr || setup.Team(static_cast<int>(rival)) == nullptr)
        return Usage("no such team in the tables");
    testsupport::CStatsPlayer player;
    if (!player.IsReady())
        return Usage("no player could be made for the first-injury rules");
    const uint32_t first = static_cast<uint32_t>(seed);
    const int n = static_cast<int>(matches);

    struct SCell
    {
        const char* head;
        testsupport::SPlayWay way;
        testsupport::SMatchStats stats;
    };
    // The flags of a way are watched, then new player; the last cell also names its match type.
    // The unwatched veteran must stay first: PrintBounds reads cells.front(), and --skipped-only
    // would leave a watched cell without figures.
    std::vector<SCell> cells = {{"veteran skipped", {false, false}, {}},
                                {"veteran watched", {true, false}, {}},
                                {"new skipped", {false, true}, {}},
                                {"new watched", {true, true}, {}},
                                {"tutorial (type 1)", {true, true, Match::eMatchWatched}, {}}};
    std::vector<std::string> heads;
    // These point into cells, which must not grow or be reordered from here on. heads and columns
    // are filled together, so one index names both.
    std::vector<const testsupport::SMatchStats*> columns;
    bool ended = true;
    for (SCell& cell : cells)
    {
        if (cell.way.watched && !watched)
            continue;
        // All series share one setup and one player, so this comes before each of them and not
        // just once.
        testsupport::FreshMatchCounters();
        cell.stats = testsupport::PlaySeries(setup, player, cell.way, static_cast<int>(home), static_cast<int>(rival),
                                             first, n);
        // One unfinished match turns this false for good, yet the remaining series still run and
        // the table is printed.
        ended = ended && cell.stats.unfinished == 0;
        heads.push_back(cell.head);
        columns.push_back(&cell.stats);
    }
    // For seed 1 and 10000 matches the title reads 1048576 to 1058575.
    const std::string title = "home " + std::to_string(home) + " against rival " + std::to_string(rival) + ", seed " +
                              std::to_string(first) + " (its matches " + std::to_string(first * testsupport::kSeedBlock) +
                              " to " + std::to_string(first * testsupport::kSeedBlock + static_cast<uint32_t>(n) - 1) +
                              "), in brackets a top league's match";
    // The table goes through "%s" because a percent sign inside it would otherwise be read as a
    // conversion.
    std::printf("%s", testsupport::FormatTable(title, heads, columns).c_str());
    PrintBounds(cells.front().stats, CMatch::SMatchConfig());
    if (eventTypes)
    {
        for (size_t c = 0; c < columns.size(); ++c)
            std::printf("%s:\n%s", heads[c].c_str(), testsupport::FormatEventTypes(*columns[c]).c_str());
    }
    if (ladder)
    {
        // PlayPair takes neither a player nor a way, so the shared player is made a veteran here,
        // after series that played as a new one.
        player.SetNewPlayer(false);
        std::printf("strength ladder, skipped, a veteran (each side at home in half of the matches)\n each tier against "
                    "the weakest:\n");
        const size_t tiers = sizeof kTiers / sizeof kTiers[0];
        for (size_t t = 1; t < tiers; ++t)
            PrintPair(setup, kTiers[t], kTiers[0], first, n);
        std::printf(" adjacent tiers:\n");
        // Starts at 2 because the pair of tiers 1 and 0 was already printed by the loop above:
        // four pairs there, three here.
        for (size_t t = 2; t < tiers; ++t)
            PrintPair(setup, kTiers[t], kTiers[t - 1], first, n);
    }
    return ended ? 0 : 1;
}
