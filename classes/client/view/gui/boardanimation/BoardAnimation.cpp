/*
 * Turns the board's design files into animations and font glyphs, and builds text animations from
 * those glyphs. Both files go through ParseArray; dot strings become frames in InitFrame, and the
 * manager keeps the results by ID or character code. It owns the animations it hands out, so their
 * pointers last no longer than its own entries. The authoring path is separate: LoadFromSRCJSON
 * keeps image names, and SaveToJSON encodes those images into the stored form.
 */
#include "view/gui/boardanimation/BoardAnimation.h"

#include "server/TextScrambler.h"
#include "system/Utils.h"
#include "system/core/VexaLogger.h"

#include "kengine/Utf8.h"

#include <cjson/cJSON.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <utility>

CBoardAnimationMgr* CBoardAnimationMgr::ms_pInstance = nullptr;

namespace
{
// A missing key, a value that is no number, and one that is not finite or lies beyond 1e9 either
// way all read as 0, so callers need no error path.
float ReadFloat(const cJSON* json, const char* key)
{
    const cJSON* item = cJSON_GetObjectItem(json, key);
    if (!cJSON_IsNumber(item) || !std::isfinite(item->valuedouble) ||
        std::fabs(item->valuedouble) > 1e9)
        return 0.0f;
    return static_cast<float>(item->valuedouble);
}

// The range is tested before the cast, because converting a double that does not fit an int is
// undefined. Negative values and those above 1e6 give 0; fractions are cut off, 2.9 becoming 2.
int ReadInt(const cJSON* json, const char* key)
{
    const cJSON* item = cJSON_GetObjectItem(json, key);
    if (!cJSON_IsNumber(item) || !std::isfinite(item->valuedouble) || item->valuedouble < 0 ||
        item->valuedouble > 1e6)
        return 0;
    return static_cast<int>(item->valuedouble);
}

std::string ReadString(const cJSON* json, const char* key)
{
    const cJSON* item = cJSON_GetObjectItem(json, key);
    return cJSON_IsString(item) ? item->valuestring : "";
}

// A float as the design files write it: the shortest decimal that reads back as the float
// (0.1, not 0.100000001).
double Written(float value)
{
    // Nine significant digits always identify a float, so only one to eight are tried. The result
    // is parsed again as a double, since widening the float itself would bring the long tail back
    // into the JSON.
    for (int digits = 1; digits < 9; ++digits)
    {
        char shorter[32];
        std::snprintf(shorter, sizeof(shorter), "%.*g", digits, static_cast<double>(value));
        if (std::strtof(shorter, nullptr) == value)
            return std::strtod(shorter, nullptr);
    }
    return static_cast<double>(value);
}

// The array of a design file, scrambled or plain; null (logged) when it is not one.
cJSON* ParseArray(const std::string& text, const char* what)
{
    // The caller owns the returned tree and must cJSON_Delete it.
    std::string plain;
    DecryptString(text, plain);
    cJSON* root = cJSON_ParseWithLength(plain.c_str(), plain.size());
    if (!cJSON_IsArray(root))
    {
        VexaLogger("ERROR", "CBoardAnimationMgr: %s is not a JSON array", what);
        // Text that did not parse leaves root null, which both cJSON_IsArray and cJSON_Delete
        // accept.
        cJSON_Delete(root);
        return nullptr;
    }
    return root;
}
} // namespace

// ---------------------------------------------------------------- CBoardAnimation

void CBoardAnimation::_LoadKeys(const cJSON* json)
{
    m_ID = ReadString(json, "ID");
    m_frameTime = ReadFloat(json, "frameTime");
    m_totalTime = ReadFloat(json, "totalTime");
    m_loopFrame = ReadInt(json, "loopFrame");
    m_moveTime = ReadFloat(json, "moveTime");
    m_moveStart = kengine::Point(ReadFloat(json, "moveInitX"), ReadFloat(json, "moveInitY"));
    m_moveDespl = kengine::Point(ReadFloat(json, "moveDesplX"), ReadFloat(json, "moveDesplY"));
    // A size of 0 means no crop of its own: CBoardLedSprite::Play puts the board's size in its
    // place.
    m_cropRect.size = kengine::Size(0, 0);
    // A move time above 0 is what makes an animation move freely; the files carry no move type, so
    // otherwise the present one stays.
    m_moveType = m_moveTime > 0 ? eMoveFree : m_moveType;
}

