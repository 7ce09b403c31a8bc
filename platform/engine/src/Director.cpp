/*
 * Runs the frame loop and owns the stack of scenes. Push, replace and pop only edit the stack and
 * note the scene to come; mainLoop makes the change in setNextScene, after the scheduler has run
 * and before the scene is visited. The stack and m_runningScene each hold their own reference, so
 * a scene taken off the stack lives until the switch. While visits are being recorded, nodes
 * report the clipping in force, which findVisitRecord looks up afterwards.
 */
#include "kengine/Director.h"

#include "kengine/ActionManager.h"
#include "kengine/AudioEngine.h"
#include "kengine/EGLView.h"
#include "kengine/GLState.h"
#include "kengine/Label.h"
#include "kengine/Layer.h"
#include "kengine/Scheduler.h"
#include "kengine/ShaderCache.h"
#include "kengine/Sprite.h"
#include "kengine/Touch.h"

namespace kengine
{
Director* Director::getInstance()
{
    // Never deleted: engine objects may be released during static destruction.
    static Director* director = new Director();
    return director;
}

Director::Director()
{
    m_scheduler = new Scheduler();
    m_actionManager = new ActionManager();
    // Actions advance as a scheduled target inside m_scheduler->update, so pausing the Director
    // stops them along with everything else scheduled.
    m_scheduler->scheduleUpdateForTarget(m_actionManager, kPrioritySystem, false);
    ShaderCache::getInstance()->loadDefaultShaders();
}

Director::~Director()
{
    m_scheduler->release();
    m_actionManager->release();
}

TouchDispatcher* Director::getTouchDispatcher() const
{
    return TouchDispatcher::getInstance();
}

KeypadDispatcher* Director::getKeypadDispatcher() const
{
    return KeypadDispatcher::getInstance();
}

// Without a view the window size, visible size and origin all come out as default values, and the
// conversions below rely on this height.
Size Director::getWinSize() const
{
    return m_openGLView != nullptr ? m_openGLView->getDesignResolutionSize() : Size();
}

Size Director::getVisibleSize() const
{
    return m_openGLView != nullptr ? m_openGLView->getVisibleSize() : Size();
}

Point Director::getVisibleOrigin() const
{
    return m_openGLView != nullptr ? m_openGLView->getVisibleOrigin() : Point();
}

void Director::setContentScaleFactor(float scale)
{
    if (scale > 0.0f)
        m_contentScaleFactor = scale;
}

// One axis points down and the other up, so y is mirrored: with a height of 320, y = 20 becomes
// 300. convertToUI uses the same formula, and applying both gives the first point back.
Point Director::convertToGL(const Point& uiPoint) const
{
    return Point(uiPoint.x, getWinSize().height - uiPoint.y);
}

Point Director::convertToUI(const Point& glPoint) const
{
    return Point(glPoint.x, getWinSize().height - glPoint.y);
}

void Director::runWithScene(Scene* scene)
{
    pushScene(scene);
}

void Director::pushScene(Scene* scene)
{
    if (scene == nullptr)
        return;
    // The scene below stays on the stack and may come back, so it must exit without cleanup.
    m_sendCleanupToScene = false;
    scene->retain();
    m_scenes.push_back(scene);
    m_nextScene = scene;
}

void Director::replaceScene(Scene* scene)
{
    if (scene == nullptr)
        return;
    if (m_scenes.empty())
    {
        pushScene(scene);
        return;
    }
    m_sendCleanupToScene = true;
    // Retained before the old top is released, so replacing a scene with itself does not destroy
    // it in between.
    scene->retain();
    m_scenes.back()->release();
    m_scenes.back() = scene;
    m_nextScene = scene;
}

void Director::popScene()
{
    if (m_scenes.empty())
        return;
    // Gives up the stack's reference only. If this is the running scene, m_runningScene still
    // holds it until the next frame switches.
    m_scenes.back()->release();
    m_scenes.pop_back();
    m_sendCleanupToScene = true;
    // With nothing left, the running scene leaves at the next frame and none takes its place.
    m_nextScene = m_scenes.empty() ? nullptr : m_scenes.back();
}

void Director::popToRootScene()
{
    while (m_scenes.size() > 1)
        popScene();
}

void Director::setNextScene()
{
    // Taken and cleared before any callback runs. A scene change requested from onExit or onEnter
    // is then kept for the next frame and not wiped at the end of this one.
    Scene* next = m_nextScene;
    m_nextScene = nullptr;
    // A push and a pop within one frame leave the running scene where it is.
    if (next == m_runningScene)
        return;
    if (m_runningScene != nullptr)
    {
        // The old scene leaves completely before the new one enters, so the two are not active
        // together. Its release comes last, as it may destroy the scene.
        m_runningScene->onExitTransitionDidStart();
        m_runningScene->onExit();
        if (m_sendCleanupToScene)
            m_runningScene->cleanup();
        m_runningScene->release();
    }
    m_runningScene = next;
    if (next != nullptr)
    {
        next->retain();
        next->onEnter();
        next->onEnterTransitionDidFinish();
    }
}

void Director::pause()
{
    m_paused = true;
}

void Director::resume()
{
    m_paused = false;
}

void Director::mainLoop(float dt)
{
    // With animation stopped the whole frame is skipped, including the draining of the autorelease
    // pool.
    if (!m_animating)
        return;
    m_deltaTime = dt;
    // A pause stops time, background loads and the scheduler. Scenes are still switched and
    // visited and frames counted, so a paused game keeps drawing.
    if (!m_paused)
    {
        m_totalTime += dt;
        // Images asked for in the background arrive at the start of a frame.
        TextureCache::getInstance()->completePendingLoads();
        m_scheduler->update(dt);
    }
    // A null m_nextScene usually means no change. Only an empty stack under a running scene shows
    // that the last scene was popped and has to leave.
    bool runningLeft = m_runningScene != nullptr && m_scenes.empty();
    if (m_nextScene != nullptr || runningLeft)
        setNextScene();
    // Count and records describe one frame. They are cleared just before the visit, so they can be
    // read until the next frame.
    m_visitedNodes = 0;
    m_visitRecords.clear();
    if (m_runningScene != nullptr)
        m_runningScene->visit();
    ++m_totalFrames;
    // Drained at the very end, so autoreleased objects made during the frame last through the
    // visit.
    AutoreleasePool::getInstance()->drain();
}

void Director::reset()
{
    // This pointer holds no reference of its own, so it is dropped before the scenes it may point
    // to are released.
    m_nextScene = nullptr;
    if (m_runningScene != nullptr)
    {
        m_runningScene->onExitTransitionDidStart();
        m_runningScene->onExit();
        m_runningScene->cleanup();
        m_runningScene->release();
        m_runningScene = nullptr;
    }
    // The running scene is usually on the stack as well; the release above gave up one reference,
    // and this loop gives up the stack's.
    for (Scene* scene : m_scenes)
    {
        scene->cleanup();
        scene->release();
    }
    m_scenes.clear();
    m_actionManager->removeAllActions();
    m_scheduler->unscheduleAll();
    TouchDispatcher::getInstance()->removeAllDelegates();
    // Comes before the caches are purged, so that waiting objects can let go of their frames and
    // textures first.
    AutoreleasePool::getInstance()->drain();
    SpriteFrameCache::getInstance()->purge();
    TextureCache::getInstance()->purge();
    BMFontConfiguration::purgeCache();
    AudioEngine::getInstance()->reset();
    GLState::reset();
    Texture2D::setDefaultAlphaPixelFormat(kPixelFormatRGBA8888);
    m_openGLView = nullptr;
    m_paused = false;
    m_animating = true;
    m_animationInterval = 1.0 / 60.0;
    m_contentScaleFactor = 1.0f;
    m_projection = kProjection2D;
    m_displayStats = false;
    m_soundEnabled = true;
    m_glDefaultsSet = 0;
    m_totalFrames = 0;
    m_deltaTime = 0.0f;
    m_totalTime = 0.0;
    m_visitedNodes = 0;
    m_recordingVisits = false;
    m_visitRecords.clear();
}

void Director::noteNodeVisited(const Node* node)
{
    ++m_visitedNodes;
    if (!m_recordingVisits)
        return;
    // Falls back to the shared view when none is set. The clipping state is copied now, because it
    // changes as the visit moves on.
    EGLView* view = m_openGLView != nullptr ? m_openGLView : EGLView::getInstance();
    const ScissorState state = view->getCurrentScissorState();
    m_visitRecords.push_back(VisitRecord{node, state.enabled, state.rect});
}

void Director::setRecordingVisits(bool recording)
{
    m_recordingVisits = recording;
    if (!recording)
        m_visitRecords.clear();
}

const VisitRecord* Director::findVisitRecord(const Node* node) const
{
    // Searched from the end, so a node visited twice in a frame yields its latest record. The
    // pointer leads into the vector and is good only until the next visit is recorded or the
    // records are cleared.
    for (auto it = m_visitRecords.rbegin(); it != m_visitRecords.rend(); ++it)
        if (it->node == node)
            return &*it;
    return nullptr;
}
} // namespace kengine
