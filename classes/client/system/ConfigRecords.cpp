// The configuration records: versions, tagged sections, the local, environment and app records.
#include "kengine/Log.h"
#include "system/ConfigJson.h"
#include "system/GlobalConfig.h"

#include <cjson/cJSON.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

using ConfigJson::ReadBool;
using ConfigJson::ReadDouble;
using ConfigJson::ReadInt;
using ConfigJson::ReadString;

// Reads up to three numbers parted by dots. For "1.12.7" the dots at 1 and 4 give "1" and "12",
// and the rest gives "7"; a fourth number would be ignored. Parts that the text does not reach
// keep their values, so empty text changes nothing.
void CGlobalConfig::SVersionInfo::FromString(const std::string& text)
{
    if (text.empty())
        return;
    int* parts[] = {&m_major, &m_minor, &m_patch};
    std::size_t start = 0;
    for (int* part : parts)
    {
        std::size_t dot = text.find('.', start);
        *part =
            std::atoi(text.substr(start, dot == std::string::npos ? std::string::npos : dot - start).c_str());
        if (dot == std::string::npos)
            break;
        start = dot + 1;
    }
}

std::string CGlobalConfig::SVersionInfo::ToString() const
{
    // Three ints of at most 11 characters, two dots and the terminator need 36 bytes, so nothing
    // is cut.
    char text[40];
    std::snprintf(text, sizeof(text), "%d.%d.%d", m_major, m_minor, m_patch);
    return text;
}

bool CGlobalConfig::SVersionedSettings::IsTagValid(const char* tag) const
{
    return tag != nullptr && (std::strcmp(tag, "default") == 0 || std::strcmp(tag, "googleplay") == 0);
}

// Lays one section over what earlier sections left in merged. Single values replace the earlier
// ones and objects are merged member by member: {"a":1,"b":{"x":1,"y":2}} followed by
// {"a":3,"b":{"y":5}} gives {"a":3,"b":{"x":1,"y":5}}. The section is only read; everything put
// into merged is a copy.
bool CGlobalConfig::SVersionedSettings::_MergeSettings(const cJSON* section, cJSON* merged) const
{
    if (!cJSON_IsObject(section) || !cJSON_IsObject(merged))
        return false;
    bool ok = true;
    for (const cJSON* item = section->child; item != nullptr; item = item->next)
    {
        // A null does not erase: the value from an earlier section, or else the reader's default,
        // stays in force.
        if (item->string == nullptr || cJSON_IsNull(item))
            continue;
        // The look-up ignores letter case, so "Max" in a later section replaces "max" from an
        // earlier one.
        cJSON* existing = cJSON_GetObjectItem(merged, item->string);
        if (cJSON_IsArray(item))
        {
            // Added beside an earlier one; look-ups find the earlier.
            cJSON_AddItemToObject(merged, item->string, cJSON_Duplicate(item, true));
        }
        else if (cJSON_IsObject(item))
        {
            if (!cJSON_IsObject(existing))
            {
                cJSON* fresh = cJSON_Duplicate(item, false); // empty, with its name
                if (existing != nullptr)
                    cJSON_ReplaceItemViaPointer(merged, existing, fresh);
                else
                    cJSON_AddItemToObject(merged, item->string, fresh);
                // Replacing frees the old item, so the recursion below must go on with the new
                // one.
                existing = fresh;
            }
            // The call stands before "&& ok" so that the remaining members are still merged after
            // a failure.
            ok = _MergeSettings(item, existing) && ok;
        }
        else if (cJSON_IsBool(item) || cJSON_IsNumber(item) || cJSON_IsString(item))
        {
            // The duplicate carries the member's name along. Replacing by pointer does not set a
            // name, so later look-ups depend on it.
            cJSON* copy = cJSON_Duplicate(item, true);
            if (existing != nullptr)
                cJSON_ReplaceItemViaPointer(merged, existing, copy);
            else
                cJSON_AddItemToObject(merged, item->string, copy);
        }
        else
        {
            ok = false;
        }
    }
    return ok;
}

