// The chat screens over chat managers whose sends the test answers: blocked senders, the
// player's own line, one new line a game second, a failed send; the tabs and the header; and
// the footer ticker's choice of the next line and its cut.
#include "ScreenDataTest.h"

#include "view/gui/BasicPopups.h"
#include "view/gui/CCBTextInput.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/Labels.h"
#include "view/gui/ScrollList.h"
#include "view/gui/Tabs.h"
#include "view/screens/city/CityFooter.h"
#include "view/screens/city/ScreenHeaders.h"
#include "view/screens/social/ChatLayer.h"

#include "data/ChatData.h"
#include "data/MainData.h"
#include "logic/ChatMgr.h"
#include "server/VexaStorageMgr.h"
#include "system/SystemMgr.h"

#include "kengine/ControlButton.h"
#include "kengine/EditBox.h"
#include "kengine/IMEDispatcher.h"
#include "kengine/TestDriver.h"
#include "kengine/Touch.h"

#include <string>
#include <vector>

namespace
{
// A global chat manager whose sends wait for the test and whose updates do nothing.
class CAnsweredChatMgr : public CChatMgr
{
public:
    // The manager forgets its waits before the send it waits on goes.
    ~CAnsweredChatMgr() override { End(); }

    // One result serves every send. A test answers the send in flight with Resolve(true) or
    // Resolve(false, code), and until then the layer is left waiting.
    CVexaLatentResult m_send;
    // Texts that reached the manager, in order. Empty after a send means the layer held the line
    // back itself.
    std::vector<std::string> m_sent;

protected:
    // An update fails at once, so lines reach the manager through Room() and no update can add any
    // behind the test's back.
    CVexaLatentObject* _RunUpdate(bool) override { return CVexaLatentResult::FailedResult(-1); }
    CVexaLatentObject* _RunSend(const std::string& text) override
    {
        m_sent.push_back(text);
        // The result is shared between sends, so it is started afresh before it is handed out
        // again.
        m_send.Init();
        return &m_send;
    }
};

// One message as the room's JSON array. Line(7, "Ivo", "hola", "u-ivo") gives
// [7,"Ivo","hola","u-ivo","md-u-ivo"]. Nothing is escaped, so nick and text must hold no quotes or
// backslashes.
std::string Line(int time, const std::string& nick, const std::string& text, const std::string& user)
{
    return "[" + std::to_string(time) + ",\"" + nick + "\",\"" + text + "\",\"" + user + "\",\"md-" + user + "\"]";
}

class ChatScreenTest : public datatest::ScreenDataTest
{
protected:
    void SetUp() override
    {
        datatest::ScreenDataTest::SetUp();
        NewCity();
        ASSERT_TRUE(m_chat.Init(CGameObject::TInitInfoBase()));
        ASSERT_TRUE(m_assoc.Init(CGameObject::TInitInfoBase()));
    }
    void TearDown() override
    {
        // The layer ends while the room and the managers still exist. It is null in tests that
        // open another screen or none, and those end their own.
        if (m_layer != nullptr)
            m_layer->End();
        m_mgr->SetChatData(nullptr);
        datatest::ScreenDataTest::TearDown();
    }
    // The room now holds these lines; the manager takes what is new.
    void Room(const std::vector<std::string>& lines)
    {
        std::string list;
        for (const std::string& line : lines)
            list += (list.empty() ? "" : ",") + line;
        // A new room replaces the previous one whole, so a test that wants earlier lines kept must
        // pass them again.
        auto* room = new CChatData();
        // In a helper, a failed assertion leaves just the helper. The test is marked failed but
        // runs on.
        ASSERT_TRUE(CVexaStorageMgr::LoadObjectFromText(*room, CGameObjectData::kTransientOwner,
                                                        "{\"id\":\"r1\",\"messages\":[" + list + "]}"));
        // The room is set before the update, since the update takes its lines from it.
        m_mgr->SetChatData(room);
        m_chat.UpdateChatMessages();
    }
    // Returns null when the layout gives no chat layer or Init refuses, so callers assert on the
    // result before they use m_layer.
    CChatLayer* Open(int mode = CChatLayer::eGlobal)
    {
        CChatLayer::TCLInfo info;
        info.mode = mode;
        auto* layer = dynamic_cast<CChatLayer*>(
            m_screen.Director()->_LoadCCBByFile(CChatLayer::kCCBFile, CChatLayer::kCCBClassName, nullptr));
        if (layer == nullptr || !layer->Init(info))
            return nullptr;
        m_scene->addChild(layer);
        // Kept after Init has succeeded, so TearDown never ends a layer that did not start.
        m_layer = layer;
        Step(2);
        return layer;
    }
    // The nick and text of each row of the list, in its order.
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        const CScrollList* list = m_layer->GetList()->GetScrollList();
        // Elements that are not chat slots are passed over, so the result can be shorter than the
        // list.
        for (int i = 0; i < list->GetNumElements(); ++i)
            if (const auto* row = dynamic_cast<const CChatSlot*>(list->GetElement(i)))
                rows.push_back(row->GetNickLabel()->getString() + ":" + row->GetMessageLabel()->getString());
        return rows;
    }
    void Send(const std::string& text)
    {
        m_layer->GetInput()->SetString(text);
        // The handler is called directly, without a touch. A hidden or covered send button
        // therefore does not stop this path, and whatever refuses the line must be in the handler
        // or behind it.
        m_layer->OnSendMessage(nullptr, 0);
        Step(1);
    }
    int Now() const { return datatest::PlayerDataTest::Now(); }

