// Another player's public profile as the storage manager reads it: the entity text goes into a
// snapshot and loads into a profile record, which prints and reads back the same.
#include "FuzzInput.h"

#include "data/SharedProfileData.h"
#include "server/DataSnapshot.h"

#include <cjson/cJSON.h>

#include <cstdlib>

namespace
{
std::string Print(const CSharedProfileData& profile)
{
    CDataSnapshot snapshot;
    snapshot.SaveKeyObject(profile);
    const CDataSnapshot::SDataRecord* record = snapshot.GetStorageItem(profile.GetStorageKey());
    char* text = record != nullptr ? cJSON_PrintUnformatted(record->GetNode()) : nullptr;
    const std::string out = text != nullptr ? text : "";
    cJSON_free(text);
    return out;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CSharedProfileData profile;
    CDataSnapshot snapshot;
    if (!snapshot.SetStorageItem(profile.GetStorageKey(), fuzzsupport::Text(data, size)))
        return 0;
    const CDataSnapshot::SDataRecord* record = snapshot.GetStorageItem(profile.GetStorageKey());
    if (record == nullptr || record->m_objType != profile.GetStorableObjType())
        return 0;
    if (!snapshot.LoadKeyObject(profile, "TRANSIENT"))
        return 0;
    const std::string once = Print(profile);
    CSharedProfileData again;
    CDataSnapshot reread;
    if (!reread.SetStorageItem(again.GetStorageKey(), once) || !reread.LoadKeyObject(again, "TRANSIENT"))
        abort(); // what the record wrote does not read back
    if (Print(again) != once)
        abort(); // a second save differs from the first
    return 0;
}
