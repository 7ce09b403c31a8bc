// The command manager: states, save modes, held server commands, the autosave and input locks.
#include "logic/GameCmdMgr.h"
#include "logic/commands/GameCmdAssociation.h"
#include "logic/commands/GameCmdConventions.h"
#include "logic/commands/GameCmdQuests.h"
#include "logic/commands/GameCmdTransfers.h"
#include "system/core/VexaException.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
// g_locks is the current balance and g_lockCalls only grows within a test, which tells input that
// was never locked from input locked and released again. They are globals because the hook takes
// plain functions.
int g_locks = 0;
int g_lockCalls = 0;
void CountLock()
{
    ++g_locks;
    ++g_lockCalls;
}
void CountUnlock()
{
    --g_locks;
}

// Counts executions across all local commands of a test; SetUp sets it back to 0.
int g_applied = 0;

struct TLocalInfo : CGameCommand::TInitInfoBase
{
    bool allowed = true;
    bool throws = false;
};

// A command that does its whole work inside DoExecute, with switches to refuse or to throw.
class CLocalCmd : public CGameCommand
{
public:
    struct TCmdResult : TCmdResultBase
    {
        int applied = 0;
    };
    bool Init(const TInitInfoBase& info) override
    {
        CGameCommand::Init(info);
        // The cast gives null for a plain base record, and the command then counts as allowed and
        // does not throw.
        const TLocalInfo* own = dynamic_cast<const TLocalInfo*>(&info);
        m_allowed = own == nullptr || own->allowed;
        m_throws = own != nullptr && own->throws;
        return IsInitialised();
    }
    bool CanExecute() const override { return m_allowed; }
    void DoExecute() override
    {
        // Thrown before the counter moves, so a broken command leaves g_applied as it was.
        if (m_throws)
            throw std::runtime_error("broken");
        // The first command of a test gets 1, the second 2. The result is filled before the base
        // class step runs.
        m_res.applied = ++g_applied;
        CGameCommand::DoExecute();
    }
    const TCmdResultBase* GetCmdResult() const override { return &m_res; }

private:
    bool m_allowed = true;
    bool m_throws = false;
    TCmdResult m_res;
};

// Not owned here. The tests use it only before the update that takes the command out of the queue.
CGameCommand* g_lastServerCmd = nullptr;

// A command that waits for an answer: the base step runs first, then the state is set to waiting.
// The test plays the server by calling ChangeState with executed or failed.
class CServerCmd : public CGameCommand
{
public:
    void DoExecute() override
    {
        CGameCommand::DoExecute();
        ChangeState(eStateWaiting, -1);
        g_lastServerCmd = this;
    }
};

// Stands in for the data manager. A save stays open until the test calls Answer, so a test can
// look at the manager while the save is in flight.
class CFakeHost : public CGameCmdMgr::ISaveHost
{
public:
    bool IsLoggedIn() const override { return loggedIn; }
    bool IsSaveAllowed() const override { return saveAllowed; }
    CVexaLatentResult* SaveGameData(bool forceServer) override
    {
        // Recorded before the refusal below, so saves counts requests and not accepted saves: with
        // busyLeft at 2, a third request makes three entries.
        saves.push_back(forceServer);
        if (busyLeft > 0)
        {
            --busyLeft;
            return CVexaLatentResult::FailedResult(-1);
        }
        // The host keeps ownership of the result it returns. A new save destroys the previous one,
        // so only one can be open at a time.
        pending.reset(new CVexaLatentResult());
        pending->Init();
        return pending.get();
    }
    float GetLastSaveTime() const override { return lastSave; }
    float GetGameTime() const override { return now; }
    bool IsSaveBusy() const override { return busy; }
    bool IsSaveHeld() const override { return held; }

    // Answers the save in flight.
    void Answer(bool ok)
    {
        // The time is set before Resolve, because Resolve runs the delegates and they must already
        // see the new save time. A failed save leaves it alone, so the autosave interval keeps
        // running.
        if (ok)
            lastSave = now;
        pending->Resolve(ok, ok ? 0 : -1);
    }

