// The bulletin's views over a running hub: the ticker's queue on a stepped clock (every frame
// counted), the bulletin popup's rows, clean and close, the footer's bulletin badge and the city
// band's values.
#include "ScreenDataTest.h"

#include "view/gui/CounterNotifier.h"
#include "view/gui/GenericLoader.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/Labels.h"
#include "view/gui/ScrollList.h"
#include "view/screens/city/BulletinScreens.h"
#include "view/screens/city/CityFooter.h"
#include "view/screens/city/CityIcons.h"
#include "view/screens/city/CityLayer.h"
#include "view/screens/city/CityScene.h"
#include "view/screens/city/HeaderCity.h"
#include "view/screens/city/HeaderCompMain.h"

#include "logic/Building.h"
#include "logic/City.h"
#include "logic/GameWorld.h"
#include "view/gui/BasicPopups.h"
#include "view/gui/Tabs.h"
#include "view/screens/city/BuildingLayer.h"
#include "view/screens/city/StadiumLayer.h"
#include "view/screens/social/MemberOffice.h"
#include "view/screens/city/ScreenHeaders.h"

#include "kengine/Label.h"
#include "kengine/TestDriver.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
// Another popup over the city.
class CCoverPopup : public CSceneLayer
{
public:
    // The popup configuration is what makes this layer cover the city: once it is pushed,
    // IsCityLayerVisible() turns false, as the summary test asserts before it publishes.
    TDisplayConfig GetDisplayConfig() const override { return TDisplayConfig::Popup(); }
};

class BulletinViewTest : public datatest::ScreenDataTest
{
protected:
    // The order matters: the city data comes first, then the world that reads it, then the scene
    // that draws it. A failed ASSERT here ends the set-up and skips the test body, but TearDown
    // still runs.
    void SetUp() override
    {
        datatest::ScreenDataTest::SetUp();
        NewCity();
        m_world = std::make_unique<CGameWorld>();
        ASSERT_TRUE(m_world->Init(CGameObject::TInitInfoBase(nullptr, m_mgr->GetGameWorldData())));
        // Checked before the scene is built, since every test reaches the bulletin through this
        // singleton.
        ASSERT_NE(Bulletin(), nullptr);
        m_city = CGameScene::CreateAndInit<CCityScene>(CGameScene::TInitInfo());
        ASSERT_NE(m_city, nullptr);
        m_screen.Director()->ReplaceScene(m_city);
        // The tests count 60 steps as one second, so this gives the scene half a second to come
        // up.
        Step(30);
        ASSERT_TRUE(CCityScene::IsCityLayerVisible());
        ASSERT_NE(Ticker(), nullptr);
        // What the start published has had its turn.
        Step(60 * 20);
        // Notes are marked read and then removed, so that each test starts with an empty list, a
        // footer badge at 0 and nothing left to count in a summary line.
        Bulletin()->MarkNotesAsRead();
        Bulletin()->ClearNotes();
    }
    // The screen stops before the world is destroyed, so no view is stepped with its game data
    // gone. m_city is a plain pointer and is not released here.
    void TearDown() override
    {
        m_screen.Stop();
        m_world.reset();
        datatest::ScreenDataTest::TearDown();
    }
    CBulletinMgr* Bulletin() const { return CBulletinMgr::GetInstance(); }
    // Null when the scene has no header yet; Ticker() passes that null on, and SetUp asserts on
    // the result so that the tests can use both without checking.
    CHeaderCompCity* Band() const { return m_city->m_pHeader != nullptr ? m_city->m_pHeader->GetCityBand() : nullptr; }
    CBulletinTicker* Ticker() const { return Band() != nullptr ? Band()->GetTicker() : nullptr; }
    // The default relevance of 1 lets a note reach the ticker; 0 keeps it to the list and the
    // badge.
    void Publish(const std::string& text, int relevance = 1, CBulletinMgr::ENoteType type = CBulletinMgr::eNoteTaskFinished)
    {
        Bulletin()->_PublishNote(type, text.c_str(), relevance);
    }
    // The text the ticker's current slot shows.
    std::string TickerText() const
    {
        // The slot is looked up on each call, because the ticker may have moved to another one
        // since the last text.
        kengine::LabelTTF* label = Ticker()->GetSlotLabel(Ticker()->GetCurrentSlot());
        return label != nullptr ? label->getString() : std::string();
    }
    // The ticker's texts, one a frame whenever it changes, over the frames.
    std::vector<std::string> Shown(int frames)
    {
        // The slot and text at the call are the baseline and are not reported; only later changes
        // are. Comparing the slot as well as the text records two notes with the same words as two
        // entries, provided they use different slots.
        std::vector<std::string> shown;
        int slot = Ticker()->GetCurrentSlot();
        std::string last = TickerText();
        for (int i = 0; i < frames; ++i)
        {
            // One frame at a time, so that a line which shows briefly is not stepped over.
            Step(1);
            if (Ticker()->GetCurrentSlot() != slot || TickerText() != last)
            {
                slot = Ticker()->GetCurrentSlot();
                last = TickerText();
                shown.push_back(last);
            }
        }
        return shown;
    }
    CCityFooterSlot* FooterPage(int page) const
    {
        // Goes through the root layer and not the current one, so the footer is found even with a
        // popup on top.
        auto* layer = dynamic_cast<CCityLayer*>(m_city->GetRootLayer());
        CCityFooter* footer = layer != nullptr ? layer->m_pFooter : nullptr;
        if (footer == nullptr || footer->GetPageList() == nullptr)
            return nullptr;
        // Pages count from zero: FooterPage(2) looks for "footerPage2", the third page. A missing
        // node or one of another type gives null.
        return dynamic_cast<CCityFooterSlot*>(kengine::TestDriver::findByName(footer, "footerPage" + std::to_string(page)));
    }
    CBulletinPopup* OpenPopup()
    {
        // The half second after opening lets the popup settle before a test reads its rows or asks
        // whether the city is covered.
        CBulletinPopup* popup = CBulletinPopup::OpenBulletin(CBulletinPopup::TBPInitInfo());
        Step(30);
        return popup;
    }

