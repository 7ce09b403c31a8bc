// The trophy cabinet: where each "ord" goes, which trophy a place shows (won, unwon, dependent),
// the tooltip's texts, bar and toggling, the pick through the profile command, the look page's
// trophies row and the public profile's trophies, over a small table of trophies whose won ones
// come from a saved achievement record.
#include "AssocScreenFixture.h"

#include "content/GuideDefs.h"
#include "data/AchievementMgrData.h"
#include "data/CityData.h"
#include "data/GamePlayerData.h"
#include "data/QuestMgrData.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/ScrollList.h"
#include "view/gui/Tabs.h"
#include "view/screens/profile/ProfileTabs.h"
#include "view/screens/profile/PublicProfileLayer.h"
#include "view/screens/profile/Trophies.h"

#include "kengine/Sprite.h"
#include "kengine/TestDriver.h"

#include <cjson/cJSON.h>

namespace
{
// Shelf and place count only where placed is true; in the refused rows they are fillers that are
// not compared.
struct SPlaceCase
{
    int ord;
    bool placed;
    int shelf;
    int place;
};

TEST(TrophyPlaces, EachOrderHasItsShelfAndPlaceAndOrdersPastElevenHaveNone)
{
    // The placed rows fit shelf = 3 - ord % 4 and place = ord / 4. So ord 5 gives shelf 3 - 1 = 2
    // and place 1, and ord 11 gives shelf 0 and place 2. Both ends of the range 0 to 11 are tested
    // along with the first value beyond each.
    const SPlaceCase cases[] = {{0, true, 3, 0}, {1, true, 2, 0}, {3, true, 0, 0}, {4, true, 3, 1},
                                {5, true, 2, 1}, {8, true, 3, 2}, {11, true, 0, 2}, {12, false, 0, 0},
                                {-1, false, 0, 0}};
    for (const SPlaceCase& c : cases)
    {
        // Preset to a number that no case expects, so a call that returns true without writing its
        // results still fails.
        int shelf = -7;
        int place = -7;
        EXPECT_EQ(trophies::PlaceOf(c.ord, shelf, place), c.placed) << c.ord;
        if (c.placed)
        {
            EXPECT_EQ(shelf, c.shelf) << c.ord;
            EXPECT_EQ(place, c.place) << c.ord;
        }
    }
}

// The requisites text is pasted in raw between two commas. It must hold whole members, here "type"
// and "requisites", without a comma at either end, or the table is no longer valid JSON.
std::string Quest(int id, const std::string& requisites)
{
    return "{\"ID\": " + std::to_string(id) +
           ", \"label\": \"q\", \"parentID\": 0, \"name\": \"##IDS_QUEST_TITLE##\", \"desc\": \"##IDS_QUEST_TITLE##\", "
           "\"title\": \"##IDS_QUEST_TITLE##\", \"catId\": 0, \"graphic\": \"grpEsp_a.png\", \"cstate\": 1, "
           "\"priority\": 0, \"fType\": 1, \"precond\": {}, " +
           requisites + ", \"rewards\": {\"coins\": 0, \"xp\": 0, \"items\": []}}";
}

// Each trophy titled by its own id ("##T9601##").
std::string Trophy(int id, int ord, int quest, bool dep = false)
{
    // The "dep" member is written only for dependents, so ordinary trophies also cover the case
    // where it is absent. "qId" links the trophy to a row of the quest table, which supplies its
    // amount.
    return "{\"ID\": " + std::to_string(id) + ", \"label\": \"t\", \"name\": \"##T" + std::to_string(id) +
           "##\", \"desc\": \"##IDS_ACH_TROPHY_TWENTY_DESC##\", \"type\": 0, \"ord\": " +
           std::to_string(ord) + ", \"qId\": " + std::to_string(quest) + (dep ? ", \"dep\": true" : "") +
           ", \"gph\": \"pic@2x.png\"}";
}

// A trophy's look depends on three inputs, each with its own helper: the tables define it, Won
// says whether it is won, and SetProfileTrophies says whether it is on the profile. Tests set
// these first and open the cabinet afterwards.
class TrophiesTest : public AssocScreenTest
{
protected:
    // 9601 won at shelf 3 place 0; 9602 unwon at shelf 2 place 1; 9603 past the shelves; at
    // shelf 3 place 1 the won dependent 9604 stays before the unwon 9605; the unwon dependent
    // 9606 never shows (shelf 3 place 2); at shelf 2 place 2 the won 9607 keeps its place from
    // the won dependent 9608.
    std::map<std::string, std::string> ExtraTables() const override
    {
        // Starts from the base fixture's tables and sets just the two entries below, so whatever
        // else the base supplies stays.
        std::map<std::string, std::string> tables = AssocScreenTest::ExtraTables();
        // The quantities 1, 20 and 4 differ so that a tooltip's numbers show which quest they came
        // from.
        tables["Quests.json"] = "[" + Quest(9701, "\"type\": 10, \"requisites\": {\"screenId\": 2, \"quantity\": 1}") + ", " +
                                Quest(9702, "\"type\": 7, \"requisites\": {\"quantity\": 20}") + ", " +
                                Quest(9703, "\"type\": 7, \"requisites\": {\"quantity\": 4}") + "]";
        // Row order matters where two trophies share an ord. At ord 4 the won dependent 9604 comes
        // first and 9605 tries to replace it; at ord 9 the won 9607 comes first and 9608 tries.
        tables["Achiev.json"] = "[" + Trophy(9601, 0, 9701) + ", " + Trophy(9602, 5, 9702) + ", " + Trophy(9603, 12, 9701) +
                                ", " + Trophy(9604, 4, 9703, true) + ", " + Trophy(9605, 4, 9702) + ", " +
                                Trophy(9606, 8, 9703, true) + ", " + Trophy(9607, 9, 9701) + ", " +
                                Trophy(9608, 9, 9703, true) + "]";
        return tables;
    }
    void SetUp() override
    {
        AssocScreenTest::SetUp();
        // The trophy pictures must be in the frame cache before a cabinet is opened.
        kengine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(std::string(KESTROVA_FIXTURES_DIR) +
                                                                          "/content/guide/frames.plist");
        // Comes after the base SetUp because it writes into the city's data. Left unwon are 9602,
        // 9603, 9605 and 9606.
        Won({9601, 9604, 9607, 9608});
    }
    void TearDown() override
    {
        AssocScreenTest::TearDown();
        // The frame cache is a singleton that outlives the test, so the picture is taken out again
        // for the tests that follow. The base TearDown goes first.
        kengine::SpriteFrameCache::getInstance()->removeSpriteFrameByName("pic@2x.png");
    }
    // The city's achievement record holds exactly these trophies as won.
    void Won(const std::vector<int>& ids)
    {
        CAchievementMgrData* achievements = City().GetQuestMgrData()->GetAchievements();
        ASSERT_NE(achievements, nullptr);
        std::string list;
        // The separator is added only once the list has content: {9601, 9604} becomes "9601,9604",
        // and no ids give an empty array.
        for (int id : ids)
            list += (list.empty() ? "" : ",") + std::to_string(id);
        cJSON* node = cJSON_Parse(("{\"dataID\":55001,\"completed\":[[-1,[" + list + "]]]}").c_str());
        // The record goes in through the same loading call that takes snapshots, so no achievement
        // has to be earned in the test.
        achievements->LoadFromSnapshot(CDataSnapshot::CObjectItemHandler("a", node, nullptr, true));
    }
    void SetProfileTrophies(const std::vector<int>& ids)
    {
        // Works on a copy of the whole profile, so the other fields keep their values. A vector
        // index is a place on the profile, and -1 marks an empty one.
        Profile::TProfileInfo profile = Player().GetProfile();
        profile.trophyIds = ids;
        Player().ChangeProfile(profile);
    }
    CTrophiesLayer* OpenCabinet(int position)
    {
        // Position -1 opens the cabinet for browsing; 0 and up picks a trophy for that place on
        // the profile.
        CTrophiesLayer* cabinet = CTrophiesLayer::OpenTrophiesToPick(position);
        EXPECT_NE(cabinet, nullptr);
        Step(40);
        return cabinet;
    }
    static int IdAt(CTrophiesLayer* cabinet, int shelf, int place)
    {
        // An empty place gives -1, which no trophy in the table has as its id. The shelf itself
        // must exist.
        const CAchievementDef* def = cabinet->GetShelf(shelf)->GetTrophy(place);
        return def != nullptr ? def->GetID() : -1;
    }
    // The tint of the place's picture; white when it has none.
    static kengine::Color3B TintAt(CTrophiesLayer* cabinet, int shelf, int place)
    {
        kengine::Node* node = cabinet->GetShelf(shelf)->GetTrophyNode(place);
        // With no node, no child or a first child that is not a sprite, the result is (1, 2, 3).
        // That equals neither the white of a won trophy nor the black of an unwon one, so a
        // missing picture fails both checks.
        if (node == nullptr || node->getChildren().empty())
            return kengine::Color3B(1, 2, 3);
        auto* sprite = dynamic_cast<kengine::Sprite*>(node->getChildren().front());
        return sprite != nullptr ? sprite->getColor() : kengine::Color3B(1, 2, 3);
    }
};

TEST_F(TrophiesTest, TheShelvesShowWonTrophiesInColourUnwonOnesBlackAndFollowTheDependencyRule)
{
    CTrophiesLayer* cabinet = OpenCabinet(-1);
    ASSERT_NE(cabinet, nullptr);
    ASSERT_FALSE(cabinet->IsPicking());
    // Asserted up front because the helpers below use the shelves without checking them.
    for (int shelf = 0; shelf < trophies::kShelves; ++shelf)
        ASSERT_NE(cabinet->GetShelf(shelf), nullptr) << shelf;
    EXPECT_EQ(IdAt(cabinet, 3, 0), 9601);
    EXPECT_TRUE(cabinet->GetShelf(3)->IsCompleted(0));
    EXPECT_TRUE(TintAt(cabinet, 3, 0) == kengine::Color3B(255, 255, 255));
    EXPECT_EQ(IdAt(cabinet, 2, 1), 9602) << "ord 5: shelf 2, place 1";
    EXPECT_FALSE(cabinet->GetShelf(2)->IsCompleted(1));
    EXPECT_TRUE(TintAt(cabinet, 2, 1) == kengine::Color3B(0, 0, 0)) << "an unwon trophy is a black silhouette";
    EXPECT_EQ(IdAt(cabinet, 3, 1), 9604) << "the unwon 9605 does not replace the won dependent";
    EXPECT_EQ(IdAt(cabinet, 3, 2), -1) << "an unwon dependent never shows";
    EXPECT_EQ(IdAt(cabinet, 2, 2), 9607) << "a dependent never replaces a won trophy";
    // Goes through all the places, since 9603 could otherwise turn up at a spot that the single
    // checks above do not look at.
    for (int shelf = 0; shelf < trophies::kShelves; ++shelf)
        for (int place = 0; place < trophies::kPlaces; ++place)
        {
            EXPECT_NE(IdAt(cabinet, shelf, place), 9603) << "ord 12 has no place";
            EXPECT_FALSE(cabinet->GetShelf(shelf)->IsGlowing(place)) << "no glow when browsing";
        }
    EXPECT_EQ(cabinet->GetTitleText(), Localized("##IDS_WTT_TROPHY##"));
    EXPECT_FALSE(Shown(cabinet, "headerCompBack"));
    ASSERT_NE(cabinet->GetShieldHolder(), nullptr);
    EXPECT_EQ(cabinet->GetShieldHolder()->getChildren().size(), 1u) << "the club's shield";
}

TEST_F(TrophiesTest, TheTooltipOpensClosesAndIsReplacedAndItsBarFollowsTheQuest)
{
    CTrophiesLayer* cabinet = OpenCabinet(-1);
    ASSERT_NE(cabinet, nullptr);
    // 9601's quest is active with nothing done: no bar.
    cabinet->GetShelf(3)->SelectTrophy(0);
    // The tooltip is fetched anew after each selection, because a selection can close or replace
    // it. The pointer held here must not be used once the trophy is selected a second time.
    CTrophyTooltip* first = cabinet->GetTooltip();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetTitle(), Localized("##T9601##"));
    // The 1 is the quantity of quest 9701, filled into the description.
    EXPECT_NE(first->GetText().find("1"), std::string::npos) << first->GetText();
    EXPECT_FALSE(first->IsBarShown());
    cabinet->GetShelf(3)->SelectTrophy(0);
    EXPECT_EQ(cabinet->GetTooltip(), nullptr) << "the same trophy again closes its tooltip";
    // The dependent 9604 has no active quest: a full bar of its definition's amount.
    cabinet->GetShelf(3)->SelectTrophy(1);
    ASSERT_NE(cabinet->GetTooltip(), nullptr);
    EXPECT_TRUE(cabinet->GetTooltip()->IsBarShown());
    // Both numbers come from the quantity 4 of quest 9703.
    EXPECT_EQ(LabelText(cabinet->GetTooltip(), "barratext"), "4/4");
    EXPECT_NE(cabinet->GetTooltip()->GetText().find("4"), std::string::npos);
    // Another trophy replaces the tooltip; an empty place shows none.
    cabinet->GetShelf(2)->SelectTrophy(1);
    ASSERT_NE(cabinet->GetTooltip(), nullptr);
    // 9602 hangs on quest 9702, which asks for 20 and has no progress, so the bar is shown even at
    // zero. The changed numbers also prove that the tooltip now belongs to the other trophy.
    EXPECT_EQ(LabelText(cabinet->GetTooltip(), "barratext"), "0/20");
    // This place is the one of 9606, the unwon dependent, and is therefore empty.
    cabinet->GetShelf(3)->SelectTrophy(2);
    EXPECT_NE(cabinet->GetTooltip(), nullptr) << "an empty place keeps the tooltip shown";
    cabinet->OnBack(nullptr);
    EXPECT_EQ(cabinet->GetTooltip(), nullptr);
}

