/*
 * Wraps an engine control button with a shadowed title and a release sound, and builds labelled
 * shop and item buttons on top. Property handlers first store the layout's fonts, frames, colours
 * and sizes; PreInitialize() builds the inner control from them; Init() then binds a target and
 * handler and makes the labels. A press returns through onEventTouchUpInside(), which plays the
 * sound and calls the handler. If the record names a scroll layer, a CSlideButton takes the
 * touches and forwards them to the control or the list, by how far the finger has moved. The
 * component classes pass their record's button part to an inner CCustomButton.
 */
#include "view/gui/CustomButton.h"

#include "view/gui/Labels.h"

#include "content/GameContentMgr.h"
#include "content/ItemDefs.h"
#include "system/CommonInterface.h"
#include "system/LocalizationMgr.h"
#include "system/SoundMgr.h"
#include "system/Utils.h"
#include "system/core/VexaLogger.h"

#include "kengine/Touch.h"

#include <cstdio>
#include <cstdlib>

namespace
{
// Reads decimal "r,g,b" text: "255,128,0" gives (255, 128, 0). Fewer than three parts give the
// same dark grey the shadow members start with, and parts after the third are ignored. atoi()
// turns a part that is not a number into 0, and the cast keeps the low eight bits, so 300 becomes
// 44.
kengine::Color3B ParseColor(const char* value)
{
    const std::vector<std::string> parts = Utils::SplitString(value, ',');
    if (parts.size() < 3)
        return kengine::Color3B(24, 24, 24);
    return kengine::Color3B(static_cast<kengine::GLubyte>(std::atoi(parts[0].c_str())),
                            static_cast<kengine::GLubyte>(std::atoi(parts[1].c_str())),
                            static_cast<kengine::GLubyte>(std::atoi(parts[2].c_str())));
}

// Stops the program on a record of another type, since Init() would have no target, handler or
// title to read. The result refers to the caller's own record and is valid only while that record
// lives.
const CCustomButton::TCustomButtonInitInfo& ButtonRecord(const CSceneLayer::TInitInfo& info)
{
    const auto* record = dynamic_cast<const CCustomButton::TCustomButtonInitInfo*>(&info);
    if (record == nullptr)
    {
        VexaLogger("FATAL", "CCustomButton::Init needs a TCustomButtonInitInfo");
        std::abort();
    }
    return *record;
}
} // namespace

// ---------------------------------------------------------------- CSlideButton

bool CSlideButton::Init(const CSceneLayer::TInitInfo& info)
{
    // A record without a button is refused before the base is initialised. A null scroll layer is
    // accepted, but ccTouchBegan() then refuses the touches.
    const auto* record = dynamic_cast<const TSlideBtnInfo*>(&info);
    if (record == nullptr || record->button == nullptr || !CSceneLayer::Init(info))
        return false;
    // No press is running on the button yet; ccTouchBegan() clears this when one starts.
    m_handedOver = true;
    m_button = record->button;
    m_scrollLayer = record->scrollLayer;
    // Both layers are held until End(), because touches are forwarded to them through plain
    // pointers.
    m_button->retain();
    if (m_scrollLayer != nullptr)
        m_scrollLayer->retain();
    setAnchorPoint(m_button->getAnchorPoint());
    setPosition(m_button->getPosition());
    setContentSize(m_button->getContentSize());
    // The base version is named so that the button's state is only copied to the proxy; the
    // override below would write it back to the button.
    kengine::Layer::setVisible(m_button->isVisible());
    setTouchPriority(m_button->getTouchPriority());
    // From here the button gets its touches through this proxy. Left enabled, it could take the
    // press itself and a drag would not reach the list.
    m_button->setTouchEnabled(false);
    // The proxy becomes a sibling of the button, so the position copied above means the same place
    // for both.
    if (m_button->getParent() != nullptr)
        m_button->getParent()->addChild(this);
    return IsInitialised();
}

