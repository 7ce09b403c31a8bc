// The image popup: opened through its opener, answered with a tap, one pending at a time, and its
// closed event fired once per opening whatever road it leaves by.
#include "LayoutFixture.h"

#include "view/gui/BasicPopupImage.h"
#include "view/gui/Labels.h"
#include "view/gui/NewsPopup.h"

#include "system/MetricsGameEvents.h"

namespace
{
CBasicPopupImage::TBPInitInfo ImageRecord()
{
    CBasicPopupImage::TBPInitInfo info;
    info.title = "Sin servicio";
    info.text = "El servidor de Puerto Alba descansa";
    info.buttonText = "Reiniciar";
    return info;
}

struct ClosedCounter
{
    void OnClosed(CBasicPopupImage* popup)
    {
        ++calls;
        last = popup;
    }
    int calls = 0;
    CBasicPopupImage* last = nullptr;
};

class BasicPopupImageTest : public LayoutTest
{
protected:
    void SetUp() override
    {
        LayoutTest::SetUp();
        m_link.Link(CBasicPopupImage::ms_events.eOnClosed, &m_closed, &ClosedCounter::OnClosed);
    }
    void TearDown() override
    {
        m_link.Unlink();
        LayoutTest::TearDown();
    }

    kengine::Node* Button() const
    {
        auto* popup = dynamic_cast<CBasicPopupImage*>(m_scene->GetCurrentLayer());
        return popup != nullptr ? popup->GetButton() : nullptr;
    }

    ClosedCounter m_closed;
    TVexaEvent<CBasicPopupImage>::TLink m_link;
};

TEST_F(BasicPopupImageTest, ButtonResolvesTheResultAndFiresClosedOnce)
{
    StartScene();
    ReadyCounter counter;
    TVexaLatentResult<bool>* result = CBasicPopupImage::AddPopUp(ImageRecord());
    ASSERT_EQ(result, &CBasicPopupImage::ms_inputLResult);
    result->AddOnReadyDelegate(&counter, &ReadyCounter::OnReady);
    Step(20);
    auto* popup = dynamic_cast<CBasicPopupImage*>(m_scene->GetCurrentLayer());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetCCBClassName(), "basicpopupimage");
    EXPECT_EQ(MetricsGameEvents::TopLayerClassName(m_scene), "basicpopupimage");
    EXPECT_EQ(popup->GetTitleLabel()->getString(), "Sin servicio");
    EXPECT_EQ(popup->GetTextLabel()->getString(), "El servidor de Puerto Alba descansa");
    EXPECT_NE(kengine::TestDriver::findByName(popup, "imagen"), nullptr);
    ASSERT_NE(Button(), nullptr);
    EXPECT_TRUE(kengine::TestDriver::tap(Button()));
    EXPECT_EQ(counter.calls, 1);
    EXPECT_EQ(counter.status, eLatentSucceeded);
    EXPECT_EQ(m_closed.calls, 1);
    EXPECT_EQ(m_closed.last, popup);
    Step(20);
    EXPECT_NE(dynamic_cast<CBasicPopupImage*>(m_scene->GetCurrentLayer()), popup) << "the popup has left";
    EXPECT_EQ(m_closed.calls, 1) << "leaving the stack after the button fires nothing more";
    EXPECT_EQ(counter.calls, 1);
}

TEST_F(BasicPopupImageTest, SecondPopupWhilePendingGetsTheSharedFailedResult)
{
    StartScene();
    TVexaLatentResult<bool>* first = CBasicPopupImage::AddPopUp(ImageRecord());
    TVexaLatentResult<bool>* second = CBasicPopupImage::AddPopUp(ImageRecord());
    EXPECT_EQ(second, TVexaLatentResult<bool>::FailedResult(-1));
    EXPECT_EQ(second->GetErrorCode(), -1);
    EXPECT_TRUE(first->IsPending());
    Step(20);
    EXPECT_EQ(kengine::TestDriver::findAllByName(m_scene, "imagen").size(), 1u);
}

TEST_F(BasicPopupImageTest, LeavingByAnyRoadFailsTheResultAndFiresClosed)
{
    StartScene();
    ReadyCounter counter;
    CBasicPopupImage::AddPopUp(ImageRecord())->AddOnReadyDelegate(&counter, &ReadyCounter::OnReady);
    Step(20);
    m_scene->PopLayer(static_cast<kengine::Layer*>(nullptr));
    Step(20);
    EXPECT_EQ(counter.calls, 1);
    EXPECT_EQ(counter.status, eLatentFailed);
    EXPECT_EQ(counter.code, -1);
    EXPECT_EQ(m_closed.calls, 1);

    // A scene change takes the next one away too, and a new one can open afterwards.
    TVexaLatentResult<bool>* again = CBasicPopupImage::AddPopUp(ImageRecord());
    ASSERT_EQ(again, &CBasicPopupImage::ms_inputLResult);
    Step(20);
    m_director->ReplaceScene(CGameScene::CreateAndInit<CGameMainScene>(CGameScene::TInitInfo()));
    Step(20);
    EXPECT_FALSE(CBasicPopupImage::ms_inputLResult.IsPending());
    EXPECT_EQ(m_closed.calls, 2);
}

TEST_F(BasicPopupImageTest, NoRunningSceneGivesTheFailedResult)
{
    TVexaLatentResult<bool>* result = CBasicPopupImage::AddPopUp(ImageRecord());
    EXPECT_EQ(result, TVexaLatentResult<bool>::FailedResult(-1));
    EXPECT_EQ(m_closed.calls, 0);
}

TEST_F(BasicPopupImageTest, NewsPopupInstanceIsSetOnlyWhileShown)
{
    StartScene();
    EXPECT_EQ(CNewsPopup::ms_pInstance, nullptr);
    auto* news = new CNewsPopup();
    news->autorelease();
    ASSERT_TRUE(news->Init(CBaseCCBLayer::TCCBInitInfo()));
    m_scene->PushLayer(news);
    Step(20);
    EXPECT_EQ(CNewsPopup::ms_pInstance, news);
    m_scene->PopLayer(news);
    Step(20);
    EXPECT_EQ(CNewsPopup::ms_pInstance, nullptr);
}
} // namespace
