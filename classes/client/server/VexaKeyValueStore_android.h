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
    bool _SaveToFile(const std::string& name, const std::string& content) override;
    std::string _GetSaveFolder() override { return std::string(); }
    // A hard link renamed over the backup (a copy where links are refused), so the file and
    // some backup exist at every moment.
    bool _KeepBackup(const std::string& name, const std::string& backupName) override;
    bool _MoveFile(const std::string& name, const std::string& newName) override;

private:
    static std::string _FullPath(const std::string& name);
};
