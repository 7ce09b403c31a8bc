// The analytics manager: the start-up sequence, the value limits, event dispatch to the Java
// helper, the developer rank, and the backend form of a record.
#include "support/JvmSupport.h"
#include "support/LogCapture.h"

#include "server/ServerTestSupport.h"
#include "system/CommonInterface.h"
#include "system/MetricsMgr.h"

#include <cjson/cJSON.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using testsupport::JavaRecorder;
using testsupport::LogCapture;
using Args = std::vector<std::string>;

// Drives the Android analytics manager against a Java recorder and compares the helper calls it
// makes, with their order and arguments. The fixture supplies fake keys and a build version; Init
// passes these on together with the allowed dimension and resource values. After that, Signal
// takes the SDK event from a record and turns it into one Java call chosen by the event's kind.
// Tables cover the value limits and the dispatch, and the last tests look at the labels, the
// platform-neutral base class and the JSON form sent to the backend.
const char* const kHelper = "GameAnaliticsHelper.";
// Obviously not real keys.
const CMetricsMgr::SKeys kFakeKeys{"fake-game-key-for-tests", "fake-secret-key-for-tests"};

// Keeps the recorder's order and drops calls to other Java classes, so a test can compare the
// complete sequence of helper calls.
std::vector<std::string> HelperCalls()
{
    std::vector<std::string> out;
    for (const std::string& name : JavaRecorder::Names())
        if (name.rfind(kHelper, 0) == 0)
            out.push_back(name.substr(std::string(kHelper).size()));
    return out;
}

// A record whose SDK event the test builds.
struct STestMetric : public CMetricsMgr::SGameMetric
{
    // Takes ownership of the event, which may be null for a record that has nothing to send.
    explicit STestMetric(GA::Event* event) : CMetricsMgr::SGameMetric("kva_test_event"), m_event(event) {}
    // Lends the pointer and keeps the event, so the record must outlive the Signal call and can be
    // signalled more than once.
    GA::Event* SaveToGA() override { return m_event.get(); }
    void SaveToMemento(CDataSnapshot::CObjectItemHandler& standard,
                       CDataSnapshot::CObjectItemHandler& custom) const override
    {
        // One member goes into each object, so a mix-up of the two handlers would show in the
        // encoded form.
        standard.SaveProperty("session_length", std::string("12.50"));
        custom.SaveProperty("matchType", std::string("LEAGUE"));
    }
    std::unique_ptr<GA::Event> m_event;
};

class Metrics : public testsupport::JvmTest
{
protected:
    void SetUp() override
    {
        testsupport::JvmTest::SetUp();
        // Keys and version are set before any test calls Init, which hands both to the Java
        // helper.
        mgr.SetKeys(kFakeKeys);
        mgr.SetBuildVersion("1.4.2");
    }
    void TearDown() override
    {
        // The game state is shared by the whole process; without this, the spender rank set by one
        // test would still hold in the next.
        CommonInterface::ClearGameState();
        testsupport::JvmTest::TearDown();
    }
    CMetricsMgr_android mgr;
};

TEST_F(Metrics, StartUpSequenceInOrder)
{
    // Capturing starts before Init so that the check on the secret key covers the whole start-up.
    LogCapture log;
    ASSERT_TRUE(mgr.Init());
    EXPECT_TRUE(mgr.IsOk());
    // The order matters: everything is configured before initializeWithGameKey, the last call.
    // Dimensions 1 and 2 each take a call of their own.
    EXPECT_EQ(HelperCalls(), (std::vector<std::string>{"setupLog", "setupBuildVersion",
                                                       "setupCustomDimension", "setupCustomDimension",
                                                       "setupAvailableResources", "initializeWithGameKey"}));
    EXPECT_EQ(JavaRecorder::Calls("GameAnaliticsHelper.setupLog"), (std::vector<Args>{{"1", "1"}}));
    EXPECT_EQ(JavaRecorder::Calls("GameAnaliticsHelper.setupBuildVersion"), (std::vector<Args>{{"1.4.2"}}));
    // Each value list crosses to Java as a single string joined with semicolons, so a value must
    // not contain one itself.
    EXPECT_EQ(JavaRecorder::Calls("GameAnaliticsHelper.setupCustomDimension"),
              (std::vector<Args>{{"1", "limbo;spanish00;english00;international00;chinese00"},
                                 {"2", "PLANCTON;MINNOW;DOLPHIN;WHALE;KRAKEN;DEVELOPEZ"}}));
    EXPECT_EQ(
        JavaRecorder::Calls("GameAnaliticsHelper.setupAvailableResources"),
        (std::vector<Args>{{"COINS;DIAMONDS", "RESOURCES;OBJECTS;ACCELERATORS;POWERUPS;CARDPACKS;CARDS;"
                                              "SAFETYBOXES;TASK;GAMEPLAY;PURCHASE;MATCH;SHOPS;QUESTS;MISC;"
                                              "SUITCASE"}}));
    EXPECT_EQ(JavaRecorder::Calls("GameAnaliticsHelper.initializeWithGameKey"),
              (std::vector<Args>{{kFakeKeys.gameKey, kFakeKeys.secretKey}}));
    EXPECT_FALSE(log.Contains(kFakeKeys.secretKey)) << "the secret key is not logged";
    // End succeeds once. It clears the started state, so the second call below has nothing to end
    // and answers false.
    EXPECT_TRUE(mgr.End());
    EXPECT_FALSE(mgr.IsOk());
    EXPECT_FALSE(mgr.End());
}

