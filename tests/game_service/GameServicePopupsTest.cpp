// The game service's connection popups over a running scene: the session check after a resume,
// the one popup at a time, the input locks it takes away and gives back, the popups held back
// during a card clash, and the restart from the start-up scene that keeps local progress.
#include "GameServiceTestSupport.h"

#include "server/VexaKeyValueStore.h"
#include "server/VexaServerDummy.h"
#include "system/LocalizationMgr.h"
#include "system/MetricsGameEvents.h"
#include "view/gui/BasicPopupImage.h"
#include "view/gui/BasicPopups.h"
#include "view/gui/CCBTextInput.h"
#include "view/gui/CommonPopups.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GameMainScene.h"
#include "view/gui/GameViewDirector.h"
#include "view/gui/GenericLoader.h"
#include "view/gui/Labels.h"
#include "view/gui/NewsPopup.h"
#include "view/screens/StartupScene.h"

#include "kengine/Director.h"
#include "kengine/EGLView.h"
#include "kengine/FileUtils.h"
#include "kengine/TestDriver.h"

#include "support/TestScreen.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
using EScope = CGameService::EPopupScope;

// The local backend with a stored session whose validation the test answers.
class CSessionServer : public VexaServer::CVexaServerDummy
{
public:
    // Type 3 is the value the fixture's LocalConfig passes too, so this second client runs on the
    // same local backend type as the connected one.
    CSessionServer()
    {
        VexaServer::SServerConfig config;
        config.m_nType = 3;
        Init(config);
    }
    // Ends the client here, while this class's overrides still apply; once the base destructor
    // runs, a virtual call can no longer reach them.
    ~CSessionServer() override { End(); }

    // Read from a public field so that a test can change the session midway: clearing m_strSession
    // turns the next resume into one with no session to check.
    std::string GetSessionToken() const override { return m_strSession; }

    // Answers the oldest validation asked; false when none was asked.
    bool AnswerValidation(bool requestOk, bool valid)
    {
        // front() on an empty vector is undefined, and the false return lets a test assert that a
        // check was really asked.
        if (m_asked.empty())
            return false;
        // The operation is copied out and removed before the callback runs, so a callback that
        // asks for another validation appends to a list that no longer holds the answered one.
        const TOpId op = m_asked.front();
        m_asked.erase(m_asked.begin());
        // The two flags give three outcomes in the tests below: true and true resumes the game,
        // true and false opens the expired popup, and a failed request opens the connection-lost
        // popup.
        _OnValidateSessionTokenCB(op, requestOk, valid);
        return true;
    }
    size_t GetNumAsked() const { return m_asked.size(); }

    std::string m_strSession = "sess-7f3a";

protected:
    // Records the operation and returns without answering, so the check stays pending for as many
    // frames as the test wants to look at.
    void _DoValidateSessionToken(TOpId op) override { m_asked.push_back(op); }

private:
    // Operations asked and not yet answered, oldest first. An answer shortens the list, so
    // GetNumAsked counts the open checks and not the total asked during a test.
    std::vector<TOpId> m_asked;
};

// The service the tests drive: its session checks go to the test's server client.
class CPopupService : public CGameService
{
public:
    // The pointer is borrowed: the server client has to outlive the service.
    explicit CPopupService(CSessionServer* server) : m_pServer(server) {}

protected:
    VexaServer::CVexaServer* _GetLoginServer() const override { return m_pServer; }

private:
    CSessionServer* m_pServer;
};

// Keeps the design event ids that reach the analytics SDK.
class CRecordingMetrics : public CMetricsMgr
{
public:
    // Does not call the base version, so a signalled event ends here. Events that are not design
    // events are dropped, and the type is checked first because the static_cast itself verifies
    // nothing.
    void GA_Signal(GA::Event* event) override
    {
        if (event != nullptr && event->GetType() == GA::Event::eDesign)
            ids.push_back(static_cast<GA::DesignEvent*>(event)->eventId);
    }
    // In order of arrival, with the parts of an id joined by colons, as in
    // "end_session:LAYER:UNKNOWN".
    std::vector<std::string> ids;
};

