// The basic, error and wait popups opened through their openers and answered with a tap.
#include "LayoutFixture.h"

#include "view/gui/BasicPopupImage.h"
#include "view/gui/BasicPopups.h"
#include "view/gui/CustomButton.h"
#include "view/gui/Labels.h"

namespace
{
// Drives popups the way a player does: a static opener adds the popup to the started scene, Step
// advances the game so that queued pushes and removals can happen, and TestDriver finds nodes by
// name or text and taps them. Answers come back through latent results, watched by small delegate
// objects that count calls and copy the status. CBasicPopup keeps its result in a static,
// ms_inputLResult, so one basic popup can be pending at a time, and each way out has to settle
// that result before the next can open. StartScene comes first in each test, because openers and
// lookups need the scene.
CBasicPopup::TBPInitInfo BasicRecord()
{
    CBasicPopup::TBPInitInfo info;
    info.title = "Aviso";
    info.text = "El estadio de Villa Norte abre mañana";
    info.buttonText = "Vale";
    return info;
}

class PopupTest : public LayoutTest
{
};

TEST_F(PopupTest, BasicPopupResolvesOnceWhenItsButtonIsTapped)
{
    StartScene();
    ReadyCounter counter;
    TVexaLatentResult<bool>* result = CBasicPopup::AddPopUp(BasicRecord());
    // The opener returns the address of the static result when it accepts the popup. A refusal
    // returns another object, and the test stops here before it watches the wrong one.
    ASSERT_EQ(result, &CBasicPopup::ms_inputLResult);
    result->AddOnReadyDelegate(&counter, &ReadyCounter::OnReady);
    Step(20);
    kengine::Node* button = Find("btn_simple");
    ASSERT_NE(button, nullptr);
    EXPECT_NE(kengine::TestDriver::findByLabelText(m_scene, "El estadio de Villa Norte abre mañana"),
              nullptr);
    EXPECT_TRUE(kengine::TestDriver::tap(button));
    Step(20);
    EXPECT_EQ(counter.calls, 1);
    EXPECT_EQ(counter.status, eLatentSucceeded);
    // The value is separate from the status: the tap both completes the result and stores true in
    // it.
    EXPECT_TRUE(result->GetResult());
    EXPECT_EQ(Find("btn_simple"), nullptr) << "the popup has left";
    // A tap where the button was does nothing more.
    kengine::TestDriver::tapAt(kengine::Point(160, 180));
    Step(5);
    EXPECT_EQ(counter.calls, 1);
}

TEST_F(PopupTest, SecondBasicPopupWhilePendingGetsTheSharedFailedResult)
{
    StartScene();
    TVexaLatentResult<bool>* first = CBasicPopup::AddPopUp(BasicRecord());
    ReadyCounter counter;
    // No Step has run since the first call, so the first popup counts as pending from the moment
    // it is added, not from when it shows.
    TVexaLatentResult<bool>* second = CBasicPopup::AddPopUp(BasicRecord());
    second->AddOnReadyDelegate(&counter, &ReadyCounter::OnReady);
    EXPECT_NE(second, first);
    // Comparing pointers works because FailedResult gives back the same object for the same code;
    // a caller can recognise a refusal this way.
    EXPECT_EQ(second, TVexaLatentResult<bool>::FailedResult(-1));
    EXPECT_EQ(second->GetStatus(), eLatentFailed);
    EXPECT_EQ(second->GetErrorCode(), -1);
    EXPECT_EQ(counter.calls, 1) << "a delegate on a failed result runs at once";
    EXPECT_TRUE(first->IsPending());
    Step(10);
    // One button node after ten steps shows that the refused popup was dropped, not queued behind
    // the first.
    EXPECT_EQ(kengine::TestDriver::findAllByName(m_scene, "btn_simple").size(), 1u);
}

// Takes the popup away twice without a tap, first by popping layers and then by replacing the
// scene. Were the static result left pending, the next AddPopUp would be refused.
TEST_F(PopupTest, BasicPopupLeavingByAnyRoadFailsThePendingResult)
{
    StartScene();
    ReadyCounter counter;
    CBasicPopup::AddPopUp(BasicRecord())->AddOnReadyDelegate(&counter, &ReadyCounter::OnReady);
    Step(10);
    m_scene->PopToRootLayer();
    Step(10);
    EXPECT_EQ(counter.calls, 1);
    EXPECT_EQ(counter.status, eLatentFailed);
    EXPECT_EQ(counter.code, -1);
    // A new popup can open at once.
    TVexaLatentResult<bool>* again = CBasicPopup::AddPopUp(BasicRecord());
    EXPECT_EQ(again, &CBasicPopup::ms_inputLResult);
    // This is the object that failed a moment ago, so opening has put it back to pending.
    EXPECT_TRUE(again->IsPending());
    // A scene change takes the popup away too.
    Step(10);
    ReadyCounter second;
    again->AddOnReadyDelegate(&second, &ReadyCounter::OnReady);
    // The checks after the replacement read the local counter and the static result, not nodes of
    // the old scene.
    m_director->ReplaceScene(CGameScene::CreateAndInit<CGameMainScene>(CGameScene::TInitInfo()));
    Step(10);
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(second.status, eLatentFailed);
    EXPECT_FALSE(CBasicPopup::ms_inputLResult.IsPending());
}

// The text and code go into the popup and shown is the string expected on its label. The name
// becomes part of the test name, so it must hold letters and digits only.
struct ErrorTextCase
{
    const char* name;
    const char* text;
    const char* code;
    const char* shown;
};

// A code is joined to the text with a colon, so "42" gives "Sin conexión:42"; an empty code adds
// neither colon nor number.
const ErrorTextCase kErrorTexts[] = {
    {"WithCode", "Sin conexión", "42", "Sin conexión:42"},
    {"WithoutCode", "Sin conexión", "", "Sin conexión"},
};

class ErrorPopupText : public LayoutTest, public ::testing::WithParamInterface<ErrorTextCase>
{
};

TEST_P(ErrorPopupText, ShowsTheTextWithItsCode)
{
    StartScene();
    CErrorPopup::TBPInitInfo info;
    info.text = GetParam().text;
    info.errorCode = GetParam().code;
    CErrorPopup::CreateAndAddPopUp(info);
    // The cast gives null both for a missing node and for one of another type, so one assertion
    // covers both. No Step is needed: the label is filled by the time the opener returns.
    auto* text = dynamic_cast<CShadowLabel*>(Find("text"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Texts, ErrorPopupText, ::testing::ValuesIn(kErrorTexts),
                         [](const ::testing::TestParamInfo<ErrorTextCase>& info) { return info.param.name; });

// Reads the popup's result inside its delegate: the popup must still be alive there.
struct ErrorWatcher
{
    void OnReady(CVexaLatentObject* result)
    {
        ++calls;
        status = result->GetStatus();
        // The search runs inside the delegate and records whether the button was still in the tree
        // at that moment; a search after the tap would come too late.
        popupAlive = kengine::TestDriver::findByName(scene, "reintentarBtn") != nullptr;
    }
    // Must be set before the delegate is attached, since the search starts from this node.
    kengine::Node* scene = nullptr;
    int calls = 0;
    int status = 0;
    bool popupAlive = false;
};

TEST_F(PopupTest, ErrorPopupRetryResolvesBeforeThePopupGoes)
{
    StartScene();
    CErrorPopup::TBPInitInfo info;
    info.text = "Servidor caído";
    CVexaLatentResult* result = CErrorPopup::CreateAndAddPopUp(info);
    ASSERT_NE(result, CVexaLatentResult::FailedResult(-1));
    ErrorWatcher watcher;
    watcher.scene = m_scene;
    result->AddOnReadyDelegate(&watcher, &ErrorWatcher::OnReady);
    Step(2);
    kengine::Node* retry = Find("reintentarBtn");
    ASSERT_NE(retry, nullptr);
    auto* button = dynamic_cast<CCustomButton*>(retry);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(kengine::TestDriver::tap(button->GetInnerButton()));
    // No Step lies between the tap and these checks, so answering, calling the delegate and
    // removing the popup all happen within the tap, in that order.
    EXPECT_EQ(watcher.calls, 1);
    EXPECT_EQ(watcher.status, eLatentSucceeded);
    EXPECT_TRUE(watcher.popupAlive);
    EXPECT_EQ(Find("reintentarBtn"), nullptr);
    EXPECT_EQ(PlayedEffects().size(), 1u) << "the button's release sound";
    Step(5);
    EXPECT_EQ(watcher.calls, 1);
}

TEST_F(PopupTest, ErrorPopupWithoutReportLinkHidesIt)
{
    StartScene();
    for (bool show : {true, false})
    {
        CErrorPopup::TBPInitInfo info;
        info.showReportLink = show;
        CErrorPopup::CreateAndAddPopUp(info);
        Step(2);
        // The lookup may return several matches; the last is used, and the cast of its parent
        // confirms that it sits directly in an error popup.
        const auto popups = kengine::TestDriver::findAllByName(m_scene, "reportar");
        ASSERT_FALSE(popups.empty());
        auto* report = dynamic_cast<CShadowLabel*>(popups.back());
        ASSERT_NE(report, nullptr);
        auto* popup = dynamic_cast<CErrorPopup*>(report->getParent());
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(report->isVisible(), show);
        // The return value is ignored because the report count decides: 1 with the link shown, 0
        // with it hidden.
        kengine::TestDriver::tap(report->GetTextLabel());
        EXPECT_EQ(popup->GetReportCount(), show ? 1 : 0) << "show " << show;
        // Nothing here answers the popup, so it is removed by hand before the next pass opens its
        // own.
        popup->removeFromParentAndCleanup(true);
        Step(2);
    }
}

TEST_F(PopupTest, WaitPopupBlocksPushesUntilClosed)
{
    StartScene();
    CWaitPopup::TPopupInitInfo info;
    info.text = "Guardando";
    CWaitPopup* popup = CWaitPopup::ShowPopUp(info);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(CWaitPopup::ms_pInstance, popup);
    Step(10);
    EXPECT_NE(kengine::TestDriver::findByLabelText(m_scene, "Guardando"), nullptr);
    CBasicPopup::AddPopUp(BasicRecord());
    Step(20);
    EXPECT_EQ(m_scene->GetCurrentLayer(), popup) << "the basic popup waits behind the wait popup";
    CWaitPopup::ClosePopUp();
    // The pointer is cleared during the call, before any Step; the steps that follow let the held
    // basic popup come forward.
    EXPECT_EQ(CWaitPopup::ms_pInstance, nullptr);
    Step(30);
    EXPECT_NE(dynamic_cast<CBasicPopup*>(m_scene->GetCurrentLayer()), nullptr);
}
// A popup opened from the answer of another: the first leaves, the second shows and answers.
enum class EKind
{
    Basic,
    Image,
};

// Gives both kinds one signature so that the chain tests can mix them. A basic popup keeps the
// title and button text of BasicRecord; an image popup gets the text alone.
TVexaLatentResult<bool>* Open(EKind kind, const std::string& text)
{
    if (kind == EKind::Basic)
    {
        CBasicPopup::TBPInitInfo info = BasicRecord();
        info.text = text;
        return CBasicPopup::AddPopUp(info);
    }
    CBasicPopupImage::TBPInitInfo info;
    info.text = text;
    return CBasicPopupImage::AddPopUp(info);
}

struct ChainCase
{
    const char* name;
    EKind first;
    EKind second;
};

// GoogleTest finds this by argument lookup and prints the case name in place of the raw bytes of
// the struct.
void PrintTo(const ChainCase& c, std::ostream* os)
{
    *os << c.name;
}

// Opens the second popup from the first one's answer.
struct Chainer
{
    void OnFirstAnswered(CVexaLatentObject* result)
    {
        // The status is read before the next popup opens. From basic to basic both use
        // ms_inputLResult, and opening sets it back to pending.
        firstStatus = result->GetStatus();
        second = Open(kind, "segundo aviso");
        second->AddOnReadyDelegate(&secondCounter, &ReadyCounter::OnReady);
    }
    EKind kind = EKind::Basic;
    int firstStatus = -1;
    TVexaLatentResult<bool>* second = nullptr;
    ReadyCounter secondCounter;
};

class PopupChain : public LayoutTest, public ::testing::WithParamInterface<ChainCase>
{
protected:
    // The answering button of the popup on top (basic or image), or null when neither is up.
    kengine::Node* TopButton() const
    {
        CSceneLayer* top = m_scene->GetCurrentLayer();
        // Each cast gives null for a layer of another type, so the order of the two checks does
        // not matter for a plain layer, which falls through to null.
        if (auto* basic = dynamic_cast<COneButtonPopup*>(top))
            return basic->GetButton();
        if (auto* image = dynamic_cast<CBasicPopupImage*>(top))
            return image->GetButton();
        return nullptr;
    }
};

TEST_P(PopupChain, APopupOpenedFromTheAnswerOfAnotherShowsAndTheFirstLeaves)
{
    StartScene();
    Chainer chain;
    chain.kind = GetParam().second;
    Open(GetParam().first, "primer aviso")->AddOnReadyDelegate(&chain, &Chainer::OnFirstAnswered);
    Step(20);
    kengine::Node* first = TopButton();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(kengine::TestDriver::tap(first));
    Step(20);

    EXPECT_EQ(chain.firstStatus, eLatentSucceeded);
    ASSERT_NE(chain.second, nullptr);
    // In BasicThenBasic the first popup leaves while the shared result already belongs to the
    // second, so its leaving must not settle that result.
    EXPECT_TRUE(chain.second->IsPending()) << "the first popup's leaving does not fail the second";
    EXPECT_EQ(kengine::TestDriver::findByLabelText(m_scene, "primer aviso"), nullptr) << "the first has left";
    EXPECT_NE(kengine::TestDriver::findByLabelText(m_scene, "segundo aviso"), nullptr) << "the second shows";
    // Looked up afresh, because the earlier pointer belonged to the popup that has left.
    kengine::Node* second = TopButton();
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(kengine::TestDriver::tap(second));
    Step(20);
    EXPECT_EQ(chain.secondCounter.calls, 1);
    EXPECT_EQ(chain.secondCounter.status, eLatentSucceeded);
    EXPECT_EQ(kengine::TestDriver::findByLabelText(m_scene, "segundo aviso"), nullptr);
    EXPECT_EQ(TopButton(), nullptr) << "no popup is left";
}

INSTANTIATE_TEST_SUITE_P(Orders, PopupChain,
                         ::testing::Values(ChainCase{"BasicThenBasic", EKind::Basic, EKind::Basic},
                                           ChainCase{"BasicThenImage", EKind::Basic, EKind::Image},
                                           ChainCase{"ImageThenBasic", EKind::Image, EKind::Basic},
                                           ChainCase{"ImageThenImage", EKind::Image, EKind::Image}),
                         [](const ::testing::TestParamInfo<ChainCase>& info) { return info.param.name; });
} // namespace