// The keys come from the build's settings; a build without them does not start the SDK.
TEST_F(Metrics, KeysAreTheBuildSettingsAndMissingKeysFailInit)
{
    // Compared with the build's own settings, so this holds whatever keys the build was given.
    EXPECT_EQ(CMetricsMgr::GetBuildKeys().gameKey, KESTROVA_GA_GAME_KEY_SETTING);
    EXPECT_EQ(CMetricsMgr::GetBuildKeys().secretKey, KESTROVA_GA_SECRET_KEY_SETTING);

    LogCapture log;
    mgr.SetKeys(CMetricsMgr::SKeys{"", ""});
    EXPECT_FALSE(mgr.Init());
    EXPECT_EQ(HelperCalls(), std::vector<std::string>()) << "no set-up call into Java for an SDK never started";
    EXPECT_TRUE(log.Contains("this build has no analytics keys"));
    // A manager whose start failed still sends.
    STestMetric record(new GA::ErrorEvent());
    mgr.Signal(record);
    EXPECT_EQ(JavaRecorder::Count("GameAnaliticsHelper.SignalErrorEvent"), 1);
}

struct LimitCase
{
    const char* label;
    size_t dimensionValues;
    size_t currencies;
    size_t itemTypes;
    // The expected answers of the two set-up calls; each also decides whether Java is called once
    // or not at all.
    bool dimensionOk;
    bool resourcesOk;
};

// The limit is 20 inclusive. Currencies and item types are checked separately, so one bad list
// refuses the whole resource call: 1 currency with 21 item types fails, and so does an empty
// currency list with 3 item types.
const LimitCase kLimits[] = {
    {"TwentyAreTaken", 20, 20, 20, true, true},
    {"TwentyOneAreRefused", 21, 21, 1, false, false},
    {"ItemTypesOverTheLimit", 1, 1, 21, true, false},
    {"EmptyListsSendNothing", 0, 0, 3, false, false},
};

// WithParamInterface adds just the parameter, since Metrics already brings the gtest base class;
// TestWithParam would bring in a second one.
class MetricsLimits : public Metrics, public ::testing::WithParamInterface<LimitCase>
{
};

std::vector<std::string> Values(size_t count)
{
    std::vector<std::string> out;
    for (size_t i = 0; i < count; ++i)
        out.push_back("v" + std::to_string(i));
    return out;
}

TEST_P(MetricsLimits, TwentyValuesAtMost)
{
    const LimitCase& c = GetParam();
    LogCapture log;
    EXPECT_EQ(mgr.GA_SetupCustomDimension(1, Values(c.dimensionValues)), c.dimensionOk);
    EXPECT_EQ(JavaRecorder::Count("GameAnaliticsHelper.setupCustomDimension"), c.dimensionOk ? 1 : 0);
    // The warning belongs to lists that are too long. An empty list is refused as well, but
    // without this message.
    EXPECT_EQ(log.Contains("GameAnalytics only supports 20 values for a custom dimension!"),
              c.dimensionValues > 20);
    EXPECT_EQ(mgr.GA_SetupAvailableResources(Values(c.currencies), Values(c.itemTypes)), c.resourcesOk);
    EXPECT_EQ(JavaRecorder::Count("GameAnaliticsHelper.setupAvailableResources"), c.resourcesOk ? 1 : 0);
    EXPECT_EQ(log.Contains("GameAnalytics only supports 20 values for a resource dimensions!"),
              c.currencies > 20 || c.itemTypes > 20);
}

INSTANTIATE_TEST_SUITE_P(Lists, MetricsLimits, ::testing::ValuesIn(kLimits),
                         [](const ::testing::TestParamInfo<LimitCase>& info)
                         { return std::string(info.param.label); });

// The caller owns the returned event; in the dispatch tests that is the STestMetric built around
// it.
GA::Event* Resource(int flow, float amount)
{
    auto* e = new GA::ResourceEvent();
    e->flow = flow;
    e->currency = "COINS";
    e->amount = amount;
    e->itemType = "CARDPACKS";
    e->itemId = "pack_gold";
    return e;
}