// Counts the service's critical popup events. The pair shows whether one popup replaced another
// with a close and a new opening (2 and 2) or took over inside a single opening (1 and 1).
struct SCriticalCounter
{
    void OnOpened(void*) { ++opened; }
    void OnClosed(void*) { ++closed; }
    int opened = 0;
    int closed = 0;
};

// Two server clients live side by side here: the one the base fixture connects, reached through
// Server(), and m_server, which receives the session checks and is passed as the sender of the
// connection events. The tests raise those events directly and then step frames until the popups
// have settled.
class GameServicePopupsTest : public servicetest::GameServiceTest
{
protected:
    void SetUp() override
    {
        // The base goes first because it sets up the data directory, the clock and the stored
        // server configuration that the replacement service then starts from.
        servicetest::GameServiceTest::SetUp();
        // As the app delegate does: a restart starts over from a new start-up scene.
        CGameService::SetStartupSceneFactory(
            []() -> CGameScene* { return CGameScene::CreateAndInit<CStartupScene>(CGameScene::TInitInfo()); });
        // A service whose session checks the test answers, on a 320 x 480 screen.
        m_service.reset();
        // The plain service from the base fixture is already gone at this point; assigning over it
        // would have built the new service while the old one still lived. The server client comes
        // before the service, which takes its raw pointer.
        m_server = std::make_unique<CSessionServer>();
        m_service = std::make_unique<CPopupService>(m_server.get());
        ASSERT_TRUE(m_service->Init(CGameControllerBase::TInitInfoBase()));
        ASSERT_TRUE(m_service->Connect(LocalConfig()));

        ASSERT_TRUE(m_screen.Start());
        m_scene = m_screen.StartMainScene();
        Step(2);

        // Linked last, so whatever happened while the service and the scene came up is not counted
        // and both counters start from zero in the test body.
        m_openedLink.Link(Service().m_events.eOnCriticalPopupOpened, &m_critical,
                          &SCriticalCounter::OnOpened);
        m_closedLink.Link(Service().m_events.eOnCriticalPopupClosed, &m_critical,
                          &SCriticalCounter::OnClosed);
    }

    void TearDown() override
    {
        // The factory is static and would otherwise carry over into the next test.
        CGameService::SetStartupSceneFactory(nullptr);
        // The links point at m_critical and hang on the service's events, so they are taken off
        // while both still exist.
        m_openedLink.Unlink();
        m_closedLink.Unlink();
        // Must be reset by hand, and before the server client it points to. The member belongs to
        // the base class, so left alone it would be destroyed after m_server.
        m_service.reset();
        m_server.reset();
        m_screen.Stop();
        // Runs last because it restores the writable path and the Java side. Its own reset of
        // m_service then finds nothing left to delete.
        servicetest::GameServiceTest::TearDown();
    }

