// Layout buttons: the handler and sound of a press, the layout's enabled state, verbatim titles,
// and the drag handover to a scroll layer.
#include "LayoutFixture.h"

#include "view/gui/CustomButton.h"
#include "view/gui/Labels.h"

#include "content/GameContentMgr.h"
#include "data/GamePlayerData.h"
#include "data/GameWorldData.h"
#include "logic/GameWorld.h"
#include "system/Utils.h"

#include "kengine/Layer.h"
#include "kengine/Sprite.h"
#include "kengine/Touch.h"

namespace
{
// Target of the press selector; keeps each sender, so a test can check both how often it was
// called and by whom. Tests release it after the button bound to it has left the scene, so the
// target outlives its caller.
struct PressProbe : public kengine::Object
{
    void OnPress(kengine::Object* sender, unsigned int) { senders.push_back(sender); }
    std::vector<kengine::Object*> senders;
};

// A scroll stand-in that records the touches handed to it.
class ScrollProbe : public kengine::Layer
{
public:
    // Claims the touch as a real list would. No test here enables touch on the probe, so the
    // recorded calls come from the button handing its touch over.
    bool ccTouchBegan(kengine::Touch*, kengine::Event*) override
    {
        calls.push_back("began");
        return true;
    }
    void ccTouchMoved(kengine::Touch*, kengine::Event*) override { calls.push_back("moved"); }
    void ccTouchEnded(kengine::Touch*, kengine::Event*) override { calls.push_back("ended"); }
    void ccTouchCancelled(kengine::Touch*, kengine::Event*) override { calls.push_back("cancelled"); }
    std::vector<std::string> calls;
};

class ButtonTest : public LayoutTest
{
protected:
    // Reads the sample layout; null when it cannot be read or its root is not a CNormalButton, so
    // callers assert on it first.
    CNormalButton* Load()
    {
        CBaseCCBLayer* layer = m_director->_LoadCCBByFile(
            std::string(KESTROVA_FIXTURES_DIR) + "/view_layouts/buttons.ccbi", "", nullptr);
        return dynamic_cast<CNormalButton*>(layer);
    }
    // The layout's button bound by the record, in front of a list (the scroll probe); null when unread.
    CNormalButton* InList(CCustomButton::TCustomButtonInitInfo record)
    {
        CGameScene* scene = StartScene();
        CNormalButton* holder = Load();
        // Leaves before the scroll probe is made, so after a null result there is nothing for
        // RemoveList to take down.
        if (holder == nullptr)
            return nullptr;
        // The test keeps the reference from new beside the scene's own, so the recorded calls can
        // be read until RemoveList releases it.
        m_scroll = new ScrollProbe();
        m_scroll->setContentSize(kengine::Size(320, 480));
        scene->GetFirstTopNode()->addChild(m_scroll);
        // The record was passed by value, so the caller's copy keeps its own scroll layer.
        record.scrollLayer = m_scroll;
        // Added after the probe at the same z order, so the button lies in front and gets the
        // touch first.
        scene->GetFirstTopNode()->addChild(holder);
        holder->Init(CNormalButton::SBTInitInfo(record));
        Step(2);
        return holder;
    }
    // Undoes InList. The button goes first because its record points at the probe; the probe's own
    // reference is released once the scene has let it go too.
    void RemoveList(CNormalButton* holder)
    {
        holder->removeFromParentAndCleanup(true);
        m_scroll->removeFromParentAndCleanup(true);
        m_scroll->release();
        m_scroll = nullptr;
        Step(2);
    }

