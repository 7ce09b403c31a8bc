// The terms popups: continue follows the box, the acceptance runs the terms command and answers
// only once it was saved; a failed one is reported and the popup asks again. The terms before a
// registration let the player on only with the terms box ticked, and hand the commercial-mail
// choice to the account creation.
#include "ScreenDataTest.h"

#include "view/gui/BasicPopups.h"
#include "view/gui/CheckBox.h"
#include "view/gui/CustomButton.h"
#include "view/screens/startup/RegisterPopups.h"
#include "view/screens/startup/TermsPopups.h"

#include "data/MainData.h"
#include "system/GlobalConfig.h"

namespace
{
// Drives the terms popups through their boxes and buttons and checks both the answer they give and
// what ends up in the player's data. The fixture opens the new-terms popup, keeps its latent
// result and remembers the configured terms version, which a successful acceptance has to leave
// behind as the accepted one. Saving is switched between success and failure through m_saves.
// Opening, commands and closing take frames, so the tests call Step before they look at the
// layers.
class TermsTest : public datatest::ScreenDataTest
{
protected:
    void SetUp() override
    {
        datatest::ScreenDataTest::SetUp();
        NewCity();
        // Read from the running configuration rather than written into the tests, so a new terms
        // version needs no change here.
        m_version = CGlobalConfig::GetInstance()->GetGameSettings().m_currentTCVersion;
    }
    // Gives null when the popup is not on top after the steps, so callers assert it first. The
    // result is kept in m_result because it is still read after the popup has closed.
    CNewTermsPopup* Open()
    {
        m_result = CNewTermsPopup::ShowPopUp(CNewTermsPopup::TPopupInitInfo());
        Step(3);
        return Top<CNewTermsPopup>();
    }
    // A tap toggles the box, so a second call takes the tick away again.
    static bool Tick(CTermsPopupBase* popup) { return kengine::TestDriver::tap(popup->GetCheckBox()); }
    static bool Continue(CTermsPopupBase* popup)
    {
        return kengine::TestDriver::tap(popup->GetContinueButton()->GetInnerButton());
    }
    int Accepted() const { return m_mgr->GetMainData()->GetPropInt("lastTCAccepted"); }

    CVexaLatentResult* m_result = nullptr;
    int m_version = 0;
};

TEST_F(TermsTest, ContinueIsEnabledExactlyWhileTheBoxIsTicked)
{
    CNewTermsPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->GetCheckBox(), nullptr);
    EXPECT_FALSE(popup->GetCheckBox()->IsTicked());
    EXPECT_FALSE(popup->GetContinueButton()->isEnabled());
    // The box starts unticked, so three taps give ticked, unticked, ticked. The last one shows
    // that unticking does not lock the button for good.
    for (bool ticked : {true, false, true})
    {
        ASSERT_TRUE(Tick(popup));
        EXPECT_EQ(popup->GetCheckBox()->IsTicked(), ticked);
        EXPECT_EQ(popup->GetContinueButton()->isEnabled(), ticked);
    }
}

TEST_F(TermsTest, AnAcceptanceSavedClosesThePopupAndAnswers)
{
    CNewTermsPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(m_result->IsPending());
    ASSERT_TRUE(Tick(popup));
    ASSERT_TRUE(Continue(popup));
    Step(10);
    EXPECT_TRUE(m_result->IsSucceeded());
    EXPECT_EQ(Top<CNewTermsPopup>(), nullptr);
    EXPECT_EQ(Accepted(), m_version);
    EXPECT_GE(m_saves.saves, 1) << "saved at once";
}

TEST_F(TermsTest, AFailedAcceptanceIsReportedAndAskedAgain)
{
    CNewTermsPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // Set after the popup is open and before continue, so that the save of the acceptance is the
    // one that fails.
    m_saves.succeed = false;
    ASSERT_TRUE(Tick(popup));
    ASSERT_TRUE(Continue(popup));
    Step(10);
    EXPECT_TRUE(m_result->IsPending()) << "never taken as accepted";
    auto* error = Top<CBasicPopup>();
    ASSERT_NE(error, nullptr) << "the failure is reported";
    EXPECT_NE(kengine::TestDriver::findByLabelText(error, Localized("##IDS_CONNECTION_ERROR##")), nullptr);
    // The terms are still asked: the box is as the player left it and continue works again.
    ASSERT_TRUE(m_scene->PopLayer(error));
    Step(30);
    // The same popup object is expected, not a new one, which is why its tick can survive the
    // failure.
    ASSERT_EQ(Top<CNewTermsPopup>(), popup);
    EXPECT_TRUE(popup->GetContinueButton()->isEnabled());

    m_saves.succeed = true;
    // No second Tick here: the box is still ticked, and another tap would untick it and disable
    // continue.
    ASSERT_TRUE(Continue(popup));
    Step(10);
    EXPECT_TRUE(m_result->IsSucceeded());
    EXPECT_EQ(Accepted(), m_version);
}