    // Engine frames and service frames, as the system manager runs them; the test's server
    // client is pumped beside the connected one.
    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            // The engine frame comes first, then the test's client, then the service, so what the
            // client reports in a frame is there when the service updates in that same frame.
            kengine::TestDriver::step(1, kFrame);
            m_server->Update();
            m_service->Update(kFrame);
        }
    }

    // A text as the popups show it: localised when a localisation manager is up.
    static std::string Text(const char* id)
    {
        // Falls back to the raw id, so the label comparisons hold with or without a localisation
        // manager.
        const CLocalizationMgr* localization = CLocalizationMgr::GetInstance();
        return localization != nullptr ? localization->Localize(id) : id;
    }

    CGameScene* Running() const { return CGameScene::GetRunningScene(); }
    EScope Scope() { return Service().GetPopupScope(); }

    // Looks at the current layer only and gives null when that is another kind of layer, such as
    // the root layer. The tests also use the null to show that no expired or maintenance popup is
    // up.
    CBasicPopupImage* ImagePopup() const
    {
        return dynamic_cast<CBasicPopupImage*>(Running()->GetCurrentLayer());
    }
    // Found through its retry button anywhere in the running scene, not through the current layer.
    // The button has to be a direct child of the popup, or the cast of its parent gives null.
    CErrorPopup* ErrorPopup() const
    {
        kengine::Node* retry = kengine::TestDriver::findByName(Running(), "reintentarBtn");
        return retry != nullptr ? dynamic_cast<CErrorPopup*>(retry->getParent()) : nullptr;
    }

    // A failed ASSERT returns from this helper but not from the test that called it, so the tests
    // go on to check the result of the press as well.
    void PressRestart()
    {
        CBasicPopupImage* popup = ImagePopup();
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(kengine::TestDriver::tap(popup->GetButton()));
    }
    void PressRetry()
    {
        CErrorPopup* popup = ErrorPopup();
        ASSERT_NE(popup, nullptr);
        // The tap goes to the inner button, since the retry button is a wrapper around the node
        // that takes the touch.
        ASSERT_TRUE(kengine::TestDriver::tap(popup->GetRetryButton()->GetInnerButton()));
    }

    // The "<absent>" default tells a key that is missing from one that is stored with an empty
    // text.
    std::string StoreKey(const char* key)
    {
        return Service().GetKeyValueStore()->GetStringForKey(key, "<absent>");
    }

    // Raises the static event as the client would. The backend itself stays up, so a later retry
    // can succeed at once.
    void LoseConnection() { VexaServer::CVexaServer::m_events.eOnConnectionLost(m_server.get()); }

    std::unique_ptr<CSessionServer> m_server;
    testsupport::CTestScreen m_screen;
    CGameScene* m_scene = nullptr;
    SCriticalCounter m_critical;
    TVexaEvent<void>::TLink m_openedLink;
    TVexaEvent<void>::TLink m_closedLink;
};

TEST_F(GameServicePopupsTest, ResumeWithAValidSessionShowsOnlyTheRestoringPopup)
{
    // Pause and resume stand for the player leaving the app and coming back.
    Service().PauseAllGameActivity();
    Service().ResumeAllGameActivity();
    EXPECT_EQ(Scope(), CGameService::ePopupScopeRestoringSession);
    EXPECT_TRUE(Service().IsActivityPaused()) << "paused until the session is known";
    Step(10);
    ASSERT_NE(CWaitPopup::ms_pInstance, nullptr);
    EXPECT_NE(kengine::TestDriver::findByLabelText(Running(), Text("##IDS_RESTORING_SESSION##")), nullptr);
    // Ten frames have passed with the check open, and it was still asked once.
    ASSERT_EQ(m_server->GetNumAsked(), 1u);

    // Read after the resume, so the count of one more below shows that the new session starts with
    // the valid answer and not with the resume.
    const unsigned startsBefore = Service().GetSessionStartCount();
    ASSERT_TRUE(m_server->AnswerValidation(true, true));
    Step(10);
    EXPECT_EQ(Scope(), CGameService::ePopupScopeNone);
    EXPECT_EQ(CWaitPopup::ms_pInstance, nullptr);
    // With the root layer as the current one, nothing is stacked on the scene.
    EXPECT_EQ(Running()->GetCurrentLayer(), Running()->GetRootLayer()) << "no other popup";
    EXPECT_FALSE(Service().IsActivityPaused());
    EXPECT_TRUE(Service().IsLoggedIn());
    EXPECT_EQ(Service().GetSessionStartCount(), startsBefore + 1);
    // The wait popup counts as a critical popup too, with one opening and one closing.
    EXPECT_EQ(m_critical.opened, 1);
    EXPECT_EQ(m_critical.closed, 1);
}