    bool loggedIn = true;
    bool saveAllowed = true;
    // How many of the next requests are refused with a failed result. Unlike busy, the manager
    // learns of it only by asking.
    int busyLeft = 0;
    bool busy = false; // another load or save runs
    bool held = false; // the save in flight waits for a step to end
    // Game time moves only when a test sets it, so the autosave limit can be hit exactly.
    float now = 0.0f;
    float lastSave = 0.0f;
    std::vector<bool> saves;
    std::unique_ptr<CVexaLatentResult> pending;
};

// Keeps what a result reported to its delegate. The call count shows both a missing answer and a
// double one.
struct SOutcome
{
    int calls = 0;
    EVexaLatentStatus status = eLatentIdle;
    int code = 0;
    int finishedAtCall = -1; // finished events seen when the delegate ran
    void OnReadyCB(CVexaLatentObject* r)
    {
        ++calls;
        status = r->GetStatus();
        code = r->GetErrorCode();
    }
};

class CommandMgrTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_locks = 0;
        g_lockCalls = 0;
        g_applied = 0;
        g_lastServerCmd = nullptr;
        CGameCommand::TInputLockHook hook;
        hook.lock = &CountLock;
        hook.unlock = &CountUnlock;
        CGameCommand::SetInputLockHook(hook);
        CGameCmdMgr::TInitInfo info;
        info.host = &m_host;
        m_mgr.Init(info);
        m_mgr.Start();
        // The events are static members of CGameCmdMgr, shared by all managers, so TearDown has to
        // unlink what is linked here.
        m_startedLink.Link(CGameCmdMgr::m_events.started, this, &CommandMgrTest::OnStartedCB);
        m_finishedLink.Link(CGameCmdMgr::m_events.finished, this, &CommandMgrTest::OnFinishedCB);
    }
    void TearDown() override
    {
        // The manager ends while the counting hook is still installed, so locks given back here go
        // through CountUnlock and the balance below includes them.
        m_mgr.End();
        m_startedLink.Unlink();
        m_finishedLink.Unlink();
        CGameCommand::ResetInputLockHook();
        EXPECT_EQ(0, g_locks) << "input locks not balanced";
    }
    void OnStartedCB(CGameCommand*) { ++m_started; }
    void OnFinishedCB(CGameCommand*) { ++m_finished; }

    // Passes a TLocalInfo to any command type; one without an Init of its own just uses the base
    // fields. The outcome must live until the result has answered, as the delegate points to it.
    template <class T> CGameCommand::TResult* Run(int saveMode, bool lock, SOutcome& out)
    {
        TLocalInfo info;
        info.saveMode = saveMode;
        info.lockInput = lock;
        CGameCommand::TResult* r = m_mgr.RunCommand<T>(info);
        r->AddOnReadyDelegate(&out, &SOutcome::OnReadyCB);
        return r;
    }

    CFakeHost m_host;
    CGameCmdMgr m_mgr;
    TVexaEvent<CGameCommand>::TLink m_startedLink;
    TVexaEvent<CGameCommand>::TLink m_finishedLink;
    int m_started = 0;
    int m_finished = 0;
};

struct SSaveModeCase
{
    const char* name;
    int saveMode;
    bool saveAllowed;
    bool expectSave;
    bool expectForced;
};

// The last case asks for a save as the second does, but the host forbids it, so the command has to
// resolve like one that wanted none.
const SSaveModeCase kSaveModeCases[] = {
    {"NoSave", 0, true, false, false},
    {"SaveNow", 1, true, true, false},
    {"SaveNowForced", 2, true, true, true},
    {"TutorialForbidsSave", 1, false, false, false},
};

class SaveModeTest : public CommandMgrTest, public ::testing::WithParamInterface<SSaveModeCase>
{
};