// Gives back what Init() took. A second call finds the layer no longer initialised and returns at
// once.
void CSlideButton::End()
{
    if (!IsInitialised())
        return;
    // The members are cleared before the teardown, so setVisible() and ccTouchBegan() find no
    // button if they run during it. The locals keep the pointers for the releases below.
    kengine::Layer* button = m_button;
    kengine::Layer* scroll = m_scrollLayer;
    m_button = nullptr;
    m_scrollLayer = nullptr;
    // Leaving the parent may drop the last other reference, so this one keeps the object alive up
    // to the final release().
    retain();
    CSceneLayer::End();
    removeFromParentAndCleanup(true);
    if (button != nullptr)
        button->release();
    if (scroll != nullptr)
        scroll->release();
    release();
}

void CSlideButton::setVisible(bool visible)
{
    kengine::Layer::setVisible(visible);
    if (IsInitialised() && m_button != nullptr)
        m_button->setVisible(visible);
}

bool CSlideButton::ccTouchBegan(kengine::Touch* touch, kengine::Event* event)
{
    if (m_button == nullptr || !m_button->isVisible())
        return false;
    // The button may have moved or grown since it was wrapped (a label given a longer text).
    setAnchorPoint(m_button->getAnchorPoint());
    setPosition(m_button->getPosition());
    setContentSize(m_button->getContentSize());
    // The touch has to hit both the proxy and the scroll layer, so a part of the button that lies
    // outside the list's area takes no press.
    if (!CSceneLayer::ccTouchBegan(touch, event) || m_scrollLayer == nullptr ||
        !CSceneLayer::HitTest(m_scrollLayer, touch))
        return false;
    m_start = touch->getLocation();
    // A touch starts with the button, whose answer decides whether it is claimed; ccTouchMoved()
    // may pass it to the list later.
    const bool claimed = m_button->ccTouchBegan(touch, event);
    m_handedOver = false;
    return claimed;
}

void CSlideButton::ccTouchMoved(kengine::Touch* touch, kengine::Event* event)
{
    const kengine::Point d = touch->getLocation() - m_start;
    // Compares squares to avoid a root: the limit is 10 units from the start. A move of (6, 8)
    // gives 36 + 64 = 100 and still counts as a press; (8, 8) gives 128 and is a drag.
    if (d.x * d.x + d.y * d.y > 100.0f)
    {
        if (!m_handedOver)
        {
            // The button is cancelled before the list begins, so the two do not hold the touch
            // together. The list's touch begins with the finger where it is now, not at m_start,
            // and the flag makes this switch happen once per touch.
            m_button->ccTouchCancelled(touch, event);
            m_scrollLayer->ccTouchBegan(touch, event);
            m_handedOver = true;
        }
        m_scrollLayer->ccTouchMoved(touch, event);
    }
    else
        m_button->ccTouchMoved(touch, event);
}

void CSlideButton::ccTouchEnded(kengine::Touch* touch, kengine::Event* event)
{
    // After a hand-over the release goes to the list alone: the button has had its cancel, and a
    // drag must not end as a press.
    if (m_handedOver)
        m_scrollLayer->ccTouchEnded(touch, event);
    else
    {
        m_button->ccTouchEnded(touch, event);
        m_handedOver = true;
    }
}

void CSlideButton::ccTouchCancelled(kengine::Touch* touch, kengine::Event* event)
{
    m_button->ccTouchCancelled(touch, event);
    m_scrollLayer->ccTouchCancelled(touch, event);
}

// ---------------------------------------------------------------- CCustomButton

CCustomButton::CCustomButton() : m_layoutReleaseSound(CSoundMgr::FX_BUTTON_001) {}

CCustomButton::~CCustomButton()
{
    // End() removes the labels and the proxy but leaves the frames, which come from the layout and
    // not from one Init(). Their references are given back here.
    End();
    for (kengine::SpriteFrame*& frame : m_frames)
        if (frame != nullptr)
        {
            frame->release();
            frame = nullptr;
        }
}

