// The league record: creation, clubs, results, standings, league days and the snapshot. The
// checks and the simulation of due matches are in LeagueChecks.cpp.
#include "data/LeagueData.h"

#include "data/DataReader.h"
#include "data/DataServices.h"
#include "data/GameDataMgr.h"
#include "data/GamePlayerData.h"
#include "data/GameWorldData.h"
#include "data/MainData.h"
#include "logic/GameRandomizer.h"
#include "server/VexaServer.h"
#include "system/GlobalConfig.h"
#include "system/Utils.h"
#include "system/core/VexaLogger.h"

#include <algorithm>
#include <cstdio>

CLeagueData::TEvents CLeagueData::m_sEvents;

namespace
{
const char* const kDefaultUniverse = "international00";
// Day-0 hours of the first club: late when the league starts within 8 hours (+1 s).
const int kLateDayZeroWindow = 28801;
// 11:00 local, the first match hour; hours go on the half hour up to 21:00.
const int kFirstMatchSecond = 39600;
const int kHalfHour = 1800;

const CGlobalConfig::SGameSettings& Settings()
{
    // Static, so the returned reference stays valid when there is no config to point into.
    static const CGlobalConfig::SGameSettings defaults;
    const CGlobalConfig* config = CGlobalConfig::GetInstance();
    return config != nullptr ? config->GetGameSettings() : defaults;
}

int RandomInteger(int a, int b)
{
    CGameRandomizer* randomizer = CGameRandomizer::GetInstance();
    // Without a randomizer the lower bound is used, which makes the hours and bot levels fixed
    // instead of failing.
    return randomizer != nullptr ? randomizer->RandomInteger(a, b) : a;
}

std::string MainDataId()
{
    const CGameDataMgr* data = CGameDataMgr::GetInstance();
    return data != nullptr ? data->GetMainDataID() : std::string();
}

CGamePlayerData* LocalPlayer()
{
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    CGameWorldData* world = data != nullptr ? data->GetGameWorldData() : nullptr;
    return world != nullptr ? world->GetPlayerData() : nullptr;
}

// Bot levels by league class, basic to diamond.
const int kBotLevelLow[] = {10, 20, 35, 50, 58};
const int kBotLevelHigh[] = {20, 35, 50, 58, 60};

bool ParseFlag(const std::string& text)
{
    // Any other text, the empty one included, counts as false and is not an error.
    return text == "true" || text == "1";
}
} // namespace

// --- Clubs ---

CLeagueData::TPlayer::TPlayer() : shieldItems(Profile::TProfileInfo::kMaxShieldItems), nick("-")
{
    // An explicit "no item" in each slot, so a club without a profile shows no shirt or shield
    // items.
    shirt.itemId = Profile::TProfileItem::kNoItem;
    for (Profile::TProfileItem& item : shieldItems)
        item.itemId = Profile::TProfileItem::kNoItem;
    teamName = "##IDS_NO_TEAM##";
}

void CLeagueData::TPlayer::ResetCounters()
{
    played = won = drawn = lost = goalsFor = goalsAgainst = goalDiff = points = 0;
}

void CLeagueData::TPlayer::CheckResult(const TResult& result, bool asHome)
{
    // Unplayed cells add nothing, so callers can pass whole table rows. A played 2-1 gives the
    // home club 3 points and goal difference +1, and the away club a loss and -1.
    if (!result.played)
        return;
    const int own = asHome ? result.homeGoals : result.awayGoals;
    const int other = asHome ? result.awayGoals : result.homeGoals;
    ++played;
    if (own > other)
    {
        points += 3;
        ++won;
    }
    else if (own == other)
    {
        points += 1;
        ++drawn;
    }
    else
        ++lost;
    goalsFor += own;
    goalsAgainst += other;
    goalDiff += own - other;
}

// --- Life ---

CLeagueData::CLeagueData()
{
    // A shared entity: a newer copy of the same owner and id may take its registry entry.
    m_sharedCopy = true;
    for (auto& reward : m_rewards)
        reward = std::make_pair(-1, 0);
}

CLeagueData::~CLeagueData()
{
    // The run ends first, while the result, the queue and the bot teams it touches still exist;
    // after that the filler and the check result are ended.
    _EndRun();
    m_filler.End();
    m_checkResult.End();
    CLeagueData::End();
}

bool CLeagueData::Init(const TInitInfo& info)
{
    if (!CChampionshipData::Init(info))
        return false;
    // Stays false until CreateNewLeague or a complete load has filled the tables.
    m_ready = false;
    // Plain init info is accepted too and leaves the universe empty.
    const auto* own = dynamic_cast<const TLeagueDataInitInfo*>(&info);
    m_universe = own != nullptr ? own->universe : std::string();
    return IsInitialised();
}

void CLeagueData::End()
{
    // A reload (the base's load ends the object first) keeps a fill or a check running.
    CChampionshipData::End();
}

// --- Queries ---

const CLeagueDef* CLeagueData::GetLeagueDef() const
{
    return dynamic_cast<const CLeagueDef*>(GetDef());
}

int CLeagueData::GetNumPlayers() const
{
    // In state 0 the size comes from the definition, afterwards from the clubs in the record. A
    // league for six with three joined answers 6 while it fills, which is why the tables already
    // have room for all of them.
    if (m_state != 0)
        return m_count;
    const CLeagueDef* def = GetLeagueDef();
    return def != nullptr ? def->GetNumPlayers() : 0;
}

