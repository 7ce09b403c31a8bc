/*
 * Exercises the engine parts that keep state between calls: stretched sprites, progress timers,
 * particles, textures, the scissor stack, the shader cache, notifications and audio. Most tests
 * build an object, drive it through setters or through frames run by step, and then read its state
 * back. Several of them work on singletons such as ShaderCache and NotificationCenter, so they
 * take away what they registered. The scissor cases run through a parameterised test of their own,
 * which needs no media files and so sits on the plain engine fixture.
 */
#include "MediaFixture.h"

#include "kengine/AudioEngine.h"
#include "kengine/NotificationCenter.h"
#include "kengine/ParticleSystem.h"
#include "kengine/ProgressTimer.h"
#include "kengine/RenderTexture.h"
#include "kengine/Scale9Sprite.h"
#include "kengine/ShaderCache.h"
#include "kengine/Sprite.h"

#include <vector>

using namespace kengine;

using MediaStateTest = MediaTest;

TEST_F(MediaStateTest, NineSliceStretchesOnlyEdgesAndCentre)
{
    // The image is 30 x 30 and the inner rectangle starts at 10,10 with size 10 x 10, which leaves
    // a border 10 wide on all four sides.
    Scale9Sprite* box = Scale9Sprite::create("button.png", Rect(), Rect(10, 10, 10, 10));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getChildren().front(), box->getBatchNode()) << "the parts' batch is the first child";
    EXPECT_EQ(box->getContentSize(), Size(30, 30));
    // The borders keep their 10, so the centre gets 100 - 20 = 80 by 50 - 20 = 30, and the top
    // right corner starts at 100 - 10 = 90 and 50 - 10 = 40.
    box->setPreferredSize(Size(100, 50));
    Sprite* corner = box->getPart(0, 0);
    Sprite* centre = box->getPart(1, 1);
    Sprite* topRight = box->getPart(2, 2);
    EXPECT_EQ(corner->getScaleX(), 1.0f);
    EXPECT_EQ(centre->boundingBox(), Rect(10, 10, 80, 30));
    EXPECT_EQ(topRight->getPosition(), Point(90, 40));
    box->setOpacity(100);
    // The opacity set on the box has to reach its parts, since they are what is drawn.
    EXPECT_EQ(centre->getOpacity(), 100);
    EXPECT_EQ(Scale9Sprite::create("absent.png"), nullptr);
}

TEST_F(MediaStateTest, ProgressTimerClampsAndActionsReachTheirEnd)
{
    Scene* scene = runScene();
    ProgressTimer* timer = ProgressTimer::create(Sprite::create("button.png"));
    scene->addChild(timer);
    EXPECT_EQ(timer->getContentSize(), Size(30, 30));
    timer->setPercentage(130);
    EXPECT_EQ(timer->getPercentage(), 100.0f);
    timer->setPercentage(-1);
    EXPECT_EQ(timer->getPercentage(), 0.0f);
    // The action starts from the timer's current 0. Fifteen frames are half of its 0.5 s, so the
    // value is then 73.3 / 2 = 36.65.
    timer->runAction(ProgressTo::create(0.5f, 73.3f));
    step(15);
    EXPECT_NEAR(timer->getPercentage(), 36.65f, 0.01f);
    step(15);
    // An exact comparison, unlike the one halfway: the action has to land on its target without a
    // rounding error.
    EXPECT_EQ(timer->getPercentage(), 73.3f);
    // Falls by 80 over 0.2 s, which is 12 frames. After the first frame the value is about 93.3,
    // although the timer stood at 73.3 before.
    timer->runAction(ProgressFromTo::create(0.2f, 100, 20));
    step(1);
    EXPECT_GT(timer->getPercentage(), 90.0f) << "starts from its own value, not the timer's";
    step(11);
    EXPECT_EQ(timer->getPercentage(), 20.0f);
}

