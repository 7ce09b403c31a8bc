// The ad rules per zone, the configuration keys, and the ads bridge against the Java side.
#include "support/JvmSupport.h"
#include "support/LogCapture.h"

#include "MediaTestSupport.h"

#include "server/ServerTestSupport.h"
#include "system/Ads.h"
#include "system/AdsMgr.h"
#include "system/CommonInterface.h"
#include "system/VexaJavaCallbacks.h"
#include "system/VexaMainThreadQueue.h"

#include <kengine/MessageBox.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
using testsupport::JavaRecorder;
using testsupport::LogCapture;
using Args = std::vector<std::string>;

// Takes the place of the Java bridge and writes its check and show calls into one list, so a test
// can compare their kind, argument and order. Availability is set by hand through the two flags,
// and the reward callback is kept so that a test can decide when a video pays out.
class CFakeAds : public Ads
{
public:
    bool IsOk() override { return m_bOk; }
    bool IsAdAvailable() override { return m_bVideoReady; }
    void CheckAdAvailable(const std::string& id) override { m_calls.push_back("check:" + id); }
    void ShowAd(const std::string& id) override { m_calls.push_back("show:" + id); }
    void SetAdRewardedCallback(TCallback cb) override { m_rewarded = cb; }

    bool m_bOk = true;
    bool m_bVideoReady = true;
    std::vector<std::string> m_calls;
    TCallback m_rewarded = nullptr;
};

// Runs a real AdsMgr on the fake bridge with memory-only preferences. Two sources of time are
// involved: the global pause and the check timer move only through Update(), while the per-zone
// time rule compares stored times with the fake clock. A test has to advance the one its rule
// depends on.
class AdRules : public ::testing::Test
{
protected:
    void SetUp() override
    {
        VexaServer::SServerConfig config;
        config.m_nType = 3;
        ASSERT_TRUE(VexaServer::CVexaServer::Startup(config));
        ASSERT_TRUE(mgr.Init(&bridge));
        mgr.SetUserDefaults(&prefs);
        CommonInterface::SGameState state;
        // The functions read the fixture's fields on each call, so a test can change level or
        // sessions halfway and see the effect at once. They capture this, which is why TearDown()
        // must clear the game state before the fixture is gone.
        state.currentLevel = [this] { return level; };
        state.sessionsStarted = [this] { return sessions; };
        CommonInterface::SetGameState(state);
    }
    void TearDown() override
    {
        // The manager ends first, while the game state, the server and the bridge it was set up
        // with still exist.
        mgr.End();
        CommonInterface::ClearGameState();
        VexaServer::CVexaServer::Shutdown();
        kengine::ClearRecordedMessageBoxes();
    }
    // Registers a zone with only the rules a test sets.
    void Zone(AdType::EAdZone zone, AdType::EAdType type)
    {
        // The order matters: SetAdType() registers the zone, and SetActive() has no effect on a
        // zone that is not registered.
        mgr.SetAdType(zone, type);
        mgr.SetActive(zone, true);
    }

    servertest::SFakeClock clock{1700000000};
    servertest::CMemoryUserDefaults prefs;
    CFakeAds bridge;
    // Declared after the bridge and the preferences it points to, so it is destroyed before them.
    AdsMgr mgr;
    int level = 1;
    int sessions = 1;
};

TEST_F(AdRules, NoAdBeforeTheGlobalPauseWhateverTheZoneSays)
{
    Zone(AdType::eZoneMatch, AdType::eInterstitial);
    mgr.SetGlobalTimeInterval(30);
    EXPECT_FALSE(mgr.IsAdAvailable(AdType::eZoneMatch));
    mgr.Update(29.5f);
    EXPECT_FALSE(mgr.IsAdAvailable(AdType::eZoneMatch));
    // 29.5 + 0.5 reaches exactly 30, which shows that the limit itself already counts as enough.
    mgr.Update(0.5f);
    EXPECT_TRUE(mgr.IsAdAvailable(AdType::eZoneMatch));
    mgr.ShowAd(AdType::eZoneMatch);
    // The id passed to Java follows from the ad type, not from the zone: an interstitial uses
    // defaultZone wherever it is shown.
    EXPECT_EQ(bridge.m_calls, std::vector<std::string>{"show:defaultZone"});
    EXPECT_FALSE(mgr.IsAdAvailable(AdType::eZoneMatch)) << "the global pause restarts";
}

