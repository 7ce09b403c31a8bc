/*
 * Keeps the changing state of one player card on top of its fixed card definition: skills, energy,
 * injury, level, experience, custom names and task links. Init and LoadFromSnapshot both start
 * from _Reset, then fill the fields from the definition or from the saved values. The level is
 * held as a pointer to a record of the content's level table, and experience is kept in line with
 * it. Many of the changes are announced through the shared player events. Saving leaves out
 * several values that equal their defaults, so the defaults used in loading have to match.
 */
#include "data/CardData.h"

#include "content/GameContentMgr.h"
#include "data/DataReader.h"
#include "data/DataServices.h"
#include "data/GamePlayerData.h"
#include "logic/GameRandomizer.h"
#include "system/LocalizationMgr.h"
#include "system/core/VexaLogger.h"

#include <algorithm>
#include <cjson/cJSON.h>

namespace
{
// Index 0 is defence, 1 control and 2 attack. The skill, maximum and trained-step arrays share
// this order with both key tables, and so does the saved "skills" array, so reordering one would
// mix up skills in existing saves.
const char* const kMaxKeys[3] = {"defMAX", "ctrlMAX", "atkMAX"};
const char* const kTrainKeys[3] = {"trainDef", "trainCon", "trainAtk"};

const CGameContentMgr* Content()
{
    return CGameContentMgr::GetInstance();
}

const CPlayerDef* PlayerDef()
{
    const CGameContentMgr* content = Content();
    return content != nullptr ? content->GetPlayerDef() : nullptr;
}

// Names written as text ids ("##...##") are localised; a plain name is shown as it stands.
std::string LocalizedText(const std::string& text)
{
    // The length test keeps the opening and closing marks from overlapping: "##" or "###" alone is
    // plain text.
    const bool isId = text.size() >= 4 && text.compare(0, 2, "##") == 0 && text.compare(text.size() - 2, 2, "##") == 0;
    return isId ? CLocalizationMgr::GetInstance()->Localize(text) : text;
}
} // namespace

CCardData::~CCardData()
{
    End();
}

// Clears whatever an earlier use of the object left behind, which matters on load, where absent
// keys must not leave old values standing.
void CCardData::_Reset()
{
    for (int i = 0; i < 3; ++i)
    {
        m_maxSkills[i] = m_skills[i] = 0;
        m_stepsTrained[i] = 0;
    }
    m_energy = kMaxEnergy;
    m_injuryStart = m_injuryFinish = 0;
    m_promotionTask = nullptr;
    m_trainingTaskID = -1;
    m_copyCounter = 1;
    m_customName.clear();
    m_customSurname.clear();
    m_transfered = false;
    m_experience = 0;
    m_lastXPGain = 0;
    m_cardLevel = nullptr;
}

const CCardDef* CCardData::GetCardDef() const
{
    // The result is null both without a definition and when the definition is of another kind, so
    // callers test it before use.
    return dynamic_cast<const CCardDef*>(GetDef());
}

const CCardLevelsDef* CCardData::_Levels()
{
    const CGameContentMgr* content = Content();
    return content != nullptr ? content->GetCardLevelsDef() : nullptr;
}

// A level the table does not know gives the last record instead of null. Null is left for a
// missing or empty table.
const SCardLevelInfo* CCardData::_LevelRecord(int level)
{
    const CCardLevelsDef* levels = _Levels();
    if (levels == nullptr || levels->GetLevels().empty())
        return nullptr;
    const SCardLevelInfo* record = levels->GetCardLevel(level);
    return record != nullptr ? record : levels->GetLevels().back().get();
}

void CCardData::_FireChanged()
{
    CGamePlayerData::ms_PlayerEvent.cardChanged(this);
}

// --- Creation -------------------------------------------------------------------------------