    CAnsweredChatMgr m_chat;
    CAssocChatMgr m_assoc;
    CChatLayer* m_layer = nullptr;
};

TEST_F(ChatScreenTest, LinesOfBlockedPlayersNeverShowNeitherAtFirstNorLater)
{
    // The block goes by user id and not by nick: further down the same id writes as "Otro" and
    // must stay hidden too.
    m_mgr->GetMainData()->BlockUser("u-troll", "Troll");
    Room({Line(Now() - 9, "Ivo", "hola", "u-ivo"), Line(Now() - 8, "Troll", "spam", "u-troll")});
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Rows(), std::vector<std::string>{"Ivo:hola"});
    Room({Line(Now() - 9, "Ivo", "hola", "u-ivo"), Line(Now() - 8, "Troll", "spam", "u-troll"),
          Line(Now() - 7, "Otro", "spam", "u-troll"), Line(Now() - 6, "Ana", "buenas", "u-ana")});
    // More ticks than the one visible line needs, so a blocked line that was merely queued would
    // have time to appear.
    for (int second = 0; second < 3; ++second)
        m_layer->Tick();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Ivo:hola", "Ana:buenas"}));
}

TEST_F(ChatScreenTest, NewLinesComeOneAGameSecondAndTheOwnLineOnlyOnce)
{
    Room({Line(Now() - 9, "Ivo", "hola", "u-ivo")});
    ASSERT_NE(Open(), nullptr);
    const std::string own = m_mgr->GetMainData()->GetNick();
    // The send is still unanswered when the rows are checked, so the player's line must show
    // before the server confirms it.
    Send("qué tal");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Ivo:hola", own + ":qué tal"}));
    EXPECT_EQ(m_chat.m_sent, std::vector<std::string>{"qué tal"});
    EXPECT_EQ(m_layer->GetInput()->GetString(), "");
    // The room returns the line with two more of others.
    Room({Line(Now() - 9, "Ivo", "hola", "u-ivo"), Line(Now(), own, "qué tal", m_user),
          Line(Now() + 1, "Ana", "uno", "u-ana"), Line(Now() + 2, "Ana", "dos", "u-ana")});
    // The answer comes after the room already holds the line, the order in which it could most
    // easily show twice.
    m_chat.m_send.Resolve(true);
    Step(1);
    // One tick, one line: "uno" appears, "dos" waits, and the returned copy of the player's own
    // line adds no row.
    m_layer->Tick();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Ivo:hola", own + ":qué tal", "Ana:uno"}));
    // The first of these ticks brings "dos". The second has nothing left to show and must repeat
    // nothing.
    m_layer->Tick();
    m_layer->Tick();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Ivo:hola", own + ":qué tal", "Ana:uno", "Ana:dos"}));
}

struct SFailCase
{
    const char* name;
    // Handed to Resolve as the reason of the failure.
    int code;
    bool banPopup;
};