TEST_F(GameServicePopupsTest, AnExpiredSessionRestartsFromTheStartupSceneKeepingLocalProgress)
{
    CVexaKeyValueStore* store = Service().GetKeyValueStore();
    store->SetValueForKey("mainData", "{\"VERSION_DATA\":21,\"nick\":\"Capitan Brisa\"}");
    store->SetValueForKey("sessionToken", "sess-7f3a");
    // Saved now, so that the file really holds the token and the reread at the end can show that
    // it was blanked on disk as well.
    store->SaveToFile();

    Service().PauseAllGameActivity();
    Service().ResumeAllGameActivity();
    Step(10);
    // The request went through but the session was refused, which is the expired case and not a
    // lost connection.
    ASSERT_TRUE(m_server->AnswerValidation(true, false));
    Step(10);
    EXPECT_EQ(Scope(), CGameService::ePopupScopeSessionExpired);
    EXPECT_FALSE(Service().IsLoggedIn());
    ASSERT_NE(ImagePopup(), nullptr);
    EXPECT_EQ(ImagePopup()->GetTextLabel()->getString(), Text("##IDS_CONNECTION_EXP##"));
    EXPECT_EQ(StoreKey("sessionToken"), "") << "the session keys go at once";

    PressRestart();
    // The press only leaves a request; the scene changes during the frames that follow, which also
    // clear the request.
    EXPECT_TRUE(Service().IsRestartRequested());
    Step(5);
    EXPECT_FALSE(Service().IsRestartRequested());
    EXPECT_NE(dynamic_cast<CStartupScene*>(Running()), nullptr) << "the game starts over";
    EXPECT_EQ(Scope(), CGameService::ePopupScopeNone);
    EXPECT_FALSE(Service().IsGameStarted());

    // What is in the file, not only in memory.
    CVexaKeyValueStore::TInitInfo info;
    // A second store reads the same file afresh from the fixture's data directory. The token comes
    // back as an empty text, not as "<absent>", while mainData is unchanged.
    info.fileName = "GameData.dat";
    std::unique_ptr<CVexaKeyValueStore> reread(CVexaKeyValueStore::CreateAndInit(info));
    EXPECT_EQ(reread->GetStringForKey("sessionToken", "<absent>"), "");
    EXPECT_EQ(reread->GetStringForKey("mainData", "<absent>"),
              "{\"VERSION_DATA\":21,\"nick\":\"Capitan Brisa\"}");
}

TEST_F(GameServicePopupsTest, ConnectionLostDuringACardClashWaitsForThePopupsToBeEnabled)
{
    // Held back as during a card clash. The loss still pauses activity at once, but no popup opens
    // and no critical event is sent.
    Service().ConnectionPopupsEnable(false);
    LoseConnection();
    Step(10);
    EXPECT_EQ(Scope(), CGameService::ePopupScopeNone);
    EXPECT_EQ(ErrorPopup(), nullptr);
    EXPECT_TRUE(Service().IsActivityPaused());
    EXPECT_EQ(m_critical.opened, 0);

    // No second loss is raised: the service remembered the first and opens its popup now.
    Service().ConnectionPopupsEnable(true);
    Step(2);
    EXPECT_EQ(Scope(), CGameService::ePopupScopeConnectionLost);
    ASSERT_NE(ErrorPopup(), nullptr);
    EXPECT_NE(kengine::TestDriver::findByLabelText(Running(), Text("##IDS_CONNECTION_LOST##")), nullptr);
    EXPECT_FALSE(ErrorPopup()->GetReportLabel()->isVisible()) << "no report link";

    // Set by hand so that the check after the retry shows the flag being cleared, and not one that
    // had been false all along.
    m_server->m_bPaused = true;
    PressRetry();
    Step(2);
    EXPECT_FALSE(m_server->m_bPaused) << "the queues run again";
    // No session check follows this retry, because the loss did not interrupt one; where it did,
    // the retry starts a new check.
    EXPECT_EQ(Scope(), CGameService::ePopupScopeNone);
    EXPECT_FALSE(Service().IsActivityPaused());
    EXPECT_EQ(ErrorPopup(), nullptr);
}