    // Owned by the fixture and reset by hand in TearDown, after the screen has stopped.
    std::unique_ptr<CGameWorld> m_world;
    CCityScene* m_city = nullptr;
};

TEST_F(BulletinViewTest, ASingleNoteSlidesDownScrollsAndTheStripHidesTenSecondsLater)
{
    CBulletinTicker* ticker = Ticker();
    const float hidden = ticker->GetHiddenY();
    // The strip rests one full height above its shown place, so sliding down means subtracting its
    // height from y.
    const float shownY = hidden - ticker->getContentSize().height;
    ASSERT_FLOAT_EQ(ticker->getPosition().y, hidden);
    Publish("Stand finished");
    EXPECT_EQ(TickerText(), "Stand finished");
    kengine::Node* slot = ticker->GetSlot(ticker->GetCurrentSlot());
    const float start = ticker->GetStartX();
    EXPECT_FLOAT_EQ(slot->getPosition().x, start);
    // 59 of the slide's 60 frames: the strip must still be above its place here and exactly on it
    // one frame later.
    Step(59);
    EXPECT_GT(ticker->getPosition().y, shownY) << "the slide takes a second";
    Step(1);
    EXPECT_FLOAT_EQ(ticker->getPosition().y, shownY);
    // Brings the count to 120 frames since the note; the 120 after that make 240, which is the
    // four-second mark.
    Step(60);
    EXPECT_LT(slot->getPosition().x, start);
    EXPECT_GT(slot->getPosition().x, 30.0f) << "still scrolling at 2 s";
    Step(120);
    EXPECT_FLOAT_EQ(slot->getPosition().x, 30.0f) << "the scroll ends at 4 s, at the slot's layout place";
    // Up 10 s after the note, the slide back taking a second.
    Step(595 - 240);
    // Now 595 frames after the note, five short of the ten seconds (600), so the strip must not
    // have moved yet.
    EXPECT_FLOAT_EQ(ticker->getPosition().y, shownY);
    // 595 + 70 = 665 frames: 600 of waiting and 60 of sliding back, with five to spare.
    Step(70);
    EXPECT_FLOAT_EQ(ticker->getPosition().y, hidden);
    EXPECT_EQ(ticker->GetHideTimer(), 0.0f);
}

TEST_F(BulletinViewTest, NotesOfRelevanceZeroAreListedButNeverShown)
{
    Publish("Quiet note", 0);
    EXPECT_TRUE(Shown(60 * 6).empty());
    EXPECT_TRUE(Ticker()->GetQueue().empty());
    CBulletinPopup* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->GetList(), nullptr);
    // SetUp emptied the list, so a row at index 0 stands for the quiet note.
    EXPECT_NE(popup->GetList()->GetElement(0), nullptr);
}

