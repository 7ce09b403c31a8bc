/*
 * Measures text for labels without drawing it: a string becomes code points, the code points
 * become line widths, and the widest line and the number of lines become the label's content size.
 * Both label classes send this through the same LayOut and differ only in the advance function
 * they hand it, fixed fractions of the font size for LabelTTF and glyph and kerning tables for
 * LabelBMFont. The tables come from ".fnt" files, parsed once and kept in a cache by full path.
 * Setters that affect the layout end in relayout, which works in one scratch buffer shared by all
 * labels, so its results must be read before another layout starts.
 */
#include "kengine/Label.h"
#include "kengine/Utf8.h"

#include "kengine/Director.h"
#include "kengine/FileUtils.h"
#include "kengine/Log.h"

#include <utf8.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <vector>

namespace kengine
{
namespace
{
// The code points of the text (invalid bytes replaced) into out, through valid; both are
// emptied first and keep their room.
void DecodeUtf8Into(const std::string& text, std::string& valid, std::u32string& out)
{
    // The order matters: utf8to32 throws on malformed input, so the bytes are repaired into valid
    // first and only the repaired copy is converted.
    valid.clear();
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(valid));
    out.clear();
    utf8::utf8to32(valid.begin(), valid.end(), std::back_inserter(out));
}
} // namespace

// Works in strings of its own instead of the shared scratch, so the result stays valid whatever
// labels are laid out later.
std::u32string DecodeUtf8(const std::string& text)
{
    std::string valid;
    std::u32string out;
    DecodeUtf8Into(text, valid, out);
    return out;
}

