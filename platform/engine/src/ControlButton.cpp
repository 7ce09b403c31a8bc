/*
 * Draws a push button from a label and a stretchable background, and turns touches into control
 * events. Titles, title colours and background frames are stored per state, with the normal state
 * as fallback, and needsLayout copies the entries for the current state to the child nodes and
 * sizes the button around the text. The touch handlers move m_pushed, m_wasInside and the
 * highlight first and then send the event, which reaches the targets registered in Control.
 */
#include "kengine/ControlButton.h"

#include "kengine/AudioEngine.h"
#include "kengine/Director.h"

#include <algorithm>

namespace kengine
{
const char* const kControlButtonClickSound = "sound/FX_BUTTON_001.wav";

ControlButton::~ControlButton()
{
    // The map holds one reference per state, so a frame set for two states was retained twice and
    // is released twice.
    for (auto& entry : m_backgroundFrames)
        entry.second->release();
}

void ControlButton::setBackgroundSpriteFrameForState(SpriteFrame* frame, ControlState state)
{
    auto it = m_backgroundFrames.find(state);
    if (it != m_backgroundFrames.end())
    {
        // Setting the same frame again must stop here: releasing it first could destroy the very
        // frame that is about to be stored.
        if (it->second == frame)
            return;
        it->second->release();
        m_backgroundFrames.erase(it);
    }
    // Passing null just removes the entry, after which the state shows the normal frame again.
    if (frame != nullptr)
    {
        frame->retain();
        m_backgroundFrames[state] = frame;
    }
    // The normal frame also stands in for states without their own, so changing it may alter the
    // look in any state.
    if (getState() == state || state == kControlStateNormal)
        needsLayout();
}

SpriteFrame* ControlButton::getBackgroundSpriteFrameForState(ControlState state) const
{
    auto it = m_backgroundFrames.find(state);
    if (it == m_backgroundFrames.end())
        it = m_backgroundFrames.find(kControlStateNormal);
    return it != m_backgroundFrames.end() ? it->second : nullptr;
}

ControlButton* ControlButton::create(const std::string& title, const char* fontName, float fontSize)
{
    return create(LabelTTF::create(title.c_str(), fontName, fontSize), nullptr);
}

ControlButton* ControlButton::create(LabelTTF* label, Scale9Sprite* background)
{
    ControlButton* button = new ControlButton();
    button->initWithLabelAndBackgroundSprite(label, background);
    return createAutoreleased(button);
}

bool ControlButton::initWithLabelAndBackgroundSprite(LabelTTF* label, Scale9Sprite* background)
{
    Control::init();
    m_cascadeOpacity = true;
    m_cascadeColor = true;
    if (background != nullptr)
    {
        m_background = background;
        addChild(background, 0);
    }
    // needsLayout does nothing without a label, so a button made without one gets an empty label
    // to lay out around.
    m_titleLabel = label != nullptr ? label : LabelTTF::create("", "Helvetica", 12);
    addChild(m_titleLabel, 1);
    // The label's text has to enter the map before the first layout, because needsLayout
    // overwrites the label from the map and would blank it otherwise.
    m_titles[kControlStateNormal] = m_titleLabel->getString();
    needsLayout();
    return true;
}

void ControlButton::setTitleForState(const std::string& title, ControlState state)
{
    m_titles[state] = title;
    if (getState() == state)
        needsLayout();
}

// Looks for the state's own title, then the normal one, then gives an empty string. Colours follow
// the same path and end in white.
std::string ControlButton::getTitleForState(ControlState state) const
{
    auto it = m_titles.find(state);
    if (it != m_titles.end())
        return it->second;
    it = m_titles.find(kControlStateNormal);
    return it != m_titles.end() ? it->second : std::string();
}

void ControlButton::setTitleColorForState(const Color3B& color, ControlState state)
{
    m_titleColors[state] = color;
    if (getState() == state)
        needsLayout();
}

Color3B ControlButton::getTitleColorForState(ControlState state) const
{
    auto it = m_titleColors.find(state);
    if (it != m_titleColors.end())
        return it->second;
    it = m_titleColors.find(kControlStateNormal);
    return it != m_titleColors.end() ? it->second : Color3B::white();
}

void ControlButton::setPreferredSize(const Size& size)
{
    m_preferredSize = size;
    needsLayout();
}

void ControlButton::setMargins(float horizontal, float vertical)
{
    m_marginH = horizontal;
    m_marginV = vertical;
    needsLayout();
}

void ControlButton::needsLayout()
{
    // Until the label exists there is nothing to measure. m_layingOut turns away a nested call
    // made while the sizes are being set.
    if (m_titleLabel == nullptr || m_layingOut)
        return;
    m_layingOut = true;
    ControlState state = getState();
    m_titleLabel->setString(getTitleForState(state));
    m_titleLabel->setColor(getTitleColorForState(state));
    // Measured after setString, since the text of the new state may be wider or narrower than the
    // last.
    const Size& text = m_titleLabel->getContentSize();
    // The button is never smaller than its text plus a margin on both sides. With text 100 wide, a
    // margin of 8 and a preferred width of 120, the result is max(116, 120) = 120; text 110 wide
    // would give 126.
    Size size(std::max(text.width + 2 * m_marginH, m_preferredSize.width),
              std::max(text.height + 2 * m_marginV, m_preferredSize.height));
    setContentSize(size);
    m_titleLabel->setPosition(size.width / 2, size.height / 2);
    if (SpriteFrame* frame = getBackgroundSpriteFrameForState(state))
    {
        // A button created without a background gets one as soon as a frame applies.
        if (m_background == nullptr)
        {
            m_background = Scale9Sprite::create();
            addChild(m_background, 0);
        }
        if (m_background->getSpriteFrame() != frame)
            m_background->setSpriteFrame(frame);
    }
    // Runs after the frame step, so a background created or changed there is sized and centred
    // too.
    if (m_background != nullptr)
    {
        m_background->setContentSize(size);
        m_background->setPosition(size.width / 2, size.height / 2);
    }
    m_layingOut = false;
}

bool ControlButton::ccTouchBegan(Touch* touch, Event*)
{
    if (!isTouchInside(touch) || !m_enabled || !hasVisibleParents())
        return false;
    // The flags are set before the event goes out, so a touch-down handler already sees the button
    // pressed and highlighted.
    m_pushed = true;
    m_wasInside = true;
    setHighlighted(true);
    sendActionsForControlEvents(kControlEventTouchDown);
    return true;
}

void ControlButton::ccTouchMoved(Touch* touch, Event*)
{
    if (!m_enabled || !m_pushed)
        return;
    bool inside = isTouchInside(touch);
    // Enter and exit are sent only when the finger crosses the edge, while drag inside or outside
    // follows on every move. A finger that leaves and keeps moving outside gives exit, outside,
    // outside.
    if (inside && !m_wasInside)
    {
        setHighlighted(true);
        sendActionsForControlEvents(kControlEventTouchDragEnter);
    }
    else if (!inside && m_wasInside)
    {
        setHighlighted(false);
        sendActionsForControlEvents(kControlEventTouchDragExit);
    }
    m_wasInside = inside;
    sendActionsForControlEvents(inside ? kControlEventTouchDragInside : kControlEventTouchDragOutside);
}

void ControlButton::ccTouchEnded(Touch* touch, Event*)
{
    // The press is remembered and cleared before any handler runs, so handlers find the button
    // released. The highlight goes even if no press was recorded.
    bool pushed = m_pushed;
    m_pushed = false;
    setHighlighted(false);
    if (!pushed)
        return;
    if (isTouchInside(touch))
    {
        // Only a release inside clicks, and both the button's own flag and the Director's sound
        // switch must be on. The effect starts before the handlers, so it does not depend on what
        // they do.
        if (m_clickSound && Director::getInstance()->isSoundEnabled())
            AudioEngine::getInstance()->playEffect(kControlButtonClickSound);
        sendActionsForControlEvents(kControlEventTouchUpInside);
    }
    else
        sendActionsForControlEvents(kControlEventTouchUpOutside);
}

void ControlButton::ccTouchCancelled(Touch*, Event*)
{
    m_pushed = false;
    setHighlighted(false);
    sendActionsForControlEvents(kControlEventTouchCancel);
}
} // namespace kengine
