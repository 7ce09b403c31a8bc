#include "logic/AssociationMgr.h"

#include "content/CardDefs.h"
#include "content/GameContentMgr.h"
#include "content/LeagueDefs.h"
#include "content/PlayerDef.h"
#include "data/AssociationMgrData.h"
#include "data/CardData.h"
#include "data/DataServices.h"
#include "data/GamePlayerData.h"
#include "data/TransferCardData.h"
#include "logic/Card.h"
#include "logic/GameRandomizer.h"
#include "logic/GameWorld.h"
#include "logic/MatchMgr.h"
#include "logic/TeamPlayer.h"
#include "logic/match/Match.h"
#include "logic/match/MatchTeam.h"
#include "system/core/VexaLogger.h"

#include <algorithm>
#include <map>

namespace
{
constexpr int kTopCategory = 4;

const CGameContentMgr* Content()
{
    return CGameContentMgr::GetInstance();
}

int MatchTransferPlaces()
{
    const CGameContentMgr* content = Content();
    const CPlayerDef* def = content != nullptr ? content->GetPlayerDef() : nullptr;
    return def != nullptr ? def->assocParams.matchTransfers : CPlayerDef::SAssocParams().matchTransfers;
}

int LeagueType()
{
    const CGamePlayerData* player = CGamePlayerData::GetLocalPlayerData();
    const CLeagueDef* league = player != nullptr ? player->GetLeagueDef() : nullptr;
    return league != nullptr ? league->GetLeagueType() : 0;
}

int RandomInteger(int low, int high)
{
    CGameRandomizer* random = CGameRandomizer::GetInstance();
    return random != nullptr && high > low ? random->RandomInteger(low, high) : low;
}

int RandomSelect(const std::map<int, float>& weights)
{
    CGameRandomizer* random = CGameRandomizer::GetInstance();
    if (random != nullptr)
        return random->RandomSelect(weights);
    return weights.empty() ? 0 : weights.begin()->first;
}

const CCardDef* DefOf(const CTransferCardData* loan)
{
    const CCardData* card = loan != nullptr ? loan->GetCard() : nullptr;
    return card != nullptr ? card->GetCardDef() : nullptr;
}

int SkillSum(const CCardDef* def)
{
    return def->GetMaxSkill(0) + def->GetMaxSkill(1) + def->GetMaxSkill(2);
}
} // namespace

CAssociationMgr::~CAssociationMgr()
{
    End();
}

CAssociationMgr* CAssociationMgr::GetInstance()
{
    CGameWorld* world = CGameWorld::GetInstance();
    return world != nullptr ? world->GetAssociationMgr() : nullptr;
}

void CAssociationMgr::End()
{
    m_transfersResult.End();
    m_offeredTransfers.clear();
    m_matchCardDefIDs.clear();
    _ClearPremiumTransfers(nullptr);
    m_matchTeam = nullptr;
    CGameObject::End();
}

CAssociationMgrData* CAssociationMgr::GetAssociationMgrData() const
{
    return dynamic_cast<CAssociationMgrData*>(GetData());
}

void CAssociationMgr::_ClearPremiumTransfers(const CMatchTeam* keepFor)
{
    std::vector<CTransferCardData*> kept;
    for (CTransferCardData* loan : m_premiumTransfers)
    {
        CCardData* card = loan->GetCard();
        // A premium card hired into the team plays the coming match: a second search for the
        // same match (the pre-match screen shown again) must not pull it from under the team.
        if (keepFor != nullptr && keepFor->HoldsTransfer(card))
        {
            kept.push_back(loan);
            continue;
        }
        delete loan;
        delete card;
    }
    m_premiumTransfers = kept;
}

void CAssociationMgr::OnMatchTeamEnded(const CMatchTeam* team)
{
    if (team != nullptr && m_matchTeam == team)
        m_matchTeam = nullptr;
}

bool CAssociationMgr::IsInAssociation() const
{
    const CAssociationMgrData* data = GetAssociationMgrData();
    return data != nullptr && !data->GetAssociationID().empty();
}

TVexaLatentResult<const CAssociationMgr::TTransferList*>* CAssociationMgr::FindMatchTransfers()
{
    CMatchMgr* matches = CMatchMgr::GetInstance();
    CMatch* match = matches != nullptr ? matches->GetCurrentMatch() : nullptr;
    return FindMatchTransfers(match != nullptr ? &match->GetHomeTeam() : nullptr);
}

TVexaLatentResult<const CAssociationMgr::TTransferList*>* CAssociationMgr::FindMatchTransfers(CMatchTeam* team)
{
    if (m_transfersResult.IsPending())
        return TVexaLatentResult<const TTransferList*>::FailedResult(-1);
    m_transfersResult.Init();
    m_offeredTransfers.clear();
    m_matchCardDefIDs.clear();
    _ClearPremiumTransfers(team);
    m_matchTeam = team;
    if (!_SelectMatchTransfers())
        // The reservation of further candidates is the association's own backend work, which
        // this build does not run: the loans already reserved are all there is.
        VexaLogger("DEBUG", "CAssociationMgr: %d loans offered from the reserved ones",
                   static_cast<int>(m_offeredTransfers.size()));
    _AddPremiumTransfers();
    m_transfersResult.ResolveWithResult(true, &m_offeredTransfers);
    return &m_transfersResult;
}