int CLeagueData::GetPlayersNeeded() const
{
    const CLeagueDef* def = GetLeagueDef();
    return def != nullptr ? std::max(0, def->GetNumPlayers() - m_count) : 0;
}

int CLeagueData::GetOpponnent(int day, int club) const
{
    // Indexed by club first, then day. Out-of-range values give -1, so callers may pass on a club
    // that was not found, and a day past the schedule simply has no opponent.
    if (club < 0 || club >= static_cast<int>(m_days.size()) || day < 0 ||
        day >= static_cast<int>(m_days[club].size()))
        return -1;
    const int other = m_days[club][day];
    // An opponent number beyond the tables is turned into -1 here, which lets callers index the
    // results and hours with the answer directly.
    return _InTable(other) ? other : -1;
}

int CLeagueData::GetMatchHour(int home, int away) const
{
    return _InTable(home) && _InTable(away) ? m_hours[home][away] : -1;
}

const CLeagueData::TResult& CLeagueData::GetResult(int home, int away) const
{
    // Unknown pairs get one shared, default result by reference instead of an error.
    static const TResult none;
    return _InTable(home) && _InTable(away) ? m_results[home][away] : none;
}

const CLeagueDef::TLeagueStrike& CLeagueData::GetStrike(int club) const
{
    static const CLeagueDef::TLeagueStrike none;
    return club >= 0 && club < static_cast<int>(m_strikes.size()) ? m_strikes[club] : none;
}

int CLeagueData::GetRealLeagueDay() const
{
    const int n = GetNumPlayers();
    const long long now = CDataServices::Now();
    // The search starts at the stored day, so the answer never falls behind it even if the clock
    // does.
    int day = std::max(0, m_day);
    while (day < n - 1 && static_cast<long long>(m_start) + static_cast<long long>(day + 1) * kDaySeconds < now)
        ++day;
    // There are n - 1 league days, numbered 0 to n - 2. With four clubs, two and a half days after
    // the start gives day 2; ten days after it the loop stops at 3 and this brings it back to 2.
    if (day >= n - 1)
        day = std::max(0, n - 2);
    return day;
}

int CLeagueData::GetCurDayFinishTS() const
{
    // Once the last day is reached this no longer moves, because the day itself is capped.
    return m_start + (GetRealLeagueDay() + 1) * kDaySeconds;
}

int CLeagueData::GetCurDayPlayTimeLeft() const
{
    const int left = std::max(0, GetCurDayFinishTS() - CDataServices::Now());
    // The results time is reserved at the end of the day. With 5000 seconds left and 3600
    // reserved, 1400 remain to play; inside the reserved part the answer is 0.
    return std::max(0, left - Settings().m_league_resultsTime);
}

int CLeagueData::GetLeagueEndTS() const
{
    // Depends on m_latest, so the end is only right after InitExtremeHours has seen the latest
    // change of hours.
    return m_latest + kHalfHour;
}

bool CLeagueData::HasFinishedLeague() const
{
    // A league that has no id yet is never finished, whatever its hours say.
    return !m_id.empty() && GetLeagueEndTS() < CDataServices::Now();
}

int CLeagueData::GetLocalPlayerIdx() const
{
    // Bots have no data id: an empty one is nobody.
    const std::string id = MainDataId();
    return id.empty() ? -1 : GetPlayerIdx(id);
}

bool CLeagueData::IsLocalDayMatchPlayed() const
{
    const int me = GetLocalPlayerIdx();
    if (me < 0)
        return false;
    const int other = GetOpponnent(GetRealLeagueDay(), me);
    // Looks at the cell where the player's club is at home; the return match against the same
    // opponent has its own cell.
    return other >= 0 && m_results[me][other].played;
}

bool CLeagueData::HasToSimulate() const
{
    const int real = GetRealLeagueDay();
    const int now = CDataServices::Now();
    // Applies the same due test as CheckSimulate but changes nothing, so it can be asked freely. A
    // league still filling needs a check once its start has passed.
    if (m_state == 1)
    {
        const int playTime = Settings().m_league_playTime;
        for (int day = std::max(0, m_day); day <= real; ++day)
        {
            for (int club = 0; club < m_count && club < static_cast<int>(m_players.size()); ++club)
            {
                const int other = GetOpponnent(day, club);
                if (other >= 0 && !m_results[club][other].played &&
                    static_cast<long long>(m_hours[club][other]) + playTime < now)
                    return true;
            }
        }
    }
    else if (m_state == 0 && m_start < now)
        return true;
    // With no match due, a check is still wanted when the league day has moved on from the stored
    // one.
    return real != m_day;
}

int CLeagueData::GetPlayerIdx(const std::string& dataId) const
{
    // Only clubs that have joined are searched. An empty id would match the first bot, so the
    // callers here that may hold one test for it first.
    for (int i = 0; i < m_count && i < static_cast<int>(m_players.size()); ++i)
        if (m_players[i].dataId == dataId)
            return i;
    return -1;
}

int CLeagueData::GetPlayerIdxByUserID(const std::string& userId) const
{
    for (int i = 0; i < m_count && i < static_cast<int>(m_players.size()); ++i)
        if (m_players[i].userId == userId)
            return i;
    return -1;
}

bool CLeagueData::IsPlayerInsideLeague(const std::string& dataId) const
{
    return !dataId.empty() && GetPlayerIdx(dataId) >= 0;
}