    ScrollProbe* m_scroll = nullptr;
};

TEST_F(ButtonTest, PressCallsTheHandlerOnceWithItsSoundOnlyWhenEnabled)
{
    CGameScene* scene = StartScene();
    CNormalButton* holder = Load();
    ASSERT_NE(holder, nullptr);
    auto* probe = new PressProbe();
    CCustomButton::TCustomButtonInitInfo record(probe, "##IDS_BT_ACCEPT##",
                                                kengine::cccontrol_selector(&PressProbe::OnPress));
    // Without this the text would be taken as a key to translate, and the label would not show the
    // marks around it.
    record.localize = false;
    holder->Init(CNormalButton::SBTInitInfo(record));
    scene->GetFirstTopNode()->addChild(holder);
    Step(2);
    CCustomButton* button = holder->GetButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(std::string(button->GetTitleLabel()->getString()), "##IDS_BT_ACCEPT##") << "shown verbatim";
    EXPECT_TRUE(kengine::TestDriver::tap(button->GetInnerButton()));
    ASSERT_EQ(probe->senders.size(), 1u);
    // The handler receives the custom button, not the inner control that was actually tapped.
    EXPECT_EQ(probe->senders[0], button);
    ASSERT_EQ(PlayedEffects().size(), 1u);
    // The played name is searched and not compared whole, as it may carry more than the sound's
    // own name.
    EXPECT_NE(PlayedEffects()[0].find("FX_BUTTON_002"), std::string::npos);
    // Held without release: nothing.
    kengine::TestDriver::touchDown(kengine::TestDriver::worldCenter(button->GetInnerButton()));
    Step(30);
    EXPECT_EQ(probe->senders.size(), 1u);
    // Ends the held touch without a press, so the tap that follows starts with no finger down.
    kengine::TestDriver::touchCancel(kengine::TestDriver::worldCenter(button->GetInnerButton()));
    button->setEnabled(false);
    kengine::TestDriver::tap(button->GetInnerButton());
    // Still 1 from the first tap: a disabled button neither calls its handler nor plays its sound.
    EXPECT_EQ(probe->senders.size(), 1u);
    EXPECT_EQ(PlayedEffects().size(), 1u);
    holder->removeFromParentAndCleanup(true);
    Step(2);
    probe->release();
}

// The layout's background frames reach the inner button, which shows the one of its state; a
// label the layout crops shows a long text cut with an ellipsis inside its dimensions.
TEST_F(ButtonTest, StateBackgroundsAndCroppedLabelsFollowTheLayout)
{
    kengine::SpriteFrameCache* frames = kengine::SpriteFrameCache::getInstance();
    // The sheet must be in the cache before the layout is read, because the layout refers to these
    // frames by name.
    ASSERT_TRUE(frames->addSpriteFramesWithFile("GUI/Gui_game.plist"));
    CGameScene* scene = StartScene();
    CNormalButton* holder = Load();
    ASSERT_NE(holder, nullptr);
    scene->GetFirstTopNode()->addChild(holder);
    Step(2);
    auto* framed = dynamic_cast<CCustomButton*>(holder->getChildByName("framed"));
    ASSERT_NE(framed, nullptr);
    kengine::SpriteFrame* normal = frames->spriteFrameByName("barraAzul.png");
    kengine::SpriteFrame* disabled = frames->spriteFrameByName("textInputBg.png");
    kengine::ControlButton* inner = framed->GetInnerButton();
    ASSERT_NE(inner, nullptr);
    ASSERT_NE(inner->getBackgroundSprite(), nullptr);
    EXPECT_EQ(inner->getBackgroundSprite()->getSpriteFrame(), normal);
    // A state without a frame of its own falls back to the normal frame, so asking for it does not
    // give null.
    EXPECT_EQ(framed->getBackgroundSpriteForState(kengine::kControlStateHighlighted), normal)
        << "no highlighted frame: the normal one";
    // The change goes through the outer button and has to reach the background of the inner one.
    framed->setEnabled(false);
    EXPECT_EQ(inner->getBackgroundSprite()->getSpriteFrame(), disabled);

    auto* cropped = dynamic_cast<CShadowLabel*>(holder->getChildByName("cropped"));
    ASSERT_NE(cropped, nullptr);
    cropped->setString("Club Deportivo Farola Roja");
    ASSERT_NE(cropped->GetTextLabel(), nullptr);
    const std::string shown = cropped->GetTextLabel()->getDisplayedString();
    // The label keeps the full text and cuts only what it displays, so reading the string back
    // loses nothing.
    EXPECT_EQ(std::string(cropped->GetTextLabel()->getString()), "Club Deportivo Farola Roja");
    // An ASSERT on purpose: with fewer than 3 characters the unsigned subtraction below would wrap
    // and substr would throw.
    ASSERT_GT(shown.size(), 3u);
    EXPECT_EQ(shown.substr(shown.size() - 3), "...");
    // One line shows that the text was cropped, not wrapped.
    EXPECT_EQ(cropped->GetTextLabel()->getLineCount(), 1u);
    EXPECT_EQ(cropped->GetShadowLabel()->getDisplayedString(), shown) << "the shadow follows the text";
    holder->removeFromParentAndCleanup(true);
    Step(2);
    // The cache is shared between tests. The frames go after the holder that showed them, and the
    // two frame pointers above are not used past this point.
    frames->removeSpriteFramesFromFile("GUI/Gui_game.plist");
}

TEST_F(ButtonTest, LayoutWithoutEnabledGivesADisabledButtonAndMuteLastsOneUse)
{
    CGameScene* scene = StartScene();
    CNormalButton* holder = Load();
    ASSERT_NE(holder, nullptr);
    scene->GetFirstTopNode()->addChild(holder);
    Step(2);
    // This button gets no record from the test. The layout leaves its enabled state unset, which
    // counts as disabled.
    auto* plain = dynamic_cast<CCustomButton*>(holder->getChildByName("plain"));
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->IsInitialised()) << "an unbound button initialises itself on enter";
    EXPECT_FALSE(plain->isEnabled());
    CCustomButton* button = holder->GetButton();
    CCustomButton::TCustomButtonInitInfo muted(nullptr, "", nullptr);
    muted.mute = true;
    // The same button is initialised twice. Mute empties the release sound for this record only;
    // the next Init, without mute, brings the default sound back.
    button->Init(muted);
    EXPECT_TRUE(button->GetReleaseSound().empty());
    button->Init(CCustomButton::TCustomButtonInitInfo(nullptr, "", nullptr));
    EXPECT_EQ(button->GetReleaseSound(), "FX_BUTTON_002");
    holder->removeFromParentAndCleanup(true);
    Step(2);
}