// Builds the inner control from the property members as they stand now. The property handlers only
// store values, so a frame, size or anchor that arrives after this call does not reach the
// control. Later calls keep the control that exists.
void CCustomButton::PreInitialize(const char* className)
{
    CBaseCCBLayer::PreInitialize(className);
    if (m_button != nullptr)
        return;
    // The control's own title stays empty because CreateLabels() draws the text, and its click
    // sound is off because onEventTouchUpInside() plays the release sound.
    m_button = kengine::ControlButton::create("", m_fontName.c_str(), m_fontSize);
    m_button->setClickSound(false);
    m_button->addTargetWithActionForControlEvents(
        this, kengine::cccontrol_selector(&CCustomButton::onEventTouchUpInside),
        kengine::kControlEventTouchUpInside);
    // The order matches m_frames: 0 normal, 1 highlighted, 2 disabled.
    const kengine::ControlState states[] = {kengine::kControlStateNormal, kengine::kControlStateHighlighted,
                                            kengine::kControlStateDisabled};
    for (int i = 0; i < 3; ++i)
        m_button->setBackgroundSpriteFrameForState(m_frames[i], states[i]);
    // The tag given to this layer moves to the control, and -1 keeps the two nodes from sharing
    // it.
    m_button->setTag(getTag());
    setTag(-1);
    m_button->setPreferredSize(m_preferredSize);
    m_button->setAnchorPoint(m_anchor);
    m_button->setPosition(kengine::Point(0.0f, 0.0f));
    addChild(m_button);
}

// Binds the button to a record. It can run again with another record, for instance after onEnter()
// or setString() has already initialised the button.
bool CCustomButton::Init(const CSceneLayer::TInitInfo& info)
{
    const TCustomButtonInitInfo& record = ButtonRecord(info);
    // Removes the labels and proxy of an earlier Init(); CreateLabels() would otherwise overwrite
    // the pointers while the old labels were still retained and shown.
    End();
    if (!CBaseCCBLayer::Init(info))
        return false;
    // Covers a button whose PreInitialize() has not run, such as one created in code.
    // CreateLabels() and the proxy both need the control.
    if (m_button == nullptr)
        PreInitialize(GetCCBClassName().c_str());
    m_target = record.target;
    m_handler = record.handler;
    // The record decides the title, replacing text the layout stored. With localize off the text
    // is shown as given, which suits names and numbers.
    m_title = record.localize ? Localized(record.title) : record.title;
    CreateLabels();
    // Comes after CreateLabels() so that the new labels get the colours for this state. It applies
    // the layout's value, so a setEnabled() made before Init() is overridden.
    setEnabled(m_enabled);
    if (record.scrollLayer != nullptr)
    {
        CSlideButton::TSlideBtnInfo slideInfo;
        // The proxy wraps the inner control, not this layer, and so is added to this layer as the
        // control's sibling.
        slideInfo.button = m_button;
        slideInfo.scrollLayer = record.scrollLayer;
        // The reference from new belongs to this object until End().
        m_slide = new CSlideButton();
        m_slide->Init(slideInfo);
    }
    // A muted record leaves the layout's sound untouched, so a later Init() without mute gets it
    // back.
    m_releaseSound = record.mute ? std::string() : m_layoutReleaseSound;
    return IsInitialised();
}

// Makes the title and its shadow from the same text, font, size and anchor. Each label is retained
// here and released in End().
void CCustomButton::CreateLabels()
{
    const auto make = [this]()
    {
        kengine::LabelTTF* label =
            kengine::LabelTTF::create(m_title.c_str(), m_fontName.c_str(), m_fontSize, kengine::Size(),
                                      kengine::kTextAlignmentCenter, kengine::kVerticalTextAlignmentCenter);
        label->setAnchorPoint(m_labelAnchor);
        label->setCropWithEllipsis(m_crop);
        label->retain();
        return label;
    };
    m_titleLabel = make();
    m_titleLabel->setColor(m_titleColors[0]);
    m_shadowLabel = make();
    m_shadowLabel->setColor(m_shadowColor);
    m_shadowLabel->setOpacity(static_cast<kengine::GLubyte>(m_shadowOpacity));
    m_shadowOffset = kengine::Point(1.0f, -1.0f);
    Recenter();
    // The shadow is added first so that the title is drawn over it.
    m_button->addChild(m_shadowLabel);
    m_button->addChild(m_titleLabel);
}

