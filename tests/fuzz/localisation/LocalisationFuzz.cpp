// A localisation XML file as read from the resource root or a downloaded update: any content
// gives a table or a logged refusal.
#include "FuzzInput.h"

#include "system/LocalizationMgr.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = "/tmp/kestrova-fuzz-texts-" + std::to_string(getpid()) + ".xml";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    CLocalizationMgr::TTextTable table;
    CLocalizationMgr::_LoadXML(path, table);
    std::remove(path.c_str());
    return 0;
}