class ChatSendFailure : public ChatScreenTest, public ::testing::WithParamInterface<SFailCase>
{
};

TEST_P(ChatSendFailure, TakesTheLineAwayAndSaysWhy)
{
    Room({Line(Now() - 9, "Ivo", "hola", "u-ivo")});
    ASSERT_NE(Open(), nullptr);
    Send("perdida");
    // Proves the line was on the list while its send waited. Without this, the single row at the
    // end could also mean that it never appeared.
    ASSERT_EQ(Rows().size(), 2u);
    m_chat.m_send.Resolve(false, GetParam().code);
    // Leaves time for a popup to become the current layer before it is looked for.
    Step(20);
    EXPECT_EQ(Rows(), std::vector<std::string>{"Ivo:hola"});
    // Compares both ways: code 403 must bring a popup, and -1 must bring none.
    EXPECT_EQ(dynamic_cast<CBasicPopup*>(m_scene->GetCurrentLayer()) != nullptr, GetParam().banPopup);
}

INSTANTIATE_TEST_SUITE_P(Sends, ChatSendFailure,
                         ::testing::Values(SFailCase{"Refused", 403, true}, SFailCase{"Failed", -1, false}),
                         [](const ::testing::TestParamInfo<SFailCase>& info) { return std::string(info.param.name); });

TEST_F(ChatScreenTest, ABannedPlayerSendsNothingAndGetsTheBanPopup)
{
    ASSERT_NE(Open(), nullptr);
    // Set after the layer is open, so the ban has to be noticed at the moment of sending and not
    // just when the screen is built.
    m_mgr->GetMainData()->SetChatBlocked(true);
    Send("hola");
    EXPECT_TRUE(m_chat.m_sent.empty());
    EXPECT_TRUE(Rows().empty());
    Step(20);
    EXPECT_NE(dynamic_cast<CBasicPopup*>(m_scene->GetCurrentLayer()), nullptr);
}

TEST_F(ChatScreenTest, TheInputTakesAtMost140CharactersAndSaysSo)
{
    ASSERT_NE(Open(), nullptr);
    CCCBTextInput* input = m_layer->GetInput();
    EXPECT_EQ(input->GetHintValue(), "Write a message (140 characters at most)");
    ASSERT_NE(input->GetEditBox(), nullptr);
    EXPECT_EQ(input->GetEditBox()->getMaxLength(), 140);
}

TEST_F(ChatScreenTest, AReadOnlyPrivateChatShowsNoSendLine)
{
    ASSERT_NE(Open(CChatLayer::ePrivate), nullptr);
    EXPECT_FALSE(m_layer->GetMember("nodeSend")->isVisible());
    // Hiding the node is not enough: this reaches the handler past the hidden button, and still
    // nothing may go out.
    Send("hola");
    EXPECT_TRUE(m_chat.m_sent.empty());
}

TEST_F(ChatScreenTest, TheScreenOpensOnTheGlobalTabWithBothManagersIntensive)
{
    // Held in a local and not in m_layer, so TearDown will not end it and the test must do so.
    auto* screen = dynamic_cast<CChatMainLayer*>(
        m_screen.Director()->_LoadCCBByFile(CChatMainLayer::kCCBFile, CChatMainLayer::kCCBClassName, nullptr));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->Init(CChatMainLayer::TCLInfo()));
    m_scene->addChild(screen);
    Step(2);
    EXPECT_TRUE(m_chat.IsIntensive());
    EXPECT_TRUE(m_assoc.IsIntensive());
    // The update interval while intensive. It is 20 again once the screen has ended, which shows
    // that End gives the intensive state back.
    EXPECT_EQ(m_chat.GetUpdateTicks(), 5);
    // Without an association chat the first tab is empty.
    EXPECT_EQ(screen->GetChat(0), nullptr);
    ASSERT_NE(screen->GetChat(1), nullptr);
    EXPECT_EQ(screen->GetChat(1)->GetMode(), CChatLayer::eGlobal);
    EXPECT_EQ(screen->GetHeader()->GetSelectedTab(), 1);
    const CHeaderCompMain::THeaderDisplayInfo header = screen->GetHeaderDisplayConfig();
    EXPECT_EQ(header.mode, CHeaderCompMain::eModeHome);
    EXPECT_EQ(header.title, "##IDS_GEN_LAB_CHAT##");
    EXPECT_FALSE(header.showFooter);
    screen->End();
    EXPECT_FALSE(m_chat.IsIntensive());
    EXPECT_EQ(m_chat.GetUpdateTicks(), 20);
}