TEST_P(SaveModeTest, ResolvesNextUpdateOrWithTheSaveItTriggered)
{
    const SSaveModeCase& c = GetParam();
    m_host.saveAllowed = c.saveAllowed;
    // Five seconds is well under the autosave interval, so a save seen here can only come from the
    // command's own save mode.
    m_host.now = 5.0f;
    SOutcome out;
    Run<CLocalCmd>(c.saveMode, true, out);
    EXPECT_EQ(1, g_applied);
    EXPECT_EQ(0, out.calls) << "never resolved inside RunCommand";
    m_mgr.Update();
    ASSERT_EQ(c.expectSave ? 1u : 0u, m_host.saves.size());
    if (!c.expectSave)
    {
        EXPECT_EQ(1, out.calls);
        EXPECT_EQ(eLatentSucceeded, out.status);
        EXPECT_EQ(1, m_finished);
        // The command succeeded but its change is not stored yet; this count is what a later
        // autosave works from.
        EXPECT_EQ(1, m_mgr.GetUnsavedCount());
        return;
    }
    EXPECT_EQ(c.expectForced, m_host.saves[0]);
    EXPECT_EQ(0, out.calls) << "held until the save answers";
    // The input lock lasts as long as the result is open, so it covers the save and not just the
    // execution.
    EXPECT_EQ(1, g_locks);
    m_host.Answer(true);
    EXPECT_EQ(1, out.calls);
    EXPECT_EQ(eLatentSucceeded, out.status);
    EXPECT_EQ(0, m_finished) << "commands resolved by the save fire no finished event";
    EXPECT_EQ(0u, m_mgr.GetNumWaitingSave());
}

INSTANTIATE_TEST_SUITE_P(Modes, SaveModeTest, ::testing::ValuesIn(kSaveModeCases),
                         [](const ::testing::TestParamInfo<SSaveModeCase>& i) { return i.param.name; });

TEST_F(CommandMgrTest, RefusedCommandGetsSharedFailedResultAndNoEvent)
{
    TLocalInfo info;
    info.allowed = false;
    info.lockInput = true;
    CGameCommand::TResult* r = m_mgr.RunCommand<CLocalCmd>(info);
    // Compares pointers: a refused command gets the shared failed result for -1, not one of its
    // own.
    EXPECT_EQ(CGameCommand::TResult::FailedResult(-1), r);
    EXPECT_EQ(eLatentFailed, r->GetStatus());
    EXPECT_EQ(-1, r->GetErrorCode());
    EXPECT_EQ(0, g_applied);
    EXPECT_EQ(0, m_started);
    EXPECT_EQ(0u, m_mgr.GetNumRunning());
    // A balance of 0 would also fit a lock that was taken and released; this shows it was never
    // taken.
    EXPECT_EQ(0, g_lockCalls);

    // Created outside the manager, so the test itself has to delete it.
    CLocalCmd* probe = CGameCommand::CreateAndInit<CLocalCmd>(info);
    EXPECT_FALSE(probe->CanExecute());
    EXPECT_EQ(CGameCommand::eStateInitialised, probe->GetState());
    delete probe;
}

TEST_F(CommandMgrTest, FinishedEventFiresAfterTheDelegates)
{
    struct SWatch
    {
        const int* finished;
        // Starts at -1 so that a delegate that never ran differs from one that ran before any
        // finished event, which sees 0.
        int seen = -1;
        void OnReadyCB(CVexaLatentObject*) { seen = *finished; }
    } watch{&m_finished};
    TLocalInfo info;
    m_mgr.RunCommand<CLocalCmd>(info)->AddOnReadyDelegate(&watch, &SWatch::OnReadyCB);
    EXPECT_EQ(1, m_started);
    m_mgr.Update();
    EXPECT_EQ(0, watch.seen);
    EXPECT_EQ(1, m_finished);
    EXPECT_EQ(0u, m_mgr.GetNumRunning());
}

TEST_F(CommandMgrTest, ServerCommandStaysQueuedAcrossFramesUntilAnswered)
{
    SOutcome out;
    Run<CServerCmd>(0, true, out);
    ASSERT_NE(nullptr, g_lastServerCmd);
    for (int frame = 0; frame < 3; ++frame)
        m_mgr.Update();
    EXPECT_EQ(1u, m_mgr.GetNumRunning());
    EXPECT_EQ(0, out.calls);
    // The answer only changes the state; the next update resolves the result and takes the command
    // out.
    g_lastServerCmd->ChangeState(CGameCommand::eStateExecuted, -1);
    m_mgr.Update();
    EXPECT_EQ(eLatentSucceeded, out.status);
    EXPECT_EQ(0u, m_mgr.GetNumRunning());
}