TEST_F(BulletinViewTest, NotesWaitWhileTheCityIsCoveredAndShowNewestFirstOneEveryFiveSeconds)
{
    CBulletinPopup* cover = OpenPopup();
    ASSERT_NE(cover, nullptr);
    ASSERT_FALSE(CCityScene::IsCityLayerVisible());
    Publish("first");
    Publish("second");
    Publish("third");
    // All three wait here, whereas with the city in view the first note goes straight to a slot
    // and two remain queued.
    EXPECT_EQ(Ticker()->GetQueue().size(), 3u);
    // No step comes between the close and the recording, so "third" is caught as a change. At five
    // seconds a line the three start at about 0, 5 and 10 s; the 16 s recorded leave room for a
    // fourth line to turn up if one were queued.
    cover->OnClose(nullptr, 0);
    // The popup's close read them: no summary line after the burst.
    const std::vector<std::string> shown = Shown(60 * 16);
    ASSERT_TRUE(CCityScene::IsCityLayerVisible());
    EXPECT_EQ(shown, std::vector<std::string>({"third", "second", "first"}));
}

TEST_F(BulletinViewTest, AfterFiveInARowTheRestGivesWayToOneSummaryLine)
{
    // A plain cover is used instead of the bulletin popup, whose close would mark the notes read.
    // Here they stay unread, which is what brings up the summary line.
    m_city->PushLayer(CSceneLayer::CreateAndInit<CCoverPopup>(CSceneLayer::TInitInfo(false, true)), false);
    Step(30);
    ASSERT_FALSE(CCityScene::IsCityLayerVisible());
    for (int i = 1; i <= 7; ++i)
        Publish("note " + std::to_string(i));
    // Uncovering the city lets the queue run: notes 7 to 3 take the five turns, and 2 and 1 give
    // way to the summary.
    m_city->PopLayer(CSceneLayer::eEntryAnimNone);
    const std::vector<std::string> shown = Shown(60 * 40);
    // Must be fatal: the lines below read the first five entries and shown[5], which would be out
    // of range in a shorter list.
    ASSERT_GE(shown.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 5),
              std::vector<std::string>({"note 7", "note 6", "note 5", "note 4", "note 3"}));
    std::string summary = Localized("##IDS_NOTIF_NEW##");
    // The summary counts all seven unread notes, not just the two that were dropped. The three
    // characters replaced are the placeholder "%s1"; a text without it would make replace() throw.
    summary.replace(summary.find("%s1"), 3, "7");
    EXPECT_EQ(shown[5], summary);
    EXPECT_EQ(shown.size(), 6u) << "the rest was dropped";
    EXPECT_TRUE(Ticker()->GetQueue().empty());
}

TEST_F(BulletinViewTest, OffersAndEventsNotesShowTheirIconsAndTheOffersColour)
{
    CBulletinTicker* ticker = Ticker();
    Publish("offers", 1, CBulletinMgr::eNoteActiveOffers);
    // The ticker was idle, so the note takes a slot inside Publish and can be read without a step.
    int slot = ticker->GetCurrentSlot();
    EXPECT_TRUE(ticker->GetOffersIcon(slot)->isVisible());
    EXPECT_FALSE(ticker->GetEventsIcon(slot)->isVisible());
    EXPECT_FALSE(ticker->GetIconHolder(slot)->isVisible());
    const kengine::Color3B orange = ticker->GetSlotLabel(slot)->getColor();
    // The channels are compared as one vector, so equality needs all three to match, while the
    // check on the plain colour below passes if any one differs.
    EXPECT_EQ(std::vector<int>({orange.r, orange.g, orange.b}), std::vector<int>({255, 117, 3}));
    // One frame past the five seconds a note holds its turn, so the next one shows at once instead
    // of queueing.
    Step(60 * 5 + 1);
    Publish("events", 1, CBulletinMgr::eNoteNewEvents);
    // Read again, because the second note may sit in a different slot from the first.
    slot = ticker->GetCurrentSlot();
    EXPECT_EQ(TickerText(), "events");
    EXPECT_TRUE(ticker->GetEventsIcon(slot)->isVisible());
    EXPECT_FALSE(ticker->GetOffersIcon(slot)->isVisible());
    const kengine::Color3B plain = ticker->GetSlotLabel(slot)->getColor();
    EXPECT_NE(std::vector<int>({plain.r, plain.g, plain.b}), std::vector<int>({255, 117, 3}));
}

