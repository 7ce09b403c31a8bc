// The favourite-team list over teams stored on the local backend: its pages of 12 by fans and
// their buttons, the search by team id as plain text, the not-found panel and a failing query;
// the choice popup (free for a first team, one change item for a change, the shop without one,
// one popup at a time) and the reminder that leads to the list over the own profile.
#include "AssocScreenFixture.h"

#include "data/FavoriteTeamData.h"
#include "data/GamePlayerData.h"
#include "view/gui/CCBTextInput.h"
#include "view/gui/CommonPopups.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/Labels.h"
#include "view/gui/ListPopUp.h"
#include "view/gui/ScrollList.h"
#include "view/screens/city/ScreenHeaders.h"
#include "view/screens/profile/FavTeamScreens.h"
#include "view/screens/profile/ProfileTabs.h"
#include "support/LogCapture.h"
#include "support/NodeChecks.h"

#include "kengine/ControlButton.h"
#include "kengine/TestDriver.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
// Item id of the change item whose amount the tests set and read back; it is both what the popup
// spends and what the shop is offered for.
constexpr int kChangeItem = 137;

// Drives the screens by calling their button handlers directly and then stepping frames, because
// queries, saves and layer changes finish over later frames. State is read back from the layout's
// named members and the local player's data. Most helpers accept a null list or a missing member
// and return an empty answer, so the calling test decides whether that is fatal.
class FavTeamScreensTest : public AssocScreenTest
{
protected:
    void SetUp() override
    {
        AssocScreenTest::SetUp();
        // Comes after the base SetUp because m_server belongs to the inherited fixture.
        m_server->RegisterEntityType("favTeamData", true, false);
    }
    void TearDown() override
    {
        // The two results are static and outlive a test. One left pending, for instance when an
        // ASSERT returns while a popup is open, would carry over into the next test, where a popup
        // counts as already open and a new one is refused. Results that are already finished keep
        // their status.
        for (TVexaLatentResult<bool>* shared : {&CFavTeamPopUp::ms_inputLResult, &CFavTeamReminderPopUp::ms_inputLResult})
            if (shared->IsPending())
            {
                shared->SetErrorCode(-1);
                shared->SetStatus(eLatentFailed);
            }
        AssocScreenTest::TearDown();
    }
    // A football team, its shield of those profile-item layers.
    void Team(const std::string& id, const std::string& name, int fans, const std::vector<int>& shield = {})
    {
        // Each layer starts with a comma because it is appended after teamName inside the profile
        // object. The shield {7711, 7713} gives
        // ,"shieldItem0":{"pII":7711},"shieldItem1":{"pII":7713}, and the count 2 is then put in
        // front.
        std::string layers;
        for (std::size_t i = 0; i < shield.size(); ++i)
            layers += ",\"shieldItem" + std::to_string(i) + "\":{\"pII\":" + std::to_string(shield[i]) + "}";
        // Without a shield the count is left out altogether, not written as 0, so the profile
        // holds just the name.
        if (!shield.empty())
            layers = ",\"numShieldElements\":" + std::to_string(shield.size()) + layers;
        // The teamId comes from the same function as the program's own, so searches and the
        // taken-name check compare like with like. Id and name go into the JSON unescaped: a quote
        // or backslash in either would break the entity.
        Store("favTeamData", "{\"id\":\"" + id + "\",\"teamId\":\"" + CFavoriteTeamData::GetIdFromTeamName(name) +
                                 "\",\"fans\":" + std::to_string(fans) + ",\"profile\":{\"teamName\":\"" + name +
                                 "\"" + layers + "}}");
    }
    // "Team 01" (1 fan) to "Team NN" (NN fans).
    void Teams(int count)
    {
        // Fans equal the number, so the order by fans is the reverse of the numbering: with 25
        // teams, "Team 25" comes first and "Team 01" last.
        for (int i = 1; i <= count; ++i)
        {
            // Two digits keep the names equally long, and they matter to the search: "Team 02"
            // does not contain what "Team 2" looks for. The entity ids stay unpadded, as in ft-2.
            char name[16];
            std::snprintf(name, sizeof name, "Team %02d", i);
            Team("ft-" + std::to_string(i), name, i);
        }
    }
    // Returns after enough frames for the count and the first page to arrive. A null list is
    // recorded as a failure but still returned, so callers assert on it before using it.
    CFavTeamListLayer* OpenList(bool fromReminder = false)
    {
        CFavTeamListLayer* list = CFavTeamListLayer::Open(fromReminder);
        EXPECT_NE(list, nullptr);
        Step(60);
        return list;
    }
    // Null when the list or its inner generic list is missing; Names and Row both rely on this
    // instead of checking each level themselves.
    static CScrollList* Rows(CFavTeamListLayer* list)
    {
        return list != nullptr && list->GetList() != nullptr ? list->GetList()->GetScrollList() : nullptr;
    }
    // The rows' team names from the top (the list keeps its newest row first).
    std::vector<std::string> Names(CFavTeamListLayer* list) const
    {
        std::vector<std::string> names;
        CScrollList* rows = Rows(list);
        // Runs from the highest index down to 0 to turn the stored order into the order on screen.
        // Without rows it starts at -1 and the result stays empty.
        for (int i = rows != nullptr ? rows->GetNumElements() - 1 : -1; i >= 0; --i)
            names.push_back(LabelText(rows->GetElement(i), "equipoFavLbl"));
        return names;
    }
    // Compares the visible name, so it finds a team only while its page is the one shown. The
    // result is also null if the matching element is not a CFavTeamSlot.
    CFavTeamSlot* Row(CFavTeamListLayer* list, const std::string& name) const
    {
        CScrollList* rows = Rows(list);
        for (int i = 0; rows != nullptr && i < rows->GetNumElements(); ++i)
            if (LabelText(rows->GetElement(i), "equipoFavLbl") == name)
                return dynamic_cast<CFavTeamSlot*>(rows->GetElement(i));
        return nullptr;
    }
    // First, previous, next and last: enabled, with the pressed look exactly when disabled.
    static std::vector<bool> Pager(CFavTeamListLayer* list)
    {
        // Both arrays are matched by index: the button at i belongs to the pressed sprite at i.
        // This order is also the order of the returned flags, so {false, false, true, true} means
        // that only forward paging is possible.
        const char* const buttons[] = {"CCControlButtonIzqFin", "CCControlButtonIzq", "CCControlButtonDer",
                                       "CCControlButtonDerFin"};
        const char* const pressed[] = {"CCSpriteIzqFinPressed", "CCSpriteIzqPressed", "CCSpriteDerPressed",
                                       "CCSpriteDerFinPressed"};
        std::vector<bool> enabled;
        for (int i = 0; i < 4; ++i)
        {
            auto* button = dynamic_cast<kengine::ControlButton*>(list->GetMember(buttons[i]));
            kengine::Node* look = list->GetMember(pressed[i]);
            // A missing button counts as disabled. If its pressed sprite is missing too, the check
            // below fails, so a renamed pair does not pass as a disabled one.
            const bool on = button != nullptr && button->isEnabled();
            EXPECT_EQ(look != nullptr && look->isVisible(), !on) << pressed[i];
            enabled.push_back(on);
        }
        return enabled;
    }
    // A layout member, or the sub-layout its holder node holds.
    template <class T> static T* Sub(CBaseCCBLayer* layer, const std::string& name)
    {
        // The member itself is tried first, then the first child of the node with that name; later
        // children are not looked at. Null if neither has the type T.
        kengine::Node* node = layer->GetMember(name);
        if (T* member = dynamic_cast<T*>(node))
            return member;
        return node != nullptr && !node->getChildren().empty() ? dynamic_cast<T*>(node->getChildren().front()) : nullptr;
    }
    static bool BackLocked(CFavTeamListLayer* list)
    {
        auto* back = Sub<CHeaderCompBack>(list, "headerBack");
        EXPECT_NE(back, nullptr);
        // A missing back header is reported above and then counts as locked, which avoids a null
        // access.
        return back == nullptr || back->m_bBlocked;
    }
    void Search(CFavTeamListLayer* list, const std::string& text)
    {
        auto* input = Sub<CCCBTextInput>(list, "searchInput");
        ASSERT_NE(input, nullptr);
        input->SetString(text);
        // The lock is checked before any frame is stepped, since the query is still open at that
        // point. After the frames the lock must be gone whether the query succeeded or failed; the
        // failing-page test uses this helper as well.
        list->OnSearch(nullptr, 0);
        EXPECT_TRUE(BackLocked(list)) << "locked while the query runs";
        Step(60);
        EXPECT_FALSE(BackLocked(list));
    }
    // Gives the entity id, such as "ft-a", not the teamId made from the name; empty while the
    // player has no team.
    std::string FavTeamId() const
    {
        const CFavoriteTeamData* team = CGamePlayerData::GetLocalPlayerData()->GetFavTeam();
        return team != nullptr ? team->GetId() : std::string();
    }
    int Items() const { return CGamePlayerData::GetLocalPlayerData()->GetItemAmount(kChangeItem); }
    // Touches the team's row and answers its popup with accept or apply.
    void Choose(CFavTeamListLayer* list, const std::string& name)
    {
        CFavTeamSlot* row = Row(list, name);
        ASSERT_NE(row, nullptr) << name;
        row->OnTouch();
        Step(10);
        auto* popup = Top<CFavTeamPopUp>();
        ASSERT_NE(popup, nullptr);
        // The visible button tells which case the popup is in: accept for a first team, apply for
        // a change. On the apply path the player must already own a change item, otherwise the
        // shop opens and the team stays as it was.
        if (Shown(popup, "aceptarBtn"))
            popup->OnAccept(nullptr, 0);
        else
            popup->OnApply(nullptr, 0);
        Step(120);
    }
};