TEST_F(TrophiesTest, PickingRefusesUnwonAndShownTrophiesAndSavesAWonOneAtItsPlace)
{
    // 9607 takes place 0, so the cabinet opened for place 1 has one trophy already on show and two
    // places still free.
    SetProfileTrophies({9607, -1, -1});
    CTrophiesLayer* cabinet = OpenCabinet(1);
    ASSERT_NE(cabinet, nullptr);
    ASSERT_TRUE(cabinet->IsPicking());
    EXPECT_EQ(cabinet->GetTitleText(), Localized("##IDS_TROPHY_PICK##"));
    EXPECT_TRUE(Shown(cabinet, "headerCompBack"));
    // The glow follows the profile, not the winning: 9601 is won as well but is not on the
    // profile, so it stays dark.
    EXPECT_TRUE(cabinet->GetShelf(2)->IsGlowing(2)) << "a trophy on the profile glows";
    EXPECT_FALSE(cabinet->GetShelf(3)->IsGlowing(0));

    // The two refusals have different causes and texts: 9602 is not won, while 9607 is won but
    // already on the profile. Both leave the cabinet open, which lets the valid pick follow in the
    // same test.
    cabinet->GetShelf(2)->SelectTrophy(1);
    ASSERT_NE(cabinet->GetTooltip(), nullptr);
    EXPECT_EQ(cabinet->GetTooltip()->GetText(), Localized("##IDS_TROPHY_NOT##"));
    EXPECT_FALSE(cabinet->GetTooltip()->IsBarShown()) << "no bar when picking";
    cabinet->GetShelf(2)->SelectTrophy(2);
    ASSERT_NE(cabinet->GetTooltip(), nullptr);
    EXPECT_EQ(cabinet->GetTooltip()->GetText(), Localized("##IDS_TROPHY_SELECTED##"));
    // Gives a change sent by mistake time to arrive before the profile is compared.
    Step(10);
    EXPECT_EQ(Player().GetProfile().trophyIds, (std::vector<int>{9607, -1, -1})) << "nothing changed";

    cabinet->GetShelf(3)->SelectTrophy(0);
    Step(60);
    // Only index 1, the position the cabinet was opened with, changes from -1 to 9601; its
    // neighbours stay as they were.
    EXPECT_EQ(Player().GetProfile().trophyIds, (std::vector<int>{9607, 9601, -1}));
    // Only the address is compared: the cabinet is not used again after it has closed.
    EXPECT_NE(Top<CTrophiesLayer>(), cabinet) << "the choice closes the cabinet";
}

