// The local save: text keys to text values, kept in one scrambled file in the data directory
// ("GameData.dat"). The map is the truth between Init and End; the file changes only on
// SaveToFile, which always writes the whole store. Keys and values keep every byte.
//
// Nothing is lost to a bad file: each save first keeps the file it replaces (when it loaded or
// was written by this store) as one backup generation, name + ".bak". A file that does not load
// is moved aside as name + ".corrupt" (replacing an older one) and the backup is loaded instead,
// with an ERROR line; so is the backup when the file is missing.
#pragma once

#include <map>
#include <set>
#include <string>

class CVexaKeyValueStore
{
public:
    struct TInitInfo
    {
        std::string fileName;
    };

    // A store of the platform's kind, initialised; the caller owns it.
    static CVexaKeyValueStore* CreateAndInit(const TInitInfo& info);

    CVexaKeyValueStore() = default;
    CVexaKeyValueStore(const CVexaKeyValueStore&) = delete;
    CVexaKeyValueStore& operator=(const CVexaKeyValueStore&) = delete;
    virtual ~CVexaKeyValueStore();

    // Reads the file (or its backup, see above) when there is one; always true.
    virtual bool Init(const TInitInfo& info);
    virtual void End();
    // True when the file was written; the entries in memory stay either way.
    virtual bool SaveToFile();
    // The files of every store a save of this run failed to write, even when a later save of it
    // succeeded (the host's exit status names them).
    static const std::set<std::string>& GetFailedSaves();

    virtual void SetValueForKey(const std::string& key, const std::string& value);
    virtual void SetValueForKey(const std::string& key, bool value);
    virtual void SetValueForKey(const std::string& key, int value);
    virtual void SetValueForKey(const std::string& key, unsigned int value);
    // Keeps a literal from choosing the bool form.
    void SetValueForKey(const std::string& key, const char* value)
    {
        SetValueForKey(key, std::string(value != nullptr ? value : ""));
    }

    virtual std::string GetStringForKey(const std::string& key, const std::string& def) const;
    // True for exactly "true" or "1".
    virtual bool GetBoolForKey(const std::string& key, bool def) const;
    // The C library's leading-number reading ("12abc" is 12, "abc" is 0).
    virtual int GetIntegerForKey(const std::string& key, int def) const;
    // As above; a leading minus wraps ("-1" is 4294967295).
    virtual unsigned int GetUnsignedForKey(const std::string& key, unsigned int def) const;
    virtual bool CheckKeyValue(const std::string& key) const;
    virtual void DeleteKey(const std::string& key);
    virtual void DeleteAllKeys();

    bool IsInitialised() const { return m_initialised; }
    // True when Init found the file (or its backup) and read it as JSON: not the first start on
    // this device.
    bool IsLoaded() const { return m_loaded; }
    const std::string& GetFileName() const { return m_fileName; }
    const std::map<std::string, std::string>& GetValues() const { return m_values; }

    static const char* const kBackupSuffix;  // ".bak"
    static const char* const kCorruptSuffix; // ".corrupt"

protected:
    virtual bool _LoadFromFile(const std::string& name, std::string& out) = 0;
    // True when the whole content reached the file.
    virtual bool _SaveToFile(const std::string& name, const std::string& content) = 0;
    virtual std::string _GetSaveFolder() = 0;
    // Makes backupName a copy of the file name (replacing an older one); the file stays. False
    // when there is no file or it cannot be copied. The base keeps no backup.
    virtual bool _KeepBackup(const std::string& name, const std::string& backupName);
    // Renames the file, replacing newName. False when it cannot (the base cannot).
    virtual bool _MoveFile(const std::string& name, const std::string& newName);

private:
    static std::set<std::string>& FailedSaves();
    // Unscrambles and reads the text into the entries; false when it is not one JSON value.
    bool _ReadText(const std::string& text, const std::string& fileName);

    std::string m_fileName;
    bool m_initialised = false;
    bool m_loaded = false;
    // The file on disk loaded, or was written by this store: a save may keep it as the backup.
    bool m_fileIsGood = false;
    std::map<std::string, std::string> m_values;
    // The last save's plain and scrambled texts, kept for their room.
    std::string m_plainText;
    std::string m_scrambledText;
};