// The layout's title and shadow colours follow the enabled state; the premium component's two
// labels take them from its button, and prints its price whole where the items button abbreviates.
TEST_F(ButtonTest, EnabledStateColoursAndPriceForms)
{
    CGameScene* scene = StartScene();
    auto* premium = dynamic_cast<CPremiumButton*>(m_director->_LoadCCBByFile(
        std::string(KESTROVA_FIXTURES_DIR) + "/view_layouts/premium_button.ccbi", "", nullptr));
    ASSERT_NE(premium, nullptr);
    auto* probe = new PressProbe();
    CPremiumButton::SBTInitInfo info;
    info.text = "Acabar";
    info.price = 12345;
    info.button = CCustomButton::TCustomButtonInitInfo(probe, "", kengine::cccontrol_selector(&PressProbe::OnPress));
    // The component passes its inner button record on, so the probe becomes the target of the
    // button looked up below.
    ASSERT_TRUE(premium->Init(info));
    scene->GetFirstTopNode()->addChild(premium);
    Step(2);
    // The parts are found by the names the layout binds them to; renaming one in the layout makes
    // the lookup give null and stops the test.
    auto* button = dynamic_cast<CCustomButton*>(premium->GetMember("button"));
    auto* text = dynamic_cast<CShadowLabel*>(premium->GetMember("mainLbl"));
    auto* price = dynamic_cast<CShadowLabel*>(premium->GetMember("price"));
    ASSERT_TRUE(button != nullptr && text != nullptr && price != nullptr);
    EXPECT_EQ(text->getString(), "Acabar");
    EXPECT_EQ(price->getString(), "12345") << "no grouping, no abbreviation";

    // These are the colours written in the sample layout, kept here as expected values.
    const kengine::Color3B normal(250, 240, 230), disabled(120, 110, 100);
    const kengine::Color3B shadow(10, 20, 30), shadowDisabled(40, 50, 60);
    EXPECT_TRUE(button->GetTitleLabel()->getColor() == normal);
    EXPECT_TRUE(button->GetShadowLabel()->getColor() == shadow) << "read from its \"r,g,b\" text";
    // Disabling the component has to reach three parts: its button, the text and the price.
    premium->SetEnable(false);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_TRUE(button->GetTitleLabel()->getColor() == disabled);
    EXPECT_TRUE(button->GetShadowLabel()->getColor() == shadowDisabled);
    EXPECT_TRUE(text->getColor() == disabled) << "the text takes the title's disabled colour";
    EXPECT_TRUE(price->getColor() == shadowDisabled) << "the price takes the shadow's";
    // The tap itself still reports true, so it is the empty sender list that shows nothing was
    // called.
    EXPECT_TRUE(kengine::TestDriver::tap(button->GetInnerButton()));
    EXPECT_TRUE(probe->senders.empty()) << "a disabled button calls nothing";
    // Enabling again must bring the first colours back, so the disabled ones may not overwrite
    // them.
    premium->SetEnable(true);
    EXPECT_TRUE(button->GetTitleLabel()->getColor() == normal);
    EXPECT_TRUE(text->getColor() == normal);
    EXPECT_TRUE(price->getColor() == shadow);
    premium->removeFromParentAndCleanup(true);
    Step(2);
    probe->release();

    auto* items = dynamic_cast<CItemsButton*>(m_director->_LoadCCBByFile(
        std::string(KESTROVA_FIXTURES_DIR) + "/view_layouts/items_button.ccbi", "", nullptr));
    ASSERT_NE(items, nullptr);
    // The price is set straight on the loaded layout, without Init and outside any scene.
    items->SetPrice(12345);
    auto* itemsPrice = dynamic_cast<CShadowLabel*>(items->GetMember("price"));
    ASSERT_NE(itemsPrice, nullptr);
    EXPECT_EQ(itemsPrice->getString(), Utils::FormatNumber(12345, true));
    // Guards the line above: if the formatter returned plain digits, that comparison would pass
    // without any abbreviation.
    EXPECT_NE(itemsPrice->getString(), "12345");
    Step(2);
}

