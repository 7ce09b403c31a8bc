// The terms bridge, the web view's rectangle and Java calls, and the game queries.
#include "support/JvmSupport.h"
#include "support/LogCapture.h"

#include "server/ServerTestSupport.h"
#include "system/CommonInterface.h"
#include "data/DataServices.h"
#include "data/TaskKinds.h"
#include "system/GameUtils.h"
#include "system/KBWebView.h"
#include "system/Terms.h"

#include <kengine/EGLView.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using testsupport::JavaRecorder;
using testsupport::LogCapture;
using Args = std::vector<std::string>;

// Every query has its neutral answer here, and the age check result stays pending because nothing
// completes it. A caller that waits for that result must therefore not block the game on it.
TEST(Terms, NothingToShowOnThisPlatform)
{
    std::unique_ptr<CTerms> terms(CTerms::CreateAndInit());
    EXPECT_TRUE(terms->IsOk());
    EXPECT_FALSE(terms->AreOffersActive());
    EXPECT_FALSE(terms->IsShowingOffer()) << "the game never pauses for an offer";
    EXPECT_FALSE(terms->IsUnderAge());
    EXPECT_EQ(terms->GetAgeCheckResult()->GetStatus(), eLatentPending);
    // The pending-verification query is asked through the Android class, so the base pointer is
    // cast down and checked before use.
    auto* android = dynamic_cast<CTerms_android*>(terms.get());
    ASSERT_NE(android, nullptr);
    EXPECT_FALSE(android->IsAgeVerificationPending());
    // Even an explicit request to show offers leaves the showing state false, so code that pauses
    // while an offer is up keeps running.
    terms->ShowOffers(true);
    EXPECT_FALSE(terms->IsShowingOffer());
}

// One conversion from design units to screen pixels. Both arrays hold x, y, width and height in
// that order, and the scales are passed in beside the sizes, not worked out from them.
struct RectCase
{
    const char* label;
    kengine::Size design, frame;
    float scaleX, scaleY;
    float in[4];
    float out[4];
};

// The offset is half of what the scaled design leaves free. In the first row 480 * 2.25 = 1080,
// and (1280 - 1080) / 2 = 100 goes on x, while 320 * 2.25 = 720 fills the height. In the portrait
// row 320 * 2.1333 = 682.67, and (768 - 682.67) / 2 = 42.67. The offset moves the position only,
// not the width or height.
const RectCase kRects[] = {
    // A landscape frame wider than the design: the design area is centred with an offset.
    {"LetterBoxedLandscape", {480, 320}, {1280, 720}, 2.25f, 2.25f, {0, 0, 480, 320}, {100, 0, 1080, 720}},
    {"ExactFit", {320, 480}, {640, 960}, 2, 2, {10, 20, 100, 50}, {20, 40, 200, 100}},
    {"WiderPortraitOffsetsX",
     {320, 480},
     {768, 1024},
     2.133333f,
     2.133333f,
     {0, 0, 320, 480},
     {42.67f, 0, 682.67f, 1024}},
    // A view that has no design resolution yet must not divide by zero.
    {"NoDesignYet", {0, 0}, {640, 960}, 1, 1, {10, 10, 10, 10}, {0, 0, 0, 0}},
};

class WebViewRect : public ::testing::TestWithParam<RectCase>
{
};

