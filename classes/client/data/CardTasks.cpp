// The task kinds that deal in cards: scouting draws candidates, signing takes one of them into
// the player's cards, training raises one skill of a card.
#include "content/CityDefs.h"
#include "content/GameContentMgr.h"
#include "content/PlayerDef.h"
#include "data/BuildingData.h"
#include "data/CardData.h"
#include "data/CityServices.h"
#include "data/DataReader.h"
#include "data/DataServices.h"
#include "data/GameDataMgr.h"
#include "data/GamePlayerData.h"
#include "data/TaskKinds.h"
#include "data/TaskMgrData.h"
#include "logic/GameRandomizer.h"
#include "system/GameUtils.h"
#include "system/core/VexaLogger.h"

#include <vector>

namespace
{
// A random index below count (0 without a randomizer).
int RandomIndex(int count)
{
    // A count of 0 also gives index 0, so a caller must rule out an empty list before indexing
    // with the result.
    CGameRandomizer* random = CGameRandomizer::GetInstance();
    return random != nullptr && count > 1 ? random->RandomInteger(0, count - 1) : 0;
}

// Resolves a saved card id to the live card of that owner. The id -1 means no card and gives null
// without a lookup, so callers can pass an unset id and only check the result.
CCardData* FindCard(const std::string& owner, int cardDataId)
{
    CGameDataMgr* mgr = CGameDataMgr::GetInstance();
    return mgr != nullptr && cardDataId != -1 ? mgr->FindObjData<CCardData>(owner, cardDataId) : nullptr;
}

// Returns a list of its own that the caller may shrink: CreateRandomCard erases from it while
// drawing. Without content the list is empty, which callers handle like a category with no cards.
std::vector<const CCardDef*> CardDefsOf(int category)
{
    const CGameContentMgr* content = CityServices::Content();
    return content != nullptr ? content->GetCardDefsByCategory(category) : std::vector<const CCardDef*>();
}
} // namespace

// --- Signing ----------------------------------------------------------------------------------

bool CPromoteTaskData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CTaskData::SaveToSnapshot(handler))
        return false;
    // The candidate id is written only for a started task; loading mirrors this by resetting it to
    // -1 when there is no start time.
    if (m_startTS != 0)
        handler.SaveProperty("cardDataID", m_cardDataID);
    return true;
}

bool CPromoteTaskData::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    // The base part loads first because the next line tests m_startTS to decide whether a
    // candidate id applies.
    const bool loaded = CTaskData::LoadFromSnapshot(handler);
    m_cardDataID = m_startTS != 0 ? DataReader::ReadInt(handler, "cardDataID", -1) : -1;
    return loaded;
}

CCardData* CPromoteTaskData::GetCardData() const
{
    return FindCard(GetOwner(), m_cardDataID);
}

bool CPromoteTaskData::IsTaskOk() const
{
    // A later scouting replaces the candidates: a signing whose candidate went cannot finish.
    return !IsRunning() || GetCardData() != nullptr;
}

void CPromoteTaskData::DoStartTask(const TStartInfo* info)
{
    // Start info of another type leaves -1, so GetCardData then finds no candidate and IsTaskOk
    // answers false while the task runs.
    const SPTStartInfo* promote = dynamic_cast<const SPTStartInfo*>(info);
    m_cardDataID = promote != nullptr ? promote->cardID : -1;
}

void CPromoteTaskData::DoFinishTask()
{
    // Moves the candidate into the player's cards. Both the candidate and the player must exist,
    // otherwise the error is logged and nothing changes.
    CCardData* card = GetCardData();
    CGamePlayerData* player = CityServices::Player();
    if (card == nullptr || player == nullptr)
    {
        VexaLogger("ERROR", "CPromoteTaskData:: the candidate %d to sign no longer exists", m_cardDataID);
        return;
    }
    // A candidate of an owned definition only counts a copy: its own record is not kept.
    CCardData* held = player->AddCard(card);
    // Runs while the candidate is still alive, since it receives the same pointer that the lines
    // below may delete.
    player->FinishPlayerBasePromo(card);
    // AddCard returns the card the player now holds. When that is this candidate, the player keeps
    // it and it must not be deleted; when it is another record, the candidate ends here.
    if (held != card)
        delete card;
}

std::string CPromoteTaskData::GetCompletedDesc() const
{
    const CCardData* card = GetCardData();
    return CityServices::Localize("##IDS_PROCANDNOT_TEXT_HIRE_COMPLETE##", card != nullptr ? card->GetFullName() : "");
}

// --- Scouting ---------------------------------------------------------------------------------

