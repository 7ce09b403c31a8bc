// The confirmation, attention and input popups: one pending popup per class, answered by their
// buttons, shown after a delay, localising (or not) their button texts, and leaving by any road
// without blocking the next one.
#include "PopupFixture.h"

#include "view/gui/CCBTextInput.h"
#include "view/gui/CommonPopups.h"
#include "view/gui/Labels.h"

#include "system/HostDriver.h"

namespace
{
// The shared starting point of the confirmation tests. It sets only title and text, so button
// texts and close button keep their defaults unless a test changes its copy.
CConfirmationPopup::TBPInitInfo Question()
{
    CConfirmationPopup::TBPInitInfo info;
    info.title = "Vender";
    info.text = "¿Vender a Tomás Arenal?";
    return info;
}

class CommonPopupsTest : public LocalizedPopupTest
{
};

TEST_F(CommonPopupsTest, OneConfirmationAtATimeAnsweredByItsButtons)
{
    StartScene();
    ReadyCounter counter;
    // An accepted request returns the address of the class's one static result. That address is
    // how the tests tell acceptance from refusal.
    TVexaLatentResult<bool>* first = CConfirmationPopup::AddPopUp(Question());
    ASSERT_EQ(first, &CConfirmationPopup::ms_inputLResult);
    first->AddOnReadyDelegate(&counter, &ReadyCounter::OnReady);
    TVexaLatentResult<bool>* second = CConfirmationPopup::AddPopUp(Question());
    // A refusal is not a null pointer but a result that has already failed with -1, and asking for
    // the same code again gives the same object, so comparing pointers is enough.
    EXPECT_EQ(second, TVexaLatentResult<bool>::FailedResult(-1));
    EXPECT_EQ(second->GetErrorCode(), -1);
    Step(10);
    // Searches the whole scene: a single description node means that the refused request built no
    // second popup.
    EXPECT_EQ(kengine::TestDriver::findAllByName(m_scene, "descripcionTxt").size(), 1u);
    auto* popup = Top<CConfirmationPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(kengine::TestDriver::findByName(popup, "closeBtnNode")->isVisible());
    auto* cancel = dynamic_cast<CCustomButton*>(kengine::TestDriver::findByName(popup, "cancelBtn"));
    EXPECT_TRUE(Press(cancel));
    EXPECT_EQ(counter.calls, 1);
    EXPECT_EQ(counter.status, eLatentSucceeded);
    // Cancel is an answer, not a failure: the status is succeeded and the value is false. The
    // close button further down fails the result instead, so a caller has to look at the status
    // before the value.
    EXPECT_FALSE(first->GetResult());
    Step(10);
    EXPECT_EQ(Top<CConfirmationPopup>(), nullptr) << "the popup has left";

    // Answered, a third opens; its close button fails it with -1.
    CConfirmationPopup::TBPInitInfo closable = Question();
    // The close button is hidden by default, as checked above, and has to be asked for.
    closable.showCloseButton = true;
    ASSERT_EQ(CConfirmationPopup::AddPopUp(closable), &CConfirmationPopup::ms_inputLResult);
    Step(10);
    ASSERT_NE(Top<CConfirmationPopup>(), nullptr);
    EXPECT_TRUE(kengine::TestDriver::findByName(m_scene, "closeBtnNode")->isVisible());
    EXPECT_TRUE(Press(dynamic_cast<CCustomButton*>(kengine::TestDriver::findByName(m_scene, "closeBtn"))));
    EXPECT_EQ(CConfirmationPopup::ms_inputLResult.GetStatus(), eLatentFailed);
    EXPECT_EQ(CConfirmationPopup::ms_inputLResult.GetErrorCode(), -1);
    Step(10);
}

TEST_F(CommonPopupsTest, ADelayedConfirmationShowsAfterHalfASecond)
{
    StartScene();
    TVexaLatentResult<bool>* result = CConfirmationPopup::AddPopUp(Question(), 2.0f);
    ASSERT_EQ(result, &CConfirmationPopup::ms_inputLResult);
    // The result is pending from the moment of the call, while nothing is on the screen yet.
    EXPECT_TRUE(result->IsPending());
    // At 60 steps a second, 27 steps make 0.45 s. The six that follow bring it to 33 steps, or
    // 0.55 s, just past the half second, and the next 20 give the popup time to come in.
    Step(27);
    EXPECT_EQ(Top<CConfirmationPopup>(), nullptr) << "not yet at 0.45 s";
    Step(6);
    Step(20);
    auto* popup = Top<CConfirmationPopup>();
    ASSERT_NE(popup, nullptr) << "shown after 0.5 s, not 2 s";
    EXPECT_FALSE(popup->IsWaitingToShow());
    EXPECT_TRUE(Press(dynamic_cast<CCustomButton*>(kengine::TestDriver::findByName(popup, "aceptarBtn"))));
    EXPECT_TRUE(result->GetResult());
    Step(10);
}

TEST_F(CommonPopupsTest, AConfirmationTakenAwayUnansweredFailsAndTheNextOneOpens)
{
    StartScene();
    ReadyCounter counter;
    CConfirmationPopup::AddPopUp(Question())->AddOnReadyDelegate(&counter, &ReadyCounter::OnReady);
    Step(10);
    // Removes the popup without a button press. Its result must still be settled, exactly once, or
    // whoever waits on it would never hear back.
    m_scene->PopToRootLayer();
    Step(10);
    EXPECT_EQ(counter.calls, 1);
    EXPECT_EQ(counter.status, eLatentFailed);
    EXPECT_EQ(counter.code, -1);
    // The slot is free again: had the result stayed pending, this call would have got the failed
    // result instead.
    EXPECT_EQ(CConfirmationPopup::AddPopUp(Question()), &CConfirmationPopup::ms_inputLResult);
    Step(10);
    // A scene change takes it away too.
    m_director->ReplaceScene(CGameScene::CreateAndInit<CGameMainScene>(CGameScene::TInitInfo()));
    Step(10);
    // The question opened above was never answered. As the result is static, one left pending here
    // would make later requests be refused, even in other tests.
    EXPECT_FALSE(CConfirmationPopup::ms_inputLResult.IsPending());
}

TEST_F(CommonPopupsTest, ConfirmationLocalisesItsButtonsAndAttentionShowsTheGivenText)
{
    StartScene();
    CConfirmationPopup::TBPInitInfo question = Question();
    // Text between double hashes is a key into the localised strings. The confirmation resolves
    // it, so the button reads "Accept".
    question.acceptText = "##IDS_BT_ACCEPT##";
    CConfirmationPopup::AddPopUp(question);
    Step(5);
    auto* accept = dynamic_cast<CCustomButton*>(kengine::TestDriver::findByName(m_scene, "aceptarBtn"));
    ASSERT_NE(accept, nullptr);
    EXPECT_EQ(accept->GetTitle(), "Accept");
    EXPECT_TRUE(Press(accept));
    Step(10);

    CAttentionPopup::TBPInitInfo notice;
    notice.title = "Aviso";
    notice.text = "Mercado cerrado";
    // The same key as above, given to the other popup class, which puts it on the button
    // unchanged. A caller of the attention popup has to localise the text beforehand.
    notice.buttonText = "##IDS_BT_ACCEPT##";
    ASSERT_EQ(CAttentionPopup::AddPopUp(notice), &CAttentionPopup::ms_inputLResult);
    Step(5);
    ASSERT_NE(Top<CAttentionPopup>(), nullptr);
    EXPECT_EQ(Top<CAttentionPopup>()->GetAcceptButton()->GetTitle(), "##IDS_BT_ACCEPT##")
        << "a given button text is not localised";
    EXPECT_EQ(CAttentionPopup::AddPopUp(notice), TVexaLatentResult<bool>::FailedResult(-1));
    EXPECT_TRUE(Press(Top<CAttentionPopup>()->GetAcceptButton()));
    EXPECT_TRUE(CAttentionPopup::ms_inputLResult.GetResult());
    Step(10);

    // With no button text given, the attention popup falls back on its own default, and that one
    // is localised.
    notice.buttonText.clear();
    CAttentionPopup::AddPopUp(notice);
    Step(5);
    ASSERT_NE(Top<CAttentionPopup>(), nullptr);
    EXPECT_EQ(Top<CAttentionPopup>()->GetAcceptButton()->GetTitle(), "Accept");
    Step(2);
}

TEST_F(CommonPopupsTest, InputPopupAnswersTheTypedTextOnce)
{
    StartScene();
    CBasicInputPopup::TPopupInitInfo info;
    info.title = "Equipo";
    info.description = "Nombre del equipo de pruebas";
    info.teamLabel = "Nombre";
    TVexaLatentResult<std::string>* result = CBasicInputPopup::ShowPopUp(info);
    ASSERT_EQ(result, &CBasicInputPopup::ms_inputLResult);
    Step(5);
    auto* popup = Top<CBasicInputPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->GetTextInput(), nullptr);
    EXPECT_EQ(popup->GetTextInput()->GetString(), "New Team");
    // The tap starts the editing; until then the box shows the default name and has no keyboard.
    ASSERT_TRUE(kengine::TestDriver::tap(popup->GetTextInput()->GetEditBox()));
    EXPECT_EQ(popup->GetTextInput()->GetString(), "") << "the default name clears as editing starts";
    // The closing newline is not part of the answer, as the result below shows.
    EXPECT_TRUE(kengine::TestDriver::typeText("Halcones del Sur\n"));
    ASSERT_TRUE(kengine::TestDriver::tap(popup->GetAcceptButton()));
    EXPECT_EQ(result->GetStatus(), eLatentSucceeded);
    EXPECT_EQ(result->GetResult(), "Halcones del Sur");
    // A second accept (the popup still leaving) changes nothing.
    popup->OnAcceptButton(nullptr, 0);
    // The second accept calls the handler directly, without a tap, and the result keeps the first
    // answer.
    EXPECT_EQ(result->GetResult(), "Halcones del Sur");
    // The popup pointer is not used after this step, since the popup leaves during these frames.
    Step(10);
    EXPECT_EQ(Top<CBasicInputPopup>(), nullptr);
}

