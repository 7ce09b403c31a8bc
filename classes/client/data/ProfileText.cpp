// The compact text of one profile item, "id:ci1-ci2:scale;", as other players' records carry it.
// Outside data: every part is checked and every number range-checked; a text that does not
// match leaves the item as it was and answers false.
#include "data/ProfileInfo.h"
#include "system/Utils.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace Profile
{
bool ParseInt(const std::string& text, int& out)
{
    return Utils::ParseInt(text, out);
}

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (true)
    {
        const size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            return parts;
        start = at + 1;
    }
}

int ColorIndex(const std::vector<kengine::Color3B>& colors, const kengine::Color3B& color)
{
    for (size_t i = 0; i < colors.size(); ++i)
    {
        if (colors[i] == color)
            return static_cast<int>(i);
    }
    return -1;
}

kengine::Color3B ColorFromIndex(const std::vector<kengine::Color3B>& colors, int index)
{
    if (index < 0 || index >= static_cast<int>(colors.size()))
        return kengine::Color3B::black();
    return colors[static_cast<size_t>(index)];
}

bool ParseItemText(const std::string& text, bool withScale, const std::vector<kengine::Color3B>& colors,
                   TProfileItem& item)
{
    const std::vector<std::string> parts = Split(text, ':');
    if (parts.size() < 2 || parts.size() > 3)
        return false;
    // "ci1-ci2"; an index may be -1 (a colour not in the list), so the separator is the first
    // "-" after the first character.
    const size_t dash = parts[1].size() > 1 ? parts[1].find('-', 1) : std::string::npos;
    int id = 0;
    int first = 0;
    int second = 0;
    if (dash == std::string::npos || !ParseInt(parts[0], id) || !ParseInt(parts[1].substr(0, dash), first) ||
        !ParseInt(parts[1].substr(dash + 1), second))
        return false;
    float scale = 1.0f;
    if (withScale && parts.size() == 3)
    {
        char* end = nullptr;
        const double value = std::strtod(parts[2].c_str(), &end);
        if (parts[2].empty() || end != parts[2].c_str() + parts[2].size() || !(value >= 0.0 && value <= 100.0))
            return false;
        scale = static_cast<float>(value);
    }
    item.itemId = id;
    item.firstColor = ColorFromIndex(colors, first);
    item.secondColor = ColorFromIndex(colors, second);
    item.scale = scale;
    return true;
}

std::string TProfileItem::ToString(const std::vector<kengine::Color3B>& colors) const
{
    char text[96];
    std::snprintf(text, sizeof(text), "%d:%d-%d:%.2f;", itemId, ColorIndex(colors, firstColor),
                  ColorIndex(colors, secondColor), static_cast<double>(scale));
    return text;
}

bool TProfileItem::FromString(const std::string& text, const std::vector<kengine::Color3B>& colors)
{
    if (text.empty())
        return true;
    // One item's text may end with its own ";".
    const std::string body = text.back() == ';' ? text.substr(0, text.size() - 1) : text;
    return ParseItemText(body, true, colors, *this);
}
} // namespace Profile