TEST_F(AdRules, MatchesBeforeAdCountHitsAndShowingResetsThem)
{
    Zone(AdType::eZoneMatch, AdType::eInterstitial);
    mgr.SetHitsInterval(AdType::eZoneMatch, 3);
    EXPECT_TRUE(mgr.AddHit(AdType::eZoneMatch));
    // The result of AddHit() says that the hit was counted, not that an ad is due: the second hit
    // returns true and the zone is still closed.
    EXPECT_TRUE(mgr.AddHit(AdType::eZoneMatch));
    EXPECT_FALSE(mgr.IsAdAvailable(AdType::eZoneMatch));
    EXPECT_TRUE(mgr.AddHit(AdType::eZoneMatch));
    EXPECT_TRUE(mgr.IsAdAvailable(AdType::eZoneMatch));
    mgr.ShowAd(AdType::eZoneMatch);
    EXPECT_FALSE(mgr.IsAdAvailable(AdType::eZoneMatch));
    EXPECT_EQ(mgr.find("match")->hitsCounted, 0);
}

TEST_F(AdRules, TimeRuleStoresTheShowTimePerZone)
{
    Zone(AdType::eZoneTickets, AdType::eRewarded);
    mgr.SetTimeInterval(AdType::eZoneTickets, 600);
    EXPECT_TRUE(mgr.IsAdAvailable(AdType::eZoneTickets)) << "never shown: stored time 0";
    mgr.ShowAd(AdType::eZoneTickets);
    // The key is the fixed prefix followed by the zone id, and the value is the clock's seconds as
    // text. Changing either would lose the times already stored on a device.
    EXPECT_EQ(prefs.m_values["timeShownAdtickets"], "1700000000");
    // Showing a rewarded video is followed at once by a check for the next one. An interstitial
    // makes no such request.
    EXPECT_EQ(bridge.m_calls,
              (std::vector<std::string>{"show:rewardedVideoZone", "check:rewardedVideoZone"}));
    // The stored time is 1700000000 and the interval 600, so the zone is closed at 599 seconds and
    // opens at exactly 600.
    servertest::SFakeClock::ms_now += 599;
    EXPECT_FALSE(mgr.IsAdAvailable(AdType::eZoneTickets));
    servertest::SFakeClock::ms_now += 1;
    EXPECT_TRUE(mgr.IsAdAvailable(AdType::eZoneTickets));
}

TEST_F(AdRules, ZeroSecondsNeverStoresAndAFutureTimeBlocks)
{
    Zone(AdType::eZoneRecovery, AdType::eRewarded);
    mgr.SetTimeInterval(AdType::eZoneRecovery, 0);
    mgr.ShowAd(AdType::eZoneRecovery);
    // With an interval of 0, showing an ad writes no time at all, so the zone is open again
    // straight away.
    EXPECT_TRUE(prefs.m_values.empty());
    EXPECT_TRUE(mgr.IsAdAvailable(AdType::eZoneRecovery));
    // The recovery zone's id is empty: its time lives under the bare key.
    mgr.SetTimeInterval(AdType::eZoneRecovery, 10);
    mgr.ShowAd(AdType::eZoneRecovery);
    EXPECT_EQ(prefs.m_values.count("timeShownAd"), 1u);
    // This is 100 seconds ahead of the fake clock, as when a device's clock is set back. Even an
    // interval of 0 does not open the zone then.
    prefs.m_values["timeShownAd"] = "1700000100";
    mgr.SetTimeInterval(AdType::eZoneRecovery, 0);
    EXPECT_FALSE(mgr.IsAdAvailable(AdType::eZoneRecovery)) << "a stored time in the future";
}

TEST_F(AdRules, RewardedZoneNeedsAReadyVideo)
{
    Zone(AdType::eZoneHeal, AdType::eRewarded);
    bridge.m_bVideoReady = false;
    EXPECT_FALSE(mgr.IsAdAvailable(AdType::eZoneHeal));
    // ShowAd() checks for a ready video itself, so a caller that skips IsAdAvailable() still sends
    // nothing to Java.
    mgr.ShowAd(AdType::eZoneHeal);
    EXPECT_TRUE(bridge.m_calls.empty());
    bridge.m_bVideoReady = true;
    EXPECT_TRUE(mgr.IsAdAvailable(AdType::eZoneHeal));
}