TEST_F(GameServicePopupsTest, ASessionCheckDuringACardClashWaitsAndIsNotAskedTwice)
{
    Service().ConnectionPopupsEnable(false);
    // Unlike a held-back connection loss, a held-back check leaves the activity running and sends
    // nothing to the server.
    Service().ResumeAllGameActivity();
    EXPECT_EQ(Scope(), CGameService::ePopupScopeNone);
    EXPECT_FALSE(Service().IsActivityPaused()) << "the match goes on";
    Step(5);
    EXPECT_EQ(m_server->GetNumAsked(), 0u);

    Service().ConnectionPopupsEnable(true);
    Step(5);
    EXPECT_EQ(Scope(), CGameService::ePopupScopeRestoringSession);
    EXPECT_EQ(m_server->GetNumAsked(), 1u);
    // The match screen toggles again while the check runs: still one check, one wait popup.
    Service().ConnectionPopupsEnable(false);
    // Enabling again must not start the check a second time, so the number of open checks stays at
    // one.
    Service().ConnectionPopupsEnable(true);
    Step(5);
    EXPECT_EQ(m_server->GetNumAsked(), 1u);
    ASSERT_TRUE(m_server->AnswerValidation(true, true));
    Step(5);
    EXPECT_EQ(Scope(), CGameService::ePopupScopeNone);
    EXPECT_EQ(Running()->GetCurrentLayer(), Running()->GetRootLayer()) << "no wait popup left behind";
}

TEST_F(GameServicePopupsTest, ThePopupTakesTheInputLocksAndGivesThemBack)
{
    // Three locks and not one, so that the test sees a count being restored: it goes from 3 to 0
    // while the popup is up and back to 3 after the retry.
    for (int i = 0; i < 3; ++i)
        Running()->LockInput();
    LoseConnection();
    // Checked before any frame has run, so the locks are taken away in the event itself.
    EXPECT_EQ(Running()->GetInputLocks(), 0) << "the popup must take touches";
    Step(2);
    PressRetry();
    Step(2);
    EXPECT_EQ(Running()->GetInputLocks(), 3);
    // The locks belong to the test, which gives back the three it took.
    for (int i = 0; i < 3; ++i)
        Running()->UnlockInput();
}

TEST_F(GameServicePopupsTest, ResumeWithoutASessionWhileTheExpiredPopupIsUpRestarts)
{
    VexaServer::CVexaServer::m_events.eOnSessionExpired(m_server.get());
    Step(5);
    ASSERT_EQ(Scope(), CGameService::ePopupScopeSessionExpired);
    ASSERT_NE(ImagePopup(), nullptr);
    // With no token there is nothing to validate, so the resume asks for the restart itself,
    // without a press on the popup's button.
    m_server->m_strSession.clear();
    Service().ResumeAllGameActivity();
    EXPECT_TRUE(Service().IsRestartRequested());
    Step(5);
    EXPECT_NE(dynamic_cast<CStartupScene*>(Running()), nullptr);
    EXPECT_EQ(Scope(), CGameService::ePopupScopeNone);
    EXPECT_FALSE(Service().IsActivityPaused());
}

TEST_F(GameServicePopupsTest, MaintenanceWhileConnectionLostOpensNothingAndRetryResumes)
{
    m_server->ReLoginCB(true);
    LoseConnection();
    Step(2);
    ASSERT_EQ(Scope(), CGameService::ePopupScopeConnectionLost);
    VexaServer::CVexaServer::m_events.eOnServerMaintenance(m_server.get());
    Step(5);
    EXPECT_EQ(Scope(), CGameService::ePopupScopeConnectionLost);
    // Searches the whole scene, so an image popup below the current layer would be found as well.
    EXPECT_EQ(kengine::TestDriver::findAllByName(Running(), "imagen").size(), 0u) << "no image popup";
    EXPECT_EQ(m_critical.opened, 1);

    // Preset so that the retry has something to clear. The retry resumes the game even though
    // maintenance was reported in between.
    m_server->m_bPaused = true;
    PressRetry();
    Step(2);
    EXPECT_FALSE(m_server->m_bPaused);
    EXPECT_EQ(Scope(), CGameService::ePopupScopeNone);
    EXPECT_FALSE(Service().IsRestartRequested()) << "maintenance during the popup restarts nothing";
}

