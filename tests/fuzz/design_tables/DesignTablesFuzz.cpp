// A downloaded content update and the stored form of downloaded tables: read, then (when it
// reads) trial-loaded over the shipped design tables as the update sequence does. A bad table
// is refused with its reason; nothing crashes.
#include "FuzzInput.h"

#include "content/ContentMgrTables.h"
#include "content/ContentUpdates.h"
#include "content/GameContentMgr.h"

#include "kengine/FileUtils.h"
#include "kengine/MessageBox.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CGameContentMgr* manager = []
    {
        kengine::FileUtils::getInstance()->setResourceRoot(KESTROVA_SOURCE_DIR "/assets");
        auto* m = new CGameContentMgr();
        m->Init(CGameContentMgr::TInitInfo());
        return m;
    }();
    const std::string text = fuzzsupport::Text(data, size);
    CContentUpdates::TTables stored;
    CContentUpdates::TablesFromText(text, stored);

    CContentUpdates::TTables candidate;
    std::string error;
    if (CContentUpdates::ReadUpdate(text, candidate, error))
    {
        CContentMgrTables target(*manager);
        target.TrialLoad(CContentUpdates::TTables(), candidate);
    }
    kengine::ClearRecordedMessageBoxes();
    return 0;
}