TEST_F(AdRules, LevelAndSessionMinimums)
{
    Zone(AdType::eZoneKeys, AdType::eInterstitial);
    mgr.SetMinLevel(AdType::eZoneKeys, 5);
    mgr.SetMinSession(AdType::eZoneKeys, 3);
    level = 4;
    // Both minimums are inclusive and both must hold: level 4 fails with enough sessions, 5 and 3
    // pass, and 2 sessions fail at a sufficient level.
    sessions = 3;
    EXPECT_FALSE(mgr.IsAdAvailable(AdType::eZoneKeys));
    level = 5;
    EXPECT_TRUE(mgr.IsAdAvailable(AdType::eZoneKeys));
    sessions = 2;
    EXPECT_FALSE(mgr.IsAdAvailable(AdType::eZoneKeys));
}

TEST_F(AdRules, UnregisteredOrInactiveZonesAnswerNo)
{
    EXPECT_EQ(mgr.GetNumZones(), 0u);
    EXPECT_FALSE(mgr.IsAdAvailable(AdType::eZonePuTeam)) << "empty zone table";
    EXPECT_FALSE(mgr.AddHit(AdType::eZonePuTeam));
    mgr.ShowAd(AdType::eZonePuTeam);
    mgr.SetActive(AdType::eZonePuTeam, true);
    EXPECT_EQ(mgr.GetNumZones(), 0u) << "SetActive registers nothing";
    // The value 9 lies outside the zone enum, so the lookup must cope with numbers that belong to
    // no zone.
    EXPECT_FALSE(mgr.IsAdAvailable(static_cast<AdType::EAdZone>(9)));
    // Setting a rule does register the zone but leaves it inactive, so the refusals below come
    // from a different cause than the ones above.
    mgr.SetHitsInterval(AdType::eZonePuTeam, 1);
    EXPECT_FALSE(mgr.AddHit(AdType::eZonePuTeam)) << "inactive";
    EXPECT_FALSE(mgr.IsAdAvailable(AdType::eZonePuTeam));
    EXPECT_TRUE(bridge.m_calls.empty());
}

TEST_F(AdRules, HitsRangeNeverDrawsTheMaximumAndHandlesEmptyRanges)
{
    struct Case
    {
        int minimum, maximum;
        int low, high;
    };
    // The upper bound is exclusive: 2..5 draws 2, 3 or 4, and 0..1 gives only 0. When the range is
    // empty or reversed the minimum is used, so 3..3 gives 3 and 5..2 gives 5.
    const Case cases[] = {{2, 5, 2, 4}, {3, 3, 3, 3}, {5, 2, 5, 5}, {0, 1, 0, 0}};
    for (const Case& c : cases)
        for (int draw = 0; draw < 50; ++draw)
        {
            // The range is set again in each round so that fifty separate draws are tested. It
            // also registers the zone, which find() needs on the next line.
            mgr.SetHitsInterval(AdType::eZoneMatch, c.minimum, c.maximum);
            const int value = mgr.find("match")->hits.GetValue();
            EXPECT_GE(value, c.low) << c.minimum << ".." << c.maximum;
            EXPECT_LE(value, c.high) << c.minimum << ".." << c.maximum;
        }
}

TEST_F(AdRules, CheckTimerAsksJavaEverySixtySeconds)
{
    mgr.Update(59.0f);
    EXPECT_TRUE(bridge.m_calls.empty());
    mgr.Update(1.0f);
    // No zone is registered in this test, so the periodic check does not depend on the zone table.
    EXPECT_EQ(bridge.m_calls, std::vector<std::string>{"check:rewardedVideoZone"});
    EXPECT_FLOAT_EQ(mgr.GetCheckTimer(), 60.0f);
    EXPECT_FLOAT_EQ(mgr.GetGlobalTimer(), 60.0f);
}

