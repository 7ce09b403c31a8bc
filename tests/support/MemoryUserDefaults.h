// Platform preferences held in memory, typed as the platform keeps them (bools "true"/"false",
// numbers in decimal); an absent key gives the caller's default. Synchronisations are counted.
#pragma once

#include "server/VexaUserDefaults.h"

#include <cstdlib>
#include <map>
#include <string>

namespace testsupport
{
// Each typed setter turns its value into text and passes it to the text setter, and each typed
// getter parses what GetStringForKey returns. One map therefore holds a single text per key, and a
// key may be read back as another type than it was written with.
class CMemoryUserDefaults : public CVexaUserDefaults
{
public:
    void Synchronize() override { ++m_nSyncs; }
    void SetValueForKey(const char* key, const char* value) override
    {
        // A null key is dropped here, while a null value is stored as empty text. The key then
        // counts as present, so GetIntegerForKey gives 0 for it and not the caller's default.
        if (key)
            m_values[key] = value ? value : "";
    }
    void SetValueForKey(const char* key, bool value) override
    {
        SetValueForKey(key, value ? "true" : "false");
    }
    void SetValueForKey(const char* key, int value) override
    {
        SetValueForKey(key, std::to_string(value).c_str());
    }
    void SetValueForKey(const char* key, unsigned int value) override
    {
        SetValueForKey(key, std::to_string(value).c_str());
    }
    std::string GetStringForKey(const char* key, const char* defaultValue) override
    {
        auto it = m_values.find(key ? key : "");
        return it == m_values.end() ? std::string(defaultValue ? defaultValue : "") : it->second;
    }
    bool GetBoolForKey(const char* key, bool defaultValue) override
    {
        const std::string v = GetStringForKey(key, defaultValue ? "true" : "false");
        // "1" is accepted too, so a flag written through the int setter as 1 reads as true. Other
        // stored text, such as "2" or "", reads as false whatever the default.
        return v == "true" || v == "1";
    }
    int GetIntegerForKey(const char* key, int defaultValue) override
    {
        return std::atoi(GetStringForKey(key, std::to_string(defaultValue).c_str()).c_str());
    }
    unsigned int GetUnsignedForKey(const char* key, unsigned int defaultValue) override
    {
        // Parsed as unsigned long so that values above the int range survive: 4000000000 is stored
        // as that text and comes back unchanged.
        return static_cast<unsigned>(
            std::strtoul(GetStringForKey(key, std::to_string(defaultValue).c_str()).c_str(), nullptr, 10));
    }
    bool CheckKeyValue(const char* key) override { return m_values.count(key ? key : "") != 0; }
    void DeleteKey(const char* key) override { m_values.erase(key ? key : ""); }
    void DeleteKeys(const char*) override {}
    void DeleteAllKeys() override { m_values.clear(); }

    std::map<std::string, std::string> m_values;
    int m_nSyncs = 0;
};
} // namespace testsupport
