// An entity text as the storage manager loads it from the server: into a snapshot record, the
// record's object type checked against the object's, then loaded into the object. The first
// part of the input picks the kind of record (main data or public profile).
#include "FuzzInput.h"

#include "data/MainData.h"
#include "data/SharedProfileData.h"
#include "server/DataSnapshot.h"

#include <memory>

namespace
{
void Load(IStorableObject& object, const std::string& text)
{
    CDataSnapshot snapshot;
    if (!snapshot.SetStorageItem(object.GetStorageKey(), text))
        return;
    const CDataSnapshot::SDataRecord* record = snapshot.GetStorageItem(object.GetStorageKey());
    if (record == nullptr || record->m_objType != object.GetStorableObjType())
        return;
    snapshot.LoadKeyObject(object, "TRANSIENT");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::string text = fuzzsupport::Text(data + 1, size - 1);
    if (data[0] % 2 == 0)
    {
        CMainData main;
        Load(main, text);
    }
    else
    {
        CSharedProfileData profile;
        Load(profile, text);
    }
    return 0;
}
