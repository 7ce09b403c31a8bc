// The arithmetic the league screens share, kept apart from the layers so that each rule is
// tested on its own: the play window of the day's match, clock texts, standings movement, the
// results strip's variant, the points bar, the match rewards and the points count of a finished
// league.
#pragma once

#include "kengine/Geometry.h"

#include <string>

class CGamePlayerData;
class CLeague;
class CLeagueData;
class CLeagueDef;
class CRankingData;
class CSharedProfileData;

namespace leaguescreens
{
// The championship manager's league, its record and the local player's data; null without them.
CLeague* League();
CLeagueData* Record();
CGamePlayerData* Player();
// The server time and the configured play time of a match ("league_playTime").
int Now();
int PlayTime();
// The local player's club in the record, or -1 (no record, not in it).
int LocalClub(const CLeagueData* record);

const kengine::Color3B kNeutral{38, 144, 254};
const kengine::Color3B kWindowOpen{196, 255, 30};
const kengine::Color3B kLastMinute{255, 66, 0};
const kengine::Color3B kWhite{255, 255, 255};
const kengine::Color3B kOtherClub{230, 170, 86};
const kengine::Color3B kBot{136, 136, 136};
const kengine::Color3B kWon{83, 221, 2};
const kengine::Color3B kLost{236, 59, 1};

// Where the day's match stands: left = scheduled time + play time - now.
enum EWindow
{
    eNotBegun,
    eOpen,
    eLastMinute,
    eClosed,
};
// The entry slot's reading: 0 <= left <= play time is open (below 60 s the last minute).
EWindow SlotWindow(int left, int playTime);
// The play slot's reading: left <= 0 is closed, 1..59 the last minute.
EWindow PlayWindow(int left, int playTime);
const kengine::Color3B& WindowColour(EWindow window);
// The play button shows once the match time has come, until one second before the window closes.
bool CanPlay(int left, int playTime);
bool CanChangeHour(int left, int playTime);

// A time stamp plus the server's hour offset.
int LocalTime(int stamp);
// "HH:MM" of a local time, both padded to two digits.
std::string ClockText(int localTime);
// "##IDS_LIGA_ORD_1##", "_2", "_3" for standings 0 to 2, else "##IDS_LIGA_ORD_OTHER##".
std::string OrdinalId(int standing);

// 1 climbed, -1 fell, 0 the same place (always for a bot).
int Movement(int previousPosition, int position, bool bot);

// The results strip by league size: 4 clubs 0 (3 days), 6 clubs 1 (5 days), else 2 (7 days).
int StripVariant(int numPlayers);
int StripDays(int variant);
const char* StripTimeline(int variant);
// Day labels a strip row holds ("j1" to "j7").
const int kStripLabels = 7;

// The points bar: marker place and the widths of its red and green parts.
struct TBar
{
    float markerX = 0.0f;
    float redWidth = 0.0f;
    float greenWidth = 0.0f;
    bool hasRed = false;
};
// An empty range (upper <= lower) puts the marker at the end and draws no red part.
TBar PointsBar(int points, int lower, int upper, int relegationPoints, int leagueType, float start, float width);
// The marker only, for the points a count shows.
float MarkerX(int points, int lower, int upper, float start, float width);

// The league ranking the start-up and the rankings screen load (the ranking manager's), or null.
const CRankingData* LeagueRanking();
// Where points stand in a ranking (`CRankingData::FindPlayerByPoints`): the row, its entry's
// points and its club's profile; row -1 for a missing or empty ranking.
struct TRankingPlace
{
    int row = -1;
    int points = 0;
    const CSharedProfileData* profile = nullptr;
};
TRankingPlace RankingPlace(const CRankingData* ranking, int points);

// The bounds of a league's bar; the top league's upper bound is the points of the ranking's row
// where the points stand (the points themselves with an empty ranking).
struct TBounds
{
    int lower = 0;
    int upper = 0;
};
TBounds LeagueBounds(const CLeagueDef* def, int points, const CRankingData* ranking);
// The top league's right end: the upper-cased "##IDS_RANK_HEADER##", the separator and the
// ranking position (row + 1), or "-" without a ranking.
std::string RankingEnd(const std::string& header, const std::string& separator, const TRankingPlace& place);

// The end-of-league popup's three looks.
enum EEndLook
{
    ePodium,
    eMiddle,
    eLast,
};
EEndLook EndLook(int position, int reward);

// The points count of the points popup: about a second waiting, then about two counting.
struct TPointsCount
{
    int start = 0;
    int reward = 0;
    int shown = 0;
    float progress = 0.0f;
    bool counting = false;
    bool done = false;
    // One frame; true when the count started in this frame.
    bool Step(float dt);
};
} // namespace leaguescreens