TEST_F(CommandMgrTest, FailedServerCommandFailsAtOnceAndLeavesOnNextUpdate)
{
    SOutcome out;
    // Save mode 1 is chosen on purpose: a failed command must not trigger the save it asked for,
    // which the empty list at the end confirms.
    Run<CServerCmd>(1, true, out);
    g_lastServerCmd->ChangeState(CGameCommand::eStateFailed, 409);
    EXPECT_EQ(eLatentFailed, out.status);
    EXPECT_EQ(409, out.code);
    EXPECT_EQ(0, g_locks);
    m_mgr.Update();
    EXPECT_EQ(1, out.calls) << "not resolved again";
    EXPECT_EQ(1, m_finished);
    EXPECT_TRUE(m_host.saves.empty());
}

TEST_F(CommandMgrTest, ExceptionInDoExecuteFailsWithMinusOne)
{
    TLocalInfo info;
    info.throws = true;
    info.lockInput = true;
    SOutcome out;
    m_mgr.RunCommand<CLocalCmd>(info)->AddOnReadyDelegate(&out, &SOutcome::OnReadyCB);
    // Already failed before any update: the exception is caught inside RunCommand, and a delegate
    // added to a settled result is still called.
    EXPECT_EQ(eLatentFailed, out.status);
    EXPECT_EQ(-1, out.code);
    m_mgr.Update();
    EXPECT_EQ(1, m_finished);
}

TEST_F(CommandMgrTest, AutosaveOnlyAfterMoreThanSixtySecondsOfGameTime)
{
    SOutcome a, b, c;
    m_host.now = 10.0f;
    Run<CLocalCmd>(0, false, a);
    m_mgr.Update();
    m_host.now = 20.0f;
    Run<CLocalCmd>(0, false, b);
    m_mgr.Update();
    // The last save was at 0, so exactly 60 s have passed and nothing happens; at 60.5 the limit
    // is exceeded and one unforced save covers both commands.
    m_host.now = 60.0f;
    m_mgr.Update();
    EXPECT_TRUE(m_host.saves.empty()) << "60 s is not more than 60 s";
    EXPECT_EQ(2, m_mgr.GetUnsavedCount());
    m_host.now = 60.5f;
    m_mgr.Update();
    ASSERT_EQ(1u, m_host.saves.size());
    EXPECT_FALSE(m_host.saves[0]);
    // While the save is in flight finished commands wait in the running queue.
    Run<CLocalCmd>(0, false, c);
    m_mgr.Update();
    EXPECT_EQ(0, c.calls);
    m_host.Answer(true);
    EXPECT_EQ(0, m_mgr.GetUnsavedCount());
    // The answer moved the last save time to 60.5, so no time has passed since. The third command
    // resolves without a second save.
    m_mgr.Update();
    EXPECT_EQ(1, c.calls);
    EXPECT_EQ(1u, m_host.saves.size());
}

TEST_F(CommandMgrTest, FailedAutosaveFailsHeldCommandsAndKeepsTheirChanges)
{
    SOutcome out;
    Run<CLocalCmd>(2, true, out);
    m_mgr.Update();
    m_host.Answer(false);
    EXPECT_EQ(eLatentFailed, out.status);
    EXPECT_EQ(-1, out.code);
    // The change stays applied although its save failed: the result reports the failure, nothing
    // is rolled back.
    EXPECT_EQ(1, g_applied);
    EXPECT_EQ(0, g_locks);
}

