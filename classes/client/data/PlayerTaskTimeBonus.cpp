/*
 * Answers the task definitions' questions about time bonuses by asking the current player and the
 * city clock afresh on each call, so nothing is cached here and a change of player shows at once.
 * A single function-local object is the source: Install hands its address to CTaskDef and
 * Uninstall takes it back.
 */
#include "data/PlayerTaskTimeBonus.h"

#include "data/CityServices.h"
#include "data/GamePlayerData.h"

std::pair<int, int> CPlayerTaskTimeBonus::GetTimeImprovement(int property) const
{
    const CGamePlayerData* player = CityServices::Player();
    // The pair returned below holds the absolute part first and the percentage second.
    const CGamePlayerData::TBonus bonus = player != nullptr ? player->GetImprovement(property) : CGamePlayerData::TBonus();
    return {bonus.absolute, bonus.percent};
}

int CPlayerTaskTimeBonus::FindActiveModifiers(int ambit, std::vector<CModifierDef::TActiveModifier>& out) const
{
    const CGamePlayerData* player = CityServices::Player();
    return player != nullptr ? player->FindActiveModifiers(ambit, out) : 0;
}

int CPlayerTaskTimeBonus::FindActiveModifiersWithProperty(int property,
                                                          std::vector<CModifierDef::TActiveModifier>& out) const
{
    const CGamePlayerData* player = CityServices::Player();
    return player != nullptr ? player->FindActiveModifiersWithProperty(property, out) : 0;
}

long long CPlayerTaskTimeBonus::GetGameTime() const
{
    return CityServices::Now();
}

CPlayerTaskTimeBonus& CPlayerTaskTimeBonus::Get()
{
    static CPlayerTaskTimeBonus source;
    return source;
}

void CPlayerTaskTimeBonus::Install()
{
    CTaskDef::SetTimeBonusSource(&Get());
}

void CPlayerTaskTimeBonus::Uninstall()
{
    // A different source set in the meantime stays in place.
    if (CTaskDef::GetTimeBonusSource() == &Get())
        CTaskDef::SetTimeBonusSource(nullptr);
}