TEST_F(BulletinViewTest, TheTickersTapOpensTheBulletinAndEmptiesTheQueue)
{
    Publish("one");
    Publish("two");
    Publish("three");
    EXPECT_EQ(Ticker()->GetQueue().size(), 2u) << "one shows, two wait";
    // Calls the button's handler directly; the tap both opens the popup and drops the two waiting
    // notes.
    Ticker()->OnOpenBulletin(nullptr, 0);
    Step(30);
    EXPECT_TRUE(Ticker()->GetQueue().empty());
    auto* popup = dynamic_cast<CBulletinPopup*>(m_city->GetCurrentLayer());
    ASSERT_NE(popup, nullptr);
    // Oldest first, a glowing icon while unread.
    auto* first = dynamic_cast<CBulletinSlot*>(popup->GetList()->GetElement(0));
    ASSERT_NE(first, nullptr);
    EXPECT_NE(kengine::TestDriver::findByLabelText(popup, "one"), nullptr);
    EXPECT_EQ(first->GetIconFrame(), "GrpEsp_arrownotification_glow@2x.png");
    popup->OnClose(nullptr, 0);
    Step(30);
    EXPECT_TRUE(Bulletin()->GetUnreadNotes().empty()) << "closing marks every note read";
    // Rows are fetched anew from the reopened popup, since the earlier pointer belongs to the
    // closed one. The note is still listed, now with the normal icon: reading does not remove it.
    popup = OpenPopup();
    first = dynamic_cast<CBulletinSlot*>(popup->GetList()->GetElement(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetIconFrame(), "GrpEsp_arrownotification_normal@2x.png");
    // Unlike OnClose, this empties the list itself, and it pops the popup without a separate
    // close.
    popup->OnClean(nullptr, 0);
    Step(30);
    EXPECT_TRUE(Bulletin()->GetNotes().empty());
    EXPECT_TRUE(CCityScene::IsCityLayerVisible()) << "clean pops the bulletin";
}

// The open bulletin takes each new note as a row; a hint's row shows the info icon.
TEST_F(BulletinViewTest, TheOpenBulletinListsANoteAsItIsPublished)
{
    Publish("old");
    CBulletinPopup* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->GetList()->GetElement(0), nullptr);
    // GetElement returns null past the last row; the counting loop below ends on that.
    ASSERT_EQ(popup->GetList()->GetElement(1), nullptr);
    Publish("a hint", 1, CBulletinMgr::eNoteHint);
    Step(30);
    // Found by its text: the animated row takes its own place in the list.
    CBulletinSlot* row = nullptr;
    int rows = 0;
    // Stops at the first null, so rows ends as the number of rows: one for "old" and one for the
    // hint.
    for (int i = 0; CBaseCCBSlot* slot = popup->GetList()->GetElement(i); ++i, ++rows)
        if (kengine::TestDriver::findByLabelText(slot, "a hint") != nullptr)
            row = dynamic_cast<CBulletinSlot*>(slot);
    EXPECT_EQ(rows, 2);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetIconFrame(), "GrpEsp_infonotification_glow@2x.png");
}

