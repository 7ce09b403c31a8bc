/*
 * Keeps the unlocked challenges of one episode in a map keyed by challenge definition id, and
 * measures progress by comparing that map with the episode's definitions from the content manager.
 * Init starts with the challenges that have no parent; later unlocks add the children of a given
 * challenge, or all that are left. A locked challenge has no entry, and looking it up gives null.
 * The map owns its CChallengeData objects. The base Init or load has to run first, since the
 * definition lookups depend on the episode's own definition id.
 */
#include "content/GameContentMgr.h"
#include "data/CardData.h"
#include "data/ChallengeData.h"
#include "data/CityServices.h"
#include "data/DataReader.h"
#include "data/GamePlayerData.h"
#include "logic/GameRandomizer.h"
#include "system/core/VexaLogger.h"

#include <cjson/cJSON.h>

#include <vector>

namespace
{
std::vector<const CChallengeDef*> EpisodeChallenges(int episodeDefId)
{
    const CGameContentMgr* content = CityServices::Content();
    return content != nullptr ? content->GetChallengesByEpisodeId(episodeDefId) : std::vector<const CChallengeDef*>();
}

// A card level added to the prize card, and the training it gets.
const int kPrizeCardLevels = 4;
const int kPrizeTrainFactor = 50;
} // namespace

CChallengeEpData::~CChallengeEpData()
{
    // The map has to be freed here: once the base destructor runs, this override of End can no
    // longer be reached.
    CChallengeEpData::End();
}

void CChallengeEpData::_DeleteChallenges()
{
    // The member map is emptied before the first delete, so code run by a challenge's destructor
    // finds no entry that points to a freed object.
    TChallenges taken;
    taken.swap(m_challenges);
    for (auto& entry : taken)
        delete entry.second;
}

bool CChallengeEpData::Init(const TInitInfo& info)
{
    _DeleteChallenges();
    if (!CGameObjectData::Init(info))
        return false;
    m_prizeCardID = -1;
    for (const CChallengeDef* def : EpisodeChallenges(GetDefID()))
    {
        // Parent id 0 marks a challenge open from the start. The count test keeps a definition
        // listed twice from overwriting, and so leaking, the first object.
        if (def->GetParentId() == 0 && m_challenges.count(def->GetID()) == 0)
        {
            CChallengeData* challenge = new CChallengeData();
            challenge->Init(CGameObjectData::TInitInfo(def->GetID(), false));
            m_challenges[def->GetID()] = challenge;
        }
    }
    return IsInitialised();
}

void CChallengeEpData::End()
{
    _DeleteChallenges();
    CGameObjectData::End();
}

bool CChallengeEpData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    CDataSnapshot::CArrayItemHandler challenges = handler.SaveInnerArray("challenges", nullptr);
    for (const auto& entry : m_challenges)
        challenges.SaveElement(*entry.second);
    handler.SaveProperty("prizeCardID", m_prizeCardID);
    return true;
}

bool CChallengeEpData::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    _DeleteChallenges();
    const bool loaded = CGameObjectData::LoadFromSnapshot(handler);
    if (handler.IsEmpty())
        return false;
    const cJSON* challenges = cJSON_GetObjectItem(handler.GetNode(), "challenges");
    const cJSON* element = nullptr;
    cJSON_ArrayForEach(element, DataReader::AsArray(challenges))
    {
        if (!cJSON_IsObject(element))
            continue;
        CChallengeData* challenge = new CChallengeData();
        const bool ok = challenge->LoadFromSnapshot(DataReader::HandlerOf(element));
        const CChallengeDef* def = ok ? challenge->GetChallengeDef() : nullptr;
        // With two saved records for the same definition the first stays and the later one is
        // deleted. A record of another episode is refused too, as the counts below assume that the
        // map holds this episode alone.
        if (def == nullptr || def->GetEpisodeId() != GetDefID() || m_challenges.count(def->GetID()) != 0)
        {
            VexaLogger("WARN", "CChallengeEpData:: saved challenge %d (definition %d) is dropped",
                       challenge->GetDataID(), challenge->GetDefID());
            delete challenge;
            continue;
        }
        m_challenges[def->GetID()] = challenge;
    }
    // Saves without the key had no prize given.
    m_prizeCardID = DataReader::ReadInt(handler, "prizeCardID", -1);
    return loaded;
}

CChallengeData* CChallengeEpData::GetChallengeByDefId(int challengeDefId) const
{
    const auto it = m_challenges.find(challengeDefId);
    return it != m_challenges.end() ? it->second : nullptr;
}

int CChallengeEpData::GetTotalChallengesCount() const
{
    // Counts definitions, locked challenges included, so the result can exceed the size of
    // m_challenges.
    return static_cast<int>(EpisodeChallenges(GetDefID()).size());
}