// Merges the sections whose tag is accepted, in the order they stand in the record, so the later
// one wins where two set the same value. Then LoadSettings reads the result once. With no accepted
// section it still runs, on an empty object, and each record's rule for absent values decides what
// happens.
bool CGlobalConfig::SVersionedSettings::LoadFromSections(const cJSON* sections)
{
    if (!cJSON_IsObject(sections))
        return false;
    cJSON* merged = cJSON_CreateObject(); // "merged_settings"
    bool ok = true;
    for (const cJSON* section = sections->child; section != nullptr; section = section->next)
    {
        if (IsTagValid(section->string))
            ok = _MergeSettings(section, merged) && ok;
    }
    // Runs even after a failed merge, so false can mean that the settings were loaded in part. The
    // tree is deleted right after, so LoadSettings must copy what it needs and keep no pointer
    // into it.
    ok = LoadSettings(merged) && ok;
    cJSON_Delete(merged);
    return ok;
}

// Writes everything as one section tagged "default", which the tag check above accepts on reading.
// The section belongs to object once added; if SaveSettings refuses, it is freed here and object
// stays unchanged.
bool CGlobalConfig::SVersionedSettings::SaveToSections(cJSON* object) const
{
    if (object == nullptr)
        return false;
    cJSON* section = cJSON_CreateObject();
    if (!SaveSettings(section))
    {
        cJSON_Delete(section);
        return false;
    }
    cJSON_AddItemToObject(object, "default", section);
    return true;
}

bool CGlobalConfig::SClientVersions::SaveSettings(cJSON* object) const
{
    cJSON_AddNumberToObject(object, "min_build_version", m_minBuildVersion);
    cJSON_AddNumberToObject(object, "cur_build_version", m_curBuildVersion);
    cJSON_AddStringToObject(object, "cur_game_version", m_curGameVersion.ToString().c_str());
    cJSON_AddStringToObject(object, "app_link", m_appLink.c_str());
    return true;
}

// The current values serve as defaults, so a record that leaves a member out keeps what was known
// before. The version follows the same rule, because FromString ignores empty text.
bool CGlobalConfig::SClientVersions::LoadSettings(const cJSON* merged)
{
    m_minBuildVersion = ReadInt(merged, "min_build_version", m_minBuildVersion);
    m_curBuildVersion = ReadInt(merged, "cur_build_version", m_curBuildVersion);
    m_curGameVersion.FromString(ReadString(merged, "cur_game_version", ""));
    m_appLink = ReadString(merged, "app_link", m_appLink);
    return true;
}

bool CGlobalConfig::SContentVersions::IsTagValid(const char* tag) const
{
    // Sections are tagged with a build number here: with m_localBuildVersion at 120, only the tag
    // "120" matches. The number must be set before the sections are checked.
    return tag != nullptr && std::to_string(m_localBuildVersion) == tag;
}

bool CGlobalConfig::SContentVersions::SaveSettings(cJSON* object) const
{
    cJSON_AddNumberToObject(object, "versionID", m_versionID);
    return true;
}

bool CGlobalConfig::SContentVersions::LoadSettings(const cJSON* merged)
{
    // An absent member gives -2 and not the earlier value, so a version from a previous load does
    // not linger.
    m_versionID = ReadInt(merged, "versionID", -2);
    return true;
}

bool CGlobalConfig::SDeviceSettings::SaveSettings(cJSON* object) const
{
    cJSON_AddNumberToObject(object, "language", m_language);
    cJSON_AddBoolToObject(object, "audio_music", m_audioMusic);
    cJSON_AddBoolToObject(object, "audio_fx", m_audioFx);
    cJSON_AddBoolToObject(object, "notifs_city", m_notifsCity);
    cJSON_AddBoolToObject(object, "notifs_team", m_notifsTeam);
    cJSON_AddBoolToObject(object, "notifs_manage", m_notifsManage);
    return true;
}

// Uses fixed defaults, unlike the client versions: a member left out goes back to -1 or on. A
// switch stored as the number 1 reads as off, since only JSON true counts.
bool CGlobalConfig::SDeviceSettings::LoadSettings(const cJSON* merged)
{
    m_language = ReadInt(merged, "language", -1);
    m_audioMusic = ReadBool(merged, "audio_music", true);
    m_audioFx = ReadBool(merged, "audio_fx", true);
    m_notifsCity = ReadBool(merged, "notifs_city", true);
    m_notifsTeam = ReadBool(merged, "notifs_team", true);
    m_notifsManage = ReadBool(merged, "notifs_manage", true);
    return true;
}

int CGlobalConfig::SAppConfig::SAdsVars::GetInt(const std::string& name, int defaultValue) const
{
    auto it = find(name);
    // The default is for a missing name only. Text that is not a number gives 0, and "12px" gives
    // 12.
    return it != end() ? std::atoi(it->second.c_str()) : defaultValue;
}