TEST_F(BulletinViewTest, TheFooterBadgeFollowsPublishedAndReadNotes)
{
    CCityFooterSlot* page = FooterPage(2);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->GetBulletinNotifier(), nullptr);
    // Relies on SetUp having read and cleared the notes published at the start.
    EXPECT_EQ(page->GetBulletinNotifier()->GetShownCount(), 0);
    EXPECT_FALSE(page->GetBulletinGlow()->isVisible());
    Publish("a");
    Publish("b", 0);
    // Both notes count, including the one of relevance 0, because the badge follows unread notes
    // and not what the ticker shows. No step is needed; the count changes within Publish.
    EXPECT_EQ(page->GetBulletinNotifier()->GetShownCount(), 2);
    EXPECT_TRUE(page->GetBulletinGlow()->isVisible());
    // Reading alone resets the badge and its glow; the notes are not cleared here.
    Bulletin()->MarkNotesAsRead();
    EXPECT_EQ(page->GetBulletinNotifier()->GetShownCount(), 0);
    EXPECT_FALSE(page->GetBulletinGlow()->isVisible());
    // The third page has no slide button.
    EXPECT_FALSE(kengine::TestDriver::findByName(page, "draggerBar")->isVisible());
}
// The slide button of the first two pages turns to the next page from its own page, else back.
TEST_F(BulletinViewTest, TheFootersSlideButtonTurnsOnFromItsOwnPageAndBackFromTheNext)
{
    CCityFooterSlot* first = FooterPage(0);
    CCityFooterSlot* second = FooterPage(1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(kengine::TestDriver::findByName(first, "draggerBar")->isVisible());
    EXPECT_TRUE(kengine::TestDriver::findByName(second, "draggerBar")->isVisible());
    CScrollList* pages = first->GetScrollList();
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(pages->GetCurrSlot(), first);
    // The same button is pressed each time, and the direction depends on the page in view: from
    // page 0 it goes on to 1, from page 1 it goes back to 0. The 60 frames after each press let
    // the turn finish before the current slot is read.
    first->OnSlide(nullptr, 0);
    Step(60);
    EXPECT_EQ(pages->GetCurrSlot(), second);
    first->OnSlide(nullptr, 0);
    Step(60);
    EXPECT_EQ(pages->GetCurrSlot(), first) << "from the next page, back";
    // Returns to the second page so that its own button can be pressed from there and lead on to
    // the third.
    first->OnSlide(nullptr, 0);
    Step(60);
    second->OnSlide(nullptr, 0);
    Step(60);
    EXPECT_EQ(pages->GetCurrSlot(), FooterPage(2));
}

TEST_F(BulletinViewTest, TheMailButtonZeroesTheNewMailsButKeepsThePendingOnes)
{
    CCityFooterSlot* page = FooterPage(1);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->GetMailNotifier(), nullptr);
    // Taken as a baseline, because the city data may already hold pending mails. With 3 pending,
    // the badge would go from 3 to 5 and back to 3.
    const int pending = page->GetMailNotifier()->GetShownCount();
    page->OnNewMailNotification(nullptr);
    page->OnNewMailNotification(nullptr);
    EXPECT_EQ(page->GetNewMailCount(), 2);
    EXPECT_EQ(page->GetMailNotifier()->GetShownCount(), pending + 2);
    page->OnMail(nullptr, 0);
    Step(30);
    EXPECT_EQ(page->GetNewMailCount(), 0);
    EXPECT_EQ(page->GetMailNotifier()->GetShownCount(), pending) << "the pending mails stay counted";
    // The glow must go out with the new mails, whatever number is still pending.
    EXPECT_FALSE(page->GetMailGlow()->isVisible());
}
// --- City band ---------------------------------------------------------------------------------

TEST_F(BulletinViewTest, TheBandsPagesShowTheirResourcesAndMembersWithoutFansShowADash)
{
    CHeaderCitySlot* pageA = dynamic_cast<CHeaderCitySlot*>(kengine::TestDriver::findByName(Band(), "headerPageA"));
    CHeaderCitySlot* pageB = dynamic_cast<CHeaderCitySlot*>(kengine::TestDriver::findByName(Band(), "headerPageB"));
    ASSERT_NE(pageA, nullptr);
    ASSERT_NE(pageB, nullptr);
    // A missing label yields "(none)", so the comparison fails with a readable text instead of a
    // null access.
    const auto text = [](CHeaderCitySlot* page, const char* member) {
        auto* label = dynamic_cast<CShadowLabel*>(page->GetValueLabel(member));
        return label != nullptr ? label->getString() : std::string("(none)");
    };
    EXPECT_EQ(text(pageA, "playerCoins"), CHeaderCitySlot::GetValue(100, CHeaderCitySlot::kNoItem));
    // The dash is expected only while the player holds less than one of item 103, so this is
    // checked first.
    ASSERT_LT(Player().GetItemAmount(103), 1);
    EXPECT_EQ(text(pageA, "playerSocios"), "-") << "members with no fans";
    Player().AddItems(103, 12, -1, "");
    Player().AddItems(104, 1500, -1, "");
    // The label reads amount of 104, a slash, amount of 103. The left part is read back because
    // the player may have held some of 104 already; the right part can be the literal 12, as there
    // was none before.
    EXPECT_EQ(text(pageA, "playerSocios"), Utils::FormatNumber(Player().GetItemAmount(104), false) + "/12");
    EXPECT_EQ(text(pageB, "playerXP"), CHeaderCitySlot::GetValue(105, CHeaderCitySlot::kNoItem));
    // The dragger: page B only, and it turns back to page A.
    EXPECT_FALSE(pageA->GetDragger() != nullptr && pageA->GetDragger()->isVisible());
    ASSERT_NE(pageB->GetDragger(), nullptr);
    EXPECT_TRUE(pageB->GetDragger()->isVisible());
    CScrollList* list = Band()->GetList()->GetScrollList();
    // Page A is in view at the start, so one step forward reaches page B, whose dragger then leads
    // back.
    list->GoToNextSlot();
    Step(60);
    EXPECT_EQ(list->GetCurrSlot(), pageB);
    pageB->OnDragger(nullptr, 0);
    Step(60);
    EXPECT_EQ(list->GetCurrSlot(), pageA);
}

