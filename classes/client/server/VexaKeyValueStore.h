// The local save: text keys to text values, kept in one scrambled file in the data directory
// ("GameData.dat"). The map is the truth between Init and End; the file changes only on
// SaveToFile, which always writes the whole store.
#pragma once

#include <map>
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

    // Reads the file when there is one; always true.
    virtual bool Init(const TInitInfo& info);
    virtual void End();
    virtual void SaveToFile();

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
    // True when Init found the file and read it as JSON: not the first start on this device.
    bool IsLoaded() const { return m_loaded; }
    const std::string& GetFileName() const { return m_fileName; }
    const std::map<std::string, std::string>& GetValues() const { return m_values; }

protected:
    virtual bool _LoadFromFile(const std::string& name, std::string& out) = 0;
    virtual void _SaveToFile(const std::string& name, const std::string& content) = 0;
    virtual std::string _GetSaveFolder() = 0;

private:
    // The plain text with every entry escaped so that it holds no scrambler marker.
    std::string _PrintWithoutMarkers() const;

    std::string m_fileName;
    bool m_initialised = false;
    bool m_loaded = false;
    std::map<std::string, std::string> m_values;
};
