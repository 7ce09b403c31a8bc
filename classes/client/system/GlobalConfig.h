// Every setting the game reads at run time: the local configuration file, the environment file
// it names, the player's device settings (kept in the key-value store) and the server's
// application configuration (client and content versions, the game settings, ad variables).
//
// Settings groups of the application configuration and the device settings are objects of
// sections keyed by a tag; the sections whose tag the record accepts are merged in the order
// they stand, later values replacing earlier ones key by key:
//   {"default": {"chat_maxUsers": 80}, "googleplay": {"chat_maxUsers": 120}, "ios": {...}}
#pragma once

#include "server/DataSnapshot.h"
#include "system/core/VexaLatentObject.h"

#include <map>
#include <string>

struct cJSON;
class CVexaKeyValueStore;
class CVexaStorageMgr;

class CGlobalConfig : public IStorableObject
{
public:
    struct SVersionInfo
    {
        int m_major = 0;
        int m_minor = 0;
        int m_patch = 0;

        // Splits at "." and sets the parts present, in order, with atoi; "" changes nothing.
        void FromString(const std::string& text);
        std::string ToString() const;
    };

    // A settings record read from tagged sections.
    struct SVersionedSettings : IStorableObject
    {
        // The handler's object of sections (LoadFromSections / SaveToSections).
        bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
        bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;

        virtual bool IsTagValid(const char* tag) const;
        // Writes the record's keys into object; false when the record is not saveable.
        virtual bool SaveSettings(cJSON* object) const = 0;
        // Reads the record's keys from the merged object.
        virtual bool LoadSettings(const cJSON* merged) = 0;
        // Merges one section into the working object: scalars replace their key (numbers
        // keep their full value), objects merge recursively, an array is added as a copy
        // (an array added earlier under the same key stays the one read), nulls are skipped.
        virtual bool _MergeSettings(const cJSON* section, cJSON* merged) const;

        // The record's object of sections: merge the valid ones, then LoadSettings.
        bool LoadFromSections(const cJSON* sections);
        // Writes the record as the single section "default" into object.
        bool SaveToSections(cJSON* object) const;
    };

    struct SClientVersions : SVersionedSettings
    {
        int m_minBuildVersion = 0;
        int m_curBuildVersion = 0;
        SVersionInfo m_curGameVersion;
        std::string m_appLink;

        bool SaveSettings(cJSON* object) const override;
        // A missing key keeps the current value.
        bool LoadSettings(const cJSON* merged) override;
    };

    struct SContentVersions : SVersionedSettings
    {
        int m_versionID = -2;
        // The local build version: the only valid tag is its decimal text.
        int m_localBuildVersion = 0;

        bool IsTagValid(const char* tag) const override;
        bool SaveSettings(cJSON* object) const override;
        bool LoadSettings(const cJSON* merged) override;
    };

    struct SDeviceSettings : SVersionedSettings
    {
        int m_language = -1;
        bool m_audioMusic = true;
        bool m_audioFx = true;
        bool m_notifsCity = true;
        bool m_notifsTeam = true;
        bool m_notifsManage = true;

        bool SaveSettings(cJSON* object) const override;
        bool LoadSettings(const cJSON* merged) override;
    };

