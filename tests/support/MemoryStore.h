// A key-value store whose file lives in memory: saves are counted, and a new store opened on
// the same file reads what the last save wrote.
#pragma once

#include "server/VexaKeyValueStore.h"

#include <memory>
#include <string>

class MemoryStore : public CVexaKeyValueStore
{
public:
    struct SFile
    {
        bool exists = false;
        std::string content;
        int saves = 0;
        // Saves fail (a full disk) while set.
        bool refuseSaves = false;
    };

    explicit MemoryStore(std::shared_ptr<SFile> file = std::make_shared<SFile>()) : m_file(std::move(file))
    {
        Init({"GameData.dat"});
    }
    ~MemoryStore() override { End(); }

    const std::shared_ptr<SFile>& File() const { return m_file; }
    int Saves() const { return m_file->saves; }

protected:
    bool _LoadFromFile(const std::string&, std::string& out) override
    {
        if (!m_file->exists)
            return false;
        out = m_file->content;
        return true;
    }
    bool _SaveToFile(const std::string&, const std::string& content) override
    {
        if (m_file->refuseSaves)
            return false;
        m_file->exists = true;
        m_file->content = content;
        ++m_file->saves;
        return true;
    }
    std::string _GetSaveFolder() override { return "memory/"; }

private:
    std::shared_ptr<SFile> m_file;
};