TEST_F(MediaStateTest, ParticlesEmitLiveAndStop)
{
    Scene* scene = runScene();
    ParticleSystem* system = ParticleSystemQuad::create("particles.plist");
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getTotalParticles(), 10u);
    // Ten particles that live 0.5 s each give 10 / 0.5 = 20 per second.
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 20.0f);
    ASSERT_NE(system->getTexture(), nullptr);
    system->setAutoRemoveOnFinish(true);
    // The system takes itself out of the scene when it finishes, and the scene's reference goes
    // with it. This one keeps the object valid for the checks after that, and the release further
    // down balances it.
    system->retain();
    scene->addChild(system);
    step(5, 0.05f);
    EXPECT_EQ(system->getParticleCount(), 5u) << "one every 0.05 s";
    // 0.75 s have now passed. Fifteen particles would have been due, but the first ones have died
    // by then and the total caps the rest.
    step(10, 0.05f);
    EXPECT_EQ(system->getParticleCount(), 10u) << "full: each lives 0.5 s";
    // Brings the time to 20 x 0.05 = 1 s, the duration in the file. Emission ends while the last
    // particles are still alive.
    step(5, 0.05f);
    EXPECT_FALSE(system->isActive()) << "its one second is over";
    // Another 0.5 s is one full particle life, so even the last one emitted is gone.
    step(10, 0.05f);
    EXPECT_EQ(system->getParticleCount(), 0u);
    EXPECT_EQ(system->getParent(), nullptr) << "removed once finished";
    // Restarting works on a system that has no parent any more.
    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    system->release();
    EXPECT_EQ(ParticleSystemQuad::create("broken.plist"), nullptr);
}

TEST_F(MediaStateTest, ParticleSystemReadsItsFileIntoAnExistingSystem)
{
    ParticleSystem* system = ParticleSystemQuad::createWithTotalParticles(3);
    // The file has to be rejected before any field is overwritten, as the next check still finds
    // the old total of 3.
    EXPECT_FALSE(system->initWithFile("broken.plist"));
    EXPECT_EQ(system->getTotalParticles(), 3u) << "an unreadable file changes nothing";
    EXPECT_TRUE(system->initWithFile("particles.plist"));
    EXPECT_EQ(system->getTotalParticles(), 10u);
    EXPECT_FLOAT_EQ(system->getDuration(), 1.0f);
    EXPECT_NE(system->getTexture(), nullptr);
}

TEST_F(MediaStateTest, RepeatingTextureTilesARectangleLargerThanTheImage)
{
    Sprite* sprite = new Sprite();
    ASSERT_TRUE(sprite->initWithFile("tile32.png"));
    sprite->autorelease();
    EXPECT_EQ(sprite->getContentSize(), Size(32, 32));
    // The rectangle is larger than the 32 x 32 image, so what fills the rest depends on the wrap
    // mode of the texture.
    sprite->setTextureRect(Rect(0, 0, 100, 64));
    EXPECT_EQ(sprite->getImageRepeats(), Size(1, 1)) << "clamped: the image once, its edge drawn on";
    TexParams params;
    // This filter reads from mipmap levels, so the texture needs generateMipmap as well before GL
    // can sample it.
    params.minFilter = kTexFilterLinearMipmapLinear;
    params.wrapS = kTexWrapRepeat;
    params.wrapT = kTexWrapRepeat;
    sprite->getTexture()->setTexParameters(params);
    sprite->getTexture()->generateMipmap();
    EXPECT_TRUE(sprite->getTexture()->hasMipmaps());
    // With repeat on, the counts are rectangle over image: 100 / 32 = 3.125 across and 64 / 32 = 2
    // down.
    EXPECT_FLOAT_EQ(sprite->getImageRepeats().width, 100.0f / 32.0f);
    EXPECT_FLOAT_EQ(sprite->getImageRepeats().height, 2.0f);
    Sprite* missing = new Sprite();
    EXPECT_FALSE(missing->initWithFile("missing.png"));
    EXPECT_EQ(missing->getTexture(), nullptr);
    // Nothing handed this sprite to the pool, so the reference from new is given back by hand.
    missing->release();
}