const CLeagueData::TPlayer* CLeagueData::GetPlayerByNick(const std::string& nick) const
{
    // Goes through the whole table, so "-" can find a slot that nobody has taken. The pointer is
    // into m_players and does not survive a reset or reload of the tables.
    for (const TPlayer& player : m_players)
        if (player.nick == nick)
            return &player;
    return nullptr;
}

bool CLeagueData::IsBot(int club) const
{
    // Having no data id is what makes a club a bot. Slots not yet taken have none either and also
    // answer true.
    return _InTable(club) && m_players[club].dataId.empty();
}

int CLeagueData::GetNumBots() const
{
    // Counts free slots as bots: a league for six with two users in it answers 4 while it fills.
    return static_cast<int>(
        std::count_if(m_players.begin(), m_players.end(), [](const TPlayer& p) { return p.dataId.empty(); }));
}

int CLeagueData::FindPlayerPosition(int club, const std::vector<int>& order)
{
    const auto it = std::find(order.begin(), order.end(), club);
    return it != order.end() ? static_cast<int>(it - order.begin()) : -1;
}

int CLeagueData::GetPlayerPosition(int club) const
{
    return FindPlayerPosition(club, m_order);
}

// --- Standings ---

std::vector<int> CLeagueData::_Order(const std::vector<TPlayer>& clubs)
{
    const int n = static_cast<int>(clubs.size());
    std::vector<bool> placed(n, false);
    std::vector<int> order;
    order.reserve(n);
    // Picks the best remaining club in each step, by points, then goal difference, then goals
    // scored. With points 3, 6, 6, equal differences for the last two and 5 against 7 goals, the
    // order is 2, 1, 0. Each step has an unplaced club, so best is never -1 at its end.
    for (int step = 0; step < n; ++step)
    {
        int best = -1;
        for (int i = 0; i < n; ++i)
        {
            if (placed[i])
                continue;
            // The first met wins a full tie.
            if (best < 0 || clubs[i].points > clubs[best].points ||
                (clubs[i].points == clubs[best].points &&
                 (clubs[i].goalDiff > clubs[best].goalDiff ||
                  (clubs[i].goalDiff == clubs[best].goalDiff && clubs[i].goalsFor > clubs[best].goalsFor))))
                best = i;
        }
        placed[best] = true;
        order.push_back(best);
    }
    return order;
}

void CLeagueData::_OrderPlayers()
{
    m_order = _Order(m_players);
}

std::vector<CLeagueData::TPlayer> CLeagueData::_CountersAtDay(int day) const
{
    // Works on a copy, so asking about a past day leaves the current counters alone.
    std::vector<TPlayer> clubs = m_players;
    for (TPlayer& club : clubs)
        club.ResetCounters();
    for (int club = 0; club < static_cast<int>(clubs.size()); ++club)
    {
        for (int d = 0; d <= day; ++d)
        {
            const int other = GetOpponnent(d, club);
            if (other < 0)
                continue;
            // Both cells against the day's opponent count, the home match and the return match,
            // each seen from this club's side. Only this club's record is changed, so nothing is
            // added twice when the loop reaches the opponent.
            clubs[club].CheckResult(m_results[club][other], true);
            clubs[club].CheckResult(m_results[other][club], false);
        }
    }
    return clubs;
}

int CLeagueData::GetPlayerPositionAtDay(int club, int day) const
{
    return FindPlayerPosition(club, _Order(_CountersAtDay(day)));
}

CLeagueData::TPlayer CLeagueData::GetPlayerAtPositionAtDay(int position, int day) const
{
    const std::vector<TPlayer> clubs = _CountersAtDay(day);
    const std::vector<int> order = _Order(clubs);
    // A position outside the table gives an empty club, not an error.
    return position >= 0 && position < static_cast<int>(order.size()) ? clubs[order[position]] : TPlayer();
}

void CLeagueData::_RebuildCounters()
{
    // Counters are zeroed first because CheckResult only adds. Each ordered pair is then visited
    // once and counted for both its clubs, which gives the same sums as SetResult builds up one by
    // one.
    for (TPlayer& club : m_players)
        club.ResetCounters();
    const int n = static_cast<int>(m_players.size());
    for (int home = 0; home < n; ++home)
    {
        for (int away = 0; away < n; ++away)
        {
            if (home == away)
                continue;
            m_players[home].CheckResult(m_results[home][away], true);
            m_players[away].CheckResult(m_results[home][away], false);
        }
    }
}

// --- Tables ---

void CLeagueData::ResetValues()
{
    // The size depends on m_state and m_count, so both must be set before this runs. All tables
    // get the same size, which the index checks and loaders rely on.
    const int n = std::max(0, GetNumPlayers());
    m_order.resize(n);
    for (int i = 0; i < n; ++i)
        m_order[i] = i;
    m_exited.assign(n, false);
    m_players.assign(n, TPlayer());
    m_results.assign(n, std::vector<TResult>(n));
    // An hour of -1 means that the match has none yet.
    m_hours.assign(n, std::vector<int>(n, -1));
    CLeagueDef::TLeagueStrike fresh;
    fresh.Init();
    m_strikes.assign(n, fresh);
    m_utcs.assign(n, 0);
    InitPlayersDays();
}

