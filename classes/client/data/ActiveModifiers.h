// The running modifiers that the player's data and teams keep: a power-up started, extended
// while it runs or restarted after it ended, and their saved form
// {"modifierID", "duration", "startTimeStamp"}.
#pragma once

#include "content/ItemDefs.h"
#include "server/DataSnapshot.h"

#include <vector>

struct cJSON;

namespace ActiveModifiers
{
typedef std::vector<CModifierDef::TActiveModifier> TList;

// The entry of the power-up's modifier: appended from now, its duration added while it runs,
// or started again from now once it ended. Answers the entry.
CModifierDef::TActiveModifier& Apply(TList& list, const CPowerupDef& powerup, int now);
// One object per entry into the array.
void Save(CDataSnapshot::CArrayItemHandler array, const TList& list);
// Every object of the array (anything else is left out); an id without a modifier definition
// is kept with its id.
void Load(const cJSON* array, TList& list);
} // namespace ActiveModifiers