bool CCardData::Init(const TInitInfo& info)
{
    _Reset();
    if (!CGameObjectData::Init(info))
        return false;
    const CCardDef* def = GetCardDef();
    if (def == nullptr)
    {
        VexaLogger("ERROR", "CCardData::Init: %d is not a card definition", info.defID);
        // The base Init has already succeeded here, so its flag is taken back before reporting
        // failure.
        m_initialised = false;
        return false;
    }
    for (int i = 0; i < 3; ++i)
    {
        m_maxSkills[i] = def->GetMaxSkill(i);
        m_skills[i] = def->GetSkill(i);
    }
    // The reduction needs the card's own init info; with the plain base type the card starts with
    // the definition's full skills.
    const auto* cardInfo = dynamic_cast<const TCDInitInfo*>(&info);
    if (cardInfo != nullptr && cardInfo->reduceSkills)
    {
        const CPlayerDef* player = PlayerDef();
        const int minDrop = player != nullptr ? player->nerf_minStatDrop : 5;
        const int maxDrop = player != nullptr ? player->nerf_maxStatDrop : 15;
        const int total = player != nullptr ? player->nerf_maxTotalDrop : 25;
        CGameRandomizer* randomizer = CGameRandomizer::GetInstance();
        int drops[3] = {0, 0, 0};
        // Drawn in the order attack, control, defence.
        for (int skill = 2; skill >= 0; --skill)
        {
            // The limits are percentages of the skill, rounded down. With 5 and 15 percent, a
            // skill of 60 loses between 3 and 9 points. Without a randomizer the smaller loss is
            // taken.
            const int lo = minDrop * m_skills[skill] / 100;
            const int hi = maxDrop * m_skills[skill] / 100;
            drops[skill] = randomizer != nullptr ? randomizer->RandomInteger(lo, hi) : lo;
        }
        // Lowering stops once no drop is above the minimum, whatever the tables say, so that
        // design data whose three minima exceed the total cannot loop for ever.
        while (drops[0] + drops[1] + drops[2] > total)
        {
            bool lowered = false;
            for (int& drop : drops)
            {
                if (drop > minDrop)
                {
                    --drop;
                    lowered = true;
                }
            }
            if (!lowered)
                break;
        }
        // The floor is 1 for a skill that started at 1 or more, while a skill of 0 stays 0.
        for (int i = 0; i < 3; ++i)
            m_skills[i] = std::max(m_skills[i] - drops[i], std::min(m_skills[i], 1));
        m_energy = kMaxEnergy;
    }
    m_copyCounter = 1;
    m_experience = 0;
    m_cardLevel = _LevelRecord(1);
    m_transfered = false;
    return m_initialised;
}

// --- Queries --------------------------------------------------------------------------------

CCardDef::SSkills CCardData::GetSkills() const
{
    CCardDef::SSkills skills;
    for (int i = 0; i < 3; ++i)
    {
        skills.maximum[i] = m_maxSkills[i];
        skills.current[i] = m_skills[i];
    }
    return skills;
}

bool CCardData::IsTired() const
{
    const CGameContentMgr* content = Content();
    const CMatchDef* match = content != nullptr ? content->GetMatchDef() : nullptr;
    // Energy exactly at the threshold already counts as tired.
    return m_energy <= CMatchDef::TiredThreshold(match);
}

int CCardData::GetInjuryTimeLeft() const
{
    // A finished injury gives 0, not a negative time, and so does a card with cleared stamps.
    return std::max(0, m_injuryFinish - CDataServices::Now());
}

int CCardData::GetInjuryDaysLeft() const
{
    // A started day counts as a whole one: 3600 seconds left give 1, 90000 give 2. The result is 1
    // even when no time is left, so it does not tell whether the card is injured.
    return GetInjuryTimeLeft() / 86400 + 1;
}

// The share of the injury still to wait, from 1 at its start down to 0: half a day left of two
// days gives 0.25. Cleared stamps have length 0 and must not reach the division.
float CCardData::GetInjuryTimeRatio() const
{
    const int length = m_injuryFinish - m_injuryStart;
    return length != 0 ? static_cast<float>(GetInjuryTimeLeft()) / static_cast<float>(length) : 0.0f;
}

int CCardData::GetPerkType() const
{
    const CCardDef* def = GetCardDef();
    return def != nullptr ? def->GetPerkID() : -1;
}

int CCardData::GetPerkPoints() const
{
    const CCardDef* def = GetCardDef();
    // Each level above the first adds one point to the definition's own: 2 points at level 3 make
    // 4.
    return GetLevel() + (def != nullptr ? def->GetPerkPoints() : 0) - 1;
}

std::string CCardData::GetName() const
{
    // A custom name wins over the definition's and is returned as typed, without looking for a
    // text id in it.
    if (!m_customName.empty())
        return m_customName;
    const CCardDef* def = GetCardDef();
    return def != nullptr ? LocalizedText(def->GetName()) : std::string();
}