void CLeagueData::InitPlayersDays()
{
    const int n = GetNumPlayers();
    m_days.clear();
    // Other club counts have no schedule: no club meets anyone.
    if (n != 4 && n != 6 && n != 8)
    {
        // Each club still gets an empty row, because other methods read m_days[club].size()
        // without checking that the row exists.
        m_days.assign(std::max(0, n), std::vector<int>());
        return;
    }
    CLeagueDef::ParseFixtureTable(CLeagueDef::GetFixtureTableText(n), n, m_days);
}

void CLeagueData::InitExtremeHours()
{
    // Both stay -1 when no joined club has a match. The flag is needed because -1 is lower than
    // any real hour and would otherwise remain the earliest.
    m_earliest = m_latest = -1;
    bool first = true;
    for (int club = 0; club < m_count && club < static_cast<int>(m_players.size()); ++club)
    {
        for (int day = 0; day < static_cast<int>(m_days[club].size()); ++day)
        {
            const int other = GetOpponnent(day, club);
            if (other < 0)
                continue;
            const int hour = m_hours[club][other];
            if (first || hour < m_earliest)
                m_earliest = hour;
            if (first || hour > m_latest)
                m_latest = hour;
            first = false;
        }
    }
}

void CLeagueData::SetMatchHour(int home, int away, int hour)
{
    // Does not refresh m_earliest and m_latest; InitExtremeHours has to follow before the league
    // end is asked for.
    if (_InTable(home) && _InTable(away) && home != away)
        m_hours[home][away] = hour;
}

// --- Changes ---

int CLeagueData::StartOf(int creationTime, int utc)
{
    // The start is a midnight in the creator's offset. For a creation at 100000 with offset 2 and
    // days of 86400 seconds: 86400 + 86400 - 7200 = 165600, which is 22:00 UTC and midnight two
    // hours east.
    long long start = static_cast<long long>(creationTime) - creationTime % kDaySeconds + kDaySeconds -
                      static_cast<long long>(utc) * 3600;
    // A midnight at or before the creation is a day later.
    while (start <= creationTime)
        start += kDaySeconds;
    return static_cast<int>(start);
}

void CLeagueData::CreateNewLeague(int creationTime)
{
    // Count and state are reset before ResetValues, so the tables take the size in the definition
    // and AddPlayer accepts the creator as club 0.
    m_count = 0;
    m_average = 0;
    m_day = 0;
    m_state = 0;
    const VexaServer::CVexaServer* server = CDataServices::GetServer();
    m_utc = server != nullptr ? server->GetHourOffset() : 0;
    m_creator = CDataServices::GetLoggedUserId();
    m_creation = creationTime;
    m_checkDone = false;
    m_permissions = false;
    m_start = StartOf(creationTime, m_utc);
    // In milliseconds, and computed as a double because a present-day time in seconds times 1000
    // does not fit in an int.
    m_expireAt = static_cast<double>(m_start) * 1000.0 + Settings().m_leagueExpiration;
    const CLeagueDef* def = GetLeagueDef();
    CGameRandomizer* randomizer = CGameRandomizer::GetInstance();
    for (int place = 0; place < 3; ++place)
    {
        // A place without a reward pool, or a run without a randomizer, keeps -1 and 0, the same
        // "no reward" that the constructor and the loader use.
        m_rewards[place] = std::make_pair(-1, 0);
        if (def == nullptr || randomizer == nullptr || def->GetRewardPool(place).weights.empty())
            continue;
        const CLeagueDef::TRewardPool& pool = def->GetRewardPool(place);
        const int item = randomizer->RandomSelect(pool.weights);
        const auto amount = pool.amounts.find(item);
        // An item that is drawn but has no entry among the amounts is kept with amount 0.
        m_rewards[place] = std::make_pair(item, amount != pool.amounts.end() ? amount->second : 0);
    }
    ResetValues();
    const CGameDataMgr* data = CGameDataMgr::GetInstance();
    const CMainData* main = data != nullptr ? data->GetMainData() : nullptr;
    const CGamePlayerData* player = LocalPlayer();
    CLeagueDef::TLeagueStrike strike;
    strike.Init();
    // Comes after the start time and the tables are set, since AddPlayer derives the match hours
    // from them. Joining first makes the creator club 0, which has its own rule for day 0.
    AddPlayer(m_creator, MainDataId(), main != nullptr ? main->GetNick() : std::string(),
              player != nullptr ? player->GetProfile() : Profile::TProfileInfo(),
              player != nullptr ? player->GetLeaguePoints() : 0, player != nullptr ? player->GetStrike() : strike,
              m_utc);
    InitExtremeHours();
    m_ready = true;
}