void CBoardAnimation::LoadFromJSON(const cJSON* json)
{
    _LoadKeys(json);
    m_frames.clear();
    const cJSON* frames = cJSON_GetObjectItem(json, "frames");
    const cJSON* frame = nullptr;
    if (cJSON_IsArray(frames))
        cJSON_ArrayForEach(frame, frames)
        {
            // An entry that is not a string still adds an empty frame, so the later frames keep
            // the indexes that loopFrame counts by.
            TBoardFrame decoded;
            if (cJSON_IsString(frame))
                CBoardAnimationMgr::InitFrame(decoded, frame->valuestring);
            m_frames.push_back(std::move(decoded));
        }
}

void CBoardAnimation::LoadFromSRCJSON(const cJSON* json)
{
    _LoadKeys(json);
    m_frames.clear();
    m_sourceFrames.clear();
    const cJSON* frames = cJSON_GetObjectItem(json, "frames");
    const cJSON* frame = nullptr;
    if (cJSON_IsArray(frames))
        cJSON_ArrayForEach(frame, frames)
        {
            // An entry that is not a string is kept as an empty name, which SourceImagePath
            // refuses, so SaveToJSON fails on it instead of dropping the frame.
            m_sourceFrames.push_back(cJSON_IsString(frame) ? frame->valuestring : "");
        }
}

cJSON* CBoardAnimation::SaveToJSON() const
{
    cJSON* json = cJSON_CreateObject();
    cJSON_AddStringToObject(json, "ID", m_ID.c_str());
    cJSON_AddNumberToObject(json, "frameTime", Written(m_frameTime));
    cJSON_AddNumberToObject(json, "totalTime", Written(m_totalTime));
    if (m_loopFrame != 0)
        cJSON_AddNumberToObject(json, "loopFrame", m_loopFrame);
    const std::pair<const char*, float> optional[] = {
        {"moveTime", m_moveTime},          {"moveInitX", m_moveStart.x},  {"moveInitY", m_moveStart.y},
        {"moveDesplX", m_moveDespl.x},     {"moveDesplY", m_moveDespl.y},
    };
    // Zeros can be left out because _LoadKeys reads an absent key as 0.
    for (const auto& key : optional)
        if (key.second != 0)
            cJSON_AddNumberToObject(json, key.first, Written(key.second));
    cJSON* frames = cJSON_AddArrayToObject(json, "frames");
    for (std::size_t i = 0; i < m_sourceFrames.size(); ++i)
    {
        const std::string path = CBoardAnimationMgr::SourceImagePath(m_sourceFrames[i]);
        // This reason stands when the path is empty; otherwise GetCodedImage replaces it with its
        // own if it fails.
        std::string error = "the name is empty or absolute, or leads out of the resources";
        const std::string coded = path.empty() ? std::string() : CBoardAnimationMgr::GetCodedImage(path, &error);
        if (coded.empty())
        {
            VexaLogger("ERROR", "CBoardAnimation: animation \"%s\" is not saved: frame %u (\"%s\"): %s", m_ID.c_str(),
                       static_cast<unsigned>(i), m_sourceFrames[i].c_str(), error.c_str());
            // One frame that cannot be coded gives up the whole animation, so no caller receives a
            // shortened one.
            cJSON_Delete(json);
            return nullptr;
        }
        cJSON_AddItemToArray(frames, cJSON_CreateString(coded.c_str()));
    }
    return json;
}

void CBoardAnimation::SetCropRect(const kengine::Rect& rect)
{
    m_cropRect = rect;
    const TBoardFrame* first = m_frames.empty() ? nullptr : &m_frames.front();
    // Without a frame to measure, a side of 0 stays 0.
    if (m_cropRect.size.width == 0 && first != nullptr && !first->empty())
        m_cropRect.size.width = static_cast<float>(first->front().size());
    if (m_cropRect.size.height == 0 && first != nullptr)
        m_cropRect.size.height = static_cast<float>(first->size());
}

// ---------------------------------------------------------------- CBoardTextAnimation