// One reward per rewarded video shown: a reward nobody waits for, or a second answer to one
// show, is dropped (a slot would otherwise grant its pack twice).
TEST_F(AdRules, RewardedCallbackFiresTheEventOncePerShow)
{
    struct SListener
    {
        int count = 0;
        void OnRewarded(AdsMgr*) { ++count; }
    } listener;
    TVexaEvent<AdsMgr>::TLink link;
    link.Link(mgr.m_events.eOnAdRewarded, &listener, &SListener::OnRewarded);
    ASSERT_NE(bridge.m_rewarded, nullptr);
    LogCapture log;
    bridge.m_rewarded();
    EXPECT_EQ(listener.count, 0) << "no video was shown";
    EXPECT_TRUE(log.Contains("AdsMgr: a reward without a video being shown, dropped"));

    Zone(AdType::eZoneTickets, AdType::eRewarded);
    mgr.ShowAd(AdType::eZoneTickets);
    Zone(AdType::eZoneMatch, AdType::eInterstitial);
    mgr.ShowAd(AdType::eZoneMatch);
    // Two ads were shown but only the rewarded one is counted as pending.
    EXPECT_EQ(mgr.GetPendingRewards(), 1) << "an interstitial waits for no reward";
    bridge.m_rewarded();
    // The first answer used up the pending reward, so this second one is dropped and the listener
    // stays at 1.
    bridge.m_rewarded();
    EXPECT_EQ(listener.count, 1);
    EXPECT_EQ(mgr.GetPendingRewards(), 0);
    EXPECT_EQ(AdsMgr::GetInstance(), &mgr);
}

TEST(AdsMgrInit, InvalidWithoutAWorkingBridge)
{
    AdsMgr mgr;
    EXPECT_FALSE(mgr.Init(nullptr));
    CFakeAds broken;
    broken.m_bOk = false;
    EXPECT_FALSE(mgr.Init(&broken));
    kengine::ClearRecordedMessageBoxes();
    // A setter called after a failed Init() reports an assert box and carries on. The boxes are
    // cleared just before, so that exactly one is expected from this call.
    mgr.SetTimeInterval(AdType::eZoneMatch, 5);
    ASSERT_EQ(kengine::RecordedMessageBoxes().size(), 1u);
    EXPECT_EQ(kengine::RecordedMessageBoxes()[0].title, "Assert error");
    // The text names the exact place of the assert in AdsMgr.cpp, so edits above it in that source
    // change what has to be expected here.
    EXPECT_EQ(kengine::RecordedMessageBoxes()[0].message, "AdsMgr.cpp function:SetTimeInterval line:57");
    kengine::ClearRecordedMessageBoxes();
    EXPECT_FALSE(mgr.IsAdAvailable(AdType::eZoneMatch)) << "inactive";
    // No expectation follows: the point is that the call returns although there is no bridge to
    // show anything.
    mgr.ShowAd(AdType::eZoneMatch);
}

