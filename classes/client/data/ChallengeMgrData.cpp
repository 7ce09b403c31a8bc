/*
 * Runs the player's progress through the challenge episodes: it owns the unlocked ones, tracks the
 * current one and opens the next when one is completed. Init unlocks order 1; then
 * ModifyChallengeEpisode passes a won challenge to its episode, which unlocks the children, and a
 * completed episode leads to UnlockEpisodeByOrder. m_current points into m_episodes and owns
 * nothing, so the two must change together. Events go out after the state is updated. Loading
 * repeats the completion check, so an episode added to the content later still opens for a player
 * who had finished the last one.
 */
#include "content/GameContentMgr.h"
#include "data/ChallengeData.h"
#include "data/CityServices.h"
#include "data/DataReader.h"
#include "system/core/VexaLogger.h"

#include <cjson/cJSON.h>

CChallengeMgrData::~CChallengeMgrData()
{
    CChallengeMgrData::End();
}

void CChallengeMgrData::_DeleteEpisodes()
{
    // Cleared first, since the episode it points to is deleted below.
    m_current = nullptr;
    TEpisodes taken;
    taken.swap(m_episodes);
    for (auto& entry : taken)
        delete entry.second;
}

bool CChallengeMgrData::Init(const TInitInfo& info)
{
    _DeleteEpisodes();
    if (!CGameObjectData::Init(info))
        return false;
    // This also makes the first episode current and raises episodeUnlocked while Init is still
    // running.
    UnlockEpisodeByOrder(1);
    m_applyTrainFactor = true;
    return IsInitialised();
}

void CChallengeMgrData::End()
{
    _DeleteEpisodes();
    CGameObjectData::End();
}

bool CChallengeMgrData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    // The data id of the current episode, not its definition id or order; -1 means there is none.
    handler.SaveProperty("currEpisodeiD", m_current != nullptr ? m_current->GetDataID() : -1);
    CDataSnapshot::CArrayItemHandler episodes = handler.SaveInnerArray("epCompl", nullptr);
    for (const auto& entry : m_episodes)
        episodes.SaveElement(*entry.second);
    handler.SaveProperty("applyTrainFactor", m_applyTrainFactor);
    return true;
}

bool CChallengeMgrData::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    _DeleteEpisodes();
    const bool loaded = CGameObjectData::LoadFromSnapshot(handler);
    if (handler.IsEmpty())
        return false;
    const int currentId = DataReader::ReadInt(handler, "currEpisodeiD", 0);
    // A save without the key reads as false, while a new record starts with true.
    m_applyTrainFactor = DataReader::ReadBool(handler, "applyTrainFactor", false);
    const cJSON* episodes = cJSON_GetObjectItem(handler.GetNode(), "epCompl");
    int order = 1;
    const cJSON* element = nullptr;
    cJSON_ArrayForEach(element, DataReader::AsArray(episodes))
    {
        if (!cJSON_IsObject(element))
            continue;
        CChallengeEpData* episode = new CChallengeEpData();
        if (!episode->LoadFromSnapshot(DataReader::HandlerOf(element)) || episode->GetEpisodeDef() == nullptr)
        {
            VexaLogger("WARN", "CChallengeMgrData:: saved episode %d (definition %d) is dropped", episode->GetDataID(),
                       episode->GetDefID());
            delete episode;
            continue;
        }
        // Keys follow the position among the kept entries: of three saved with the second dropped,
        // the others get 1 and 2.
        m_episodes[order++] = episode;
        if (episode->GetDataID() == currentId)
            m_current = episode;
    }
    if (m_episodes.empty())
    {
        // Nothing readable was saved: the player starts the challenges again rather than never.
        VexaLogger("WARN", "CChallengeMgrData:: no saved episode; the first one is unlocked");
        UnlockEpisodeByOrder(1);
        return loaded;
    }
    // The saved id may match no kept episode, for instance when that one was dropped. The highest
    // key then takes its place; the map is not empty here, so rbegin is valid.
    if (m_current == nullptr)
        m_current = m_episodes.rbegin()->second;
    // A completed current episode of order 3 asks for order 4, which then becomes current. If the
    // content has no order 4, nothing changes.
    if (m_current->IsCompleted())
    {
        if (const CChallengeEpisodeDef* def = m_current->GetEpisodeDef())
            UnlockEpisodeByOrder(def->GetOrder() + 1);
    }
    // After the unlock: an episode it left behind is no longer current either, so a second
    // load of what this one saves unlocks nothing more.
    for (auto& entry : m_episodes)
    {
        if (entry.second != m_current)
            entry.second->UnlockAllChallenges();
    }
    return loaded;
}

