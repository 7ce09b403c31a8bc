// The text boxes: the layout text box filters what the player types by class, confirms on the
// return key and closes its keyboard for a critical popup; the developer screens' text entry
// filters each typed character, limits and masks its text in whole characters.
#include "LayoutFixture.h"

#include "view/gui/CCBTextInput.h"
#include "view/gui/GenericLoader.h"
#include "view/gui/TextFilter.h"
#include "view/gui/TextInput.h"

#include "kengine/IMEDispatcher.h"

namespace
{
// Checks typed text on three levels: the plain filter functions, the layout text box and the
// developer screens' text entry. The filter cases call textfilter directly and need no scene. The
// widget tests build a box from an init record and step a frame; those that type then start
// editing by a tap or a click call and feed characters through the test driver. Results are read
// from the widget itself or from small listeners linked to its events, which are unlinked before
// the widget or the fixture goes away.
struct FilterCase
{
    const char* name;
    int charClass;
    const char* text;
    const char* expected;
};

class TextFilterCases : public ::testing::TestWithParam<FilterCase>
{
};

TEST_P(TextFilterCases, KeepsTheClassAndDropsLeadingSpaces)
{
    const FilterCase& c = GetParam();
    // Filtering comes first because dropping characters can expose a leading space: "ßê é" becomes
    // " é" in class 1, and then "é". Spaces inside the text are kept.
    std::string filtered = textfilter::Filter(c.text, c.charClass);
    textfilter::EraseSpaces(filtered);
    EXPECT_EQ(filtered, c.expected);
}

// As the cases here and below show, class 0 keeps plain letters, 1 also some accented letters,
// hyphen and space, 2 digits, 3 accented letters, hyphen, space and digits, and 4 punctuation as
// well; an unknown class keeps nothing. The lone byte C3 begins a two-byte UTF-8 character whose
// second byte is absent, so it is dropped even in class 4.
INSTANTIATE_TEST_SUITE_P(
    Classes, TextFilterCases,
    ::testing::Values(FilterCase{"DigitsLettersExtended", 3, "  José-Luis 2", "José-Luis 2"},
                      FilterCase{"LettersOnly", 0, "  José-Luis 2", "JosLuis"},
                      FilterCase{"ExtendedKeepsUmlaut", 1, "Müller", "Müller"},
                      FilterCase{"ExtendedRefusesDigit", 1, "Müller2", "Müller"},
                      FilterCase{"ExtendedRefusesOthers", 1, "ßê é", "é"},
                      FilterCase{"OnlySpaces", 3, "    ", ""}, FilterCase{"Digits", 2, "a7b8", "78"},
                      FilterCase{"Everything", 4, " ¡Olé! 9", "¡Olé! 9"},
                      FilterCase{"UnknownClass", 7, "abc", ""},
                      FilterCase{"InvalidBytesDropped", 4, "a\xC3", "a"}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

struct ReturnCounter
{
    void OnReturn(CBaseCCBLayer* layer)
    {
        ++calls;
        last = layer;
    }
    int calls = 0;
    CBaseCCBLayer* last = nullptr;
};

class TextInputTest : public LayoutTest
{
protected:
    // Null is passed back when creation fails, so the test's own assert reports it. The single
    // step lets the box settle in the scene before it is tapped or typed into.
    CCCBTextInput* LoadBox(const CCCBTextInput::STIInitInfo& info)
    {
        auto* box = CBaseCCBLayer::CreateAndInit<CCCBTextInput>(m_scene, info);
        if (box != nullptr)
            m_scene->addChild(box);
        Step(1);
        return box;
    }
};

TEST_F(TextInputTest, LayoutBoxFiltersTypingAndReportsTheConfirmedText)
{
    StartScene();
    CCCBTextInput::STIInitInfo info;
    info.text = "Nuevo Club";
    info.hint = "Club Atlético Brisas";
    info.clearOnEdit = true;
    info.charClass = 1;
    CCCBTextInput* box = LoadBox(info);
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->GetEditBox(), nullptr);
    EXPECT_EQ(kengine::TestDriver::findByName(box, "model"), nullptr) << "the model label lends its font only";
    EXPECT_EQ(box->GetEditBox()->getFontSize(), 16);
    EXPECT_EQ(box->GetString(), "Nuevo Club");
    EXPECT_EQ(box->GetHintValue(), "Club Atlético Brisas");
    ReturnCounter returned;
    TVexaEvent<CBaseCCBLayer>::TLink link;
    link.Link(box->GetEvent(), &returned, &ReturnCounter::OnReturn);

    ASSERT_TRUE(kengine::TestDriver::tap(box->GetEditBox()));
    EXPECT_EQ(box->GetString(), "") << "clear on edit empties the box as editing begins";
    EXPECT_EQ(box->GetTextAtStart(), "");
    // Class 1 refuses the 2, and the two leading spaces go; the space before Sur stays.
    EXPECT_TRUE(kengine::TestDriver::typeText("  Müller2 Sur"));
    EXPECT_EQ(box->GetString(), "Müller Sur");
    EXPECT_EQ(returned.calls, 0);
    EXPECT_TRUE(kengine::TestDriver::typeText("\n"));
    EXPECT_EQ(returned.calls, 1);
    EXPECT_EQ(returned.last, box);
    EXPECT_EQ(box->GetReturnedText(), "Müller Sur");

    // Text set by code passes the same filter. The 7 is removed before the spaces are, otherwise
    // the space after it would be left in front of Ríos.
    box->SetString("  7 Ríos");
    EXPECT_EQ(box->GetString(), "Ríos");
    link.Unlink();
    box->removeFromParentAndCleanup(true);
}

TEST_F(TextInputTest, CriticalPopupClosesTheKeyboardAndKeepsTheText)
{
    StartScene();
    CCCBTextInput::STIInitInfo info;
    CCCBTextInput* box = LoadBox(info);
    ASSERT_NE(box, nullptr);
    box->ClickTextfield(true);
    EXPECT_TRUE(box->GetEditBox()->isEditing());
    EXPECT_TRUE(kengine::TestDriver::typeText("Ana"));
    box->OnEnterCriticalPopup(nullptr);
    EXPECT_FALSE(box->GetEditBox()->isEditing());
    EXPECT_FALSE(kengine::TestDriver::typeText("x"));
    EXPECT_EQ(box->GetString(), "Ana");
    box->removeFromParentAndCleanup(true);
}

TEST_F(TextInputTest, ReusedBoxStartsFromItsNewRecord)
{
    StartScene();
    CCCBTextInput::STIInitInfo info;
    info.text = "Primero";
    CCCBTextInput* box = LoadBox(info);
    ASSERT_NE(box, nullptr);
    // From here on box may be gone, so the test does not touch it again; the two steps give the
    // scene time to let it go.
    box->removeFromParentAndCleanup(true);
    Step(2);
    CCCBTextInput::STIInitInfo next;
    next.password = true;
    next.maxLength = 4;
    CCCBTextInput* again = LoadBox(next);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetString(), "");
    again->ClickTextfield(true);
    EXPECT_TRUE(kengine::TestDriver::typeText("clave"));
    // The limit of 4 cuts the five letters of clave, and the empty string before it shows that
    // Primero was not carried over.
    EXPECT_EQ(again->GetString(), "clav");
    EXPECT_STREQ(again->GetEditBox()->getDisplayedText(), "****");
    again->removeFromParentAndCleanup(true);
}

struct KeyboardCase
{
    const char* name;
    bool password;
    bool singleLine;
    bool capitalizeWords;
    // singleLine picks the mode; password, and after it capitalizeWords, picks the flag.
    kengine::EditBoxInputMode mode;
    kengine::EditBoxInputFlag flag;
};

class TextInputKeyboard : public TextInputTest, public ::testing::WithParamInterface<KeyboardCase>
{
};

// The record's settings reach the edit box; a password box never starts words with a capital.
TEST_P(TextInputKeyboard, TheRecordSetsTheEditBoxUp)
{
    const KeyboardCase& c = GetParam();
    StartScene();
    CCCBTextInput::STIInitInfo info;
    info.password = c.password;
    info.singleLine = c.singleLine;
    info.capitalizeWords = c.capitalizeWords;
    info.maxLength = 12;
    CCCBTextInput* box = LoadBox(info);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetEditBox()->getInputMode(), c.mode);
    EXPECT_EQ(box->GetEditBox()->getInputFlag(), c.flag);
    EXPECT_EQ(box->GetEditBox()->getMaxLength(), 12);
    EXPECT_EQ(box->GetEditBox()->getReturnType(), kengine::kKeyboardReturnTypeDone);
    box->removeFromParentAndCleanup(true);
}

