/*
 * Keeps the entered text in m_text and treats the engine's field as its display, which may show
 * asterisks instead. Typed text arrives through onTextFieldInsertText, is filtered there, and goes
 * through SetString, which updates both copies and fires eOnText. Touches reach OnClickTextField,
 * which opens or closes the keyboard and manages the placeholder.
 */
#include "view/gui/TextInput.h"

#include "view/gui/TextFilter.h"

#include "kengine/Utf8.h"

CTextInput::~CTextInput()
{
    End();
    m_events.eOnText.Clear();
    m_events.eOnKeyboardShown.Clear();
    m_events.eOnKeyboardHidden.Clear();
}

bool CTextInput::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CSceneLayer::Init(info))
        return false;
    // A record of another type is accepted and gives the default settings.
    const auto* record = dynamic_cast<const STIInitInfo*>(&info);
    const STIInitInfo defaults;
    const STIInitInfo& r = record != nullptr ? *record : defaults;
    setAnchorPoint(kengine::Point(0, 0));
    setContentSize(r.size);
    setPosition(r.position);
    m_charClass = r.charClass;
    m_placeHolder = r.placeHolder;
    m_clearOnTap = r.clearOnTap;
    m_closeKeyboardOnOutsideTouch = r.closeKeyboardOnOutsideTouch;
    m_password = r.password;
    m_maxLength = r.maxLength;
    m_text.clear();
    m_textField = kengine::TextFieldTTF::textFieldWithPlaceHolder(r.placeHolder.c_str(), r.fontName.c_str(),
                                                                  r.fontSize);
    m_textField->setPosition(kengine::Point(0, 0));
    m_textField->setAnchorPoint(r.fieldAnchor);
    m_textField->setColor(r.textColor);
    m_textField->setDimensions(r.size);
    m_textField->setDelegate(this);
    if (!r.text.empty())
    {
        if (m_password)
        {
            // The field shows eight asterisks whatever the password's length. The real text is
            // stored afterwards because SetString overwrites m_text.
            SetString("********");
            m_text = kengine::CleanUtf8(r.text);
        }
        else
            SetString(r.text);
    }
    addChild(m_textField);
    return IsInitialised();
}

void CTextInput::End()
{
    if (!IsInitialised())
        return;
    if (m_textField != nullptr)
    {
        // The delegate is cleared first, so the field cannot call back into this layer while it is
        // being taken down.
        m_textField->setDelegate(nullptr);
        m_textField->detachWithIME();
        m_textField->removeFromParentAndCleanup(true);
        m_textField = nullptr;
    }
    CSceneLayer::End();
}

void CTextInput::onExit()
{
    // Lets go of the keyboard when the layer leaves the scene; the field and its text stay.
    if (m_textField != nullptr)
        m_textField->detachWithIME();
    CSceneLayer::onExit();
}

// Applies neither the character class nor the length limit; those are checked on typed text.
// Listeners get a pointer to m_text itself, not to a copy.
void CTextInput::SetString(const std::string& text)
{
    m_text = text;
    if (m_textField != nullptr)
        m_textField->setString(text.c_str());
    m_events.eOnText(&m_text);
}

bool CTextInput::ccTouchBegan(kengine::Touch* touch, kengine::Event* event)
{
    const bool inside = CSceneLayer::ccTouchBegan(touch, event);
    // Touches outside are passed on too, since they are what closes the keyboard.
    OnClickTextField(inside);
    return inside;
}

void CTextInput::OnClickTextField(bool inside)
{
    if (m_textField == nullptr)
        return;
    if (inside)
    {
        m_textField->attachWithIME();
        // The placeholder is blanked as well, so the box is empty while typing. Listeners are told
        // of the empty text on each such tap.
        if (m_clearOnTap)
        {
            m_text.clear();
            m_textField->setPlaceHolder("");
            SetString("");
        }
        return;
    }
    if (m_closeKeyboardOnOutsideTouch)
        m_textField->detachWithIME();
    // Brings back the placeholder that a tap may have blanked, even when outside touches leave the
    // keyboard open.
    if (m_text.empty())
        m_textField->setPlaceHolder(m_placeHolder.c_str());
}

bool CTextInput::onTextFieldInsertText(kengine::TextFieldTTF*, const char* text, int length)
{
    const std::string piece(text, static_cast<std::size_t>(length));
    // Only a piece that is exactly a line break counts as the return key; inside a longer piece it
    // goes through the filter below.
    if (piece == "\n")
    {
        m_events.eOnText(&m_text);
        return false;
    }
    // Every character of the piece (a key, a paste, a committed word) is filtered, and the
    // length is checked after each, in characters.
    std::string next = m_text;
    std::size_t count = kengine::Utf8Length(next);
    bool changed = false;
    for (const kengine::Utf8Char& c : kengine::SplitUtf8(piece))
    {
        // With a limit of 5, digits only and "1234" entered, the piece "a56" skips the letter,
        // adds 5 and stops, giving "12345".
        if (m_maxLength > 0 && count >= static_cast<std::size_t>(m_maxLength))
            break;
        if (!textfilter::IsValidChar(c.codePoint, m_charClass))
            continue;
        // Leading spaces are dropped.
        if (c.codePoint == ' ' && next.empty())
            continue;
        next += c.bytes;
        ++count;
        changed = true;
    }
    if (changed)
    {
        SetString(next);
        // SetString has just put the plain text in the field, so the mask must follow it.
        if (m_password)
            ProtectCurrText();
    }
    // The layer has updated the field itself.
    return true;
}

bool CTextInput::onTextFieldDeleteBackward(kengine::TextFieldTTF*, const char*, int)
{
    // Removes a whole character, which may be several bytes. The field is not changed here, hence
    // false, unlike the insert path.
    kengine::PopLastUtf8(m_text);
    m_events.eOnText(&m_text);
    return false;
}

void CTextInput::ProtectCurrText()
{
    // Counts characters, not bytes, so an accented letter gets one asterisk; m_text keeps the real
    // text.
    if (m_textField != nullptr)
        m_textField->setString(std::string(kengine::Utf8Length(m_text), '*').c_str());
}

void CTextInput::keyboardWillShow(kengine::IMEKeyboardNotificationInfo& info)
{
    // The size is read from the end of the showing and, in keyboardWillHide, from the beginning of
    // the hiding. Listeners get a pointer to a local, valid only during the call.
    kengine::Size size = info.end.size;
    m_events.eOnKeyboardShown(&size);
}

void CTextInput::keyboardWillHide(kengine::IMEKeyboardNotificationInfo& info)
{
    kengine::Size size = info.begin.size;
    m_events.eOnKeyboardHidden(&size);
}