void CChallengeMgrData::UnlockEpisodeByOrder(int order)
{
    const CGameContentMgr* content = CityServices::Content();
    const CChallengeEpisodeDef* def = content != nullptr ? content->GetChallengeEpByOrder(order) : nullptr;
    // Both tests are needed: after a load the key is a position and can differ from the
    // definition's order, so the definition id is checked as well.
    if (def == nullptr || m_episodes.count(order) != 0 || IsEpUnlocked(def->GetID()))
        return;
    CChallengeEpData* episode = new CChallengeEpData();
    if (!episode->Init(CGameObjectData::TInitInfo(def->GetID(), false)))
    {
        delete episode;
        return;
    }
    m_episodes[order] = episode;
    // Map and current episode are set before the event, so a listener finds the new episode in
    // place.
    m_current = episode;
    m_events.episodeUnlocked(episode);
}

CChallengeEpData* CChallengeMgrData::GetEpisodeDataFromDefID(int episodeDefId) const
{
    if (m_current != nullptr && m_current->GetDefID() == episodeDefId)
        return m_current;
    for (const auto& entry : m_episodes)
    {
        if (entry.second->GetDefID() == episodeDefId)
            return entry.second;
    }
    return nullptr;
}

bool CChallengeMgrData::IsEpUnlocked(int episodeDefId) const
{
    return GetEpisodeDataFromDefID(episodeDefId) != nullptr;
}

int CChallengeMgrData::GetTotalStars() const
{
    int stars = 0;
    // Locked challenges of an unlocked episode count, locked episodes do not. Two episodes with 10
    // and 12 definitions give 22 times kMaxStars, and the total grows with the next unlock.
    for (const auto& entry : m_episodes)
        stars += CChallengeData::kMaxStars * entry.second->GetTotalChallengesCount();
    return stars;
}

int CChallengeMgrData::GetCurrentStars() const
{
    int stars = 0;
    for (const auto& entry : m_episodes)
        stars += entry.second->GetStarsScore();
    return stars;
}

void CChallengeMgrData::RewardStars(CChallengeData& challenge, int star)
{
    // Marked before the event, so a listener sees the star as rewarded.
    challenge.SetStarRewarded(star);
    m_events.starRewarded(&challenge);
}

void CChallengeMgrData::ModifyChallengeEpisode(const CChallengeData& challenge, int /*starsGained*/)
{
    const CChallengeDef* def = challenge.GetChallengeDef();
    CChallengeEpData* episode = def != nullptr ? GetEpisodeDataFromDefID(def->GetEpisodeId()) : nullptr;
    // The win has to be recorded in the challenge before this call, or nothing is unlocked and no
    // event goes out.
    if (episode == nullptr || !challenge.IsWon())
        return;
    // A repeated win passes here too: the unlock calls skip what is already open, while
    // episodeModified is raised again.
    episode->UnlockChallengesForId(def->GetID());
    if (episode->IsCompleted())
    {
        if (const CChallengeEpisodeDef* episodeDef = episode->GetEpisodeDef())
            UnlockEpisodeByOrder(episodeDef->GetOrder() + 1);
    }
    // The event carries the episode of the played challenge, which is no longer m_current if the
    // next one was just unlocked.
    m_events.episodeModified(episode);
}

void CChallengeMgrData::UnlockAllChallenges()
{
    const CGameContentMgr* content = CityServices::Content();
    if (content == nullptr)
        return;
    for (const CChallengeEpisodeDef* def : content->GetChallengeEpisodeDefs())
    {
        // A newly unlocked episode becomes current, so the last one opened by this loop ends up as
        // m_current.
        UnlockEpisodeByOrder(def->GetOrder());
        // The episode itself: one unlocked earlier does not become current again.
        if (CChallengeEpData* episode = GetEpisodeDataFromDefID(def->GetID()))
            episode->UnlockAllChallenges();
    }
}

// Searches by data id, which belongs to the record and not to its definition; a challenge still
// locked has no record and gives null.
CChallengeData* CChallengeMgrData::FindChallengeData(int dataId) const
{
    for (const auto& entry : m_episodes)
    {
        for (const auto& challenge : entry.second->GetChallenges())
        {
            if (challenge.second->GetDataID() == dataId)
                return challenge.second;
        }
    }
    return nullptr;
}