// --- touches while the keyboard is up -------------------------------------------------------

// The keyboard covers the input by kCover points: the platform shows the screen that much higher,
// and a finger on the send button stands that far above its place in the scene.
class ChatKeyboardTest : public ChatScreenTest
{
protected:
    static constexpr float kCover = 40.0f;

    // The dispatcher is shared by the whole process, so an open keyboard or a changed height would
    // carry over into the next test. Both are put back before the layer ends.
    void TearDown() override
    {
        kengine::IMEDispatcher::sharedDispatcher()->closeKeyboard();
        kengine::IMEDispatcher::sharedDispatcher()->setKeyboardHeight(kDefaultHeight);
        ChatScreenTest::TearDown();
    }
    float InputBottom() const { return kengine::TestDriver::worldRect(m_layer->GetInput()->GetEditBox()).origin.y; }
    // The keyboard opened on the chat's input, its top that far above the input's bottom.
    void OpenKeyboard(float over)
    {
        // The height counts from the bottom of the scene. With the input's bottom at 60, an over
        // of 40 gives a keyboard of 100 that covers 40 points, and an over of -10 gives 50, which
        // stays below the input.
        kengine::IMEDispatcher::sharedDispatcher()->setKeyboardHeight(InputBottom() + over);
        m_layer->GetInput()->ClickTextfield(true);
    }
    // The send button's centre as the raised screen shows it.
    kengine::Point RaisedSend() const
    {
        // The button's own position in the scene does not change, so the raise is added by hand.
        return kengine::TestDriver::worldCenter(m_layer->GetSendButton()) + kengine::Point(0.0f, kCover);
    }
    // A finger that goes down at one point and up at another, handed to the layer as the
    // dispatcher would (the layer claims what lands on it).
    bool Touch(const kengine::Point& down, const kengine::Point& up)
    {
        auto* finger = new kengine::Touch();
        finger->setTouchInfo(0, down);
        const bool claimed = m_layer->ccTouchBegan(finger, nullptr);
        // Read between the two halves of the touch, because the end clears the mark.
        m_marked = m_layer->IsSendTouched();
        finger->setTouchInfo(0, up);
        // A touch that the layer did not claim gets no end, as with the real dispatcher.
        if (claimed)
            m_layer->ccTouchEnded(finger, nullptr);
        // Gives up the reference that new created.
        finger->release();
        return claimed;
    }

    static constexpr float kDefaultHeight = 216.0f;
    bool m_marked = false;
};

TEST_F(ChatKeyboardTest, TheRaiseIsHowFarTheKeyboardCoversTheInput)
{
    ASSERT_NE(Open(), nullptr);
    OpenKeyboard(kCover);
    EXPECT_FLOAT_EQ(m_layer->GetKeyboardRaise(), kCover);
    m_layer->GetInput()->ClickTextfield(false);
    EXPECT_FLOAT_EQ(m_layer->GetKeyboardRaise(), 0.0f) << "the keyboard went down";
    // A keyboard that stays below the input raises nothing.
    OpenKeyboard(-10.0f);
    // The raise stops at zero: a gap of 10 points must not come out as -10.
    EXPECT_FLOAT_EQ(m_layer->GetKeyboardRaise(), 0.0f);
}

TEST_F(ChatKeyboardTest, AFingerOnTheRaisedSendButtonSendsTheLine)
{
    ASSERT_NE(Open(), nullptr);
    OpenKeyboard(kCover);
    ASSERT_TRUE(kengine::TestDriver::typeText("hola"));
    ASSERT_TRUE(Touch(RaisedSend(), RaisedSend()));
    EXPECT_TRUE(m_marked) << "the touch began on the send button";
    EXPECT_FALSE(m_layer->IsSendTouched()) << "its end cleared the mark";
    EXPECT_EQ(m_chat.m_sent, std::vector<std::string>{"hola"});
}

