// The settings popup over a game: the main menu's rows in their order with the client version, the
// language radio rows (the chosen one does nothing, another asks first; accepted, it is stored, the
// texts reload and the hub is built again), the music switch acting at once but stored only by the
// close button, the credits rolling, and the account row opening the popup that fits.
#include "ScreenDataTest.h"

#include "view/gui/CommonPopups.h"
#include "view/gui/GameViewDirector.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/Labels.h"
#include "view/gui/RewardSlots.h"
#include "view/gui/ScrollList.h"
#include "view/screens/city/CityScene.h"
#include "view/screens/startup/AccountManagePopups.h"
#include "view/screens/startup/AccountPopups.h"
#include "view/screens/startup/PasswordPopups.h"
#include "view/screens/startup/RegisterPopups.h"
#include "view/screens/startup/SettingsPopup.h"

#include "server/UserInfo.h"
#include "system/GlobalConfig.h"
#include "system/LocalizationMgr.h"
#include "system/SoundMgr.h"

#include "kengine/Director.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// The settings live in a global object that outlasts each test, so the fixture saves them, lets
// the test change them and puts them back.
class SettingsPopupTest : public datatest::ScreenDataTest
{
protected:
    void SetUp() override
    {
        datatest::ScreenDataTest::SetUp();
        UseLocalBackend(m_store, [] { return Now(); });
        ASSERT_TRUE(Succeeds(m_mgr->CreateNewGameData("international03")));
        CGlobalConfig* config = CGlobalConfig::GetInstance();
        // A copy by value, so later changes through the reference that GetDeviceSettings returns
        // do not touch it.
        m_savedSettings = config->GetDeviceSettings();
        m_savedStore = config->GetKeyValueStore();
        // From here on, what the popup stores lands in m_store, where the tests can look for the
        // "device_settings" key.
        config->SetKeyValueStore(&m_store);
    }
    void TearDown() override
    {
        CGlobalConfig* config = CGlobalConfig::GetInstance();
        config->GetDeviceSettings() = m_savedSettings;
        // Has to happen before the fixture is destroyed, or the global object would keep a pointer
        // to a store that no longer exists.
        config->SetKeyValueStore(m_savedStore);
        m_screen.Stop();
        ReleaseLocalBackend();
        datatest::ScreenDataTest::TearDown();
    }
    // Callers must check for null, which means no settings popup is on top after the 40 frames.
    CSettingsPopup* Open(int view)
    {
        CSettingsPopup::TPopupInitInfo info;
        info.view = view;
        CSettingsPopup::ShowPopUp(info);
        Step(40);
        return Top<CSettingsPopup>();
    }
    // Collects the rows of one slot type and skips the others. A null popup or list gives an empty
    // vector, so a failed Open shows up as a wrong row count.
    template <class T> std::vector<T*> Rows(CSettingsPopup* popup)
    {
        std::vector<T*> rows;
        for (int i = 0; popup != nullptr && popup->GetList() != nullptr; ++i)
        {
            CBaseCCBSlot* row = popup->GetList()->GetElement(i);
            // The first null element marks the end of the list.
            if (row == nullptr)
                break;
            if (auto* typed = dynamic_cast<T*>(row))
                rows.push_back(typed);
        }
        // As the player sees them: from the top of the list down.
        std::stable_sort(rows.begin(), rows.end(),
                         [](const T* a, const T* b) { return a->getPosition().y > b->getPosition().y; });
        // The list keeps ownership of the rows; the pointers are good only while the popup stands.
        return rows;
    }

    MemoryStore m_store;
    CGlobalConfig::SDeviceSettings m_savedSettings;
    CVexaKeyValueStore* m_savedStore = nullptr;
};

