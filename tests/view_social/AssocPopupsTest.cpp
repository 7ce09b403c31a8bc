// The association popups: the welcome of an association that accepted the player and the three
// actions on a member; each answers through its shared result, one at a time.
#include "AssocScreenFixture.h"

#include "view/gui/CustomButton.h"
#include "view/gui/Labels.h"
#include "view/screens/social/AssocPopups.h"

#include "kengine/TestDriver.h"

namespace
{
class AssocPopupsTest : public AssocScreenTest
{
};

// The popup answers through one static result, so the pointer kept here and ms_lResult are the
// same object. The test runs through two ways out, removal from the scene and the accept button,
// and expects success from both.
TEST_F(AssocPopupsTest, TheWelcomeShowsThePlayersAssociationAndAnswersWhenItGoesByAnyRoad)
{
    PutAssoc("a1", "Farola FC", {"ben", "me"});
    Join("a1");
    TVexaLatentResult<bool>* result = CAssocJoinPopup::AddPopUp(CAssocJoinPopup::TAJPInitInfo());
    ASSERT_EQ(result, &CAssocJoinPopup::ms_lResult);
    // FailedResult is compared by address, so the refusal has to be the shared failed object for
    // code -1, not the popup's own pending result.
    EXPECT_EQ(CAssocJoinPopup::AddPopUp(CAssocJoinPopup::TAJPInitInfo()), TVexaLatentResult<bool>::FailedResult(-1))
        << "one at a time";
    Step(5);
    auto* popup = Top<CAssocJoinPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(LabelText(popup, "tituloLbl"), "Farola FC");
    EXPECT_EQ(LabelText(popup, "textoLbl3"), Localized("##IDS_ASSOCIATION_WELCOME##"));
    EXPECT_FALSE(popup->GetBadgeHolder()->getChildren().empty());
    EXPECT_TRUE(result->IsPending());

    // Taken away without its button (a scene torn down): the result still succeeds.
    m_scene->PopLayer(popup);
    // The removed popup settles its result within these frames. Until then the result is pending
    // and the next AddPopUp would be refused.
    Step(30);
    EXPECT_TRUE(result->IsSucceeded());
    EXPECT_NE(CAssocJoinPopup::AddPopUp(CAssocJoinPopup::TAJPInitInfo()), TVexaLatentResult<bool>::FailedResult(-1))
        << "the next one opens";
    Step(5);
    Top<CAssocJoinPopup>()->OnAccept(nullptr, 0);
    Step(30);
    EXPECT_TRUE(CAssocJoinPopup::ms_lResult.IsSucceeded());
    EXPECT_EQ(Top<CAssocJoinPopup>(), nullptr);
}

// The first popup is opened and closed with an association loaded, so the second opening shows
// whether a title or badge from the earlier use is left behind.
TEST_F(AssocPopupsTest, TheWelcomeWithoutALoadedAssociationHasAnEmptyTitleAndNoBadge)
{
    PutAssoc("a1", "Farola FC", {"ben", "me"});
    Join("a1");
    ASSERT_NE(CAssocJoinPopup::AddPopUp(CAssocJoinPopup::TAJPInitInfo()), TVexaLatentResult<bool>::FailedResult(-1));
    Step(5);
    Top<CAssocJoinPopup>()->OnAccept(nullptr, 0);
    // The first popup must be gone and its result settled here, or the AddPopUp below would return
    // the failed result.
    Step(30);
    // A reused popup, the association no longer the player's.
    State().SetPlayerAssoc(nullptr);
    ASSERT_NE(CAssocJoinPopup::AddPopUp(CAssocJoinPopup::TAJPInitInfo()), TVexaLatentResult<bool>::FailedResult(-1));
    Step(5);
    auto* popup = Top<CAssocJoinPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(LabelText(popup, "tituloLbl"), "");
    EXPECT_TRUE(popup->GetBadgeHolder()->getChildren().empty());
}

// One button and the answer it must give. When succeeds is true, action is the value of the
// result; when it is false, action is the error code, which is why CloseFails carries -1.
struct TActionCase
{
    const char* name;
    const char* button;
    bool succeeds;
    int action;
};

const TActionCase kActions[] = {
    {"PromoteIsTheFirstButton", "aceptarBtn", true, CMembersAssocPopup::ePromote},
    {"DegradeIsTheSecond", "aceptarBtn2", true, CMembersAssocPopup::eDegrade},
    {"ExpelIsTheThird", "cancelBtn", true, CMembersAssocPopup::eExpel},
    {"CloseFails", "closeBtn", false, -1},
};

class MemberActions : public AssocPopupsTest, public ::testing::WithParamInterface<TActionCase>
{
};

// Runs once for each row of kActions. Every run must leave the shared result settled, because the
// next one opens the popup through that same static result.
TEST_P(MemberActions, AnswerWithTheirAction)
{
    const TActionCase& c = GetParam();
    CMembersAssocPopup::TBPInitInfo info;
    info.title = "Nick ben";
    // The close button is hidden by default, and the CloseFails case has to tap it.
    info.showClose = true;
    TVexaLatentResult<int>* result = CMembersAssocPopup::AddPopUp(info);
    ASSERT_EQ(result, &CMembersAssocPopup::ms_inputLResult);
    EXPECT_EQ(CMembersAssocPopup::AddPopUp(info), TVexaLatentResult<int>::FailedResult(-1)) << "one at a time";
    Step(5);
    auto* popup = Top<CMembersAssocPopup>();
    ASSERT_NE(popup, nullptr);
    auto* button = dynamic_cast<CCustomButton*>(popup->GetMember(c.button));
    ASSERT_NE(button, nullptr);
    // A tap through the driver goes by way of the button itself, so the link between button name
    // and action is tested too, not just the handler.
    ASSERT_TRUE(kengine::TestDriver::tap(button)) << c.button;
    Step(30);
    EXPECT_EQ(Top<CMembersAssocPopup>(), nullptr);
    // The value and the error code mean something only once the result is settled, so a pending
    // one stops the test here.
    ASSERT_FALSE(result->IsPending());
    EXPECT_EQ(result->IsSucceeded(), c.succeeds);
    EXPECT_EQ(c.succeeds ? result->GetResult() : result->GetErrorCode(), c.action);
}

// The row's name becomes the test name. GoogleTest accepts only unique names made of letters and
// digits there, so a new row needs such a name.
INSTANTIATE_TEST_SUITE_P(Buttons, MemberActions, ::testing::ValuesIn(kActions),
                         [](const ::testing::TestParamInfo<TActionCase>& info) { return info.param.name; });

TEST_F(AssocPopupsTest, MemberActionsShowDefaultTextsAndADisabledDegradeStaysShown)
{
    CMembersAssocPopup::TBPInitInfo info;
    // Only this flag is changed. The titles are left as they come, which is what brings up the
    // general accept and cancel texts checked below.
    info.secondEnabled = false;
    ASSERT_NE(CMembersAssocPopup::AddPopUp(info), TVexaLatentResult<int>::FailedResult(-1));
    Step(5);
    auto* popup = Top<CMembersAssocPopup>();
    ASSERT_NE(popup, nullptr);
    // Disabled and hidden are separate states: the degrade button must still be seen but not
    // react.
    EXPECT_TRUE(popup->GetDegradeButton()->isVisible());
    EXPECT_FALSE(popup->GetDegradeButton()->isEnabled());
    EXPECT_TRUE(popup->GetPromoteButton()->isEnabled());
    EXPECT_EQ(popup->GetExpelButton()->GetTitle(), Localized("##IDS_BT_CANCEL##"));
    EXPECT_EQ(popup->GetPromoteButton()->GetTitle(), Localized("##IDS_BT_ACCEPT##"));
    EXPECT_FALSE(popup->GetCloseNode()->isVisible()) << "no close button unless asked";
    m_scene->PopLayer(popup);
    Step(30);
    EXPECT_TRUE(CMembersAssocPopup::ms_inputLResult.IsFailed()) << "leaving unanswered fails the result";
}
} // namespace
