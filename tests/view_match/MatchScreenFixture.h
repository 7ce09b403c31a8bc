// The layout fixture with the match atlas and the game clock that LED sprites and match
// widgets run on.
#pragma once

#include "LayoutFixture.h"

#include "system/core/GameTimeMgr.h"
#include "view/gui/GenericLoader.h"

#include "kengine/Sprite.h"

class MatchScreenTest : public LayoutTest
{
protected:
    void SetUp() override
    {
        LayoutTest::SetUp();
        kengine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("GUI/Gui_match.plist");
        m_clock.Init(CVexaTimeMgr::TInitInfo());
        m_clock.Start();
        StartScene();
    }
    void TearDown() override
    {
        m_screen.Stop();
        m_clock.End();
        LayoutTest::TearDown();
    }

    // Frames of the game clock and the engine together.
    void Clock(int frames, float dt = kFrame)
    {
        for (int i = 0; i < frames; ++i)
        {
            m_clock.Update(dt);
            Step(1, dt);
        }
    }
    void ClockSeconds(float seconds) { Clock(static_cast<int>(seconds / kFrame) + 1); }

    template <class T, class Info> T* Widget(const Info& info)
    {
        T* widget = CBaseCCBLayer::CreateAndInit<T>(m_scene, info);
        if (widget != nullptr && widget->getParent() == nullptr)
            m_scene->addChild(widget);
        return widget;
    }

    CGameTimeMgr m_clock;
};
