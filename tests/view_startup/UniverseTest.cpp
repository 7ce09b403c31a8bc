// The universe choice: the proposed universe by language and priority, the listed ones, the
// title's test row, the fused universes' change button and the occupancy texts.
#include "ScreenDataTest.h"

#include "view/gui/CustomButton.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/Labels.h"
#include "view/screens/startup/UniversePopups.h"
#include "view/screens/startup/AccountManagePopups.h"

#include "data/DataReader.h"
#include "system/GlobalConfig.h"
#include "system/ServersConfig.h"

#include <cjson/cJSON.h>

#include <algorithm>
#include <set>
#include <utility>
#include <string>
#include <vector>

namespace
{
// Checks which universe the welcome popup proposes, which ones the list popup shows and what both
// answer. The servers come from JSON text loaded into a configuration the fixture owns and
// installs as the global instance, so a test loads its list first and opens a popup afterwards.
// The choice travels back through latent results: a touched row answers the list, which updates
// the welcome popup's selection, and play answers the welcome popup itself. Two parameterized
// suites run tables of proposals and occupancy limits through the same fixture.
class UniverseTest : public datatest::ScreenDataTest
{
protected:
    void SetUp() override
    {
        datatest::ScreenDataTest::SetUp();
        // From here on the popups read the fixture's own server list instead of a shared one.
        CServersConfig::SetInstance(&m_servers);
    }
    void TearDown() override
    {
        // m_servers dies with the fixture, so the global pointer has to be cleared here or it
        // would dangle into the next test.
        CServersConfig::SetInstance(nullptr);
        // The setting lives in the global configuration and outlasts the fixture. Left on, it
        // would change the proposal and the change button in later tests.
        Settings().m_universeFussion = false;
        datatest::ScreenDataTest::TearDown();
    }
    static CGlobalConfig::SGameSettings& Settings()
    {
        return CGlobalConfig::GetInstance()->GetAppConfig().m_gameSettings;
    }
    // The servers list from its stored form: {"servers": [...]}.
    void Servers(const std::string& list)
    {
        cJSON* json = cJSON_Parse(("{\"servers\":" + list + "}").c_str());
        ASSERT_NE(json, nullptr) << list;
        // cJSON_Parse gives the tree to the caller, so it is freed right after loading. The
        // assertion above leaves only this helper when the text is malformed; the calling test
        // runs on with no list loaded.
        m_servers.LoadFromSnapshot(DataReader::HandlerOf(json));
        cJSON_Delete(json);
    }
    CUniverseJoinPopup* OpenJoin()
    {
        CUniverseJoinPopup::TPopupInitInfo info;
        // The answer is kept apart from the popup, because the tests read it after play has taken
        // the popup away.
        m_join = CUniverseJoinPopup::OpenPopup(info);
        Step(3);
        return Top<CUniverseJoinPopup>();
    }
    CUniverseSelectPopup* OpenList()
    {
        m_list = CUniverseSelectPopup::OpenPopup(CUniverseSelectPopup::TPopupInitInfo());
        Step(3);
        return Top<CUniverseSelectPopup>();
    }
    // The listed universes as the player sees them, top to bottom.
    static std::vector<std::string> Rows(const CUniverseSelectPopup* popup)
    {
        std::vector<std::pair<float, std::string>> rows;
        // The loop has no count to go by: it ends at the first element that is not a server row. A
        // missing list gives an empty vector.
        for (int i = 0; popup->GetList() != nullptr; ++i)
        {
            auto* row = dynamic_cast<CServerSlot*>(popup->GetList()->GetElement(i));
            if (row == nullptr)
                break;
            // World y grows upwards, so it is negated to sort the top row first: rows at y 300 and
            // 200 get the keys -300 and -200, and the one at 300 leads. This checks the order on
            // screen, not the order in which rows were added.
            rows.emplace_back(-kengine::TestDriver::worldRect(row).origin.y, row->GetUniverse());
        }
        std::stable_sort(rows.begin(), rows.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<std::string> ids;
        for (const auto& row : rows)
            ids.push_back(row.second);
        return ids;
    }
    static CServerSlot* Row(const CUniverseSelectPopup* popup, const std::string& id)
    {
        for (int i = 0; popup->GetList() != nullptr; ++i)
        {
            auto* row = dynamic_cast<CServerSlot*>(popup->GetList()->GetElement(i));
            // One exit serves both outcomes: the matching row, or null once the elements run out.
            // Callers have to check for null.
            if (row == nullptr || row->GetUniverse() == id)
                return row;
        }
        return nullptr;
    }

    CServersConfig m_servers;
    TVexaLatentResult<std::string>* m_join = nullptr;
    TVexaLatentResult<std::string>* m_list = nullptr;
};

// One server list and the set of acceptable answers. A set is needed because a tie is drawn, so
// more than one universe can be right.
struct ProposalCase
{
    const char* name;
    const char* servers;
    // Any of these may be proposed ("" when none fits).
    std::set<std::string> proposed;
};

// The games run with language 0 here. The table covers the order of the rules: an own-language
// universe of priority 1 beats an open one of priority 9, and an open one of priority 0 beats a
// foreign one of priority 9. Priority decides only among universes of the same standing, as 7 over
// 5 in the first case.
const ProposalCase kProposals[] = {
    {"TheBestPriorityWins",
     R"([{"id":"en-a","language":0,"priority":5},{"id":"en-b","language":0,"priority":7},{"id":"en-c","language":0,"priority":5}])",
     {"en-b"}},
    {"ATieIsDrawn", R"([{"id":"en-a","language":0,"priority":7},{"id":"en-b","language":0,"priority":7}])",
     {"en-a", "en-b"}},
    {"TheLanguageBeatsAnOpenUniverse",
     R"([{"id":"all","language":99999,"priority":9},{"id":"en-a","language":0,"priority":1}])", {"en-a"}},
    {"AnOpenUniverseWhenNoneSpeaksIt",
     R"([{"id":"es-a","language":1,"priority":9},{"id":"all","language":99999,"priority":1}])", {"all"}},
    {"MinusOneIsOpenToo", R"([{"id":"es-a","language":1,"priority":9},{"id":"any","language":-1,"priority":0}])",
     {"any"}},
    {"AHiddenUniverseCanBeProposed", R"([{"id":"en-h","language":0,"priority":3,"hidden":true}])", {"en-h"}},
    {"NothingFits", R"([{"id":"es-a","language":1,"priority":9}])", {""}},
};

class UniverseProposal : public UniverseTest, public ::testing::WithParamInterface<ProposalCase>
{
};

TEST_P(UniverseProposal, FollowsTheLanguageThenThePriority)
{
    const ProposalCase& c = GetParam();
    Servers(c.servers);
    CUniverseJoinPopup* join = OpenJoin();
    ASSERT_NE(join, nullptr);
    // Copied while the popup is open, since it is compared again after play has closed it.
    const std::string selected = join->GetSelected();
    EXPECT_EQ(c.proposed.count(selected), 1u) << selected;
    // This call draws again and may differ from the selection on a tie: en-a selected and en-b
    // drawn here both pass. That is why it is compared with the set and not with the selected
    // universe.
    EXPECT_EQ(c.proposed.count(join->GetDefaultServer(0)), 1u) << "every draw stays among the best";
    EXPECT_EQ(join->GetCurrentLabel()->getString(), Localized("##IDS_JOIN_UNIVERSE_NOW##") + " " + selected);
    // Play answers the proposal and takes the popup away.
    join->OnPlay(nullptr, 0);
    Step(3);
    ASSERT_TRUE(m_join->IsSucceeded());
    EXPECT_EQ(m_join->GetResult(), selected);
    EXPECT_EQ(Top<CUniverseJoinPopup>(), nullptr);
}

// The case name becomes part of the test name, so it has to be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Servers, UniverseProposal, ::testing::ValuesIn(kProposals),
                         [](const ::testing::TestParamInfo<ProposalCase>& info) { return info.param.name; });

TEST_F(UniverseTest, HiddenUniversesAreNeverListed)
{
    Servers(R"([{"id":"en-a"},{"id":"en-h","hidden":true},{"id":"es-a","language":1}])");
    CUniverseSelectPopup* popup = OpenList();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Rows(popup), (std::vector<std::string>{"en-a", "es-a"}));
}