TEST_F(FavTeamScreensTest, TwentyFiveTeamsMakeThreePagesByFansWithTheirButtons)
{
    // 25 teams at 12 a page make pages of 12, 12 and 1.
    Teams(25);
    // Opened without OpenList, which would step the frames and so miss the lock during the count.
    CFavTeamListLayer* list = CFavTeamListLayer::Open(false);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(BackLocked(list)) << "locked while the teams are counted";
    Step(60);
    EXPECT_FALSE(BackLocked(list));
    EXPECT_EQ(list->GetPageCount(), 3);
    EXPECT_TRUE(Shown(list, "nodeBuscar"));
    EXPECT_FALSE(Shown(list, "nodeBuscarCrear"));

    struct SStep
    {
        // Null for the first entry, which checks the page that opening the list has already
        // loaded.
        void (CFavTeamListLayer::*press)(kengine::Object*, unsigned int);
        int page;
        std::string first;
        int rows;
        std::vector<bool> pager;
    };
    // Each step starts from the page the one before it left, so the order matters. Page 0 holds
    // Team 25 to 14, page 1 Team 13 to 02 and page 2 just Team 01. The end pages switch off the
    // two buttons that would lead beyond them.
    const SStep steps[] = {{nullptr, 0, "Team 25", 12, {false, false, true, true}},
                           {&CFavTeamListLayer::OnNext, 1, "Team 13", 12, {true, true, true, true}},
                           {&CFavTeamListLayer::OnLast, 2, "Team 01", 1, {true, true, false, false}},
                           {&CFavTeamListLayer::OnPrevious, 1, "Team 13", 12, {true, true, true, true}},
                           {&CFavTeamListLayer::OnFirst, 0, "Team 25", 12, {false, false, true, true}}};
    for (const SStep& s : steps)
    {
        if (s.press != nullptr)
        {
            (list->*s.press)(nullptr, 0);
            EXPECT_EQ(Pager(list), (std::vector<bool>{false, false, false, false})) << "disabled while a page loads";
            Step(60);
        }
        EXPECT_EQ(list->GetPage(), s.page);
        const std::vector<std::string> names = Names(list);
        ASSERT_EQ(static_cast<int>(names.size()), s.rows) << "page " << s.page;
        EXPECT_EQ(names.front(), s.first) << "page " << s.page;
        EXPECT_EQ(Pager(list), s.pager) << "page " << s.page;
    }
    // Looks for the number inside the label's text, so wording around it does not matter.
    EXPECT_EQ(LabelText(Row(list, "Team 25"), "fansLbl").find("25") != std::string::npos, true);
}

