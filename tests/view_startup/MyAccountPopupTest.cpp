// The account message popup leaves the stack before its listeners hear it, and the my-account
// popup over a game: the nick label follows a confirmed change and stays on a change left, the
// close button goes to the root and the back button one layer down, and from the settings it
// comes in as a screen.
#include "NickGameTest.h"

#include "view/gui/CCBTextInput.h"
#include "view/gui/Labels.h"
#include "view/screens/startup/AccountPopups.h"
#include "view/screens/startup/ChangePopup.h"
#include "view/screens/startup/PasswordPopups.h"

#include "data/MainData.h"

namespace
{
class MyAccountPopupTest : public datatest::NickGameTest
{
protected:
    CMyAccountPopup* Open(bool fromSettings)
    {
        CMyAccountPopup::TPopupInitInfo info;
        info.email = "lerin@example.invalid";
        info.nick = "Zorvan";
        info.fromSettings = fromSettings;
        CMyAccountPopup::ShowPopUp(info);
        Step(40);
        return Top<CMyAccountPopup>();
    }
    std::string NickShown(const CMyAccountPopup* popup) const
    {
        return popup->GetNickLabel() != nullptr ? popup->GetNickLabel()->getString() : std::string("<none>");
    }
};

// Hears the message popup's accept and pops the top layer in its turn.
struct CPoppingListener
{
    void OnAccepted(CLoginBasicPopup*)
    {
        ++calls;
        scene->PopLayer(nullptr);
    }
    CGameScene* scene = nullptr;
    int calls = 0;
};

TEST_F(MyAccountPopupTest, TheMessageIsOffTheStackBeforeItsListenersSoAPopThereTakesTheLayerBelow)
{
    ASSERT_NE(Open(false), nullptr);
    CLoginBasicPopup::TBPInitInfo info;
    info.text = "a notice";
    CLoginBasicPopup* message = CLoginBasicPopup::AddPopUp(info);
    Step(40);
    ASSERT_NE(message, nullptr);
    ASSERT_EQ(Top<CLoginBasicPopup>(), message);
    EXPECT_NE(kengine::TestDriver::findByLabelText(message, "a notice"), nullptr) << "the text as given";

    CPoppingListener listener;
    listener.scene = m_scene;
    TVexaEvent<CLoginBasicPopup>::TLink link;
    link.Link(CLoginBasicPopup::ms_events, &listener, &CPoppingListener::OnAccepted);
    ASSERT_TRUE(kengine::TestDriver::tap(message->GetButton()));
    Step(40);
    EXPECT_EQ(listener.calls, 1);
    EXPECT_EQ(Top<CMyAccountPopup>(), nullptr) << "the listener's pop took the layer below the message";
    EXPECT_EQ(m_scene->GetCurrentLayer(), m_scene->GetRootLayer());
}

TEST_F(MyAccountPopupTest, TheNickLabelFollowsAConfirmedChangeOnly)
{
    CMyAccountPopup* account = Open(false);
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(NickShown(account), "Zorvan");
    ASSERT_NE(account->GetChangeMailButton(), nullptr);
    EXPECT_FALSE(account->GetChangeMailButton()->isVisible()) << "the e-mail cannot be changed";

    // Left without a change: the label keeps the nick.
    account->OnChangeNickButton(nullptr, 0);
    Step(40);
    auto* nick = Top<CChangePopup>();
    ASSERT_NE(nick, nullptr);
    EXPECT_EQ(nick->GetInput()->GetString(), "Zorvan") << "the popup starts on the current nick";
    nick->OnBackButton(nullptr, 0);
    Step(40);
    ASSERT_EQ(Top<CMyAccountPopup>(), account);
    EXPECT_EQ(NickShown(account), "Zorvan");

    // A change confirmed: the label shows the new nick.
    account->OnChangeNickButton(nullptr, 0);
    Step(40);
    nick = Top<CChangePopup>();
    ASSERT_NE(nick, nullptr);
    nick->GetInput()->SetString("Brennet");
    nick->OnChangeNick(nullptr, 0);
    Step(40);
    ASSERT_NE(Top<CLoginBasicPopup>(), nullptr);
    Top<CLoginBasicPopup>()->OnAccept(nullptr, 0);
    Step(40);
    ASSERT_EQ(Top<CMyAccountPopup>(), account);
    EXPECT_EQ(account->GetNick(), "Brennet");
    EXPECT_EQ(NickShown(account), "Brennet");
}

TEST_F(MyAccountPopupTest, CloseGoesToTheRootAndBackOneLayerDown)
{
    for (bool close : {false, true})
    {
        // A layer below the account popup that only the close button removes.
        CLoginBasicPopup::TBPInitInfo below;
        below.text = "below";
        ASSERT_NE(CLoginBasicPopup::AddPopUp(below), nullptr);
        Step(40);
        CMyAccountPopup* account = Open(false);
        ASSERT_NE(account, nullptr);
        if (close)
            account->OnCloseButton(nullptr, 0);
        else
            account->OnBackButton(nullptr, 0);
        Step(40);
        EXPECT_EQ(Top<CMyAccountPopup>(), nullptr) << close;
        EXPECT_EQ(Top<CLoginBasicPopup>() != nullptr, !close) << close;
        m_scene->PopToRootLayer();
        Step(40);
    }
}

TEST_F(MyAccountPopupTest, ThePasswordButtonOpensThePasswordChange)
{
    CMyAccountPopup* account = Open(false);
    ASSERT_NE(account, nullptr);
    account->OnChangePasswordButton(nullptr, 0);
    Step(40);
    ASSERT_NE(Top<CChangePasswordPopup>(), nullptr);
    Top<CChangePasswordPopup>()->OnClose(nullptr, 0);
    Step(40);
    EXPECT_EQ(Top<CMyAccountPopup>(), account) << "closing the change goes back to the account";
}

TEST_F(MyAccountPopupTest, FromTheSettingsItComesInAsAScreen)
{
    for (bool fromSettings : {false, true})
    {
        CMyAccountPopup* account = Open(fromSettings);
        ASSERT_NE(account, nullptr);
        const CSceneLayer::TDisplayConfig config = account->GetDisplayConfig();
        EXPECT_EQ(config.hideBelow, fromSettings) << fromSettings;
        EXPECT_EQ(config.slideBelow, fromSettings) << fromSettings;
        EXPECT_EQ(config.entryAnim != CSceneLayer::eEntryAnimNone, fromSettings) << fromSettings;
        EXPECT_EQ(config.touchGroup, 1) << fromSettings;
        account->OnBackButton(nullptr, 0);
        Step(40);
    }
}
} // namespace