std::string CCardData::GetSurname() const
{
    if (!m_customSurname.empty())
        return m_customSurname;
    const CCardDef* def = GetCardDef();
    return def != nullptr ? LocalizedText(def->GetSurname()) : std::string();
}

std::string CCardData::GetDescription() const
{
    const CCardDef* def = GetCardDef();
    return def != nullptr ? CLocalizationMgr::GetInstance()->Localize(def->GetDesc()) : std::string();
}

// Takes one whole UTF-8 character, since cutting inside it would leave broken text. The lead byte
// tells the length: 0xC3 gives 2 bytes, 0xE4 gives 3. The tests depend on their order, as each
// assumes that the bits checked before it are set.
std::string CCardData::FirstCharacter(const std::string& text)
{
    if (text.empty())
        return std::string();
    const unsigned char lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 1;
    if ((lead & 0x80) == 0)
        length = 1;
    else if ((lead & 0x20) == 0)
        length = 2;
    else if ((lead & 0x10) != 0)
        length = 4;
    else
        length = 3;
    // A lead byte may promise more bytes than a typed name holds.
    return text.substr(0, std::min(length, text.size()));
}

std::string CCardData::GetCompactName() const
{
    if (CLocalizationMgr::GetInstance()->GetLanguageServerCode() == "ch")
        return GetSurname();
    return FirstCharacter(GetName()) + ". " + GetSurname();
}

// --- Mutations ------------------------------------------------------------------------------

int CCardData::ApplyInjury()
{
    const CCardDef* def = GetCardDef();
    const CPlayerDef* player = PlayerDef();
    // The length depends on the card's category. Without the player or card definition it is 0
    // days, and the injury ends at the moment it starts.
    const int days = player != nullptr && def != nullptr ? player->SelectInjuryDays(def->GetCategory()) : 0;
    // An injured card is held at full energy; both energy setters below keep to this rule.
    m_energy = kMaxEnergy;
    m_injuryStart = CDataServices::Now();
    m_injuryFinish = m_injuryStart + days * 86400;
    // Both stamps are set before the events, so listeners can already read the new injury times.
    CGamePlayerData::ms_PlayerEvent.cardInjured(this);
    _FireChanged();
    return days;
}

void CCardData::HealInjury()
{
    m_injuryStart = m_injuryFinish = 0;
    CGamePlayerData::ms_PlayerEvent.cardHealed(this);
    _FireChanged();
}

// For an injured card the given value is dropped and no event is raised. Otherwise it is stored
// without clamping, so the caller has to keep it within 0 and kMaxEnergy.
void CCardData::SetEnergyLevel(float energy)
{
    if (IsInjured())
    {
        m_energy = kMaxEnergy;
        return;
    }
    m_energy = energy;
    _FireChanged();
}

// Unlike SetEnergyLevel, this clamps the result and raises the change event in both cases, even if
// the energy ends up the same.
void CCardData::AddEnergyLevel(float delta)
{
    if (IsInjured())
        m_energy = kMaxEnergy;
    else
        m_energy = std::min(kMaxEnergy, std::max(0.0f, m_energy + delta));
    _FireChanged();
}

void CCardData::SetSkills(const CCardDef::SSkills& skills)
{
    for (int i = 0; i < 3; ++i)
    {
        m_maxSkills[i] = skills.maximum[i];
        m_skills[i] = skills.current[i];
    }
    _FireChanged();
}

void CCardData::ApplyTrainFactor(int factor)
{
    // A factor of -1 restores the definition's values, which also drops what levels have added to
    // skills and maxima.
    if (factor == -1)
    {
        if (const CCardDef* def = GetCardDef())
        {
            for (int i = 0; i < 3; ++i)
            {
                m_maxSkills[i] = def->GetMaxSkill(i);
                m_skills[i] = def->GetSkill(i);
            }
        }
        return;
    }
    // The factor is a percentage of the gap to the maximum: at 40 of 80, a factor of 25 adds 10,
    // and 100 closes the gap. Division rounds down, so a gap of 3 with factor 25 adds nothing.
    for (int i = 0; i < 3; ++i)
        m_skills[i] += factor * (m_maxSkills[i] - m_skills[i]) / 100;
}