TEST_F(SettingsPopupTest, TheMainMenuListsItsRowsInOrderAndTheVersion)
{
    CSettingsPopup* popup = Open(CSettingsPopup::eViewMain);
    ASSERT_NE(popup, nullptr);
    const std::vector<CSettingsSlot*> rows = Rows<CSettingsSlot>(popup);
    // The order on screen is not the order of the kinds: 3 and 4 stand before 2.
    const std::vector<std::pair<int, const char*>> expected = {
        {0, "##IDS_SETTINGS_ACCOUNT##"},       {1, "##IDS_SETTINGS_SOUND##"}, {3, "##IDS_SETTINGS_LANGUAGE##"},
        {4, "##IDS_SETTINGS_NOTIFICATIONS##"}, {2, "##IDS_SETTINGS_INFO##"},  {5, "##IDS_SETTINGS_TEAM##"}};
    // Stops here on a wrong count, since the loop indexes both vectors.
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        EXPECT_EQ(rows[i]->GetKind(), expected[i].first) << i;
        EXPECT_NE(kengine::TestDriver::findByLabelText(rows[i], Localized(expected[i].second)), nullptr) << i;
    }
    const CGlobalConfig::SVersionInfo& version = CGlobalConfig::GetInstance()->GetLocalConfig().m_clientVersion;
    ASSERT_NE(popup->GetVersionLabel(), nullptr);
    // The number follows the localized label directly, with no space added, as major.minor.patch.
    EXPECT_EQ(popup->GetVersionLabel()->getString(),
              Localized("##IDS_CLIENT_VERSION##") + std::to_string(version.m_major) + "." +
                  std::to_string(version.m_minor) + "." + std::to_string(version.m_patch));

    // Row 1 is the sound row.
    rows[1]->OnTouch();
    Step(40);
    // The sound view is a second settings popup on top of the first, not the same one switched
    // over.
    CSettingsPopup* sound = Top<CSettingsPopup>();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->GetView(), CSettingsPopup::eViewSound) << "a row opens its view over the menu";
}

TEST_F(SettingsPopupTest, LanguageRowsAreRadioButtonsAndTheChosenOneDoesNothing)
{
    CSettingsPopup* popup = Open(CSettingsPopup::eViewLanguage);
    const std::vector<CSettingsSwitchSlot*> rows = Rows<CSettingsSwitchSlot>(popup);
    ASSERT_EQ(rows.size(), 4u);
    std::vector<int> values;
    for (CSettingsSwitchSlot* row : rows)
        values.push_back(row->GetValue());
    // The rows from top to bottom carry the values 0, 1, 3, 2, so a row's index is not its
    // language: the last row is language 2.
    EXPECT_EQ(values, (std::vector<int>{0, 1, 3, 2}));
    ASSERT_TRUE(rows[0]->IsSelected()) << "English is the current language";

    rows[0]->OnTouch();
    Step(40);
    EXPECT_EQ(Top<CConfirmationPopup>(), nullptr) << "the chosen row asks nothing";

    rows[1]->OnTouch();
    Step(40);
    EXPECT_TRUE(rows[1]->IsSelected());
    EXPECT_FALSE(rows[0]->IsSelected()) << "one row of a kind at a time";
    // The choice moves to the touched row before the question is answered.
    EXPECT_EQ(popup->GetChosenLanguage(), 1);
    auto* confirm = Top<CConfirmationPopup>();
    ASSERT_NE(confirm, nullptr) << "a new language asks first";
    // The setting in memory changes with the touch as well; only the store waits for the accept.
    EXPECT_EQ(CGlobalConfig::GetInstance()->GetDeviceSettings().m_language, 1);
    EXPECT_EQ(m_store.GetStringForKey("device_settings", "<none>"), "<none>") << "stored only on accept";
}

