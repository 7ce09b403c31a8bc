// The view director's layer caches and preload steps, and the reuse contract of layout-built
// layers: position, visibility, sound events and link state across End and Init.
#include "LayoutFixture.h"

#include "view/gui/BasicPopups.h"
#include "view/gui/Labels.h"
#include "view/gui/SaveGameNotify.h"

#include "kengine/Sprite.h"
#include "support/LogCapture.h"

#include <android/log.h>

namespace
{
// Adds two helpers to the layout fixture: one makes layers for a chosen cache, the other reads how
// many layers a cache holds.
class DirectorTest : public LayoutTest
{
protected:
    // A layer read from the wait popup's file that belongs to the given cache.
    CBaseCCBLayer* MakeLayer(const char* className)
    {
        // The layout behind the layer doesn't matter to the cache tests, so one file serves for
        // them. The class name passed in, here and to PreInitialize, is what ties the layer to a
        // cache.
        CBaseCCBLayer* layer = m_director->_LoadCCBByFile(CWaitPopup::kCCBFile, className, nullptr);
        if (layer != nullptr)
            layer->PreInitialize(className);
        return layer;
    }
    std::size_t CacheSize(const std::string& className) const
    {
        // at() throws for a class with no cache, so a mistyped name fails the test and doesn't
        // pass as an empty cache.
        return m_director->GetCaches().at(className).layers.size();
    }
};

// A cache's class name and the number of layers it may hold.
struct CacheRow
{
    const char* className;
    int size;
};

TEST_F(DirectorTest, InitSetsUpTheEightCachesAndRunsPreloadStepsFromTheBack)
{
    const CacheRow rows[] = {{"cardflowcard", 30}, {"powerupDisplaySlot", 7}, {"powerupSelectionSlot", 20},
                             {"player01Slot", 20}, {"FieldButton", 20},       {"cardClashComp", 1},
                             {"questSlot", 50},    {"buildingGeneral", 1}};
    // The count is asserted first: with the eight lookups below it shows that these caches are
    // there and no others.
    ASSERT_EQ(m_director->GetCaches().size(), 8u);
    for (const CacheRow& row : rows)
        EXPECT_EQ(m_director->GetCaches().at(row.className).maxSize, row.size) << row.className;
    // Steps are taken from the back of the list, so buildingGeneral is built first and
    // cardflowcard last.
    const auto& steps = m_director->GetPreloadSteps();
    ASSERT_EQ(steps.size(), 8u);
    EXPECT_EQ(steps.back().className, "buildingGeneral");
    EXPECT_EQ(steps.back().file, "common/resources/layout/building/generalBuilding.ccbi");
    EXPECT_EQ(steps.front().className, "cardflowcard");
    testsupport::LogCapture log;
    int runs = 0;
    // PreloadCacheStep returns true for a step it ran and false once the list is empty, so a
    // caller can spread the work over frames by calling it until it returns false.
    while (m_director->PreloadCacheStep())
        ++runs;
    EXPECT_EQ(runs, 8);
    EXPECT_FALSE(m_director->PreloadCacheStep());
    // Every preload step's class is built now: the quest rows and the building detail page.
    EXPECT_EQ(m_director->GetCaches().at("buildingGeneral").layers.size(), 1u);
    // Preloading doesn't have to fill a cache: questSlot gets 10 layers of the 50 it may hold,
    // while buildingGeneral gets its single one.
    EXPECT_EQ(m_director->GetCaches().at("questSlot").layers.size(), 10u);
    // Android log priorities rise with severity, so anything below WARN counts as a quiet run.
    for (const testsupport::LogLine& line : log.Lines())
        EXPECT_LT(line.priority, ANDROID_LOG_WARN) << line.text;
}

// Every cached class is registered: one the reader does not know is the layout's fault, logged as
// an error, and the other steps still run.
TEST_F(DirectorTest, APreloadOfAClassTheReaderDoesNotKnowIsAnErrorAndSkipped)
{
    // Taking the loader away leaves the preload step in the list but makes its class unknown to
    // the reader.
    m_director->GetNodeLoaderLibrary()->unregisterNodeLoader("questSlot");
    testsupport::LogCapture log;
    // The loop ends only if a step that fails is also taken off the list and still returns true.
    // Left in place it would repeat for good, and a false would cut off the steps after it.
    while (m_director->PreloadCacheStep())
    {
    }
    EXPECT_TRUE(m_director->GetCaches().at("questSlot").layers.empty());
    EXPECT_EQ(m_director->GetCaches().at("buildingGeneral").layers.size(), 1u);
    int errors = 0;
    for (const testsupport::LogLine& line : log.Lines())
        if (line.priority == ANDROID_LOG_ERROR)
        {
            ++errors;
            EXPECT_EQ(line.text, "CGameViewDirector: layout \"common/resources/layout/quest/questSlot.ccbi\" is of "
                                 "class \"questSlot\", which the layout reader does not know; not preloaded");
        }
    // One error for one failed step: its layers aren't tried one by one with a message each.
    EXPECT_EQ(errors, 1);
}

TEST_F(DirectorTest, FullCacheRefusesAndDestroysTheLayer)
{
    StartScene();
    // Pulling from an empty cache gives null and doesn't read the layout, so a caller must be
    // ready to load the layer itself.
    EXPECT_EQ(m_director->_PullCCBLayerByClass("cardflowcard"), nullptr);
    // Thirty is the limit of this cache, so these pushes are accepted and the next one is not.
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(m_director->_PushCCBLayerByClass(MakeLayer("cardflowcard"), "cardflowcard")) << i;
    CBaseCCBLayer* extra = MakeLayer("cardflowcard");
    // The extra reference keeps the layer alive through the refusal, so its parent can still be
    // looked at.
    extra->retain();
    EXPECT_FALSE(m_director->_PushCCBLayerByClass(extra, "cardflowcard"));
    EXPECT_EQ(CacheSize("cardflowcard"), 30u);
    // A layer kept in a cache hangs under the back stage; the refused one must have no parent.
    EXPECT_EQ(extra->getParent(), nullptr);
    m_director->ReleaseCCBLayer(extra); // ends and destroys it
    // A class with no cache is refused in the same way as a full one.
    EXPECT_FALSE(m_director->_PushCCBLayerByClass(MakeLayer("unknownClass"), "unknownClass"));
    Step(2);
}

TEST_F(DirectorTest, PooledLayerReturnsToItsCacheOnItsLastRelease)
{
    CGameScene* scene = StartScene();
    ASSERT_TRUE(m_director->_PushCCBLayerByClass(MakeLayer("questSlot"), "questSlot"));
    // A pull takes the layer out of the cache and leaves it marked as pooled. That mark is what
    // sends it back when its last reference goes.
    CBaseCCBLayer* layer = m_director->_PullCCBLayerByClass("questSlot");
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->IsPooled());
    EXPECT_EQ(CacheSize("questSlot"), 0u);
    CWaitPopup::TPopupInitInfo info;
    layer->Init(info);
    // The scale is changed on purpose, so that the check after the return can tell whether the
    // layer was reset.
    layer->setScale(2.0f);
    scene->GetFirstTopNode()->addChild(layer);
    Step(2);
    // The scene's reference goes here. The steps that follow let deferred releases run, and the
    // last of them puts the layer in its cache where an ordinary object would be destroyed.
    layer->removeFromParentAndCleanup(true);
    Step(3);
    ASSERT_EQ(CacheSize("questSlot"), 1u);
    EXPECT_EQ(m_director->GetCaches().at("questSlot").layers.back(), layer);
    // A returned layer has been ended, has its scale back at 1 and waits under the back stage,
    // ready for another Init.
    EXPECT_FALSE(layer->IsInitialised());
    EXPECT_EQ(layer->getScale(), 1.0f);
    EXPECT_EQ(layer->getParent(), m_director->GetBackStage());

