// The task durations' source of bonuses over the local player's data: its permanent
// improvements, its running modifiers and the game clock. The city data installs it while it
// lives; without a player it gives no bonus.
#pragma once

#include "content/TaskDefs.h"

class CPlayerTaskTimeBonus : public ITaskTimeBonusSource
{
public:
    std::pair<int, int> GetTimeImprovement(int property) const override;
    int FindActiveModifiers(int ambit, std::vector<CModifierDef::TActiveModifier>& out) const override;
    int FindActiveModifiersWithProperty(int property, std::vector<CModifierDef::TActiveModifier>& out) const override;
    long long GetGameTime() const override;

    // The one source the city data installs.
    static CPlayerTaskTimeBonus& Get();
    static void Install();
    // Removes it when it is the one installed.
    static void Uninstall();
};
