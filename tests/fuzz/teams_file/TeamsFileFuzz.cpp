// The developer team editor's teams file: read as the editor reads it when switched on. Rows that
// do not load are reported and skipped; nothing raises the fatal exception or crashes.
#include "FuzzInput.h"

#include "logic/DebugTeamEditorMgr.h"
#include "system/core/VexaException.h"

#include "kengine/FileUtils.h"
#include "kengine/MessageBox.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = []
    {
        kengine::FileUtils::getInstance()->setResourceRoot(KESTROVA_SOURCE_DIR "/assets");
        return "/tmp/kestrova-teams-fuzz-" + std::to_string(getpid()) + ".json";
    }();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << fuzzsupport::Text(data, size);
    }
    CVexaException::CCaptureScope scope;
    CDebugTeamEditorMgr editor;
    editor.Init();
    editor.SetDefsFile(path);
    editor.Activate();
    if (scope.HasCaptured())
        std::abort();
    std::remove(path.c_str());
    kengine::ClearRecordedMessageBoxes();
    return 0;
}
