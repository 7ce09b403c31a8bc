// The image popup: opened through its opener, answered by its button or, in notifications mode,
// by its two choices, one pending at a time, and its closed event fired once per opening
// whatever road it leaves by.
#include "PopupFixture.h"

#include "view/gui/BasicPopupImage.h"
#include "view/gui/Labels.h"

#include "system/MetricsGameEvents.h"

namespace
{
// The record the tests start from. Its title and text are the strings the first test expects on
// the labels, so change them together.
CBasicPopupImage::TBPInitInfo ImageRecord()
{
    CBasicPopupImage::TBPInitInfo info;
    info.title = "Sin servicio";
    info.text = "El servidor de Puerto Alba descansa";
    info.acceptText = "Reiniciar";
    return info;
}

// RecordChoice is a free function with no object to write to, so the answers gather in a global
// that SetUp empties for each test.
std::vector<bool> g_choices;
void RecordChoice(bool choice)
{
    g_choices.push_back(choice);
}

// Counts the closed events and keeps the sender for comparison only; the pointer is not followed,
// as the popup may be gone by then.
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

// Listens to the closed event for the whole of each test. The event belongs to the class and not
// to one popup, so a single link made before the opening hears every popup of the test.
class BasicPopupImageTest : public LocalizedPopupTest
{
protected:
    void SetUp() override
    {
        LocalizedPopupTest::SetUp();
        g_choices.clear();
        m_link.Link(CBasicPopupImage::ms_events.eOnClosed, &m_closed, &ClosedCounter::OnClosed);
    }
    void TearDown() override
    {
        // The static event outlives the test's counter, so the link is cut before the fixture goes
        // away.
        m_link.Unlink();
        LocalizedPopupTest::TearDown();
    }

    ClosedCounter m_closed;
    TVexaEvent<CBasicPopupImage>::TLink m_link;
};

TEST_F(BasicPopupImageTest, ButtonResolvesTheResultAndFiresClosedOnce)
{
    StartScene();
    ReadyCounter counter;
    CBasicPopupImage::TBPInitInfo info = ImageRecord();
    info.resultCallback = &RecordChoice;
    TVexaLatentResult<bool>* result = CBasicPopupImage::AddPopUp(info);
    // There is one result for the class, and the opener returns its address. The same object
    // serves each opening, which is why only one can be pending.
    ASSERT_EQ(result, &CBasicPopupImage::ms_inputLResult);
    result->AddOnReadyDelegate(&counter, &ReadyCounter::OnReady);
    // While the first popup waits for its answer, a second request opens nothing and gets the
    // shared failed result with code -1.
    EXPECT_EQ(CBasicPopupImage::AddPopUp(info), TVexaLatentResult<bool>::FailedResult(-1));
    Step(20);
    auto* popup = Top<CBasicPopupImage>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(MetricsGameEvents::TopLayerClassName(m_scene), "basicpopupimage");
    EXPECT_EQ(popup->GetTitleLabel()->getString(), "Sin servicio");
    EXPECT_EQ(popup->GetTextLabel()->getString(), "El servidor de Puerto Alba descansa");
    EXPECT_FALSE(popup->GetChoiceButtons()->isVisible());
    ASSERT_NE(popup->GetButton(), nullptr);
    // A press answers through three channels, each once: the latent result, the record's callback
    // and the closed event.
    EXPECT_TRUE(kengine::TestDriver::tap(popup->GetButton()));
    EXPECT_EQ(counter.calls, 1);
    EXPECT_EQ(counter.status, eLatentSucceeded);
    EXPECT_TRUE(result->GetResult());
    EXPECT_EQ(g_choices, std::vector<bool>{true});
    EXPECT_EQ(m_closed.calls, 1);
    EXPECT_EQ(m_closed.last, popup);
    Step(20);
    EXPECT_EQ(Top<CBasicPopupImage>(), nullptr) << "the popup has left";
    EXPECT_EQ(m_closed.calls, 1) << "leaving the stack after the button fires nothing more";
}

// In this mode the choice goes to the callback alone, at the tap. The shared result stays pending
// until the popup leaves, and then fails with -1, so a caller must not read the failure as the
// player's answer.
TEST_F(BasicPopupImageTest, NotificationsModeRejectCallsBackFalseAndLeavesTheResultFailed)
{
    StartScene();
    CBasicPopupImage::TBPInitInfo info = ImageRecord();
    info.notificationsMode = true;
    info.notificationsAcceptText = "Sí, avisadme";
    info.notificationsRejectText = "Ahora no";
    info.resultCallback = &RecordChoice;
    ReadyCounter counter;
    CBasicPopupImage::AddPopUp(info)->AddOnReadyDelegate(&counter, &ReadyCounter::OnReady);
    Step(20);
    auto* popup = Top<CBasicPopupImage>();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->GetSingleButton()->isVisible());
    EXPECT_TRUE(popup->GetChoiceButtons()->isVisible());
    EXPECT_EQ(popup->GetRejectButton()->GetTitle(), "Ahora no");
    EXPECT_TRUE(kengine::TestDriver::tap(popup->GetRejectButton()->GetInnerButton()));
    EXPECT_EQ(g_choices, std::vector<bool>{false});
    EXPECT_EQ(m_closed.calls, 1);
    Step(20);
    EXPECT_EQ(counter.calls, 1);
    EXPECT_EQ(counter.status, eLatentFailed) << "the choice does not answer the shared result";
    EXPECT_EQ(counter.code, -1);
    EXPECT_EQ(g_choices.size(), 1u) << "the callback runs at most once";
}