void CLeagueData::AddPlayer(const std::string& userId, const std::string& dataId, const std::string& nick,
                            const Profile::TProfileInfo& profile, int leaguePoints,
                            const CLeagueDef::TLeagueStrike& strike, int utcOffset)
{
    // Clubs join only while the league is filling, and a user only once. Bots have an empty data
    // id and skip the second test, so several can join.
    if (m_state != 0 || (!dataId.empty() && GetPlayerIdx(dataId) >= 0))
        return;
    const CLeagueDef* def = GetLeagueDef();
    if (def == nullptr || m_count >= static_cast<int>(m_players.size()))
        return;
    const int club = m_count;
    TPlayer& record = m_players[club];
    record = TPlayer();
    record.userId = userId;
    record.dataId = dataId;
    record.teamName = profile.teamName;
    record.nick = nick;
    record.shieldItems = profile.shieldItems;
    record.shirt = profile.shirt;
    record.points = 0;
    record.level = 0;
    if (dataId.empty())
    {
        const int type = def->GetLeagueType();
        // A league type outside the level tables must not index them; its bots get a level from 0
        // to 60. Type 2 draws from 35 to 50.
        const bool known = type >= 0 && type <= 4;
        record.level = RandomInteger(known ? kBotLevelLow[type] : 0, known ? kBotLevelHigh[type] : 60);
        record.leaguePoints = def->GetLeaguePoints();
        // A bot counts as having left from the start.
        m_exited[club] = true;
    }
    else
        record.leaguePoints = leaguePoints;
    m_strikes[club] = strike;
    m_utcs[club] = utcOffset;
    // A running sum over the clubs that join; nothing here divides it by their number.
    m_average += leaguePoints;
    // Raised before the hours are drawn and m_count grows, so a listener does not yet find this
    // club by its data id.
    if (m_announceEntry && !userId.empty() && userId == CDataServices::GetLoggedUserId())
        m_sEvents.eOnEntered(this);
    const int now = CDataServices::Now();
    for (int day = 0; day < static_cast<int>(m_days[club].size()); ++day)
    {
        // Each club sets only its own home matches; the return matches get their hours when the
        // opponent joins.
        const int other = GetOpponnent(day, club);
        if (other < 0)
            continue;
        int lo = 0;
        int hi = 20;
        if (day == 0 && club == 0)
        {
            // If the league starts in eight hours or less, the creator's first match falls between
            // 16:00 and 21:00, otherwise between 11:00 and 16:00.
            const bool late = m_start - now < kLateDayZeroWindow;
            lo = late ? 10 : 0;
            hi = late ? 20 : 10;
        }
        // Slot 4 on day 1 is the start plus one day plus 39600 + 7200 seconds, that is 13:00.
        int hour = m_start + day * kDaySeconds + kFirstMatchSecond + kHalfHour * RandomInteger(lo, hi);
        // No other club plays before the creator's first match, which has been the earliest hour
        // since club 0 joined.
        if (day == 0 && club > 0 && m_earliest >= 0 && hour < m_earliest)
            hour = m_earliest;
        m_hours[club][other] = hour;
    }
    ++m_count;
    // The league ends with the latest match of every club.
    InitExtremeHours();
    // From here on no club can join, GetNumPlayers answers m_count, and the checks begin to look
    // for due matches.
    if (m_count % 2 == 0 && m_count >= def->GetNumPlayers())
        m_state = 1;
}

void CLeagueData::SetResult(int home, int away, const TResult& result)
{
    if (!_InTable(home) || !_InTable(away) || home == away)
        return;
    TResult& stored = m_results[home][away];
    // A played result stays: a repeated report, or one after the client simulated the match.
    if (stored.played)
        return;
    stored = result;
    // An unplayed result is stored but counts for nobody, and a played one can still replace it.
    if (!result.played)
        return;
    m_players[home].CheckResult(result, true);
    m_players[away].CheckResult(result, false);
    _OrderPlayers();
    // Outcomes are 2 for a win, 1 for a draw and 0 for a loss, so the away side always gets 2
    // minus the home side's: 3-1 gives 2 and 0.
    const int home2 = result.homeGoals > result.awayGoals ? 2 : result.homeGoals == result.awayGoals ? 1 : 0;
    const int away2 = 2 - home2;
    auto add = [](CLeagueDef::TLeagueStrike& strike, int outcome)
    {
        if (outcome == 2)
            ++strike.won;
        else if (outcome == 1)
            ++strike.drawn;
        else
            ++strike.lost;
        // The oldest entry leaves before the new one is added, so the list keeps its length: 0, 1,
        // 2 and then a win become 1, 2, 2.
        if (!strike.lastResults.empty())
            strike.lastResults.pop_front();
        strike.lastResults.push_back(outcome);
    };
    add(m_strikes[home], home2);
    add(m_strikes[away], away2);
}

void CLeagueData::ExitPlayer(int club)
{
    if (club >= 0 && club < static_cast<int>(m_exited.size()))
        m_exited[club] = true;
    // State 2 closes this copy of the league: AddPlayer refuses clubs and CheckSimulate no longer
    // scans for due matches.
    m_state = 2;
}

CVexaLatentObject* CLeagueData::StartLeague()
{
    return m_filler.FillLeague(this);
}

// --- Developer helpers ---

void CLeagueData::DebugAddTime(int seconds)
{
    m_creation += seconds;
    m_start += seconds;
    for (int home = 0; home < m_count && home < static_cast<int>(m_hours.size()); ++home)
        for (int away = 0; away < m_count && away < static_cast<int>(m_hours.size()); ++away)
            if (home != away && m_hours[home][away] >= 0)
                m_hours[home][away] += seconds;
    // Starts from the stored day, so moving the league later does not bring the day back.
    m_day = GetRealLeagueDay();
    InitExtremeHours();
}

void CLeagueData::_Debug_Check_Last_Match()
{
    DebugAddTime(-kDaySeconds);
    m_day = GetRealLeagueDay();
    for (int club = 0; club < m_count; ++club)
    {
        const int other = GetOpponnent(m_day, club);
        if (other >= 0 && !m_results[club][other].played)
            return;
    }
    // Reached only when each club's home match of the day is played. The pairs are just queued;
    // they are worked through once the record is registered with the clock, as CheckSimulate does.
    for (int club = 0; club < m_count; ++club)
    {
        const int other = GetOpponnent(m_day, club);
        if (other >= 0)
            m_simQueue.emplace_back(club, other);
    }
}