TEST_F(MediaStateTest, RenderTextureHasTheSizeAndCountsWhatIsDrawn)
{
    director()->setContentScaleFactor(2.0f);
    RenderTexture* target = RenderTexture::create(80, 60);
    // The size is given in points, so 80 becomes 160 pixels at a scale of 2, while the sprite
    // still reports 80 x 60 points.
    EXPECT_EQ(target->getTexture()->getPixelsWide(), 160u);
    EXPECT_EQ(target->getSprite()->getContentSize(), Size(80, 60));
    EXPECT_TRUE(target->getSprite()->isFlipY());
    Node* tree = Node::create();
    tree->addChild(Node::create());
    Node* hidden = Node::create();
    hidden->setVisible(false);
    tree->addChild(hidden);
    target->begin();
    tree->visit();
    target->end();
    // The root and its visible child count. The hidden child is skipped, and the single begin and
    // end pair makes one snapshot.
    EXPECT_EQ(target->getDrawnNodeCount(), 2u);
    EXPECT_EQ(target->getSnapshotCount(), 1u);
}

namespace
{
// A list of pushes, what the last of them returned, and the clip in force once all are made.
struct ScissorCase
{
    const char* name;
    std::vector<ScissorState> pushes;
    // False when the last push leaves nothing visible.
    bool lastPushVisible;
    ScissorState current;
};

class ScissorStack : public EngineTest, public ::testing::WithParamInterface<ScissorCase>
{
};
} // namespace

TEST_P(ScissorStack, PushesNarrowTheClip)
{
    EGLView* view = EGLView::getInstance();
    // Overwritten by each push, so the check below sees the result of the last one.
    bool visible = true;
    for (const ScissorState& state : GetParam().pushes)
        visible = view->pushScissorState(state);
    EXPECT_EQ(visible, GetParam().lastPushVisible);
    ScissorState current = view->getCurrentScissorState();
    EXPECT_EQ(current.enabled, GetParam().current.enabled);
    EXPECT_EQ(current.rect, GetParam().current.rect);
    // One pop for each push, including a push that returned false: it still takes a place on the
    // stack.
    for (std::size_t i = 0; i < GetParam().pushes.size(); ++i)
        view->popScissorState();
    EXPECT_FALSE(view->isScissorEnabled());
    EXPECT_EQ(view->scissorDepth(), 0u);
}