void CCardData::AddXP(int gain)
{
    m_lastXPGain = gain;
    // The total is worked out before any level-up, because AddCardLevels overwrites the experience
    // with the new level's threshold. If level 2 needs 100, a card at 90 gaining 30 is set to 100
    // there and gets its 120 back at the end.
    int total = m_experience + gain;
    const CCardLevelsDef* levels = _Levels();
    const SCardLevelInfo* reached = levels != nullptr ? levels->FindCardLevel(total) : nullptr;
    // Only a higher level is acted on, so this path does not lower a card's level.
    if (reached != nullptr && reached->level > GetLevel())
        AddCardLevels(reached->level - GetLevel());
    // The last level has no next record, and experience stays pinned at its threshold.
    if (m_cardLevel != nullptr && m_cardLevel->next == nullptr)
        total = m_cardLevel->XP;
    m_experience = total;
}

void CCardData::AddCardLevels(int levels)
{
    const CCardLevelsDef* table = _Levels();
    if (table == nullptr || m_cardLevel == nullptr)
        return;
    const int numLevels = static_cast<int>(table->GetLevels().size());
    // Records are numbered from 1, so their count is also the highest level: with 10 records,
    // level 9 plus 3 stops at 10.
    const int target = std::min(GetLevel() + levels, numLevels);
    const SCardLevelInfo* record = table->GetCardLevel(target);
    // The same record means that no level was gained, for instance at the top of the table; skills
    // and events are then left alone.
    if (record == nullptr || record == m_cardLevel)
        return;
    int trainInc = 0;
    int maxInc = 0;
    // The increases cover the whole step from the current level to the target, and all three
    // skills get the same amounts. If they cannot be worked out, nothing on the card has changed
    // yet.
    if (!table->CalcSkillIncIn(GetLevel(), target, trainInc, maxInc))
        return;
    for (int i = 0; i < 3; ++i)
    {
        m_skills[i] += trainInc;
        m_maxSkills[i] += maxInc;
    }
    m_cardLevel = record;
    m_experience = record->XP;
    _FireChanged();
}

// Makes this card the next copy of the source, so a source with counter 1 gives 2. Maxima, level,
// experience and custom names come from the source, while energy and injury remain this card's
// own.
void CCardData::SetupDuplicate(const CCardData& source)
{
    m_copyCounter = source.m_copyCounter + 1;
    CCardDef::SSkills skills;
    for (int i = 0; i < 3; ++i)
    {
        skills.maximum[i] = source.m_maxSkills[i];
        // The better current skill is kept: 50 here against 45 in the source stays 50.
        skills.current[i] = std::max(m_skills[i], source.m_skills[i]);
    }
    SetSkills(skills);
    m_cardLevel = source.m_cardLevel;
    m_experience = source.m_experience;
    m_customName = source.m_customName;
    m_customSurname = source.m_customSurname;
}

void CCardData::SetName(const std::string& name)
{
    // The comparison is with the name on display, so entering the definition's own name stores no
    // custom one and the name keeps following the language. An empty name clears the custom one
    // and brings the definition's back.
    if (name == GetName())
        return;
    m_customName = name;
    CGamePlayerData::ms_PlayerEvent.cardRenamed(this);
}

void CCardData::SetSurname(const std::string& surname)
{
    if (surname == GetSurname())
        return;
    m_customSurname = surname;
    CGamePlayerData::ms_PlayerEvent.cardRenamed(this);
}

void CCardData::SetTransfered(bool transfered)
{
    // Setting the flag also takes the card out of the local player's line-ups; clearing it does
    // not put the card back.
    m_transfered = transfered;
    if (!transfered)
        return;
    if (CGamePlayerData* player = CGamePlayerData::GetLocalPlayerData())
        player->ClearCardLineUps(this);
}

// --- Snapshot -------------------------------------------------------------------------------