struct SSearchCase
{
    // Becomes part of the test's name, so it may hold only characters GoogleTest accepts there: no
    // blanks or punctuation.
    const char* name;
    const char* text;
    // The expected rows from the top, most fans first; empty means that the not-found panel is
    // expected.
    std::vector<std::string> found;
};

class FavTeamSearch : public FavTeamScreensTest, public ::testing::WithParamInterface<SSearchCase>
{
};

TEST_P(FavTeamSearch, TheTextsTeamIdIsLookedForAsPlainTextAnywhere)
{
    const SSearchCase& c = GetParam();
    // The stored teams include near misses. Read as a regular expression, the dots of "F.C. Norte"
    // would also match "FxCx Norte", and "Star*" would match "Stan United", because r* accepts no
    // r at all. "Red X Lions" has the most fans, so it would stand on top if the words were
    // matched separately.
    Team("ft-rl", "Red Lions", 9);
    Team("ft-trl", "The Red Lions FC", 12);
    Team("ft-rxl", "Red X Lions", 30);
    Team("ft-fcn", "F.C. Norte", 5);
    Team("ft-fxn", "FxCx Norte", 7);
    Team("ft-star", "Star* Club", 3);
    Team("ft-stan", "Stan United", 4);
    CFavTeamListLayer* list = OpenList();
    ASSERT_NE(list, nullptr);
    Search(list, c.text);
    EXPECT_EQ(Names(list), c.found);
    EXPECT_EQ(Shown(list, "nodeBuscarCrear"), c.found.empty()) << "the not-found panel";
    EXPECT_EQ(Shown(list, "nodeBuscar"), !c.found.empty());
    if (c.found.empty())
    {
        // Going back swaps the two panels without a new query, so no frames are stepped before the
        // check.
        list->OnBackToSearch(nullptr, 0);
        EXPECT_TRUE(Shown(list, "nodeBuscar"));
        EXPECT_FALSE(Shown(list, "nodeBuscarCrear"));
    }
}