// Closing by the cross counts as an answer: the result succeeds and its value is false. Status and
// value have to be read separately.
TEST_F(BasicPopupImageTest, CloseButtonAnswersFalse)
{
    StartScene();
    CBasicPopupImage::AddPopUp(ImageRecord());
    Step(20);
    auto* popup = Top<CBasicPopupImage>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(kengine::TestDriver::tap(popup->GetCloseButton()));
    EXPECT_EQ(CBasicPopupImage::ms_inputLResult.GetStatus(), eLatentSucceeded);
    EXPECT_FALSE(CBasicPopupImage::ms_inputLResult.GetResult());
    EXPECT_EQ(m_closed.calls, 1);
    Step(20);
}

TEST_F(BasicPopupImageTest, LeavingByAnyRoadFailsTheResultAndFiresClosed)
{
    StartScene();
    ReadyCounter counter;
    CBasicPopupImage::AddPopUp(ImageRecord())->AddOnReadyDelegate(&counter, &ReadyCounter::OnReady);
    Step(20);
    // The cast selects the overload that takes a layer, since a bare nullptr could match others.
    // The popup leaves without an answer, so its result fails instead of staying pending and
    // blocking the next opening.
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
    // One more than before the scene change: each of the two openings fired its event once.
    EXPECT_EQ(m_closed.calls, 2);
}

// No scene is started here, so the opener has nowhere to put the popup. Nothing opens, and hence
// nothing closes.
TEST_F(BasicPopupImageTest, NoRunningSceneGivesTheFailedResult)
{
    TVexaLatentResult<bool>* result = CBasicPopupImage::AddPopUp(ImageRecord());
    EXPECT_EQ(result, TVexaLatentResult<bool>::FailedResult(-1));
    EXPECT_EQ(m_closed.calls, 0);
}

TEST_F(BasicPopupImageTest, TheTopAnimationDropsTheContentBackInPlace)
{
    StartScene();
    CBasicPopupImage::AddPopUp(ImageRecord());
    Step(20);
    auto* popup = Top<CBasicPopupImage>();
    ASSERT_NE(popup, nullptr);
    kengine::Node* content = kengine::TestDriver::findByName(popup, "nodeToAnim");
    // The resting place is read before the animation, which moves the node up to the popup's full
    // height at once.
    const kengine::Point rest = content->getPosition();
    popup->RunAnimation(CBasicPopupImage::eAnimationFromTop);
    EXPECT_EQ(content->getPosition().y, popup->getContentSize().height);
    // By the 31st frame the drop has finished, and the node must be exactly where it rested, with
    // no rounding left over.
    Step(31);
    EXPECT_EQ(content->getPosition().x, rest.x);
    EXPECT_EQ(content->getPosition().y, rest.y);
    popup->OnClose(nullptr, 0);
    Step(20);
}
} // namespace