struct SKeyboardTouchCase
{
    const char* name;
    bool keyboard;
    // From the raised send button's centre, where the finger goes down and where it lifts.
    kengine::Point down;
    kengine::Point up;
    // Whether the touch counts as begun on the send button, read before the finger lifts.
    bool marked;
};

class ChatKeyboardTouch : public ChatKeyboardTest, public ::testing::WithParamInterface<SKeyboardTouchCase>
{
};

TEST_P(ChatKeyboardTouch, SendsNothing)
{
    const SKeyboardTouchCase& c = GetParam();
    ASSERT_NE(Open(), nullptr);
    OpenKeyboard(kCover);
    ASSERT_TRUE(kengine::TestDriver::typeText("hola"));
    // Closed after the typing, so there is text to send in every case and an empty input cannot be
    // why nothing goes out.
    if (!c.keyboard)
        m_layer->GetInput()->ClickTextfield(false);
    // The claim is not checked, since the cases differ in where the finger lands. The mark and the
    // sent list decide.
    Touch(RaisedSend() + c.down, RaisedSend() + c.up);
    EXPECT_EQ(m_marked, c.marked);
    EXPECT_FALSE(m_layer->IsSendTouched());
    EXPECT_TRUE(m_chat.m_sent.empty());
}

// Offsets are from the raised centre. Without the keyboard, {0, 0} lies 40 points above the real
// button and misses it. The last case begins on the button and lifts 120 points higher, so it is
// marked but sends nothing.
INSTANTIATE_TEST_SUITE_P(
    Touches, ChatKeyboardTouch,
    ::testing::Values(SKeyboardTouchCase{"WithoutTheKeyboard", false, {0, 0}, {0, 0}, false},
                      SKeyboardTouchCase{"OffTheButton", true, {0, 120}, {0, 120}, false},
                      SKeyboardTouchCase{"LiftedOffTheButton", true, {0, 0}, {0, 120}, true}),
    [](const ::testing::TestParamInfo<SKeyboardTouchCase>& info) { return std::string(info.param.name); });

// --- the footer's ticker ---------------------------------------------------------------------

CChatMsgData Msg(int time, const std::string& nick, CChatMsgData::EMessageType kind = CChatMsgData::eGlobal)
{
    // The text is the same for each message, so the tests tell lines apart by their time.
    return CChatMsgData(CChatMsgData::TChatMsgDataInitInfo(time, nick, "t", "u-" + nick, "md-" + nick, kind));
}

struct SPickCase
{
    const char* name;
    std::vector<int> global;
    std::vector<int> association; // empty: no association chat
    // Lines with a smaller time are passed over, while an equal time still counts as unseen.
    int lastShown;
    int pickedTime; // -1: none
    bool fromGlobal;
};

class TickerChoice : public ::testing::TestWithParam<SPickCase>
{
};

TEST_P(TickerChoice, TheOlderOfTheTwoChatsNextUnseenLinesFirst)
{
    const SPickCase& c = GetParam();
    std::vector<CChatMsgData> global, association;
    // Time 13 marks a line from the blocked sender. Other times come from a nick that the filter
    // lets through.
    for (int t : c.global)
        global.push_back(Msg(t, t == 13 ? "Troll" : "Ivo"));
    for (int t : c.association)
        association.push_back(Msg(t, "Ana", CChatMsgData::eAssociation));
    int gi = 0, ai = 0;
    bool fromGlobal = false;
    // An empty association list is passed as null, meaning no such chat, and not as a chat without
    // lines.
    const CChatMsgData* picked =
        CCityFooter::PickNext(global, gi, c.association.empty() ? nullptr : &association, ai, c.lastShown,
                              [](const CChatMsgData& m) { return m.GetNick() == "Troll"; }, fromGlobal);
    EXPECT_EQ(picked != nullptr ? picked->GetTime() : -1, c.pickedTime);
    // With nothing picked there is no source to compare, so the fromGlobal value of such a case
    // has no effect.
    if (picked != nullptr)
    {
        EXPECT_EQ(fromGlobal, c.fromGlobal);
    }
}

