/*
 * Fills the fan club page and its rows from the player's and the city's data. The page writes the
 * totals, adds up the shops' income, picks the mood and then puts one row in the list for each fan
 * building found. A row keeps a pointer to its building and works out its fans from the rewards of
 * that building's construction task. Rows refresh themselves on player changes and level ups,
 * while the page refills everything when a building is removed. Missing data ends in zeros, a dash
 * or an empty list.
 */
#include "view/screens/city/SmallBuildingScreens.h"

#include "content/CityDefs.h"
#include "content/GameContentMgr.h"
#include "content/TaskDefs.h"
#include "data/BuildingData.h"
#include "data/CityData.h"
#include "data/CityServices.h"
#include "data/GamePlayerData.h"
#include "logic/Building.h"
#include "logic/City.h"
#include "system/GameUtils.h"
#include "system/Utils.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/Labels.h"
#include "view/screens/city/BuildingGeneral.h"

#include <vector>

namespace
{
// Item ids: fans and members are kept as item amounts of the player and read with GetItemAmount.
const int kFansItem = 103;
const int kMembersItem = 104;
} // namespace

// ---------------------------------------------------------------- row

CFanClubSlot::~CFanClubSlot()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CFanClubSlot::GetMemberTable() const
{
    // Built once, on the first call. The strings are node names in the layout file, so a rename
    // there has to be repeated here or the field is no longer matched.
    static const TMemberTable kMembers = {
        Member("buildingNode", &CFanClubSlot::m_picture, eSub),
        Member("nivelLbl", &CFanClubSlot::m_level),
        Member("fansGenTitle", &CFanClubSlot::m_fansTitle),
        Member("fansGenLbl", &CFanClubSlot::m_fans),
    };
    return &kMembers;
}

bool CFanClubSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    const auto* record = dynamic_cast<const SFCSInitInfo*>(&info);
    // A record of another type gives a null building; the row then still opens, with level 0 and
    // zero fans out of zero.
    m_building = record != nullptr ? record->building : nullptr;
    SetLocalizedText(m_fansTitle, "##IDS_FC_FANS_GEN##");
    // The picture is initialised before UpdateBuildingInfo hands it a building to show.
    InitComponent(m_picture, CSceneLayer::TInitInfo());
    UpdateBuildingInfo();
    UpdateFansGenerated();
    Listen(CGamePlayerData::ms_PlayerEvent.playerChanged, this, &CFanClubSlot::OnPlayerModifiedCB);
    Listen(CCityData::ms_events.eOnBuildingLevelUp, this, &CFanClubSlot::OnUpgradeFinishCB);
    return IsInitialised();
}

void CFanClubSlot::End()
{
    m_building = nullptr;
    CBaseCCBSlot::End();
}

// Level 0 stands for a building without data. The picture is left alone when the definition is
// missing, since its id is needed.
void CFanClubSlot::UpdateBuildingInfo()
{
    const CBuildingData* data = m_building != nullptr ? m_building->GetBuildingData() : nullptr;
    const CBuildingDef* def = m_building != nullptr ? m_building->GetBuildingDef() : nullptr;
    const int level = data != nullptr ? data->GetLevel() : 0;
    SetLocalizedText(m_level, "##IDS_LEVELUP_LVL##", {std::to_string(level)});
    if (m_picture != nullptr && def != nullptr)
        m_picture->SetBuilding(def->GetID(), level, true);
}

// Adds up the fan rewards of the construction task level by level. With rewards of 10, 20 and 30
// and a building at level 2, levels 0 and 1 count as earned, so the result is {30, 60}. At level 0
// the first number is 0; at level 3 or above both are 60.
std::pair<int, int> CFanClubSlot::FansGenerated(const CBuilding* building)
{
    const CBuildingData* data = building != nullptr ? building->GetBuildingData() : nullptr;
    const CBuildingDef* def = building != nullptr ? building->GetBuildingDef() : nullptr;
    const CGameContentMgr* content = CityServices::Content();
    if (data == nullptr || def == nullptr || content == nullptr)
        return {0, 0};
    const std::vector<const CTaskDef*> constructions =
        content->GetTaskDefsByBuildingAndType(def->GetID(), CTaskDef::eTaskConstruction);
    // A building without a construction task earns nothing.
    if (constructions.empty())
        return {0, 0};
    // Just the first construction task counts; further ones for the same building are ignored.
    const CTaskDef* task = constructions.front();
    int earned = 0;
    int total = 0;
    for (int level = 0; level < task->GetNumLevels(); ++level)
    {
        const int fans = task->GetRewards(static_cast<unsigned>(level)).fans;
        total += fans;
        // The loop counts levels from 0, so a building at level 1 has earned the reward of index
        // 0.
        if (level < data->GetLevel())
            earned += fans;
    }
    return {earned, total};
}

void CFanClubSlot::UpdateFansGenerated()
{
    const std::pair<int, int> fans = FansGenerated(m_building);
    SetText(m_fans, Utils::FormatNumber(fans.first, false) + " / " + Utils::FormatNumber(fans.second, false));
}

// The event is raised for the whole city, so the row compares data pointers and ignores other
// buildings' level ups.
void CFanClubSlot::OnUpgradeFinishCB(const CBuildingData* data)
{
    if (m_building == nullptr || m_building->GetBuildingData() != data)
        return;
    UpdateBuildingInfo();
    UpdateFansGenerated();
}

void CFanClubSlot::OnPlayerModifiedCB(const CGamePlayerData*)
{
    UpdateFansGenerated();
}

