/*
 * Answers questions about one card by combining three sources: the stored record, the match
 * definition's thresholds and factors, and marks held only in this object, the sanction and the
 * local injury. Init looks up the record once and the getters read through it, falling back to
 * neutral values when it is missing. Injury, tiredness and sanction meet in one penalty factor,
 * which scales both quality and skill points. Changes to the player's own cards go out as
 * commands, while the marks here last until the next Init.
 */
#include "logic/Card.h"

#include "content/GameContentMgr.h"
#include "data/BuildingData.h"
#include "data/CardData.h"
#include "data/CityData.h"
#include "data/CityServices.h"
#include "data/DataServices.h"
#include "logic/GameCmdMgr.h"
#include "logic/commands/GameCmdCardCare.h"

#include <memory>

namespace
{
const CMatchDef* MatchDef()
{
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    return content != nullptr ? content->GetMatchDef() : nullptr;
}

// Levels of the city's standing loans buildings (type 10): the records the run-time city's
// buildings stand on, so the check also holds while no city runs (a card screen, a test).
std::vector<int> LoanBuildingLevels()
{
    // The list keeps one entry per building, so its size tells the transfer rule how many stand.
    // No city gives an empty list, which that rule reads as allowed.
    std::vector<int> levels;
    const CCityData* city = CityServices::City();
    if (city == nullptr)
        return levels;
    for (const CBuildingData* building : city->GetBuildings())
    {
        if (building->GetBuildingType() == CBuildingData::eTypeLoans)
            levels.push_back(building->GetLevel());
    }
    return levels;
}
} // namespace

CCard::TInitInfo::TInitInfo(CCardData* card, bool isNew)
    : CGameObject::TInitInfoBase(card != nullptr ? card->GetDef() : nullptr, card), newCard(isNew)
{
}

CCard::~CCard()
{
    // The qualified call names this class's End, since virtual dispatch in a destructor no longer
    // reaches a derived class.
    CCard::End();
}

bool CCard::Init(const TInitInfoBase& info)
{
    if (!CGameObject::Init(info))
        return false;
    m_cardData = dynamic_cast<CCardData*>(GetData());
    // Dropped so that a reused object looks up the definition of its new record, not the previous
    // one's.
    m_cardDef = nullptr;
    m_sanction = 0;
    m_localInjured = false;
    // The pointer cast gives null for a plain base info, and the card then counts as not new.
    const auto* cardInfo = dynamic_cast<const TInitInfo*>(&info);
    m_newCard = cardInfo != nullptr && cardInfo->newCard;
    return GetCardData() != nullptr;
}

void CCard::End()
{
    m_cardData = nullptr;
    m_cardDef = nullptr;
    CGameObject::End();
}

const CCardDef* CCard::GetCardDef() const
{
    // A failed lookup is not remembered: while the pointer is null, the next call asks the record
    // again.
    if (m_cardDef == nullptr && m_cardData != nullptr)
        m_cardDef = m_cardData->GetCardDef();
    return m_cardDef;
}

int CCard::GetCardType() const
{
    const CCardDef* def = GetCardDef();
    return def != nullptr ? def->GetType() : CCardDef::eTypeNone;
}

bool CCard::IsInjured() const
{
    const CCardData* card = GetCardData();
    return m_localInjured || (card != nullptr && card->IsInjured());
}

bool CCard::_IsOwnCard() const
{
    const CCardData* card = GetCardData();
    const std::string user = CDataServices::GetLoggedUserId();
    // The test for an empty user keeps a card without an owner from matching when nobody is logged
    // in.
    return card != nullptr && !user.empty() && card->GetOwner() == user;
}

// Call it only after _IsOwnCard has returned true, which also proves the card data used unchecked
// below. Without a command manager nothing happens.
void CCard::_RunInjury(bool heal)
{
    CGameCmdMgr* cmds = CGameCmdMgr::GetInstance();
    if (cmds == nullptr)
        return;
    CGameCmdModifyInjury::TInitInfo info;
    info.saveMode = CGameCommand::eSaveNone;
    info.lockInput = true;
    info.cardDataId = GetCardData()->GetDataID();
    info.heal = heal;
    info.free = false;
    info.price = 0;
    cmds->RunCommand<CGameCmdModifyInjury>(info);
}

void CCard::ApplyInjury()
{
    if (_IsOwnCard())
        _RunInjury(false);
    else
        m_localInjured = true;
}

void CCard::HealInjury()
{
    if (_IsOwnCard())
        _RunInjury(true);
    else
        m_localInjured = false;
}

bool CCard::IsTraining() const
{
    const CCardData* card = GetCardData();
    return card != nullptr && card->GetTrainingTaskID() != -1;
}