TEST_F(TrophiesTest, ThePickersBackHeaderTakesOnlyTheCabinetAway)
{
    // Opened first so that the cabinet lies over another layer; a header that popped too much
    // would take this one away too.
    CProfileTabs* tabs = CProfileTabs::Open(0);
    ASSERT_NE(tabs, nullptr);
    Step(60);
    CTrophiesLayer* cabinet = OpenCabinet(0);
    ASSERT_NE(cabinet, nullptr);
    cabinet->GetShelf(2)->SelectTrophy(1);
    ASSERT_NE(cabinet->GetTooltip(), nullptr) << "an unwon trophy's tooltip";
    kengine::Node* back = kengine::TestDriver::findShownByPath(cabinet, "headerCompBack/m_backBtn");
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(kengine::TestDriver::tap(back));
    // Read straight after the tap, before the steps that remove the cabinet. One press clears the
    // tooltip and closes the cabinet.
    EXPECT_EQ(cabinet->GetTooltip(), nullptr);
    // The cabinet goes with the pop: it is not looked at again.
    Step(60);
    EXPECT_EQ(Top<CProfileTabs>(), tabs) << "the profile stays";
}

TEST_F(TrophiesTest, TheLookPageRowShowsTheProfileTrophiesAndFollowsThePlayerData)
{
    // Covers three kinds of place: a known trophy, an id missing from the table, and -1 for none.
    SetProfileTrophies({9601, 424242, -1});
    CProfileTabs* tabs = CProfileTabs::Open(0);
    ASSERT_NE(tabs, nullptr);
    Step(60);
    auto* look = dynamic_cast<CProfileInfoLayer*>(tabs->GetTabs()->GetPages().at(0));
    ASSERT_NE(look, nullptr);
    ASSERT_EQ(tabs->GetTabs()->GetPages().size(), 3u);
    EXPECT_NE(dynamic_cast<CTrophiesLayer*>(tabs->GetTabs()->GetPages().at(2)), nullptr) << "the cabinet's tab";
    CThrophyCustomizeSlot* row = nullptr;
    CScrollList* list = look->GetList()->GetScrollList();
    // Finds the row by its type and stops at the first match, so the test does not depend on where
    // the row stands in the list.
    for (int i = 0; i < list->GetNumElements() && row == nullptr; ++i)
        row = dynamic_cast<CThrophyCustomizeSlot*>(list->GetElement(i));
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->GetTrophy(0), nullptr);
    ASSERT_NE(row->GetTrophy(0)->GetTrophy(), nullptr);
    EXPECT_EQ(row->GetTrophy(0)->GetTrophy()->GetID(), 9601);
    EXPECT_FALSE(row->GetTrophy(0)->IsEmptyShown());
    EXPECT_EQ(row->GetTrophy(1)->GetTrophy(), nullptr) << "an id that names no trophy counts as none";
    EXPECT_TRUE(row->GetTrophy(1)->IsEmptyShown());
    EXPECT_TRUE(row->GetTrophy(2)->IsEmptyShown());

    SetProfileTrophies({9601, 424242, 9607});
    // The row is told of the change by this event, which the test raises itself. No steps follow
    // before the checks, so the row has to refresh within the call.
    CGamePlayerData::ms_PlayerEvent.playerChanged(&Player());
    ASSERT_NE(row->GetTrophy(2)->GetTrophy(), nullptr);
    EXPECT_EQ(row->GetTrophy(2)->GetTrophy()->GetID(), 9607);
    EXPECT_FALSE(row->GetTrophy(2)->IsEmptyShown());

    // An empty place opens the cabinet to pick for it.
    ASSERT_TRUE(kengine::TestDriver::tap(row->GetTrophy(1)));
    Step(40);
    auto* cabinet = Top<CTrophiesLayer>();
    ASSERT_NE(cabinet, nullptr);
    // The index of the tapped place is what the cabinet must receive as its pick position.
    EXPECT_EQ(cabinet->GetPosition(), 1);
}