TEST_F(CommandMgrTest, BusyDataManagerMakesTheAutosaveWaitAndRetry)
{
    m_host.busyLeft = 2;
    SOutcome out;
    Run<CLocalCmd>(2, true, out);
    // The first two updates are refused and the third is accepted, which gives the three requests
    // counted below.
    m_mgr.Update();
    m_mgr.Update();
    EXPECT_EQ(0, out.calls) << "a busy data manager fails no command";
    EXPECT_EQ(1u, m_mgr.GetNumWaitingSave());
    m_mgr.Update();
    ASSERT_EQ(3u, m_host.saves.size());
    EXPECT_TRUE(m_host.saves[2]) << "the retry keeps the forced server part";
    m_host.Answer(true);
    EXPECT_EQ(eLatentSucceeded, out.status);
}

// A save that another caller started is waited for, not asked for on every frame (each refusal
// logged a failed save): the held command is saved once the data manager is free.
TEST_F(CommandMgrTest, AnAutosaveWaitsUnaskedWhileAnotherSaveRuns)
{
    m_host.busy = true;
    SOutcome out;
    Run<CLocalCmd>(2, true, out);
    // With busy set, the manager must not even ask; a refused request would show up in the list of
    // saves.
    for (int i = 0; i < 3; ++i)
        m_mgr.Update();
    EXPECT_TRUE(m_host.saves.empty()) << "the data manager is not asked while it is busy";
    EXPECT_EQ(0, out.calls);
    EXPECT_EQ(1u, m_mgr.GetNumWaitingSave());
    m_host.busy = false;
    m_mgr.Update();
    ASSERT_EQ(1u, m_host.saves.size());
    EXPECT_TRUE(m_host.saves[0]) << "the wait keeps the forced server part";
    m_host.Answer(true);
    EXPECT_EQ(eLatentSucceeded, out.status);
}

// An autosave whose snapshot waits for a step (a match's end) does not stop the commands that
// end the step: they are answered meanwhile. One that wants a save is resolved by the save after
// it, never by the one already asked for; a save waiting for nothing holds the commands back.
TEST_F(CommandMgrTest, ASaveWaitingForAStepLetsTheCommandsBeAnsweredAndSavesThemNext)
{
    SOutcome first;
    Run<CLocalCmd>(1, false, first);
    m_mgr.Update();
    ASSERT_EQ(1u, m_host.saves.size());
    ASSERT_TRUE(m_mgr.IsAutosaveInFlight());

    SOutcome waiting;
    Run<CLocalCmd>(0, false, waiting);
    m_mgr.Update();
    EXPECT_EQ(0, waiting.calls) << "a save on its way holds the commands";

    // From here the open save waits for a step. The command without a save is answered on the next
    // update, while the one that wants a save stays open.
    m_host.held = true;
    SOutcome saved;
    Run<CLocalCmd>(2, false, saved);
    m_mgr.Update();
    EXPECT_EQ(eLatentSucceeded, waiting.status) << "answered while the save waits for the step";
    EXPECT_EQ(0, saved.calls);
    EXPECT_EQ(1u, m_host.saves.size()) << "no second save while one is in flight";

    m_host.held = false;
    m_host.Answer(true);
    EXPECT_EQ(eLatentSucceeded, first.status);
    EXPECT_EQ(0, saved.calls) << "not resolved by a save asked before it was answered";
    // The first answer freed the manager, so this update asks for the second save, forced because
    // the waiting command had mode 2.
    m_mgr.Update();
    ASSERT_EQ(2u, m_host.saves.size());
    EXPECT_TRUE(m_host.saves[1]) << "the next save keeps its forced server part";
    m_host.Answer(true);
    EXPECT_EQ(eLatentSucceeded, saved.status);
    EXPECT_EQ(0u, m_mgr.GetNumWaitingSave());
}

TEST_F(CommandMgrTest, NoSaveWhileLoggedOut)
{
    m_host.loggedIn = false;
    SOutcome out;
    Run<CLocalCmd>(0, false, out);
    // Far beyond the 60 s limit and with an unsaved change, so only the missing login can hold the
    // save back.
    m_host.now = 500.0f;
    m_mgr.Update();
    m_mgr.Update();
    EXPECT_TRUE(m_host.saves.empty());
}