// The last case sets password and capitalizeWords together, so it fails if the capitals flag wins
// over the password flag.
INSTANTIATE_TEST_SUITE_P(
    Settings, TextInputKeyboard,
    ::testing::Values(KeyboardCase{"CapitalisedLine", false, true, true, kengine::kEditBoxInputModeSingleLine,
                                   kengine::kEditBoxInputFlagInitialCapsWord},
                      KeyboardCase{"PlainLine", false, true, false, kengine::kEditBoxInputModeSingleLine,
                                   kengine::kEditBoxInputFlagSensitive},
                      KeyboardCase{"SeveralLines", false, false, false, kengine::kEditBoxInputModeAny,
                                   kengine::kEditBoxInputFlagSensitive},
                      KeyboardCase{"PasswordIsNeverCapitalised", true, true, true,
                                   kengine::kEditBoxInputModeSingleLine, kengine::kEditBoxInputFlagPassword}),
    [](const ::testing::TestParamInfo<KeyboardCase>& info) { return std::string(info.param.name); });

// Records what a text entry reports, in order. The events pass pointers, so the strings and sizes
// are copied and stay readable after the call.
struct TextSpy
{
    void OnText(std::string* text) { texts.push_back(*text); }
    void OnShown(kengine::Size* size) { shown.push_back(*size); }
    void OnHidden(kengine::Size*) { ++hidden; }
    std::vector<std::string> texts;
    std::vector<kengine::Size> shown;
    int hidden = 0;
};