bool CCard::IsTrainable() const
{
    // A running training does not count here, unlike in IsTransferable; ask IsTraining for that.
    return !IsInjured() && !IsTired() && !IsTransfered();
}

bool CCard::IsTransferable() const
{
    return !IsInjured() && !IsTired() && !IsTraining() && IsTransfereableByPlayerLevel();
}

bool CCard::IsTransfered() const
{
    const CCardData* card = GetCardData();
    return card != nullptr && card->IsTransfered();
}

bool CCard::IsTransfereableAtLevels(const std::vector<int>& unlockLevels, int category,
                                    const std::vector<int>& loanBuildingLevels)
{
    // With unlock levels {1, 3, 5} and a single loans building at level 3, category 1 passes (3 >=
    // 3) and category 2 does not (3 < 5).
    if (unlockLevels.empty() || loanBuildingLevels.size() != 1)
        return true;
    if (category < 0 || category >= static_cast<int>(unlockLevels.size()))
        return true;
    return loanBuildingLevels[0] >= unlockLevels[static_cast<size_t>(category)];
}

bool CCard::IsTransfereableByPlayerLevel() const
{
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    const CPlayerDef* player = content != nullptr ? content->GetPlayerDef() : nullptr;
    const CCardDef* def = GetCardDef();
    // A missing player or card definition allows the transfer instead of blocking it.
    if (player == nullptr || def == nullptr)
        return true;
    return IsTransfereableAtLevels(player->assocParams.transferCategoryUnlock, def->GetCategory(),
                                   LoanBuildingLevels());
}

float CCard::GetEnergyLevel() const
{
    const CCardData* card = GetCardData();
    return card != nullptr ? card->GetEnergyLevel() : 0.0f;
}

bool CCard::IsTired() const
{
    return GetEnergyLevel() <= CMatchDef::TiredThreshold(MatchDef());
}

bool CCard::RecoverEnergy()
{
    CGameCmdMgr* cmds = CGameCmdMgr::GetInstance();
    const CCardData* card = GetCardData();
    if (cmds == nullptr || card == nullptr)
        return false;
    CGameCmdRecoverCard::TInitInfo info;
    info.saveMode = CGameCommand::eSaveNone;
    info.lockInput = false;
    info.cardDataId = card->GetDataID();
    // The probe is only asked whether the command may run and is freed on return; a fresh command
    // built from the same info does the work. True therefore means the command was started.
    std::unique_ptr<CGameCmdRecoverCard> probe(CGameCommand::CreateAndInit<CGameCmdRecoverCard>(info));
    if (!probe->CanExecute())
        return false;
    cmds->RunCommand<CGameCmdRecoverCard>(info);
    return true;
}

float CCard::_CalcQualityPenalty() const
{
    const CMatchDef* def = MatchDef();
    float penalty = 1.0f;
    if (m_sanction >= 2)
        penalty = 0.0f;
    else if (m_sanction == 1)
        penalty = def != nullptr ? def->yellowCardPenalty : 1.0f;
    if (IsTired())
        penalty *= def != nullptr ? def->cardTiredPenalty : 0.25f;
    if (IsInjured())
        penalty *= def != nullptr ? def->injuredPenalty : 0.1f;
    return penalty;
}

int CCard::GetQuality(bool withPenalty) const
{
    const CCardData* card = GetCardData();
    const int quality = card != nullptr ? card->GetQuality() : 0;
    // The cast truncates: quality 83 at a factor of 0.25 is 20.75 and becomes 20.
    return withPenalty ? static_cast<int>(static_cast<float>(quality) * _CalcQualityPenalty()) : quality;
}

int CCard::GetSkillPoints(int skill, bool withPenalty) const
{
    return withPenalty ? _PenalisedSkillPoints(skill, _CalcQualityPenalty()) : _StoredSkillPoints(skill);
}

int CCard::_StoredSkillPoints(int skill) const
{
    const CCardData* card = GetCardData();
    return card != nullptr ? card->GetSkill(skill) : 0;
}

int CCard::_PenalisedSkillPoints(int skill, float penalty) const
{
    return static_cast<int>(static_cast<float>(_StoredSkillPoints(skill)) * penalty);
}

int CCard::GetMaxSkillPoints(int skill) const
{
    const CCardData* card = GetCardData();
    return card != nullptr ? card->GetMaxSkill(skill) : 0;
}

void CCard::AddSanction(int level)
{
    if (GetCardType() == CCardDef::eTypeGoalkeeper)
        return;
    const int next = m_sanction + level;
    // Sanctions add up but stay within 0 to 2: one yellow card plus a level of 2 makes 3 and is
    // stored as 2, and a negative level can lift a sanction down to 0.
    m_sanction = next < 0 ? 0 : (next > 2 ? 2 : next);
}