void CLeagueData::_Debug_Reorder_Matches(int club)
{
    if (!_InTable(club))
        return;
    const int now = CDataServices::Now();
    int first = m_start + 15 * 3600;
    // More than nine hours before the start, 15:00 on the previous day is still ahead, so the
    // whole league moves one day earlier and the first match can be played that day.
    if (club == 0 && now < m_start - 9 * 3600)
    {
        m_start -= kDaySeconds;
        m_creation -= kDaySeconds;
        first -= kDaySeconds;
    }
    int hour = first;
    for (int day = 0; day < static_cast<int>(m_days[club].size()); ++day)
    {
        const int other = GetOpponnent(day, club);
        if (other < 0)
            continue;
        m_hours[club][other] = hour;
        // Each further match is a day and half an hour later: 15:00, then 15:30, then 16:00.
        hour += kDaySeconds + kHalfHour;
    }
    InitExtremeHours();
}

// --- Snapshot ---

bool CLeagueData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CChampionshipData::SaveToSnapshot(handler))
        return false;
    // The hosted backends keep the id themselves; a copy that carries it loads with it anywhere.
    if (!m_id.empty())
        handler.SaveProperty("id", m_id);
    handler.SaveProperty("universe", m_universe);
    handler.SaveProperty("version", m_version);
    handler.SaveProperty("numPlayers", m_count);
    handler.SaveProperty("day", m_day);
    handler.SaveProperty("creation", m_creation);
    handler.SaveProperty("utc", m_utc);
    handler.SaveProperty("start", m_start);
    handler.SaveProperty("average", m_average);
    handler.SaveProperty("creator", m_creator);
    handler.SaveProperty("state", m_state);
    handler.SaveProperty("permissions", m_permissions);
    handler.SaveProperty("expireAt", m_expireAt);
    CDataSnapshot::CArrayItemHandler players = handler.SaveInnerArray("players", nullptr);
    // Only joined clubs are written here and in the strikes, while the other tables are written at
    // full size. The loader reads them with the same two limits.
    for (int i = 0; i < m_count && i < static_cast<int>(m_players.size()); ++i)
    {
        const TPlayer& p = m_players[i];
        cJSON* object = cJSON_CreateObject();
        cJSON_AddStringToObject(object, "pId", p.userId.c_str());
        cJSON_AddStringToObject(object, "dId", p.dataId.c_str());
        cJSON_AddStringToObject(object, "pNc", p.nick.c_str());
        cJSON_AddStringToObject(object, "tN", p.teamName.c_str());
        cJSON_AddNumberToObject(object, "lvl", p.level);
        cJSON_AddNumberToObject(object, "leaguePts", p.leaguePoints);
        // The number of shield items is stored because each one goes under its own key, from
        // sItem0 upwards, and the loader needs to know how many to ask for.
        cJSON_AddNumberToObject(object, "sN", static_cast<double>(p.shieldItems.size()));
        for (size_t s = 0; s < p.shieldItems.size(); ++s)
        {
            char key[16];
            std::snprintf(key, sizeof key, "sItem%d", static_cast<int>(s));
            cJSON_AddItemToObject(object, key, p.shieldItems[s].SaveToJSON());
        }
        cJSON_AddItemToObject(object, "srtItem0", p.shirt.SaveToJSON());
        players.SaveInnerObject(object, -1);
    }
    CDataSnapshot::CArrayItemHandler strikes = handler.SaveInnerArray("strikes", nullptr);
    for (int i = 0; i < m_count && i < static_cast<int>(m_strikes.size()); ++i)
        strikes.SaveInnerObject(m_strikes[i].SaveToJSON(), -1);
    CDataSnapshot::CArrayItemHandler exited = handler.SaveInnerArray("exited", nullptr);
    for (bool flag : m_exited)
        exited.SaveElement(flag);
    CDataSnapshot::CArrayItemHandler results = handler.SaveInnerArray("results", nullptr);
    for (const std::vector<TResult>& row : m_results)
    {
        cJSON* line = cJSON_CreateArray();
        for (const TResult& r : row)
        {
            // Home goals, away goals, played, simulated: a simulated 2-1 is written as "2,1,1,1".
            const std::string text = std::to_string(r.homeGoals) + "," + std::to_string(r.awayGoals) + "," +
                                     (r.played ? "1" : "0") + "," + (r.simulated ? "1" : "0");
            cJSON* cell = cJSON_CreateObject();
            cJSON_AddStringToObject(cell, "r", text.c_str());
            cJSON_AddItemToArray(line, cell);
        }
        results.SaveInnerArray(line);
    }
    CDataSnapshot::CArrayItemHandler hours = handler.SaveInnerArray("hours", nullptr);
    for (const std::vector<int>& row : m_hours)
    {
        cJSON* line = cJSON_CreateArray();
        for (int hour : row)
            cJSON_AddItemToArray(line, cJSON_CreateNumber(hour));
        hours.SaveInnerArray(line);
    }
    CDataSnapshot::CArrayItemHandler utcs = handler.SaveInnerArray("utcs", nullptr);
    for (int utc : m_utcs)
        utcs.SaveElement(utc);
    CDataSnapshot::CArrayItemHandler rewards = handler.SaveInnerArray("rewards", nullptr);
    for (const auto& reward : m_rewards)
    {
        cJSON* pair = cJSON_CreateArray();
        cJSON_AddItemToArray(pair, cJSON_CreateNumber(reward.first));
        cJSON_AddItemToArray(pair, cJSON_CreateNumber(reward.second));
        rewards.SaveInnerArray(pair);
    }
    return true;
}