TEST_F(SettingsPopupTest, ALanguageCancelledKeepsTheTextsAndOneAcceptedBuildsTheHubAgain)
{
    CSettingsPopup* popup = Open(CSettingsPopup::eViewLanguage);
    std::vector<CSettingsSwitchSlot*> rows = Rows<CSettingsSwitchSlot>(popup);
    ASSERT_EQ(rows.size(), 4u);
    rows[1]->OnTouch();
    Step(40);
    auto* confirm = Top<CConfirmationPopup>();
    ASSERT_NE(confirm, nullptr);
    // Cancelling undoes neither the mark nor the setting in memory. It only skips the store and
    // the reload of the texts.
    confirm->OnCancel(nullptr, 0);
    Step(40);
    EXPECT_EQ(m_localization.GetCurrentLanguage(), CLocalizationMgr::eLangEnglish) << "no reload on cancel";
    EXPECT_EQ(CGlobalConfig::GetInstance()->GetDeviceSettings().m_language, 1) << "kept for the next start";
    // The cancelled choice has not reached the store, so it lives only in the settings in memory.
    EXPECT_EQ(m_store.GetStringForKey("device_settings", "<none>"), "<none>");
    ASSERT_EQ(Top<CSettingsPopup>(), popup);

    // A cached layer, which the language change must not hand out again with the old texts.
    CGameViewDirector* director = CGameViewDirector::GetInstance();
    ASSERT_NE(director, nullptr);
    // Sets up a cache for one layer class, loads a layer of it and hands that layer back, so that
    // it lies in the cache when the language changes.
    director->_SetupCCBLayerCache(CLoginBasicPopup::kCCBClassName, 2);
    CBaseCCBLayer* spare = director->_LoadCCBByClass(CLoginBasicPopup::kCCBClassName, nullptr);
    ASSERT_NE(spare, nullptr);
    ASSERT_TRUE(director->_PushCCBLayerByClass(spare, CLoginBasicPopup::kCCBClassName));
    std::size_t cached = 0;
    for (const auto& cache : director->GetCaches())
        cached += cache.second.layers.size();
    // Makes sure there is something to drop; without it the zero count after the change would
    // prove nothing.
    ASSERT_GT(cached, 0u);
    popup->OnBackButton(nullptr, 0);
    Step(40);

    popup = Open(CSettingsPopup::eViewLanguage);
    rows = Rows<CSettingsSwitchSlot>(popup);
    ASSERT_EQ(rows.size(), 4u);
    // The last row is language 2, as the two checks after the accept expect.
    rows[3]->OnTouch();
    Step(40);
    confirm = Top<CConfirmationPopup>();
    ASSERT_NE(confirm, nullptr);
    // Accepting replaces the running scene, so popup, rows and confirm are not used after this
    // point.
    confirm->OnAccept(nullptr, 0);
    Step(40);
    EXPECT_EQ(CGlobalConfig::GetInstance()->GetDeviceSettings().m_language, 2);
    EXPECT_NE(m_store.GetStringForKey("device_settings", "<none>"), "<none>") << "stored at once";
    EXPECT_EQ(m_localization.GetCurrentLanguage(), 2) << "the texts are read again";
    cached = 0;
    for (const auto& cache : director->GetCaches())
        cached += cache.second.layers.size();
    // Counts the layers over all the caches, not only the one set up above.
    EXPECT_EQ(cached, 0u) << "every cached layer goes";
    EXPECT_NE(dynamic_cast<CCityScene*>(kengine::Director::getInstance()->getRunningScene()), nullptr)
        << "a new hub in place of the running scene";
}

TEST_F(SettingsPopupTest, TheCreditsRollAfterASecondAtAHundredPointsASecond)
{
    // Credits longer than the list's view.
    std::string credits = "Kestrova";
    // The first line and these 40 make the 41 rows expected below.
    for (int i = 0; i < 40; ++i)
        credits += "\nLine " + std::to_string(i);
    // Set before the popup opens, because the rows are built from this text.
    m_localization.SetText("##IDS_CREDITS##", credits);
    CSettingsPopup* popup = Open(CSettingsPopup::eViewCredits);
    ASSERT_NE(popup, nullptr);
    const std::vector<CTextSlot*> lines = Rows<CTextSlot>(popup);
    EXPECT_EQ(lines.size(), 41u) << "one row per line of the credits";
    // The container's y is negative while the top of the credits shows and rises to 0 at their
    // end.
    kengine::Node* container = popup->GetList()->GetScrollList()->getContainer();
    ASSERT_NE(container, nullptr);
    const kengine::Point start = container->getPosition();
    ASSERT_LT(start.y, 0.0f) << "the credits start at their top, below the view";
    // Time for the full height at a hundred points a second: a height of 820 takes 8.2 seconds.
    const float seconds = container->getContentSize().height / 100.0f;
    // Open waited 40 frames of the second already.
    Step(12);
    EXPECT_FLOAT_EQ(container->getPosition().y, start.y) << "still before the delay ends";
    // Now 112 frames have passed, about 52 of them after the delay, so the credits have rolled for
    // roughly 0.87 seconds.
    Step(60);
    const float moved = container->getPosition().y - start.y;
    EXPECT_GT(moved, 0.0f) << "rolling";
    // A roll longer than 1.1 seconds cannot be over yet, so the container must still be below 0.
    EXPECT_EQ(container->getPosition().y < 0.0f, seconds > 1.1f);
    // Steps the whole length again and ten frames more, although part of it has run. The roll must
    // stop at the end and not go past it.
    Step(static_cast<int>(seconds * 60.0f) + 10);
    EXPECT_FLOAT_EQ(container->getPosition().y, 0.0f) << "it ends at the bottom of the credits";
    EXPECT_FLOAT_EQ(container->getPosition().x, 0.0f);
}

