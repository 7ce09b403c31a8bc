// The club looks other players' records carry: a compact shield text, a compact item text and a
// profile object, parts split by lines "----". A shield always reads as four layers; an item
// text that reads prints back to a text that reads the same; a profile that loads saves and
// loads back the same.
#include "FuzzInput.h"

#include "data/ProfileInfo.h"
#include "logic/ProfileMgr.h"

#include <cjson/cJSON.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
std::vector<std::string> Parts(const std::string& text)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (true)
    {
        const size_t at = text.find("\n----\n", start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            return parts;
        start = at + 6;
    }
}

std::string Print(const Profile::TProfileInfo& info)
{
    cJSON* node = info.SaveToJSON();
    char* text = cJSON_PrintUnformatted(node);
    const std::string out = text != nullptr ? text : "";
    cJSON_free(text);
    cJSON_Delete(node);
    return out;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<std::string> parts = Parts(fuzzsupport::Text(data, size));
    const std::vector<kengine::Color3B> colors = {kengine::Color3B(0, 0, 0), kengine::Color3B(20, 160, 150),
                                                  kengine::Color3B(240, 170, 20)};
    CProfileMgr manager;
    if (manager.FromString(parts[0]).size() != static_cast<size_t>(Profile::TProfileInfo::kMaxShieldItems))
        abort(); // a shield is always four layers

    if (parts.size() > 1)
    {
        Profile::TProfileItem item;
        if (item.FromString(parts[1], colors))
        {
            Profile::TProfileItem again;
            if (!again.FromString(item.ToString(colors), colors) || again.itemId != item.itemId)
                abort(); // what an item prints does not read back
        }
    }

    if (parts.size() > 2)
    {
        cJSON* node = cJSON_Parse(parts[2].c_str());
        Profile::TProfileInfo info;
        info.LoadFromJSON(node);
        cJSON_Delete(node);
        const std::string once = Print(info);
        cJSON* reread = cJSON_Parse(once.c_str());
        Profile::TProfileInfo again;
        again.LoadFromJSON(reread);
        cJSON_Delete(reread);
        if (Print(again) != once)
            abort(); // a profile saved twice differs
    }
    return 0;
}