    // The game's tuning table; fields are named m_ + the key they are read from.
    struct SGameSettings : SVersionedSettings
    {
        int m_sponsorLvl = 10;
        int m_sponsorInvitations = 10;
        int m_sponsorRewardPDef = 5147;
        std::string m_sponsorReward = "5010:1";
        int m_chat_maxUsers = 100;
        int m_chat_ticksToUpdateInside = 5;
        int m_chat_ticksToUpdateOutside = 20;
        int m_chat_ticksToRefresh = 60;
        int m_chat_maxLifeTime = 86400;
        int m_chat_maxChatLines = 200;
        bool m_league_oldPLayers = true;
        int m_league_resultsTime = 0;
        int m_league_playTime = 1800;
        // The league filler places other users (no settings key names it: off).
        bool m_league_realPlayers = false;
        int m_accountCreationGems = 50;
        int m_ranking_maxUsers = 200;
        int m_ranking_updateTime = 86400;
        int m_rankingAssoc_maxUsers = 50;
        int m_rankingAssoc_updateTime = 3600;
        int m_socialNotifications_UpdateTicks = 1800;
        int m_socialNotifications_ExpirationSeconds = 43200;
        int m_duelsMaxLifeTime = 259200;
        int m_duelMaxUsersToFind = 16;
        int m_duelMaxReports = 20;
        int m_duelMeritScaleFactor = 4;
        double m_associationRequestLifetime = 1209600000.0; // milliseconds
        double m_blackBoardExpiration = 1209600000.0;       // milliseconds
        double m_chatLogExpiration = 5184000000.0;          // milliseconds
        double m_leagueExpiration = 1209600000.0;           // milliseconds
        int m_eventsMaxLifetime = 1209600;
        std::string m_ZRPrivacyURL;
        std::string m_registerNewMailTemplate = "welcome";
        std::string m_registerNewMailUnderageTemplate = "welcome_underage";
        std::string m_changePasswordMailTemplate = "reset_password";
        std::string m_changePasswordMailUnderageTemplate = "reset_password_underage";
        int m_maxSimultaneousOffers = 40;
        std::string m_app_pro;
        std::string m_content_link;
        std::string m_domain_link;
        std::string m_support_link;
        std::string m_terms_link;
        std::string m_privacity_link;
        int m_recalculateActiveUsersSeconds = 86400;
        int m_activeUserTimeInSeconds = 1296000;
        int m_occupancyMedium = 10000;
        int m_occupancyHigh = 30000;
        int m_occupancyFull = 35000;
        int m_currentTCVersion = 0;
        int m_deadlineTCTS = 0;
        int m_mailDefaultExpireSeconds = 2592000;
        int m_mailExpireAdditionalSeconds = 86400;
        int m_numSessionsForNonBuyerOfferPopup = 4;
        int m_numSessionsForStarterPackOffer = 2;
        int m_numSessionsForStarterPackOfferReminder = 3;
        int m_starterPackOfferExpireSeconds = 129600;
        int m_starterPackId = 5450;
        int m_starterPackOffer = 90;
        bool m_universeFussion = false;
        int m_maxServerTimeDiscrepancy = 300;

        SGameSettings();

        // The base of the content update addresses: "content_link" followed by "app_pro".
        std::string GetContentAddressBase() const { return m_content_link + m_app_pro; }

        // Writes nothing; logs "Not saveable" when given an object.
        bool SaveSettings(cJSON* object) const override;
        // Every key absent from merged takes its default.
        bool LoadSettings(const cJSON* merged) override;
    };

    struct SLocalConfig : IStorableObject
    {
        // Not saved anywhere: writes nothing and answers false.
        bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
        bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;

        SVersionInfo m_clientVersion;
        int m_buildVersion = 0;
        std::string m_environment = "PRO";
        SDeviceSettings m_deviceSettings;
        int m_contentVersion = 0;

        bool LoadFromJson(const cJSON* object);
    };

    struct SAppEnvironment : IStorableObject
    {
        bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
        bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;

        std::string m_appName;
        std::string m_appID;
        std::string m_serverURL;
        int m_serverMaxBatchSize = 50;

        bool LoadFromJson(const cJSON* object);
        // Writes nothing; logs "Not saveable" when given an object.
        bool SaveToJson(cJSON* object) const;
    };

    struct SAppConfig : IStorableObject
    {
        struct SAdsVars : std::map<std::string, std::string>
        {
            // atoi / atof of the value stored under name, or the default when absent.
            int GetInt(const std::string& name, int defaultValue) const;
            float GetFloat(const std::string& name, float defaultValue) const;
        };

        SClientVersions m_clientVersions;
        SContentVersions m_contentVersions;
        SGameSettings m_gameSettings;
        SAdsVars m_adsVars;

