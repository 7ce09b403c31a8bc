// The text labels of every screen: a TrueType label with a drop shadow that can act as a link,
// and the bitmap-font title label that switches to a TrueType font in Chinese.
#pragma once

#include "view/gui/BaseCCBLayer.h"

#include "system/core/VexaEvent.h"

#include "kengine/Label.h"
#include "kengine/RGBAProtocol.h"

#include <string>

// A node holding up to three engine labels of one font: shadow, text and, in link mode 1, an
// underline. Text and shadow labels are created and dropped together, so code that finds one of
// them set may use the other. Ids, mode and touch state belong to one use of the label and are
// reset by End.
class CShadowLabel : public CBaseCCBLayer, public kengine::RGBAProtocol
{
public:
    static constexpr const char* kCCBClassName = "shadowLabel";
    static constexpr const char* kCCBFile = "";

    // What Init is to show. With useLayoutText the layout's string is displayed in place of text;
    // autoHeight zeroes the box height before the labels are made, and the node then takes the
    // height the text measures.
    class TShadowLabelInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        TShadowLabelInitInfo() = default;
        explicit TShadowLabelInitInfo(const std::string& text) : text(text) {}
        std::string text;
        bool useLayoutText = false;
        bool autoHeight = false;
    };

    CShadowLabel();
    ~CShadowLabel() override;

    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void onEnter() override;
    kengine::Node* rgbaNode() override { return this; }

    void setColor(const kengine::Color3B& color) override;
    const kengine::Color3B& getColor() const override { return m_color; }
    kengine::GLubyte getOpacity() const override { return m_opacity; }
    void setOpacity(kengine::GLubyte opacity) override;
    virtual void setString(const char* text);
    // Goes through a C string, so the text ends at its first zero byte.
    void setString(const std::string& text) { setString(text.c_str()); }
    std::string getString() const;
    void setShadowColor(const kengine::Color3B& color);
    // Where the shadow lies from the text; Init puts it back to (1, -1).
    void setShadowOffset(const kengine::Point& offset);
    void setCropWithEllipsis(bool crop);
    void setAutoHeigh();
    kengine::Size calcContentSize();
    // Sets mode 2, or 0 for an empty user id, but leaves touch handling as it is. On a label
    // already initialised without a link, LinkUser is the call that also turns touches on.
    void SetUserInfoID(const std::string& userId, const std::string& mainDataId);
    void SetAssocID(const std::string& assocId);
    // A plain label again: a tap opens nothing.
    void SetNoLink() { m_linkMode = 0; }
    // A screen's own link (in no list, where InitButtons wraps it): linked and taking its taps.
    static void LinkUser(CShadowLabel* label, const std::string& userId, const std::string& mainDataId);
    // A null label is ignored here and in LinkUser, so a label missing from a layout needs no
    // check by the caller.
    static void LinkAssociation(CShadowLabel* label, const std::string& assocId);

    bool ccTouchBegan(kengine::Touch* touch, kengine::Event* event) override;
    void ccTouchMoved(kengine::Touch* touch, kengine::Event* event) override;
    void ccTouchEnded(kengine::Touch* touch, kengine::Event* event) override;
    // A press taken over by a drag opens nothing and puts the label back to its size.
    void ccTouchCancelled(kengine::Touch* touch, kengine::Event* event) override;

    bool HandleCustomStringProp(const char* name, const char* value) override;
    bool HandleCustomBoolProp(const char* name, bool value) override;
    bool HandlePropTypeFontTTF(const char* name, const char* value) override;
    bool HandlePropTypeFloatScale(const char* name, float value) override;
    bool HandlePropTypeSize(const char* name, const kengine::Size& value) override;
    bool HandlePropTypeIntegerLabeled(const char* name, int value) override;
    bool HandlePropTypeText(const char* name, const char* value) override;
    bool HandlePropTypeColor3(const char* name, const kengine::Color3B& value) override;
    bool HandlePropTypeByte(const char* name, kengine::GLubyte value) override;
    bool HandleCustomIntProp(const char* name, int value) override;

    // Fired with the label when a link of mode 1 is tapped.
    TVexaEvent<CBaseCCBLayer>& GetEvent() { return m_event; }
    int GetLinkMode() const { return m_linkMode; }
    // This and the next two pointers are null before Init and after End. The node keeps its
    // reference to them, so a caller must not hold one past End without retaining it.
    kengine::LabelTTF* GetTextLabel() const { return m_textLabel; }
    kengine::LabelTTF* GetShadowLabel() const { return m_shadowLabel; }
    // Made when Init runs in mode 1; changing the mode later neither adds nor removes it.
    kengine::LabelTTF* GetUnderline() const { return m_underline; }
    const kengine::Color3B& GetShadowColor() const { return m_shadowColor; }
    float GetFontSize() const { return m_fontSize; }