    // After clearing, the cache is empty until a pooled layer comes back.
    CBaseCCBLayer* held = m_director->_PullCCBLayerByClass("questSlot");
    // This second reference keeps the layer out of the cache while the cache is being cleared.
    held->retain();
    ASSERT_TRUE(m_director->_PushCCBLayerByClass(MakeLayer("questSlot"), "questSlot"));
    // Clearing drops the layers that lie in the caches but keeps the caches with their limits. A
    // layer that is out at the time isn't touched and finds its cache again later.
    m_director->ClearCaches();
    EXPECT_EQ(m_director->_PullCCBLayerByClass("questSlot"), nullptr);
    EXPECT_EQ(m_director->GetCaches().at("questSlot").maxSize, 50);
    held->release();
    Step(1); // the pull's deferred reference was the last one
    EXPECT_EQ(CacheSize("questSlot"), 1u);
    m_director->ClearCaches();
    Step(2);
}

TEST_F(DirectorTest, LoadingByClassTakesFromTheCacheOrReadsTheFile)
{
    StartScene();
    // waitPopUp isn't among the eight cached classes, so it is read from its file and isn't marked
    // as pooled.
    CBaseCCBLayer* read = m_director->_LoadCCBByClass("waitPopUp", nullptr);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetCCBClassName(), "waitPopUp");
    EXPECT_FALSE(read->IsPooled());
    // An unknown class and a missing file both end in null, so callers have to check the result.
    EXPECT_EQ(m_director->_LoadCCBByClass("nobodyRegisteredThis", nullptr), nullptr);
    EXPECT_EQ(m_director->_LoadCCBByFile("common/resources/layout/popups/missing.ccbi", "x", nullptr),
              nullptr);
    Step(2);
}

