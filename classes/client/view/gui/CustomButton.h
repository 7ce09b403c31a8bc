// The pressable buttons placed in layout files: a wrapped engine control button with a shadowed
// title, a release sound and one handler bound in code; the components that add labels around it;
// and the touch proxy that lets a drag starting on a button scroll its list instead.
#pragma once

#include "data/GamePlayerData.h"
#include "view/gui/BaseCCBLayer.h"

#include "kengine/Control.h"
#include "kengine/ControlButton.h"
#include "kengine/Label.h"

#include <string>

class CShadowLabel;
class CItemDef;

// Lies over a button inside a scrolling list and decides who gets a touch. The button has it
// first; once the finger is more than 10 units from its start, the button is cancelled and the
// list takes over.
class CSlideButton : public CSceneLayer
{
public:
    class TSlideBtnInfo : public CSceneLayer::TInitInfo
    {
    public:
        TSlideBtnInfo() : CSceneLayer::TInitInfo(true, true) {}
        // May be null, but the proxy then takes no touches.
        kengine::Layer* scrollLayer = nullptr;
        // Required: Init() returns false without it.
        kengine::Layer* button = nullptr;
    };

    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void setVisible(bool visible) override;
    // Copies the button's place and size again, then claims the touch only if the button does.
    bool ccTouchBegan(kengine::Touch* touch, kengine::Event* event) override;
    void ccTouchMoved(kengine::Touch* touch, kengine::Event* event) override;
    void ccTouchEnded(kengine::Touch* touch, kengine::Event* event) override;
    void ccTouchCancelled(kengine::Touch* touch, kengine::Event* event) override;

    bool IsHandedOver() const { return m_handedOver; }
    // A finger on the slide button is one on its button.
    kengine::Node* getTouchTarget() const override { return m_button; }

private:
    kengine::Layer* m_button = nullptr;
    kengine::Layer* m_scrollLayer = nullptr;
    // Where the current touch began, in the coordinates of Touch::getLocation(); ccTouchMoved()
    // measures from here.
    kengine::Point m_start;
    // False from the start of a touch until it is released on the button or passed to the list.
    bool m_handedOver = true;
};

// Needs its layout properties first, then PreInitialize(), then Init(). Init() may be repeated to
// bind another record, and onEnter() supplies an empty one if there was none.
class CCustomButton : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "customButton";
    static constexpr const char* kCCBFile = "";

    // What code adds to a button from a layout: its text, who is called, and how it behaves in a
    // list.
    class TCustomButtonInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        TCustomButtonInitInfo() = default;
        TCustomButtonInitInfo(kengine::Object* target, const std::string& title,
                              kengine::SEL_ControlHandler handler)
            : title(title), handler(handler), target(target)
        {
        }
        TCustomButtonInitInfo(const TCustomButtonInitInfo&) = default;
        std::string title;
        // When true, the title is a text id to look up; when false, it is shown as it is.
        bool localize = true;
        kengine::SEL_ControlHandler handler = nullptr;
        // Kept as a plain pointer without a reference, so the target must outlive the presses it
        // is to receive. The handler is called only if both target and handler are set.
        kengine::Object* target = nullptr;
        // The list this button sits in. If set, Init() creates a CSlideButton so that a drag can
        // scroll it.
        kengine::Layer* scrollLayer = nullptr;
        bool mute = false;
    };

    CCustomButton();
    ~CCustomButton() override;

    void PreInitialize(const char* className) override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void onEnter() override;

    // Holds until the next Init(), which applies the layout's value again.
    void setEnabled(bool enabled);
    bool isEnabled() const;
    // The std::string overload calls this one, so an override serves both.
    virtual void setString(const char* text);
    void setString(const std::string& text) { setString(text.c_str()); }
    void setBGColor(const kengine::Color3B& color);
    kengine::SpriteFrame* getBackgroundSpriteForState(kengine::ControlState state) const;

    bool HandleCustomStringProp(const char* name, const char* value) override;
    bool HandleCustomBoolProp(const char* name, bool value) override;
    bool HandleCustomIntProp(const char* name, int value) override;
    bool HandleCustomSpriteFrame(const char* name, kengine::SpriteFrame* frame) override;
    bool HandlePropTypeFontTTF(const char* name, const char* value) override;
    bool HandlePropTypeFloatScale(const char* name, float value) override;
    bool HandlePropTypeSize(const char* name, const kengine::Size& value) override;
    bool HandlePropTypeText(const char* name, const char* value) override;
    bool HandlePropTypeColor3(const char* name, const kengine::Color3B& value) override;
    bool HandlePropTypeByte(const char* name, kengine::GLubyte value) override;
    bool HandlePropTypePoint(const char* name, const kengine::Point& value) override;
    bool HandlePropTypeBlockCCControl(const char* name, const kengine::LayoutSelector& value) override;

    void onEventTouchUpInside(kengine::Object* sender, unsigned int event);

    kengine::ControlButton* GetInnerButton() const { return m_button; }
    kengine::LabelTTF* GetTitleLabel() const { return m_titleLabel; }
    kengine::LabelTTF* GetShadowLabel() const { return m_shadowLabel; }
    const std::string& GetTitle() const { return m_title; }
    const std::string& GetReleaseSound() const { return m_releaseSound; }
    // The state indexes the array directly and must be 0, 1 or 2 for normal, highlighted and
    // disabled.
    const kengine::Color3B& GetTitleColor(int state) const { return m_titleColors[state]; }
    const kengine::Color3B& GetShadowColor(bool disabled) const
    {
        return disabled ? m_shadowColorDisabled : m_shadowColor;
    }
    // Null unless the last Init() record named a scroll layer.
    CSlideButton* GetSlideButton() const { return m_slide; }