// What the app configuration's ads variables set, zone by zone.
TEST_F(AdRules, ConfigurationSetsEveryZoneFromItsKeys)
{
    // Keys are matched letter by letter and their spelling is not uniform: the match zone ends in
    // Seconds_Between_ads with a small a, the tickets zone in Seconds_Between_Ads. The match zone
    // also says Matches where others say Hits. Evening them out would make a lookup miss.
    std::map<std::string, double> vars = {
        {"Ad_AfterMatch_No_Ads_Before_Session", 2}, {"Ad_AfterMatch_No_Ads_Before_Level", 4},
        {"Ad_AfterMatch_Seconds_Between_ads", 90},  {"Ad_AfterMatch_Matches_Before_Ad", 3},
        {"Ad_Tickets_No_Ads_Before_Session", 5},    {"Ad_Tickets_No_Ads_Before_Level", 6},
        {"Ad_Tickets_Hits_Before_Ad", 7},           {"Ad_Tickets_Seconds_Between_Ads", 120},
        {"Ad_Recovery_Hits_Before_Ad", 9},          {"Ad_Global_Seconds_Between_Ads", 45},
    };
    mgr.ApplyConfiguration(
        [&vars](const std::string& key, double& out)
        {
            auto it = vars.find(key);
            if (it == vars.end())
                return false;
            out = it->second;
            return true;
        });
    EXPECT_EQ(mgr.GetNumZones(), 7u);
    struct Expect
    {
        const char* id;
        AdType::EAdType type;
        int session, levelMin, hits;
        float seconds;
    };
    // A rule without a key ends up as 1. The recovery zone, whose id is empty, has only its hits
    // configured and so shows 9 beside three defaults; the last four zones have no keys in the map
    // at all.
    const Expect expected[] = {
        {"match", AdType::eInterstitial, 2, 4, 3, 90},
        {"tickets", AdType::eRewarded, 5, 6, 7, 120},
        {"", AdType::eRewarded, 1, 1, 9, 1},
        {"puTeam", AdType::eRewarded, 1, 1, 1, 1},
        {"accelerator", AdType::eRewarded, 1, 1, 1, 1},
        {"keys", AdType::eRewarded, 1, 1, 1, 1},
        {"heal", AdType::eRewarded, 1, 1, 1, 1},
    };
    for (const Expect& e : expected)
    {
        const AdInfo* info = mgr.find(e.id);
        ASSERT_NE(info, nullptr) << e.id;
        EXPECT_TRUE(info->active) << e.id;
        EXPECT_EQ(info->type, e.type) << e.id;
        EXPECT_EQ(info->flags, 15) << e.id;
        EXPECT_EQ(info->minSession, e.session) << e.id;
        EXPECT_EQ(info->minLevel, e.levelMin) << e.id;
        EXPECT_EQ(info->hits.GetValue(), e.hits) << e.id;
        EXPECT_FLOAT_EQ(info->secondsBetweenAds, e.seconds) << e.id;
    }
    // No Update() has run, so the global timer is still below the 45 seconds just configured, and
    // this alone is enough to hold back the ad.
    EXPECT_FALSE(mgr.IsAdAvailable(AdType::eZoneMatch)) << "global pause of 45 s";
}

TEST(AdZones, IdsAndLabels)
{
    // Both arrays are indexed by the enum value, so inserting or moving a zone in the enum means
    // changing them in step.
    const char* ids[] = {"match", "puTeam", "tickets", "accelerator", "", "keys", "heal"};
    const char* labels[] = {"MATCH", "TEAM POWERUP", "TICKETS", "ACCELERATE", "RECOVER", "KEYS", "HEAL"};
    for (int zone = 0; zone < AdType::eNumZones; ++zone)
    {
        EXPECT_EQ(AdsMgr::getIdAdZone(zone), ids[zone]);
        EXPECT_STREQ(AdType::GetZoneLabel(zone), labels[zone]);
    }
    // An unknown zone gives the same empty id as the recovery zone, so an empty id does not prove
    // that a zone is invalid. The label does tell them apart.
    EXPECT_EQ(AdsMgr::getIdAdZone(7), "");
    EXPECT_STREQ(AdType::GetZoneLabel(7), "INVALID");
    EXPECT_STREQ(AdType::GetZoneLabel(-1), "INVALID");
    EXPECT_STREQ(AdsMgr::getIdAdType(AdType::eInterstitial), "defaultZone");
    EXPECT_STREQ(AdsMgr::getIdAdType(AdType::eRewarded), "rewardedVideoZone");
}

// Runs the real bridge against a Java machine instead of the fake. The reward receiver is global,
// so it is removed before the base class tears down; otherwise it would stay set after the manager
// of the test is gone.
class AdsBridge : public testsupport::JvmTest
{
protected:
    void TearDown() override
    {
        VexaJavaCallbacks::SetAdRewardedReceiver(nullptr);
        testsupport::JvmTest::TearDown();
    }
};

TEST_F(AdsBridge, CallsTheActivityWithTheZoneIds)
{
    LogCapture log;
    std::unique_ptr<Ads> ads(Ads::CreateAndInit());
    EXPECT_TRUE(ads->IsOk());
    EXPECT_FALSE(ads->IsAdAvailable()) << "no ad network on this platform";
    ads->CheckAdAvailable("rewardedVideoZone");
    ads->ShowAd("defaultZone");
    // IsOk() was called first and does not appear in the list, so it is answered without going to
    // Java.
    EXPECT_EQ(
        JavaRecorder::Names(),
        (std::vector<std::string>{"Kestrova.IsAdAvailable", "Kestrova.CheckAdAvailable", "Kestrova.ShowAd"}));
    EXPECT_EQ(JavaRecorder::Calls("Kestrova.ShowAd"), (std::vector<Args>{{"defaultZone"}}));
    // The signature in the log stands for one string argument and no return value. The log is
    // captured from the start of the test so that this entry is included.
    EXPECT_TRUE(log.Contains("Calling ShowAd (Ljava/lang/String;)V of com/vexamobile/kestrova/Kestrova"));
}