GA::Event* Design(const std::string& id, float value)
{
    auto* e = new GA::DesignEvent();
    e->eventId = id;
    e->value = value;
    return e;
}

GA::Event* Progression(const std::string& id)
{
    auto* e = new GA::ProgressionEvent();
    e->status = 2;
    e->progressionId = id;
    e->score = 7;
    return e;
}

struct DispatchCase
{
    const char* label;
    // A plain function pointer, which works because the lambdas in the table capture nothing.
    GA::Event* (*make)();
    const char* call;
    // The Java arguments in recorded text form, where a float shows its decimals: 50 arrives as
    // "50.0".
    Args args;
    const char* warning; // a log line, or null
};

// The flow numbers swap on the way to Java: an event flow of 1, spending, is sent as 2, and 2 is
// sent as 1. Design values become integers by cutting, 12.9 to 12, and 1e20 stops at 2147483647,
// the largest 32-bit int. Ids with too many parts are still sent: a six-part design id goes out
// whole, while a progression id loses its fourth part. Missing progression parts are passed as
// empty strings.
const DispatchCase kDispatch[] = {
    {"SpendingIsSentAsFlowTwo",
     [] { return Resource(1, 50); },
     "SignalEventWithFlowType",
     {"2", "COINS", "50.0", "CARDPACKS", "pack_gold"},
     nullptr},
    {"GainIsSentAsFlowOne",
     [] { return Resource(2, 12.5f); },
     "SignalEventWithFlowType",
     {"1", "COINS", "12.5", "CARDPACKS", "pack_gold"},
     nullptr},
    {"DesignValueTruncated",
     [] { return Design("GAMEPLAY:LEVELUP:12", 12.9f); },
     "SignalDesignEvent",
     {"GAMEPLAY:LEVELUP:12", "12"},
     nullptr},
    {"SixPartDesignIdWarnsAndIsSent",
     [] { return Design("A:B:C:D:E:F", 0); },
     "SignalDesignEvent",
     {"A:B:C:D:E:F", "0"},
     "GameAnalytics only support eventIds with up to 5 parts separated by ':'"},
    {"HugeDesignValueIsClamped",
     [] { return Design("X", 1e20f); },
     "SignalDesignEvent",
     {"X", "2147483647"},
     nullptr},
    {"ProgressionWithOnePart",
     [] { return Progression("LEAGUE"); },
     "SignalProgressionEventWithProgresionStatus",
     {"2", "LEAGUE", "", "", "7"},
     nullptr},
    {"ProgressionWithThreeParts",
     [] { return Progression("LEAGUE:GOLD:3"); },
     "SignalProgressionEventWithProgresionStatus",
     {"2", "LEAGUE", "GOLD", "3", "7"},
     nullptr},
    {"ProgressionWithFourPartsWarns",
     [] { return Progression("A:B:C:D"); },
     "SignalProgressionEventWithProgresionStatus",
     {"2", "A", "B", "C", "7"},
     "GameAnalytics only support progression levelIds with up to 3 parts separated by ':'"},
    {"ErrorEvent",
     []() -> GA::Event*
     {
         // The lambda states GA::Event* as its return type; it would otherwise deduce
         // GA::ErrorEvent*, and such a lambda does not convert to the table's pointer type.
         auto* e = new GA::ErrorEvent();
         e->severity = 3;
         e->message = "lost save";
         return e;
     },
     "SignalErrorEvent",
     {"3", "lost save"},
     nullptr},
};

class MetricsDispatch : public Metrics, public ::testing::WithParamInterface<DispatchCase>
{
};

TEST_P(MetricsDispatch, EachKindGoesToItsJavaMethod)
{
    const DispatchCase& c = GetParam();
    LogCapture log;
    STestMetric record(c.make());
    mgr.Signal(record);
    // Compares the whole list, so a second call or one to another method fails too.
    EXPECT_EQ(HelperCalls(), std::vector<std::string>{c.call});
    EXPECT_EQ(JavaRecorder::Calls(std::string(kHelper) + c.call), std::vector<Args>{c.args});
    // A null warning means that the log is not checked, not that it must be empty.
    if (c.warning != nullptr)
    {
        EXPECT_TRUE(log.Contains(c.warning));
    }
}

INSTANTIATE_TEST_SUITE_P(Events, MetricsDispatch, ::testing::ValuesIn(kDispatch),
                         [](const ::testing::TestParamInfo<DispatchCase>& info)
                         { return std::string(info.param.label); });

