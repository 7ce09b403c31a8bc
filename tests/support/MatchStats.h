// Figures of many seeded skipped matches between two sample teams: goals, results, shots,
// corners, set pieces and clash ties, as the statistics tool prints them and the statistics
// test checks them. Match i of a series starts the randomizer at SeriesSeed(first, i).
#pragma once

#include "support/MatchSetup.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace testsupport
{
struct SMatchStats
{
    static const int kGoalBins = 7; // total goals 0..5, then 6 or more

    int matches = 0;
    int unfinished = 0;
    int homeWins = 0;
    int draws = 0;
    int rivalWins = 0;
    int nilNil = 0;
    int totalGoals[kGoalBins] = {};
    double homeGoals = 0.0;
    double homeGoalsSq = 0.0;
    double rivalGoals = 0.0;
    double rivalGoalsSq = 0.0;
    long shots = 0;
    long corners = 0;
    long goals = 0;
    long setPieceGoals = 0;
    long clashes = 0;
    long clashTies = 0;
    long events = 0;
    // Minutes played past the announced end of each half (the whistle's minute - 45 - added).
    long lateSum = 0;
    int lateMax = 0;
    int halves = 0;
    // By event type: events shown, of them card clashes, and goals scored.
    std::map<int, long> byType;
    std::map<int, long> clashesByType;
    std::map<int, long> goalsByType;
    // Matches in which each side scored at least once.
    int homeScored = 0;
    int rivalScored = 0;

    double PerMatch(double value) const { return matches > 0 ? value / matches : 0.0; }
    double Share(double value) const { return matches > 0 ? 100.0 * value / matches : 0.0; }
    double GoalsPerMatch() const { return PerMatch(homeGoals + rivalGoals); }
    double HomeWinShare() const { return Share(homeWins); }
    double DrawShare() const { return Share(draws); }
    double RivalWinShare() const { return Share(rivalWins); }
    double NilNilShare() const { return Share(nilNil); }
    double RivalScoredShare() const { return Share(rivalScored); }
    double MeanGoalDifference() const { return PerMatch(homeGoals - rivalGoals); }
    // Variance over mean of one side's goals a match (1 for a Poisson count).
    double Dispersion(bool home) const
    {
        const double mean = PerMatch(home ? homeGoals : rivalGoals);
        const double variance = PerMatch(home ? homeGoalsSq : rivalGoalsSq) - mean * mean;
        return mean > 0.0 ? variance / mean : 0.0;
    }
    double SetPieceShare() const { return goals > 0 ? 100.0 * static_cast<double>(setPieceGoals) / goals : 0.0; }
    double ClashTieShare() const { return clashes > 0 ? 100.0 * static_cast<double>(clashTies) / clashes : 0.0; }
    double MeanLate() const { return halves > 0 ? static_cast<double>(lateSum) / halves : 0.0; }

    void Add(const CMatch& match)
    {
        ++matches;
        if (match.IsRunning() || match.GetMatchState() != CMatch::eStateFinished)
            ++unfinished;
        const CMatch::SMatchSummary& summary = match.GetSummary();
        const int h = summary.homeGoals;
        const int r = summary.rivalGoals;
        homeWins += h > r ? 1 : 0;
        draws += h == r ? 1 : 0;
        rivalWins += h < r ? 1 : 0;
        nilNil += h + r == 0 ? 1 : 0;
        homeScored += h > 0 ? 1 : 0;
        rivalScored += r > 0 ? 1 : 0;
        ++totalGoals[std::min(h + r, kGoalBins - 1)];
        homeGoals += h;
        homeGoalsSq += static_cast<double>(h) * h;
        rivalGoals += r;
        rivalGoalsSq += static_cast<double>(r) * r;
        for (const CMatchEvent* event : summary.events)
        {
            ++events;
            const int type = event->GetEventType();
            const int result = event->GetResult().type;
            ++byType[type];
            clashesByType[type] += event->IsCardClash() ? 1 : 0;
            goalsByType[type] += result == Match::eResGoal ? 1 : 0;
            corners += type == Match::eEventCornerKick ? 1 : 0;
            const bool shot = result == Match::eResGoal || result == Match::eResShotRebound ||
                              result == Match::eResShotOff || result == Match::eResShotSaved ||
                              result == Match::eResShotCorner;
            shots += shot ? 1 : 0;
            if (result == Match::eResGoal)
            {
                ++goals;
                const bool setPiece = type == Match::eEventPenaltyKick || type == Match::eEventCornerKick ||
                                      type == Match::eEventFreeKick || type == Match::eEventFreeKickNearGoal;
                setPieceGoals += setPiece ? 1 : 0;
            }
            if (event->IsCardClash() && event->GetCardClashInfo().winner != 0)
            {
                ++clashes;
                const CMatchEvent::SCardClashInfo& info = event->GetCardClashInfo();
                clashTies += info.home.total == info.rival.total ? 1 : 0;
            }
            if (type == Match::eEventFirstHalfEnd || type == Match::eEventFinalWhistle)
            {
                const int half = type == Match::eEventFirstHalfEnd ? 1 : 2;
                const int late = event->GetTime().minute - 45 - match.GetAddedMinutes(half);
                lateSum += late;
                lateMax = std::max(lateMax, late);
                ++halves;
            }
        }
    }
};

// The randomizer state match i of a series starts from: spread out, since nearby states of
// the game's generator draw nearly the same first numbers.
inline uint32_t SeriesSeed(uint32_t first, int i)
{
    return (first + static_cast<uint32_t>(i)) * 2654435761u;
}

// The process-wide counters the events carry from match to match, as at program start.
inline void FreshMatchCounters()
{
    CMatchEvent::ms_mapResultTextUsage.clear();
    CMatchEvent::ms_eventsSinceCritical = 0;
}

// Plays n seeded skipped matches of the team definitions home against rival (one pair of
// teams for the whole series); the carried counters go on from match to match.
inline SMatchStats PlaySeries(MatchSetup& setup, int homeDefId, int rivalDefId, uint32_t firstSeed, int n)
{
    SMatchStats stats;
    CTeamData* home = setup.Team(homeDefId);
    CTeamData* rival = setup.Team(rivalDefId);
    if (home == nullptr || rival == nullptr)
        return stats;
    for (int i = 0; i < n; ++i)
    {
        setup.Randomizer().GetGenerator().SetState(SeriesSeed(firstSeed, i));
        CMatch* match = setup.NewMatch(home, rival);
        if (match == nullptr)
        {
            ++stats.matches;
            ++stats.unfinished;
            continue;
        }
        match->StartMatch(Match::eMatchSimulated);
        MatchSetup::PlayToEnd(*match, true, 20000);
        stats.Add(*match);
    }
    return stats;
}

// A stronger and a weaker team, each at home in half of the matches.
struct SPairStats
{
    SMatchStats strongHome;
    SMatchStats strongAway;

    int Matches() const { return strongHome.matches + strongAway.matches; }
    double Share(int count) const { return Matches() > 0 ? 100.0 * count / Matches() : 0.0; }
    double StrongWinShare() const { return Share(strongHome.homeWins + strongAway.rivalWins); }
    double DrawShare() const { return Share(strongHome.draws + strongAway.draws); }
    double WeakWinShare() const { return Share(strongHome.rivalWins + strongAway.homeWins); }
    double WeakScoredShare() const { return Share(strongHome.rivalScored + strongAway.homeScored); }
    double GoalsPerMatch() const
    {
        const double goals = strongHome.homeGoals + strongHome.rivalGoals + strongAway.homeGoals + strongAway.rivalGoals;
        return Matches() > 0 ? goals / Matches() : 0.0;
    }
};

inline SPairStats PlayPair(MatchSetup& setup, int strongDefId, int weakDefId, uint32_t firstSeed, int n)
{
    SPairStats pair;
    pair.strongHome = PlaySeries(setup, strongDefId, weakDefId, firstSeed, n / 2);
    pair.strongAway = PlaySeries(setup, weakDefId, strongDefId, firstSeed + static_cast<uint32_t>(n / 2), n - n / 2);
    return pair;
}

// The figures as lines of text, under a title.
inline std::string FormatStats(const std::string& title, const SMatchStats& s)
{
    char line[256];
    std::string out = title + "\n";
    auto add = [&out, &line]() { out += line; };
    std::snprintf(line, sizeof line, "  matches %d (not ended %d)\n", s.matches, s.unfinished);
    add();
    std::snprintf(line, sizeof line, "  goals a match %.3f (home %.3f, rival %.3f), mean difference %+.3f\n",
                  s.GoalsPerMatch(), s.PerMatch(s.homeGoals), s.PerMatch(s.rivalGoals), s.MeanGoalDifference());
    add();
    out += "  total goals  ";
    for (int g = 0; g < SMatchStats::kGoalBins; ++g)
    {
        std::snprintf(line, sizeof line, " %d%s: %.1f%%", g, g == SMatchStats::kGoalBins - 1 ? "+" : "",
                      s.Share(s.totalGoals[g]));
        add();
    }
    out += "\n";
    std::snprintf(line, sizeof line, "  home %.1f%%  draw %.1f%%  rival %.1f%%  0-0 %.1f%%  rival scored %.1f%%\n",
                  s.HomeWinShare(), s.DrawShare(), s.RivalWinShare(), s.NilNilShare(), s.RivalScoredShare());
    add();
    std::snprintf(line, sizeof line, "  variance/mean of goals: home %.3f, rival %.3f\n", s.Dispersion(true),
                  s.Dispersion(false));
    add();
    std::snprintf(line, sizeof line,
                  "  a match: %.2f shots, %.2f corners, %.1f events; set pieces %.1f%% of goals; clash ties "
                  "%.1f%% of %ld clashes\n",
                  s.PerMatch(static_cast<double>(s.shots)), s.PerMatch(static_cast<double>(s.corners)),
                  s.PerMatch(static_cast<double>(s.events)), s.SetPieceShare(), s.ClashTieShare(), s.clashes);
    add();
    std::snprintf(line, sizeof line, "  whistle past the announced time: mean %.2f, at most %d minutes\n", s.MeanLate(),
                  s.lateMax);
    add();
    return out;
}

// Events by type: a match's count, the share that were clashes, and a match's goals from them.
inline std::string FormatEventTypes(const SMatchStats& s)
{
    std::string out = "  events by type (a match; clashes; goals a match):\n";
    char line[128];
    for (const auto& entry : s.byType)
    {
        const double n = static_cast<double>(entry.second);
        const auto clashes = s.clashesByType.find(entry.first);
        const auto goals = s.goalsByType.find(entry.first);
        std::snprintf(line, sizeof line, "    type %2d: %6.2f  %5.1f%%  %.3f\n", entry.first, s.PerMatch(n),
                      n > 0 ? 100.0 * static_cast<double>(clashes->second) / n : 0.0,
                      s.PerMatch(static_cast<double>(goals->second)));
        out += line;
    }
    return out;
}
} // namespace testsupport
