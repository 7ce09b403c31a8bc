// A 320 x 480 portrait view with a running scene, reset after every test.
#pragma once

#include "kengine/Director.h"
#include "kengine/EGLView.h"
#include "kengine/Layer.h"

#include <gtest/gtest.h>

#include <ostream>

namespace kengine
{
// Readable values in failure messages.
inline std::ostream& operator<<(std::ostream& os, const Point& p)
{
    return os << "(" << p.x << ", " << p.y << ")";
}
inline std::ostream& operator<<(std::ostream& os, const Size& s)
{
    return os << s.width << " x " << s.height;
}
inline std::ostream& operator<<(std::ostream& os, const Rect& r)
{
    return os << r.origin << " " << r.size;
}
inline std::ostream& operator<<(std::ostream& os, const Color3B& c)
{
    // Cast to int so that a channel prints as a number and not as a character.
    return os << "rgb(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
}
} // namespace kengine

class EngineTest : public ::testing::Test
{
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override
    {
        kengine::EGLView* view = kengine::EGLView::getInstance();
        // The view is one shared object, so settings left by earlier code are dropped before the
        // size is set.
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
        // runWithScene() only asks for the change; the scene is running after the next frame, so
        // callers can rely on getRunningScene().
        step(1);
        return scene;
    }

    // Hands dt to the main loop itself, so tests do not wait for real time: step(30) is half a
    // second at the default. With frames at 0 nothing runs.
    static void step(int frames, float dt = kFrame)
    {
        for (int i = 0; i < frames; ++i)
            director()->mainLoop(dt);
    }

    std::size_t m_baseline = 0;
};
