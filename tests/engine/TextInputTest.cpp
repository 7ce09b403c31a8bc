// Text fields and edit boxes typed into through the keyboard dispatcher, and the UTF-8 walk they
// share: whole characters only, never past the end, invalid bytes dropped.
#include "EngineFixture.h"

#include "kengine/EGLView.h"
#include "kengine/EditBox.h"
#include "kengine/IMEDispatcher.h"
#include "kengine/TestDriver.h"
#include "kengine/TextField.h"
#include "kengine/Utf8.h"

#include <set>
#include <string>
#include <vector>

using kengine::EditBox;
using kengine::IMEDispatcher;
using kengine::TestDriver;
using kengine::TextFieldTTF;

namespace
{
class TextInputTest : public EngineTest
{
};

// Hears the keyboard without ever having the focus: the test only constructs it, so construction
// alone must register it with the dispatcher. Typed text is ignored.
struct KeyboardListener : kengine::IMEDelegate
{
    void insertText(const char*, int) override {}
    void deleteBackward() override {}
    void keyboardWillShow(kengine::IMEKeyboardNotificationInfo& info) override
    {
        ++shown;
        rect = info.end;
    }
    void keyboardWillHide(kengine::IMEKeyboardNotificationInfo&) override { ++hidden; }
    int shown = 0;
    int hidden = 0;
    kengine::Rect rect;
};

// Records each piece offered to the field. Returning true for an insertion keeps the field from
// taking it, so pieces listed in refuse are left out; a deletion is answered with false and goes
// ahead.
struct FieldDelegate : kengine::TextFieldDelegate
{
    bool onTextFieldInsertText(TextFieldTTF*, const char* text, int length) override
    {
        pieces.emplace_back(text, static_cast<std::size_t>(length));
        return refuse.count(pieces.back()) != 0;
    }
    bool onTextFieldDeleteBackward(TextFieldTTF*, const char* text, int length) override
    {
        deleted.emplace_back(text, static_cast<std::size_t>(length));
        return false;
    }
    std::vector<std::string> pieces;
    std::vector<std::string> deleted;
    std::set<std::string> refuse;
};

// The callbacks write to one log, so a single comparison checks their order, their number and the
// text at each.
struct BoxDelegate : kengine::EditBoxDelegate
{
    void editBoxEditingDidBegin(EditBox*) override { log.push_back("begin"); }
    void editBoxEditingDidEnd(EditBox*) override { log.push_back("end"); }
    void editBoxTextChanged(EditBox*, const std::string& text) override { log.push_back("changed " + text); }
    void editBoxReturn(EditBox* box) override { log.push_back(std::string("return ") + box->getText()); }
    std::vector<std::string> log;
};
} // namespace

TEST_F(TextInputTest, TextFieldTakesTypedTextAndTheReturnKeyClosesIt)
{
    kengine::Scene* scene = runScene();
    KeyboardListener listener;
    FieldDelegate delegate;
    TextFieldTTF* field = TextFieldTTF::textFieldWithPlaceHolder("Nombre", "Helvetica", 10);
    field->setDelegate(&delegate);
    scene->addChild(field);
    EXPECT_STREQ(field->getDisplayedString(), "Nombre") << "the place-holder shows while empty";

    ASSERT_TRUE(field->attachWithIME());
    EXPECT_EQ(listener.shown, 1) << "every delegate hears the keyboard show";
    EXPECT_EQ(listener.rect.size.width, 320);
    EXPECT_TRUE(TestDriver::typeText("Jos"));
    EXPECT_TRUE(TestDriver::typeText("é"));
    delegate.refuse.insert("!");
    // The result is true although the piece is refused: it tells that a field had the keyboard,
    // not that the text was kept.
    EXPECT_TRUE(TestDriver::typeText("!"));
    EXPECT_STREQ(field->getString(), "José") << "a refused piece is not inserted";
    // Four characters in five bytes, as é takes two.
    EXPECT_EQ(field->getCharCount(), 4u);

    // Deleting takes the whole two-byte character.
    EXPECT_TRUE(IMEDispatcher::sharedDispatcher()->dispatchDeleteBackward());
    EXPECT_STREQ(field->getString(), "Jos");
    ASSERT_EQ(delegate.deleted.size(), 1u);
    EXPECT_EQ(delegate.deleted[0], "é");

    // The e goes in before the return key is handled, and the line break itself is not stored.
    // With the keyboard closed, the next typed text reaches nobody.
    EXPECT_TRUE(TestDriver::typeText("e\n"));
    EXPECT_STREQ(field->getString(), "Jose");
    EXPECT_FALSE(field->isAttachedWithIME()) << "the return key closes the keyboard";
    EXPECT_EQ(listener.hidden, 1);
    EXPECT_FALSE(TestDriver::typeText("x"));
}