// The host script's steps reach the popup as a player would: a tap on the box opens its keyboard,
// "type" goes through the keyboard dispatcher and the box filters it.
TEST_F(CommonPopupsTest, HostScriptStepsTypeIntoTheInputPopup)
{
    StartScene();
    TVexaLatentResult<std::string>* result = CBasicInputPopup::ShowPopUp(CBasicInputPopup::TPopupInitInfo());
    Step(5);
    ASSERT_NE(Top<CBasicInputPopup>(), nullptr);
    // Typing needs a box that is being edited, so the script has to tap the box first, just as a
    // player would.
    EXPECT_FALSE(HostDriver::Type("Halcones")) << "no box has the keyboard yet";
    EXPECT_EQ(HostDriver::Tap("teamname"), HostDriver::eTapClaimed);
    EXPECT_TRUE(HostDriver::Type("  Halcones_del Sur 9"));
    EXPECT_EQ(HostDriver::Tap("acceptButton"), HostDriver::eTapClaimed);
    EXPECT_EQ(result->GetStatus(), eLatentSucceeded);
    // From "  Halcones_del Sur 9" the two leading spaces and the underscore are gone, while the
    // inner spaces and the digit stay.
    EXPECT_EQ(result->GetResult(), "Halconesdel Sur 9");
    Step(10);
    EXPECT_FALSE(HostDriver::Type("x")) << "the keyboard left with the popup";
}