// Switches the activity's fake rewarded video (the host's --fake-rewarded-video) on or off.
void SetFakeVideo(JNIEnv* env, bool on)
{
    jclass system = env->FindClass("java/lang/System");
    jmethodID set = env->GetStaticMethodID(system, "setProperty", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;");
    jstring key = env->NewStringUTF("kestrova.fakeRewardedVideo");
    jstring value = env->NewStringUTF(on ? "true" : "false");
    jobject old = env->CallStaticObjectMethod(system, set, key, value);
    // Most JNI calls are not allowed while an exception is pending, so it is cleared before the
    // references are released.
    env->ExceptionClear();
    // setProperty returns the previous value, which is null the first time the property is set.
    if (old != nullptr)
        env->DeleteLocalRef(old);
    env->DeleteLocalRef(key);
    env->DeleteLocalRef(value);
    env->DeleteLocalRef(system);
}

// The rewarded result from Java reaches the manager's event on the game thread, once per video:
// the fake video answers from a thread of its own, as a device does; off, no ad is available.
TEST_F(AdsBridge, FakeVideoRewardsOnceOnTheGameThreadAndIsOffByDefault)
{
    // The bridge is declared before the manager that uses it, so it is destroyed after it.
    std::unique_ptr<Ads> ads(Ads::CreateAndInit());
    AdsMgr mgr;
    ASSERT_TRUE(mgr.Init(ads.get()));
    mgr.SetAdType(AdType::eZoneTickets, AdType::eRewarded);
    mgr.SetActive(AdType::eZoneTickets, true);
    struct SListener
    {
        int count = 0;
        void OnRewarded(AdsMgr*) { ++count; }
    } listener;
    TVexaEvent<AdsMgr>::TLink link;
    link.Link(mgr.m_events.eOnAdRewarded, &listener, &SListener::OnRewarded);
    testsupport::BindGameNatives(Env());

    EXPECT_FALSE(mgr.IsAdAvailable(AdType::eZoneTickets)) << "the fake video is off by default";
    // The show request is refused while no video is available, so nothing is left pending that a
    // later reward could use up.
    mgr.ShowAd(AdType::eZoneTickets);
    EXPECT_EQ(mgr.GetPendingRewards(), 0);

    SetFakeVideo(Env(), true);
    LogCapture log;
    ASSERT_TRUE(mgr.IsAdAvailable(AdType::eZoneTickets));
    mgr.ShowAd(AdType::eZoneTickets);
    // The reward is posted to the main thread queue, so the listener cannot fire until this thread
    // calls Drain(), even if the video has already answered.
    EXPECT_EQ(listener.count, 0) << "not on the calling thread's stack";
    // The watcher thread posts within moments; the wait is bounded.
    for (int i = 0; i < 500 && listener.count == 0; ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        CVexaMainThreadQueue::GetInstance()->Drain();
    }
    EXPECT_EQ(listener.count, 1);
    EXPECT_TRUE(log.Contains("Ads_Android::OnAdRewardedCallback"));

    // A reward Java sends with no video shown grants nothing.
    jclass activity = Env()->FindClass("com/vexamobile/kestrova/Kestrova");
    jmethodID rewarded = Env()->GetStaticMethodID(activity, "onAddRewardedCallback", "()V");
    ASSERT_NE(rewarded, nullptr);
    Env()->CallStaticVoidMethod(activity, rewarded);
    EXPECT_FALSE(Env()->ExceptionCheck());
    Env()->DeleteLocalRef(activity);
    // The queue has to be emptied before the count is checked. Without this the reward could still
    // be waiting there, and an unchanged count would prove nothing.
    CVexaMainThreadQueue::GetInstance()->Drain();
    EXPECT_EQ(listener.count, 1);
    // The property belongs to the whole Java machine and not to this test, so it is switched off
    // again for tests that expect the default.
    SetFakeVideo(Env(), false);
    mgr.End();
}
} // namespace
