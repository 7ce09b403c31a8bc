// Typed access to the platform's own preferences: small values by key that live outside the
// game's files. Values are texts: bools "true"/"false", ints "%d", unsigned ints "%u"; an
// absent or empty text reads as the caller's default.
#pragma once

#include <string>

class CVexaUserDefaults
{
public:
    struct TInitInfo
    {
    };

    // Creates the platform variant, initialised; the caller owns it.
    static CVexaUserDefaults* CreateAndInit(const TInitInfo& info);

    CVexaUserDefaults() = default;
    virtual ~CVexaUserDefaults();

    virtual bool Init(const TInitInfo& info);
    virtual void End();
    virtual void Synchronize() = 0;
    virtual void SetValueForKey(const char* key, const char* value) = 0;
    virtual void SetValueForKey(const char* key, bool value) = 0;
    virtual void SetValueForKey(const char* key, int value) = 0;
    virtual void SetValueForKey(const char* key, unsigned int value) = 0;
    virtual std::string GetStringForKey(const char* key, const char* defaultValue) = 0;
    virtual bool GetBoolForKey(const char* key, bool defaultValue) = 0;
    virtual int GetIntegerForKey(const char* key, int defaultValue) = 0;
    virtual unsigned int GetUnsignedForKey(const char* key, unsigned int defaultValue) = 0;
    // Whether a (non-empty) value is stored under the key.
    virtual bool CheckKeyValue(const char* key) = 0;
    virtual void DeleteKey(const char* key) = 0;
    // Deletes every known key that begins with the given text.
    virtual void DeleteKeys(const char* key) = 0;
    virtual void DeleteAllKeys() = 0;

    bool IsInitialized() const { return m_bInitialized; }

protected:
    bool m_bInitialized = false;
};
