// The store's file in the engine's writable data directory.
#pragma once

#include "server/VexaKeyValueStore.h"

class CVexaKeyValueStore_android : public CVexaKeyValueStore
{
protected:
    // The file's first line (the store never writes a line break).
    bool _LoadFromFile(const std::string& name, std::string& out) override;
    // Writes a temporary file beside the store's, flushes it to disk and renames it over the
    // old one, so a save cut short leaves the previous file whole.
    void _SaveToFile(const std::string& name, const std::string& content) override;
    std::string _GetSaveFolder() override { return std::string(); }

private:
    static std::string _FullPath(const std::string& name);
};