// A script's wait ends only when a finger could press the button: not while the popup's push
// holds the scene's input, not while the button is disabled or off the screen, not once it left.
TEST_F(CommonPopupsTest, AHostScriptWaitsForAButtonAFingerCouldPress)
{
    StartScene();
    ASSERT_EQ(CConfirmationPopup::AddPopUp(Question()), &CConfirmationPopup::ms_inputLResult);
    // Asked before any frame has run: the button already belongs to a requested popup, but a press
    // could not reach it yet.
    EXPECT_FALSE(HostDriver::IsShown("aceptarBtn")) << "the push holds the input";
    Step(10);
    auto* popup = Top<CConfirmationPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(HostDriver::IsShown("aceptarBtn"));
    auto* accept = dynamic_cast<CCustomButton*>(kengine::TestDriver::findByName(popup, "aceptarBtn"));
    ASSERT_NE(accept, nullptr);
    // From here on, one condition is broken at a time and then restored, so each false answer has
    // a single cause.
    accept->setEnabled(false);
    EXPECT_FALSE(HostDriver::IsShown("aceptarBtn")) << "disabled";
    accept->setEnabled(true);
    kengine::Node* panel = kengine::TestDriver::findByName(popup, "nodeToAnim");
    const kengine::Point at = panel->getPosition();
    // Moving the panel takes the button with it. A shift of 2000 units is far more than the 480 of
    // the screen's height, so the button ends up outside wherever the panel stood.
    panel->setPosition(kengine::Point(at.x, at.y - 2000));
    EXPECT_FALSE(HostDriver::IsShown("aceptarBtn")) << "off the screen";
    panel->setPosition(at);
    // Putting the position back is enough: the answer is worked out anew on each call and not
    // remembered.
    EXPECT_TRUE(HostDriver::IsShown("aceptarBtn"));
    EXPECT_EQ(HostDriver::Tap("aceptarBtn"), HostDriver::eTapClaimed);
    Step(10);
    EXPECT_FALSE(HostDriver::IsShown("aceptarBtn")) << "the popup left";
}
} // namespace