TEST_F(BulletinViewTest, CoinsChangeAfterTheCoinAnimationAndOnlyOnStage)
{
    CHeaderCitySlot* pageA = dynamic_cast<CHeaderCitySlot*>(kengine::TestDriver::findByName(Band(), "headerPageA"));
    ASSERT_NE(pageA, nullptr);
    auto* coins = dynamic_cast<CShadowLabel*>(pageA->GetValueLabel("playerCoins"));
    ASSERT_NE(coins, nullptr);
    const std::string before = coins->getString();
    Player().AddCoins(250, -1, "");
    EXPECT_EQ(coins->getString(), before) << "the animation runs first";
    // Forty frames are enough for the coin animation to end and the label to take the new amount.
    Step(40);
    EXPECT_EQ(coins->getString(), CHeaderCitySlot::GetValue(100, CHeaderCitySlot::kNoItem));
    // Off stage nothing changes, not even after the animation's time.
    const std::string shown = coins->getString();
    // Removing the slot drops its parent's reference; this extra one keeps it alive until it is
    // added back.
    pageA->retain();
    kengine::Node* parent = pageA->getParent();
    pageA->removeFromParentAndCleanup(false);
    Player().AddCoins(100, -1, "");
    Step(40);
    EXPECT_EQ(coins->getString(), shown);
    // The slot goes back to its old parent before the extra reference is released, so the band is
    // whole again and the count is balanced.
    parent->addChild(pageA);
    pageA->release();
}

TEST_F(BulletinViewTest, TheTicketCounterShowsNoTimeAtTheMaximumAndAnimatesBelowIt)
{
    CHeaderCitySlot* pageA = dynamic_cast<CHeaderCitySlot*>(kengine::TestDriver::findByName(Band(), "headerPageA"));
    ASSERT_NE(pageA, nullptr);
    CHeaderCityFxTickets* tickets = pageA->GetTickets();
    ASSERT_NE(tickets, nullptr);
    const auto label = [tickets](const char* member) {
        auto* node = dynamic_cast<CShadowLabel*>(tickets->GetMember(member));
        return node != nullptr ? node->getString() : std::string("(none)");
    };
    const int max = Player().GetMaxTickets();
    // The game clock's tick, once a second (the test has no game clock).
    Player().AddItems(102, max - Player().GetItemAmount(102), -1, "");
    // Ticked by hand after filling item 102 up to the maximum, so the counter sees a full stock.
    tickets->Tick();
    // -1 stands for no ticket being generated, which is why the second label is empty and the
    // timer is off.
    ASSERT_EQ(Player().GetTicketGenTimeLeft(), -1);
    EXPECT_EQ(label("playerEnvelopes"), Utils::FormatNumber(max, true) + "/" + Utils::FormatNumber(max, true));
    EXPECT_EQ(label("playerEnvelopes2"), "");
    EXPECT_FALSE(tickets->IsTimerRunning());
    EXPECT_EQ(tickets->GetCurrentAnimation(), "noAnim");
    // One below the maximum is enough to start the generation; the next tick shows the time and
    // starts the timer.
    Player().RemoveItems(102, 1);
    tickets->Tick();
    ASSERT_GT(Player().GetTicketGenTimeLeft(), 0);
    EXPECT_NE(label("playerEnvelopes2"), "");
    EXPECT_TRUE(tickets->IsTimerRunning());
    // 785 frames: the 13 seconds are 780, with five to spare so that the animation has surely
    // begun.
    Step(60 * 13 + 5);
    EXPECT_EQ(tickets->GetCurrentAnimation(), "anim") << "every 13 s";
}

// --- Side icons --------------------------------------------------------------------------------