namespace
{
// The first count elements of an array member, each passed to the reader; false when the
// reader refuses one. Missing elements are left to their defaults.
template <typename F> bool EachOf(const cJSON* node, const char* key, int count, F read)
{
    // An absent member is accepted and keeps the defaults set by ResetValues, while one of another
    // type is refused. Elements past the count are ignored, so a long list cannot write outside
    // the tables.
    const cJSON* array = cJSON_GetObjectItem(node, key);
    if (array == nullptr)
        return true;
    if (!cJSON_IsArray(array))
        return false;
    int index = 0;
    const cJSON* element = nullptr;
    cJSON_ArrayForEach(element, array)
    {
        if (index >= count)
            break;
        if (!read(index, element))
            return false;
        ++index;
    }
    return true;
}

// The first n rows of a table member and the first n cells of each, passed to the reader; false
// when a row is not a list or the reader refuses a cell.
template <typename F> bool EachCell(const cJSON* node, const char* key, int n, F read)
{
    return EachOf(node, key, n,
                  [&](int row, const cJSON* cells)
                  {
                      if (!cJSON_IsArray(cells))
                          return false;
                      int column = 0;
                      const cJSON* cell = nullptr;
                      cJSON_ArrayForEach(cell, cells)
                      {
                          if (column >= n)
                              break;
                          if (!read(row, column, cell))
                              return false;
                          ++column;
                      }
                      return true;
                  });
}

int IntOf(const cJSON* element, int def)
{
    if (!cJSON_IsNumber(element))
        return def;
    const double v = element->valuedouble;
    // Converting a double outside the int range is undefined, so such a value gives the default:
    // 3000000000 does. The negated test also catches a value that is not a number.
    if (!(v >= -2147483648.0 && v <= 2147483647.0))
        return def;
    return static_cast<int>(v);
}
} // namespace

bool CLeagueData::_LoadTables(const cJSON* node, std::string& error)
{
    // The tables must already have their size, because the readers below index them unchecked. A
    // refusal can leave them partly filled; the caller then marks the record as not initialised.
    const int n = static_cast<int>(m_players.size());
    bool ok = EachOf(node, "players", m_count,
                     [&](int i, const cJSON* element)
                     {
                         if (!cJSON_IsObject(element))
                             return false;
                         const CDataSnapshot::CObjectItemHandler h = DataReader::HandlerOf(element);
                         TPlayer& p = m_players[i];
                         p.userId = DataReader::ReadString(h, "pId", "");
                         p.dataId = DataReader::ReadString(h, "dId", "");
                         p.nick = DataReader::ReadString(h, "pNc", "-");
                         p.teamName = DataReader::ReadString(h, "tN", "");
                         p.level = DataReader::ReadInt(h, "lvl", 0);
                         p.leaguePoints = DataReader::ReadInt(h, "leaguePts", 0);
                         // Clamped before it sizes the list, so a damaged count can neither be
                         // negative nor allocate without limit.
                         const int shields = std::min(std::max(0, DataReader::ReadInt(h, "sN", 0)),
                                                      Profile::TProfileInfo::kMaxShieldItems);
                         p.shieldItems.assign(shields, Profile::TProfileItem());
                         for (int s = 0; s < shields; ++s)
                         {
                             char key[16];
                             std::snprintf(key, sizeof key, "sItem%d", s);
                             const cJSON* item = cJSON_GetObjectItem(element, key);
                             if (cJSON_IsObject(item))
                                 p.shieldItems[s].LoadFromJSON(item);
                         }
                         const cJSON* shirt = cJSON_GetObjectItem(element, "srtItem0");
                         if (cJSON_IsObject(shirt))
                             p.shirt.LoadFromJSON(shirt);
                         return true;
                     });
    if (!ok)
    {
        error = "a club is not an object";
        return false;
    }
    // The answer is ignored for this table and for the exited flags, offsets and rewards: a member
    // of the wrong type just leaves the defaults.
    EachOf(node, "strikes", m_count,
           [&](int i, const cJSON* element)
           {
               m_strikes[i].LoadFromJSON(const_cast<cJSON*>(element));
               return true;
           });
    EachOf(node, "exited", n,
           [&](int i, const cJSON* element)
           {
               // Takes both true and a non-zero number as "left".
               m_exited[i] = cJSON_IsTrue(element) || IntOf(element, 0) != 0;
               return true;
           });
    ok = EachCell(node, "results", n,
                  [&](int home, int away, const cJSON* cell)
                  {
                      const cJSON* text = cJSON_GetObjectItem(cell, "r");
                      if (!cJSON_IsString(text))
                          return false;
                      const std::vector<std::string> parts = Utils::SplitString(text->valuestring, ',');
                      TResult r;
                      // All four parts are required and goals must lie from 0 to kMaxGoals, which
                      // also keeps the summed counters far from overflowing. The two flags are
                      // lenient: anything but "1" or "true" is false.
                      if (parts.size() < 4 || !Utils::ParseInt(parts[0], r.homeGoals) ||
                          !Utils::ParseInt(parts[1], r.awayGoals) || r.homeGoals < 0 || r.awayGoals < 0 ||
                          r.homeGoals > kMaxGoals || r.awayGoals > kMaxGoals)
                          return false;
                      r.played = ParseFlag(parts[2]);
                      r.simulated = ParseFlag(parts[3]);
                      m_results[home][away] = r;
                      return true;
                  });
    if (!ok)
    {
        error = "a result is not \"home,away,played,simulated\" with goals from 0 to 99";
        return false;
    }
    ok = EachCell(node, "hours", n,
                  [&](int home, int away, const cJSON* cell)
                  {
                      if (!cJSON_IsNumber(cell))
                          return false;
                      // A number that does not fit an int becomes -1, no hour, while a cell that
                      // is no number fails the load.
                      m_hours[home][away] = IntOf(cell, -1);
                      return true;
                  });
    if (!ok)
    {
        error = "an hours row is not a list of numbers";
        return false;
    }
    EachOf(node, "utcs", n,
           [&](int i, const cJSON* element)
           {
               m_utcs[i] = IntOf(element, 0);
               return true;
           });
    EachOf(node, "rewards", 3,
           [&](int i, const cJSON* element)
           {
               // Two forms are read: a bare 7 is item 7 with amount 1, and a pair such as 7, 3 is
               // item 7 with amount 3. A list holding only the 7 gives amount 0.
               if (cJSON_IsNumber(element))
                   m_rewards[i] = std::make_pair(IntOf(element, -1), 1);
               else if (cJSON_IsArray(element))
               {
                   int values[2] = {-1, 0};
                   int k = 0;
                   const cJSON* v = nullptr;
                   cJSON_ArrayForEach(v, element)
                   {
                       if (k >= 2)
                           break;
                       values[k] = IntOf(v, values[k]);
                       ++k;
                   }
                   m_rewards[i] = std::make_pair(values[0], values[1]);
               }
               return true;
           });
    return true;
}

