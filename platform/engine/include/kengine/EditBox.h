// The platform's native edit box, headless: a control over a nine-slice background that opens the
// keyboard when tapped and takes what is typed (IMEDispatcher), with a place-holder, a maximum
// length in characters, input modes and flags, and a delegate told of every change.
#pragma once

#include "kengine/Control.h"
#include "kengine/IMEDispatcher.h"
#include "kengine/Label.h"
#include "kengine/Scale9Sprite.h"

#include <string>

namespace kengine
{
class EditBox;

enum EditBoxInputMode
{
    // Several lines: the return key types a line break.
    kEditBoxInputModeAny = 0,
    kEditBoxInputModeEmailAddr = 1,
    kEditBoxInputModeNumeric = 2,
    kEditBoxInputModePhoneNumber = 3,
    kEditBoxInputModeUrl = 4,
    kEditBoxInputModeDecimal = 5,
    kEditBoxInputModeSingleLine = 6,
};

enum EditBoxInputFlag
{
    kEditBoxInputFlagPassword = 0,
    kEditBoxInputFlagSensitive = 1,
    kEditBoxInputFlagInitialCapsWord = 2,
    kEditBoxInputFlagInitialCapsSentence = 3,
    kEditBoxInputFlagInitialCapsAllCharacters = 4,
};

enum KeyboardReturnType
{
    kKeyboardReturnTypeDefault = 0,
    kKeyboardReturnTypeDone = 1,
    kKeyboardReturnTypeSend = 2,
    kKeyboardReturnTypeSearch = 3,
    kKeyboardReturnTypeGo = 4,
};

class EditBoxDelegate
{
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox*) {}
    virtual void editBoxEditingDidEnd(EditBox*) {}
    virtual void editBoxTextChanged(EditBox*, const std::string&) {}
    virtual void editBoxReturn(EditBox*) = 0;
};

class EditBox : public Control, public IMEDelegate
{
public:
    // The box takes the size; the background (may be null) is stretched over it.
    static EditBox* create(const Size& size, Scale9Sprite* background);
    bool initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* background);

    void setDelegate(EditBoxDelegate* delegate) { m_delegate = delegate; }
    EditBoxDelegate* getDelegate() const { return m_delegate; }

    // Sets the text without telling the delegate; cut to the maximum length.
    void setText(const char* text);
    const char* getText() const { return m_text.c_str(); }
    void setPlaceHolder(const char* text);
    const char* getPlaceHolder() const { return m_placeHolder.c_str(); }
    void setFont(const char* fontName, float fontSize);
    const std::string& getFontName() const { return m_fontName; }
    float getFontSize() const { return m_fontSize; }
    void setFontColor(const Color3B& color);
    const Color3B& getFontColor() const { return m_fontColor; }
    // In characters (code points); 0 or less: unlimited.
    void setMaxLength(int length);
    int getMaxLength() const { return m_maxLength; }
    void setInputMode(EditBoxInputMode mode) { m_inputMode = mode; }
    EditBoxInputMode getInputMode() const { return m_inputMode; }
    // The password flag masks the shown text; the capital flags are the keyboard's business.
    void setInputFlag(EditBoxInputFlag flag);
    EditBoxInputFlag getInputFlag() const { return m_inputFlag; }
    void setReturnType(KeyboardReturnType type) { m_returnType = type; }
    KeyboardReturnType getReturnType() const { return m_returnType; }
    // What the box shows: the text (masked for a password), or the place-holder.
    const char* getDisplayedText() const { return m_label != nullptr ? m_label->getString() : ""; }
    LabelTTF* getLabel() const { return m_label; }

    // The keyboard opens on the box (as a tap does) and closes.
    void openKeyboard();
    void closeKeyboard();
    bool isEditing() const;

    void setContentSize(const Size& size) override;
    bool ccTouchBegan(Touch* touch, Event* event) override;
    void ccTouchEnded(Touch* touch, Event* event) override;

    void didAttachWithIME() override;
    void didDetachWithIME() override;
    void insertText(const char* text, int length) override;
    void deleteBackward() override;

private:
    void refresh();
    void changed();

    EditBoxDelegate* m_delegate = nullptr;
    Scale9Sprite* m_background = nullptr;
    LabelTTF* m_label = nullptr;
    std::string m_text;
    std::string m_placeHolder;
    std::string m_fontName = "Helvetica";
    float m_fontSize = 12.0f;
    Color3B m_fontColor = Color3B::white();
    int m_maxLength = 0;
    EditBoxInputMode m_inputMode = kEditBoxInputModeAny;
    EditBoxInputFlag m_inputFlag = kEditBoxInputFlagInitialCapsAllCharacters;
    KeyboardReturnType m_returnType = kKeyboardReturnTypeDefault;
};
} // namespace kengine
