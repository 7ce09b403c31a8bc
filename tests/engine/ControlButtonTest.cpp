/*
 * Puts one button on a running scene and drives it with simulated taps and drags, checking what it
 * shows and which events it sends. The fixture registers an owner for three event kinds, and the
 * owner keeps the event numbers in the order they arrive. The tests then change the button's
 * state, the sound setting, the scene's visibility or the touch priority, and read the label, the
 * sprite or that list.
 */
#include "MediaFixture.h"

#include "kengine/AudioEngine.h"
#include "kengine/ControlButton.h"
#include "kengine/Sprite.h"
#include "kengine/TestDriver.h"

#include <vector>

using namespace kengine;

namespace
{
class Owner : public Object
{
public:
    void onEvent(Object*, unsigned int event) { events.push_back(event); }
    std::vector<unsigned int> events;
};

class ControlButtonTest : public MediaTest
{
protected:
    void SetUp() override
    {
        MediaTest::SetUp();
        scene = runScene();
        button = ControlButton::create("Jugar", "Helvetica", 20);
        button->setPosition(160, 240);
        // Only the kinds in this mask are asked for, so the lists compared below hold no other
        // events.
        button->addTargetWithActionForControlEvents(&owner, cccontrol_selector(&Owner::onEvent),
                                                    kControlEventTouchDown | kControlEventTouchUpInside |
                                                        kControlEventTouchUpOutside);
        scene->addChild(button);
    }
    Scene* scene = nullptr;
    ControlButton* button = nullptr;
    // Held by value, it lives until the fixture is destroyed, after TearDown(); the button is
    // given only its address.
    Owner owner;
};
} // namespace

TEST_F(ControlButtonTest, TitlesFollowTheState)
{
    button->setTitleForState("Bloqueado", kControlStateDisabled);
    EXPECT_EQ(button->getTitleForState(kControlStateHighlighted), "Jugar")
        << "falls back to the normal title";
    button->setEnabled(false);
    EXPECT_STREQ(button->getTitleLabel()->getString(), "Bloqueado");
    // Nine letters at 10 points each plus 24 give a width of 114; the height is 25 + 4 = 29. The
    // button thus resizes to the title of its new state.
    EXPECT_EQ(button->getContentSize(), Size(9 * 10 + 24, 25 + 4)) << "label plus margins";
    button->setEnabled(true);
    EXPECT_STREQ(button->getTitleLabel()->getString(), "Jugar");
    EXPECT_EQ(TestDriver::findByLabelText(scene, "Jugar"), button->getTitleLabel());
}

// The background shows the frame of the state the button is in; a state without a frame of its
// own shows the normal one.
TEST_F(ControlButtonTest, BackgroundFramesFollowTheState)
{
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist"));
    SpriteFrame* normal = SpriteFrameCache::getInstance()->spriteFrameByName("ball.png");
    SpriteFrame* disabled = SpriteFrameCache::getInstance()->spriteFrameByName("shield.png");
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(disabled, nullptr);
    EXPECT_EQ(button->getBackgroundSprite(), nullptr);
    button->setBackgroundSpriteFrameForState(normal, kControlStateNormal);
    button->setBackgroundSpriteFrameForState(disabled, kControlStateDisabled);
    ASSERT_NE(button->getBackgroundSprite(), nullptr);
    EXPECT_EQ(button->getBackgroundSprite()->getSpriteFrame(), normal);
    EXPECT_EQ(button->getBackgroundSprite()->getContentSize(), button->getContentSize());
    EXPECT_EQ(button->getBackgroundSpriteFrameForState(kControlStateHighlighted), normal);

    button->setEnabled(false);
    EXPECT_EQ(button->getBackgroundSprite()->getSpriteFrame(), disabled);
    EXPECT_EQ(button->getBackgroundSprite()->getContentSize(), button->getContentSize());
    button->setEnabled(true);
    button->setHighlighted(true);
    EXPECT_EQ(button->getBackgroundSprite()->getSpriteFrame(), normal);
}

TEST_F(ControlButtonTest, TapSendsDownAndUpInside)
{
    EXPECT_TRUE(TestDriver::tap(button));
    EXPECT_EQ(owner.events, (std::vector<unsigned int>{kControlEventTouchDown, kControlEventTouchUpInside}));
    owner.events.clear();
    Point centre = TestDriver::worldCenter(button);
    // 200 points up from the centre lies well outside a button about 29 points high, so the
    // release counts as outside.
    TestDriver::drag(centre, centre + Point(0, 200), 2);
    EXPECT_EQ(owner.events, (std::vector<unsigned int>{kControlEventTouchDown, kControlEventTouchUpOutside}));
    EXPECT_FALSE(button->isHighlighted());
}

TEST_F(ControlButtonTest, DisabledOrHiddenButtonTakesNoTouch)
{
    button->setEnabled(false);
    EXPECT_FALSE(TestDriver::tap(button));
    button->setEnabled(true);
    // The scene is hidden, not the button, so the visibility of ancestors must count too.
    scene->setVisible(false);
    EXPECT_FALSE(TestDriver::tap(button));
    EXPECT_TRUE(owner.events.empty());
}

TEST_F(ControlButtonTest, ClickSoundOnlyWithTheDirectorSoundOn)
{
    button->setClickSound(true);
    // The button's own switch stays on, so the silence comes from the director's.
    director()->setSoundEnabled(false);
    TestDriver::tap(button);
    EXPECT_TRUE(AudioEngine::getInstance()->events().empty());
    director()->setSoundEnabled(true);
    TestDriver::tap(button);
    ASSERT_EQ(AudioEngine::getInstance()->events().size(), 1u);
    EXPECT_EQ(AudioEngine::getInstance()->events()[0].path, kControlButtonClickSound);
}

TEST_F(ControlButtonTest, OwnTouchPriorityDecidesTheOrder)
{
    struct Claimer : Layer
    {
        // Claiming the touch keeps it from handlers that come later in the order.
        bool ccTouchBegan(Touch*, Event*) override { return true; }
    };
    Claimer* claimer = new Claimer();
    claimer->init();
    claimer->setTouchPriority(0);
    claimer->setTouchEnabled(true);
    scene->addChild(claimer);
    // The new expression left this test with one reference; the scene holds its own after
    // addChild(), so the test gives its one back.
    claimer->release();
    button->setDefaultTouchPriority(5);
    TestDriver::tap(button);
    EXPECT_TRUE(owner.events.empty()) << "priority 0 comes before 5";
    button->setDefaultTouchPriority(-1);
    TestDriver::tap(button);
    // Down and up inside from the second tap alone; the first one went to the claimer.
    EXPECT_EQ(owner.events.size(), 2u);
}