// With the last shown at 7, the times 5, 6, 7 lose 5 and 6 and give 7. With it at 5, global 3 is
// passed and association 9 is taken. When both chats have an unseen line, 8 goes before 10.
INSTANTIATE_TEST_SUITE_P(
    Lines, TickerChoice,
    ::testing::Values(SPickCase{"NothingAtAll", {}, {}, 0, -1, true},
                      SPickCase{"TheFirstUnseenGlobalLine", {5, 6}, {}, 0, 5, true},
                      SPickCase{"LinesOlderThanTheLastShownArePassed", {5, 6, 7}, {}, 7, 7, true},
                      SPickCase{"ALineAsOldAsTheLastShownIsNew", {7, 7}, {}, 7, 7, true},
                      SPickCase{"BlockedSendersArePassed", {13, 14}, {}, 0, 14, true},
                      SPickCase{"AnOlderAssociationLineGoesFirst", {10}, {8}, 0, 8, false},
                      SPickCase{"ANewerAssociationLineWaits", {10}, {12}, 0, 10, true},
                      SPickCase{"OnlyTheAssociationHasOne", {3}, {9}, 5, 9, false}),
    [](const ::testing::TestParamInfo<SPickCase>& info) { return std::string(info.param.name); });

struct SCutCase
{
    const char* name;
    const char* nick;
    const char* text;
    const char* shown;
};

class TickerCut : public ::testing::TestWithParam<SCutCase>
{
};

TEST_P(TickerCut, NickAndTextAreCutTo25CodePoints)
{
    const SCutCase& c = GetParam();
    const CChatMsgData message(CChatMsgData::TChatMsgDataInitInfo(1, c.nick, c.text, "u", "m", CChatMsgData::eGlobal));
    EXPECT_EQ(CCityFooter::TickerText(message), c.shown);
}

// "Ivo:" is 4 code points, so 21 more make 25 and fit uncut. With 22 the line keeps 18 and adds
// three dots: 4 + 18 + 3 = 25. Each ñ is two bytes in UTF-8, so counting bytes would cut the last
// case too early.
INSTANTIATE_TEST_SUITE_P(
    Lines, TickerCut,
    ::testing::Values(SCutCase{"Short", "Ivo", "hola", "Ivo:hola"},
                      SCutCase{"ExactlyTwentyFive", "Ivo", "123456789012345678901", "Ivo:123456789012345678901"},
                      SCutCase{"Longer", "Ivo", "1234567890123456789012", "Ivo:123456789012345678..."},
                      SCutCase{"CountedInCodePoints", "Iñigo", "ñññññññññññññññññññññññ",
                               "Iñigo:ññññññññññññññññ..."}),
    [](const ::testing::TestParamInfo<SCutCase>& info) { return std::string(info.param.name); });
} // namespace

namespace
{
TEST_F(ChatScreenTest, WithoutTheTermsBridgeTheFooterHidesTheChatButtonAndOpensNothing)
{
    // The test depends on there being no system manager. If another test left one behind, it stops
    // here.
    ASSERT_EQ(CSystemMgr::GetInstance(), nullptr);
    auto* footer = dynamic_cast<CCityFooter*>(
        m_screen.Director()->_LoadCCBByFile(CCityFooter::kCCBFile, CCityFooter::kCCBClassName, nullptr));
    ASSERT_NE(footer, nullptr);
    ASSERT_TRUE(footer->Init(CCityFooter::TCFInitInfo()));
    m_scene->addChild(footer);
    Step(2);
    ASSERT_NE(footer->GetChatButton(), nullptr);
    EXPECT_FALSE(footer->GetChatButton()->isVisible());
    const std::size_t layers = m_scene->GetLayerStack().size();
    // Called directly although the button is hidden, so the handler itself must refuse to open
    // anything.
    footer->OnChat(nullptr, 0);
    Step(30);
    EXPECT_EQ(m_scene->GetLayerStack().size(), layers);
    // The ticker shows the room's lines, one a second, the newer on the lower line.
    Room({Line(Now() - 9, "Ivo", "hola", "u-ivo"), Line(Now() - 5, "Ana", "buenas", "u-ana")});
    footer->Tick();
    footer->Tick();
    EXPECT_EQ(footer->GetChatLine(0)->getString(), "Ivo:hola");
    EXPECT_EQ(footer->GetChatLine(1)->getString(), "Ana:buenas");
    // The footer is not m_layer, so it is ended here, before TearDown takes the room away.
    footer->End();
}
} // namespace