class DevTextInputTest : public LayoutTest
{
protected:
    // The links are made after CreateAndInit, so anything sent while the entry is being created is
    // not recorded by the spy.
    CTextInput* Make(const CTextInput::STIInitInfo& info)
    {
        CTextInput* input = CSceneLayer::CreateAndInit<CTextInput>(info);
        if (input == nullptr)
            return nullptr;
        m_link.Link(input->GetEvents().eOnText, &m_spy, &TextSpy::OnText);
        m_shownLink.Link(input->GetEvents().eOnKeyboardShown, &m_spy, &TextSpy::OnShown);
        m_hiddenLink.Link(input->GetEvents().eOnKeyboardHidden, &m_spy, &TextSpy::OnHidden);
        m_scene->addChild(input, 100);
        Step(1);
        return input;
    }
    // A maxLength of 0 means no limit. The entry lies around y = 200, well away from the point
    // (10, 10) that a test taps to leave the field.
    static CTextInput::STIInitInfo Record(int charClass, int maxLength)
    {
        CTextInput::STIInitInfo info;
        info.position = kengine::Point(60, 200);
        info.size = kengine::Size(200, 30);
        info.charClass = charClass;
        info.maxLength = maxLength;
        info.placeHolder = "Nombre";
        return info;
    }
    void TearDown() override
    {
        m_link.Unlink();
        m_shownLink.Unlink();
        m_hiddenLink.Unlink();
        LayoutTest::TearDown();
    }

    TextSpy m_spy;
    TVexaEvent<std::string>::TLink m_link;
    TVexaEvent<kengine::Size>::TLink m_shownLink;
    TVexaEvent<kengine::Size>::TLink m_hiddenLink;
};

