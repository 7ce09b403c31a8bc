// The preferences through the framework bridge's SetStringForKey and GetStringForKey.
//
// The bridge can store and read a key but cannot list keys or remove one, so deleting
// overwrites the value with the empty text, which reads as absent and survives a restart.
// The keys a delete can reach are the game's known keys and every key written or found
// stored through this object since Init.
#pragma once

#include "server/VexaUserDefaults.h"

#include <set>
#include <string>

class CVexaUserDefaults_android : public CVexaUserDefaults
{
public:
    CVexaUserDefaults_android() = default;
    ~CVexaUserDefaults_android() override;

    void End() override;
    void Synchronize() override;
    void SetValueForKey(const char* key, const char* value) override;
    void SetValueForKey(const char* key, bool value) override;
    void SetValueForKey(const char* key, int value) override;
    void SetValueForKey(const char* key, unsigned int value) override;
    std::string GetStringForKey(const char* key, const char* defaultValue) override;
    bool GetBoolForKey(const char* key, bool defaultValue) override;
    int GetIntegerForKey(const char* key, int defaultValue) override;
    unsigned int GetUnsignedForKey(const char* key, unsigned int defaultValue) override;
    bool CheckKeyValue(const char* key) override;
    void DeleteKey(const char* key) override;
    void DeleteKeys(const char* key) override;
    void DeleteAllKeys() override;

    // The keys of the game that live in the preferences (all but the local backend's
    // "USER_" + user id, which it deletes itself).
    static const char* const ms_knownKeys[];

private:
    void _setValueForKey(const char* key, const char* value);
    bool _getValueForKey(const char* key, std::string& out);

    std::set<std::string> m_touchedKeys;
};