// Estimated width of a character as a fraction of the font size, with no font file consulted. At
// size 20 a space takes 5, "a" takes 10 and a Hangul syllable 20. LabelTTF multiplies the result
// by its font size.
float TrueTypeAdvance(char32_t c)
{
    // Control characters and DEL take no room. DEL has to be caught here, since the tests below
    // would give it the width of a non-ASCII character.
    if (c < 0x20 || c == 0x7F)
        return 0.0f;
    if (c == ' ')
        return 0.25f;
    if (c < 0x7F)
        return 0.5f;
    // Blocks whose characters fill a full square, mostly CJK, Hangul and fullwidth forms. Anything
    // else beyond ASCII counts as slightly wider than a Latin letter.
    bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
                (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
                (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                (c >= 0xFFE0 && c <= 0xFFE6) || c >= 0x20000;
    return wide ? 1.0f : 0.6f;
}

namespace
{
// Height of one line relative to the font size: a 20 unit font gives lines of 25.
constexpr float kLineHeightFactor = 1.25f;

// Greedy wrapping: breaks at spaces, or inside a word longer than the width. The line widths
// go into lines (emptied first).
void LayOut(const std::u32string& text, float maxWidth, const std::function<float(char32_t, char32_t)>& advance,
            std::vector<float>& lines)
{
    // A maxWidth of 0 or less turns wrapping off, so only '\n' ends a line. Worked case with
    // letters of 10, spaces of 5 and a maxWidth of 40: "ab cd" reaches 35 after "c", and "d" would
    // make 45, so 25 is stored for "ab " and "cd" carries on as a line of 20.
    lines.clear();
    float width = 0;
    float wordWidth = 0;
    // Width of the line up to and including the last space, which is where it can be broken. Zero
    // means that there is no such place on this line.
    float widthBeforeWord = 0;
    char32_t previous = 0;
    auto endLine = [&]
    {
        lines.push_back(width);
        width = wordWidth = widthBeforeWord = 0;
        // Kerning must not reach across a line break, so the next character starts without a
        // predecessor.
        previous = 0;
    };
    for (char32_t c : text)
    {
        if (c == '\n')
        {
            endLine();
            continue;
        }
        float a = advance(previous, c);
        if (c == ' ')
        {
            // Spaces are added without testing the limit, so a space never starts a new line by
            // itself, and trailing spaces count in the stored width.
            width += a;
            widthBeforeWord = width;
            wordWidth = 0;
            previous = c;
            continue;
        }
        // The test for width > 0 lets a character wider than the whole limit stand alone on its
        // line; without it an empty line would be stored first.
        if (maxWidth > 0 && width + a > maxWidth && width > 0)
        {
            // A word moves down whole when it fits a line of its own. One that has already been
            // moved, or began the line, leaves widthBeforeWord at 0 and is cut at the current
            // character instead.
            if (widthBeforeWord > 0 && wordWidth + a <= maxWidth)
            {
                // The word moves to the next line; the spaces before it stay behind.
                lines.push_back(widthBeforeWord);
                // The part of the word measured so far opens the new line; the current character
                // is added to it below.
                width = wordWidth;
            }
            else
            {
                lines.push_back(width);
                width = 0;
                wordWidth = 0;
            }
            widthBeforeWord = 0;
            a = advance(0, c);
        }
        width += a;
        wordWidth += a;
        previous = c;
    }
    // Stores the last line, which no '\n' closed. Text ending in '\n' thus gets a final line of
    // width 0, while empty text has no lines at all.
    if (!text.empty())
        lines.push_back(width);
}

// What a label's layout works in, kept from one layout to the next (the engine runs on one
// thread): a label whose text changes every second lays it out without allocating.
struct SLayoutScratch
{
    std::string valid;
    std::u32string text;
    std::vector<float> lines;
};

// One buffer serves every label of both classes. A caller may use the contents only until the next
// relayout, which overwrites them.
SLayoutScratch& Scratch()
{
    static SLayoutScratch scratch;
    return scratch;
}
} // namespace

// Starts with empty text and no fixed dimensions, so the content size is 0 by 0 until a setter
// brings in text or dimensions.
LabelTTF* LabelTTF::create()
{
    LabelTTF* label = new LabelTTF();
    label->initWithString("", "Helvetica", 12, Size(), kTextAlignmentLeft, kVerticalTextAlignmentTop);
    return createAutoreleased(label);
}

LabelTTF* LabelTTF::create(const char* text, const char* fontName, float fontSize)
{
    return create(text, fontName, fontSize, Size(), kTextAlignmentLeft, kVerticalTextAlignmentTop);
}

LabelTTF* LabelTTF::create(const char* text, const char* fontName, float fontSize, const Size& dimensions,
                           TextAlignment hAlignment, VerticalTextAlignment vAlignment)
{
    LabelTTF* label = new LabelTTF();
    label->initWithString(text, fontName, fontSize, dimensions, hAlignment, vAlignment);
    return createAutoreleased(label);
}

// Null text or a null font name is taken as empty, and the call reports success in every case.
bool LabelTTF::initWithString(const char* text, const char* fontName, float fontSize, const Size& dimensions,
                              TextAlignment hAlignment, VerticalTextAlignment vAlignment)
{
    // Comes before the layout because it hands over an empty rect, which relayout then replaces
    // with the measured one.
    initWithTexture(nullptr, Rect());
    m_fontName = fontName != nullptr ? fontName : "";
    m_fontSize = fontSize;
    m_dimensions = dimensions;
    m_hAlignment = hAlignment;
    m_vAlignment = vAlignment;
    m_string = text != nullptr ? text : "";
    relayout();
    return true;
}

// Setting the same text again costs one comparison and no layout, so callers may do it every
// frame.
void LabelTTF::setString(const char* text)
{
    const char* value = text != nullptr ? text : "";
    if (m_string == value)
        return;
    // Assigning into the existing string can reuse its memory, in keeping with the scratch
    // buffer's aim of not allocating for each change.
    m_string.assign(value);
    relayout();
}

void LabelTTF::setFontName(const char* fontName)
{
    m_fontName = fontName != nullptr ? fontName : "";
    relayout();
}

void LabelTTF::setFontSize(float fontSize)
{
    m_fontSize = fontSize;
    relayout();
}

void LabelTTF::setDimensions(const Size& dimensions)
{
    m_dimensions = dimensions;
    relayout();
}

void LabelTTF::setCropWithEllipsis(bool crop)
{
    if (m_crop == crop)
        return;
    m_crop = crop;
    relayout();
}

// Recomputes the line count, the content size and, with cropping on, the displayed text from the
// current fields. Everything that changes one of its inputs has to call it afterwards.
void LabelTTF::relayout()
{
    float size = m_fontSize;
    SLayoutScratch& scratch = Scratch();
    DecodeUtf8Into(m_string, scratch.valid, scratch.text);
    std::vector<float>& lines = scratch.lines;
    // The predecessor is ignored: these estimated widths have no kerning.
    const auto advance = [size](char32_t, char32_t c) { return TrueTypeAdvance(c) * size; };
    LayOut(scratch.text, m_dimensions.width, advance, lines);
    if (m_crop)
    {
        // The full text is shown unless the steps below shorten it. m_displayed is written here
        // only while cropping is on.
        m_displayed = m_string;
        const float lineHeight = m_fontSize * kLineHeightFactor;
        // Cropping needs a box limited in both directions. The check on lineHeight also keeps a
        // font size of 0 out of the division.
        if (m_dimensions.width > 0 && m_dimensions.height > 0 && lineHeight > 0)
        {
            // Only whole lines count, and at least one is allowed. With font size 20 and a height
            // of 60, 60 / 25 is 2.4 and two lines fit.
            const std::size_t fit = std::max<std::size_t>(1, static_cast<std::size_t>(m_dimensions.height / lineHeight));
            if (lines.size() > fit)
            {
                // Whole code points come off the end until the rest and the ellipsis fit.
                std::u32string kept = scratch.text;
                // Popping first is valid because more than one line can only come from text that
                // is not empty. Each round lays the shortened text out again with its dots, so
                // when the loop ends lines describes what is displayed and the count and size
                // below agree with it. If nothing fits, the dots alone remain.
                do
                {
                    kept.pop_back();
                    std::u32string trial = kept + U"...";
                    LayOut(trial, m_dimensions.width, advance, lines);
                } while (!kept.empty() && lines.size() > fit);
                m_displayed.clear();
                // Encoded from the decoded code points, so a cropped text contains the
                // replacements for invalid bytes, whereas an uncropped one is the string as it was
                // set.
                for (char32_t c : kept)
                    m_displayed += EncodeUtf8(c);
                m_displayed += "...";
            }
        }
    }
    m_lineCount = lines.size();
    float width = lines.empty() ? 0.0f : *std::max_element(lines.begin(), lines.end());
    float height = static_cast<float>(lines.size()) * m_fontSize * kLineHeightFactor;
    // Sizes are rounded up to whole units, so the box is not smaller than the text. A dimension
    // above 0 then replaces the measured one, even where the text is larger.
    Size content(std::ceil(width), std::ceil(height));
    if (m_dimensions.width > 0)
        content.width = m_dimensions.width;
    if (m_dimensions.height > 0)
        content.height = m_dimensions.height;
    setTextureRect(Rect(Point(), content));
}

namespace
{
// Owns one reference to each font in it and gives these up when the program ends.
struct FontMap : std::map<std::string, BMFontConfiguration*>
{
    ~FontMap()
    {
        for (auto& entry : *this)
            entry.second->release();
    }
};

FontMap& FontCache()
{
    // Created on first use, so a font can be requested without depending on the order in which
    // other static objects are set up.
    static FontMap cache;
    return cache;
}

// key=value pairs of one ".fnt" line; values may be quoted.
std::map<std::string, std::string> Fields(const std::string& line)
{
    // Scans for each '=' and reads around it. For ' face="My Font" size=32' the result is face
    // with My Font and size with 32. A key given twice keeps its last value.
    std::map<std::string, std::string> fields;
    std::size_t i = 0;
    while (i < line.size())
    {
        while (i < line.size() && line[i] == ' ')
            ++i;
        std::size_t eq = line.find('=', i);
        if (eq == std::string::npos)
            break;
        std::string key = line.substr(i, eq - i);
        // Words without a '=' land in front of the next key; only the last word before the sign is
        // the key.
        std::size_t space = key.find_last_of(' ');
        if (space != std::string::npos)
            key = key.substr(space + 1);
        i = eq + 1;
        std::string value;
        if (i < line.size() && line[i] == '"')
        {
            std::size_t close = line.find('"', i + 1);
            // An unclosed quote takes the rest of the line. The index then lies past the end,
            // which ends the loop.
            if (close == std::string::npos)
                close = line.size();
            value = line.substr(i + 1, close - i - 1);
            i = close + 1;
        }
        else
        {
            std::size_t end = line.find(' ', i);
            if (end == std::string::npos)
                end = line.size();
            value = line.substr(i, end - i);
            i = end;
        }
        fields[key] = value;
    }
    return fields;
}

float Number(const std::map<std::string, std::string>& fields, const char* key)
{
    // A missing key and a value that is not numeric both give 0, so callers can't tell them from a
    // real 0.
    auto it = fields.find(key);
    return it == fields.end() ? 0.0f : static_cast<float>(std::atof(it->second.c_str()));
}
} // namespace

// The returned font is borrowed: its first reference belongs to the cache, and a caller that keeps
// the font must retain it to survive purgeCache. Failures return null and are not remembered, so
// the next request reads the file again.
BMFontConfiguration* BMFontConfiguration::create(const std::string& fntFile)
{
    std::string full = FileUtils::getInstance()->fullPathForFilename(fntFile);
    auto& cache = FontCache();
    auto it = cache.find(full);
    if (it != cache.end())
        return it->second;
    std::string text;
    if (!FileUtils::getInstance()->getFileData(full, "rb", text))
    {
        Log("BMFontConfiguration: cannot read %s", full.c_str());
        return nullptr;
    }
    std::size_t slash = full.find_last_of('/');
    BMFontConfiguration* configuration = new BMFontConfiguration();
    // The directory is passed with its trailing slash, because parse puts it directly in front of
    // the page's file name.
    if (!configuration->parse(text, slash == std::string::npos ? std::string() : full.substr(0, slash + 1)))
    {
        Log("BMFontConfiguration: %s is not a bitmap font", full.c_str());
        configuration->release();
        return nullptr;
    }
    cache[full] = configuration;
    return configuration;
}

// Drops the cache's references only; a label that retained its font goes on using it. The map has
// to be emptied as well, or its destructor would release the same fonts again.
void BMFontConfiguration::purgeCache()
{
    for (auto& entry : FontCache())
        entry.second->release();
    FontCache().clear();
}

bool BMFontConfiguration::parse(const std::string& text, const std::string& directory)
{
    std::istringstream in(text);
    std::string line;
    bool common = false;
    // Lengths in the file are divided by the content scale, so a lineHeight of 64 becomes 32 at
    // scale 2. Character ids are codes and stay undivided.
    float scale = Director::getInstance()->getContentScaleFactor();
    while (std::getline(in, line))
    {
        // getline leaves the '\r' of Windows line ends in place, where it would become part of an
        // unquoted last value.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::string tag = line.substr(0, line.find(' '));
        std::map<std::string, std::string> fields = Fields(line.substr(tag.size()));
        if (tag == "common")
        {
            common = true;
            m_lineHeight = Number(fields, "lineHeight") / scale;
            m_base = Number(fields, "base") / scale;
        }
        else if (tag == "page" && m_atlasName.empty())
            m_atlasName = directory + fields["file"];
        else if (tag == "char")
        {
            Glyph glyph;
            glyph.xAdvance = Number(fields, "xadvance") / scale;
            glyph.width = Number(fields, "width") / scale;
            glyph.height = Number(fields, "height") / scale;
            glyph.xOffset = Number(fields, "xoffset") / scale;
            glyph.yOffset = Number(fields, "yoffset") / scale;
            // The id passes through a float without loss: floats hold whole numbers exactly up to
            // 16777216, and Unicode ends at 1114111.
            m_glyphs[static_cast<char32_t>(Number(fields, "id"))] = glyph;
        }
        else if (tag == "kerning")
            m_kerning[{static_cast<char32_t>(Number(fields, "first")),
                       static_cast<char32_t>(Number(fields, "second"))}] = Number(fields, "amount") / scale;
    }
    // A "common" line is the one thing a file must have to count as a font; glyphs and pages may
    // be absent.
    return common;
}

// Points into the font's own map, so the result must not be used after the font is released. Null
// means that the font lacks the character.
const BMFontConfiguration::Glyph* BMFontConfiguration::glyph(char32_t codePoint) const
{
    auto it = m_glyphs.find(codePoint);
    return it == m_glyphs.end() ? nullptr : &it->second;
}

float BMFontConfiguration::kerning(char32_t first, char32_t second) const
{
    // The pair is ordered: the value for "AV" says nothing about "VA". Pairs that are not listed
    // need no adjustment.
    auto it = m_kerning.find({first, second});
    return it == m_kerning.end() ? 0.0f : it->second;
}

LabelBMFont::~LabelBMFont()
{
    if (m_configuration != nullptr)
        m_configuration->release();
}

// Has no font yet, so setString and setWidth merely store their values; the first successful
// setFntFile lays them out.
LabelBMFont* LabelBMFont::create()
{
    LabelBMFont* label = new LabelBMFont();
    label->m_anchorPoint = Point(0.5f, 0.5f);
    label->m_cascadeOpacity = true;
    label->m_cascadeColor = true;
    return createAutoreleased(label);
}

LabelBMFont* LabelBMFont::create(const char* text, const char* fntFile, float width, TextAlignment alignment)
{
    LabelBMFont* label = new LabelBMFont();
    if (!label->initWithString(text, fntFile, width, alignment))
    {
        // Deleted directly, since the label has not entered the autorelease pool at this point.
        delete label;
        return nullptr;
    }
    return createAutoreleased(label);
}

bool LabelBMFont::initWithString(const char* text, const char* fntFile, float width, TextAlignment alignment)
{
    m_anchorPoint = Point(0.5f, 0.5f);
    m_cascadeOpacity = true;
    m_cascadeColor = true;
    m_width = width;
    m_alignment = alignment;
    m_string = text != nullptr ? text : "";
    return setFntFile(fntFile);
}

bool LabelBMFont::setFntFile(const char* fntFile)
{
    BMFontConfiguration* configuration = BMFontConfiguration::create(fntFile != nullptr ? fntFile : "");
    // On failure the previous font, file name and layout all remain in use.
    if (configuration == nullptr)
        return false;
    m_fntFile = fntFile;
    // The label takes its own reference to the font borrowed from the cache; the destructor gives
    // it back.
    setRetained(m_configuration, configuration);
    relayout();
    return true;
}

void LabelBMFont::setString(const char* text)
{
    const char* value = text != nullptr ? text : "";
    if (m_string == value)
        return;
    m_string.assign(value);
    relayout();
}

void LabelBMFont::setWidth(float width)
{
    m_width = width;
    relayout();
}

void LabelBMFont::relayout()
{
    if (m_configuration == nullptr)
        return;
    const BMFontConfiguration* font = m_configuration;
    SLayoutScratch& scratch = Scratch();
    DecodeUtf8Into(m_string, scratch.valid, scratch.text);
    std::vector<float>& lines = scratch.lines;
    LayOut(scratch.text, m_width,
           [font](char32_t previous, char32_t c)
           {
               // A character missing from the font adds no advance, but it still takes part in
               // kerning lookups.
               const BMFontConfiguration::Glyph* g = font->glyph(c);
               return (g != nullptr ? g->xAdvance : 0.0f) + (previous != 0 ? font->kerning(previous, c) : 0.0f);
           },
           lines);
    m_lineCount = lines.size();
    float width = lines.empty() ? 0.0f : *std::max_element(lines.begin(), lines.end());
    // The set width is a minimum here: a line that can't be broken below it, such as a single wide
    // glyph, makes the label wider.
    if (m_width > 0)
        width = std::max(width, m_width);
    setContentSize(Size(width, static_cast<float>(lines.size()) * font->getLineHeight()));
}
} // namespace kengine
