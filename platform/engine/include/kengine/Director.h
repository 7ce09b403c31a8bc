// The director: the scene stack and the frame. The host or a test calls mainLoop(dt) with a
// fixed step; nothing here reads a clock.
#pragma once

#include "kengine/Geometry.h"
#include "kengine/Object.h"

#include <vector>

namespace kengine
{
class ActionManager;
class EGLView;
class KeypadDispatcher;
class Node;
class Scene;
class Scheduler;
class TouchDispatcher;

// One node drawn by a visit, with the clipping it was drawn under (world points).
struct VisitRecord
{
    const Node* node = nullptr;
    bool clipped = false;
    Rect clip;
};

enum Projection
{
    kProjection2D = 0,
    kProjection3D = 1,
};

class Director : public Object
{
public:
    static Director* getInstance();

    // One frame: scheduler (actions first, then updates by priority, then timers) unless paused,
    // the pending scene change, the visit of the running scene, then the deferred releases.
    // Does nothing while the animation is stopped.
    void mainLoop(float dt);

    // Scene changes take effect at the next frame, as on a device.
    void runWithScene(Scene* scene);
    void pushScene(Scene* scene);
    // The replaced scene is cleaned up (actions and timers stopped) when it leaves.
    void replaceScene(Scene* scene);
    void popScene();
    void popToRootScene();
    Scene* getRunningScene() const { return m_runningScene; }
    std::size_t getSceneCount() const { return m_scenes.size(); }
    bool isSendCleanupToScene() const { return m_sendCleanupToScene; }

    void pause();
    void resume();
    bool isPaused() const { return m_paused; }
    void stopAnimation() { m_animating = false; }
    void startAnimation() { m_animating = true; }
    bool isAnimating() const { return m_animating; }
    void setAnimationInterval(double interval) { m_animationInterval = interval; }
    double getAnimationInterval() const { return m_animationInterval; }

    void setOpenGLView(EGLView* view) { m_openGLView = view; }
    EGLView* getOpenGLView() const { return m_openGLView; }
    // The design area in points (zero without a view).
    Size getWinSize() const;
    Size getWinSizeInPixels() const { return getWinSize() * m_contentScaleFactor; }
    Size getVisibleSize() const;
    Point getVisibleOrigin() const;
    // Art pixels per point: a texture of 2n pixels is n points wide at scale 2.
    void setContentScaleFactor(float scale);
    float getContentScaleFactor() const { return m_contentScaleFactor; }
    // GL points (y up) and screen points (y down) of the design area.
    Point convertToGL(const Point& uiPoint) const;
    Point convertToUI(const Point& glPoint) const;

    // GL settings: kept, nothing is drawn.
    void setProjection(Projection projection) { m_projection = projection; }
    Projection getProjection() const { return m_projection; }
    void setDisplayStats(bool display) { m_displayStats = display; }
    bool isDisplayStats() const { return m_displayStats; }
    void setDepthTest(bool on) { m_depthTest = on; }
    void setGLDefaultValues() { ++m_glDefaultsSet; }
    unsigned int getGLDefaultValuesCount() const { return m_glDefaultsSet; }

    // The engine-wide sound switch that click sounds of controls read.
    void setSoundEnabled(bool enabled) { m_soundEnabled = enabled; }
    bool isSoundEnabled() const { return m_soundEnabled; }

    Scheduler* getScheduler() const { return m_scheduler; }
    ActionManager* getActionManager() const { return m_actionManager; }
    TouchDispatcher* getTouchDispatcher() const;
    KeypadDispatcher* getKeypadDispatcher() const;

    unsigned int getTotalFrames() const { return m_totalFrames; }
    float getDeltaTime() const { return m_deltaTime; }
    // Sum of the steps given to mainLoop while not paused.
    double getTotalTime() const { return m_totalTime; }
    // Nodes visited by the last frame's visit (or by visits since it).
    unsigned int getVisitedNodeCount() const { return m_visitedNodes; }
    // Counts the node and, while recording, notes it with the current scissor state.
    void noteNodeVisited(const Node* node);
    // Records every node the frame's visit draws (off by default; tests of clipping turn it on).
    // The records are emptied when a frame's visit starts.
    void setRecordingVisits(bool recording);
    bool isRecordingVisits() const { return m_recordingVisits; }
    const std::vector<VisitRecord>& getVisitRecords() const { return m_visitRecords; }
    // The last record of the node, or null when it was not drawn.
    const VisitRecord* findVisitRecord(const Node* node) const;

    // Ends every scene (exit and clean-up), stops everything scheduled, drains the pool, empties
    // the texture, frame and font caches and the audio recorder, and returns to the first state
    // with no view. For shutdown and between tests.
    void reset();

private:
    Director();
    ~Director() override;
    void setNextScene();

    Scheduler* m_scheduler = nullptr;
    ActionManager* m_actionManager = nullptr;
    EGLView* m_openGLView = nullptr;
    std::vector<Scene*> m_scenes;
    Scene* m_runningScene = nullptr;
    Scene* m_nextScene = nullptr;
    bool m_sendCleanupToScene = false;
    bool m_paused = false;
    bool m_animating = true;
    double m_animationInterval = 1.0 / 60.0;
    float m_contentScaleFactor = 1.0f;
    Projection m_projection = kProjection2D;
    bool m_displayStats = false;
    bool m_depthTest = false;
    bool m_soundEnabled = true;
    unsigned int m_glDefaultsSet = 0;
    unsigned int m_totalFrames = 0;
    float m_deltaTime = 0.0f;
    double m_totalTime = 0.0;
    unsigned int m_visitedNodes = 0;
    bool m_recordingVisits = false;
    std::vector<VisitRecord> m_visitRecords;
};
} // namespace kengine