CCardData* CSearchTaskData::CreateRandomCard(std::vector<const CCardDef*>& pool, bool onlyNew, bool lowered)
{
    // Draws without putting back: the caller's pool shrinks with each try, so repeated calls on
    // the same pool do not draw the same entry twice. Null means there is no player or the pool
    // ran out before a card could be made.
    CGamePlayerData* player = CityServices::Player();
    const CGameContentMgr* content = CityServices::Content();
    if (player == nullptr)
        return nullptr;
    while (!pool.empty())
    {
        const int index = RandomIndex(static_cast<int>(pool.size()));
        const CCardDef* def = pool[index];
        // Removed before the checks below, so a rejected definition is not drawn again and the
        // loop must end.
        pool.erase(pool.begin() + index);
        if (def == nullptr || (onlyNew && player->GetCard(def->GetID()) != nullptr))
            continue;
        const std::vector<const CTaskDef*> signings =
            content != nullptr ? content->GetPromoteTaskDefByCardCat(def->GetCategory()) : std::vector<const CTaskDef*>();
        // One of the category's signing tasks is picked at random and stored on the card; a
        // category without any leaves the card with a null promotion task.
        const CTaskDef* signing =
            signings.empty() ? nullptr : signings[RandomIndex(static_cast<int>(signings.size()))];
        CCardData* card = player->CreateCard(def->GetID(), lowered, false);
        if (card == nullptr)
            continue;
        card->SetPromotionTask(signing);
        return card;
    }
    return nullptr;
}

void CSearchTaskData::DoFinishTask()
{
    // Fills the candidate list from the task's category, then tries for one extra offer, and hands
    // both to the player together at the end.
    CGamePlayerData* player = CityServices::Player();
    const CBuildingData* building = GetOuterBuilding();
    const CBuildingDef* buildingDef = building != nullptr ? building->GetBuildingDef() : nullptr;
    const CTaskDef* def = GetTaskDef();
    if (player == nullptr || building == nullptr || def == nullptr)
        return;
    const int level = building->GetLevel();
    int category = def->GetCardCat();

    // Without a building definition the count is -1 and the candidate loop does not run, unless a
    // premium scouting raises it to 1 below.
    int count = buildingDef != nullptr
                    ? buildingDef->GetAvailableCards(level, static_cast<CCardDef::ECategory>(category))
                    : -1;
    if (m_premium && count < 1)
        count = 1;
    const CPlayerDef* playerDef = CityServices::PlayerDef();
    CGameRandomizer* random = CGameRandomizer::GetInstance();
    // Without a randomizer or a player definition the draw counts as lost; a premium scouting does
    // not depend on it.
    const bool drawn = random != nullptr && playerDef != nullptr && random->RandomBool(playerDef->cardOfferProb);
    // A level 1 building gives no offer, not even for a premium scouting.
    const bool withOffer = level != 1 && (drawn || m_premium);

    std::vector<const CCardDef*> pool = CardDefsOf(category);
    // A single candidate of category 0 should be a card the player does not own; the first refill
    // of the pool drops this wish.
    bool onlyNew = category == 0 && count == 1;
    std::vector<CCardData*> candidates;
    for (int i = 0; i < count; ++i)
    {
        CCardData* card = CreateRandomCard(pool, onlyNew, true);
        if (card == nullptr)
        {
            // The pool is used up, so it is refilled and owned cards are allowed from here on.
            // With 3 usable definitions and a count of 5, the fourth draw refills and may repeat a
            // definition already among the candidates.
            pool = CardDefsOf(category);
            onlyNew = false;
            card = CreateRandomCard(pool, false, true);
        }
        if (card == nullptr)
            continue;
        // A candidate whose definition the player owns is set up from the owned card instead of
        // keeping its fresh values.
        if (const CCardData* owned = player->GetCard(card->GetDefID()))
            card->SetupDuplicate(*owned);
        candidates.push_back(card);
    }

    // The offer comes from the next category up.
    if (category < 4)
    {
        // For category 4 this step is skipped, so the offer draws from what the candidates left in
        // the pool.
        ++category;
        pool = CardDefsOf(category);
    }
    CCardData* offer = nullptr;
    if (withOffer)
    {
        // The first try accepts only cards the player does not own, and their skills are not
        // lowered.
        offer = CreateRandomCard(pool, true, false);
        if (offer == nullptr)
        {
            // No new card is left, so the pool is rebuilt from owned cards of this category with
            // fewer than 3 copies. The offer can still be null when none qualifies.
            pool.clear();
            for (const auto& entry : player->GetCards())
            {
                const CCardDef* owned = entry.second->GetCardDef();
                if (owned != nullptr && owned->GetCategory() == category && entry.second->GetCopyCounter() < 3)
                    pool.push_back(owned);
            }
            offer = CreateRandomCard(pool, false, false);
            if (offer != nullptr)
            {
                if (const CCardData* owned = player->GetCard(offer->GetDefID()))
                    offer->SetupDuplicate(*owned);
            }
        }
        if (offer != nullptr)
            player->SetOfferNotice(true);
    }
    // Called even with an empty list and a null offer, so the result of this scouting replaces the
    // earlier one either way.
    player->SetPlayerBaseCards(candidates, offer);
}