// "Red Lions" is also found inside "The Red Lions FC", which stands first with 12 fans against 9.
INSTANTIATE_TEST_SUITE_P(
    Texts, FavTeamSearch,
    ::testing::Values(SSearchCase{"CapitalsAndBlanksDoNotCount", "Red Lions", {"The Red Lions FC", "Red Lions"}},
                      SSearchCase{"ADotIsOnlyADot", "F.C. Norte", {"F.C. Norte"}},
                      SSearchCase{"AnAsteriskIsOnlyAnAsterisk", "Star*", {"Star* Club"}},
                      SSearchCase{"NothingFoundShowsTheNotFoundPanel", "nobody", {}}),
    [](const ::testing::TestParamInfo<SSearchCase>& info) { return info.param.name; });

TEST_F(FavTeamScreensTest, AfterASearchThePagesAreStillThoseOfTheWholeList)
{
    Teams(25);
    CFavTeamListLayer* list = OpenList();
    ASSERT_NE(list, nullptr);
    // Leaves page 0 first, so that the return to it by the search can be seen.
    list->OnNext(nullptr, 0);
    Step(60);
    Search(list, "Team 2");
    EXPECT_EQ(list->GetPage(), 0) << "a search starts on the first page";
    // "Team 2" matches Team 20 to 25. "Team 02" is not among them, because a 0 stands between the
    // word and the 2.
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Team 25", "Team 24", "Team 23", "Team 22", "Team 21", "Team 20"}));
    // Six hits would fit on one page, yet the count stays that of the 25 teams, and so the next
    // button stays enabled.
    EXPECT_EQ(list->GetPageCount(), 3);
    EXPECT_EQ(Pager(list), (std::vector<bool>{false, false, true, true}));
    // Paging drops the search text: the page after the hits is page 1 of the unfiltered list.
    list->OnNext(nullptr, 0);
    Step(60);
    EXPECT_EQ(list->GetPage(), 1);
    const std::vector<std::string> names = Names(list);
    ASSERT_EQ(names.size(), 12u);
    EXPECT_EQ(names.front(), "Team 13") << "the whole list's second page";
}

