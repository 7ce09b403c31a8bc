/*
 * Answers the league screens' questions about time, standings and points without drawing anything.
 * The first functions walk from the managers to the league, its record, the player and the
 * ranking, and give null where a link is missing. Most others work on plain numbers handed in, so
 * the caller reads the clock once and passes the seconds left. For the bar, RankingPlace feeds
 * LeagueBounds, whose limits then go to PointsBar and MarkerX. TPointsCount alone keeps state,
 * advanced by Step on each frame.
 */
#include "view/screens/league/LeagueScreenRules.h"

#include "content/LeagueDefs.h"
#include "data/DataServices.h"
#include "data/GameDataMgr.h"
#include "data/GameWorldData.h"
#include "data/LeagueData.h"
#include "logic/ChampionshipMgr.h"
#include "logic/LeagueMgr.h"
#include "logic/RankingMgr.h"
#include "data/RankingData.h"
#include "server/VexaServer.h"
#include "system/GlobalConfig.h"
#include "system/Utils.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace leaguescreens
{
namespace
{
const int kDay = 86400;
} // namespace

CLeague* League()
{
    CChampionshipMgr* champs = CChampionshipMgr::GetInstance();
    return champs != nullptr ? champs->GetLeagueMgr().GetLeague() : nullptr;
}

CLeagueData* Record()
{
    CLeague* league = League();
    return league != nullptr ? league->GetLeagueData() : nullptr;
}

CGamePlayerData* Player()
{
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    CGameWorldData* world = data != nullptr ? data->GetGameWorldData() : nullptr;
    return world != nullptr ? world->GetPlayerData() : nullptr;
}

int Now()
{
    return CDataServices::Now();
}

int PlayTime()
{
    // Without a config, a default-constructed SGameSettings supplies the value, so callers get a
    // play time either way.
    const CGlobalConfig* config = CGlobalConfig::GetInstance();
    return config != nullptr ? config->GetGameSettings().m_league_playTime
                             : CGlobalConfig::SGameSettings().m_league_playTime;
}

int LocalClub(const CLeagueData* record)
{
    return record != nullptr ? record->GetLocalPlayerIdx() : -1;
}

EWindow SlotWindow(int left, int playTime)
{
    // With a play time of 600: 601 left is not begun, 600 open, 59 and 0 the last minute, -1
    // closed.
    if (left > playTime)
        return eNotBegun;
    if (left < 0)
        return eClosed;
    return left < 60 ? eLastMinute : eOpen;
}

EWindow PlayWindow(int left, int playTime)
{
    // Differs from SlotWindow in two places: 0 left is already closed, and the last minute counts
    // even before a shorter play time begins. With a play time of 30 and 45 left this gives
    // eLastMinute, where SlotWindow gives eNotBegun.
    if (left <= 0)
        return eClosed;
    if (left > playTime && left >= 60)
        return eNotBegun;
    return left < 60 ? eLastMinute : eOpen;
}

const kengine::Color3B& WindowColour(EWindow window)
{
    if (window == eOpen)
        return kWindowOpen;
    if (window == eLastMinute)
        return kLastMinute;
    return kNeutral;
}

bool CanPlay(int left, int playTime)
{
    // Stops one second before PlayWindow closes: at 1 left the window is still eLastMinute but
    // play is refused.
    return left <= playTime && left > 1;
}

bool CanChangeHour(int left, int playTime)
{
    // Exact opposite of CanPlay's upper limit, so the two are never true together.
    return left > playTime;
}

int LocalTime(int stamp)
{
    const VexaServer::CVexaServer* server = VexaServer::CVexaServer::GetInstance();
    const int offset = server != nullptr ? server->GetHourOffset() : 0;
    // A negative offset counts as 0 and one above 23 as 23; an offset of 2 adds 7200 seconds.
    return stamp + 3600 * std::clamp(offset, 0, 23);
}

std::string ClockText(int localTime)
{
    // The remainder keeps the sign in C++, so a negative time needs a day added: -60 becomes
    // 86340, shown as 23:59.
    int inDay = localTime % kDay;
    if (inDay < 0)
        inDay += kDay;
    char text[8];
    std::snprintf(text, sizeof(text), "%02d:%02d", inDay / 3600, inDay % 3600 / 60);
    return text;
}

std::string OrdinalId(int standing)
{
    // The standing counts from 0 and the text ids from 1: standing 0 asks for ORD_1, while 3 and
    // negative values get the common ending.
    if (standing >= 0 && standing <= 2)
        return "##IDS_LIGA_ORD_" + std::to_string(standing + 1) + "##";
    return "##IDS_LIGA_ORD_OTHER##";
}

int Movement(int previousPosition, int position, bool bot)
{
    if (bot || previousPosition == position)
        return 0;
    // A smaller position is better, so going from 5 to 3 gives 1, a rise.
    return previousPosition > position ? 1 : -1;
}

int StripVariant(int numPlayers)
{
    // Sizes other than 4 and 6 share variant 2, and so get 7 days from StripDays.
    if (numPlayers == 4)
        return 0;
    return numPlayers == 6 ? 1 : 2;
}

int StripDays(int variant)
{
    return variant == 0 ? 3 : variant == 1 ? 5 : 7;
}

const char* StripTimeline(int variant)
{
    return variant == 0 ? "3jornadas" : variant == 1 ? "5jornadas" : "7jornadas";
}

float MarkerX(int points, int lower, int upper, float start, float width)
{
    // Keeps the division below from a zero or negative span. Otherwise 150 points between 100 and
    // 200, with start 10 and width 200, give 110.
    if (upper <= lower)
        return start + width;
    const float f = std::clamp(static_cast<float>(points - lower) / static_cast<float>(upper - lower), 0.0f, 1.0f);
    return start + f * width;
}

TBar PointsBar(int points, int lower, int upper, int relegationPoints, int leagueType, float start, float width)
{
    TBar bar;
    bar.markerX = MarkerX(points, lower, upper, start, width);
    bar.greenWidth = width;
    if (leagueType != 0 && upper > lower)
    {
        // The red part is capped at 0.3 of the bar. Between 100 and 300 with width 200, 50
        // relegation points give 50 red and 150 green; 100 points would be half but are cut to 60.
        const float share =
            std::min(static_cast<float>(std::max(0, relegationPoints)) / static_cast<float>(upper - lower), 0.3f);
        bar.redWidth = share * width;
        bar.greenWidth = width - bar.redWidth;
        bar.hasRed = true;
    }
    return bar;
}

const CRankingData* LeagueRanking()
{
    const CRankingMgr* rankings = CRankingMgr::GetInstance();
    return rankings != nullptr ? rankings->GetLeagueRanking() : nullptr;
}

TRankingPlace RankingPlace(const CRankingData* ranking, int points)
{
    TRankingPlace place;
    const int row = ranking != nullptr ? ranking->FindPlayerByPoints(points) : -1;
    // With no ranking, row is -1 and the test ends before the pointer is used.
    if (row < 0 || row >= static_cast<int>(ranking->GetRows().size()))
        return place;
    const CRankingData::TRankingPosition& entry = ranking->GetRows()[static_cast<std::size_t>(row)];
    place.row = row;
    place.points = ranking->GetPoints(entry.entity);
    place.profile = entry.profile;
    return place;
}

TBounds LeagueBounds(const CLeagueDef* def, int points, const CRankingData* ranking)
{
    TBounds bounds;
    if (def == nullptr)
        return bounds;
    bounds.lower = def->GetLeaguePoints() - def->GetRelegationPoints();
    // The cast gives null for a missing definition or one of another kind. That, or a league
    // naming itself as next, leads to the ranking below.
    const auto* next = dynamic_cast<const CLeagueDef*>(CDataServices::FindDefinition(def->GetNextLeague()));
    if (next != nullptr && next != def)
    {
        bounds.upper = next->GetLeaguePoints();
        return bounds;
    }
    // The top league: the ranking's row where the points stand.
    const TRankingPlace place = RankingPlace(ranking, points);
    bounds.upper = place.row >= 0 ? place.points : points;
    return bounds;
}

std::string RankingEnd(const std::string& header, const std::string& separator, const TRankingPlace& place)
{
    return Utils::ToUpper(header) + separator + (place.row >= 0 ? std::to_string(place.row + 1) : std::string("-"));
}

EEndLook EndLook(int position, int reward)
{
    // Tested before the reward, so a podium position with a negative reward stays ePodium.
    if (position <= 2)
        return ePodium;
    return reward < 0 ? eLast : eMiddle;
}

bool TPointsCount::Step(float dt)
{
    if (done)
        return false;
    // Limits a long frame to 0.3 seconds, so a stall cannot skip the count.
    dt = std::clamp(dt, 0.0f, 0.3f);
    if (!counting)
    {
        progress += dt;
        if (progress < 1.0f)
            return false;
        // The wait's surplus is dropped and the count starts from 0. This is the one path
        // returning true, so the caller learns of the start once.
        progress = 0.0f;
        counting = true;
        return true;
    }
    // done is set on the step after the full value was shown, not on the same one.
    if (progress >= 1.0f)
    {
        done = true;
        return false;
    }
    // Half speed makes the count last two seconds. With start 20 and reward -30 the sum ends at
    // -10 and is shown as 0.
    progress = std::min(1.0f, progress + dt * 0.5f);
    shown = std::max(0, start + static_cast<int>(progress * static_cast<float>(reward)));
    return false;
}
} // namespace leaguescreens