int CChallengeEpData::GetNormalChallengesCount() const
{
    const std::vector<const CChallengeDef*> defs = EpisodeChallenges(GetDefID());
    int normal = 0;
    for (size_t i = 0; i < defs.size(); ++i)
    {
        // The normal challenges run from the start of the list to the last definition flagged
        // IsLast. A flag at index 9 of 12 gives 10; with no flag the result is 0. The order of the
        // content list therefore matters.
        if (defs[i]->IsLast())
            normal = static_cast<int>(i) + 1;
    }
    return normal;
}

int CChallengeEpData::GetStarsScore() const
{
    int stars = 0;
    for (const auto& entry : m_challenges)
        stars += entry.second->GetBestStars();
    return stars;
}

int CChallengeEpData::GetCompletedChallengesCount() const
{
    int won = 0;
    for (const auto& entry : m_challenges)
        won += entry.second->IsWon() ? 1 : 0;
    return won;
}

int CChallengeEpData::GetCompletedNormalChallengesCount() const
{
    const std::vector<const CChallengeDef*> defs = EpisodeChallenges(GetDefID());
    const size_t normal = static_cast<size_t>(GetNormalChallengesCount());
    int won = 0;
    for (size_t i = 0; i < normal && i < defs.size(); ++i)
    {
        const CChallengeData* challenge = GetChallengeByDefId(defs[i]->GetID());
        won += challenge != nullptr && challenge->IsWon() ? 1 : 0;
    }
    return won;
}

bool CChallengeEpData::IsCompleted() const
{
    // The first test matters when the normal count is 0, as 0 >= 0 would complete an untouched
    // episode. With 10 normal challenges, 9 of them won plus 2 later ones is still not complete.
    return GetCompletedChallengesCount() > 0 && GetCompletedNormalChallengesCount() >= GetNormalChallengesCount();
}

void CChallengeEpData::_Unlock(const CChallengeDef* def)
{
    // A challenge already in the map keeps its progress and raises no second signal.
    if (def == nullptr || m_challenges.count(def->GetID()) != 0)
        return;
    CChallengeData* challenge = new CChallengeData();
    if (!challenge->Init(CGameObjectData::TInitInfo(def->GetID(), false)))
    {
        delete challenge;
        return;
    }
    m_challenges[def->GetID()] = challenge;
    // Raised after the insert, so a listener that looks the challenge up finds it.
    m_challengeUnlocked(challenge);
}

void CChallengeEpData::UnlockChallengesForId(int parentId)
{
    const CGameContentMgr* content = CityServices::Content();
    if (content == nullptr)
        return;
    for (const CChallengeDef* def : content->GetChallengesByParentId(parentId))
    {
        // The lookup by parent is not limited to this episode, and LoadFromSnapshot would drop a
        // challenge of another one.
        if (def->GetEpisodeId() == GetDefID())
            _Unlock(def);
    }
}

void CChallengeEpData::UnlockAllChallenges()
{
    for (const CChallengeDef* def : EpisodeChallenges(GetDefID()))
        _Unlock(def);
}

CCardData* CChallengeEpData::GiveEpisodePrize()
{
    const CChallengeEpisodeDef* def = GetEpisodeDef();
    CGamePlayerData* player = CityServices::Player();
    if (def == nullptr || player == nullptr || def->GetPrizeIds().empty())
    {
        VexaLogger("ERROR", "CChallengeEpData::GiveEpisodePrize: no player or no prize for episode %d", GetDefID());
        return nullptr;
    }
    // Cards the player lacks are preferred. With prizes 3, 5 and 8 and card 5 owned, the draw is
    // between 3 and 8; with all three owned, it is among all three again.
    std::vector<int> candidates;
    for (int cardDefId : def->GetPrizeIds())
    {
        if (player->GetCard(cardDefId) == nullptr)
            candidates.push_back(cardDefId);
    }
    if (candidates.empty())
        candidates = def->GetPrizeIds();
    CGameRandomizer* randomizer = CGameRandomizer::GetInstance();
    const int last = static_cast<int>(candidates.size()) - 1;
    // The list has at least one entry here, because an empty prize list returned above. Without a
    // randomizer the first candidate is taken.
    const int index = randomizer != nullptr ? randomizer->RandomInteger(0, last) : 0;
    CCardData* card = player->AddCard(candidates[static_cast<size_t>(index)], false);
    if (card == nullptr)
    {
        VexaLogger("ERROR", "CChallengeEpData::GiveEpisodePrize: card %d cannot be added",
                   candidates[static_cast<size_t>(index)]);
        return nullptr;
    }
    card->AddCardLevels(kPrizeCardLevels);
    card->ApplyTrainFactor(kPrizeTrainFactor);
    // This is the data id of the card given, not its definition id. The failure returns above
    // leave the previous value.
    m_prizeCardID = card->GetDataID();
    return card;
}