std::string CSearchTaskData::GetProgressDesc() const
{
    return CityServices::Localize("##IDS_PROCANDNOT_TEXT_SEARCHING##");
}

std::string CSearchTaskData::GetCompletedDesc() const
{
    return CityServices::Localize("##IDS_PROCANDNOT_TEXT_SEARCHING_COMPLETE##");
}

// --- Training ---------------------------------------------------------------------------------

bool CTrainingTaskData::TTTDStartInfo::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!TStartInfo::SaveToSnapshot(handler))
        return false;
    handler.SaveProperty("cId", cardID);
    // Skill 0 and increment 0 are left out because loading reads a missing value as 0.
    if (skillID != 0)
        handler.SaveProperty("skillID", skillID);
    if (increment != 0)
        handler.SaveProperty("inc", increment);
    return true;
}

bool CTrainingTaskData::TTTDStartInfo::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    if (!TStartInfo::LoadFromSnapshot(handler))
        return false;
    cardID = DataReader::ReadInt(handler, "cId", 0);
    skillID = DataReader::ReadInt(handler, "skillID", 0);
    increment = DataReader::ReadInt(handler, "inc", 0);
    return true;
}

bool CTrainingTaskData::Init(const TInitInfo& info)
{
    if (!CTaskData::Init(info))
        return false;
    // Costs and duration start empty because they depend on the card and the skill; Start fills
    // them in.
    m_startInfo = TTTDStartInfo();
    m_costs = STaskCosts();
    m_duration = 0;
    return true;
}

bool CTrainingTaskData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CTaskData::SaveToSnapshot(handler))
        return false;
    handler.SaveProperty("startInfo", m_startInfo);
    return true;
}

bool CTrainingTaskData::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    const bool loaded = CTaskData::LoadFromSnapshot(handler);
    // Reset first, so a snapshot without start info does not keep the previous card.
    m_startInfo = TTTDStartInfo();
    const CDataSnapshot::CObjectItemHandler info = handler.LoadInnerObject("startInfo");
    if (!info.IsEmpty())
        m_startInfo.LoadFromSnapshot(info);
    // Marks the card again as being in training by this task. The card must already be findable
    // under the logged user, otherwise the mark is not set.
    if (m_startInfo.cardID != -1 && IsRunning())
    {
        if (CCardData* card = FindCard(CDataServices::GetLoggedUserId(), m_startInfo.cardID))
            card->SetTrainingTaskID(GetDataID());
    }
    return loaded;
}

CCardData* CTrainingTaskData::GetTrainCardData() const
{
    return FindCard(GetOwner(), m_startInfo.cardID);
}

int CTrainingTaskData::CalcBonusedDuration() const
{
    // The result is 0 whether or not the task runs, because the time depends on the card's next
    // step.
    if (!IsRunning())
        VexaLogger("WARN", "Training task uses dynamic duration, use CalcDynamicDuration instead!");
    return 0;
}

int CTrainingTaskData::CalcDynamicDuration(const CCardData* card, int skill)
{
    // The number of steps already trained in this skill selects the step: after 2 finished
    // trainings, step 2 is looked up. A missing card or step gives 0.
    const CGameContentMgr* content = CityServices::Content();
    const CTrainingStepDef* step =
        content != nullptr && card != nullptr ? content->GetTrainingStep(card->GetStepTrained(skill)) : nullptr;
    return step != nullptr ? CTaskDef::CalcBonusedDuration(step->GetTime(), CTaskDef::eTaskTraining) : 0;
}

STaskCosts CTrainingTaskData::CalcDynamicCost(const CCardData* card, int skill) const
{
    // Starts from the task's own costs and replaces coins and premium with the step's values for
    // the card's category. Without a step or card definition the task's own costs are returned
    // unchanged.
    STaskCosts costs = CTaskData::GetCosts();
    const CGameContentMgr* content = CityServices::Content();
    const CTrainingStepDef* step =
        content != nullptr && card != nullptr ? content->GetTrainingStep(card->GetStepTrained(skill)) : nullptr;
    const CCardDef* def = card != nullptr ? card->GetCardDef() : nullptr;
    if (step == nullptr || def == nullptr)
        return costs;
    const int category = def->GetCategory();
    costs.coins = step->GetCoins(category);
    costs.premium = step->GetPremium(category);
    // 0 is the step's "no item".
    if (step->GetItem(category) > 0)
        costs.items[step->GetItem(category)] = 1;
    return costs;
}