// A nested clip is cut to the overlap: 0 to 50 and 25 to 75 share 25 to 50, hence a rectangle of
// 25 x 25 at 25,25. In the disjoint case the first ends at 10 and the second starts at 20, so an
// empty rectangle remains with the clip still enabled. A push that is switched off turns clipping
// off and leaves everything visible, whatever the outer clip was.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScissorStack,
    ::testing::Values(
        ScissorCase{"One", {{true, Rect(0, 0, 50, 50)}}, true, {true, Rect(0, 0, 50, 50)}},
        ScissorCase{"Nested",
                    {{true, Rect(0, 0, 50, 50)}, {true, Rect(25, 25, 50, 50)}},
                    true,
                    {true, Rect(25, 25, 25, 25)}},
        ScissorCase{
            "Disjoint", {{true, Rect(0, 0, 10, 10)}, {true, Rect(20, 20, 5, 5)}}, false, {true, Rect()}},
        ScissorCase{
            "SwitchedOffInside", {{true, Rect(0, 0, 10, 10)}, {false, Rect()}}, true, {false, Rect()}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MediaStateTest, ShaderProgramsByKey)
{
    ShaderCache* cache = ShaderCache::getInstance();
    GLProgram* program = GLProgram::create("void main(){}", "void main(){}");
    program->addAttribute("a_position", 0);
    EXPECT_TRUE(program->link());
    cache->addProgram(program, "BW_shader");
    EXPECT_EQ(cache->programForKey("BW_shader"), program);
    EXPECT_EQ(cache->programForKey("Nope_shader"), nullptr);
    Sprite* sprite = Sprite::create("button.png");
    GLProgram* standard = sprite->getShaderProgram();
    EXPECT_EQ(standard, cache->programForKey(kShaderPositionTextureColor));
    sprite->setShaderProgram(program);
    EXPECT_EQ(sprite->getShaderProgram(), program);
    EXPECT_FALSE(GLProgram::create("", "x")->link()) << "a missing source does not link";
    // Compared as a difference, because the shared cache may have been reloaded before this test.
    unsigned int reloads = cache->getReloadCount();
    cache->reloadDefaultShaders();
    EXPECT_EQ(cache->getReloadCount(), reloads + 1);
    // Reloading keeps the same program object under the key, so a pointer that a sprite took
    // earlier stays valid.
    EXPECT_EQ(cache->programForKey(kShaderPositionTextureColor), standard);
    // The cache outlives the test, so the key is taken out again.
    cache->removeProgram("BW_shader");
}

namespace
{
// Counts the notifications it gets and remembers the object sent with the last one, without
// holding a reference to it.
class Listener : public Object
{
public:
    void heard(Object* object)
    {
        ++count;
        last = object;
    }
    int count = 0;
    Object* last = nullptr;
};
} // namespace

TEST_F(MediaStateTest, NotificationsReachObserversUntilTheyAreGone)
{
    NotificationCenter* centre = NotificationCenter::getInstance();
    Listener* listener = new Listener();
    Listener* picky = new Listener();
    Node* sender = Node::create();
    centre->addObserver(listener, callfuncO_selector(&Listener::heard), "event_come_to_foreground", nullptr);
    // Registered with a sender, so this observer filters by object; the one above passes null and
    // hears posts from anyone.
    centre->addObserver(picky, callfuncO_selector(&Listener::heard), "event_come_to_foreground", sender);
    centre->postNotification("event_come_to_foreground");
    centre->postNotification("event_come_to_foreground", Node::create());
    centre->postNotification("other");
    EXPECT_EQ(listener->count, 2);
    // The post without an object reached it as well. The one sent with a different node did not.
    EXPECT_EQ(picky->count, 1) << "a notification with another object is not for it";
    // Drops the only reference, so the listener dies here. Its registration has to vanish with it,
    // or the next post would call a deleted object.
    listener->release();
    EXPECT_EQ(centre->observerCount("event_come_to_foreground"), 1u);
    centre->postNotification("event_come_to_foreground", sender);
    EXPECT_EQ(picky->last, sender);
    EXPECT_EQ(centre->removeAllObservers(picky), 1);
    picky->release();
}

TEST_F(MediaStateTest, AudioRecordsWhatPlays)
{
    AudioEngine* audio = AudioEngine::getInstance();
    unsigned int loop = audio->playEffect("sound/FX_STADIUM.wav", true);
    unsigned int once = audio->playEffect("sound/FX_TAB.wav");
    EXPECT_EQ(loop, 1u);
    EXPECT_EQ(once, 2u);
    audio->pauseEffect(loop);
    EXPECT_TRUE(audio->isEffectPaused(loop));
    audio->resumeEffect(loop);
    audio->stopEffect(once);
    // The looping effect is back among the playing ones after its pause, and the stopped one has
    // left the list.
    EXPECT_EQ(audio->playingEffects(), (std::vector<unsigned int>{loop}));
    audio->playBackgroundMusic("sound/MUS_004.ogg", false);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->finishBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying()) << "a track played once ends";
    audio->playBackgroundMusic("sound/MUS_001.ogg", true);
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    // Has no effect on the current track, because that one was started as looping.
    audio->finishBackgroundMusic();
    EXPECT_EQ(audio->getCurrentMusic(), "sound/MUS_001.ogg") << "a looping track never ends";
    audio->setEffectsVolume(3.0f);
    // The volume is cut to the upper bound of 1.
    EXPECT_EQ(audio->getEffectsVolume(), 1.0f);
    // Five effect calls (two plays, a pause, a resume and a stop) and four music calls (two plays,
    // a pause and a resume) make nine. That leaves no entry for finishing a track or setting the
    // volume.
    ASSERT_EQ(audio->events().size(), 9u);
    EXPECT_EQ(audio->events()[0].kind, AudioEvent::PlayEffect);
    EXPECT_TRUE(audio->events()[0].loop);
    EXPECT_EQ(AudioEngine::hashName("FX_TAB"), AudioEngine::hashName("FX_TAB"));
    EXPECT_NE(AudioEngine::hashName("FX_TAB"), AudioEngine::hashName("FX_PAG"));
    EXPECT_EQ(AudioEngine::hashName(""), 2166136261u);
}
