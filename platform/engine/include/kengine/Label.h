// Text labels with a deterministic layout: TrueType labels measure each code point by a fixed
// share of the font size, bitmap-font labels by the font file's advances (docs/engine.md).
#pragma once

#include "kengine/LabelProtocol.h"
#include "kengine/Sprite.h"

#include <map>
#include <string>
#include <utility>

namespace kengine
{
enum TextAlignment
{
    kTextAlignmentLeft = 0,
    kTextAlignmentCenter = 1,
    kTextAlignmentRight = 2,
};

enum VerticalTextAlignment
{
    kVerticalTextAlignmentTop = 0,
    kVerticalTextAlignmentCenter = 1,
    kVerticalTextAlignmentBottom = 2,
};

// The code points of a UTF-8 text; invalid bytes become U+FFFD.
std::u32string DecodeUtf8(const std::string& text);

// Advance of one code point in a TrueType label, as a share of the font size.
float TrueTypeAdvance(char32_t codePoint);

class LabelTTF : public Sprite, public LabelProtocol
{
public:
    static LabelTTF* create();
    static LabelTTF* create(const char* text, const char* fontName, float fontSize);
    // A zero width means one line per text line; a zero height grows with the text.
    static LabelTTF* create(const char* text, const char* fontName, float fontSize, const Size& dimensions,
                            TextAlignment hAlignment,
                            VerticalTextAlignment vAlignment = kVerticalTextAlignmentTop);
    bool initWithString(const char* text, const char* fontName, float fontSize, const Size& dimensions,
                        TextAlignment hAlignment, VerticalTextAlignment vAlignment);

    void setString(const char* text) override;
    const char* getString() const override { return m_string.c_str(); }
    using LabelProtocol::setString;
    virtual void setFontName(const char* fontName);
    const char* getFontName() const { return m_fontName.c_str(); }
    virtual void setFontSize(float fontSize);
    float getFontSize() const { return m_fontSize; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return m_dimensions; }
    void setHorizontalAlignment(TextAlignment alignment) { m_hAlignment = alignment; }
    TextAlignment getHorizontalAlignment() const { return m_hAlignment; }
    void setVerticalAlignment(VerticalTextAlignment alignment) { m_vAlignment = alignment; }
    VerticalTextAlignment getVerticalAlignment() const { return m_vAlignment; }
    // Lines after wrapping.
    std::size_t getLineCount() const { return m_lineCount; }
    // With both dimensions set, a text that needs more lines than fit is cut by whole code points
    // and ends in "..."; getString keeps the whole text, getDisplayedString is what shows.
    void setCropWithEllipsis(bool crop);
    bool isCropWithEllipsis() const { return m_crop; }
    const std::string& getDisplayedString() const { return m_crop ? m_displayed : m_string; }

private:
    void relayout();

    std::string m_string;
    std::string m_displayed;
    bool m_crop = false;
    std::string m_fontName = "Helvetica";
    float m_fontSize = 12.0f;
    Size m_dimensions;
    TextAlignment m_hAlignment = kTextAlignmentLeft;
    VerticalTextAlignment m_vAlignment = kVerticalTextAlignmentTop;
    std::size_t m_lineCount = 0;
};

// A bitmap font's description, read from its text ".fnt" file.
class BMFontConfiguration : public Object
{
public:
    struct Glyph
    {
        float xAdvance = 0;
        float width = 0;
        float height = 0;
        float xOffset = 0;
        float yOffset = 0;
    };

    // Loaded once per file; null when the file cannot be read or has no "common" line.
    static BMFontConfiguration* create(const std::string& fntFile);
    static void purgeCache();

    float getLineHeight() const { return m_lineHeight; }
    float getBase() const { return m_base; }
    // The page image, as a path next to the font file.
    const std::string& getAtlasName() const { return m_atlasName; }
    const Glyph* glyph(char32_t codePoint) const;
    float kerning(char32_t first, char32_t second) const;
    std::size_t glyphCount() const { return m_glyphs.size(); }

private:
    bool parse(const std::string& text, const std::string& directory);

    float m_lineHeight = 0;
    float m_base = 0;
    std::string m_atlasName;
    std::map<char32_t, Glyph> m_glyphs;
    std::map<std::pair<char32_t, char32_t>, float> m_kerning;
};

class LabelBMFont : public NodeRGBA, public LabelProtocol
{
public:
    ~LabelBMFont() override;
    // Null when the font file cannot be read. A width above 0 wraps lines at that width.
    static LabelBMFont* create(const char* text, const char* fntFile, float width = 0,
                               TextAlignment alignment = kTextAlignmentLeft);
    static LabelBMFont* create();
    bool initWithString(const char* text, const char* fntFile, float width, TextAlignment alignment);

    void setString(const char* text) override;
    const char* getString() const override { return m_string.c_str(); }
    using LabelProtocol::setString;
    bool setFntFile(const char* fntFile);
    const std::string& getFntFile() const { return m_fntFile; }
    void setWidth(float width);
    void setAlignment(TextAlignment alignment) { m_alignment = alignment; }
    TextAlignment getAlignment() const { return m_alignment; }
    BMFontConfiguration* getConfiguration() const { return m_configuration; }
    std::size_t getLineCount() const { return m_lineCount; }

private:
    void relayout();

    std::string m_string;
    std::string m_fntFile;
    float m_width = 0;
    TextAlignment m_alignment = kTextAlignmentLeft;
    BMFontConfiguration* m_configuration = nullptr;
    std::size_t m_lineCount = 0;
};
} // namespace kengine