namespace
{
// A host tap is a finger on the node's centre. It fails when no finger could reach the node:
// the centre is off the screen (nothing is touched), another node's handler takes the touch
// (named, so the script says what lay over it), or nothing takes it at all.
TEST_F(CommonPopupsTest, AHostTapFailsNamingWhatTookTheTouchWhenTheFingerMissesTheNode)
{
    StartScene();
    // A bare node with a size and a place but no touch handler, so a finger can land on it while
    // nothing of its own takes the touch.
    kengine::Node* decor = kengine::Node::create();
    decor->setName("decor");
    decor->setContentSize(kengine::Size(40, 40));
    decor->setPosition(kengine::Point(140, 220));
    m_scene->addChild(decor);
    // The root layer does take this touch, but as the floor of the stack it does not count as
    // another node in the way, so the outcome is unclaimed and not taken by other.
    EXPECT_EQ(HostDriver::Tap("decor"), HostDriver::eTapUnclaimed)
        << "only the scene's root layer, the floor of its stack, took it: " << HostDriver::LastTouchDetail();

    ASSERT_EQ(CConfirmationPopup::AddPopUp(Question()), &CConfirmationPopup::ms_inputLResult);
    Step(10);
    auto* popup = Top<CConfirmationPopup>();
    ASSERT_NE(popup, nullptr);
    // The decor has not moved. Only the popup above it changes the outcome, and the detail now
    // gives the path of the node that took the touch.
    EXPECT_EQ(HostDriver::Tap("decor"), HostDriver::eTapTakenByOther) << "the popup lies over it";
    EXPECT_EQ(HostDriver::LastTouchDetail(), kengine::TestDriver::pathOf(popup));
    EXPECT_EQ(HostDriver::LastTouchDetail(), "confirmationpopup") << "the layout names the popup's root";

    kengine::Node* panel = kengine::TestDriver::findByName(popup, "nodeToAnim");
    const kengine::Point at = panel->getPosition();
    // The popup itself stays in place and only its panel leaves the screen, so the button's centre
    // is outside while the question is still open.
    panel->setPosition(kengine::Point(at.x, at.y - 2000));
    EXPECT_EQ(HostDriver::Tap("aceptarBtn"), HostDriver::eTapOffScreen);
    EXPECT_NE(HostDriver::LastTouchDetail().find("is outside the screen of 320 x 480"), std::string::npos)
        << HostDriver::LastTouchDetail();
    // A drag that would start outside the screen is turned down in the same way as a tap.
    EXPECT_EQ(HostDriver::Drag("aceptarBtn", 0, 100), HostDriver::eTapOffScreen);
    EXPECT_TRUE(CConfirmationPopup::ms_inputLResult.IsPending()) << "nothing was touched";

    panel->setPosition(at);
    EXPECT_EQ(HostDriver::Tap("aceptarBtn"), HostDriver::eTapClaimed);
    // A claimed tap leaves the detail empty, so the text of the earlier failure does not linger.
    EXPECT_TRUE(HostDriver::LastTouchDetail().empty());
    EXPECT_TRUE(CConfirmationPopup::ms_inputLResult.GetResult());
    Step(10);
}
} // namespace