TEST_P(WebViewRect, DesignRectangleBecomesScreenPixels)
{
    const RectCase& c = GetParam();
    const KBWebView::TPixelRect r =
        KBWebView::ToScreenPixels(c.in[0], c.in[1], c.in[2], c.in[3], c.design, c.frame, c.scaleX, c.scaleY);
    // The tolerance covers the table's shortened decimals: 480 * 2.133333 is just under 1024, and
    // 42.67 stands for 42.666.
    EXPECT_NEAR(r.x, c.out[0], 0.01f);
    EXPECT_NEAR(r.y, c.out[1], 0.01f);
    EXPECT_NEAR(r.width, c.out[2], 0.01f);
    EXPECT_NEAR(r.height, c.out[3], 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Frames, WebViewRect, ::testing::ValuesIn(kRects),
                         [](const ::testing::TestParamInfo<RectCase>& info)
                         { return std::string(info.param.label); });

// Gives each test a Java side to record calls and a view with a known scale. The base is set up
// first and torn down last, so the view is reset while the Java support is still there.
class WebView : public testsupport::JvmTest
{
protected:
    void SetUp() override
    {
        testsupport::JvmTest::SetUp();
        kengine::EGLView* view = kengine::EGLView::getInstance();
        view->reset();
        view->setFrameSize(640, 960);
        // A 640x960 frame over a 320x480 design gives a scale of exactly 2 and no offset, so the
        // expected pixels below are simply doubled.
        view->setDesignResolutionSize(320, 480, kengine::kResolutionShowAll);
    }
    void TearDown() override
    {
        kengine::EGLView::getInstance()->reset();
        testsupport::JvmTest::TearDown();
    }
};

TEST_F(WebView, ShowPassesWholePixelsThenTheUrl)
{
    LogCapture log;
    KBWebView* web = new KBWebView();
    ASSERT_TRUE(web->init());
    web->showWebView("https://news.kestrova.example/today", 10.3f, 20.6f, 150.7f, 200.2f);
    EXPECT_EQ(JavaRecorder::Names(),
              (std::vector<std::string>{"KBWebView.displayWebView", "KBWebView.updateURL"}));
    // Scaling comes before the fraction is cut off: 10.3 * 2 = 20.6 becomes 20, not 21, and 20.6 *
    // 2 = 41.2 becomes 41. Cutting first would give 40 for the second value.
    EXPECT_EQ(JavaRecorder::Calls("KBWebView.displayWebView"),
              (std::vector<Args>{{"20", "41", "301", "400"}}));
    EXPECT_EQ(JavaRecorder::Calls("KBWebView.updateURL"),
              (std::vector<Args>{{"https://news.kestrova.example/today"}}));
    EXPECT_TRUE(log.Contains("jni:showWebView 1."));
    EXPECT_TRUE(log.Contains("jni:getKBWebView have."));
    EXPECT_TRUE(log.Contains("jni:showWebView 2."));

    // Once the view is shown, a new address needs no second display call. The last recorded call
    // is compared because the first address is still in the recorder.
    web->updateURL("https://news.kestrova.example/tomorrow");
    EXPECT_EQ(JavaRecorder::Calls("KBWebView.updateURL").back(),
              Args{"https://news.kestrova.example/tomorrow"});
    // Drops the calls made so far, so the count below comes from the release alone. The view must
    // not be used after release().
    JavaRecorder::Clear();
    web->release();
    EXPECT_EQ(JavaRecorder::Count("KBWebView.removeWebView"), 1) << "releasing the view removes it";
}

// Levels 0 to 3 run from green to red as the mood worsens. A level outside that range, on either
// side, gives white and an empty label instead of an error.
TEST(GameUtils, MoodColoursAndLabels)
{
    struct Case
    {
        int level;
        int r, g, b;
        const char* label;
    };
    const Case cases[] = {
        {0, 90, 250, 13, "##IDS_SUPPORTERS_STATE_VERYGOOD##"},
        {1, 167, 207, 25, "##IDS_SUPPORTERS_STATE_GOOD##"},
        {2, 235, 133, 38, "##IDS_SUPPORTERS_STATE_BAD##"},
        {3, 236, 59, 1, "##IDS_SUPPORTERS_STATE_VERYBAD##"},
        {4, 255, 255, 255, ""},
        {-1, 255, 255, 255, ""},
    };
    for (const Case& c : cases)
    {
        const kengine::Color3B colour = GameUtils::GetMembersAngerColor(c.level);
        EXPECT_EQ(colour.r, c.r) << c.level;
        EXPECT_EQ(colour.g, c.g) << c.level;
        EXPECT_EQ(colour.b, c.b) << c.level;
        EXPECT_EQ(GameUtils::GetMembersAngerLabel(c.level), c.label) << c.level;
    }
}

TEST(GameUtils, SkillNamesAndTaskLines)
{
    // Without loaded texts an id localises to itself in brackets or as it is; only the choice
    // of id matters here.
    EXPECT_EQ(GameUtils::GetSkillName(-1), "-");
    // An index without a skill gives an empty string, while -1 gives a dash, so callers can't
    // treat the two results as the same.
    EXPECT_EQ(GameUtils::GetSkillName(5), "");
    EXPECT_NE(GameUtils::GetSkillName(0).find("IDS_CARD_SKILL_DEFENSE"), std::string::npos);
    EXPECT_NE(GameUtils::GetSkillName(2).find("IDS_CARD_SKILL_ATACK"), std::string::npos);
}

// A task definition of one type, found by its type as id.
class TypedTaskDef : public CTaskDef
{
public:
    // Sets the type directly, so the test needs no JSON table to get a definition of each kind.
    explicit TypedTaskDef(int type) { m_type = type; }
};

TEST(GameUtils, TheTaskLineFollowsTheTaskType)
{
    const TypedTaskDef research(CTaskDef::eTaskResearch), construction(CTaskDef::eTaskConstruction),
        demolition(CTaskDef::eTaskDemolitionNow);
    // The finder holds references to the local definitions above and compares the requested id
    // with their type. That is why each task below is given its type as its definition id. An id
    // that matches none of them gives null.
    CDataServices::SetDefinitionFinder(
        [&](int id) -> const CGameObjectDef*
        {
            for (const CTaskDef* def : {static_cast<const CTaskDef*>(&research), static_cast<const CTaskDef*>(&construction),
                                        static_cast<const CTaskDef*>(&demolition)})
                if (def->GetType() == id)
                    return def;
            return nullptr;
        });
    const struct
    {
        int type;
        const char* id;
    } cases[] = {{CTaskDef::eTaskResearch, "IDS_GEN_INV_NOW"},
                 {CTaskDef::eTaskConstruction, "IDS_GEN_BUILDING_NOW"},
                 {CTaskDef::eTaskDemolitionNow, "IDS_GEN_TASK_NOW"}};
    for (const auto& c : cases)
    {
        CGenericTaskData task;
        task.SetDefID(c.type);
        EXPECT_NE(GameUtils::GetTaskRunningInfo(&task).find(c.id), std::string::npos) << c.type;
    }
    // A null task is accepted and gives an empty line.
    EXPECT_EQ(GameUtils::GetTaskRunningInfo(nullptr), "");
    // The finder refers to local variables of this test, so it has to be removed before they go
    // out of scope.
    CDataServices::Reset();
}

// The state hooks and the server are global, so each test must leave neither behind. Without this,
// the neutral answers expected by one test would depend on which test ran before it.
class GameQueries : public ::testing::Test
{
protected:
    void TearDown() override
    {
        CommonInterface::ClearGameState();
        VexaServer::CVexaServer::Shutdown();
    }
};

TEST_F(GameQueries, NeutralWithoutPlayerOrServer)
{
    // Without a player the stadium level is -1, which sets it apart from a real level 0. The other
    // numbers fall back to 0.
    EXPECT_EQ(CommonInterface::GetStadiumLevel(), -1);
    EXPECT_EQ(CommonInterface::GetCurrentLevel(), 0);
    EXPECT_EQ(CommonInterface::GetCurrentSession(), 0);
    EXPECT_EQ(CommonInterface::DaysSinceCreation(), 0);
    EXPECT_FALSE(CommonInterface::Is_KVA_Account());
}

TEST_F(GameQueries, AnswersFromThePlayerStateAndTheLoggedUser)
{
    // The state is a set of functions that the queries call for their answers. The three return
    // different values, so a query wired to the wrong function shows up.
    CommonInterface::SGameState state;
    state.currentLevel = [] { return 17; };
    state.sessionsStarted = [] { return 4; };
    state.stadiumLevel = [] { return 3; };
    CommonInterface::SetGameState(state);
    EXPECT_EQ(CommonInterface::GetCurrentLevel(), 17);
    EXPECT_EQ(CommonInterface::GetCurrentSession(), 4);
    EXPECT_EQ(CommonInterface::GetStadiumLevel(), 3);

    // With the clock at this value, counting days from a creation time of 0 would give 1700000000
    // / 86400 = 19675, so the zeros expected below show that a missing creation time is handled on
    // its own.
    servertest::SFakeClock clock(1700000000);
    VexaServer::SServerConfig config;
    config.m_nType = 3;
    ASSERT_TRUE(VexaServer::CVexaServer::Startup(config));
    VexaServer::CVexaServer* server = VexaServer::CVexaServer::GetInstance();
    // Nobody is logged in: no creation time, no age (not days since 1970).
    EXPECT_EQ(CommonInterface::DaysSinceCreation(), 0);

    server->CreateUser({"internal", "device-zorvelk", "pw"});
    // Creating the user is finished by the server's updates, not by the call itself, so the test
    // pumps it a few times before it reads the logged user.
    for (int i = 0; i < 3; ++i)
        server->Update();
    // Makes sure the login went through. Otherwise the next checks would pass merely because
    // nobody is logged in.
    ASSERT_FALSE(server->GetLoggedUserInfo().m_strId.empty());
    // The local backend keeps no creation time for its users.
    ASSERT_EQ(server->GetLoggedUserInfo().m_uCreatedAt, 0u);
    EXPECT_EQ(CommonInterface::DaysSinceCreation(), 0);
    EXPECT_FALSE(CommonInterface::Is_KVA_Account()) << "a device account has no e-mail login";

    server->SetUserEmailAuth("manager@zorvelk.example", "Secr3t-pass", "");
    // The e-mail login also takes effect through the updates, so the account query is asked only
    // after them.
    for (int i = 0; i < 3; ++i)
        server->Update();
    EXPECT_TRUE(CommonInterface::Is_KVA_Account());
}
} // namespace