TEST_F(UniverseTest, OnlyTheEleventhTitleTapInARowListsTheTestUniverseAndOnlyOnce)
{
    Servers(R"([{"id":"en-a"}])");
    CUniverseSelectPopup* popup = OpenList();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->GetTitleLabel(), nullptr);
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(kengine::TestDriver::tap(popup->GetTitleLabel()));
    // A touch elsewhere breaks the row.
    kengine::TestDriver::tapAt(kengine::Point(2.0f, 2.0f));
    // This tap starts a new row of taps at one. The ten that follow make eleven, which is when the
    // test universe appears.
    ASSERT_TRUE(kengine::TestDriver::tap(popup->GetTitleLabel()));
    EXPECT_EQ(Rows(popup), std::vector<std::string>{"en-a"}) << "ten taps, a break, one tap";

    for (int i = 0; i < 10; ++i)
        kengine::TestDriver::tap(popup->GetTitleLabel());
    EXPECT_EQ(Rows(popup), (std::vector<std::string>{"en-a", "qa00"})) << "the 11th tap in a row";
    // Fifteen more taps would be enough to reach eleven a second time if the count started over,
    // so a second qa00 row would show.
    for (int i = 0; i < 15; ++i)
        kengine::TestDriver::tap(popup->GetTitleLabel());
    EXPECT_EQ(Rows(popup), (std::vector<std::string>{"en-a", "qa00"})) << "added once";

    // Picking a row answers its universe.
    CServerSlot* row = Row(popup, "qa00");
    ASSERT_NE(row, nullptr);
    // The touch handler is called directly, so the row does not have to be inside the visible part
    // of the list.
    row->OnTouch();
    Step(3);
    ASSERT_TRUE(m_list->IsSucceeded());
    EXPECT_EQ(m_list->GetResult(), "qa00");
}

