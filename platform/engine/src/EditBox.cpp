/*
 * A one-line text field built on Control, with a label over an optional background. A touch
 * released inside attaches the box to the IMEDispatcher, whose calls then bring typed text to
 * insertText and deletions to deleteBackward. Both edit m_text and go through changed, which
 * updates the label and then tells the delegate. The label is only a view: refresh decides whether
 * it shows the text, stars or the placeholder.
 */
#include "kengine/EditBox.h"

#include "kengine/Utf8.h"

namespace kengine
{
EditBox* EditBox::create(const Size& size, Scale9Sprite* background)
{
    auto* box = new EditBox();
    box->initWithSizeAndBackgroundSprite(size, background);
    return createAutoreleased(box);
}

bool EditBox::initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* background)
{
    Control::init();
    if (background != nullptr)
    {
        m_background = background;
        m_background->setAnchorPoint(Point(0, 0));
        m_background->setPosition(Point(0, 0));
        addChild(m_background, -1);
    }
    m_label = LabelTTF::create("", m_fontName.c_str(), m_fontSize);
    m_label->setAnchorPoint(Point(0, 0.5f));
    addChild(m_label);
    // Set once both children exist, since setContentSize is what places and sizes them. Its null
    // tests cover calls made earlier.
    setContentSize(size);
    refresh();
    return true;
}

void EditBox::setContentSize(const Size& size)
{
    Control::setContentSize(size);
    if (m_background != nullptr)
        m_background->setPreferredSize(size);
    if (m_label != nullptr)
    {
        m_label->setPosition(Point(4, size.height / 2));
        // Leaves 4 units free on either side: a box 100 wide gives the text 92, and one of 8 or
        // less gives 0, not a negative width.
        m_label->setDimensions(Size(size.width > 8 ? size.width - 8 : 0, 0));
    }
}

void EditBox::setText(const char* text)
{
    // The limit is applied to the cleaned text. Text set from code does not reach the delegate,
    // since this calls refresh and not changed.
    m_text = CleanUtf8(text != nullptr ? text : "");
    if (m_maxLength > 0)
        m_text = Utf8Prefix(m_text, static_cast<std::size_t>(m_maxLength));
    refresh();
}

void EditBox::setPlaceHolder(const char* text)
{
    m_placeHolder = text != nullptr ? text : "";
    refresh();
}

void EditBox::setFont(const char* fontName, float fontSize)
{
    m_fontName = fontName != nullptr ? fontName : "";
    m_fontSize = fontSize;
    if (m_label != nullptr)
    {
        m_label->setFontName(m_fontName.c_str());
        m_label->setFontSize(fontSize);
    }
}

void EditBox::setFontColor(const Color3B& color)
{
    m_fontColor = color;
    refresh();
}

void EditBox::setMaxLength(int length)
{
    // Text already in the box is not shortened; the limit counts from the next setText or
    // insertText. Zero or less means no limit.
    m_maxLength = length;
}

void EditBox::setInputFlag(EditBoxInputFlag flag)
{
    m_inputFlag = flag;
    refresh();
}

void EditBox::refresh()
{
    if (m_label == nullptr)
        return;
    // The placeholder is shown in grey and as written, even in a password box.
    if (m_text.empty())
    {
        m_label->setString(m_placeHolder.c_str());
        m_label->setColor(Color3B(128, 128, 128));
        return;
    }
    m_label->setColor(m_fontColor);
    // One star per character as counted by Utf8Length, not per byte. m_text keeps the real text.
    if (m_inputFlag == kEditBoxInputFlagPassword)
        m_label->setString(std::string(Utf8Length(m_text), '*').c_str());
    else
        m_label->setString(m_text.c_str());
}

void EditBox::openKeyboard()
{
    IMEDispatcher::sharedDispatcher()->attachDelegateWithIME(this);
}

void EditBox::closeKeyboard()
{
    IMEDispatcher::sharedDispatcher()->detachDelegateWithIME(this);
}

bool EditBox::isEditing() const
{
    // No editing flag is stored here; the dispatcher's attached delegate is the only record, so
    // the two cannot disagree.
    return IMEDispatcher::sharedDispatcher()->getAttachedDelegate() == this;
}

bool EditBox::ccTouchBegan(Touch* touch, Event*)
{
    return isTouchInside(touch) && isEnabled() && hasVisibleParents();
}

void EditBox::ccTouchEnded(Touch* touch, Event*)
{
    // Lifting the finger outside the box leaves the keyboard as it is.
    if (isTouchInside(touch))
        openKeyboard();
}

void EditBox::didAttachWithIME()
{
    retain();
    if (m_delegate != nullptr)
        m_delegate->editBoxEditingDidBegin(this);
    release();
}

void EditBox::didDetachWithIME()
{
    // The delegate may release the box during a callback, so it is held until both have run.
    // m_delegate is tested before each call, as the first one may clear it.
    retain();
    if (m_delegate != nullptr)
        m_delegate->editBoxEditingDidEnd(this);
    // Leaving the keyboard confirms the text, as the native box's done key does.
    if (m_delegate != nullptr)
        m_delegate->editBoxReturn(this);
    release();
}

void EditBox::changed()
{
    // The label is brought up to date first, so the delegate is called with box and text in step.
    refresh();
    if (m_delegate != nullptr)
        m_delegate->editBoxTextChanged(this, m_text);
}

void EditBox::insertText(const char* text, int length)
{
    // length counts bytes, and the text is read by that length, not up to a terminating zero.
    if (text == nullptr || length <= 0)
        return;
    retain();
    bool grew = false;
    bool returned = false;
    // Goes by whole characters, so the length limit cannot cut one in the middle of its bytes.
    for (const Utf8Char& c : SplitUtf8(std::string(text, static_cast<std::size_t>(length))))
    {
        // Outside the any mode a newline acts as the return key and drops what follows: "ab\ncd"
        // adds "ab" and closes the keyboard. It is tested before the limit, so return works in a
        // full box too.
        if (c.codePoint == '\n' && m_inputMode != kEditBoxInputModeAny)
        {
            returned = true;
            break;
        }
        // Takes what still fits: with a limit of 3 and "ab" in the box, inserting "cde" gives
        // "abc".
        if (m_maxLength > 0 && Utf8Length(m_text) >= static_cast<std::size_t>(m_maxLength))
            break;
        m_text += c.bytes;
        grew = true;
    }
    // The delegate hears once per insert, not once per character, and before the keyboard closes,
    // so it learns the final text ahead of the end and return callbacks.
    if (grew)
        changed();
    if (returned)
        closeKeyboard();
    release();
}

void EditBox::deleteBackward()
{
    // With nothing to delete the delegate is not called.
    if (!PopLastUtf8(m_text))
        return;
    retain();
    changed();
    release();
}
} // namespace kengine