TEST_F(TextInputTest, EditBoxOpensOnATapAndKeepsItsLimitsInCharacters)
{
    kengine::Scene* scene = runScene();
    BoxDelegate delegate;
    EditBox* box = EditBox::create(kengine::Size(200, 40), nullptr);
    box->setPosition(kengine::Point(160, 240));
    box->setDelegate(&delegate);
    box->setPlaceHolder("Club");
    box->setMaxLength(3);
    // In this mode a typed line break ends the editing; the multi-line test below leaves the mode
    // unset and gets the break in its text.
    box->setInputMode(kengine::kEditBoxInputModeSingleLine);
    scene->addChild(box);
    step(1);
    EXPECT_STREQ(box->getDisplayedText(), "Club");

    EXPECT_TRUE(TestDriver::tap(box));
    EXPECT_TRUE(box->isEditing());
    // A paste is cut at the limit, counted in characters, not bytes; an invalid byte is dropped.
    EXPECT_TRUE(TestDriver::typeText("\xC3\x81\xFF\xC3\x89\xC3\x8Dxyz"));
    // The three accented letters take six bytes. The byte FF between them uses up none of the
    // limit, so xyz starts at the fourth character and is cut.
    EXPECT_STREQ(box->getText(), "ÁÉÍ");
    EXPECT_TRUE(TestDriver::typeText("\n"));
    EXPECT_FALSE(box->isEditing());
    // The whole paste gives one change notice, and the end of editing is told before the return.
    const std::vector<std::string> expected = {"begin", "changed ÁÉÍ", "end", "return ÁÉÍ"};
    EXPECT_EQ(delegate.log, expected);

    box->setInputFlag(kengine::kEditBoxInputFlagPassword);
    EXPECT_STREQ(box->getDisplayedText(), "***");
}

TEST_F(TextInputTest, MultiLineBoxTypesLineBreaksAndTheViewClosesItsKeyboard)
{
    kengine::Scene* scene = runScene();
    BoxDelegate delegate;
    EditBox* box = EditBox::create(kengine::Size(200, 80), nullptr);
    box->setDelegate(&delegate);
    scene->addChild(box);
    box->openKeyboard();
    EXPECT_TRUE(TestDriver::typeText("a\nb"));
    EXPECT_STREQ(box->getText(), "a\nb");
    EXPECT_TRUE(box->isEditing());
    EXPECT_TRUE(IMEDispatcher::sharedDispatcher()->dispatchDeleteBackward());
    EXPECT_STREQ(box->getText(), "a\n");
    // The view closes the keyboard here, not the box or a key, and the box still finishes with its
    // return notice.
    kengine::EGLView::getInstance()->setIMEKeyboardState(false);
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(delegate.log.back(), "return a\n");
}

// The length counts the valid characters in text; afterPop is what is left, earlier invalid bytes
// included, once the last of them is removed.
struct Utf8Case
{
    const char* name;
    std::string text;
    std::size_t length;
    std::string afterPop;
};

class Utf8Walk : public ::testing::TestWithParam<Utf8Case>
{
};

TEST_P(Utf8Walk, CountsAndPopsWholeValidSequences)
{
    const Utf8Case& c = GetParam();
    EXPECT_EQ(kengine::Utf8Length(c.text), c.length);
    EXPECT_EQ(kengine::SplitUtf8(c.text).size(), c.length);
    std::string popped = c.text;
    kengine::PopLastUtf8(popped);
    EXPECT_EQ(popped, c.afterPop);
}

// Popping cuts at the start of the last valid character: ab with a cut sequence behind it becomes
// a, while invalid bytes in front of that character stay. With nothing valid, as for the
// surrogate, the string is emptied. The literals with a or b after a hex escape are split because
// the escape would otherwise take that letter as a further digit.
INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8Walk,
    ::testing::Values(Utf8Case{"Ascii", "abc", 3, "ab"}, Utf8Case{"TwoByte", "aé", 2, "a"},
                      Utf8Case{"FourByte", "a\xF0\x9F\x98\x80", 2, "a"},
                      Utf8Case{"CutSequenceAtTheEnd", "ab\xE2\x82", 2, "a"},
                      Utf8Case{"StrayContinuation", "\x80" "a", 1, "\x80"},
                      Utf8Case{"Overlong", "\xC0\xAF" "b", 1, "\xC0\xAF"},
                      Utf8Case{"Surrogate", "\xED\xA0\x80", 0, ""}, Utf8Case{"Empty", "", 0, ""}),
    [](const ::testing::TestParamInfo<Utf8Case>& info) { return std::string(info.param.name); });