TEST_F(TermsTest, ASecondOpeningWhileOneIsPendingFailsAndShowsNothing)
{
    CNewTermsPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    const size_t layers = m_scene->GetLayerStack().size();
    CVexaLatentResult* second = CNewTermsPopup::ShowPopUp(CNewTermsPopup::TPopupInitInfo());
    // Checked before any Step: the refusal is immediate, while the first opening stays pending and
    // can still be answered.
    EXPECT_TRUE(second->IsFailed());
    EXPECT_EQ(second->GetErrorCode(), -1);
    Step(3);
    EXPECT_EQ(m_scene->GetLayerStack().size(), layers);
    EXPECT_TRUE(m_result->IsPending());
}

TEST_F(TermsTest, TheChangedTermsCannotBePutOff)
{
    CVexaLatentResult* result = CChangeTermsPopup::ShowPopUp(CChangeTermsPopup::TPopupInitInfo());
    Step(3);
    auto* popup = Top<CChangeTermsPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->GetNotNowButton(), nullptr);
    EXPECT_FALSE(popup->GetNotNowButton()->isVisible());
    EXPECT_FALSE(popup->GetNotNowButton()->isEnabled());
    ASSERT_TRUE(Tick(popup));
    ASSERT_TRUE(Continue(popup));
    Step(10);
    EXPECT_TRUE(result->IsSucceeded());
    EXPECT_EQ(Accepted(), m_version);
}

TEST_F(TermsTest, TheRegistrationTermsHandTheCommercialChoiceToTheCreation)
{
    // Both choices run in one test, so the second round also shows that the boxes start unticked
    // again after an earlier visit.
    for (bool noCommercial : {false, true})
    {
        CTermsPopup::ShowPopUp(CTermsPopup::TPopupInitInfo());
        Step(3);
        auto* terms = Top<CTermsPopup>();
        ASSERT_NE(terms, nullptr);
        ASSERT_NE(terms->GetTermsCheck(), nullptr);
        ASSERT_NE(terms->GetInfoCheck(), nullptr);
        EXPECT_FALSE(terms->GetTermsCheck()->IsTicked());
        EXPECT_FALSE(terms->GetInfoCheck()->IsTicked());
        kengine::ControlButton* accept = terms->GetAcceptButton()->GetInnerButton();
        EXPECT_FALSE(accept->isEnabled()) << "nothing goes on before the terms are read";
        // The commercial-mail box alone does not let the player on.
        ASSERT_TRUE(kengine::TestDriver::tap(terms->GetInfoCheck()));
        EXPECT_FALSE(accept->isEnabled());
        // The box was ticked above. For false it is tapped again and ends unticked; for true it
        // stays ticked, so a tick means no commercial mail.
        if (!noCommercial)
        {
            ASSERT_TRUE(kengine::TestDriver::tap(terms->GetInfoCheck()));
        }
        ASSERT_TRUE(kengine::TestDriver::tap(terms->GetTermsCheck()));
        EXPECT_TRUE(accept->isEnabled());
        ASSERT_TRUE(kengine::TestDriver::tap(accept));
        Step(3);
        auto* create = Top<CAccountCreatePopup>();
        ASSERT_NE(create, nullptr) << noCommercial;
        EXPECT_EQ(create->GetNoCommercial(), noCommercial);
        create->OnClose(nullptr, 0);
        Step(10);
        EXPECT_EQ(Top<CTermsPopup>(), terms) << "the terms stay below the creation";
        // The terms have to be closed as well, or the next round would open on top of this one.
        terms->OnCloseButton(nullptr, 0);
        Step(10);
        EXPECT_EQ(Top<CTermsPopup>(), nullptr);
    }
}
} // namespace
