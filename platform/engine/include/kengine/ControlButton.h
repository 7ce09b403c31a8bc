// Buttons: a title per control state over an optional nine-slice background, with touch events.
#pragma once

#include "kengine/Control.h"
#include "kengine/Label.h"
#include "kengine/Scale9Sprite.h"

#include <map>
#include <string>

namespace kengine
{
// What a button flagged for a click sound plays on release while the director's sound is on.
extern const char* const kControlButtonClickSound;

class ControlButton : public Control
{
public:
    ~ControlButton() override;
    static ControlButton* create(const std::string& title, const char* fontName, float fontSize);
    // The label becomes the title label; the background may be null.
    static ControlButton* create(LabelTTF* label, Scale9Sprite* background);
    bool initWithLabelAndBackgroundSprite(LabelTTF* label, Scale9Sprite* background);

    // A state without a title of its own shows the normal one.
    void setTitleForState(const std::string& title, ControlState state);
    std::string getTitleForState(ControlState state) const;
    void setTitleColorForState(const Color3B& color, ControlState state);
    Color3B getTitleColorForState(ControlState state) const;
    // The background shows the current state's frame, or the normal one for a state without one;
    // a button given frames without a background sprite gets one.
    void setBackgroundSpriteFrameForState(SpriteFrame* frame, ControlState state);
    SpriteFrame* getBackgroundSpriteFrameForState(ControlState state) const;
    LabelTTF* getTitleLabel() const { return m_titleLabel; }
    Scale9Sprite* getBackgroundSprite() const { return m_background; }
    // A size the button keeps at least; zero for none.
    void setPreferredSize(const Size& size);
    const Size& getPreferredSize() const { return m_preferredSize; }
    void setMargins(float horizontal, float vertical);
    void setClickSound(bool on) { m_clickSound = on; }
    bool hasClickSound() const { return m_clickSound; }
    bool isPushed() const { return m_pushed; }
    // Shows the current state's title and sizes the button around it.
    void needsLayout() override;

    bool ccTouchBegan(Touch* touch, Event* event) override;
    void ccTouchMoved(Touch* touch, Event* event) override;
    void ccTouchEnded(Touch* touch, Event* event) override;
    void ccTouchCancelled(Touch* touch, Event* event) override;

private:
    std::map<int, std::string> m_titles;
    std::map<int, Color3B> m_titleColors;
    std::map<int, SpriteFrame*> m_backgroundFrames; // retained
    LabelTTF* m_titleLabel = nullptr;
    Scale9Sprite* m_background = nullptr;
    Size m_preferredSize;
    float m_marginH = 12.0f;
    float m_marginV = 2.0f;
    bool m_clickSound = false;
    bool m_pushed = false;
    bool m_wasInside = false;
    bool m_layingOut = false;
};
} // namespace kengine