// A request refused for an expired session while another connection popup is up opens nothing
// then; but the game cannot resume on that session (the refused request is never answered), so
// the expired popup follows the one that was up.
TEST_F(GameServicePopupsTest, AnExpiryUnderTheConnectionLostPopupIsShownOnRetry)
{
    m_server->ReLoginCB(true);
    LoseConnection();
    Step(5);
    ASSERT_EQ(Scope(), CGameService::ePopupScopeConnectionLost);
    // Nothing changes on screen for now, but the service keeps the expiry for the moment the popup
    // is retried.
    VexaServer::CVexaServer::m_events.eOnSessionExpired(m_server.get());
    Step(5);
    EXPECT_EQ(Scope(), CGameService::ePopupScopeConnectionLost);
    EXPECT_EQ(ImagePopup(), nullptr);

    PressRetry();
    Step(5);
    // Without the expiry this retry would have ended with no popup; here the scope goes straight
    // to the expired session and activity stays paused.
    ASSERT_EQ(Scope(), CGameService::ePopupScopeSessionExpired);
    ASSERT_NE(ImagePopup(), nullptr);
    EXPECT_EQ(ImagePopup()->GetTextLabel()->getString(), Text("##IDS_CONNECTION_EXP##"));
    EXPECT_TRUE(Service().IsActivityPaused());
    EXPECT_EQ(m_critical.opened, 1) << "one popup took over from the other";
    PressRestart();
    Step(5);
    EXPECT_NE(dynamic_cast<CStartupScene*>(Running()), nullptr);
    // The two popups shared one opening, so there is a single closing, sent when the restart ends
    // the chain.
    EXPECT_EQ(m_critical.closed, 1);
}

TEST_F(GameServicePopupsTest, AnExpiryDuringTheSessionCheckOutweighsAValidAnswer)
{
    Service().ResumeAllGameActivity();
    Step(5);
    ASSERT_EQ(Scope(), CGameService::ePopupScopeRestoringSession);
    // Arrives while the check is open. The wait popup stays, and the expiry is weighed when the
    // answer comes.
    VexaServer::CVexaServer::m_events.eOnSessionExpired(m_server.get());
    Step(5);
    EXPECT_EQ(Scope(), CGameService::ePopupScopeRestoringSession);
    // A valid answer would normally close the wait popup and resume; the remembered expiry wins,
    // and the login is dropped.
    ASSERT_TRUE(m_server->AnswerValidation(true, true));
    Step(5);
    EXPECT_EQ(Scope(), CGameService::ePopupScopeSessionExpired);
    EXPECT_NE(ImagePopup(), nullptr);
    EXPECT_FALSE(Service().IsLoggedIn());
}

TEST_F(GameServicePopupsTest, MaintenanceRestartsAndKeepsTheLogin)
{
    m_server->ReLoginCB(true);
    VexaServer::CVexaServer::m_events.eOnServerMaintenance(m_server.get());
    Step(5);
    ASSERT_EQ(Scope(), CGameService::ePopupScopeServerMaintenance);
    ASSERT_NE(ImagePopup(), nullptr);
    EXPECT_EQ(ImagePopup()->GetTextLabel()->getString(), Text("##IDS_STARTUP_CLIENT_BLOQUED##"));
    // Maintenance leads back to the start-up scene through the same restart button as an expired
    // session.
    PressRestart();
    Step(5);
    EXPECT_NE(dynamic_cast<CStartupScene*>(Running()), nullptr);
}

TEST_F(GameServicePopupsTest, AValidationAnswerAfterTheScopeMovedIsIgnored)
{
    Service().ResumeAllGameActivity();
    Step(5);
    ASSERT_EQ(Scope(), CGameService::ePopupScopeRestoringSession);
    // The connection drops while the check runs: its popup replaces the wait popup.
    LoseConnection();
    Step(5);
    ASSERT_EQ(Scope(), CGameService::ePopupScopeConnectionLost);
    EXPECT_EQ(CWaitPopup::ms_pInstance, nullptr);
    // Answers the check that the lost connection cut short. If it were still heeded, the refused
    // session would open the expired popup over the connection-lost one.
    ASSERT_TRUE(m_server->AnswerValidation(true, false));
    Step(5);
    EXPECT_EQ(Scope(), CGameService::ePopupScopeConnectionLost) << "the late answer changes nothing";
    EXPECT_EQ(ImagePopup(), nullptr);

    // Retry goes straight to a new check, which decides.
    PressRetry();
    Step(5);
    EXPECT_EQ(Scope(), CGameService::ePopupScopeRestoringSession);
    // The first check has left the list with its late answer, so the one counted here is the new
    // check.
    ASSERT_EQ(m_server->GetNumAsked(), 1u);
    ASSERT_TRUE(m_server->AnswerValidation(true, true));
    Step(5);
    EXPECT_EQ(Scope(), CGameService::ePopupScopeNone);
    // Wait popup, then (after closing it) the connection-lost one; every opening closed once.
    EXPECT_EQ(m_critical.opened, 2);
    // Here the wait popup was closed before the next one opened, hence two pairs, unlike the
    // takeover by the expired popup, which counts one.
    EXPECT_EQ(m_critical.closed, 2);
}