TEST_F(CommandMgrTest, StopDropsCommandsAndGivesBackTheirLocks)
{
    SOutcome a, b;
    Run<CServerCmd>(0, true, a);
    Run<CLocalCmd>(1, true, b);
    // Leaves one command waiting for the server and one waiting for its save, each holding a lock,
    // so Stop has to clear both places.
    m_mgr.Update();
    EXPECT_EQ(2, g_locks);
    m_mgr.Stop();
    EXPECT_EQ(0, g_locks);
    EXPECT_EQ(0u, m_mgr.GetNumRunning());
    EXPECT_EQ(0u, m_mgr.GetNumWaitingSave());
    EXPECT_FALSE(m_mgr.IsAutosaveInFlight());
    // The host still owns the open result, so the answer can arrive after Stop. It must not reach
    // the dropped command's delegate.
    m_host.Answer(true);
    EXPECT_EQ(0, b.calls);
}

TEST(CommandConventionsTest, ConflictRetriesAreBoundedBySharedEntityLimit)
{
    GameCmd::CConflictRetry retry;
    // A code other than 409 is not retried and uses up no attempt, as the full count below shows.
    EXPECT_FALSE(retry.Retry(404));
    int retried = 0;
    // Ends only because Retry refuses once the limit is reached; without that bound the loop would
    // not stop.
    while (retry.Retry(409))
        ++retried;
    // Bound by reference, as EXPECT_EQ does: the limit needs its definition to link.
    EXPECT_EQ(CSharedEntityData::kMaxConflictRetries, retried);
    EXPECT_EQ(CSharedEntityData::kMaxConflictRetries, retry.GetRetries());
}

TEST(CommandConventionsTest, PushTextIdByLanguage)
{
    // Only 1 and 3 have a text of their own; 2, the unset 0 and a negative value give the English
    // one. The base goes in without its closing marks, and the language suffix brings them.
    const struct
    {
        int language;
        const char* id;
    } cases[] = {{1, "##IDS_NOTIF_NEW_MAIL_ES##"},
                 {3, "##IDS_NOTIF_NEW_MAIL_DE##"},
                 {2, "##IDS_NOTIF_NEW_MAIL_EN##"},
                 {0, "##IDS_NOTIF_NEW_MAIL_EN##"},
                 {-7, "##IDS_NOTIF_NEW_MAIL_EN##"}};
    for (const auto& c : cases)
        EXPECT_EQ(c.id, GameCmd::PushTextId("##IDS_NOTIF_NEW_MAIL", c.language)) << c.language;
}

// The commands that take only their own payload: any other record is raised as fatal.
template <class T, class P> void ExpectOwnPayloadOnly(const char* name)
{
    {
        CVexaException::CCaptureScope scope;
        T command;
        EXPECT_FALSE(command.Init(CGameCommand::TInitInfoBase())) << name;
        EXPECT_EQ(1, scope.GetCount()) << name;
    }
    // The first scope closed with its block, so the exception raised there is not counted against
    // the command's own payload.
    CVexaException::CCaptureScope scope;
    T command;
    EXPECT_TRUE(command.Init(P())) << name;
    EXPECT_FALSE(scope.HasCaptured()) << name;
}

TEST(CommandConventionsTest, TypedPayloadCommandsRefuseAnyOtherRecord)
{
    // The payload type appears in no parameter and cannot be deduced, so each call names it. It is
    // not always called TInitInfo, as FinishTransfer shows.
    ExpectOwnPayloadOnly<CGameCmdCreateDaily, CGameCmdCreateDaily::TInitInfo>("CreateDaily");
    ExpectOwnPayloadOnly<CGameCmdCreateAssociation, CGameCmdCreateAssociation::TInitInfo>("CreateAssociation");
    ExpectOwnPayloadOnly<CGameCmdFinishTransfer, CGameCmdFinishTransfer::SFTInitInfo>("FinishTransfer");
    ExpectOwnPayloadOnly<CGameCmdModifyTransfer, CGameCmdModifyTransfer::TInitInfo>("ModifyTransfer");
    ExpectOwnPayloadOnly<CGameCmdStartTransfer, CGameCmdStartTransfer::TInitInfo>("StartTransfer");
}
} // namespace
