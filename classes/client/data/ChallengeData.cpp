/*
 * Keeps the player's record of one challenge, merges each result into it and answers which star
 * rewards are still open. Modify only ever improves the record, so a worse replay takes nothing
 * away, and then fires the event. Collected rewards are marked separately from the stars earned:
 * GetRewardForStar looks only at that mark, and SetStarRewarded closes it. Saving leaves out
 * default values, and loading resets the record before it fills them in again.
 */
#include "data/ChallengeData.h"

#include "content/GameContentMgr.h"
#include "content/LeagueDefs.h"
#include "content/PlayerDef.h"
#include "content/TeamDefs.h"
#include "data/CityServices.h"
#include "data/DataReader.h"
#include "data/GamePlayerData.h"

#include <cjson/cJSON.h>

#include <algorithm>

CChallengeData::~CChallengeData()
{
    CChallengeData::End();
}

void CChallengeData::_Reset()
{
    m_bestStars = 0;
    m_won = false;
    m_played = false;
    std::fill(std::begin(m_starRewarded), std::end(m_starRewarded), false);
}

bool CChallengeData::Init(const TInitInfo& info)
{
    _Reset();
    return CGameObjectData::Init(info);
}

bool CChallengeData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    if (m_bestStars != 0)
        handler.SaveProperty("bs", m_bestStars);
    if (m_played)
        handler.SaveProperty("played", true);
    // A pass without a star would read back as not won from "bs" alone.
    if (m_won && m_bestStars == 0)
        handler.SaveProperty("won", true);
    CDataSnapshot::CArrayItemHandler rewarded = handler.SaveInnerArray("rewarded", nullptr);
    for (int star = 1; star <= kMaxStars; ++star)
    {
        // Star numbers run from 1 and the array from 0, so star 3 is kept at index 2.
        if (m_starRewarded[star - 1])
            rewarded.SaveElement(star);
    }
    return true;
}

bool CChallengeData::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    _Reset();
    const bool loaded = CGameObjectData::LoadFromSnapshot(handler);
    // An empty snapshot fails here, with the record already reset.
    if (handler.IsEmpty())
        return false;
    m_played = DataReader::ReadBool(handler, "played", false);
    // Clamped so that the star count stays within 0 to 3; a saved 7 reads as 3.
    m_bestStars = std::clamp(DataReader::ReadInt(handler, "bs", 0), 0, kMaxStars);
    // At least one star implies a win, which is why saving writes "won" only for a win without
    // stars.
    m_won = m_bestStars > 0 || DataReader::ReadBool(handler, "won", false);
    const cJSON* rewarded = cJSON_GetObjectItem(handler.GetNode(), "rewarded");
    if (cJSON_IsArray(rewarded))
    {
        DataReader::ForEachInt(rewarded,
                               [this](int star)
                               {
                                   if (star >= 1 && star <= kMaxStars)
                                       m_starRewarded[star - 1] = true;
                               });
    }
    else
    {
        // Saves without the list: the stars earned were taken as collected.
        for (int star = 1; star <= kMaxStars; ++star)
            m_starRewarded[star - 1] = m_bestStars >= star;
    }
    return loaded;
}

float CChallengeData::GetAssistanceMod() const
{
    const CPlayerDef* playerDef = CityServices::PlayerDef();
    const CGameContentMgr* content = CityServices::Content();
    const CChallengeDef* def = GetChallengeDef();
    if (playerDef == nullptr || content == nullptr || def == nullptr)
        return 0.0f;
    const CGamePlayerData* player = CityServices::Player();
    // Without a player the league for 0 points is used.
    const CLeagueDef* league = content->GetLeagueDefByPoints(player != nullptr ? player->GetLeaguePoints() : 0);
    const CTeamDef* rival = content->FindDefinition<CTeamDef>(def->GetRivalId());
    if (league == nullptr || rival == nullptr)
        return 0.0f;
    return playerDef->GetChallengeAsistMod(league->GetLeagueType(), rival->GetCategory());
}

void CChallengeData::Modify(bool won, int stars)
{
    m_played = true;
    m_won = m_won || won;
    // With a best of 2, a replay with 1 star keeps 2, and a result of 5 is cut to 3.
    m_bestStars = std::max(m_bestStars, std::clamp(stars, 0, kMaxStars));
    m_events(this);
}

void CChallengeData::SetStarRewarded(int star)
{
    if (star >= 1 && star <= kMaxStars)
        m_starRewarded[star - 1] = true;
}

bool CChallengeData::IsStarRewarded(int star) const
{
    // The range tests come first and keep the array access within bounds; GetRewardForStar then
    // answers -1 for such a number.
    return star < 1 || star > kMaxStars || m_starRewarded[star - 1];
}

int CChallengeData::GetRewardForStar(int star) const
{
    if (IsStarRewarded(star))
        return -1;
    const CChallengeDef* def = GetChallengeDef();
    return def != nullptr ? def->GetStarCondRewId(star) : -1;
}
