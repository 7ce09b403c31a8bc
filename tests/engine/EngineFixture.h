// A 320 x 480 portrait view with a running scene, reset after every test.
#pragma once

#include "kengine/Director.h"
#include "kengine/EGLView.h"
#include "kengine/Layer.h"

#include <gtest/gtest.h>

class EngineTest : public ::testing::Test
{
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override
    {
        kengine::EGLView* view = kengine::EGLView::getInstance();
        view->reset();
        view->setFrameSize(320, 480);
        director()->setOpenGLView(view);
        m_baseline = kengine::Object::liveObjectCount();
    }

    void TearDown() override
    {
        director()->reset();
        kengine::EGLView::getInstance()->reset();
    }

    static kengine::Director* director() { return kengine::Director::getInstance(); }

    // A scene made running by one frame.
    kengine::Scene* runScene()
    {
        kengine::Scene* scene = kengine::Scene::create();
        director()->runWithScene(scene);
        step(1);
        return scene;
    }

    static void step(int frames, float dt = kFrame)
    {
        for (int i = 0; i < frames; ++i)
            director()->mainLoop(dt);
    }

    std::size_t m_baseline = 0;
};