bool CLeagueData::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    const bool loaded = CChampionshipData::LoadFromSnapshot(handler);
    // Cleared first, so each early return below leaves the record not ready.
    m_ready = false;
    if (!loaded || handler.IsEmpty() || !cJSON_IsObject(handler.GetNode()))
        return false;
    const CLeagueDef* def = GetLeagueDef();
    if (def == nullptr || def->GetNumPlayers() < 2)
    {
        VexaLogger("ERROR", "CLeagueData: league record of definition %d, which is not a league", GetDefID());
        m_initialised = false;
        return false;
    }
    const int state = DataReader::ReadInt(handler, "state", 0);
    const int count = DataReader::ReadInt(handler, "numPlayers", 0);
    // The count is checked before it is stored, because in states 1 and 2 it decides the size of
    // all tables.
    if (state < 0 || state > 2 || count < 0 || count > def->GetNumPlayers())
    {
        VexaLogger("ERROR", "CLeagueData: league record with state %d and %d clubs (at most %d)", state, count,
                   def->GetNumPlayers());
        m_initialised = false;
        return false;
    }
    m_state = state;
    m_count = count;
    m_universe = DataReader::ReadString(handler, "universe", kDefaultUniverse);
    if (m_universe.empty())
        m_universe = kDefaultUniverse;
    if (CDataServices::IsUniverseFussion() && m_universe != "qa00")
        m_universe = kDefaultUniverse;
    m_version = DataReader::ReadInt(handler, "version", 0);
    m_day = std::max(0, DataReader::ReadInt(handler, "day", 0));
    m_creation = DataReader::ReadInt(handler, "creation", 0);
    m_utc = DataReader::ReadInt(handler, "utc", 0);
    m_start = DataReader::ReadInt(handler, "start", 0);
    m_average = DataReader::ReadInt(handler, "average", 0);
    m_creator = DataReader::ReadString(handler, "creator", "");
    // A record without this value counts as having permissions, although a newly created league
    // starts without them.
    m_permissions = DataReader::ReadBool(handler, "permissions", true);
    m_expireAt = DataReader::ReadDouble(handler, "expireAt", 0.0);
    m_id = DataReader::ReadString(handler, "id", "");
    // Zero stands for a record without an expiry, which then gets the one CreateNewLeague would
    // have given it.
    if (m_expireAt == 0.0)
        m_expireAt = static_cast<double>(m_start) * 1000.0 + Settings().m_leagueExpiration;
    for (auto& reward : m_rewards)
        reward = std::make_pair(-1, 0);
    // Must come after the state and count, which give the size, and before the tables are read
    // into it.
    ResetValues();
    std::string error;
    if (!_LoadTables(handler.GetNode(), error))
    {
        VexaLogger("ERROR", "CLeagueData: league record %s not loaded: %s", m_id.c_str(), error.c_str());
        m_initialised = false;
        return false;
    }
    const int n = GetNumPlayers();
    // Six clubs have days 0 to 4, so a stored day 9 becomes 4.
    if (n >= 2 && m_day > n - 2)
        m_day = n - 2;
    // The counters always come from the results.
    _RebuildCounters();
    InitExtremeHours();
    // The standings sort by the counters, so they are only right once those have been rebuilt from
    // the loaded results.
    _OrderPlayers();
    m_ready = true;
    return true;
}