// Puts the title in the middle of the control and the shadow one unit right and down. A control of
// 100 by 40 gives (50, 20) for the title and (51, 19) for the shadow. Needed again when the
// control's size may have changed.
void CCustomButton::Recenter()
{
    if (m_titleLabel == nullptr || m_button == nullptr)
        return;
    const kengine::Size size = m_button->getContentSize();
    m_titleCentre = kengine::Point(size.width * 0.5f, size.height * 0.5f);
    m_titleLabel->setPosition(m_titleCentre);
    m_shadowLabel->setPosition(m_titleCentre + m_shadowOffset);
}

// Removes what Init() created. This class keeps its control, layout values, target and handler, so
// Init() or setString() can build the labels again.
void CCustomButton::End()
{
    if (!IsInitialised())
        return;
    for (kengine::LabelTTF** label : {&m_titleLabel, &m_shadowLabel})
        if (*label != nullptr)
        {
            (*label)->removeFromParentAndCleanup(true);
            (*label)->release();
            *label = nullptr;
        }
    // End() has to come before release(): the proxy is also a child of this layer and holds
    // references to the control and the scroll layer, so release() alone would not free it.
    if (m_slide != nullptr)
    {
        m_slide->End();
        m_slide->release();
        m_slide = nullptr;
    }
    CBaseCCBLayer::End();
}

// A button that no code has bound is initialised without target or handler; a press then plays its
// sound and does nothing else.
void CCustomButton::onEnter()
{
    if (!IsInitialised())
        Init(TCustomButtonInitInfo(nullptr, "", nullptr));
    CBaseCCBLayer::onEnter();
}

// Switches the control and recolours both labels: title colour 0 and the normal shadow when
// enabled, title colour 2 and the disabled shadow otherwise. m_enabled is not changed, so the next
// Init() returns to the layout's state.
void CCustomButton::setEnabled(bool enabled)
{
    if (m_button == nullptr)
        return;
    m_button->setEnabled(enabled);
    if (m_titleLabel != nullptr)
    {
        m_titleLabel->setColor(enabled ? m_titleColors[0] : m_titleColors[2]);
        m_shadowLabel->setColor(enabled ? m_shadowColor : m_shadowColorDisabled);
    }
}

bool CCustomButton::isEnabled() const
{
    return m_button != nullptr && m_button->isEnabled();
}

// Shows the text as given, without localising it; null counts as empty. Title and shadow are
// changed together, as they must read the same.
void CCustomButton::setString(const char* text)
{
    if (m_titleLabel != nullptr)
    {
        m_title = text != nullptr ? text : "";
        m_titleLabel->setString(m_title.c_str());
        m_shadowLabel->setString(m_title.c_str());
    }
    else
    {
        // Without labels the button is initialised on the spot, keeping the target and handler it
        // has. This record has no scroll layer and no mute; a caller that needs them must call
        // Init() with its own record.
        TCustomButtonInitInfo record(m_target, text != nullptr ? text : "", m_handler);
        record.localize = false;
        Init(record);
    }
    Recenter();
}

// Tints the current background sprite and does nothing while there is none. The colour is not
// stored.
void CCustomButton::setBGColor(const kengine::Color3B& color)
{
    if (m_button != nullptr && m_button->getBackgroundSprite() != nullptr)
        m_button->getBackgroundSprite()->setColor(color);
}