bool CTrainingTaskData::CanStart(const TStartInfo* info) const
{
    // A running training keeps its card and costs: it cannot start again.
    const TTTDStartInfo* training = dynamic_cast<const TTTDStartInfo*>(info);
    if (IsRunning() || training == nullptr)
        return false;
    // A premium start skips the test for a free area.
    if (!training->premium && !CTaskMgrData::HasAreaForType(GetTaskType()))
        return false;
    const CCardData* card = FindCard(GetOwner(), training->cardID);
    const CGamePlayerData* player = CityServices::Player();
    if (card == nullptr || player == nullptr)
        return false;
    // The price is worked out for this card and skill and passed along, as m_costs is not filled
    // until Start.
    const STaskCosts costs = CalcDynamicCost(card, training->skillID);
    return player->CanBuyTask(this, training->premium, &costs);
}

void CTrainingTaskData::Start(const TStartInfo* info)
{
    // The start info must be stored first: the card, costs and duration below are all derived from
    // it.
    if (const TTTDStartInfo* training = dynamic_cast<const TTTDStartInfo*>(info))
        m_startInfo = *training;
    const CCardData* card = GetTrainCardData();
    m_costs = CalcDynamicCost(card, m_startInfo.skillID);
    const CGameContentMgr* content = CityServices::Content();
    const CTrainingStepDef* step =
        content != nullptr && card != nullptr ? content->GetTrainingStep(card->GetStepTrained(m_startInfo.skillID))
                                              : nullptr;
    // Takes the step's plain time, without the bonus that CalcDynamicDuration applies. Costs and
    // duration are both set before the base class starts the task.
    m_duration = step != nullptr ? step->GetTime() : 0;
    CTaskData::Start(info);
}

void CTrainingTaskData::DoStartTask(const TStartInfo* info)
{
    if (const TTTDStartInfo* training = dynamic_cast<const TTTDStartInfo*>(info))
        m_startInfo = *training;
    // The card carries this task's id while it trains; finishing or aborting sets it back to -1.
    if (CCardData* card = GetTrainCardData())
        card->SetTrainingTaskID(GetDataID());
}

void CTrainingTaskData::DoFinishTask()
{
    CCardData* card = GetTrainCardData();
    if (card == nullptr)
        return;
    // GetSkills returns a copy, so the change reaches the card only through SetSkills below.
    CCardDef::SSkills skills = card->GetSkills();
    const int skill = m_startInfo.skillID;
    if (skill >= 0 && skill < 3)
    {
        const int raised = skills.current[skill] + m_startInfo.increment;
        // The gain stops at the maximum: 58 plus 5 with a maximum of 60 gives 60.
        skills.current[skill] = raised < skills.maximum[skill] ? raised : skills.maximum[skill];
        // Counted even when the maximum cut the gain, so the next training of this skill uses the
        // following step's price and time.
        card->AddStepTrained(skill);
    }
    card->SetSkills(skills);
    card->SetTrainingTaskID(-1);
}

void CTrainingTaskData::DoTaskAbort()
{
    CCardData* card = GetTrainCardData();
    // Clears the mark only if it is this task's, so a mark set by another training stays.
    if (card != nullptr && card->GetTrainingTaskID() == GetDataID())
        card->SetTrainingTaskID(-1);
}

std::string CTrainingTaskData::GetTaskName() const
{
    // The numbers follow the card's skill order; any other number gives an empty name.
    switch (m_startInfo.skillID)
    {
    case 0:
        return CityServices::Localize("##IDS_REQ_BAR_TRAIN_DEF##");
    case 1:
        return CityServices::Localize("##IDS_REQ_BAR_TRAIN_CONTROL##");
    case 2:
        return CityServices::Localize("##IDS_REQ_BAR_TRAIN_ATK##");
    default:
        return std::string();
    }
}

std::string CTrainingTaskData::GetProgressDesc() const
{
    // A card that can no longer be found leaves the name empty, and the skill is still shown.
    const CCardData* card = GetTrainCardData();
    const std::string name = card != nullptr ? card->GetCompactName() : std::string();
    return CityServices::Localize("##IDS_PROCANDNOT_TEXT_TRAINING##", name) + " (" +
           GameUtils::GetSkillName(m_startInfo.skillID) + ")";
}

std::string CTrainingTaskData::GetCompletedDesc() const
{
    const CCardData* card = GetTrainCardData();
    return CityServices::Localize("##IDS_PROCANDNOT_TEXT_TRAINING_COMPLETE##",
                                  card != nullptr ? card->GetCompactName() : std::string());
}
