// The key-value store's file ("GameData.dat", scrambled JSON) as found on the device: any
// content loads or is refused, and what loaded survives a save and a new load unchanged.
#include "FuzzInput.h"

#include "server/TextScrambler.h"
#include "support/MemoryStore.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text = fuzzsupport::Text(data, size);
    // Both the raw bytes and the same bytes scrambled, so the JSON reader is reached too.
    std::string scrambled;
    const std::string* contents[] = {&text, &scrambled};
    EncryptString(text, scrambled, 7u);
    for (const std::string* content : contents)
    {
        auto file = std::make_shared<MemoryStore::SFile>();
        file->exists = true;
        file->content = *content;
        std::map<std::string, std::string> loaded;
        {
            MemoryStore store(file);
            loaded = store.GetValues();
            store.SaveToFile();
        }
        MemoryStore again(file);
        if (again.GetValues() != loaded)
            abort(); // a save and a load lost or changed a value
    }
    return 0;
}