private:
    void CreateLabels();
    void Recenter();

    kengine::Point m_titleCentre;
    kengine::Point m_shadowOffset{1.0f, -1.0f};
    kengine::GLubyte m_layoutOpacity = 250;
    kengine::Color3B m_shadowColor{24, 24, 24};
    kengine::Color3B m_shadowColorDisabled{24, 24, 24};
    // From 0 to 255, so 127 is about half. It is cut to one byte when the labels are made.
    int m_shadowOpacity = 127;
    // Both labels exist from Init() to End() and are created and removed as a pair, which is why
    // tests of the title label also stand for the shadow.
    kengine::LabelTTF* m_titleLabel = nullptr;
    kengine::LabelTTF* m_shadowLabel = nullptr;
    kengine::Object* m_target = nullptr;
    kengine::SEL_ControlHandler m_handler = nullptr;
    // Created once by PreInitialize() and held as a child of this layer; no extra reference is
    // taken.
    kengine::ControlButton* m_button = nullptr;
    CSlideButton* m_slide = nullptr;
    // The layout's value, applied by each Init(). A layout that does not set "enabled" leaves the
    // button disabled until setEnabled(true).
    bool m_enabled = false;
    std::string m_title;
    std::string m_fontName;
    float m_fontSize = 12.0f;
    kengine::Point m_anchor{0.5f, 0.5f};
    kengine::Point m_labelAnchor{0.5f, 0.5f};
    // Read when the control is built, so it has to be set before PreInitialize().
    kengine::Size m_preferredSize;
    bool m_zoomOnTouch = false;
    // Normal, highlighted, disabled.
    kengine::Color3B m_titleColors[3];
    // Each frame set here is retained until another replaces it or the button is destroyed.
    kengine::SpriteFrame* m_frames[3] = {nullptr, nullptr, nullptr};
    // The layout's sound, and the one a press plays (none when the record mutes the button).
    std::string m_layoutReleaseSound;
    std::string m_releaseSound;
    bool m_crop = false;
};

// A layout component around one CCustomButton; calls are forwarded to it and do nothing when the
// layout has no such member.
class CNormalButton : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "normalButton";
    static constexpr const char* kCCBFile = "";

    class SBTInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        // Takes the record by value and moves it in, so a temporary can be passed without a second
        // copy of its title.
        explicit SBTInitInfo(CCustomButton::TCustomButtonInitInfo button) : button(std::move(button)) {}
        CCustomButton::TCustomButtonInitInfo button;
    };

    bool Init(const CSceneLayer::TInitInfo& info) override;
    const TMemberTable* GetMemberTable() const override;
    void setEnabled(bool enabled);
    void SetText(const char* text);
    void SetText(const std::string& text) { SetText(text.c_str()); }
    CCustomButton* GetButton() const { return m_button; }

private:
    CCustomButton* m_button = nullptr;
};

// Adds a text label and a price label next to the inner button. Each member may be missing from
// the layout and is then skipped.
class CPremiumButton : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "premiumButton";
    static constexpr const char* kCCBFile = "";

    class SBTInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        std::string text;
        int price = 0;
        CCustomButton::TCustomButtonInitInfo button;
    };

    bool Init(const CSceneLayer::TInitInfo& info) override;
    const TMemberTable* GetMemberTable() const override;
    void SetPrice(int price);
    void SetText(const char* text);
    void SetText(const std::string& text) { SetText(text.c_str()); }
    // Use this rather than the inner button's setEnabled(), which would leave the two labels in
    // their old colours.
    void SetEnable(bool enabled);

private:
    CCustomButton* m_button = nullptr;
    CShadowLabel* m_mainLbl = nullptr;
    CShadowLabel* m_price = nullptr;
};

// The variant with a price but no text label; the price is set only through the Init() record.
class CPremiumShopButton : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "premiumShopButton";
    static constexpr const char* kCCBFile = "";

    class SBTInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        int price = 0;
        CCustomButton::TCustomButtonInitInfo button;
    };

    bool Init(const CSceneLayer::TInitInfo& info) override;
    const TMemberTable* GetMemberTable() const override;

private:
    CCustomButton* m_button = nullptr;
    CShadowLabel* m_precio = nullptr;
};

// A price, the item's icon and the owned quantity of the item, which follows every item change
// of the player.
class CItemsButton : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "ItemButton";
    static constexpr const char* kCCBFile = "";

    class SBTInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        SBTInitInfo(kengine::Object* target, const char* labelTextId, kengine::SEL_ControlHandler handler);
        CCustomButton::TCustomButtonInitInfo button;
        std::string labelText;
        // Shown through Utils::FormatNumber(), unlike the plain digits of the other price buttons.
        int price = 0;
        // Looked up in the game content during Init(); the definition found supplies the icon and
        // the owned amount.
        int itemId = 0;
    };

    bool Init(const CSceneLayer::TInitInfo& info) override;
    const TMemberTable* GetMemberTable() const override;
    void SetPrice(int price);
    // The inner button's enabled state; false without one.
    void setEnabled(bool enabled);
    bool isEnabled() const;
    // Any item change: the icon and the owned amount are shown again (the event is not read).
    void OnItemChanged(CGamePlayerData::TItemEventData* event);
    CCustomButton* GetButton() const { return m_button; }

private:
    CCustomButton* m_button = nullptr;
    CShadowLabel* m_mainLbl = nullptr;
    CShadowLabel* m_price = nullptr;
    CShadowLabel* m_quantity = nullptr;
    kengine::Node* m_iconContainer = nullptr;
    // Points to a definition from the game content and is not released here. Null when the content
    // manager is not available.
    const CItemDef* m_item = nullptr;
};
