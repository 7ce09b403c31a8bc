// A 320 x 480 screen with a scene director, one running game scene and probe layers that write
// what happens to them into a journal. Everything is torn down after each test, and the test
// fails if an engine object outlives it.
#pragma once

#include "view/gui/GameScene.h"
#include "view/gui/SceneDirector.h"
#include "view/gui/SceneLayer.h"

#include "kengine/Director.h"
#include "kengine/EGLView.h"
#include "kengine/FileUtils.h"
#include "kengine/TestDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Journal = std::vector<std::string>;

// A scene layer with chosen display settings that records its hooks and the touches it claims.
class CProbeLayer : public CSceneLayer
{
public:
    static CProbeLayer* Make(const std::string& name, Journal* journal,
                             const TDisplayConfig& display = TDisplayConfig())
    {
        // Init() runs while the journal pointer is still null, so a hook fired during
        // initialisation would leave no entry. The layer is returned autoreleased, and callers
        // push it without releasing it themselves.
        CProbeLayer* layer = new CProbeLayer();
        layer->Init(TInitInfo(true, false));
        layer->setName(name);
        layer->m_journal = journal;
        layer->m_display = display;
        return kengine::createAutoreleased(layer);
    }

    TDisplayConfig GetDisplayConfig() const override { return m_display; }
    void SetDisplayConfig(const TDisplayConfig& display) { m_display = display; }

    void End() override
    {
        // Noted before the base call and just for a layer that is still initialised, so ending a
        // layer that is already down adds no entry.
        if (IsInitialised())
            Note("End");
        CSceneLayer::End();
    }
    void onExit() override
    {
        Note("onExit");
        CSceneLayer::onExit();
    }
    // These four hooks record without forwarding to CSceneLayer, unlike OnBeingPushed() and
    // OnBeingPopped() below, which must still run the base behaviour.
    void OnPushBegin() override { Note("OnPushBegin"); }
    void OnPushFinished() override { Note("OnPushFinished"); }
    void OnPopBegin() override { Note("OnPopBegin"); }
    void OnPopFinished() override { Note("OnPopFinished"); }
    void OnBeingPushed() override
    {
        Note("OnBeingPushed");
        CSceneLayer::OnBeingPushed();
    }
    void OnBeingPopped() override
    {
        Note("OnBeingPopped");
        CSceneLayer::OnBeingPopped();
    }
    bool ccTouchBegan(kengine::Touch* touch, kengine::Event* event) override
    {
        // The base class decides whether the touch is claimed; the probe passes that answer on
        // unchanged and leaves refused touches out of the journal.
        const bool claimed = CSceneLayer::ccTouchBegan(touch, event);
        if (claimed)
            Note("touch");
        return claimed;
    }

private:
    // An entry is the layer name, a space and the event, such as "screen End". Without a journal
    // the event is dropped.
    void Note(const std::string& what)
    {
        if (m_journal != nullptr)
            m_journal->push_back(getName() + " " + what);
    }

    // Not owned. The journal has to outlive the layer, because onExit() and End() may still write
    // to it during teardown.
    Journal* m_journal = nullptr;
    TDisplayConfig m_display;
};

inline CSceneLayer::TDisplayConfig Screen(CSceneLayer::ELayerEntryAnim anim = CSceneLayer::eEntryAnimNone,
                                          bool slideBelow = false)
{
    CSceneLayer::TDisplayConfig display;
    display.entryAnim = anim;
    display.slideBelow = slideBelow;
    return display;
}

inline CSceneLayer::TDisplayConfig Popup(int touchGroup = 1, bool dimBehind = false)
{
    CSceneLayer::TDisplayConfig display;
    display.hideBelow = false;
    display.touchGroup = touchGroup;
    display.dimBehind = dimBehind;
    return display;
}

class SceneTest : public ::testing::Test
{
protected:
    static constexpr float kFrame = kengine::TestDriver::kFrameStep;

    // The frame size is set before Init() so the director starts from a known screen, and the
    // baseline is taken before the director exists so that it is counted too. If the assertion
    // fails, the test body is skipped but TearDown() still runs.
    void SetUp() override
    {
        kengine::EGLView* view = kengine::EGLView::getInstance();
        view->reset();
        view->setFrameSize(320, 480);
        kengine::Director::getInstance(); // its own scheduler and action manager are counted once
        m_baseline = kengine::Object::liveObjectCount();
        m_director = new CSceneDirector();
        ASSERT_TRUE(m_director->Init(CSceneDirector::TInitInfo()));
    }

    // The order matters: the director ends and is released first, then the engine singletons are
    // reset, and the objects are counted last, once nothing should be holding them.
    void TearDown() override
    {
        m_director->End();
        m_director->release();
        m_director = nullptr;
        kengine::Director::getInstance()->reset();
        kengine::EGLView::getInstance()->reset();
        kengine::FileUtils::getInstance()->setResourceDirectory("");
        EXPECT_EQ(kengine::Object::liveObjectCount(), m_baseline) << "an engine object outlived the test";
    }

    // A game scene started through the director, entered and with its root layer pushed.
    CGameScene* StartScene()
    {
        // StackNames() and LayerNamed() read this scene, so a test must call StartScene() before
        // using them. Scenes pushed later do not replace it.
        m_scene = CGameScene::CreateAndInit<CGameScene>(CGameScene::TInitInfo());
        m_director->Start(m_scene);
        Step(2);
        return m_scene;
    }

    static void Step(int frames = 1, float dt = kFrame) { kengine::TestDriver::step(frames, dt); }
    // Frames covering the given time in seconds.
    static void StepTime(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }

    // The stack as layer names, top first.
    std::vector<std::string> StackNames() const
    {
        std::vector<std::string> names;
        // The root is recognised by pointer, whatever its own name is. After pushing "screen" on a
        // fresh scene the result is {"screen", "root"}.
        for (CSceneLayer* layer : m_scene->GetLayerStack())
            names.push_back(layer == m_scene->GetRootLayer() ? "root" : layer->getName());
        return names;
    }

    // With duplicate names the topmost layer wins, and null means no match. The root is found by
    // its own name here, not by the "root" label of StackNames().
    CSceneLayer* LayerNamed(const std::string& name) const
    {
        for (CSceneLayer* layer : m_scene->GetLayerStack())
            if (layer->getName() == name)
                return layer;
        return nullptr;
    }

    CProbeLayer* Make(const std::string& name,
                      const CSceneLayer::TDisplayConfig& display = CSceneLayer::TDisplayConfig())
    {
        return CProbeLayer::Make(name, &m_journal, display);
    }

    std::size_t m_baseline = 0;
    CSceneDirector* m_director = nullptr;
    CGameScene* m_scene = nullptr;
    // Shared by the layers built through Make(), so the order of entries also shows how the events
    // of different layers interleave.
    Journal m_journal;
};
