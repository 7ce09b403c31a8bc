// The chat managers and commands on the local emulated backend: starting (refusing rooms, no
// rooms), sending (one batch with the log, a conflict, a refused post), the timers on a stepped
// game clock, the append rule, the association chat's start (the manager's and the command's)
// and the private conversations.
#include "ChatTestSupport.h"

#include "data/MainData.h"
#include "logic/commands/GameCmdChat.h"
#include "server/VexaStorageMgr.h"

#include <gtest/gtest.h>

namespace datatest
{
namespace
{
// Subscribes itself on construction, so a test that wants the events of a start must create it
// before calling Start(). The callback's argument is ignored; the number of calls is the whole
// result.
struct SEventCount
{
    SEventCount() { m_link.Link(CChatMgr::ms_events, this, &SEventCount::OnEvent); }
    void OnEvent(void*) { ++m_count; }
    int m_count = 0;
    TVexaEvent<void>::TLink m_link;
};

// A global because SetCityShownQuery takes a plain function, which can carry no state of its own.
// ChatTimers sets it back to false after each test.
bool g_cityShown = false;
bool CityShown()
{
    return g_cityShown;
}

// A room manager whose updates are only counted (with their refresh flag).
class CCountingChatMgr : public CChatMgr
{
public:
    std::vector<bool> m_updates;

protected:
    // Stands in for the real update, so the timer tests need no room and no backend. The failed
    // result also shows that a failure does not stop the timer: later ticks still ask for further
    // updates.
    CVexaLatentObject* _RunUpdate(bool refresh) override
    {
        m_updates.push_back(refresh);
        return CVexaLatentResult::FailedResult(-1);
    }
};
} // namespace

class ChatMgrTest : public ChatTest
{
protected:
    // Joins or creates a room and checks that one is held. Tests that script a conflict or a
    // refusal for a later step do so after this call, because the join itself also writes the room
    // and would use the script up.
    void Start()
    {
        ASSERT_TRUE(Pump(m_global->StartChat()).Succeeded());
        ASSERT_NE(CChatMgr::CurrentRoom(), nullptr);
    }
    testsupport::SSpy Send(const std::string& text) { return Pump(m_global->SendChatMessage(text)); }
};

// The refused rooms are skipped without a trace: r1 keeps its 5 users, r3 goes from 7 to 8, and
// the list of candidate rooms is emptied once a room is held.
TEST_F(ChatMgrTest, StartJoinsTheFirstRoomThatTakesThePlayerAndDropsTheOthers)
{
    StoreRoom("r1", 5, true);
    StoreRoom("r2", 6, true);
    StoreRoom("r3", 7, true, {Line(Now() - 10, "Ivo", "hola")});
    // One code is used up per change of a chat entity, so the joins of r1 and r2 fail and the
    // third attempt goes through.
    m_server->m_failChangeOf["chat"] = {500, 500};
    SEventCount events;
    Start();
    EXPECT_EQ(CChatMgr::CurrentRoom()->GetId(), "r3");
    EXPECT_EQ(StoredText("chat", "r3", "numUsers"), "8");
    EXPECT_EQ(StoredText("chat", "r1", "numUsers"), "5");
    EXPECT_TRUE(m_global->GetRooms().empty());
    // One event for the start in a room that already has a line. The start that creates an empty
    // room, in the next test, expects none.
    EXPECT_EQ(events.m_count, 1);
    EXPECT_EQ(Texts(m_global->GetMessages()), std::vector<std::string>{"hola"});
}

// Covers both reasons to create a room at once: "full" is closed and r1 is open but refuses the
// join. The new room starts with this player as its single user.
TEST_F(ChatMgrTest, StartCreatesARoomWhenNoneIsOpenOrEveryRoomRefuses)
{
    StoreRoom("full", 100, false);
    StoreRoom("r1", 3, true);
    m_server->m_failChangeOf["chat"] = {500};
    SEventCount events;
    Start();
    const CChatData* room = CChatMgr::CurrentRoom();
    EXPECT_NE(room->GetId(), "r1");
    EXPECT_NE(room->GetId(), "full");
    EXPECT_EQ(StoredText("chat", room->GetId(), "numUsers"), "1");
    EXPECT_EQ(StoredText("chat", room->GetId(), "universe"), kUniverse);
    EXPECT_EQ(events.m_count, 0);
    // The two stored rooms plus the created one; a second creation would make it 4.
    EXPECT_EQ(CountStored("chat"), 3);
}

// The new line must show up in three places after one send: the stored room, the log and the shown
// messages, with the sender's user id and main-data id on it.
TEST_F(ChatMgrTest, ASendAppendsSavesAndLogsInOneBatch)
{
    StoreRoom("r1", 2, true, {Line(Now() - 5, "Ivo", "hola")});
    Start();
    // Read after the start, so that the batches of the join are left out of the comparison.
    const int batches = m_server->m_batches;
    ASSERT_TRUE(Send("buenas").Succeeded());
    EXPECT_EQ(m_server->m_batches, batches + 1);
    EXPECT_EQ(StoredTexts("chat", "r1"), (std::vector<std::string>{"hola", "buenas"}));
    EXPECT_EQ(CountStored("chatLog"), 1);
    EXPECT_EQ(Texts(m_global->GetMessages()), (std::vector<std::string>{"hola", "buenas"}));
    EXPECT_EQ(m_global->GetMessages().back().GetUserId(), m_user);
    EXPECT_EQ(m_global->GetMessages().back().GetMainDataId(), MainID());
}

// The first save is refused together with the stored copy, and the send is repeated on that copy.
// Neither the line nor its log entry may appear twice because of the second attempt.
TEST_F(ChatMgrTest, ASendAfterAConflictGoesOntoTheFreshRoomOnceAndLogsOnce)
{
    StoreRoom("r1", 2, true);
    Start();
    // Another player's line reached the room first.
    StoreRoom("r1b", 0, true);
    // Set after Start(), since the join changes the room too and would take the single conflict
    // meant for the send.
    m_server->m_conflictType = "chat";
    m_server->m_conflictsLeft = 1;
    ASSERT_TRUE(Send("buenas").Succeeded());
    EXPECT_EQ(StoredTexts("chat", "r1"), std::vector<std::string>{"buenas"});
    EXPECT_EQ(CountStored("chatLog"), 1);
    EXPECT_EQ(Texts(m_global->GetMessages()), std::vector<std::string>{"buenas"});
}

// An update replaces the held room by the stored one. With the refresh flag it may also write, but
// no sooner than the refresh interval allows; the room's last refresh time is the moment StoreRoom
// wrote it.
TEST_F(ChatMgrTest, AnUpdateReloadsTheRoomAndARefreshDueHalvesItsUsersOnTheBackend)
{
    StoreRoom("r1", 8, true);
    Start();
    ASSERT_EQ(StoredText("chat", "r1", "numUsers"), "9");
    // Others joined and wrote since.
    TJson stored = Stored("chat", "r1");
    ASSERT_NE(stored, nullptr);
    // cJSON frees the replaced item and takes over the new one, so neither is deleted here. The
    // change goes straight to the backend, which leaves the manager's copy at 9 users and no
    // lines.
    cJSON_ReplaceItemInObject(stored.get(), "numUsers", cJSON_CreateNumber(11));
    cJSON_ReplaceItemInObject(stored.get(), "messages", cJSON_Parse(List({Line(Now(), "Ivo", "hola")}).c_str()));
    char* body = cJSON_PrintUnformatted(stored.get());
    ASSERT_TRUE(Settle(m_server->ChangeEntity("chat", "r1", body)));
    cJSON_free(body);
    // Taken after the rewrite above, so that the test's own change does not count as one made by
    // the command.
    const int changes = m_server->m_changesOf["chat"];

    CGameCmdUpdateChatRoom::TInitInfo update;
    ASSERT_TRUE(Pump(m_cmds.RunCommand<CGameCmdUpdateChatRoom>(update)).Succeeded());
    EXPECT_EQ(m_server->m_changesOf["chat"], changes) << "a plain update only reads";
    EXPECT_EQ(Texts(CChatMgr::CurrentRoom()->GetMessages()), std::vector<std::string>{"hola"});

    // A refresh before its interval changes nothing; after it, half the users stay (rounded up).
    update.refresh = true;
    ASSERT_TRUE(Pump(m_cmds.RunCommand<CGameCmdUpdateChatRoom>(update)).Succeeded());
    // The flag alone is not enough: no time has passed since the last refresh, so the 11 users
    // stay.
    EXPECT_EQ(StoredText("chat", "r1", "numUsers"), "11");
    Advance(61);
    ASSERT_TRUE(Pump(m_cmds.RunCommand<CGameCmdUpdateChatRoom>(update)).Succeeded());
    // Half of 11, rounded up, is 6. Halving the 9 users known from the join would give 5, so this
    // also proves that the count comes from the reloaded room.
    EXPECT_EQ(StoredText("chat", "r1", "numUsers"), "6");
    // The refresh writes the room back and must keep the line that arrived from the other player.
    EXPECT_EQ(StoredTexts("chat", "r1"), std::vector<std::string>{"hola"});
}

// The code 403 reaches the caller unchanged and sets the blocked flag in the main data.
TEST_F(ChatMgrTest, ASendTheBackendRefusesMarksThePlayerAsChatBlocked)
{
    StoreRoom("r1", 2, true);
    Start();
    m_server->m_failChangeOf["chat"] = {403};
    testsupport::SSpy refused = Send("buenas");
    EXPECT_TRUE(refused.Failed());
    EXPECT_EQ(refused.m_nError, 403);
    EXPECT_TRUE(m_mgr->GetMainData()->IsChatBlocked());
    // The backend would now answer 500, yet the blocked player's next send ends with -1.
    m_server->m_failChangeOf["chat"] = {500};
    EXPECT_EQ(Send("otra").m_nError, -1);
}

// --- the association chat's start ----------------------------------------------------------

struct SInitAssocChatCase
{
    const char* name;
    bool current;       // a current room is held (joined by the start, 3 users before)
    bool closed;        // it filled up meanwhile
    int conflicts;      // saves refused with the stored copy first
    int error;          // 0: the command succeeds
    const char* stored; // the stored room's users afterwards
};

// ChatMgrTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would add a second Test base.
class InitializeAssocChat : public ChatMgrTest, public ::testing::WithParamInterface<SInitAssocChatCase>
{
};

// The command does two separate things: it sends a search for open rooms and it joins the room
// already held. Its result depends on the join alone, so the search is expected in the failing
// cases too.
TEST_P(InitializeAssocChat, AsksForTheOpenRoomsAndJoinsTheCurrentRoom)
{
    const SInitAssocChatCase& c = GetParam();
    StoreRoom("r1", 3, true);
    if (c.current)
        Start();
    // Changes the held copy and nothing on the backend. The command has to refuse by what it
    // holds, and the stored count stays at 4.
    if (c.closed)
        CChatMgr::CurrentRoom()->SetState(100, Now(), false);
    m_server->m_conflictType = "chat";
    // Set after Start(), so that the conflict meets the command's save and not the join before it.
    m_server->m_conflictsLeft = c.conflicts;
    // Counted here so that searches made during Start() are left out.
    const std::size_t finds = m_server->m_finds.size();
    testsupport::SSpy spy = Run<CGameCmdInitializeAssocChat>(CGameCommand::TInitInfoBase());
    EXPECT_EQ(spy.Succeeded(), c.error == 0);
    if (c.error != 0)
    {
        EXPECT_EQ(spy.m_nError, c.error);
    }
    // A failure comes before the search leaves the queue.
    Frames(3);
    // A fatal check, because back() in the next lines needs at least one entry.
    ASSERT_EQ(m_server->m_finds.size(), finds + 1) << "the open rooms are asked for";
    // rfind with position 0 is a test for the beginning of the text. The space after the type
    // keeps searches of "chatLog" from matching.
    EXPECT_EQ(m_server->m_finds.back().rfind("chat ", 0), 0u) << m_server->m_finds.back();
    EXPECT_NE(m_server->m_finds.back().find("\"open\":true"), std::string::npos) << m_server->m_finds.back();
    EXPECT_EQ(StoredText("chat", "r1", "numUsers"), c.stored);
    EXPECT_TRUE(m_global->GetRooms().empty()) << "the answer is not waited for";
}

// The stored count is 3. Start() makes it 4 and the command 5. After a conflict it is still 5,
// since the refused save left nothing behind. A full room stops at 4, and without a current room
// nobody joins, so 3 remains.
INSTANTIATE_TEST_SUITE_P(
    LocalBackend, InitializeAssocChat,
    ::testing::Values(SInitAssocChatCase{"JoinsTheCurrentRoom", true, false, 0, 0, "5"},
                      SInitAssocChatCase{"AConflictJoinsTheFreshCopyOnce", true, false, 1, 0, "5"},
                      SInitAssocChatCase{"AFullRoomFails", true, true, 0, -1, "4"},
                      SInitAssocChatCase{"NoCurrentRoomFails", false, false, 0, -1, "3"}),
    [](const ::testing::TestParamInfo<SInitAssocChatCase>& info) { return std::string(info.param.name); });

// --- timers ----------------------------------------------------------------------------------

struct STimerCase
{
    const char* name;
    // What the city query answers during the whole run.
    bool cityShown;
    // True while the chat screen is open, which updates even when the city is hidden.
    bool intensive;
    // Calls of Tick(), each standing for one second.
    int ticks;
    std::vector<bool> updates; // the refresh flag of each update
};

// Needs no backend, as the counting manager runs no command. The city query is static and would
// stay in place for later tests, so TearDown removes it.
class ChatTimers : public ::testing::TestWithParam<STimerCase>
{
protected:
    void TearDown() override
    {
        CChatRoomMgr::SetCityShownQuery(nullptr);
        g_cityShown = false;
    }
};

// Runs the ticks without a break and compares the whole list, so a missing update, an extra one or
// a misplaced refresh flag all fail.
TEST_P(ChatTimers, UpdateOnlyWhileTheCityOrTheChatScreenShows)
{
    const STimerCase& c = GetParam();
    CChatRoomMgr::SetCityShownQuery(&CityShown);
    g_cityShown = c.cityShown;
    CCountingChatMgr mgr;
    ASSERT_TRUE(mgr.Init(CGameObject::TInitInfoBase()));
    // Called after Init and before the first tick, so that the run begins with the interval of the
    // case.
    mgr.IntensiveUpdate(c.intensive);
    for (int i = 0; i < c.ticks; ++i)
        mgr.Tick();
    EXPECT_EQ(mgr.m_updates, c.updates);
}

// With the city shown, updates fall on ticks 20, 40, 60, 80 and 100, and the one at 60 refreshes.
// 59 ticks therefore give two plain updates. With the chat screen they come every 5 ticks: 14
// ticks give two, and 65 give thirteen, of which the twelfth, at tick 60, refreshes.
INSTANTIATE_TEST_SUITE_P(
    SteppedClock, ChatTimers,
    ::testing::Values(STimerCase{"HiddenCityNeverUpdates", false, false, 200, {}},
                      STimerCase{"CityEveryTwentySeconds", true, false, 59, {false, false}},
                      STimerCase{"TheSixtiethSecondRefreshes", true, false, 100, {false, false, true, false, false}},
                      STimerCase{"ChatScreenEveryFiveSeconds", false, true, 14, {false, false}},
                      STimerCase{"ChatScreenRefreshesOnceAMinute", false, true, 65,
                                 {false, false, false, false, false, false, false, false, false, false, false, true,
                                  false}}),
    [](const ::testing::TestParamInfo<STimerCase>& info) { return std::string(info.param.name); });

// A plain TEST_F on a parameterized fixture: it has no parameter, so GetParam() must not be called
// here.
TEST_F(ChatTimers, TheFirstTickAfterTheCityShowsUpdatesAndTheScreenRestartsTheCounter)
{
    CChatRoomMgr::SetCityShownQuery(&CityShown);
    CCountingChatMgr mgr;
    ASSERT_TRUE(mgr.Init(CGameObject::TInitInfoBase()));
    // More than two intervals of 20 pass while the city is hidden. They cause no update, but the
    // waiting time counts, which is why a single tick is enough once the city shows.
    for (int i = 0; i < 45; ++i)
        mgr.Tick();
    EXPECT_TRUE(mgr.m_updates.empty());
    g_cityShown = true;
    mgr.Tick();
    ASSERT_EQ(mgr.m_updates.size(), 1u);
    mgr.IntensiveUpdate(true);
    // Opening the screen sets the counter to the short interval and closing it sets the long one,
    // whatever was left before.
    EXPECT_EQ(mgr.GetUpdateTicks(), 5);
    mgr.IntensiveUpdate(false);
    EXPECT_EQ(mgr.GetUpdateTicks(), 20);
}

// --- the append rule -------------------------------------------------------------------------

struct SAppendCase
{
    const char* name;
    std::vector<int> before; // times of the room's lines at the first take
    std::vector<int> after;  // and at the second
    // The texts expected after both takes, oldest first.
    std::vector<std::string> shown;
};

class ChatAppend : public ChatTest, public ::testing::WithParamInterface<SAppendCase>
{
protected:
    // Gives the main data a new room with one line per time, named after it: time 2 becomes "t2".
    // The second call replaces the room of the first, as a reload would.
    void SetRoom(const std::vector<int>& times)
    {
        std::vector<std::string> lines;
        for (int t : times)
            lines.push_back(Line(Now() - 1000 + t, "Ivo", "t" + std::to_string(t)));
        auto* room = new CChatData();
        ASSERT_TRUE(CVexaStorageMgr::LoadObjectFromText(*room, CGameObjectData::kTransientOwner,
                                                        "{\"id\":\"r\",\"messages\":" + List(lines) + "}"));
        m_mgr->SetChatData(room);
    }
};

// The first take fills an empty list, so it shows every line. The second may add nothing but lines
// newer than the last one shown, even though the room object is a different one.
TEST_P(ChatAppend, TakesOnlyLinesAfterTheLastShownOne)
{
    const SAppendCase& c = GetParam();
    SetRoom(c.before);
    m_global->UpdateChatMessages();
    SetRoom(c.after);
    m_global->UpdateChatMessages();
    EXPECT_EQ(Texts(m_global->GetMessages()), c.shown);
}

// In the last case t5 was shown last but is gone from the room, while the older t2 is still there.
// Looking for t5 would find nothing, and taking the whole room would show t2 twice; going by time
// adds just t6 and t7.
INSTANTIATE_TEST_SUITE_P(
    Rooms, ChatAppend,
    ::testing::Values(SAppendCase{"FromEmpty", {}, {1, 2}, {"t1", "t2"}},
                      SAppendCase{"AfterTheLastShown", {1, 2}, {1, 2, 3}, {"t1", "t2", "t3"}},
                      SAppendCase{"NothingNew", {1, 2}, {1, 2}, {"t1", "t2"}},
                      SAppendCase{"OldLinesRotatedOut", {1, 2}, {3, 4}, {"t1", "t2", "t3", "t4"}},
                      SAppendCase{"TheLastShownRotatedOutWithOthersKept", {1, 2, 5}, {2, 6, 7},
                                  {"t1", "t2", "t5", "t6", "t7"}}),
    [](const ::testing::TestParamInfo<SAppendCase>& info) { return std::string(info.param.name); });

// --- the association chat --------------------------------------------------------------------

TEST_F(ChatTest, TheAssociationChatLoadsByTheAssociationIdOrIsCreated)
{
    Store("association", AssocBody("as1", {m_user}, {m_user}));
    JoinStored("as1");
    int fired = 0;
    // A local struct cannot use the test's variables, so it reaches the counter through a pointer.
    struct SCount
    {
        int* n;
        void On(void*) { ++*n; }
    } count{&fired};
    // Declared after count and so destroyed before it: the link never outlives the object it
    // calls.
    TVexaEvent<void>::TLink link;
    link.Link(CAssocChatMgr::ms_events, &count, &SCount::On);
    ASSERT_TRUE(Pump(m_assoc->StartChat()).Succeeded());
    ASSERT_NE(m_assoc->GetChat(), nullptr);
    // The chat is stored under the association's own id, which is how a later start finds it
    // again.
    EXPECT_TRUE(IsStored("assocChat", "as1"));
    EXPECT_EQ(fired, 1);

    // A stored chat is loaded with its lines.
    m_assoc->End();
    ASSERT_TRUE(m_assoc->Init(CGameObject::TInitInfoBase()));
    // After End and Init no chat is held, and a send does not load one by itself.
    ASSERT_TRUE(Pump(m_assoc->SendChatMessage("nope")).Failed());
    ASSERT_TRUE(Pump(m_assoc->StartChat()).Succeeded());
    ASSERT_TRUE(Pump(m_assoc->SendChatMessage("reunión")).Succeeded());
    EXPECT_EQ(StoredTexts("assocChat", "as1"), std::vector<std::string>{"reunión"});
    EXPECT_EQ(CountStored("chatLog"), 1);
    m_assoc->End();
    ASSERT_TRUE(m_assoc->Init(CGameObject::TInitInfoBase()));
    ASSERT_TRUE(Pump(m_assoc->StartChat()).Succeeded());
    // The lines now come from the backend, since End dropped the manager's state.
    EXPECT_EQ(Texts(m_assoc->GetMessages()), std::vector<std::string>{"reunión"});
    // As many events as successful starts.
    EXPECT_EQ(fired, 3);
}

// The manager holds the chat as it was before Ben's line. Saving that copy again would wipe his
// line out, so the refused send has to go on from the stored one.
TEST_F(ChatTest, AnAssociationLineMeetingAnotherMembersLineGoesOntoTheFreshCopyOnceAndLogsOnce)
{
    Store("association", AssocBody("as1", {m_user, "ben"}, {m_user}));
    JoinStored("as1");
    ASSERT_TRUE(Pump(m_assoc->StartChat()).Succeeded());
    // Ben's client wrote a line since the chat was loaded.
    TJson stored = Stored("assocChat", "as1");
    ASSERT_NE(stored, nullptr);
    cJSON* lines = cJSON_GetObjectItem(stored.get(), "messages");
    // The record may have been written without a message list, in which case one is added.
    if (lines == nullptr)
        lines = cJSON_AddArrayToObject(stored.get(), "messages");
    ASSERT_TRUE(cJSON_IsArray(lines));
    // The array takes over the parsed line, which is freed along with the record.
    cJSON_AddItemToArray(lines, cJSON_Parse(Line(Now(), "Ben", "hola", "ben", "md-ben").c_str()));
    char* body = cJSON_PrintUnformatted(stored.get());
    ASSERT_TRUE(Settle(m_server->ChangeEntity("assocChat", "as1", body)));
    cJSON_free(body);
    // The local backend keeps no versions: the stale write is refused once with the stored copy.
    m_server->m_conflictType = "assocChat";
    // Armed after Ben's change, which writes the same type and would otherwise use up the
    // conflict.
    m_server->m_conflictsLeft = 1;

    ASSERT_TRUE(Pump(m_assoc->SendChatMessage("buenas")).Succeeded());
    // Ben's line comes first because the new one is appended to the fresh copy.
    EXPECT_EQ(StoredTexts("assocChat", "as1"), (std::vector<std::string>{"hola", "buenas"}));
    EXPECT_EQ(CountStored("chatLog"), 1);
    EXPECT_EQ(Texts(m_assoc->GetMessages()), (std::vector<std::string>{"hola", "buenas"}));
}

// The association's chat is created readable, writable and administrable by every player (the
// backend keeps it to the members).
TEST_F(ChatTest, TheAssociationChatIsCreatedWithRightsForEveryPlayer)
{
    Store("association", AssocBody("as1", {m_user}, {m_user}));
    JoinStored("as1");
    ASSERT_TRUE(Pump(m_assoc->StartChat()).Succeeded());
    // Checked fatally before at(), which throws when the type was never created.
    ASSERT_EQ(m_server->m_permissionsOf.count("assocChat"), 1u);
    const auto& rights = m_server->m_permissionsOf.at("assocChat");
    const std::vector<std::string> all{"ALL"};
    EXPECT_EQ(rights.m_read, all);
    EXPECT_EQ(rights.m_readWrite, all);
    EXPECT_EQ(rights.m_admin, all);
}

// StartChat is not called, so the manager knows nothing of the record but the association's id,
// and the deletion must still work.
TEST_F(ChatTest, DeletingTheAssociationChatWithoutARecordHeldReadsItsVersionFirst)
{
    Store("association", AssocBody("as1", {m_user}, {m_user}));
    JoinStored("as1");
    Store("assocChat", "{\"id\":\"as1\",\"messages\":[]}");
    ASSERT_EQ(m_assoc->GetChat(), nullptr);
    ASSERT_TRUE(Pump(m_assoc->DeleteAssocChatEntity()).Succeeded());
    EXPECT_FALSE(IsStored("assocChat", "as1"));
    // Gone: the code says so.
    testsupport::SSpy gone = Pump(m_assoc->DeleteAssocChatEntity());
    EXPECT_TRUE(gone.Failed());
    // The backend's code is passed on, so a caller can tell an already deleted chat from other
    // failures.
    EXPECT_EQ(gone.m_nError, 404);
}

// --- private conversations -------------------------------------------------------------------

class PrivateChatTest : public ChatTest
{
protected:
    // The base comes first because Peer stores through the backend it sets up.
    // ASSERT_NO_FATAL_FAILURE makes a failure inside the helper end the setup as well.
    void SetUp() override
    {
        ChatTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(Peer("u-peer"));
    }
    testsupport::SSpy SendTo(const std::string& nick, const std::string& text)
    {
        return Pump(m_private->SendChatMessage(nick, text));
    }
    // Another player's public profile as the game writes it.
    void Peer(const std::string& user, const std::string& nick = "")
    {
        // User "u-peer" gets the id "md-u-peer" and, without a given nick, "Nick u-peer". Passing
        // a nick lets two users share one.
        Store("sharedProfile", "{\"id\":\"md-" + user + "\",\"userID\":\"" + user + "\",\"nick\":\"" +
                                   (nick.empty() ? "Nick " + user : nick) + "\",\"universe\":\"" + kUniverse + "\"}");
    }
    // For results whose value is needed, which Pump does not hand out here. The limit of 400
    // frames turns an answer that never comes into a failed check instead of a hang.
    void Until(const testsupport::SSpy& spy)
    {
        for (int i = 0; i < 400 && !spy.Fired(); ++i)
        {
            Frames(1);
            m_cmds.Update();
        }
    }
    // Counts the recorded searches of exactly this type: the space after the name keeps longer
    // type names out.
    int Finds(const std::string& type) const
    {
        int n = 0;
        for (const std::string& find : m_server->m_finds)
            n += find.rfind(type + " ", 0) == 0 ? 1 : 0;
        return n;
    }
};

// Sending by nick first finds the peer's profile, then looks for a conversation, and creates one
// when there is none.
TEST_F(PrivateChatTest, AFirstMessageCreatesTheConversationWithRightsForBothPlayers)
{
    ASSERT_TRUE(SendTo("Nick u-peer", "hola").Succeeded());
    ASSERT_EQ(m_private->GetChats().size(), 1u);
    CPrivateChatData* chat = m_private->GetChats().front();
    EXPECT_EQ(chat->PeerOf(MainID()), "md-u-peer");
    ASSERT_NE(chat->GetPeerProfile(), nullptr);
    EXPECT_EQ(chat->GetPeerProfile()->GetNick(), "Nick u-peer");
    const auto& rights = m_server->m_permissionsOf.at("privateChat");
    // Rights are given to user ids, while the conversation itself names its two players by
    // main-data id.
    EXPECT_EQ(rights.m_readWrite, (std::vector<std::string>{m_user, "u-peer"}));
    EXPECT_EQ(rights.m_admin, (std::vector<std::string>{m_user, "u-peer"}));
    EXPECT_EQ(StoredTexts("privateChat", chat->GetId()), std::vector<std::string>{"hola"});

    ASSERT_TRUE(SendTo("Nick u-peer", "otra").Succeeded());
    EXPECT_EQ(StoredTexts("privateChat", chat->GetId()), (std::vector<std::string>{"hola", "otra"}));
    // The second message goes to the held conversation instead of creating another.
    EXPECT_EQ(m_private->GetChats().size(), 1u);
}

// Nothing is held locally, so the conversation must be found by its pair of players, whoever wrote
// first. A count of 2 would mean that the pair was split over two records.
TEST_F(PrivateChatTest, AConversationThePeerBeganIsFoundAndSentOn)
{
    StorePrivate("p1", "md-u-peer", MainID(), {Line(Now(), "Nick u-peer", "hey", "u-peer", "md-u-peer")});
    ASSERT_TRUE(SendTo("Nick u-peer", "hola").Succeeded());
    EXPECT_EQ(StoredTexts("privateChat", "p1"), (std::vector<std::string>{"hey", "hola"}));
    EXPECT_EQ(CountStored("privateChat"), 1);
}

TEST_F(PrivateChatTest, NoProfileSeveralProfilesOrOneselfFail)
{
    EXPECT_TRUE(SendTo("Nobody Here", "hola").Failed());
    ASSERT_NO_FATAL_FAILURE(Peer("u-twin"));
    // The second profile takes the nick that u-twin got by default, so the search by nick finds
    // two and cannot tell which is meant.
    ASSERT_NO_FATAL_FAILURE(Peer("u-x", "Nick u-twin"));
    EXPECT_TRUE(SendTo("Nick u-twin", "hola").Failed());
    const std::string ownNick = m_mgr->GetSharedProfile() != nullptr ? m_mgr->GetSharedProfile()->GetNick() : "";
    // Makes sure that the next send fails because it goes to oneself and not because the nick is
    // empty.
    ASSERT_FALSE(ownNick.empty());
    EXPECT_TRUE(SendTo(ownNick, "hola").Failed());
    EXPECT_EQ(CountStored("privateChat"), 0);
}

// A refused creation can mean that the peer created the same conversation at that moment.
// Searching again makes sense for that code alone; any other refusal ends the send after one
// search.
TEST_F(PrivateChatTest, OnlyACollisionSearchesAgainAndEveryRetryIsBounded)
{
    m_server->m_refuseCreate["privateChat"] = 500;
    EXPECT_EQ(SendTo("Nick u-peer", "hola").m_nError, -1);
    EXPECT_EQ(Finds("privateChat"), 1);
    // Forgets the first send's search so that the second count starts at zero.
    m_server->m_finds.clear();
    m_server->m_refuseCreate["privateChat"] = GameCmd::kErrBackendDuplicate;
    EXPECT_TRUE(SendTo("Nick u-peer", "hola").Failed());
    // The creation is refused each time, so the first search is followed by one more per allowed
    // retry and then the send gives up.
    EXPECT_EQ(Finds("privateChat"), 1 + GameCmd::kMaxConflictRetries);
}

// Three answers of the same load: one match replaces or keeps the held conversation, two are an
// error that leaves it alone, and none removes it.
TEST_F(PrivateChatTest, TheLoadOfOneConversationNeedsExactlyOneAndNothingFoundDropsTheHeldOne)
{
    ASSERT_TRUE(SendTo("Nick u-peer", "hola").Succeeded());
    ASSERT_EQ(m_private->GetChats().size(), 1u);
    // A copy of the id, because it is needed for the deletion further down, after loads that may
    // have replaced the object.
    const std::string id = m_private->GetChats().front()->GetId();
    testsupport::CSpies spies;
    auto& loaded = spies.Watch(m_private->GetPrivateChatDataFromServer("md-u-peer"));
    Until(loaded);
    EXPECT_TRUE(loaded.Succeeded());
    ASSERT_EQ(m_private->GetChats().size(), 1u);
    // The result points to the very object the manager holds, not to a copy.
    EXPECT_EQ(loaded.m_value, m_private->GetChats().front());
    EXPECT_NE(loaded.m_value->GetPeerProfile(), nullptr);

    // A second record for the same two players makes the answer ambiguous.
    StorePrivate("dup", "md-u-peer", MainID());
    auto& twice = spies.Watch(m_private->GetPrivateChatDataFromServer("md-u-peer"));
    Until(twice);
    EXPECT_TRUE(twice.Failed());
    EXPECT_EQ(twice.m_value, nullptr);
    EXPECT_EQ(m_private->GetChats().size(), 1u);

    // Both records have to go, since one left over would be a valid single match.
    ASSERT_TRUE(Settle(m_server->DeleteEntity("privateChat", id, "")));
    ASSERT_TRUE(Settle(m_server->DeleteEntity("privateChat", "dup", "")));
    auto& none = spies.Watch(m_private->GetPrivateChatDataFromServer("md-u-peer"));
    Until(none);
    EXPECT_TRUE(none.Failed());
    EXPECT_TRUE(m_private->GetChats().empty());
}

// The search runs twice on purpose: adding to the held list instead of replacing it would leave
// two conversations.
TEST_F(PrivateChatTest, TheSearchReplacesHeldConversationsAndLoadsThePeersProfiles)
{
    StorePrivate("p1", "md-u-peer", MainID(), {Line(Now(), "Nick u-peer", "hey", "u-peer", "md-u-peer")});
    ASSERT_TRUE(Pump(m_private->SearchPrivateChats()).Succeeded());
    ASSERT_TRUE(Pump(m_private->SearchPrivateChats()).Succeeded());
    ASSERT_EQ(m_private->GetChats().size(), 1u);
    const CPrivateChatData* chat = m_private->GetChats().front();
    ASSERT_EQ(chat->GetMessages().size(), 1u);
    ASSERT_NE(chat->GetPeerProfile(), nullptr);
    EXPECT_EQ(chat->GetPeerProfile()->GetNick(), "Nick u-peer");
}
} // namespace datatest