// Before the control exists the answer comes from the stored frames, where a state other than
// highlighted or disabled gives the normal frame.
kengine::SpriteFrame* CCustomButton::getBackgroundSpriteForState(kengine::ControlState state) const
{
    if (m_button != nullptr)
        return m_button->getBackgroundSpriteFrameForState(state);
    switch (state)
    {
    case kengine::kControlStateHighlighted:
        return m_frames[1];
    case kengine::kControlStateDisabled:
        return m_frames[2];
    default:
        return m_frames[0];
    }
}

// The control's event arrives here, and the handler receives this layer as sender instead of the
// inner control.
void CCustomButton::onEventTouchUpInside(kengine::Object*, unsigned int event)
{
    if (m_button == nullptr || !m_button->isEnabled())
        return;
    if (!m_releaseSound.empty())
        if (CSoundMgr* sound = CSoundMgr::GetInstance())
            sound->PlayEffectSound(m_releaseSound, false);
    // Kept as the last step because the handler may close the screen that owns this button; no
    // member is read after it.
    if (m_target != nullptr && m_handler != nullptr)
        (m_target->*m_handler)(this, event);
}

// True means the name was taken; other names go on to the base. The same pattern holds for the
// handlers below. Names are compared letter for letter, so each key must keep the spelling used in
// the layout files, as "preferedSize" and "cropWithEllypsis" do.
bool CCustomButton::HandleCustomStringProp(const char* name, const char* value)
{
    const std::string key(name);
    if (key == "shadowColor")
        m_shadowColor = ParseColor(value);
    else if (key == "shadowColorDisabled")
        m_shadowColorDisabled = ParseColor(value);
    else if (key == "soundRelease")
        m_layoutReleaseSound = value;
    else if (key == "title|1" || key == "string")
        m_title = value;
    else if (key == "titleTTF|1")
        m_fontName = value;
    else
        return CBaseCCBLayer::HandleCustomStringProp(name, value);
    return true;
}

bool CCustomButton::HandleCustomBoolProp(const char* name, bool value)
{
    const std::string key(name);
    if (key == "enabled")
        m_enabled = value;
    else if (key == "zoomOnTouchDown")
        m_zoomOnTouch = value;
    else if (key == "cropWithEllypsis")
        m_crop = value;
    else if (key == "ignoreAnchorPointForPosition")
        return true;
    else
        return CBaseCCBLayer::HandleCustomBoolProp(name, value);
    return true;
}

bool CCustomButton::HandleCustomIntProp(const char* name, int value)
{
    if (std::string(name) != "shadowOpacity")
        return CBaseCCBLayer::HandleCustomIntProp(name, value);
    m_shadowOpacity = value;
    return true;
}

// The number in the name counts from 1 and the array from 0: "backgroundSpriteFrame|2" fills
// m_frames[1]. "displayFrame" is accepted without being used, which keeps it from the base
// handler.
bool CCustomButton::HandleCustomSpriteFrame(const char* name, kengine::SpriteFrame* frame)
{
    const std::string key(name);
    int index = -1;
    if (key == "backgroundSpriteFrame|1")
        index = 0;
    else if (key == "backgroundSpriteFrame|2")
        index = 1;
    else if (key == "backgroundSpriteFrame|3")
        index = 2;
    else if (key == "displayFrame")
        return true;
    else
        return CBaseCCBLayer::HandleCustomSpriteFrame(name, frame);
    kengine::setRetained(m_frames[index], frame);
    return true;
}

bool CCustomButton::HandlePropTypeFontTTF(const char* name, const char* value)
{
    if (std::string(name) != "titleTTF|1")
        return CBaseCCBLayer::HandlePropTypeFontTTF(name, value);
    m_fontName = value;
    return true;
}

bool CCustomButton::HandlePropTypeFloatScale(const char* name, float value)
{
    if (std::string(name) != "titleTTFSize|1")
        return CBaseCCBLayer::HandlePropTypeFloatScale(name, value);
    m_fontSize = value;
    return true;
}

