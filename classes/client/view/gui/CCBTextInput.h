// The text box that layouts place where the player types a name: the engine's native edit box
// over the layout's styled area, every change filtered by a character class with leading spaces
// dropped, the final text reported when the player confirms, and the keyboard closed by itself
// when the game service raises a critical popup.
#pragma once

#include "view/gui/BaseCCBLayer.h"

#include "system/core/VexaEvent.h"

#include "kengine/EditBox.h"

#include <string>

class CCCBTextInput : public CBaseCCBLayer, public kengine::EditBoxDelegate
{
public:
    static constexpr const char* kCCBClassName = "textInput";
    static constexpr const char* kCCBFile = "common/resources/layout/components/textInput.ccbi";
    // The game atlas's fully transparent pixel, the edit box's own background.
    static constexpr const char* kTransparentFrame = "transparent.png";

    class STIInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        std::string text;
        std::string hint;
        kengine::Size size;
        bool clearOnEdit = false;
        bool secondFlag = true;
        bool password = false;
        int maxLength = 20;
        bool singleLine = true;
        bool capitalizeWords = true;
        int charClass = 3;
    };

    ~CCCBTextInput() override;

    void PreInitialize(const char* className) override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }

    std::string GetString() const;
    void SetString(const std::string& text);
    std::string GetHintValue() const;
    void SetMaxLength(int length);
    // True opens the keyboard on the box, false closes the view's keyboard.
    void ClickTextfield(bool open);
    void OnEnterCriticalPopup(void*);

    void editBoxEditingDidBegin(kengine::EditBox* box) override;
    void editBoxTextChanged(kengine::EditBox* box, const std::string& text) override;
    void editBoxReturn(kengine::EditBox* box) override;

    // The character class filters (see TextFilter.h): the text with every character outside the
    // class dropped and its leading spaces removed.
    std::string CheckText(const std::string& text) const;
    static void EraseSpaces(std::string& text);
    bool IsValidChar(const std::string& character) const;

    const TMemberTable* GetMemberTable() const override;

    kengine::EditBox* GetEditBox() const { return m_editBox; }
    const std::string& GetReturnedText() const { return m_returnedText; }
    const std::string& GetTextAtStart() const { return m_textAtStart; }
    // Fired with the text input when the player confirms the keyboard.
    TVexaEvent<CBaseCCBLayer>& GetEvent() { return m_event; }

private:
    TVexaEvent<CBaseCCBLayer> m_event;
    kengine::LabelTTF* m_model = nullptr;
    kengine::Scale9Sprite* m_bg = nullptr;
    kengine::EditBox* m_editBox = nullptr;
    bool m_clearOnEdit = false;
    bool m_secondFlag = true;
    std::string m_returnedText;
    std::string m_textAtStart;
    int m_charClass = 3;
};
