/*
 * Loads the game's settings in two stages and holds them for the screens and managers that ask.
 * The first stage reads local files and the device's key-value store at once, and belongs before
 * the second because it sets the build version that picks the content section. The second asks the
 * storage manager for the server's configuration and ends in a callback that swaps the loaded copy
 * in and resolves the result handed to the caller. The store and the storage manager are borrowed
 * pointers, not deleted here.
 */
#include "system/GlobalConfig.h"

#include "kengine/Log.h"
#include "server/VexaKeyValueStore.h"
#include "server/VexaStorageMgr.h"
#include "system/ConfigJson.h"
#include "system/Utils.h"
#include "system/core/VexaLogger.h"

#include <cjson/cJSON.h>

#include <cstdlib>

namespace
{
CGlobalConfig* s_pInstance = nullptr;

const char* const kLocalConfigFile = "common/config.json";
const char* const kDeviceSettingsKey = "device_settings";

// Reads and parses a whole local file; null (logged) when it cannot be read or parsed.
cJSON* ReadJsonFile(const std::string& path)
{
    std::string text;
    if (!Utils::ReadFileContents(path, text))
        return nullptr;
    cJSON* root = cJSON_Parse(text.c_str());
    if (root == nullptr)
        VexaLogger("ERROR", "CGlobalConfig: %s is not valid JSON", path.c_str());
    return root;
}

} // namespace

CGlobalConfig::CGlobalConfig() = default;

CGlobalConfig::~CGlobalConfig()
{
    // A load still in flight would otherwise call back into a destroyed object.
    if (m_pWaiting != nullptr)
        m_pWaiting->RemoveOnReadyDelegatesOf(this);
    End();
    if (s_pInstance == this)
        s_pInstance = nullptr;
}

CGlobalConfig* CGlobalConfig::GetInstance()
{
    if (s_pInstance != nullptr)
        return s_pInstance;
    // Built on the first call made without a current instance and kept until the program ends;
    // later calls come back to it once the current instance is destroyed.
    static CGlobalConfig fallback;
    return &fallback;
}

void CGlobalConfig::SetInstance(CGlobalConfig* instance)
{
    s_pInstance = instance;
}

bool CGlobalConfig::Init()
{
    End();
    m_initialised = true;
    if (!InitLocalConfig())
        End();
    return m_initialised;
}

void CGlobalConfig::End()
{
    m_initialised = false;
}

bool CGlobalConfig::InitLocalConfig()
{
    bool ok = false;
    if (cJSON* local = ReadJsonFile(kLocalConfigFile))
    {
        ok = m_localConfig.LoadFromJson(local);
        cJSON_Delete(local);
    }
    // Set after the file is read, so this value wins over the one in the file and the path below
    // becomes "common/environment.PRO.json".
    m_localConfig.m_environment = "PRO";
    // With a build version of 42, only the section tagged "42" of the content versions is accepted
    // later.
    m_appConfig.m_contentVersions.m_localBuildVersion = m_localConfig.m_buildVersion;

    bool envOk = false;
    if (cJSON* env = ReadJsonFile("common/environment." + m_localConfig.m_environment + ".json"))
    {
        envOk = m_environment.LoadFromJson(env);
        cJSON_Delete(env);
    }

    // This step runs even when a file above failed; only the combined answer makes Init fall back
    // to End.
    bool restored = RestoreDeviceSettings(m_localConfig.m_deviceSettings);
    m_appConfigLoaded = false;
    return ok && envOk && restored;
}

CVexaLatentResult* CGlobalConfig::LoadAppConfig()
{
    if (m_appConfigResult.IsPending())
        return CVexaLatentResult::FailedResult(-1);
    m_appConfigResult.Init();
    if (m_pStorage == nullptr)
    {
        VexaLogger("ERROR", "CGlobalConfig::LoadAppConfig: no storage manager");
        m_appConfigResult.Resolve(false, -1);
        return &m_appConfigResult;
    }
    // Sections merge over the values held now; the copy keeps them whole if the load fails.
    m_loadingAppConfig = m_appConfig;
    m_pWaiting = m_pStorage->LoadEntity("appConfig", "", "singleton", &m_loadingAppConfig);
    m_pWaiting->AddOnReadyDelegate(this, &CGlobalConfig::_OnAppConfigLoadedCB);
    return &m_appConfigResult;
}

void CGlobalConfig::_OnAppConfigLoadedCB(CVexaLatentObject* result)
{
    // Cleared first: the load is over, so the destructor has nothing left to detach from.
    m_pWaiting = nullptr;
    if (result->GetStatus() != eLatentSucceeded)
    {
        m_appConfigResult.Resolve(false, -1);
        return;
    }
    m_appConfig = m_loadingAppConfig;
    m_appConfigLoaded = true;
    m_appConfigResult.Resolve(true);
}

bool CGlobalConfig::RestoreDeviceSettings(SDeviceSettings& settings)
{
    if (m_pKeyValueStore == nullptr)
        return true;
    std::string text = m_pKeyValueStore->GetStringForKey(kDeviceSettingsKey, "");
    if (text.empty())
        return true;
    cJSON* root = cJSON_Parse(text.c_str());
    // Loading into a copy keeps a half-read record from reaching the caller's settings.
    SDeviceSettings loaded = settings;
    const bool ok = root != nullptr && loaded.LoadFromSections(root);
    // cJSON_Delete accepts null, which is what a text that did not parse leaves here.
    cJSON_Delete(root);
    if (ok)
    {
        settings = loaded;
        return true;
    }
    // A file on the device must not stop every start: the defaults stay and the next store of
    // the settings writes them whole.
    VexaLogger("ERROR", "CGlobalConfig: stored device settings do not load; dropped, the defaults are used");
    m_pKeyValueStore->DeleteKey(kDeviceSettingsKey);
    return true;
}

void CGlobalConfig::StoreDeviceSettings(const SDeviceSettings& settings)
{
    if (m_pKeyValueStore == nullptr)
    {
        VexaLogger("ERROR", "CGlobalConfig::StoreDeviceSettings: no key-value store");
        return;
    }
    m_pKeyValueStore->SetValueForKey(kDeviceSettingsKey, DeviceSettingsToText(settings));
    m_pKeyValueStore->SaveToFile();
}

bool CGlobalConfig::SaveToSnapshot(CDataSnapshot::CObjectItemHandler&) const
{
    return true;
}

bool CGlobalConfig::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    return LoadFromJson(handler.GetNode());
}

bool CGlobalConfig::LoadFromJson(const cJSON* object)
{
    const cJSON* custom = cJSON_GetObjectItem(object, "custom2");
    if (cJSON_IsArray(custom))
        ConfigJson::ReadTextPairs(custom, m_customValues);
    const cJSON* versions = cJSON_GetObjectItem(object, "contentVersions");
    const cJSON* pair = nullptr;
    // A null array makes the loop run zero times. A pair such as ["cards", 7] sets "cards" to 7; a
    // pair with a wrong type is skipped, and names not listed keep their earlier version.
    cJSON_ArrayForEach(pair, (cJSON_IsArray(versions) ? versions : nullptr))
    {
        const cJSON* name = cJSON_GetArrayItem(pair, 0);
        const cJSON* version = cJSON_GetArrayItem(pair, 1);
        if (cJSON_IsString(name) && cJSON_IsNumber(version))
            m_contentVersionsByName[name->valuestring] = version->valueint;
    }
    return true;
}