TEST_F(UniverseTest, WithFusedUniversesTheChangeButtonActsFromItsTwentiethPress)
{
    Settings().m_universeFussion = true;
    Servers(R"([{"id":"en-a","priority":9}])");
    CUniverseJoinPopup* join = OpenJoin();
    ASSERT_NE(join, nullptr);
    // With fused universes the proposal does not follow the loaded list: en-a has priority 9 and
    // is still passed over, and the label that would name the universe stays hidden.
    EXPECT_EQ(join->GetSelected(), "international00");
    EXPECT_FALSE(join->GetCurrentLabel()->isVisible());
    for (int i = 0; i < 19; ++i)
        join->OnChangeUniverse(nullptr, 0);
    Step(3);
    EXPECT_EQ(Top<CUniverseJoinPopup>(), join) << "19 presses do nothing visible";
    EXPECT_FALSE(join->GetCurrentLabel()->isVisible());
    // The twentieth press in all. It shows the label and opens the list in the same go.
    join->OnChangeUniverse(nullptr, 0);
    Step(3);
    CUniverseSelectPopup* list = Top<CUniverseSelectPopup>();
    ASSERT_NE(list, nullptr) << "the 20th opens the list";
    EXPECT_TRUE(join->GetCurrentLabel()->isVisible());
    dynamic_cast<CServerSlot*>(list->GetList()->GetElement(0))->OnTouch();
    Step(3);
    EXPECT_EQ(join->GetSelected(), "en-a");
    // After a pick the universe follows the text directly, without the space that the first
    // proposal has between them.
    EXPECT_EQ(join->GetCurrentLabel()->getString(), Localized("##IDS_JOIN_UNIVERSE_NOW##") + "en-a");
}

TEST_F(UniverseTest, ClosingTheListKeepsTheSelection)
{
    Servers(R"([{"id":"en-a","priority":9},{"id":"en-b","priority":1}])");
    CUniverseJoinPopup* join = OpenJoin();
    ASSERT_NE(join, nullptr);
    join->OnChangeUniverse(nullptr, 0);
    Step(3);
    CUniverseSelectPopup* list = Top<CUniverseSelectPopup>();
    ASSERT_NE(list, nullptr);
    list->OnClose(nullptr, 0);
    Step(3);
    // The welcome popup opened this list itself, so the fixture holds no result for it and the
    // class's static one is read. Closing without a pick counts as a failure, and the welcome
    // popup then keeps en-a, its proposal by priority 9 over 1.
    EXPECT_TRUE(CUniverseSelectPopup::ms_openLResult.IsFailed());
    EXPECT_EQ(Top<CUniverseJoinPopup>(), join);
    EXPECT_EQ(join->GetSelected(), "en-a");
}

struct OccupancyCase
{
    const char* name;
    int activeUsers;
    const char* text;
};

// The limits 10000, 30000 and 35000 belong to the higher level. Each is tested at the limit and
// one below it: 9999 is low and 10000 medium, 34999 is high and 35000 full.
const OccupancyCase kOccupancies[] = {
    {"Empty", 0, "##IDS_OCCUPANCY_LOW##"},
    {"BelowMedium", 9999, "##IDS_OCCUPANCY_LOW##"},
    {"Medium", 10000, "##IDS_OCCUPANCY_MEDIUM##"},
    {"BelowHigh", 29999, "##IDS_OCCUPANCY_MEDIUM##"},
    {"High", 30000, "##IDS_OCCUPANCY_HIGH##"},
    {"BelowFull", 34999, "##IDS_OCCUPANCY_HIGH##"},
    {"ExactlyFull", 35000, "##IDS_OCCUPANCY_FULL##"},
    {"AboveFull", 90000, "##IDS_OCCUPANCY_FULL##"},
};