TEST_F(DevTextInputTest, TypedPiecesAreFilteredAndLimitedInCharacters)
{
    StartScene();
    CTextInput* input = Make(Record(1, 3));
    ASSERT_NE(input, nullptr);
    ASSERT_TRUE(kengine::TestDriver::tap(input));
    EXPECT_EQ(m_spy.texts, std::vector<std::string>{""}) << "clear on tap empties the text";
    ASSERT_EQ(m_spy.shown.size(), 1u);
    EXPECT_GT(m_spy.shown[0].height, 0);

    EXPECT_TRUE(kengine::TestDriver::typeText(" "));
    EXPECT_EQ(input->GetString(), "") << "a leading space is dropped";
    // One piece (a paste): each character is filtered, the limit applies after each.
    EXPECT_TRUE(kengine::TestDriver::typeText("é2ñ-xyz"));
    // é passes, 2 is refused, ñ and the hyphen bring the count to 3, and x, y and z no longer fit.
    // The result takes 5 bytes in UTF-8, so a limit counted in bytes would have cut it shorter.
    EXPECT_EQ(input->GetString(), "éñ-");
    EXPECT_TRUE(kengine::TestDriver::typeText("a"));
    EXPECT_EQ(input->GetString(), "éñ-") << "a fourth character is refused";

    const std::size_t events = m_spy.texts.size();
    // The first deletion takes the hyphen, the second both bytes of ñ; removing a single byte
    // would leave broken text.
    EXPECT_TRUE(kengine::IMEDispatcher::sharedDispatcher()->dispatchDeleteBackward());
    EXPECT_TRUE(kengine::IMEDispatcher::sharedDispatcher()->dispatchDeleteBackward());
    EXPECT_EQ(input->GetString(), "é") << "each deletion takes one whole character";
    EXPECT_STREQ(input->GetTextField()->getString(), "é");
    // Deleting reports the text as typing does, once per deletion, hence + 2.
    EXPECT_EQ(m_spy.texts.size(), events + 2);

    EXPECT_TRUE(kengine::TestDriver::typeText("\n"));
    EXPECT_EQ(m_spy.texts.back(), "é") << "the return key reports the text unchanged";
    EXPECT_FALSE(input->GetTextField()->isAttachedWithIME());
}

TEST_F(DevTextInputTest, PasswordShowsOneStarPerCharacterWithoutALimit)
{
    StartScene();
    CTextInput::STIInitInfo info = Record(4, 0);
    info.password = true;
    info.text = "abc";
    CTextInput* input = Make(info);
    ASSERT_NE(input, nullptr);
    // Eight stars stand for the three letters of abc. Once the user types, the stars follow the
    // real count instead.
    EXPECT_STREQ(input->GetTextField()->getString(), "********") << "an initial password hides its length";
    EXPECT_EQ(input->GetString(), "abc");

    input->OnClickTextField(true);
    const std::string longPassword(120, 'k');
    EXPECT_TRUE(kengine::TestDriver::typeText(longPassword + "é"));
    EXPECT_EQ(input->GetString(), longPassword + "é");
    // 120 letters and one é make 121 stars, though the text has 122 bytes.
    EXPECT_EQ(std::string(input->GetTextField()->getString()), std::string(121, '*'));

    // A touch elsewhere closes the keyboard; the place-holder returns once the text is empty.
    kengine::TestDriver::tapAt(kengine::Point(10, 10));
    EXPECT_FALSE(input->GetTextField()->isAttachedWithIME());
    EXPECT_EQ(m_spy.hidden, 1);
    EXPECT_STREQ(input->GetTextField()->getPlaceHolder(), "") << "a text is kept: no place-holder";
    // The click empties the text but the place-holder stays blank while editing; it is closing the
    // keyboard with no text that brings Nombre back.
    input->OnClickTextField(true);
    EXPECT_STREQ(input->GetTextField()->getPlaceHolder(), "") << "cleared by the tap";
    kengine::TestDriver::tapAt(kengine::Point(10, 10));
    EXPECT_STREQ(input->GetTextField()->getPlaceHolder(), "Nombre") << "back once the text is empty";
}

TEST_F(DevTextInputTest, DigitsClassRefusesLetters)
{
    StartScene();
    CTextInput* input = Make(Record(2, 0));
    ASSERT_NE(input, nullptr);
    input->OnClickTextField(true);
    // typeText gives true although the letter is refused: the field took the input and the filter
    // dropped it.
    EXPECT_TRUE(kengine::TestDriver::typeText("a"));
    EXPECT_TRUE(kengine::TestDriver::typeText("7"));
    EXPECT_EQ(input->GetString(), "7");
    input->OnClickTextField(false);
    EXPECT_FALSE(input->GetTextField()->isAttachedWithIME());
    // Leaving the stage closes an open keyboard.
    input->OnClickTextField(true);
    ASSERT_TRUE(input->GetTextField()->isAttachedWithIME());
    // removeFromParent may drop the last reference, so one is held here until the keyboard state
    // has been read.
    input->retain();
    input->removeFromParent();
    EXPECT_FALSE(input->GetTextField()->isAttachedWithIME());
    input->release();
}
} // namespace