TEST_F(DirectorTest, EndRestoresPositionAndVisibilityAndKeepsSoundEvents)
{
    CGameScene* scene = StartScene();
    auto* notify = dynamic_cast<CSaveGameNotify*>(m_director->_LoadCCBByClass("loadingPopup", nullptr));
    ASSERT_NE(notify, nullptr);
    // The test's own reference keeps the indicator alive through both uses; the release at the end
    // balances it.
    notify->retain();
    CSaveGameNotify::SSGNInitInfo info;
    info.host = scene->GetFirstTopNode();
    // The second pass is the real check: whatever End lost would show up in the next Init or in
    // the sounds of the next animation.
    for (int use = 0; use < 2; ++use)
    {
        // Clearing the recorded sounds first makes the count below that of this pass alone.
        kengine::AudioEngine::getInstance()->clearEvents();
        ASSERT_TRUE(notify->Init(info));
        // The position is read after Init and before the test moves the layer, so this is the
        // place End has to bring it back to.
        const kengine::Point layoutPosition = notify->getPosition();
        notify->setPosition(kengine::Point(77, 88));
        notify->setVisible(false);
        // Running the timeline plays its one sound. Getting it again in the second pass shows that
        // End left the timeline's sound events in place.
        notify->RunAnimation("animSalir");
        const std::vector<std::string> played = PlayedEffects();
        ASSERT_EQ(played.size(), 1u) << "use " << use;
        EXPECT_NE(played[0].find("FX_SAVE_SHOW"), std::string::npos);
        notify->End();
        EXPECT_EQ(notify->getPosition(), layoutPosition);
        EXPECT_TRUE(notify->isVisible());
    }
    notify->removeFromParentAndCleanup(true);
    notify->release();
    Step(2);
}

// Counts completion calls. It derives from kengine::Object so that its method can be passed
// through callfunc_selector, and it is reference counted like other engine objects.
struct CompletionProbe : public kengine::Object
{
    void Done() { ++calls; }
    int calls = 0;
};

TEST_F(DirectorTest, CompletionCallRunsOnceUnlessStopped)
{
    CGameScene* scene = StartScene();
    auto* notify = dynamic_cast<CSaveGameNotify*>(m_director->_LoadCCBByClass("loadingPopup", nullptr));
    ASSERT_NE(notify, nullptr);
    scene->GetFirstTopNode()->addChild(notify);
    CSaveGameNotify::SSGNInitInfo info;
    notify->Init(info);
    auto* probe = new CompletionProbe();
    notify->RunAnimation("animOcultarse", probe, kengine::callfunc_selector(&CompletionProbe::Done));
    // The timeline lasts 15 frames: nothing is called after 14, and the fifteenth brings the call.
    Step(14);
    EXPECT_EQ(probe->calls, 0);
    Step(1);
    EXPECT_EQ(probe->calls, 1);
    // The name of the current animation is empty once the timeline has ended. Thirty more frames
    // bring no second call.
    EXPECT_TRUE(notify->GetCurrentAnimation().empty());
    Step(30);
    EXPECT_EQ(probe->calls, 1);
    notify->RunAnimation("animOcultarse", probe, kengine::callfunc_selector(&CompletionProbe::Done));
    Step(5);
    // Stopping after 5 of the 15 frames drops the pending call, so the count stays at 1 long after
    // the timeline would have ended.
    notify->StopAnimation();
    Step(30);
    EXPECT_EQ(probe->calls, 1);
    // The probe is released after the last frames in which a call could have reached it.
    probe->release();
    notify->removeFromParentAndCleanup(true);
    Step(2);
}

TEST_F(DirectorTest, SaveIndicatorCountsNestedShows)
{
    CGameScene* scene = StartScene();
    auto* notify = dynamic_cast<CSaveGameNotify*>(m_director->_LoadCCBByClass("loadingPopup", nullptr));
    ASSERT_NE(notify, nullptr);
    CSaveGameNotify::SSGNInitInfo info;
    info.host = scene->GetFirstTopNode();
    notify->Init(info);
    // Init doesn't show the indicator: it waits under the back stage and moves to the host with
    // the first Show.
    EXPECT_EQ(notify->getParent(), m_director->GetBackStage());
    // Shows and hides are counted. Two Shows and one Hide leave one open, so the indicator stays;
    // the second Hide closes it. The second round proves that the count came back to zero.
    for (int round = 0; round < 2; ++round)
    {
        notify->Show();
        notify->Show();
        notify->Hide();
        EXPECT_EQ(notify->getParent(), scene->GetFirstTopNode());
        EXPECT_EQ(notify->GetCurrentAnimation(), "animSalir");
        // 45 frames at 60 per second are 0.75 s, half of the 1.5 s turn, hence 180 degrees.
        Step(45); // 0.75 s: half a turn
        EXPECT_NEAR(notify->GetIcon()->getRotation(), 180.0f, 0.01f) << "one turn per 1.5 s, round " << round;
        // The last Hide starts the closing timeline, and the indicator keeps its place under the
        // host for those 15 frames before it goes to the back stage.
        notify->Hide();
        EXPECT_EQ(notify->getParent(), scene->GetFirstTopNode()) << "until the timeline ends";
        Step(15);
        EXPECT_EQ(notify->getParent(), m_director->GetBackStage());
        // The angle is put back by hand, so that the next round measures its half turn from zero.
        notify->GetIcon()->setRotation(0.0f);
    }
    notify->removeFromParentAndCleanup(true);
    Step(2);
}