private:
    void ChangePosAndSize();
    void RemoveLabels();
    kengine::LabelTTF* MakeLabel(const std::string& text) const;

    // 0 is no link, 1 an underlined link that fires m_event, 2 opens a user's profile and 3 an
    // association's.
    int m_linkMode = 0;
    // The mode the layout asked for, kept apart so that End can undo a link set at run time.
    int m_layoutLinkMode = 0;
    // Mode 2 reads the first two, mode 3 the last. Init clears the first two, End all three.
    std::string m_userId, m_mainDataId, m_assocId;
    kengine::Point m_textPosition;
    kengine::Point m_shadowOffset{1.0f, -1.0f};
    // Read when labels are made, so a new font name waits for the next Init.
    std::string m_fontName;
    std::string m_layoutText;
    kengine::Color3B m_shadowColor{0, 0, 0};
    float m_fontSize = 12.0f;
    int m_hAlignment = 0;
    int m_vAlignment = 0;
    // Init casts this to a single byte, so it has to lie between 0 and 255.
    int m_shadowOpacity = 255;
    bool m_crop = false;
    // True from a press on the text until the finger leaves it, lifts or the touch is cancelled.
    bool m_pressed = false;
    // Each label carries one retained reference of this node's own, besides the one its parent
    // holds, until RemoveLabels.
    kengine::LabelTTF* m_textLabel = nullptr;
    kengine::LabelTTF* m_shadowLabel = nullptr;
    kengine::LabelTTF* m_underline = nullptr;
    TVexaEvent<CBaseCCBLayer> m_event;
};

// A text shown by one engine label, TrueType or bitmap. Init makes the choice, so after a change
// of language the label has to go through End and Init to switch.
class CCustomBMFontLabel : public CBaseCCBLayer, public kengine::RGBAProtocol
{
public:
    static constexpr const char* kCCBClassName = "customBMFontLabel";
    static constexpr const char* kCCBFile = "";

    class TCustomBMFontLabelInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        TCustomBMFontLabelInitInfo() = default;
        explicit TCustomBMFontLabelInitInfo(const std::string& text) : text(text) {}
        std::string text;
    };

    ~CCustomBMFontLabel() override;

    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void onEnter() override;
    kengine::Node* rgbaNode() override { return this; }

    void setColor(const kengine::Color3B& color) override;
    const kengine::Color3B& getColor() const override { return m_color; }
    kengine::GLubyte getOpacity() const override { return m_opacity; }
    void setOpacity(kengine::GLubyte opacity) override;
    virtual void setString(const char* text);
    void setString(const std::string& text) { setString(text.c_str()); }
    // Answers the stored text, so it also works before Init. The reference follows the member: the
    // next setString changes what it shows.
    const std::string& getString() const { return m_text; }

    bool HandleCustomStringProp(const char* name, const char* value) override;
    bool HandleCustomBoolProp(const char* name, bool value) override;
    bool HandlePropTypeFloatScale(const char* name, float value) override;
    bool HandlePropTypeFntFile(const char* name, const char* value) override;
    bool HandlePropTypeFontTTF(const char* name, const char* value) override;
    bool HandlePropTypeText(const char* name, const char* value) override;
    bool HandlePropTypeColor3(const char* name, const kengine::Color3B& value) override;
    bool HandlePropTypeByte(const char* name, kengine::GLubyte value) override;
    bool HandlePropTypeBlendFunc(const char* name, const kengine::BlendFunc& value) override;

    // Tells what the last Init chose. End does not reset it, so the label pointers are what shows
    // whether a label exists.
    bool IsBitmapLabel() const { return m_bitmapLabel; }
    kengine::LabelTTF* GetTTFLabel() const { return m_ttfLabel; }
    kengine::LabelBMFont* GetBMFontLabel() const { return m_bmLabel; }

private:
    void RemoveLabels();

    std::string m_text;
    // Times 19 this is the TrueType font size, so the default gives 19.
    float m_scale = 1.0f;
    // Names the font of the bitmap label; the Chinese label uses CHINESE_FONT_NAME instead.
    std::string m_font;
    kengine::BlendFunc m_blend;
    // False keeps the bitmap font even in Chinese.
    bool m_chineseTranslation = true;
    bool m_bitmapLabel = false;
    kengine::LabelTTF* m_ttfLabel = nullptr;
    kengine::LabelBMFont* m_bmLabel = nullptr;
};
