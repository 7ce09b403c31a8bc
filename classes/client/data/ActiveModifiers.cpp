/*
 * Keeps a list of timed modifiers, in which Apply starts, restarts or extends an entry found by
 * modifier id, and Save and Load convert the list to and from a JSON array.
 */
#include "data/ActiveModifiers.h"

#include "data/DataReader.h"
#include "data/DataServices.h"

#include <cjson/cJSON.h>

#include <algorithm>

namespace ActiveModifiers
{
// A repeated power-up extends an active entry and restarts one that has run out. With start 100
// and duration 60, another 60 at time 130 gives duration 120 from the same start; after expiry, at
// time 200, it gives start 200 and duration 60. The result refers to the entry inside the list.
CModifierDef::TActiveModifier& Apply(TList& list, const CPowerupDef& powerup, int now)
{
    auto it = std::find_if(list.begin(), list.end(), [&powerup](const CModifierDef::TActiveModifier& m)
                           { return m.modifierId == powerup.GetModifierId(); });
    if (it == list.end())
    {
        CModifierDef::TActiveModifier entry;
        entry.modifier = powerup.GetModifierDef();
        entry.modifierId = powerup.GetModifierId();
        entry.start = now;
        entry.duration = powerup.GetDuration();
        list.push_back(entry);
        return list.back();
    }
    if (!it->IsActive(now))
    {
        it->start = now;
        it->duration = powerup.GetDuration();
    }
    else
        it->duration += powerup.GetDuration();
    return *it;
}

void Save(CDataSnapshot::CArrayItemHandler array, const TList& list)
{
    for (const CModifierDef::TActiveModifier& entry : list)
    {
        CDataSnapshot::CObjectItemHandler object = array.SaveInnerObject(nullptr, -1);
        object.SaveProperty("modifierID", entry.modifierId);
        object.SaveProperty("duration", entry.duration);
        object.SaveProperty("startTimeStamp", static_cast<int>(entry.start));
    }
}

// Appends without clearing the list or merging equal ids, so the caller decides what it holds
// beforehand.
void Load(const cJSON* array, TList& list)
{
    if (!cJSON_IsArray(array))
        return;
    const cJSON* element = nullptr;
    cJSON_ArrayForEach(element, array)
    {
        if (!cJSON_IsObject(element))
            continue;
        const CDataSnapshot::CObjectItemHandler object = DataReader::HandlerOf(element);
        CModifierDef::TActiveModifier entry;
        entry.modifierId = DataReader::ReadInt(object, "modifierID", -1);
        // Only the id is saved, so the pointer is looked up again. It is null when the id belongs
        // to a definition of another type, and the entry is still kept.
        entry.modifier = dynamic_cast<const CModifierDef*>(CDataServices::FindDefinition(entry.modifierId));
        entry.duration = DataReader::ReadInt(object, "duration", 0);
        entry.start = DataReader::ReadInt(object, "startTimeStamp", 0);
        list.push_back(entry);
    }
}
} // namespace ActiveModifiers