void CBoardTextAnimation::SetText(const std::string& text)
{
    // A space stands in for an empty text, so there is a glyph to look up.
    m_text = text.empty() ? " " : text;
    std::vector<int> units;
    for (const kengine::Utf8Char& c : kengine::SplitUtf8(m_text))
    {
        // The font is keyed by UTF-16 code units, so a character above 0xFFFF becomes a surrogate
        // pair. For U+1F600, v is 0xF600, which gives 0xD83D and 0xDE00.
        if (c.codePoint > 0xFFFF)
        {
            const char32_t v = c.codePoint - 0x10000;
            units.push_back(static_cast<int>(0xD800 + (v >> 10)));
            units.push_back(static_cast<int>(0xDC00 + (v & 0x3FF)));
        }
        else
            units.push_back(static_cast<int>(c.codePoint));
    }
    const CBoardAnimationMgr* mgr = CBoardAnimationMgr::GetInstance();
    auto glyph = [mgr](int code) -> TBoardFrame {
        const TBoardFrame* found = mgr != nullptr ? mgr->GetGlyph(code) : nullptr;
        return found != nullptr ? *found : TBoardFrame();
    };
    TBoardFrame frame = units.empty() ? TBoardFrame() : glyph(units.front());
    for (std::size_t i = 1; i < units.size(); ++i)
    {
        const TBoardFrame next = glyph(units[i]);
        // Each row of the next glyph is appended to the same row of the frame, as far as both have
        // rows; a glyph the font lacks has none and adds nothing.
        for (std::size_t row = 0; row < frame.size() && row < next.size(); ++row)
            frame[row].insert(frame[row].end(), next[row].begin(), next[row].end());
    }
    if (frame.empty())
        frame = glyph(0);
    // There is exactly one frame, even if it has no dots, so the sprite's test for an animation
    // without frames does not refuse a text.
    m_frames.assign(1, frame);
}

// ---------------------------------------------------------------- CBoardAnimationMgr

CBoardAnimationMgr::~CBoardAnimationMgr()
{
    End();
    // Another manager may have taken the place since; only its current holder clears it.
    if (ms_pInstance == this)
        ms_pInstance = nullptr;
}

bool CBoardAnimationMgr::Init()
{
    // Starting again first frees the earlier animations. The results of the two loads are not
    // passed on: Init succeeds without the files, and lookups then return null for what was not
    // loaded.
    End();
    ms_pInstance = this;
    m_initialised = true;
    LoadAnimations();
    LoadFonts();
    return true;
}

// Pointers got earlier from GetAnimation or CreateTextAnim are dead after this, so a sprite still
// playing one must be stopped first.
void CBoardAnimationMgr::End()
{
    // What it owns goes whether or not it was started (animations can be read without Init).
    for (auto& entry : m_animations)
        delete entry.second;
    m_animations.clear();
    for (CBoardTextAnimation* animation : m_textAnims)
        delete animation;
    m_textAnims.clear();
    m_initialised = false;
}

bool CBoardAnimationMgr::LoadAnimations()
{
    std::string text;
    return Utils::ReadFileContents(kAnimationsFile, text) && LoadAnimationsFromText(text);
}

bool CBoardAnimationMgr::LoadFonts()
{
    std::string text;
    return Utils::ReadFileContents(kFontFile, text) && LoadFontsFromText(text);
}

bool CBoardAnimationMgr::LoadAnimationsFromText(const std::string& text)
{
    cJSON* root = ParseArray(text, kAnimationsFile);
    if (root == nullptr)
        return false;
    const cJSON* item = nullptr;
    cJSON_ArrayForEach(item, root)
    {
        if (!cJSON_IsObject(item))
            continue;
        auto* animation = new CBoardAnimation();
        animation->LoadFromJSON(item);
        // A later animation of the same ID replaces the earlier one.
        CBoardAnimation*& slot = m_animations[animation->m_ID];
        // For a new ID the map has just made a null slot, and deleting null does nothing. For a
        // repeated ID, pointers to the earlier animation die here.
        delete slot;
        slot = animation;
    }
    cJSON_Delete(root);
    return true;
}

