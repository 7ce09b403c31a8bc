// Figures of many seeded matches between two sample teams: goals, results, shots, corners,
// fouls, cards, penalties, injuries, set pieces and clash ties, as the statistics tool prints
// them and the statistics test checks them. Matches are skipped or watched (played frame by
// frame with the screens' part and a player who reads the cards, MatchSetup::EPlayer), as the
// live screen plays them or as it plays the tutorial's, for a player new to injuries or for a
// veteran. Match i of a series under seed S starts the randomizer at SeriesSeed(S, i): seeds
// give disjoint ranges.
#pragma once

#include "support/MatchSetup.h"

#include "data/GameDataMgr.h"
#include "data/GamePlayerData.h"
#include "data/GameWorldData.h"
#include "data/MainData.h"
#include "logic/GamePlayer.h"
#include "logic/GameWorld.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace testsupport
{
// Each seed owns a block of this many matches; a series plays at most one block.
const uint32_t kSeedBlock = 1u << 20;
// Seeds 0 .. kMaxSeed, so that no two blocks share a randomizer state.
const uint32_t kMaxSeed = (0xffffffffu / kSeedBlock) - 1u;

// How the matches of a series are played.
struct SPlayWay
{
    bool watched = false;
    // The player has never had a card injured (the first-injury rules of the event drawing).
    bool newPlayer = false;
    // A match of the live screen, skipped or watched; watched while a tutorial stage runs it is
    // Match::eMatchWatched (no card, change or injury events, no rival power move).
    Match::EMatchType type = Match::eMatchSimulated;
};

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
    long fouls = 0;
    long penalties = 0;
    long freeKicks = 0;
    long goalKicks = 0;
    long throwIns = 0;
    long yellows = 0;
    long reds = 0;
    long homeInjuries = 0;
    long rivalInjuries = 0;
    int mostInjuries = 0;
    long goals = 0;
    long setPieceGoals = 0;
    long clashes = 0;
    long clashTies = 0;
    long events = 0;
    // Game minutes played: each half's last minute.
    long minutes = 0;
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
    double PerMatch(long value) const { return PerMatch(static_cast<double>(value)); }
    double Share(double value) const { return matches > 0 ? 100.0 * value / matches : 0.0; }
    double GoalsPerMatch() const { return PerMatch(homeGoals + rivalGoals); }
    double HomeWinShare() const { return Share(homeWins); }
    double DrawShare() const { return Share(draws); }
    double RivalWinShare() const { return Share(rivalWins); }
    double NilNilShare() const { return Share(nilNil); }
    double RivalScoredShare() const { return Share(rivalScored); }
    double MeanGoalDifference() const { return PerMatch(homeGoals - rivalGoals); }
    double ShotsPerMatch() const { return PerMatch(shots); }
    double CornersPerMatch() const { return PerMatch(corners); }
    double FoulsPerMatch() const { return PerMatch(fouls); }
    double YellowsPerMatch() const { return PerMatch(yellows); }
    double PenaltiesPerMatch() const { return PerMatch(penalties); }
    double InjuriesPerMatch() const { return PerMatch(homeInjuries + rivalInjuries); }
    double InjuriesPerSide(bool home) const { return PerMatch(home ? homeInjuries : rivalInjuries); }
    double EventsPerMatch() const { return PerMatch(events); }
    double MinutesPerMatch() const { return PerMatch(minutes); }
    double ShotsScoredShare() const { return shots > 0 ? 100.0 * static_cast<double>(goals) / shots : 0.0; }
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
        int injuries = 0;
        for (const CMatch::TPlayerEvent& event : summary.playerEvents)
        {
            yellows += event.kind == Match::ePlayerEventYellow ? 1 : 0;
            reds += event.kind == Match::ePlayerEventRed ? 1 : 0;
            if (event.kind == Match::ePlayerEventInjury)
            {
                ++injuries;
                ++(match.IsHome(event.team) ? homeInjuries : rivalInjuries);
            }
        }
        mostInjuries = std::max(mostInjuries, injuries);
        for (const CMatchEvent* event : summary.events)
        {
            ++events;
            const int type = event->GetEventType();
            const int result = event->GetResult().type;
            ++byType[type];
            clashesByType[type] += event->IsCardClash() ? 1 : 0;
            goalsByType[type] += result == Match::eResGoal ? 1 : 0;
            corners += type == Match::eEventCornerKick ? 1 : 0;
            penalties += type == Match::eEventPenaltyKick ? 1 : 0;
            freeKicks += type == Match::eEventFreeKick || type == Match::eEventFreeKickNearGoal ? 1 : 0;
            goalKicks += type == Match::eEventGoalKick ? 1 : 0;
            throwIns += type == Match::eEventRestart ? 1 : 0;
            fouls += result == Match::eResFoul ? 1 : 0;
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
                minutes += event->GetTime().minute;
                ++halves;
            }
        }
    }
};

