// A scratch data directory for store tests, set as the engine's writable path while it lives.
#pragma once

#include "kengine/FileUtils.h"
#include "server/VexaKeyValueStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace persistence_test
{
class ScratchDataDir
{
public:
    ScratchDataDir()
    {
        // mkdtemp writes the chosen name over the six X characters, so this has to be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/kestrova_store_XXXXXX";
        const char* made = mkdtemp(pattern);
        EXPECT_NE(made, nullptr);
        m_path = made != nullptr ? made : "/tmp";
        // The old path must be fetched before the new one is set, or there would be nothing to go
        // back to.
        m_oldWritable = kengine::FileUtils::getInstance()->getWritablePath();
        kengine::FileUtils::getInstance()->setWritablePath(m_path);
    }
    ~ScratchDataDir()
    {
        kengine::FileUtils::getInstance()->setWritablePath(m_oldWritable);
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    std::string File(const std::string& name) const { return m_path + "/" + name; }
    const std::string& Path() const { return m_path; }

    // A missing file also reads as empty, so tests that care about the difference ask the file
    // system whether it exists.
    std::string Read(const std::string& name) const
    {
        std::ifstream in(File(name), std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    void Write(const std::string& name, const std::string& content) const
    {
        std::ofstream out(File(name), std::ios::binary | std::ios::trunc);
        out << content;
    }

private:
    std::string m_path;
    std::string m_oldWritable;
};

// The name is relative to the writable path, so a ScratchDataDir must be alive first. Reading
// happens during the call: the returned store already reflects the file on disk, and the caller
// owns it.
inline std::unique_ptr<CVexaKeyValueStore> OpenStore(const std::string& name = "GameData.dat")
{
    return std::unique_ptr<CVexaKeyValueStore>(CVexaKeyValueStore::CreateAndInit({name}));
}
} // namespace persistence_test