bool CCustomButton::HandlePropTypeSize(const char* name, const kengine::Size& value)
{
    if (std::string(name) != "preferedSize")
        return CBaseCCBLayer::HandlePropTypeSize(name, value);
    m_preferredSize = value;
    return true;
}

// Text properties share the string names, so "title|1" and "string" work through either call.
bool CCustomButton::HandlePropTypeText(const char* name, const char* value)
{
    return HandleCustomStringProp(name, value);
}

bool CCustomButton::HandlePropTypeColor3(const char* name, const kengine::Color3B& value)
{
    const std::string key(name);
    if (key == "titleColor|1")
        m_titleColors[0] = value;
    else if (key == "titleColor|2")
        m_titleColors[1] = value;
    else if (key == "titleColor|3")
        m_titleColors[2] = value;
    else
        return CBaseCCBLayer::HandlePropTypeColor3(name, value);
    return true;
}

bool CCustomButton::HandlePropTypeByte(const char* name, kengine::GLubyte value)
{
    if (std::string(name) != "opacity")
        return CBaseCCBLayer::HandlePropTypeByte(name, value);
    m_layoutOpacity = value;
    return true;
}

// "anchorPoint" is kept for the inner control, which PreInitialize() places at this layer's
// origin; it is not passed to the base for the layer itself.
bool CCustomButton::HandlePropTypePoint(const char* name, const kengine::Point& value)
{
    const std::string key(name);
    if (key == "anchorPoint")
        m_anchor = value;
    else if (key == "labelAnchorPoint")
        m_labelAnchor = value;
    else
        return CBaseCCBLayer::HandlePropTypePoint(name, value);
    return true;
}

// The layout's own control binding is accepted and dropped, because target and handler come from
// the Init() record.
bool CCustomButton::HandlePropTypeBlockCCControl(const char* name, const kengine::LayoutSelector& value)
{
    if (std::string(name) == "ccControl")
        return true;
    return CBaseCCBLayer::HandlePropTypeBlockCCControl(name, value);
}

// ---------------------------------------------------------------- components

bool CNormalButton::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    // With a record of another type the inner button is left alone, and its onEnter() initialises
    // it without a handler.
    if (const auto* record = dynamic_cast<const SBTInitInfo*>(&info);
        record != nullptr && m_button != nullptr)
        m_button->Init(record->button);
    return IsInitialised();
}

const CBaseCCBLayer::TMemberTable* CNormalButton::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("button", &CNormalButton::m_button),
    };
    return &kMembers;
}

void CNormalButton::setEnabled(bool enabled)
{
    if (m_button != nullptr)
        m_button->setEnabled(enabled);
}

void CNormalButton::SetText(const char* text)
{
    if (m_button != nullptr)
        m_button->setString(text);
}

bool CPremiumButton::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    if (const auto* record = dynamic_cast<const SBTInitInfo*>(&info))
    {
        // Text and price go to this component's own labels; the inner button gets only its part of
        // the record.
        SetText(record->text);
        SetPrice(record->price);
        if (m_button != nullptr)
            m_button->Init(record->button);
    }
    return IsInitialised();
}

const CBaseCCBLayer::TMemberTable* CPremiumButton::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("button", &CPremiumButton::m_button),
        Member("mainLbl", &CPremiumButton::m_mainLbl),
        Member("price", &CPremiumButton::m_price),
    };
    return &kMembers;
}

void CPremiumButton::SetPrice(int price)
{
    if (m_price != nullptr)
        m_price->setString(std::to_string(price));
}

void CPremiumButton::SetText(const char* text)
{
    if (m_mainLbl != nullptr)
        m_mainLbl->setString(text);
}