bool CCardData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    CDataSnapshot::CArrayItemHandler skills = handler.SaveInnerArray("skills", nullptr);
    for (int value : m_skills)
        skills.SaveElement(value);
    const CCardDef* def = GetCardDef();
    // A maximum is written only where it differs from the definition's, so an unwritten one
    // follows later changes to the design data. Without a definition all three are written.
    for (int i = 0; i < 3; ++i)
    {
        if (def == nullptr || m_maxSkills[i] != def->GetMaxSkill(i))
            handler.SaveProperty(kMaxKeys[i], m_maxSkills[i]);
    }
    if (m_injuryStart != 0)
        handler.SaveProperty("injuryStartTS", m_injuryStart);
    if (m_injuryFinish != 0)
        handler.SaveProperty("injuryFinishTS", m_injuryFinish);
    if (m_energy != kMaxEnergy)
        handler.SaveProperty("energyLevel", m_energy);
    if (m_copyCounter > 1)
        handler.SaveProperty("cCounter", m_copyCounter);
    if (GetLevel() > 1)
        handler.SaveProperty("level", GetLevel());
    if (m_experience > 0)
        handler.SaveProperty("XP", m_experience);
    for (int i = 0; i < 3; ++i)
    {
        if (m_stepsTrained[i] != 0)
            handler.SaveProperty(kTrainKeys[i], m_stepsTrained[i]);
    }
    if (!m_customName.empty())
        handler.SaveProperty("name", m_customName);
    if (!m_customSurname.empty())
        handler.SaveProperty("surname", m_customSurname);
    // Only the definition's id is saved; loading looks the pointer up again.
    if (m_promotionTask != nullptr)
        handler.SaveProperty("promoteTask", m_promotionTask->GetID());
    return true;
}

bool CCardData::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    _Reset();
    const bool loaded = CGameObjectData::LoadFromSnapshot(handler);
    if (handler.IsEmpty())
        return false;
    using namespace DataReader;
    const CCardDef* def = GetCardDef();
    const cJSON* skills = cJSON_GetObjectItem(handler.GetNode(), "skills");
    for (int i = 0; i < 3; ++i)
    {
        // The maximum is read first because it caps the skill: a saved 70 with a maximum of 65
        // loads as 65. Both start from the definition's values, or 0 without one.
        m_maxSkills[i] = ReadInt(handler, kMaxKeys[i], def != nullptr ? def->GetMaxSkill(i) : 0);
        int skill = def != nullptr ? def->GetSkill(i) : 0;
        ReadIntAt(skills, i, skill);
        m_skills[i] = std::min(skill, m_maxSkills[i]);
    }
    m_injuryStart = ReadInt(handler, "injuryStartTS", 0);
    m_injuryFinish = ReadInt(handler, "injuryFinishTS", 0);
    // An injury that ran out while the card was stored is cleared here, without the healed event.
    if (!IsInjured())
        m_injuryStart = m_injuryFinish = 0;
    m_energy = static_cast<float>(std::min<double>(kMaxEnergy, std::max(0.0, ReadDouble(handler, "energyLevel", kMaxEnergy))));
    m_copyCounter = std::max(1, ReadInt(handler, "cCounter", 1));
    m_cardLevel = _LevelRecord(ReadInt(handler, "level", 1));
    m_experience = ReadInt(handler, "XP", 0);
    if (m_cardLevel != nullptr)
    {
        // The saved level decides, and experience is moved to fit it. With thresholds of 100 for
        // the current level and 200 for the next, a saved 80 becomes 101 and a saved 250 becomes
        // 199. On the last level it is set to the threshold itself.
        if (m_cardLevel->level > 1 && m_experience <= m_cardLevel->XP)
            m_experience = m_cardLevel->XP + 1;
        if (m_cardLevel->next != nullptr)
        {
            if (m_experience >= m_cardLevel->next->XP)
                m_experience = m_cardLevel->next->XP - 1;
        }
        else
            m_experience = m_cardLevel->XP;
    }
    for (int i = 0; i < 3; ++i)
        m_stepsTrained[i] = ReadInt(handler, kTrainKeys[i], 0);
    m_customName = ReadString(handler, "name", "");
    m_customSurname = ReadString(handler, "surname", "");
    // The training task link is not part of the snapshot, so a loaded card starts without one.
    m_trainingTaskID = -1;
    const int promote = ReadInt(handler, "promoteTask", -1);
    // An id that now belongs to another kind of definition fails the cast and leaves no promotion
    // task.
    m_promotionTask = promote != -1 ? dynamic_cast<const CTaskDef*>(CDataServices::FindDefinition(promote)) : nullptr;
    // This is the base class's result; the card's own fields have been filled in either case.
    return loaded;
}