TEST_F(GameServicePopupsTest, AFailedValidationRequestShowsTheConnectionLostPopup)
{
    Service().ResumeAllGameActivity();
    Step(5);
    // The request itself failed, so nothing is known about the session and the player gets a retry
    // instead of a restart.
    ASSERT_TRUE(m_server->AnswerValidation(false, false));
    Step(5);
    EXPECT_EQ(Scope(), CGameService::ePopupScopeConnectionLost);
    EXPECT_NE(ErrorPopup(), nullptr);
    EXPECT_TRUE(Service().IsActivityPaused());
}

TEST_F(GameServicePopupsTest, ACriticalPopupClosesTheKeyboardOfATextBox)
{
    auto* box = CBaseCCBLayer::CreateAndInit<CCCBTextInput>(Running(), CCCBTextInput::STIInitInfo());
    ASSERT_NE(box, nullptr);
    Running()->addChild(box);
    box->ClickTextfield(true);
    // Typing succeeds only with the box in editing, which proves that the keyboard was open before
    // the loss.
    ASSERT_TRUE(kengine::TestDriver::typeText("Brisas"));
    LoseConnection();
    // No frame has run since the loss: the editing ends inside the event, and the typed text is
    // kept.
    EXPECT_FALSE(box->GetEditBox()->isEditing()) << "the keyboard must not cover the popup";
    EXPECT_EQ(box->GetString(), "Brisas");
    Step(2);
    PressRetry();
    Step(2);
    box->removeFromParentAndCleanup(true);
}

TEST_F(GameServicePopupsTest, ConnectionLossTakesTheNewsPopupAway)
{
    CNewsPopup::TNPInitInfo info;
    info.url = "https://news.kestrova.example/today";
    // AddPopUp returns the address of one static result, so its status can still be read after the
    // popup is gone.
    ASSERT_EQ(CNewsPopup::AddPopUp(info), &CNewsPopup::ms_inputLResult);
    Step(5);
    ASSERT_NE(CNewsPopup::GetShown(), nullptr);
    LoseConnection();
    Step(5);
    EXPECT_EQ(CNewsPopup::GetShown(), nullptr);
    // The popup was taken away without an answer, so its result fails and whoever waits on it is
    // not left pending.
    EXPECT_EQ(CNewsPopup::ms_inputLResult.GetStatus(), eLatentFailed);
    EXPECT_NE(ErrorPopup(), nullptr);
    CNewsPopup::Shutdown();
}

TEST_F(GameServicePopupsTest, PauseEndsTheSessionOnceAndReportsIt)
{
    // Nothing hands this object to the service: once it exists the events reach it, so it is
    // created before the session time starts.
    CRecordingMetrics metrics;
    m_server->ReLoginCB(true);
    Service().StartSessionTime();
    Service().PauseAllGameActivity();
    Service().PauseAllGameActivity();
    EXPECT_FALSE(Service().IsSessionTimeRunning());
    // Two pauses give a single event. With no popup on top, the layer is reported as UNKNOWN.
    EXPECT_EQ(metrics.ids, (std::vector<std::string>{"end_session:LAYER:UNKNOWN"}));
}