// The labels lie outside the inner button, so its setEnabled() does not recolour them. They borrow
// its colours: the text takes title colour 0 or 2, the price the normal or disabled shadow colour.
void CPremiumButton::SetEnable(bool enabled)
{
    if (m_button == nullptr)
        return;
    m_button->setEnabled(enabled);
    if (m_mainLbl != nullptr)
        m_mainLbl->setColor(m_button->GetTitleColor(enabled ? 0 : 2));
    if (m_price != nullptr)
        m_price->setColor(m_button->GetShadowColor(!enabled));
}

bool CPremiumShopButton::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    if (const auto* record = dynamic_cast<const SBTInitInfo*>(&info))
    {
        if (m_precio != nullptr)
            m_precio->setString(std::to_string(record->price));
        if (m_button != nullptr)
            m_button->Init(record->button);
    }
    return IsInitialised();
}

const CBaseCCBLayer::TMemberTable* CPremiumShopButton::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("button", &CPremiumShopButton::m_button),
        Member("precio", &CPremiumShopButton::m_precio),
    };
    return &kMembers;
}

// The label text is localised when the record is built, a null id counting as an empty one. The
// button's own title stays empty because the text is shown by a separate label.
CItemsButton::SBTInitInfo::SBTInitInfo(kengine::Object* target, const char* labelTextId,
                                       kengine::SEL_ControlHandler handler)
    : button(target, "", handler), labelText(Localized(labelTextId != nullptr ? labelTextId : ""))
{
}

bool CItemsButton::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    if (const auto* record = dynamic_cast<const SBTInitInfo*>(&info))
    {
        if (m_mainLbl != nullptr)
            m_mainLbl->setString(record->labelText);
        SetPrice(record->price);
        if (m_button != nullptr)
            m_button->Init(record->button);
        const CGameContentMgr* content = CGameContentMgr::GetInstance();
        m_item = content != nullptr ? content->FindDefinition<CItemDef>(record->itemId) : nullptr;
    }
    // Fills the icon and amount once by hand, since the events report only later changes. It has
    // to follow the lookup of m_item above.
    OnItemChanged(nullptr);
    Listen(CGamePlayerData::ms_PlayerEvent.itemsAdded, this, &CItemsButton::OnItemChanged);
    Listen(CGamePlayerData::ms_PlayerEvent.itemsRemoved, this, &CItemsButton::OnItemChanged);
    return IsInitialised();
}

// Rebuilds the icon and amount from the current player data. Without an item the icon container
// stays empty and the amount is 0; without player data the amount is also 0.
void CItemsButton::OnItemChanged(CGamePlayerData::TItemEventData*)
{
    if (m_iconContainer != nullptr)
    {
        m_iconContainer->removeAllChildren();
        if (kengine::Node* icon = m_item != nullptr ? m_item->GetItemIcon() : nullptr)
            m_iconContainer->addChild(icon);
    }
    if (m_quantity == nullptr)
        return;
    const CGamePlayerData* player = CommonInterface::GetPlayerData();
    const int owned = player != nullptr && m_item != nullptr ? player->GetItemAmount(m_item) : 0;
    // Sixteen characters hold the longest int: "-2147483648" needs 11 and the terminator.
    char amount[16];
    std::snprintf(amount, sizeof(amount), "%d", owned);
    m_quantity->setString(Localized("##IDS_REQ_HAVE##") + ": " + amount);
}

const CBaseCCBLayer::TMemberTable* CItemsButton::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("button", &CItemsButton::m_button),
        Member("main_lbl", &CItemsButton::m_mainLbl),
        Member("price", &CItemsButton::m_price),
        Member("quantity", &CItemsButton::m_quantity),
        Member("iconContainer", &CItemsButton::m_iconContainer),
    };
    return &kMembers;
}

void CItemsButton::SetPrice(int price)
{
    if (m_price != nullptr)
        m_price->setString(Utils::FormatNumber(price, true));
}

void CItemsButton::setEnabled(bool enabled)
{
    if (m_button != nullptr)
        m_button->setEnabled(enabled);
}

bool CItemsButton::isEnabled() const
{
    return m_button != nullptr && m_button->isEnabled();
}