TEST_F(FavTeamScreensTest, AFailingPageShowsTheNotFoundPanelAndKeepsTheRows)
{
    Teams(3);
    CFavTeamListLayer* list = OpenList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(Names(list).size(), 3u);
    // Created before the failing query, so that it catches the message the query logs.
    testsupport::LogCapture log;
    // One error code fails one query; the second search below is answered normally again without
    // resetting anything.
    m_server->m_failFindOf["favTeamData"] = {500};
    Search(list, "Team");
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Team 03", "Team 02", "Team 01"})) << "the rows stay";
    EXPECT_TRUE(Shown(list, "nodeBuscarCrear"));
    EXPECT_FALSE(Shown(list, "nodeBuscar"));
    EXPECT_EQ(log.Count("the teams could not be read (500)"), 1);
    // The next query answers again.
    Search(list, "Team 02");
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Team 02"}));
    EXPECT_TRUE(Shown(list, "nodeBuscar"));
}

TEST_F(FavTeamScreensTest, AnEmptyBackendGivesOnePageWithoutRowsAndTheCreateButton)
{
    CFavTeamListLayer* list = OpenList();
    ASSERT_NE(list, nullptr);
    // The page count does not drop to 0 without teams. The single page is both first and last,
    // which is why the whole pager is disabled.
    EXPECT_EQ(list->GetPageCount(), 1);
    EXPECT_TRUE(Names(list).empty());
    EXPECT_TRUE(Shown(list, "nodeBuscarCrear")) << "nothing found: the not-found panel with its create button";
    EXPECT_EQ(Pager(list), (std::vector<bool>{false, false, false, false}));
    list->OnCreate(nullptr, 0);
    Step(20);
    EXPECT_NE(Top<CCreateFavTeamLayer>(), nullptr);
}

TEST_F(FavTeamScreensTest, TheFirstTeamIsFreeAChangeCostsOneItemAndWithoutOneTheShopOpens)
{
    Team("ft-a", "Farola Azul", 4);
    Team("ft-b", "Niebla Roja", 2);
    CGamePlayerData* player = CGamePlayerData::GetLocalPlayerData();
    // Clears whatever amount the player starts with, so that the counts below are exact.
    player->RemoveItems(kChangeItem, Items());
    ASSERT_EQ(FavTeamId(), "");

    CFavTeamListLayer* list = OpenList();
    ASSERT_NE(list, nullptr);
    Row(list, "Farola Azul")->OnTouch();
    Step(10);
    auto* popup = Top<CFavTeamPopUp>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(LabelText(popup, "equipoFavLbl"), "Farola Azul");
    EXPECT_TRUE(Shown(popup, "aceptarBtn")) << "without a team: the free button";
    EXPECT_FALSE(Shown(popup, "itemBtn"));
    popup->OnAccept(nullptr, 0);
    Step(120);
    EXPECT_EQ(FavTeamId(), "ft-a");
    EXPECT_EQ(Items(), 0);
    EXPECT_EQ(Top<CFavTeamListLayer>(), nullptr) << "the popup and the list are closed";

    // With a team and no change item: the shop, and nothing changes.
    list = OpenList();
    ASSERT_NE(list, nullptr);
    Row(list, "Niebla Roja")->OnTouch();
    Step(10);
    popup = Top<CFavTeamPopUp>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Shown(popup, "itemBtn")) << "with a team: the paid button";
    EXPECT_FALSE(Shown(popup, "aceptarBtn"));
    popup->OnApply(nullptr, 0);
    Step(20);
    EXPECT_NE(Top<CListPopUp>(), nullptr) << "the shop list of change items";
    EXPECT_EQ(FavTeamId(), "ft-a");
    // The typed null selects the overload that takes a layer. The shop list on top is what closes,
    // and the popup below it becomes the top layer again.
    m_scene->PopLayer(static_cast<kengine::Layer*>(nullptr));
    Step(20);
    ASSERT_EQ(Top<CFavTeamPopUp>(), popup) << "the popup stays";

    // Two items rather than one, so that a change that spends one (2 to 1) differs from one that
    // takes them all.
    player->AddItems(kChangeItem, 2, -1, "");
    // The popup that led to the shop is used again: it looks at the item amount on each press, not
    // just when it opens.
    popup->OnApply(nullptr, 0);
    Step(120);
    EXPECT_EQ(FavTeamId(), "ft-b");
    EXPECT_EQ(Items(), 1) << "one change item spent";
    EXPECT_EQ(Top<CFavTeamListLayer>(), nullptr);
}