// The randomizer state match i of a series under a seed starts from: the seed's block of match
// numbers, spread out (the game's generator draws nearly the same first numbers from nearby
// states; the odd factor maps distinct numbers to distinct states).
inline uint32_t SeriesSeed(uint32_t seed, int i)
{
    return (seed * kSeedBlock + static_cast<uint32_t>(i)) * 2654435761u;
}

// The process-wide counters the events carry from match to match, as at program start.
inline void FreshMatchCounters()
{
    CMatchEvent::ms_mapResultTextUsage.clear();
    CMatchEvent::ms_eventsSinceCritical = 0;
}

// A started game's player (a new game in the data manager and its game world), whose injured
// card count decides the first-injury rules of every match while it lives. Build it after the
// match set-up, whose content it reads.
class CStatsPlayer
{
public:
    CStatsPlayer()
    {
        auto* main = new CMainData();
        m_data.SetMainData(main);
        CMainData::TMainDataInitInfo info;
        info.universe = CMainData::kTestUniverse;
        main->Init(info);
        m_world = std::make_unique<CGameWorld>();
        m_world->Init(CGameObject::TInitInfoBase(nullptr, m_data.GetGameWorldData()));
    }
    ~CStatsPlayer()
    {
        m_world.reset();
        m_data.SetMainData(nullptr);
    }
    CStatsPlayer(const CStatsPlayer&) = delete;
    CStatsPlayer& operator=(const CStatsPlayer&) = delete;

    // The game world's player is the one the matches read.
    bool IsReady() { return Player() != nullptr && CGamePlayer::GetInstance() != nullptr; }
    // A player new to injuries has never had a card injured; a veteran has had one.
    void SetNewPlayer(bool fresh)
    {
        if (CGamePlayerData* player = Player())
            player->GetStats().injCards = fresh ? 0 : 1;
    }

private:
    CGamePlayerData* Player()
    {
        CGameWorldData* world = m_data.GetGameWorldData();
        return world != nullptr ? world->GetPlayerData() : nullptr;
    }

    CGameDataMgr m_data;
    std::unique_ptr<CGameWorld> m_world;
};

// Plays n seeded matches of the team definitions home against rival (one pair of teams for the
// whole series), of the way's type, skipped or watched; the carried counters go on from match to
// match. The first number is the match's index in the seed's block. The regime is the player's
// as it stands (the way's newPlayer is not read here).
inline SMatchStats PlaySeries(MatchSetup& setup, int homeDefId, int rivalDefId, uint32_t seed, int n,
                              const SPlayWay& way = SPlayWay(), int firstIndex = 0)
{
    SMatchStats stats;
    CTeamData* home = setup.Team(homeDefId);
    CTeamData* rival = setup.Team(rivalDefId);
    if (home == nullptr || rival == nullptr)
        return stats;
    for (int i = 0; i < n; ++i)
    {
        setup.Randomizer().GetGenerator().SetState(SeriesSeed(seed, firstIndex + i));
        CMatch* match = setup.NewMatch(home, rival);
        if (match == nullptr)
        {
            ++stats.matches;
            ++stats.unfinished;
            continue;
        }
        match->StartMatch(way.type);
        MatchSetup::PlayToEnd(*match, !way.watched, way.watched ? 400000 : 20000, MatchSetup::EPlayer::eReadsTheCards);
        stats.Add(*match);
    }
    return stats;
}

