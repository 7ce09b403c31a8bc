/*
 * Makes a label editable: typed text is kept in m_inputText, and the label shows that or, while it
 * is empty, the placeholder. Keyboard focus is gained and given up through the IME dispatcher. An
 * optional delegate is asked before attaching, detaching, inserting and deleting, and returning
 * true from it blocks the default action.
 */
#include "kengine/TextField.h"

#include "kengine/Utf8.h"

namespace kengine
{
TextFieldTTF* TextFieldTTF::textFieldWithPlaceHolder(const char* placeHolder, const Size& dimensions,
                                                     TextAlignment alignment, const char* fontName,
                                                     float fontSize)
{
    auto* field = new TextFieldTTF();
    field->initWithString("", fontName, fontSize, dimensions, alignment, kVerticalTextAlignmentTop);
    field->setPlaceHolder(placeHolder != nullptr ? placeHolder : "");
    return createAutoreleased(field);
}

TextFieldTTF* TextFieldTTF::textFieldWithPlaceHolder(const char* placeHolder, const char* fontName,
                                                     float fontSize)
{
    return textFieldWithPlaceHolder(placeHolder, Size(), kTextAlignmentLeft, fontName, fontSize);
}

bool TextFieldTTF::attachWithIME()
{
    return IMEDispatcher::sharedDispatcher()->attachDelegateWithIME(this);
}

bool TextFieldTTF::detachWithIME()
{
    return IMEDispatcher::sharedDispatcher()->detachDelegateWithIME(this);
}

bool TextFieldTTF::isAttachedWithIME() const
{
    return IMEDispatcher::sharedDispatcher()->getAttachedDelegate() == this;
}

void TextFieldTTF::setString(const char* text)
{
    // Replaces the text without asking the delegate; null clears it, which brings back the
    // placeholder.
    m_inputText = text != nullptr ? text : "";
    showText();
}

void TextFieldTTF::setPlaceHolder(const char* text)
{
    m_placeHolder = text != nullptr ? text : "";
    showText();
}

std::size_t TextFieldTTF::getCharCount() const
{
    return Utf8Length(m_inputText);
}

void TextFieldTTF::showText()
{
    // The base class must be named here: this class's own setString() would store the placeholder
    // as typed text and call showText() again without end.
    LabelTTF::setString(m_inputText.empty() ? m_placeHolder.c_str() : m_inputText.c_str());
}

bool TextFieldTTF::canAttachWithIME()
{
    return m_delegate == nullptr || !m_delegate->onTextFieldAttachWithIME(this);
}

bool TextFieldTTF::canDetachWithIME()
{
    return m_delegate == nullptr || !m_delegate->onTextFieldDetachWithIME(this);
}

void TextFieldTTF::insertText(const char* text, int length)
{
    if (text == nullptr || length <= 0)
        return;
    // Copies exactly length bytes, so the text need not be null-terminated.
    const std::string piece(text, static_cast<std::size_t>(length));
    const std::size_t newline = piece.find('\n');
    // Text after the first newline is dropped: "ab\ncd" inserts "ab" and then acts on the newline.
    // Without one, npos makes this the whole piece.
    const std::string before = piece.substr(0, newline);
    // The delegate may act on the field (set its text, close it): keep it alive meanwhile.
    retain();
    if (!before.empty() &&
        (m_delegate == nullptr ||
         !m_delegate->onTextFieldInsertText(this, before.c_str(), static_cast<int>(before.size()))))
    {
        m_inputText += CleanUtf8(before);
        showText();
    }
    // The newline is never stored; it closes the field unless the delegate handles it.
    if (newline != std::string::npos && (m_delegate == nullptr || !m_delegate->onTextFieldInsertText(this, "\n", 1)))
        detachWithIME();
    // Has to stay last, as it may destroy the field.
    release();
}

void TextFieldTTF::deleteBackward()
{
    if (m_inputText.empty())
        return;
    // Trimming a copy reveals the bytes of the last character, which may be several, so the
    // delegate can be told before anything changes.
    std::string shorter = m_inputText;
    PopLastUtf8(shorter);
    const std::string removed = m_inputText.substr(shorter.size());
    if (m_delegate != nullptr &&
        m_delegate->onTextFieldDeleteBackward(this, removed.c_str(), static_cast<int>(removed.size())))
        return;
    // The delegate may have changed the text meanwhile: delete from what is there now.
    PopLastUtf8(m_inputText);
    showText();
}
} // namespace kengine