// An icon that shows when told, of a given size and column.
class CTestIcon : public ICityIcon
{
public:
    // The width is fixed at 40 and only the height varies, as the stacking depends on it. The icon
    // is autoreleased, so callers must not delete it.
    static CTestIcon* Make(int side, float height)
    {
        auto* icon = new CTestIcon();
        icon->Init(CSceneLayer::TInitInfo(true, false));
        icon->setContentSize(kengine::Size(40.0f, height));
        icon->m_side = side;
        icon->autorelease();
        return icon;
    }
    // Follows the flag a test sets; the change takes effect at the manager's next Check().
    bool CanActivate() override { return m_can; }
    int GetSide() const override { return m_side; }
    bool m_can = false;
    int m_side = eSideRight;
};

TEST_F(BulletinViewTest, ShownIconsStackSixPointsApartAndCloseTheGapWhenOneGoes)
{
    kengine::Node* parent = m_city->m_pHeader->GetIconContainer();
    CCityIconManager icons;
    icons.Init(parent, false);
    CTestIcon* events = CTestIcon::Make(ICityIcon::eSideRight, 40.0f);
    CTestIcon* mission = CTestIcon::Make(ICityIcon::eSideRight, 30.0f);
    CTestIcon* clock = CTestIcon::Make(ICityIcon::eSideRight, 50.0f);
    CTestIcon* sponsor = CTestIcon::Make(ICityIcon::eSideLeft, 40.0f);
    // The order of adding is the order of stacking from the top down.
    for (CTestIcon* icon : {events, mission, clock, sponsor})
        icons.AddIcon(icon);
    events->m_can = mission->m_can = sponsor->m_can = true;
    icons.Check();
    // The clock is left out because its flag is still false; the others keep the order in which
    // they were added.
    ASSERT_EQ(icons.GetShownIcons(), std::vector<ICityIcon*>({events, mission, sponsor}));
    EXPECT_EQ(events->getParent(), parent);
    EXPECT_FLOAT_EQ(events->getPosition().y, 0.0f);
    // Below the events icon: its height of 40 plus the gap of 6.
    EXPECT_FLOAT_EQ(mission->getPosition().y, -46.0f);
    EXPECT_FLOAT_EQ(sponsor->getPosition().x, 40.0f - 320.0f + 20.0f) << "the left-hand column";
    // Each side stacks on its own, so the sponsor starts at 0 although two icons stand on the
    // right.
    EXPECT_FLOAT_EQ(sponsor->getPosition().y, 0.0f);
    EXPECT_FALSE(clock->isVisible());

    clock->m_can = true;
    icons.Check();
    // 40 + 6 for the events icon and 30 + 6 for the mission make 82.
    EXPECT_FLOAT_EQ(clock->getPosition().y, -82.0f);
    mission->m_can = false;
    icons.Check();
    EXPECT_FLOAT_EQ(events->getPosition().y, 0.0f) << "the icon above does not move";
    // With the mission gone only 40 + 6 lie above it. The place is set within Check(), without a
    // step.
    EXPECT_FLOAT_EQ(clock->getPosition().y, -46.0f) << "the one below closes the gap";
    EXPECT_FALSE(mission->isVisible());

    // Nothing changes while another layer covers the city.
    m_city->PushLayer(CSceneLayer::CreateAndInit<CCoverPopup>(CSceneLayer::TInitInfo(false, true)), false);
    Step(30);
    mission->m_can = true;
    icons.Check();
    // The flag is true, yet Check() leaves the icon inactive while the city is covered.
    EXPECT_FALSE(mission->IsActive());
    // The manager is a local object, so it is ended here while the icon container still exists.
    icons.End();
}

TEST_F(BulletinViewTest, TheLeagueClockOutsideALeagueShowsTheNeutralTime)
{
    CLeagueIcon* clock = CBaseCCBLayer::CreateAndInit<CLeagueIcon>(m_city, CBaseCCBLayer::TCCBInitInfo());
    ASSERT_NE(clock, nullptr);
    // The null first argument stands for no league, so the times passed along are not shown.
    clock->RefreshTime(nullptr, "md-1", 1000, 1800, 0);
    auto* time = dynamic_cast<CShadowLabel*>(clock->GetMember("tiempo"));
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->getString(), CLeagueIcon::kNoTime);
    EXPECT_TRUE(time->isVisible());
    // Of the three labels, only the neutral time may be visible; the other two must be hidden.
    EXPECT_FALSE(clock->GetMember("tiempoAtras")->isVisible());
    EXPECT_FALSE(clock->GetMember("fin")->isVisible());
    EXPECT_EQ(clock->GetState(), CLeagueIcon::eStateBlue);
}
// --- Footer roads to the building screen --------------------------------------------------------