std::string CFanClubSlot::GetFansText() const
{
    return m_fans != nullptr ? m_fans->getString() : std::string();
}

// ---------------------------------------------------------------- page

CFanClub::~CFanClub()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CFanClub::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("sociosTitleLbl", &CFanClub::m_membersTitle),
        Member("fansTitleLbl", &CFanClub::m_fansTitle),
        Member("cuotaTitleLbl", &CFanClub::m_feeTitle),
        Member("tiendasTitleLbl", &CFanClub::m_shopsTitle),
        Member("edificiosTitleLbl", &CFanClub::m_buildingsTitle),
        Member("estadoTituloLbl", &CFanClub::m_moodTitle),
        Member("sociosLbl", &CFanClub::m_members),
        Member("fansLbl", &CFanClub::m_fans),
        Member("cuotaLbl", &CFanClub::m_fee),
        Member("tiendasLbl", &CFanClub::m_shops),
        Member("estadoLbl", &CFanClub::m_mood),
        Member("list", &CFanClub::m_list),
    };
    return &kMembers;
}

bool CFanClub::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    SetLocalizedText(m_membersTitle, "##IDS_FC_SOC_TOT##");
    SetLocalizedText(m_feeTitle, "##IDS_FC_SOC_MONEY##");
    SetLocalizedText(m_shopsTitle, "##IDS_FC_SOC_SHOPS##");
    SetLocalizedText(m_fansTitle, "##IDS_FC_FANS_TOT##");
    SetLocalizedText(m_buildingsTitle, "##IDS_FC_BUILDINGS##");
    SetLocalizedText(m_moodTitle, "##IDS_SUPPORTERS_STATE_LABEL##");
    // The list has to be initialised before FillBuildingList adds rows to it.
    if (m_list != nullptr)
        InitComponent(m_list, CGenericScrollList::TGLInitInfo());
    FillMembersInfo();
    FillBuildingList();
    // Level ups need no link here, because the rows listen for them.
    Listen(CCityData::ms_events.eOnBuildingRemoved, this, &CFanClub::OnBuildingRemoved);
    return IsInitialised();
}

void CFanClub::End()
{
    CBaseCCBLayer::End();
}

// Runs again after a removal, so it writes each value label anew. Without a player the amounts and
// the fee are 0.
void CFanClub::FillMembersInfo()
{
    const CGamePlayerData* player = CityServices::Player();
    const int members = player != nullptr ? player->GetItemAmount(kMembersItem) : 0;
    SetText(m_members, Utils::FormatNumber(members, false));
    SetText(m_fans, Utils::FormatNumber(player != nullptr ? player->GetItemAmount(kFansItem) : 0, false));
    SetLocalizedText(m_fee, "##IDS_FC_COIN_DAY##", {Utils::FormatNumber(player != nullptr ? player->GetSupportFee() : 0, false)});
    float perMinute = 0.0f;
    if (const CCityData* city = CityServices::City())
        for (const CBuildingData* building : city->GetBuildings())
            if (building->GetBuildingType() == CBuildingData::eTypeShop)
                perMinute += building->GetMembersPeriodicReward();
    // A day has 1440 minutes, so 0.25 a minute gives 360. The cast drops fractions after the shops
    // are added up: two shops at 0.0004 give 1.152, shown as 1, where each alone would give 0.
    SetLocalizedText(m_shops, "##IDS_FC_COIN_DAY##", {Utils::FormatNumber(static_cast<int>(perMinute * 1440.0f), false)});
    // With no members there is no mood to show. The colour is set back to white because an earlier
    // fill may have left a mood colour. Past this return the player is known to be non-null.
    if (members < 1 || player == nullptr)
    {
        SetText(m_mood, "-");
        SetColour(m_mood, kengine::Color3B::white());
        return;
    }
    // Label and colour are both taken from this one level, so they can't disagree.
    const int level = player->CalcMembersAngerLevel(player->GetMembersAnger());
    SetText(m_mood, Localized(GameUtils::GetMembersAngerLabel(level)));
    SetColour(m_mood, GameUtils::GetMembersAngerColor(level));
}

void CFanClub::FillBuildingList()
{
    if (m_list == nullptr)
        return;
    // Cleared before the search, so a city without fan buildings leaves an empty list and not the
    // old rows.
    m_list->Clear();
    std::vector<CBuilding*> buildings;
    CCity* city = CCity::GetInstance();
    if (city == nullptr || !city->FindBuildingsByType(CBuildingData::eTypeFans, &buildings))
        return;
    for (CBuilding* building : buildings)
    {
        CFanClubSlot::SFCSInitInfo row;
        row.building = building;
        m_list->AddElement(row, false);
    }
}

// The removed building may have been a shop or a fan building, so both the income and the rows are
// redone. Rows hold raw building pointers and must not outlive the building they show.
void CFanClub::OnBuildingRemoved(const CBuildingData*)
{
    FillMembersInfo();
    FillBuildingList();
}

// Gives "-" when there are no members and an empty string when the label itself is missing.
std::string CFanClub::GetMoodText() const
{
    return m_mood != nullptr ? m_mood->getString() : std::string();
}

// White means either no label or no members, so it doesn't tell the two apart.
kengine::Color3B CFanClub::GetMoodColour() const
{
    return m_mood != nullptr ? m_mood->getColor() : kengine::Color3B::white();
}

std::string CFanClub::GetShopIncomeText() const
{
    return m_shops != nullptr ? m_shops->getString() : std::string();
}
