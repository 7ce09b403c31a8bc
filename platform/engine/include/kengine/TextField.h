// A TrueType label that takes keyboard input: it shows its place-holder while empty, attaches to
// the keyboard (IMEDispatcher) to be typed into, and asks its delegate before each change.
#pragma once

#include "kengine/IMEDispatcher.h"
#include "kengine/Label.h"

#include <string>

namespace kengine
{
class TextFieldTTF;

class TextFieldDelegate
{
public:
    virtual ~TextFieldDelegate() = default;
    // Each answers true to refuse.
    virtual bool onTextFieldAttachWithIME(TextFieldTTF*) { return false; }
    virtual bool onTextFieldDetachWithIME(TextFieldTTF*) { return false; }
    // Asked before a piece of text is inserted; "\n" is the return key.
    virtual bool onTextFieldInsertText(TextFieldTTF*, const char*, int) { return false; }
    // Asked before the last character (its bytes) is deleted.
    virtual bool onTextFieldDeleteBackward(TextFieldTTF*, const char*, int) { return false; }
};

class TextFieldTTF : public LabelTTF, public IMEDelegate
{
public:
    static TextFieldTTF* textFieldWithPlaceHolder(const char* placeHolder, const Size& dimensions,
                                                  TextAlignment alignment, const char* fontName,
                                                  float fontSize);
    static TextFieldTTF* textFieldWithPlaceHolder(const char* placeHolder, const char* fontName,
                                                  float fontSize);

    // Opens and closes the keyboard on this field.
    virtual bool attachWithIME();
    virtual bool detachWithIME();
    bool isAttachedWithIME() const;

    void setDelegate(TextFieldDelegate* delegate) { m_delegate = delegate; }
    TextFieldDelegate* getDelegate() const { return m_delegate; }

    // The entered text (what getString answers); the label shows the place-holder while empty.
    void setString(const char* text) override;
    const char* getString() const override { return m_inputText.c_str(); }
    using LabelTTF::setString;
    void setPlaceHolder(const char* text);
    const char* getPlaceHolder() const { return m_placeHolder.c_str(); }
    // What the label shows now: the text, or the place-holder.
    const char* getDisplayedString() const { return LabelTTF::getString(); }
    std::size_t getCharCount() const;

    bool canAttachWithIME() override;
    bool canDetachWithIME() override;
    // Inserts the piece up to a "\n"; a "\n" then closes the keyboard unless the delegate refuses it.
    void insertText(const char* text, int length) override;
    // Deletes the last whole character.
    void deleteBackward() override;

private:
    void showText();

    TextFieldDelegate* m_delegate = nullptr;
    std::string m_inputText;
    std::string m_placeHolder;
};
} // namespace kengine