// The connection-lost popup pauses activity; the player leaving the app from under it still
// ends the playing time, so the time away is not counted as play.
TEST_F(GameServicePopupsTest, GoingAwayUnderTheConnectionLostPopupEndsThePlayingTime)
{
    CRecordingMetrics metrics;
    m_server->ReLoginCB(true);
    Service().StartSessionTime();
    LoseConnection();
    Step(5);
    ASSERT_EQ(Scope(), CGameService::ePopupScopeConnectionLost);
    ASSERT_TRUE(Service().IsActivityPaused());
    Service().PauseAllGameActivity();
    // Activity was already paused by the popup, yet this pause must still stop the clock.
    EXPECT_FALSE(Service().IsSessionTimeRunning());
    EXPECT_TRUE(metrics.ids.empty()) << "activity was paused already: no second end is reported";
}

TEST_F(GameServicePopupsTest, TheEndedSessionNamesTheScreenOnTop)
{
    CRecordingMetrics metrics;
    m_server->ReLoginCB(true);
    Service().StartSessionTime();
    CAttentionPopup::TBPInitInfo notice;
    notice.text = "Mercado cerrado";
    ASSERT_EQ(CAttentionPopup::AddPopUp(notice), &CAttentionPopup::ms_inputLResult);
    Step(5);
    Service().PauseAllGameActivity();
    // The last part is now the name of the popup on top, where it was UNKNOWN with none open.
    EXPECT_EQ(metrics.ids, (std::vector<std::string>{"end_session:LAYER:atencionPopup"}));
}

// A started game whose session is found valid on the way back starts an analytics session
// again; the pause ended the one before.
TEST_F(GameServicePopupsTest, ARestoredSessionOfAStartedGameIsReportedAsANewOne)
{
    // The account, the login and the game data are made on the connected client, while the session
    // check later goes to m_server.
    servicetest::CResultWatch user(Server()->CreateUser({"internal", "device-faro", "pw-3"}));
    ASSERT_TRUE(Pump(user));
    servicetest::CResultWatch login(Server()->Login({"internal", "device-faro", "pw-3"}));
    ASSERT_TRUE(Pump(login));
    servicetest::CResultWatch created(Service().CreateNewGameData("es01"));
    ASSERT_TRUE(Pump(created));
    ASSERT_EQ(created.status, eLatentSucceeded);
    m_server->ReLoginCB(true);
    CRecordingMetrics metrics;
    ASSERT_TRUE(Service().StartGame());
    const auto sessions = [&metrics]
    {
        std::vector<std::string> kinds;
        // Keeps what stands before the first colon: "end_session:LAYER:UNKNOWN" becomes
        // "end_session". An id without a colon is kept whole, since find then gives npos.
        for (const std::string& id : metrics.ids)
            kinds.push_back(id.substr(0, id.find(':')));
        return kinds;
    };
    ASSERT_EQ(sessions(), std::vector<std::string>{"init_session"});

    Service().PauseAllGameActivity();
    Service().ResumeAllGameActivity();
    Step(5);
    EXPECT_EQ(sessions(), (std::vector<std::string>{"init_session", "end_session"})) << "not before it is valid";
    ASSERT_TRUE(m_server->AnswerValidation(true, true));
    Step(5);
    EXPECT_EQ(sessions(), (std::vector<std::string>{"init_session", "end_session", "init_session"}));
}

TEST_F(GameServicePopupsTest, TheErrorPopupsReportLinkOpensTheIssueReport)
{
    // Drops the Java calls recorded so far, so the single call expected below comes from the tap.
    testsupport::JavaRecorder::Clear();
    CErrorPopup::TBPInitInfo info;
    info.text = "Error";
    // Built directly and not by the service, and here the report link is visible; the service's
    // connection-lost popup hides it.
    CErrorPopup::CreateAndAddPopUp(info);
    Step(2);
    CErrorPopup* popup = ErrorPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->GetReportLabel()->isVisible());
    kengine::TestDriver::tap(popup->GetReportLabel()->GetTextLabel());
    EXPECT_EQ(popup->GetReportCount(), 1);
    const auto opened = testsupport::JavaRecorder::Calls("VexaFrameworkNative.OpenURL");
    // One entry for a recorded call, holding its list of arguments: one call with one argument,
    // the address.
    ASSERT_EQ(opened.size(), 1u) << "the support page opens, as the settings' report does";
    ASSERT_EQ(opened[0].size(), 1u);
    EXPECT_EQ(opened[0][0], Service().BuildIssueReportURL());
}
} // namespace
