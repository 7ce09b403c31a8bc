// The one-line text entry of the developer screens: a scene layer over the engine's text field
// that keeps the entered text itself, filters what is typed by a character class, limits its
// length, can mask a password, opens the keyboard when tapped and closes it when a touch lands
// elsewhere, and tells listeners of every change and of the keyboard showing and hiding.
#pragma once

#include "view/gui/SceneLayer.h"

#include "system/core/VexaEvent.h"

#include "kengine/TextField.h"

#include <string>

class CTextInput : public CSceneLayer, public kengine::TextFieldDelegate, public kengine::IMEDelegate
{
public:
    class STIInitInfo : public CSceneLayer::TInitInfo
    {
    public:
        STIInitInfo() : CSceneLayer::TInitInfo(true, true) {}
        kengine::Point position;
        kengine::Point fieldAnchor;
        kengine::Color3B textColor = kengine::Color3B::white();
        int charClass = 3;
        kengine::Size size;
        std::string text;
        std::string placeHolder;
        std::string fontName = "helvetica";
        float fontSize = 10.0f;
        bool clearOnTap = true;
        bool closeKeyboardOnOutsideTouch = true;
        bool password = false;
        // In characters; 0 is unlimited.
        int maxLength = 0;
    };

    struct TEvents
    {
        // The current text, after every change and on the return key.
        TVexaEvent<std::string> eOnText;
        // The keyboard's size.
        TVexaEvent<kengine::Size> eOnKeyboardShown;
        TVexaEvent<kengine::Size> eOnKeyboardHidden;
    };

    ~CTextInput() override;

    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void onExit() override;
    bool ccTouchBegan(kengine::Touch* touch, kengine::Event* event) override;

    void SetString(const std::string& text);
    const std::string& GetString() const { return m_text; }
    void OnClickTextField(bool inside);

    bool onTextFieldInsertText(kengine::TextFieldTTF* field, const char* text, int length) override;
    bool onTextFieldDeleteBackward(kengine::TextFieldTTF* field, const char* text, int length) override;

    // The keyboard's notices; the layer itself never takes the keyboard.
    void insertText(const char*, int) override {}
    void deleteBackward() override {}
    void keyboardWillShow(kengine::IMEKeyboardNotificationInfo& info) override;
    void keyboardWillHide(kengine::IMEKeyboardNotificationInfo& info) override;

    kengine::TextFieldTTF* GetTextField() const { return m_textField; }
    TEvents& GetEvents() { return m_events; }

private:
    // The field shows one "*" per character of the text.
    void ProtectCurrText();

    kengine::TextFieldTTF* m_textField = nullptr;
    std::string m_placeHolder;
    std::string m_text;
    bool m_clearOnTap = true;
    bool m_closeKeyboardOnOutsideTouch = true;
    bool m_password = false;
    int m_maxLength = 0;
    int m_charClass = 3;
    TEvents m_events;
};