float CGlobalConfig::SAppConfig::SAdsVars::GetFloat(const std::string& name, float defaultValue) const
{
    auto it = find(name);
    return it != end() ? static_cast<float>(std::atof(it->second.c_str())) : defaultValue;
}

// Absent device settings leave the current ones alone, while absent build and content versions
// become 0. A failure in the device settings is reported but does not stop the content version
// from being read.
bool CGlobalConfig::SLocalConfig::LoadFromJson(const cJSON* object)
{
    if (!cJSON_IsObject(object))
        return false;
    m_clientVersion.FromString(ConfigJson::ReadString(object, "client_version", ""));
    m_buildVersion = ConfigJson::ReadInt(object, "build_version", 0);
    bool ok = true;
    const cJSON* device = cJSON_GetObjectItem(object, "device_settings");
    if (device != nullptr)
        ok = m_deviceSettings.LoadFromSections(device);
    m_contentVersion = ConfigJson::ReadInt(object, "content_version", 0);
    return ok;
}

// Each member left out is reset to its default, so nothing of an earlier environment survives a
// load.
bool CGlobalConfig::SAppEnvironment::LoadFromJson(const cJSON* object)
{
    if (!cJSON_IsObject(object))
        return false;
    m_appName = ConfigJson::ReadString(object, "appName", "");
    m_appID = ConfigJson::ReadString(object, "appID", "");
    m_serverURL = ConfigJson::ReadString(object, "serverURL", "");
    m_serverMaxBatchSize = ConfigJson::ReadInt(object, "serverMaxBatchSize", 50);
    return true;
}

bool CGlobalConfig::SAppEnvironment::SaveToJson(cJSON* object) const
{
    if (object != nullptr)
        kengine::Log("Not saveable");
    return false;
}

// Loads each group that is present and leaves the others as they were. One bad group makes the
// result false, yet the rest are still loaded, so a false result does not mean that nothing
// changed.
bool CGlobalConfig::SAppConfig::LoadFromJson(const cJSON* object)
{
    if (!cJSON_IsObject(object))
        return false;
    bool ok = true;
    const struct
    {
        const char* name;
        SVersionedSettings* record;
    } groups[] = {{"client_versions", &m_clientVersions},
                  {"content_versions", &m_contentVersions},
                  {"game_settings", &m_gameSettings}};
    for (const auto& group : groups)
    {
        const cJSON* sections = cJSON_GetObjectItem(object, group.name);
        if (sections != nullptr)
            ok = group.record->LoadFromSections(sections) && ok;
    }
    const cJSON* ads = cJSON_GetObjectItem(object, "adsVariables");
    if (cJSON_IsArray(ads))
    {
        // A new list replaces the old one whole, so variables dropped from the record disappear.
        // Without an array the earlier variables stay.
        m_adsVars.clear();
        ok = ConfigJson::ReadTextPairs(ads, m_adsVars) && ok;
    }
    return ok;
}

// Gives text of the form {"default":{"language":-1,"audio_music":true,...}}, the tagged layout
// that LoadFromSections reads. The result of saving is not checked because SaveSettings of this
// record returns true in every case.
std::string CGlobalConfig::DeviceSettingsToText(const SDeviceSettings& settings)
{
    cJSON* root = cJSON_CreateObject();
    settings.SaveToSections(root);
    std::string text = ConfigJson::PrintCompact(root);
    cJSON_Delete(root);
    return text;
}

// The snapshot methods from here on pass the handler's node to the JSON methods above; a null node
// gives false there.
bool CGlobalConfig::SVersionedSettings::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    return SaveToSections(handler.GetNode());
}

bool CGlobalConfig::SVersionedSettings::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    return LoadFromSections(handler.GetNode());
}

bool CGlobalConfig::SLocalConfig::SaveToSnapshot(CDataSnapshot::CObjectItemHandler&) const
{
    // This record can be read from a snapshot but not written to one.
    return false;
}

bool CGlobalConfig::SLocalConfig::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    return LoadFromJson(handler.GetNode());
}

bool CGlobalConfig::SAppEnvironment::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    return SaveToJson(handler.GetNode());
}

bool CGlobalConfig::SAppEnvironment::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    return LoadFromJson(handler.GetNode());
}

bool CGlobalConfig::SAppConfig::SaveToSnapshot(CDataSnapshot::CObjectItemHandler&) const
{
    return false;
}

bool CGlobalConfig::SAppConfig::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    return LoadFromJson(handler.GetNode());
}
