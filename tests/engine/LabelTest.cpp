/*
 * Checks the size, line count and shown text of TrueType and bitmap font labels. The width cases
 * go through one parameterised test that builds a fresh label for each case. The later tests
 * mostly keep one label and change it step by step, so a check depends on the setters called
 * before it. Bitmap fonts are looked up below the resource root that MediaTest installs.
 */
#include "MediaFixture.h"

#include "kengine/Label.h"

#include <string>

using namespace kengine;

namespace
{
struct WidthCase
{
    const char* name;
    std::string text;
    float width; // TrueType, size 20
    std::size_t lines;
};

class TrueTypeWidths : public MediaTest, public ::testing::WithParamInterface<WidthCase>
{
};
} // namespace

TEST_P(TrueTypeWidths, WidthIsTheSumOfTheCodePoints)
{
    LabelTTF* label = LabelTTF::create(GetParam().text.c_str(), "Helvetica", 20);
    EXPECT_EQ(label->getContentSize().width, GetParam().width);
    EXPECT_EQ(label->getLineCount(), GetParam().lines);
    // A line is 25 high at size 20, so two lines give 50 and a label with no lines has no height.
    EXPECT_EQ(label->getContentSize().height, 25.0f * GetParam().lines);
}

// The expected widths follow from the advances: "Gol" is 3 x 10, and "a b" is 10 + 5 + 10 with the
// narrower space. With line breaks the widest line counts, so "ab" over "abcd" gives 4 x 10 = 40
// and two lines.
INSTANTIATE_TEST_SUITE_P(Cases, TrueTypeWidths,
                         ::testing::Values(WidthCase{"Ascii", "Gol", 30, 1}, WidthCase{"Space", "a b", 25, 1},
                                           WidthCase{"AccentedIsOneCodePoint", "\xc3\xb1", 12, 1},
                                           WidthCase{"Wide", "\xe6\x97\xa5\xe6\x9c\xac", 40, 1},
                                           WidthCase{"InvalidByteIsReplaced", "a\xff", 22, 1},
                                           WidthCase{"NewlinesMakeLines", "ab\nabcd", 40, 2},
                                           WidthCase{"Empty", "", 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

using LabelTest = MediaTest;

TEST_F(LabelTest, FixedWidthWrapsAtSpaces)
{
    LabelTTF* label = LabelTTF::create("aaaa aaaa aa", "Helvetica", 20, Size(100, 0), kTextAlignmentCenter);
    EXPECT_EQ(label->getLineCount(), 2u) << "40 + 5 + 40 fits in 100, the last word does not";
    EXPECT_EQ(label->getContentSize(), Size(100, 50));
    // Fifteen letters of 10 make 150, which needs two lines of 100. At size 10 they shrink to
    // about 75 and fit on one.
    label->setString("aaaaaaaaaaaaaaa");
    EXPECT_EQ(label->getLineCount(), 2u) << "a word longer than the width is cut";
    label->setFontSize(10);
    EXPECT_EQ(label->getLineCount(), 1u);
}

// Cropping keeps the whole text in getString and shows a prefix of whole code points with "..."
// only when the wrapped text needs more lines than the dimensions hold.
TEST_F(LabelTest, CropWithEllipsisShowsWholeCodePointsThatFit)
{
    const std::string text = "aaaa aaaa aaaa";
    // The text wraps after the second word, since 85 fits in 100 and 130 does not. The height of
    // 25 has room for one of the two lines.
    LabelTTF* label = LabelTTF::create(text.c_str(), "Helvetica", 20, Size(100, 25), kTextAlignmentLeft);
    EXPECT_EQ(label->getLineCount(), 2u);
    EXPECT_EQ(label->getDisplayedString(), text) << "off by default";

    label->setCropWithEllipsis(true);
    const std::string shown = label->getDisplayedString();
    EXPECT_EQ(label->getString(), text);
    EXPECT_EQ(label->getLineCount(), 1u);
    // Stops the test here if the string is too short, because size() - 3 is unsigned and would
    // wrap around in the lines below.
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown.substr(shown.size() - 3), "...");
    EXPECT_EQ(text.compare(0, shown.size() - 3, shown, 0, shown.size() - 3), 0) << shown;
    EXPECT_GT(shown.size(), 3u) << "some of the text fits beside the ellipsis";

    label->setDimensions(Size(100, 50));
    EXPECT_EQ(label->getDisplayedString(), text) << "both lines fit";
    label->setDimensions(Size(100, 0));
    EXPECT_EQ(label->getDisplayedString(), text) << "a label growing with its text never crops";

    // Two-byte code points are never cut in half.
    label->setDimensions(Size(30, 25));
    // Six code points of 12 need 72, well over the width of 30, so the text has to be cropped.
    label->setString("\xc3\xb1\xc3\xb1\xc3\xb1\xc3\xb1\xc3\xb1\xc3\xb1");
    const std::string cut = label->getDisplayedString();
    EXPECT_EQ(cut.substr(cut.size() - 3), "...");
    // With the three dots taken off, an odd number of bytes would mean that a two-byte code point
    // was split.
    EXPECT_EQ((cut.size() - 3) % 2, 0u) << cut;
    EXPECT_EQ(label->getLineCount(), 1u);

    label->setCropWithEllipsis(false);
    EXPECT_EQ(label->getDisplayedString(), label->getString());
}

TEST_F(LabelTest, BitmapFontUsesAdvancesAndKerning)
{
    LabelBMFont* label = LabelBMFont::create("12", "digits.fnt");
    ASSERT_NE(label, nullptr);
    // The advances are 10 and 12, and the kerning between the pair takes 2 away.
    EXPECT_EQ(label->getContentSize(), Size(10 + 12 - 2, 24));
    label->setString("1 \xc3\xb1?");
    EXPECT_EQ(label->getContentSize().width, 10 + 6 + 11 + 0) << "a glyph the font lacks takes no room";
    EXPECT_EQ(label->getConfiguration()->getAtlasName(),
              std::string(KESTROVA_FIXTURES_DIR "/engine/digits.png"));
    EXPECT_EQ(LabelBMFont::create("1", "absent.fnt"), nullptr);
    EXPECT_EQ(LabelBMFont::create("1", "sheet.plist"), nullptr) << "not a font file";
}

TEST_F(LabelTest, BitmapFontAtDoubleDensityIsInPoints)
{
    director()->setContentScaleFactor(2.0f);
    LabelBMFont* label = LabelBMFont::create("22", "digits.fnt");
    // Two advances of 12 pixels make 24, which is 12 points at a scale of 2. The line height of 24
    // pixels halves in the same way.
    EXPECT_EQ(label->getContentSize(), Size(12, 12));
}