TEST_F(Metrics, NothingReachesTheSdkForTheDeveloperRankOrWithoutAnEvent)
{
    STestMetric nothing(nullptr);
    mgr.Signal(nothing);
    // The base event has none of the kinds the manager dispatches on, so it is dropped like the
    // null event above.
    STestMetric unknownKind(new GA::Event());
    mgr.Signal(unknownKind);
    EXPECT_TRUE(HelperCalls().empty());

    CommonInterface::SGameState state;
    // Rank 5 is, counted from 0, the place of the last name in the start-up list of dimension 2.
    // It blocks an event that would otherwise be sent.
    state.spenderRank = [] { return 5; };
    CommonInterface::SetGameState(state);
    STestMetric design(Design("QUEST:CITY:4", 0));
    mgr.Signal(design);
    EXPECT_TRUE(HelperCalls().empty());
    state.spenderRank = [] { return 4; };
    CommonInterface::SetGameState(state);
    // The same record goes through at rank 4, which shows that the rank and not the event held it
    // back.
    mgr.Signal(design);
    EXPECT_EQ(HelperCalls(), std::vector<std::string>{"SignalDesignEvent"});
}

TEST_F(Metrics, CustomDimensionsOfUniverseAndRank)
{
    // The two setters use the dimension numbers of the start-up lists, 1 for the universe and 2
    // for the rank. Init has not run here, and the calls still reach Java.
    mgr.SetUniverseDimension("spanish00");
    mgr.SetPRankDimension("WHALE");
    EXPECT_EQ(JavaRecorder::Calls("GameAnaliticsHelper.setCustomDimension"),
              (std::vector<Args>{{"1", "spanish00"}, {"2", "WHALE"}}));
}

TEST(MetricsLabels, CurrenciesAndItemTypes)
{
    EXPECT_STREQ(CMetricsMgr::GetCurrencyLabel(0), "COINS");
    EXPECT_STREQ(CMetricsMgr::GetCurrencyLabel(1), "DIAMONDS");
    EXPECT_STREQ(CMetricsMgr::GetCurrencyLabel(2), "INVALID");
    // -1 has a label of its own, unlike other numbers out of range. The valid range is 0 to 14,
    // matching the 15 item types sent at start-up.
    EXPECT_STREQ(CMetricsMgr::GetItemTypeLabel(-1), "UNKNOWN");
    EXPECT_STREQ(CMetricsMgr::GetItemTypeLabel(14), "SUITCASE");
    EXPECT_STREQ(CMetricsMgr::GetItemTypeLabel(15), "INVALID");
    EXPECT_STREQ(CMetricsMgr::GetItemTypeLabel(-2), "INVALID");
}

TEST(MetricsBase, NeutralPlatformFailsInit)
{
    CMetricsMgr base;
    // Keys are supplied so that the failure below comes from the neutral platform operations and
    // not from missing keys.
    base.SetKeys(kFakeKeys);
    EXPECT_FALSE(base.Init()) << "the neutral operations answer false";
    // Constructing a manager is enough to make it the current instance, even when its Init fails.
    EXPECT_EQ(CMetricsMgr::GetInstance(), &base);
}

TEST(MetricsMemento, BackendFormCarriesTypeUserTimeAndBothDataObjects)
{
    // Fixes the time before the server starts and the record is encoded, so the timestamp can be
    // compared exactly.
    servertest::SFakeClock clock(1700000123);
    VexaServer::SServerConfig config;
    config.m_nType = 3;
    ASSERT_TRUE(VexaServer::CVexaServer::Startup(config));
    // The backend form does not need an SDK event, so null is enough here.
    STestMetric record(nullptr);
    std::string text;
    record.EncodeToMemento(text);
    // Shut down straight after encoding, before the assertions that could leave the test early
    // with the server still running.
    VexaServer::CVexaServer::Shutdown();

    cJSON* root = cJSON_Parse(text.c_str());
    ASSERT_NE(root, nullptr) << text;
    EXPECT_STREQ(cJSON_GetObjectItem(root, "type")->valuestring, "kva_test_event");
    EXPECT_STREQ(cJSON_GetObjectItem(root, "userId")->valuestring, "");
    // valueint is an int; this timestamp still fits below 2147483647.
    EXPECT_EQ(cJSON_GetObjectItem(root, "timestamp")->valueint, 1700000123);
    cJSON* custom = cJSON_GetObjectItem(root, "custom");
    ASSERT_NE(custom, nullptr);
    EXPECT_TRUE(cJSON_IsObject(cJSON_GetObjectItem(custom, "header")));
    EXPECT_STREQ(
        cJSON_GetObjectItem(cJSON_GetObjectItem(custom, "standard_data"), "session_length")->valuestring,
        "12.50");
    EXPECT_STREQ(cJSON_GetObjectItem(cJSON_GetObjectItem(custom, "custom_data"), "matchType")->valuestring,
                 "LEAGUE");
    EXPECT_EQ(text.find('\n'), std::string::npos) << "unformatted";
    // The parsed tree belongs to the test, and the strings compared above point into it, so it is
    // freed last.
    cJSON_Delete(root);
}
} // namespace
