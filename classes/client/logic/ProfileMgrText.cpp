/*
 * Turns shield layers into compact text and back: the two ToString overloads write layers through
 * their index in m_colors, and FromString reads them against the same list, so a text keeps its
 * colours only while that list keeps its order.
 */
#include "logic/ProfileMgr.h"

#include "content/GameContentMgr.h"

std::string CProfileMgr::ToString(const Profile::TProfileItem& item) const
{
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    if (content == nullptr || content->FindDefinition<CProfileItemDef>(item.itemId) == nullptr)
        return std::string();
    return std::to_string(item.itemId) + ":" + std::to_string(Profile::ColorIndex(m_colors, item.firstColor)) + "-" +
           std::to_string(Profile::ColorIndex(m_colors, item.secondColor)) + ";";
}

std::string CProfileMgr::ToString(const std::vector<Profile::TProfileItem>& items) const
{
    std::string text;
    for (const Profile::TProfileItem& item : items)
        text += ToString(item);
    return text;
}

std::vector<Profile::TProfileItem> CProfileMgr::FromString(const std::string& text) const
{
    const size_t kLayers = static_cast<size_t>(Profile::TProfileInfo::kMaxShieldItems);
    std::vector<Profile::TProfileItem> items;
    for (const std::string& part : Profile::Split(text, ';'))
    {
        if (items.size() >= kLayers)
            break;
        Profile::TProfileItem item;
        // A trailing ';' may yield an empty part, hence the first test. Layers that parse close
        // ranks: "12:0-1;bad;7:2-2;" puts 12 first and 7 second, and the loop below adds two empty
        // layers.
        if (!part.empty() && Profile::ParseItemText(part, false, m_colors, item))
            items.push_back(item);
    }
    while (items.size() < kLayers)
    {
        Profile::TProfileItem empty;
        empty.firstColor = empty.secondColor = kengine::Color3B::black();
        items.push_back(empty);
    }
    return items;
}