class Occupancy : public UniverseTest, public ::testing::WithParamInterface<OccupancyCase>
{
};

TEST_P(Occupancy, TheRowShowsTheLevelOfItsActivePlayers)
{
    const OccupancyCase& c = GetParam();
    // The limits are checked on the bare function first, then on a row built from server data, so
    // a failure tells a wrong limit from a value lost on the way to the label.
    EXPECT_STREQ(CServerSlot::OccupancyTextId(static_cast<float>(c.activeUsers)), c.text);
    // For 9999 this builds [{"id":"en-a","activeUsers":9999}].
    Servers(R"([{"id":"en-a","activeUsers":)" + std::to_string(c.activeUsers) + "}]");
    CUniverseSelectPopup* popup = OpenList();
    ASSERT_NE(popup, nullptr);
    auto* row = dynamic_cast<CServerSlot*>(popup->GetList()->GetElement(0));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetOccupancyLabel()->getString(), Localized(c.text));
    // The entry gives no language, and its row still reads English.
    EXPECT_EQ(row->GetLanguageLabel()->getString(), Localized("##IDS_CONFIG_LANG_ENGLISH##"));
}

INSTANTIATE_TEST_SUITE_P(ActivePlayers, Occupancy, ::testing::ValuesIn(kOccupancies),
                         [](const ::testing::TestParamInfo<OccupancyCase>& info) { return info.param.name; });

// Each row names its universe's language; a number the game has no name for reads English.
TEST_F(UniverseTest, TheRowsNameTheirLanguages)
{
    Servers(R"([{"id":"u0","language":0},{"id":"u1","language":1},{"id":"u2","language":2},)"
            R"({"id":"u3","language":3},{"id":"u7","language":7},{"id":"all","language":99999}])");
    CUniverseSelectPopup* popup = OpenList();
    ASSERT_NE(popup, nullptr);
    const std::pair<const char*, const char*> kNames[] = {
        {"u0", "##IDS_CONFIG_LANG_ENGLISH##"}, {"u1", "##IDS_CONFIG_LANG_SPANISH##"},
        {"u2", "##IDS_CONFIG_LANG_CHINESE##"}, {"u3", "##IDS_CONFIG_LANG_GERMAN##"},
        {"u7", "##IDS_CONFIG_LANG_ENGLISH##"}, {"all", "##IDS_CONFIG_LANG_ENGLISH##"}};
    // Rows are looked up by universe and not by position, so the test does not depend on how the
    // list is sorted.
    for (const auto& name : kNames)
    {
        CServerSlot* row = Row(popup, name.first);
        ASSERT_NE(row, nullptr) << name.first;
        EXPECT_EQ(row->GetLanguageLabel()->getString(), Localized(name.second)) << name.first;
    }
}

// The welcome popup's buttons: play with its title, the change button without a sound, and the
// login button, which opens the account association.
TEST_F(UniverseTest, TheWelcomeButtonsPlayChangeSilentlyAndLogIn)
{
    Servers(R"([{"id":"en-a","priority":9}])");
    CUniverseJoinPopup* join = OpenJoin();
    ASSERT_NE(join, nullptr);
    auto* play = dynamic_cast<CCustomButton*>(join->GetMember("playButton"));
    auto* change = dynamic_cast<CCustomButton*>(join->GetMember("ButtonservidorCambiar"));
    auto* login = dynamic_cast<CCustomButton*>(join->GetMember("loginBtn"));
    // A member that is missing or of another type gives null through the cast, so all three are
    // checked before use.
    ASSERT_TRUE(play != nullptr && change != nullptr && login != nullptr);
    EXPECT_EQ(play->GetTitle(), Localized("##IDS_BT_PLAY##"));
    EXPECT_TRUE(change->GetReleaseSound().empty()) << "muted";
    EXPECT_FALSE(login->GetReleaseSound().empty());
    login->onEventTouchUpInside(login, kengine::kControlEventTouchUpInside);
    Step(3);
    EXPECT_NE(Top<CAccountAssociatePopup>(), nullptr);
    // Associating an account is a side path. The choice is answered later by play, so the pending
    // result must not be completed here.
    EXPECT_TRUE(m_join->IsPending()) << "the login leaves the choice open";
}
} // namespace