bool CAssociationMgr::_SelectMatchTransfers()
{
    const CAssociationMgrData* data = GetAssociationMgrData();
    std::vector<CTransferCardData*> candidates;
    if (data != nullptr)
        candidates = data->GetReservedTransfers();
    int places = MatchTransferPlaces();
    while (places > 0 && !candidates.empty())
    {
        std::map<int, float> weights;
        for (size_t i = 0; i < candidates.size(); ++i)
            weights[static_cast<int>(i)] = 100.0f;
        const size_t picked = static_cast<size_t>(std::clamp(RandomSelect(weights), 0, static_cast<int>(candidates.size()) - 1));
        const CTransferCardData* loan = candidates[picked];
        const CCardDef* def = DefOf(loan);
        if (def != nullptr && loan->IsReserveActive() && m_matchTeam != nullptr && m_matchTeam->IsValidTransfer(def) &&
            m_matchCardDefIDs.count(def->GetID()) == 0)
        {
            m_offeredTransfers.push_back(loan);
            m_matchCardDefIDs.insert(def->GetID());
            --places;
        }
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(picked));
    }
    return places <= 0;
}

void CAssociationMgr::_AddPremiumTransfers()
{
    const CGameContentMgr* content = Content();
    if (m_matchTeam == nullptr || content == nullptr)
        return;
    const int top = std::min(LeagueType() + 1, kTopCategory);
    std::vector<const CTeamPlayer*> models;
    for (const auto& entry : m_matchTeam->GetLineUp())
        if (entry.second != nullptr && entry.second->GetCardDef() != nullptr &&
            entry.second->GetCardDef()->GetCategory() <= top)
            models.push_back(entry.second);
    if (models.empty())
        return;
    const CTeamPlayer* model = models[static_cast<size_t>(RandomInteger(0, static_cast<int>(models.size()) - 1))];
    const CCardDef* modelDef = model->GetCardDef();
    const int category = std::min(modelDef->GetCategory() + 1, top);
    const std::vector<const CCardDef*>& defs = content->GetCardDefsByCategory(category);
    if (defs.empty())
        return;

    const int quality = model->GetQuality(false) + kPremiumQualityBonus;
    const CCardLevelsDef* levelsDef = content->GetCardLevelsDef();
    const int levels = levelsDef != nullptr ? static_cast<int>(levelsDef->GetLevels().size()) : 0;
    int trainSum = 0;
    int maxSum = 0;
    if (levels < 1 || !CCardLevelsDef::CalcSkillInc(1, levels, trainSum, maxSum))
        trainSum = maxSum = 0;
    std::map<int, float> weights;
    for (size_t i = 0; i < defs.size(); ++i)
    {
        const CCardDef* def = defs[i];
        float weight = m_matchTeam->IsValidTransfer(def) ? 100.0f : 0.0f;
        if (def->GetType() == modelDef->GetType() && quality < SkillSum(def) + 3 * maxSum)
            weight *= static_cast<float>(def->GetRarity());
        else
            weight = 0.0f;
        weights[static_cast<int>(i)] = weight;
    }
    const int chosen = std::clamp(RandomSelect(weights), 0, static_cast<int>(defs.size()) - 1);
    const CCardDef* def = defs[static_cast<size_t>(chosen)];

    auto* card = new CCardData();
    if (!card->Init(CCardData::TCDInitInfo(def->GetID(), true, false)))
    {
        delete card;
        return;
    }
    const int extra = std::max(0, quality - SkillSum(def));
    const int step = levels > 0 ? (3 * maxSum) / levels : 0;
    // A level table too flat for a step adds no levels.
    const int addLevels = step > 0 ? extra / step : 0;
    if (addLevels > 0)
        card->AddCardLevels(addLevels);
    card->ApplyTrainFactor(100);

    CTransferCardData::TTransferInitInfo info;
    info.transient = true;
    const CAssociationMgrData* data = GetAssociationMgrData();
    info.assocID = data != nullptr ? data->GetAssociationID() : std::string();
    info.ownerUserID = CDataServices::GetLoggedUserId();
    info.slot = -1;
    info.card = card;
    info.profile.teamName = kPremiumTeamName;
    info.profile.shieldItems[0].itemId = kPremiumShieldItem;
    info.profile.shirt.itemId = kPremiumShirtItem;
    auto* loan = new CTransferCardData();
    if (!loan->Init(info))
    {
        delete loan;
        delete card;
        return;
    }
    m_premiumTransfers.push_back(loan);
    m_offeredTransfers.push_back(loan);
    m_matchCardDefIDs.insert(def->GetID());
}

CCard* CAssociationMgr::NewLoanCard(const CTransferCardData* loan)
{
    if (loan == nullptr || loan->GetCard() == nullptr)
        return nullptr;
    auto* card = new CCard();
    if (!card->Init(CCard::TInitInfo(loan->GetCard())))
    {
        delete card;
        return nullptr;
    }
    return card;
}