TEST_F(SettingsPopupTest, MusicOffStopsAtOnceButOnlyTheCloseButtonStores)
{
    CSettingsPopup* popup = Open(CSettingsPopup::eViewSound);
    const std::vector<CSettingsToggleSlot*> rows = Rows<CSettingsToggleSlot>(popup);
    ASSERT_EQ(rows.size(), 2u);
    // Kind 0 is the music row.
    ASSERT_EQ(rows[0]->GetKind(), 0);
    // The setting and the row are both put on first, so the toggle is sure to switch off whatever
    // the saved settings held.
    CGlobalConfig::GetInstance()->GetDeviceSettings().m_audioMusic = true;
    rows[0]->SetState(true, true);
    rows[0]->OnToggle(nullptr, 0);
    EXPECT_FALSE(rows[0]->IsOn());
    EXPECT_FALSE(CGlobalConfig::GetInstance()->GetDeviceSettings().m_audioMusic);
    ASSERT_NE(CSoundMgr::GetInstance(), nullptr);
    // Checked with no frame in between: the sound manager hears of the switch inside OnToggle.
    EXPECT_FALSE(CSoundMgr::GetInstance()->IsMusicEnabled());
    EXPECT_NE(kengine::TestDriver::findByLabelText(rows[0], Localized("##IDS_CONFIG_OPTION_OFF##")), nullptr);

    popup->OnBackButton(nullptr, 0);
    Step(40);
    EXPECT_EQ(m_store.GetStringForKey("device_settings", "<none>"), "<none>") << "back stores nothing";
    // The change is still in memory after going back, so closing from a newly opened main menu is
    // enough to store it.
    CSettingsPopup* main = Open(CSettingsPopup::eViewMain);
    ASSERT_NE(main, nullptr);
    main->OnCloseButton(nullptr, 0);
    Step(40);
    EXPECT_NE(m_store.GetStringForKey("device_settings", "<none>"), "<none>");
}

