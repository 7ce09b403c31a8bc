#include "system/LocalizationMgr.h"

#include "kengine/Log.h"

#include <algorithm>

CLocalizationMgr* CLocalizationMgr::GetInstance()
{
    static CLocalizationMgr instance;
    return &instance;
}

std::string CLocalizationMgr::_LocalizeLabel(const char* id, const TTextTable& table)
{
    std::string key = id != nullptr ? id : "";
    auto it = table.find(key);
    if (it != table.end())
        return it->second;
    key.erase(std::remove(key.begin(), key.end(), '%'), key.end());
    kengine::Log("Warning:CVexaLocalization::Localize Cant find localization ID:%s", key.c_str());
    return "(" + key + ")";
}

std::string CLocalizationMgr::Localize(const char* id) const
{
    if (id == nullptr || *id == '\0')
        return std::string();
    std::string text = _LocalizeLabel(id, m_texts);
    for (std::size_t pos = text.find("\\n"); pos != std::string::npos; pos = text.find("\\n", pos + 1))
        text.replace(pos, 2, "\n");
    return text;
}

std::string CLocalizationMgr::Localize(std::string id) const
{
    return Localize(id.c_str());
}