bool CBoardAnimationMgr::LoadFontsFromText(const std::string& text)
{
    cJSON* root = ParseArray(text, kFontFile);
    if (root == nullptr)
        return false;
    const cJSON* item = nullptr;
    cJSON_ArrayForEach(item, root)
    {
        // Entries with no usable ID are skipped and the load still succeeds. The range test is
        // written as a negation so that a NaN, which fails both comparisons, is skipped as well.
        const cJSON* id = cJSON_GetObjectItem(item, "ID");
        // A character is a UTF-16 code unit.
        if (!cJSON_IsNumber(id) || !(id->valuedouble >= 0 && id->valuedouble <= 0xFFFF))
            continue;
        TBoardFrame frame;
        InitFrame(frame, ReadString(item, "format"));
        m_font[static_cast<int>(id->valuedouble)] = std::move(frame);
    }
    cJSON_Delete(root);
    return true;
}

void CBoardAnimationMgr::InitFrame(TBoardFrame& frame, const std::string& text)
{
    frame.clear();
    std::size_t start = 0;
    // The end position itself is allowed, so a trailing comma adds an empty last row and an empty
    // text gives one row without dots.
    while (start <= text.size())
    {
        const std::size_t comma = text.find(',', start);
        const std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        std::vector<bool> row;
        for (char c : part)
        {
            // "A" is 65 - 48 = 17, binary 010001: the second and sixth dots are lit. "o" gives 63,
            // all six lit.
            const int value = c >= '0' && c <= 'o' ? c - '0' : 0;
            for (int bit = 5; bit >= 0; --bit)
                row.push_back(((value >> bit) & 1) != 0);
        }
        frame.push_back(std::move(row));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
}

std::string CBoardAnimationMgr::SourceImagePath(const std::string& name)
{
    // This must come before the join: behind the folder's name a leading slash would only make an
    // empty part, which is skipped below, and the absolute name would pass as a relative one.
    if (name.empty() || name[0] == '/' || name[0] == '\\' || name.find(':') != std::string::npos)
        return std::string();
    std::string path = std::string(kDesignFolder) + "..\\" + name;
    std::replace(path.begin(), path.end(), '\\', '/');
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size())
    {
        // With no slash left, the end of the path takes its place, and start then moves past it
        // and ends the loop.
        const std::size_t slash = std::min(path.find('/', start), path.size());
        const std::string part = path.substr(start, slash - start);
        if (part == "..")
        {
            // A ".." with nothing left to take off would leave the root. "../x.png" resolves to
            // "common/x.png", while "../../../x.png" is refused.
            if (parts.empty())
                return std::string();
            parts.pop_back();
        }
        else if (!part.empty() && part != ".")
            parts.push_back(part);
        start = slash + 1;
    }
    std::string out;
    for (const std::string& part : parts)
        out += (out.empty() ? "" : "/") + part;
    return out;
}

const CBoardAnimation* CBoardAnimationMgr::GetAnimation(const char* name) const
{
    // The map's keys are std::string, which must not be built from a null pointer.
    if (name == nullptr)
        return nullptr;
    auto it = m_animations.find(name);
    return it != m_animations.end() ? it->second : nullptr;
}

const TBoardFrame* CBoardAnimationMgr::GetGlyph(int code) const
{
    auto it = m_font.find(code);
    return it != m_font.end() ? &it->second : nullptr;
}

CBoardTextAnimation* CBoardAnimationMgr::CreateTextAnim(const CBoardTextAnimation::STextAnimInfo& info)
{
    auto* animation = new CBoardTextAnimation();
    // The crop is set while there are no frames, so a side of 0 stays 0 and later becomes the
    // board's. After SetText it would shrink to the size of the text.
    animation->SetCropRect(info.cropRect);
    animation->m_moveType = info.moveType;
    animation->m_totalTime = info.totalTime;
    animation->SetText(info.text);
    // The manager keeps ownership; the caller gives the animation back with ReleaseTextAnim, or
    // End frees it.
    m_textAnims.push_back(animation);
    return animation;
}

void CBoardAnimationMgr::ReleaseTextAnim(const CBoardTextAnimation* animation)
{
    // Only the addresses are compared, so null or a pointer that is not in the list is ignored.
    for (auto it = m_textAnims.begin(); it != m_textAnims.end(); ++it)
        if (*it == animation)
        {
            delete *it;
            m_textAnims.erase(it);
            return;
        }
}