        const char* GetStorageKey() const override { return "app_config"; }
        // Writes nothing and answers false.
        bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
        bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;
        // Reads the entity's object (the member under "app_config"): the three settings groups
        // and "adsVariables", which replaces the whole ad map only when it is an array.
        bool LoadFromJson(const cJSON* object);
    };

    CGlobalConfig();
    ~CGlobalConfig() override;
    CGlobalConfig(const CGlobalConfig&) = delete;
    CGlobalConfig& operator=(const CGlobalConfig&) = delete;

    // The instance made current with SetInstance (the system manager's), or a process-wide
    // default one when none is.
    static CGlobalConfig* GetInstance();
    static void SetInstance(CGlobalConfig* instance);

    // The store that keeps the device settings (the game service's); may be null.
    void SetKeyValueStore(CVexaKeyValueStore* store) { m_pKeyValueStore = store; }
    CVexaKeyValueStore* GetKeyValueStore() const { return m_pKeyValueStore; }

    // The storage manager the application configuration is loaded through.
    void SetStorageMgr(CVexaStorageMgr* storage) { m_pStorage = storage; }

    virtual bool Init();
    virtual void End();
    bool IsInitialised() const { return m_initialised; }

    // Loads the server singleton "appConfig"/"singleton"; the shared failed result (-1) while a
    // load is pending. A failed load keeps every previous value.
    CVexaLatentResult* LoadAppConfig();

    // Reads "common/config.json", the environment file and the stored device settings.
    bool InitLocalConfig();
    // Reads "device_settings" from the key-value store over settings; an empty or absent value
    // keeps them. False when the stored text does not parse or load.
    bool RestoreDeviceSettings(SDeviceSettings& settings);
    // Stores the settings under "device_settings" and saves the store's file at once.
    void StoreDeviceSettings(const SDeviceSettings& settings);

    const char* GetStorageKey() const override { return "gc"; }
    // Writes nothing.
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;
    // Reads the arrays "custom2" ([key, text] pairs) and "contentVersions" ([name, int]).
    bool LoadFromJson(const cJSON* object);

    // The compact JSON text of device settings as stored: {"default":{...all six keys...}}.
    static std::string DeviceSettingsToText(const SDeviceSettings& settings);

    SLocalConfig& GetLocalConfig() { return m_localConfig; }
    const SLocalConfig& GetLocalConfig() const { return m_localConfig; }
    SDeviceSettings& GetDeviceSettings() { return m_localConfig.m_deviceSettings; }
    const SAppEnvironment& GetEnvironment() const { return m_environment; }
    SAppConfig& GetAppConfig() { return m_appConfig; }
    const SAppConfig& GetAppConfig() const { return m_appConfig; }
    const SGameSettings& GetGameSettings() const { return m_appConfig.m_gameSettings; }
    const std::map<std::string, std::string>& GetCustomValues() const { return m_customValues; }
    const std::map<std::string, int>& GetContentVersionsByName() const { return m_contentVersionsByName; }
    bool IsAppConfigLoaded() const { return m_appConfigLoaded; }

protected:
    bool m_initialised = false;
    SLocalConfig m_localConfig;
    SAppEnvironment m_environment;
    SAppConfig m_appConfig;
    std::map<std::string, std::string> m_customValues;
    std::map<std::string, int> m_contentVersionsByName;
    CVexaLatentResult m_appConfigResult;
    bool m_appConfigLoaded = false;
    CVexaKeyValueStore* m_pKeyValueStore = nullptr;
    CVexaStorageMgr* m_pStorage = nullptr;

private:
    void _OnAppConfigLoadedCB(CVexaLatentObject* result);

    // The configuration being loaded; it becomes the current one when the load succeeds.
    SAppConfig m_loadingAppConfig;
    // The storage result of a load in flight (detached by the destructor).
    CVexaLatentObject* m_pWaiting = nullptr;
};