// The elite scouting office (1008) of the city tables serves as the association office here.
class FooterRoadsTest : public BulletinViewTest
{
protected:
    static constexpr int kOffice = 1008;
    // Changes the type from 4 to 10 in the loaded text, leaving the fixture file itself as it is.
    std::map<std::string, std::string> ExtraTables() const override
    {
        std::string buildings = datatest::ReadFixture("city/BuildingDefs.json");
        const std::string from = "\"label\": \"elite_scouting\", \"type\": 4";
        const size_t at = buildings.find(from);
        // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns
        // a value; the check below then keeps replace() from being called with npos.
        EXPECT_NE(at, std::string::npos);
        if (at != std::string::npos)
            buildings.replace(at, from.size(), "\"label\": \"elite_scouting\", \"type\": 10");
        return {{"BuildingDefs.json", buildings}};
    }
    // Null when the layer on top is of another type, so the ASSERT after each call also proves
    // which screen opened.
    template <class T> T* Top() const { return dynamic_cast<T*>(m_city->GetCurrentLayer()); }
};

TEST_F(FooterRoadsTest, TheAssociationButtonOpensTheFirstOfficesMemberPageOrWarnsWithoutOne)
{
    CCityFooterSlot* page = FooterPage(1);
    ASSERT_NE(page, nullptr);
    page->OnAssoc(nullptr, 0);
    Step(30);
    CBasicPopup* warning = Top<CBasicPopup>();
    ASSERT_NE(warning, nullptr) << "no office in the city";
    ASSERT_NE(warning->GetTextLabel(), nullptr);
    EXPECT_EQ(warning->GetTextLabel()->getString(), Localized("##IDS_WARN_NO_ASSOC##"));
    // The warning has to go first, so that the next look at the top layer finds the building
    // screen.
    warning->OnAccept(nullptr, 0);
    Step(30);

    // Built() gives a finished office, while the next test uses Build(), which leaves it under its
    // first construction.
    CBuildingData* office = Built(kOffice);
    ASSERT_NE(office, nullptr);
    page->OnAssoc(nullptr, 0);
    Step(30);
    CBuildingLayer* screen = Top<CBuildingLayer>();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->GetBuilding(), nullptr);
    // Compares the pointers, so the screen must show this very building and not just one of the
    // same type.
    EXPECT_EQ(screen->GetBuilding()->GetBuildingData(), office);
    EXPECT_EQ(screen->GetTabs()->GetSelectedTab(), CBuildingLayer::eTabType);
    EXPECT_NE(dynamic_cast<CMemberOffice*>(screen->GetPage(CBuildingLayer::eTabType)), nullptr);
}

TEST_F(FooterRoadsTest, AnOfficeUnderItsFirstConstructionOpensOnItsGeneralPage)
{
    CBuildingData* office = Build(kOffice);
    ASSERT_NE(office, nullptr);
    CCityFooterSlot* page = FooterPage(1);
    ASSERT_NE(page, nullptr);
    page->OnAssoc(nullptr, 0);
    Step(30);
    CBuildingLayer* screen = Top<CBuildingLayer>();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->GetTabs()->IsTabEnabled(CBuildingLayer::eTabType));
    // The same button falls back to the general page while the type tab is disabled.
    EXPECT_EQ(screen->GetTabs()->GetSelectedTab(), CBuildingLayer::eTabGeneral) << "the locked tab is not opened";
}

TEST_F(FooterRoadsTest, ThePlayButtonOpensTheStadiumsMenu)
{
    CCityFooterSlot* page = FooterPage(0);
    ASSERT_NE(page, nullptr);
    page->OnStadium(nullptr, 0);
    Step(30);
    CBuildingLayer* screen = Top<CBuildingLayer>();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->GetBuilding(), nullptr);
    // Type 0 is the stadium, whose own page is a CStadiumLayer behind the type tab.
    EXPECT_EQ(screen->GetBuilding()->GetBuildingDef()->GetType(), 0);
    EXPECT_EQ(screen->GetTabs()->GetSelectedTab(), CBuildingLayer::eTabType);
    EXPECT_NE(dynamic_cast<CStadiumLayer*>(screen->GetPage(CBuildingLayer::eTabType)), nullptr);
}
} // namespace