// One drag and its expected outcome: whether the handler ran, and which calls reached the list, in
// order. The list of moves must not be empty, since the finger lifts at its last entry.
struct DragCase
{
    const char* name;
    // The finger's moves from where it went down, upwards; it lifts at the last.
    std::vector<float> moves;
    // The touch is cancelled at the last move instead of lifted.
    bool cancelled;
    bool pressed;
    std::vector<std::string> scroll;
};

class ButtonDrag : public ButtonTest, public ::testing::WithParamInterface<DragCase>
{
};

// At 10 points the finger still belongs to the button and the release is a press. At 11 the touch
// is handed over: the list gets began, moved and ended, and the handler is not called.
TEST_P(ButtonDrag, DragBeyondTenPointsGoesToTheScrollLayer)
{
    auto* probe = new PressProbe();
    CNormalButton* holder =
        InList(CCustomButton::TCustomButtonInitInfo(probe, "", kengine::cccontrol_selector(&PressProbe::OnPress)));
    ASSERT_NE(holder, nullptr);
    const kengine::Point start = kengine::TestDriver::worldCenter(holder->GetButton()->GetInnerButton());
    kengine::TestDriver::touchDown(start);
    // Each offset is measured from the starting point, not from the previous move, so {11, 4} goes
    // up and then comes back.
    for (float move : GetParam().moves)
        kengine::TestDriver::touchMove(start + kengine::Point(0, move));
    if (GetParam().cancelled)
        kengine::TestDriver::touchCancel(start + kengine::Point(0, GetParam().moves.back()));
    else
        kengine::TestDriver::touchUp(start + kengine::Point(0, GetParam().moves.back()));
    EXPECT_EQ(probe->senders.size(), GetParam().pressed ? 1u : 0u);
    EXPECT_EQ(m_scroll->calls, GetParam().scroll);
    RemoveList(holder);
    probe->release();
}

INSTANTIATE_TEST_SUITE_P(
    Distances, ButtonDrag,
    ::testing::Values(DragCase{"TenPointsStaysWithTheButton", {10.0f}, false, true, {}},
                      DragCase{"ElevenPointsScrolls", {11.0f}, false, false, {"began", "moved", "ended"}},
                      // Back within 10 points the moves go to the cancelled button; the end still scrolls.
                      DragCase{"BackAfterTheHandoverStillEndsTheScroll", {11.0f, 4.0f}, false, false,
                               {"began", "moved", "ended"}},
                      DragCase{"ACancelTellsTheListToo", {4.0f}, true, false, {"cancelled"}}),
    [](const ::testing::TestParamInfo<DragCase>& info) { return info.param.name; });