// A team's row draws its shield; once chosen, the own profile's favourite-team row follows with
// the team's name and shield.
TEST_F(FavTeamScreensTest, ARowDrawsItsTeamsShieldAndTheChosenTeamShowsOnTheOwnProfilesRow)
{
    // The names under which the shield layers are expected to be drawn: the checks below tie 7711
    // to shield_base, 7712 to shield_band and 7713 to shield_star.
    testsupport::AddBlankFrames({"shield_base", "shield_band", "shield_star"});
    Team("ft-a", "Farola Azul", 4, {7711, 7713});
    Team("ft-b", "Niebla Roja", 2, {7712});
    auto* own = CBaseCCBLayer::TakeLayer<CFavTeamCustomizeSlot>();
    ASSERT_NE(own, nullptr);
    // The row is not added to the scene here, so the test holds its own reference while frames are
    // stepped. End and release at the bottom give it back.
    own->retain();
    ASSERT_TRUE(own->Init(CFavTeamCustomizeSlot::TInitInfo()));
    // The state without a team: a dash for the name and an empty shield node.
    EXPECT_EQ(LabelText(own, "equipoFavLbl"), "-");
    EXPECT_TRUE(testsupport::FramesBelow(own->GetMember("nodeEscudoFav")).empty());

    CFavTeamListLayer* list = OpenList();
    ASSERT_NE(list, nullptr);
    for (const auto& c : {std::make_pair("Farola Azul", std::vector<std::string>{"shield_base", "shield_star"}),
                          std::make_pair("Niebla Roja", std::vector<std::string>{"shield_band"})})
    {
        CFavTeamSlot* row = Row(list, c.first);
        ASSERT_NE(row, nullptr) << c.first;
        EXPECT_EQ(testsupport::FramesBelow(row->GetMember("shieldNode")), c.second) << c.first;
    }
    // A fatal failure inside the helper leaves only the helper; the macro makes it end the test
    // too.
    ASSERT_NO_FATAL_FAILURE(Choose(list, "Farola Azul"));
    ASSERT_EQ(FavTeamId(), "ft-a");
    // Init is not called again: the row picks up the new team by itself while it stays alive.
    EXPECT_EQ(LabelText(own, "equipoFavLbl"), "Farola Azul");
    EXPECT_EQ(testsupport::FramesBelow(own->GetMember("nodeEscudoFav")),
              (std::vector<std::string>{"shield_base", "shield_star"}));
    own->End();
    own->release();
}

TEST_F(FavTeamScreensTest, OnePopupAtATimeAndCancelKeepsTheList)
{
    Team("ft-a", "Farola Azul", 4);
    CFavTeamListLayer* list = OpenList();
    ASSERT_NE(list, nullptr);
    CFavTeamPopUp::TFTPInitInfo info;
    // No team is needed, because the call is refused while the first popup is open.
    info.team = nullptr;
    Row(list, "Farola Azul")->OnTouch();
    Step(10);
    auto* popup = Top<CFavTeamPopUp>();
    ASSERT_NE(popup, nullptr);
    TVexaLatentResult<bool>* second = CFavTeamPopUp::AddPopUp(info);
    // The refusal is there at once, before any frame is stepped, and does not disturb the first
    // popup, whose own result still completes below.
    EXPECT_EQ(second->GetStatus(), eLatentFailed);
    EXPECT_EQ(second->GetErrorCode(), -1);
    Step(10);
    EXPECT_EQ(Top<CFavTeamPopUp>(), popup) << "nothing more opened";

    popup->OnCancel(nullptr, 0);
    Step(20);
    // Cancelling is a valid answer, so the result succeeds with the value false; a failed status
    // is kept for a popup that could not open.
    EXPECT_TRUE(CFavTeamPopUp::ms_inputLResult.IsSucceeded());
    EXPECT_FALSE(CFavTeamPopUp::ms_inputLResult.GetResult());
    EXPECT_EQ(Top<CFavTeamListLayer>(), list) << "a cancel closes only the popup";
    EXPECT_EQ(FavTeamId(), "");
}