TEST_F(TrophiesTest, APublicProfileShowsTheClubsTrophiesAndNoneOfTheClubShownBefore)
{
    // The stored profile carries the running game's own universe instead of a fixed name.
    const std::string universe = m_mgr->GetMainData()->GetUniverse();
    // The middle id is in no table, so it must show as an empty place between two filled ones
    // without shifting them.
    Store("sharedProfile", "{\"id\":\"md-rival\",\"userID\":\"rival\",\"nick\":\"Nick rival\",\"universe\":\"" + universe +
                               "\",\"profile\":{\"teamName\":\"Club Niebla\",\"trophyIds\":[9602,31337,9601]}}");
    PutPlayer("plain", 10);
    CPublicProfileLayer* shown = CPublicProfileLayer::Open("", "rival", "md-rival");
    ASSERT_NE(shown, nullptr);
    Step(120);
    // Nodes are numbered from 1, so index 0 looks for "trophy1". The trophy view is the parent of
    // the "notrofeo" node found inside it. The lambda holds the first layer's pointer, so it
    // serves only until that layer is popped.
    const auto trophy = [shown](int index) {
        return dynamic_cast<CProfileTrophy*>(
            kengine::TestDriver::findByName(kengine::TestDriver::findByName(shown, "trophy" + std::to_string(index + 1)),
                                            "notrofeo")
                ->getParent());
    };
    ASSERT_NE(trophy(0), nullptr);
    ASSERT_NE(trophy(0)->GetTrophy(), nullptr);
    EXPECT_EQ(trophy(0)->GetTrophy()->GetID(), 9602) << "shown whether or not this player won it";
    // On a public profile the trophies are only for viewing; a tap must not lead to the picker as
    // it does on the player's own page.
    EXPECT_FALSE(trophy(0)->isTouchEnabled());
    EXPECT_TRUE(trophy(1)->IsEmptyShown());
    ASSERT_NE(trophy(2)->GetTrophy(), nullptr);
    EXPECT_EQ(trophy(2)->GetTrophy()->GetID(), 9601);

    // The same layer for a club without trophies: every place empty, no picture left.
    m_scene->PopLayer(shown);
    Step(40);
    CPublicProfileLayer* again = CPublicProfileLayer::Open("", "plain", "md-plain");
    ASSERT_NE(again, nullptr);
    Step(120);
    // Makes sure the second club's data has arrived. Otherwise empty places could just mean that
    // nothing was loaded yet.
    ASSERT_EQ(again->GetShown().nick, "Nick plain");
    for (int i = 0; i < 3; ++i)
    {
        CProfileTrophy* place = dynamic_cast<CProfileTrophy*>(
            kengine::TestDriver::findByName(kengine::TestDriver::findByName(again, "trophy" + std::to_string(i + 1)),
                                            "notrofeo")
                ->getParent());
        ASSERT_NE(place, nullptr);
        EXPECT_EQ(place->GetTrophy(), nullptr) << i;
        EXPECT_TRUE(place->IsEmptyShown()) << i;
        // Looks at the picture holder itself: a picture left from the first club would still be a
        // child here, even with the trophy cleared and the empty sign shown.
        EXPECT_TRUE(kengine::TestDriver::findByName(place, "CCNTrofeo01")->getChildren().empty()) << i;
    }
}
} // namespace