// On this platform the notifications need no approval of the player: each row switches its own
// setting, without a question.
TEST_F(SettingsPopupTest, EachNotificationRowSwitchesItsOwnSetting)
{
    // A reference to the live settings, so what the test writes is what the popup reads when it
    // opens.
    CGlobalConfig::SDeviceSettings& settings = CGlobalConfig::GetInstance()->GetDeviceSettings();
    // Mixed starting values, so that a row showing another row's setting fails the first loop.
    settings.m_notifsCity = true;
    settings.m_notifsTeam = false;
    settings.m_notifsManage = true;
    CSettingsPopup* popup = Open(CSettingsPopup::eViewNotifications);
    ASSERT_NE(popup, nullptr);
    const std::vector<CSettingsToggleSlot*> rows = Rows<CSettingsToggleSlot>(popup);
    ASSERT_EQ(rows.size(), 3u);
    // Pointers into the live settings, in the order of the rows, so each read gives the current
    // value.
    bool* const values[3] = {&settings.m_notifsCity, &settings.m_notifsTeam, &settings.m_notifsManage};
    const char* const texts[3] = {"##IDS_CONFIG_PUSH_NOT_CITY##", "##IDS_CONFIG_PUSH_NOT_TEAM##",
                                  "##IDS_CONFIG_PUSH_NOT_MANAG##"};
    for (int i = 0; i < 3; ++i)
    {
        // The notification rows carry the kinds 3, 4 and 5.
        EXPECT_EQ(rows[i]->GetKind(), 3 + i) << i;
        EXPECT_NE(kengine::TestDriver::findByLabelText(rows[i], Localized(texts[i])), nullptr) << i;
        EXPECT_EQ(rows[i]->IsOn(), *values[i]) << i;
    }
    for (int i = 0; i < 3; ++i)
    {
        // Taken again for each row, since earlier toggles stay in force: true, false, true becomes
        // false, false, true, then false, true, true, then false, true, false.
        const bool before[3] = {*values[0], *values[1], *values[2]};
        rows[i]->OnToggle(nullptr, 0);
        Step(5);
        EXPECT_EQ(*values[i], !before[i]) << "row " << i << " switches its own setting";
        for (int j = 0; j < 3; ++j)
            if (j != i)
            {
                EXPECT_EQ(*values[j], before[j]) << "row " << i << " leaves " << j;
            }
        EXPECT_EQ(Top<CSettingsPopup>(), popup) << "nothing is asked";
    }
}

// One state of the account and the popup it must lead to.
struct AccountRowCase
{
    const char* name;
    bool emailLogin;
    // The e-mail address that waits for a code; empty when none does.
    const char* pending;
    // Tells the two kinds of code apart: true for a registration, false for a password reset.
    bool registration;
    const char* opens;
};

// An e-mail login wins even while a code is pending, as the first row shows. Without one, an empty
// address leads to the management popup whatever the flag, and otherwise the flag picks between
// the two code popups.
const AccountRowCase kAccountRows[] = {
    {"AnEmailLoginOpensMyAccount", true, "lerin@example.invalid", true, "myAccountPopup"},
    {"NoCodePendingOpensTheManagement", false, "", false, "loginCreateAccount01"},
    {"ARegistrationCodeOpensTheConfirmation", false, "lerin@example.invalid", true, "confirmRegisterPopup"},
    {"AResetCodeOpensTheCodePopup", false, "lerin@example.invalid", false, "changePassword"},
};

class SettingsAccountRow : public SettingsPopupTest, public ::testing::WithParamInterface<AccountRowCase>
{
};

TEST_P(SettingsAccountRow, OpensThePopupThatFitsTheAccount)
{
    const AccountRowCase& c = GetParam();
    // Both keys go into the store that SetUp gave to the global config, and must be there before
    // the row is used.
    m_store.SetValueForKey("emailConfirmationPending", c.pending);
    m_store.SetValueForKey("passwordConfirmationPending", c.registration);
    if (c.emailLogin)
        const_cast<VexaServer::CUserInfo&>(m_server->GetLoggedUserInfo())
            .m_authentications[VexaServer::CUserInfo::kAuthEmail]
            .m_strId = "lerin@example.invalid";
    CSettingsSlot::OnManageAcount(CSettingsSlot::eManageFromSettings);
    Step(40);
    auto* top = dynamic_cast<CBaseCCBLayer*>(m_scene->GetCurrentLayer());
    ASSERT_NE(top, nullptr);
    const std::string opened = dynamic_cast<CMyAccountPopup*>(top) != nullptr       ? "myAccountPopup"
                               : dynamic_cast<CAccountManagePopup*>(top) != nullptr ? "loginCreateAccount01"
                               : dynamic_cast<CConfirmRegisterPopup*>(top) != nullptr ? "confirmRegisterPopup"
                               : dynamic_cast<CChangePasswordWithCodePopup*>(top) != nullptr ? "changePassword"
                                                                                          : "other";
    EXPECT_EQ(opened, c.opens);
}

INSTANTIATE_TEST_SUITE_P(States, SettingsAccountRow, ::testing::ValuesIn(kAccountRows),
                         [](const ::testing::TestParamInfo<AccountRowCase>& info) { return info.param.name; });
} // namespace
