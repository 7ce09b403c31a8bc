// An entity text as the storage manager loads it from the server (LoadObjectFromText: into a
// snapshot record, the object type checked, loaded into the object inside a capture scope, the
// object put back when it fails). The first byte picks the kind of record (main data or public
// profile). Nothing raised may reach the fatal exception event.
#include "FuzzInput.h"

#include "data/MainData.h"
#include "data/SharedProfileData.h"
#include "server/DataSnapshot.h"
#include "server/VexaStorageMgr.h"
#include "system/core/VexaException.h"

#include <cstdio>
#include <cstdlib>

#include <memory>

namespace
{
// Any fatal exception that escapes a load ends the run.
struct SFatal
{
    SFatal() { link.Link(CVexaException::ms_eOnException, this, &SFatal::OnExceptionCB); }
    void OnExceptionCB(CVexaException* e)
    {
        fprintf(stderr, "a fatal exception escaped an entity load: %s\n", e->what());
        abort();
    }
    TVexaEvent<CVexaException>::TLink link;
};

void Load(IStorableObject& object, const std::string& text)
{
    static SFatal fatal;
    CVexaStorageMgr::LoadObjectFromText(object, "TRANSIENT", text);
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