// A series for the way given: sets the player's regime first.
inline SMatchStats PlaySeries(MatchSetup& setup, CStatsPlayer& player, const SPlayWay& way, int homeDefId,
                              int rivalDefId, uint32_t seed, int n)
{
    player.SetNewPlayer(way.newPlayer);
    return PlaySeries(setup, homeDefId, rivalDefId, seed, n, way);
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

inline SPairStats PlayPair(MatchSetup& setup, int strongDefId, int weakDefId, uint32_t seed, int n)
{
    SPairStats pair;
    pair.strongHome = PlaySeries(setup, strongDefId, weakDefId, seed, n / 2);
    pair.strongAway = PlaySeries(setup, weakDefId, strongDefId, seed, n - n / 2, SPlayWay(), n / 2);
    return pair;
}

// A top league's match, for the comparison the tool prints.
struct SLeagueFigures
{
    double shots = 25.0;
    double corners = 10.0;
    double fouls = 22.0;
    double yellows = 3.5;
    double penalties = 0.3;
    double shotsScored = 11.0;
};

// The figures of several series side by side, one column each, under a title.
inline std::string FormatTable(const std::string& title, const std::vector<std::string>& heads,
                               const std::vector<const SMatchStats*>& columns)
{
    std::string out = title + "\n";
    char cell[64];
    auto row = [&out, &cell, &columns](const char* name, const char* league, auto value)
    {
        char line[64];
        std::snprintf(line, sizeof line, "  %-26s", name);
        out += line;
        for (const SMatchStats* s : columns)
        {
            value(*s, cell, sizeof cell);
            std::snprintf(line, sizeof line, " %18s", cell);
            out += line;
        }
        if (league != nullptr && *league != '\0')
            out += std::string("   (") + league + ")";
        out += "\n";
    };
    out += "  ";
    out += std::string(26, ' ');
    for (const std::string& head : heads)
    {
        std::snprintf(cell, sizeof cell, " %18s", head.c_str());
        out += cell;
    }
    out += "\n";
    const SLeagueFigures league;
    char shots[16], corners[16], fouls[16], yellows[16], penalties[16], scored[16];
    std::snprintf(shots, sizeof shots, "%.0f", league.shots);
    std::snprintf(corners, sizeof corners, "%.0f", league.corners);
    std::snprintf(fouls, sizeof fouls, "%.0f", league.fouls);
    std::snprintf(yellows, sizeof yellows, "%.1f", league.yellows);
    std::snprintf(penalties, sizeof penalties, "%.1f", league.penalties);
    std::snprintf(scored, sizeof scored, "%.0f%%", league.shotsScored);
    row("matches (not ended)", nullptr,
        [](const SMatchStats& s, char* c, size_t n) { std::snprintf(c, n, "%d (%d)", s.matches, s.unfinished); });
    row("goals a match", "2.3-3.1",
        [](const SMatchStats& s, char* c, size_t n) { std::snprintf(c, n, "%.3f", s.GoalsPerMatch()); });
    row("  home / rival", nullptr, [](const SMatchStats& s, char* c, size_t n)
        { std::snprintf(c, n, "%.2f / %.2f", s.PerMatch(s.homeGoals), s.PerMatch(s.rivalGoals)); });
    row("0-0", "at most 11%",
        [](const SMatchStats& s, char* c, size_t n) { std::snprintf(c, n, "%.1f%%", s.NilNilShare()); });
    row("home wins", "38-52%",
        [](const SMatchStats& s, char* c, size_t n) { std::snprintf(c, n, "%.1f%%", s.HomeWinShare()); });
    row("draws", "20-32%",
        [](const SMatchStats& s, char* c, size_t n) { std::snprintf(c, n, "%.1f%%", s.DrawShare()); });
    row("rival wins", nullptr,
        [](const SMatchStats& s, char* c, size_t n) { std::snprintf(c, n, "%.1f%%", s.RivalWinShare()); });
    row("rival scored", nullptr,
        [](const SMatchStats& s, char* c, size_t n) { std::snprintf(c, n, "%.1f%%", s.RivalScoredShare()); });
    row("goals variance/mean h / r", "1 for Poisson", [](const SMatchStats& s, char* c, size_t n)
        { std::snprintf(c, n, "%.2f / %.2f", s.Dispersion(true), s.Dispersion(false)); });
    row("total goals 0/1/2/3/4/5/6+", nullptr, [](const SMatchStats& s, char* c, size_t n)
        {
            std::snprintf(c, n, "%.0f/%.0f/%.0f/%.0f/%.0f/%.0f/%.0f", s.Share(s.totalGoals[0]), s.Share(s.totalGoals[1]),
                          s.Share(s.totalGoals[2]), s.Share(s.totalGoals[3]), s.Share(s.totalGoals[4]),
                          s.Share(s.totalGoals[5]), s.Share(s.totalGoals[6]));
        });
    row("shots", shots, [](const SMatchStats& s, char* c, size_t n) { std::snprintf(c, n, "%.2f", s.ShotsPerMatch()); });
    row("  scored", scored,
        [](const SMatchStats& s, char* c, size_t n) { std::snprintf(c, n, "%.1f%%", s.ShotsScoredShare()); });
    row("corners", corners,
        [](const SMatchStats& s, char* c, size_t n) { std::snprintf(c, n, "%.2f", s.CornersPerMatch()); });
    row("fouls", fouls, [](const SMatchStats& s, char* c, size_t n) { std::snprintf(c, n, "%.2f", s.FoulsPerMatch()); });
    row("yellow cards", yellows,
        [](const SMatchStats& s, char* c, size_t n) { std::snprintf(c, n, "%.2f", s.YellowsPerMatch()); });
    row("red cards", nullptr,
        [](const SMatchStats& s, char* c, size_t n) { std::snprintf(c, n, "%.3f", s.PerMatch(s.reds)); });
    row("penalties", penalties,
        [](const SMatchStats& s, char* c, size_t n) { std::snprintf(c, n, "%.3f", s.PenaltiesPerMatch()); });
    row("injuries home / rival", nullptr, [](const SMatchStats& s, char* c, size_t n)
        { std::snprintf(c, n, "%.3f / %.3f", s.InjuriesPerSide(true), s.InjuriesPerSide(false)); });
    row("  most in a match", nullptr,
        [](const SMatchStats& s, char* c, size_t n) { std::snprintf(c, n, "%d", s.mostInjuries); });
    row("free kicks", nullptr,
        [](const SMatchStats& s, char* c, size_t n) { std::snprintf(c, n, "%.2f", s.PerMatch(s.freeKicks)); });
    row("goal kicks", nullptr,
        [](const SMatchStats& s, char* c, size_t n) { std::snprintf(c, n, "%.2f", s.PerMatch(s.goalKicks)); });
    row("throw-ins", nullptr,
        [](const SMatchStats& s, char* c, size_t n) { std::snprintf(c, n, "%.2f", s.PerMatch(s.throwIns)); });
    row("set-piece goals", "under a third", [](const SMatchStats& s, char* c, size_t n)
        { std::snprintf(c, n, "%.1f%%", s.SetPieceShare()); });
    row("events", nullptr, [](const SMatchStats& s, char* c, size_t n) { std::snprintf(c, n, "%.1f", s.EventsPerMatch()); });
    row("minutes played", nullptr,
        [](const SMatchStats& s, char* c, size_t n) { std::snprintf(c, n, "%.1f", s.MinutesPerMatch()); });
    row("clash ties", nullptr, [](const SMatchStats& s, char* c, size_t n)
        { std::snprintf(c, n, "%.1f%% of %ld", s.ClashTieShare(), s.clashes); });
    row("whistle late mean / max", nullptr,
        [](const SMatchStats& s, char* c, size_t n) { std::snprintf(c, n, "%.2f / %d", s.MeanLate(), s.lateMax); });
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