TEST_F(DirectorTest, LabelLinkModeAndIdsDoNotSurviveReuse)
{
    StartScene();
    auto* label = new CShadowLabel();
    label->Init(CShadowLabel::TShadowLabelInitInfo("Club Ribera"));
    // Linking to an association sets link mode 3. End has to clear it, or a label used again for
    // plain text would still react to taps with the old link.
    label->SetAssocID("assoc-7");
    EXPECT_EQ(label->GetLinkMode(), 3);
    label->End();
    EXPECT_EQ(label->GetLinkMode(), 0);
    label->Init(CShadowLabel::TShadowLabelInitInfo("Club Ribera"));
    EXPECT_FALSE(label->isTouchEnabled());
    label->release();
}

// The text takes a new colour and its shadow keeps its own; opacity goes to both. A shadow colour
// given before Init shows an empty label.
TEST_F(DirectorTest, ShadowLabelColourIsTheTextsAndOpacityBoth)
{
    StartScene();
    auto* label = new CShadowLabel();
    // The colour set here also has to outlast the setString and setColor calls that follow.
    label->setShadowColor(kengine::Color3B(10, 20, 30));
    ASSERT_TRUE(label->IsInitialised()) << "a shadow colour before Init initialises";
    EXPECT_EQ(label->getString(), "");
    EXPECT_TRUE(label->GetShadowLabel()->getColor() == kengine::Color3B(10, 20, 30));
    label->setString("Villa Brisa");
    label->setColor(kengine::Color3B(200, 100, 50));
    EXPECT_TRUE(label->GetTextLabel()->getColor() == kengine::Color3B(200, 100, 50));
    EXPECT_TRUE(label->GetShadowLabel()->getColor() == kengine::Color3B(10, 20, 30)) << "the shadow keeps its colour";
    // getColor reports the colour of the text, not that of the shadow.
    EXPECT_TRUE(label->getColor() == kengine::Color3B(200, 100, 50));
    label->setOpacity(90);
    EXPECT_EQ(label->GetTextLabel()->getOpacity(), 90);
    EXPECT_EQ(label->GetShadowLabel()->getOpacity(), 90);
    EXPECT_EQ(label->getOpacity(), 90);
    label->release();
}

// A link to no one is no link: a tap on it would open an empty profile.
TEST_F(DirectorTest, ALabelLinkedToAnEmptyIdIsNoLink)
{
    StartScene();
    auto* label = new CShadowLabel();
    label->Init(CShadowLabel::TShadowLabelInitInfo("Ravel"));
    // The cases run in order on the same label, and that order matters: each entry that expects 0
    // follows one that set a link, so it has to clear the mode and not just leave it unset. The
    // lambdas capture nothing, which lets them convert to plain function pointers.
    const struct
    {
        void (*link)(CShadowLabel*);
        int mode;
    } cases[] = {
        {[](CShadowLabel* l) { l->SetUserInfoID("user-r", "md-r"); }, 2},
        {[](CShadowLabel* l) { l->SetUserInfoID("", "md-r"); }, 0},
        {[](CShadowLabel* l) { l->SetAssocID("assoc-7"); }, 3},
        {[](CShadowLabel* l) { l->SetAssocID(""); }, 0},
    };
    for (const auto& c : cases)
    {
        c.link(label);
        EXPECT_EQ(label->GetLinkMode(), c.mode);
    }
    label->release();
}

TEST_F(DirectorTest, ShadowLabelShowsOnlyWhatCodeGivesIt)
{
    StartScene();
    auto* label = new CShadowLabel();
    label->setString("Puerto Alto");
    EXPECT_TRUE(label->IsInitialised()) << "setString before Init initialises";
    EXPECT_EQ(label->getString(), "Puerto Alto");
    // The size is known as soon as setString returns; no frame has been stepped.
    EXPECT_GT(label->getContentSize().width, 0.0f);
    label->setString("");
    EXPECT_GT(label->getContentSize().width, 0.0f) << "an empty text keeps the size";
    label->release();
}
} // namespace