// The touch proxy in front of a list's button shows and hides the button with it.
TEST_F(ButtonTest, TheSlideProxyShowsAndHidesItsButton)
{
    // No handler is needed here; it is the scroll layer that InList puts in the record that gives
    // the button its proxy.
    CNormalButton* holder = InList(CCustomButton::TCustomButtonInitInfo(nullptr, "", nullptr));
    ASSERT_NE(holder, nullptr);
    CSlideButton* slide = holder->GetButton()->GetSlideButton();
    ASSERT_NE(slide, nullptr);
    EXPECT_EQ(slide->getParent(), holder->GetButton()->GetInnerButton()->getParent()) << "beside its button";
    // If the inner button kept its own touches, it would compete with the proxy for the same
    // finger.
    EXPECT_FALSE(holder->GetButton()->GetInnerButton()->isTouchEnabled()) << "the proxy takes its touches";
    slide->setVisible(false);
    EXPECT_FALSE(holder->GetButton()->GetInnerButton()->isVisible());
    slide->setVisible(true);
    EXPECT_TRUE(holder->GetButton()->GetInnerButton()->isVisible());
    RemoveList(holder);
}
} // namespace

namespace
{
// The quantity label's text.
std::string Quantity(kengine::Node* layer)
{
    auto* label = dynamic_cast<CShadowLabel*>(kengine::TestDriver::findByName(layer, "quantity"));
    return label != nullptr ? label->getString() : std::string("<none>");
}

bool EndsWith(const std::string& text, const std::string& end)
{
    // The length is tested first; with a shorter text the unsigned subtraction would wrap and
    // compare would throw.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST_F(ButtonTest, AnItemsButtonShowsTheOwnedAmountAndFollowsEveryItemChange)
{
    // The player of a new game over the sample tables: three rename tickets (137).
    CGameContentMgr content;
    // The definitions are loaded before the player's data is built. The three objects are also
    // declared so that the world is destroyed before the data it points to, and the data before
    // the content.
    content.Init(CGameContentMgr::TInitInfo());
    content.LoadDefinitions();
    CGameWorldData worldData;
    ASSERT_TRUE(worldData.Init(CGameObjectData::TInitInfo(-1, false)));
    CGameWorld world;
    ASSERT_TRUE(world.Init(CGameObject::TInitInfoBase(nullptr, &worldData)));
    CGamePlayerData* player = worldData.GetPlayerData();
    ASSERT_EQ(player->GetItemAmount(137), 3);

    CGameScene* scene = StartScene();
    CBaseCCBLayer* layer = m_director->_LoadCCBByFile(
        std::string(KESTROVA_FIXTURES_DIR) + "/view_layouts/items_button.ccbi", "", nullptr);
    auto* button = dynamic_cast<CItemsButton*>(layer);
    ASSERT_NE(button, nullptr);
    auto* probe = new PressProbe();
    CItemsButton::SBTInitInfo info(probe, "##IDS_BT_APPLY##", kengine::cccontrol_selector(&PressProbe::OnPress));
    // Names the item whose owned amount the button shows and then follows.
    info.itemId = 137;
    info.price = 1;
    ASSERT_TRUE(button->Init(info));
    scene->GetFirstTopNode()->addChild(button);
    Step(2);
    // Only the tail is compared, so the test does not depend on the words in front of the number.
    EXPECT_TRUE(EndsWith(Quantity(button), ": 3")) << Quantity(button);
    // No frame step follows: the label must have changed by the time the call returns. The amounts
    // run 3 + 2 = 5, then 5 - 5 = 0, and zero is shown rather than hidden.
    player->AddItems(137, 2, -1, "");
    EXPECT_TRUE(EndsWith(Quantity(button), ": 5")) << Quantity(button);
    player->RemoveItems(137, 5);
    EXPECT_TRUE(EndsWith(Quantity(button), ": 0")) << Quantity(button);
    // The button leaves while the player still exists, so the change below tests that it stopped
    // listening.
    button->removeFromParentAndCleanup(true);
    Step(2);
    player->AddItems(137, 1, -1, ""); // a button that is gone hears nothing
    probe->release();
}
} // namespace