TEST_F(FavTeamScreensTest, TheReminderLeadsToTheListOverTheProfileOrClosesForNow)
{
    TVexaLatentResult<bool>* shown = CFavTeamReminderPopUp::AddPopUp();
    Step(10);
    auto* reminder = Top<CFavTeamReminderPopUp>();
    ASSERT_NE(reminder, nullptr);
    EXPECT_TRUE(shown->IsPending());
    EXPECT_EQ(CFavTeamReminderPopUp::AddPopUp()->GetErrorCode(), -1) << "one reminder at a time";

    // Not now, a tap on its link: closed with false.
    auto* notNow = Sub<CShadowLabel>(reminder, "ahoraNoLbl");
    ASSERT_NE(notNow, nullptr);
    EXPECT_EQ(notNow->GetLinkMode(), 1);
    // The tap goes through the test driver to the inner text label, so the link's touch handling
    // is covered as well, not just the handler behind it.
    ASSERT_TRUE(kengine::TestDriver::tap(notNow->GetTextLabel()));
    Step(20);
    EXPECT_TRUE(shown->IsSucceeded());
    EXPECT_FALSE(shown->GetResult());
    EXPECT_EQ(Top<CFavTeamReminderPopUp>(), nullptr);

    // Once answered, the reminder can be opened again. Accepting gives true, where the link gave
    // false, and opens the list.
    shown = CFavTeamReminderPopUp::AddPopUp();
    Step(10);
    reminder = Top<CFavTeamReminderPopUp>();
    ASSERT_NE(reminder, nullptr);
    reminder->OnAccept(nullptr, 0);
    Step(60);
    EXPECT_TRUE(shown->IsSucceeded());
    EXPECT_TRUE(shown->GetResult());
    auto* list = Top<CFavTeamListLayer>();
    ASSERT_NE(list, nullptr);
    const CSceneLayer::TDisplayConfig display = list->GetDisplayConfig();
    EXPECT_TRUE(display.slideBelow) << "from the reminder the profile slides away";
    EXPECT_EQ(display.entryAnim, CSceneLayer::eEntryAnimNone);
    // Closes the list to show what lies below it: accepting the reminder has put the profile
    // there.
    m_scene->PopLayer(static_cast<kengine::Layer*>(nullptr));
    Step(60);
    EXPECT_NE(Top<CProfileTabs>(), nullptr) << "closing the list returns to the profile";
}
// One attempt to create a team: the starting state, the typed name and what must follow. At most
// one of attention, shop and created applies to a case.
struct SCreateCase
{
    const char* name;
    const char* typed;
    // Chooses "Farola Azul" before creating, which decides which of the two create buttons is
    // shown and pressed.
    bool withTeam;
    // Change items owned when the create screen opens; itemsLeft is the amount after the attempt.
    int items;
    // The warning shown, "" for none.
    const char* attention;
    bool shop;
    bool created;
    int itemsLeft;
};

class CreateFavTeam : public FavTeamScreensTest, public ::testing::WithParamInterface<SCreateCase>
{
};

TEST_P(CreateFavTeam, ANewNameIsCreatedAndChosenAndATakenOneIsRefused)
{
    const SCreateCase& c = GetParam();
    Team("ft-a", "Farola Azul", 4);
    CGamePlayerData* player = CGamePlayerData::GetLocalPlayerData();
    // Emptied before the first team is chosen, which is free. The case's items are added
    // afterwards, so the setup cannot change the amount under test.
    player->RemoveItems(kChangeItem, Items());
    CFavTeamListLayer* list = OpenList();
    ASSERT_NE(list, nullptr);
    if (c.withTeam)
    {
        Choose(list, "Farola Azul");
        ASSERT_EQ(FavTeamId(), "ft-a");
        list = OpenList();
        ASSERT_NE(list, nullptr);
    }
    player->AddItems(kChangeItem, c.items, -1, "");
    list->OnCreate(nullptr, 0);
    Step(20);
    auto* create = Top<CCreateFavTeamLayer>();
    ASSERT_NE(create, nullptr);
    // Free with a team, one change item without.
    EXPECT_EQ(Shown(create, "createBtn"), c.withTeam);
    EXPECT_EQ(Shown(create, "itemBtn"), !c.withTeam);
    create->GetNameInput()->SetString(c.typed);
    if (c.withTeam)
        create->OnCreate(nullptr, 0);
    else
        create->OnApply(nullptr, 0);
    Step(150);

    if (*c.attention != '\0')
    {
        // A refused name must cost nothing and leave the screen usable: the warning closes, the
        // same create screen is on top and its button is enabled again.
        auto* popup = Top<CAttentionPopup>();
        ASSERT_NE(popup, nullptr);
        EXPECT_NE(kengine::TestDriver::findByLabelText(popup, Localized(c.attention)), nullptr) << c.attention;
        m_scene->PopLayer(static_cast<kengine::Layer*>(nullptr));
        Step(20);
        ASSERT_EQ(Top<CCreateFavTeamLayer>(), create) << "the screen stays";
        auto* button = Sub<CCustomButton>(create, c.withTeam ? "createBtn" : "itemBtn");
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isEnabled()) << "another name can be tried";
    }
    if (c.shop)
    {
        EXPECT_NE(Top<CListPopUp>(), nullptr) << "the shop list of change items";
        m_scene->PopLayer(static_cast<kengine::Layer*>(nullptr));
        Step(20);
    }
    // True only if both layers are gone; after a warning or the shop the create screen is still
    // open, so the expression is false.
    EXPECT_EQ(Top<CCreateFavTeamLayer>() == nullptr && Top<CFavTeamListLayer>() == nullptr, c.created)
        << "a created team closes the screen and the list";
    const CFavoriteTeamData* team = player->GetFavTeam();
    if (c.created)
    {
        ASSERT_NE(team, nullptr);
        // "Club Niebla" becomes "clubniebla": lower case and without the blank. The new team
        // starts with one fan, the player who created it.
        EXPECT_EQ(team->GetTeamId(), "clubniebla");
        EXPECT_EQ(team->GetFans(), 1);
        const VexaServer::CVexaServer::SEntityPermissions& open = m_server->m_permissionsOf["favTeamData"];
        EXPECT_EQ(open.m_read, std::vector<std::string>{"ALL"});
        EXPECT_EQ(open.m_readWrite, std::vector<std::string>{"ALL"});
        EXPECT_EQ(open.m_admin, std::vector<std::string>{"ALL"});
    }
    else
    {
        // Without a creation the player keeps the earlier team, or still has none.
        EXPECT_EQ(FavTeamId(), c.withTeam ? "ft-a" : "");
    }
    EXPECT_EQ(Items(), c.itemsLeft);
}

// " farola  AZUL" loses its blanks and capitals and so meets the stored "Farola Azul". Both
// refused names leave the single item unspent, 1 before and 1 after, while a creation without a
// team takes it from 1 to 0.
INSTANTIATE_TEST_SUITE_P(
    Names, CreateFavTeam,
    ::testing::Values(SCreateCase{"ABlankNameIsRefused", "   ", false, 1, "##IDS_FAVTEAM_EMPTY_NAME##", false, false, 1},
                      SCreateCase{"CapitalsAndBlanksMakeATakenName", " farola  AZUL", false, 1,
                                  "##IDS_FAVTEAM_ALREADY_EXIST##", false, false, 1},
                      SCreateCase{"WithoutATeamOrAnItemTheShopOpens", "Club Niebla", false, 0, "", true, false, 0},
                      SCreateCase{"WithoutATeamItCostsOneItem", "Club Niebla", false, 1, "", false, true, 0},
                      SCreateCase{"WithATeamItIsFree", "Club Niebla", true, 0, "", false, true, 0}),
    [](const ::testing::TestParamInfo<SCreateCase>& info) { return info.param.name; });
} // namespace
