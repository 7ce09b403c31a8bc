// The power-ups: the active badges by type, the city icon's count, the modifier rows (what
// they offer, when their new units are acknowledged, the switch to the premium button when the
// last unit is used, a team power-up shown as active) and the screen's tabs.
#include "ScreenDataTest.h"

#include "data/GameWorldData.h"
#include "data/TeamData.h"
#include "logic/GamePlayer.h"
#include "logic/GameWorld.h"
#include "logic/Team.h"
#include "view/gui/CounterNotifier.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/Labels.h"
#include "view/gui/ScrollList.h"
#include "view/screens/city/HubParts.h"
#include "view/screens/progress/PowerupScreens.h"

#include "kengine/ControlButton.h"
#include "support/TablesContent.h"
#include "support/EventTeams.h"

#include <algorithm>
#include <memory>
#include <array>
#include <string>

namespace
{
// Modifiers of the fixture: 5510 (ambit 3, two power-ups, one of them sold), 5513 (ambit 8),
// and ours: 5520 ambit 0 kind 0, 5521 ambit 0 kind 1, 5522 ambit 8 kind 1, 5523 ambit 6.
constexpr int kBuilders = 5510;
constexpr int kLegs = 5520;
constexpr int kGuild = 5521;
constexpr int kSpirit = 5522;
constexpr int kDrills = 5523;
constexpr int kBuildersDrink = 5610; // sold by pack 5030 (4 premium)
constexpr int kLegsBoots = 5620;     // sold by pack 5032

// Cuts the table at its last ']' and puts the new rows there behind a comma, then closes the array
// again. The table must already hold at least one row, or the comma would stand right after '['.
// Whatever follows the last ']' is dropped.
std::string AppendRows(std::string table, const std::string& rows)
{
    const std::size_t end = table.rfind(']');
    return table.substr(0, end) + "," + rows + "]";
}

// Runs the screens over a new game and a game world initialised on the same game data, so what a
// test changes through Player() can be read back through Facade(). Lists and icons that a test
// creates by hand go through Keep(), which holds them until TearDown().
class PowerupScreensTest : public datatest::ScreenDataTest
{
protected:
    // Starts from the city fixture's modifiers and power-ups and adds the rows the tests need, so
    // both of those tables come from "data/city", while the shop packs extend the ones
    // PlayerTables() gives.
    std::map<std::string, std::string> ExtraTables() const override
    {
        const auto city = testsupport::ReadFixtureTables("data/city", {"ModifierDefs.json", "PowerupDefs.json"});
        std::map<std::string, std::string> tables;
        tables["ModifierDefs.json"] = AppendRows(city.at("ModifierDefs.json"), R"(
  {"ID": 5520, "label": "iron_legs", "name": "Legs", "prop": 16, "val": 2, "type": 0, "ambit": 0, "kind": 0},
  {"ID": 5521, "label": "guild_drill", "name": "Guild", "prop": 17, "val": 3, "type": 0, "ambit": 0, "kind": 1},
  {"ID": 5522, "label": "spirit", "name": "Spirit", "prop": 16, "val": 1, "type": 0, "ambit": 8, "kind": 1},
  {"ID": 5523, "label": "drills", "name": "Drills", "prop": 28, "val": 10, "type": 1, "ambit": 6, "kind": 0})");
        // 5611 is a second power-up of modifier 5510 and gets no pack below. The tests that expect
        // a single entry for 5510 depend on that, so don't add a pack for it.
        tables["PowerupDefs.json"] = AppendRows(city.at("PowerupDefs.json"), R"(
  {"ID": 5611, "label": "builders_unsold", "category": 5, "modifier": 5510, "duration": 600},
  {"ID": 5620, "label": "iron_boots", "category": 4, "modifier": 5520, "duration": 3600},
  {"ID": 5621, "label": "guild_banner", "category": 12, "modifier": 5521, "duration": 3600})");
        // 5621 is sold although its modifier is the association's. That way a guild row that stays
        // closed can't be explained by an empty shop.
        tables["ShopPackDefs.json"] = AppendRows(PlayerTables().at("ShopPackDefs.json"), R"(
  {"ID": 5032, "label": "boots_pack", "category": 4, "objectId": 5620, "quantity": 1, "price": 4.0, "currencyType": 2, "order": 2},
  {"ID": 5033, "label": "banner_pack", "category": 12, "objectId": 5621, "quantity": 1, "price": 4.0, "currencyType": 2, "order": 3})");
        return tables;
    }
    // The order is fixed: the base sets up the manager, NewCity() makes the game, and only then
    // can the world be initialised on that game's data.
    void SetUp() override
    {
        ScreenDataTest::SetUp();
        NewCity();
        ASSERT_TRUE(m_world.Init(CGameObject::TInitInfoBase(nullptr, m_mgr->GetGameWorldData())));
        // Reached only when Init() succeeded, since a failed ASSERT_TRUE leaves SetUp() early.
        // TearDown() reads the flag so that it doesn't end a world that never started.
        m_worldUp = true;
    }
    // Takes things down in the reverse order of their creation: the kept layers first, then the
    // world, then the base fixture. No kept layer is ended after the world is gone.
    void TearDown() override
    {
        for (CBaseCCBLayer* layer : m_layers)
        {
            // End() comes before release(), because release() gives back the reference taken in
            // Keep() and may destroy the layer.
            layer->End();
            layer->release();
        }
        m_layers.clear();
        if (m_worldUp)
            m_world.End();
        ScreenDataTest::TearDown();
    }
    // Takes a reference of its own, so the layer outlives its removal from the scene and a test
    // can go on reading it. Each retain() here is matched by one release() in TearDown(). Null
    // passes through unrecorded, which leaves the check to the caller.
    template <class T> T* Keep(T* layer)
    {
        if (layer != nullptr)
        {
            layer->retain();
            m_layers.push_back(layer);
        }
        return layer;
    }
    const CModifierDef* Modifier(int id) { return Def<CModifierDef>(id); }
    // The row of the modifier in a list made for it, as the building panel and the screen add them.
    CPowerupDisplaySlot* Row(int modifierId)
    {
        // Each call sets up a list of its own, and those of earlier calls stay in m_layers until
        // TearDown(). A test that calls Row() twice therefore gets a row drawn from the state at
        // the second call.
        m_list = Keep(CBaseCCBLayer::TakeLayer<CPowerupsList>());
        if (m_list == nullptr)
            return nullptr;
        m_scene->GetCurrentLayer()->addChild(m_list);
        CPowerupsList::TPLInitInfo info;
        // Picks the tab that lists the modifier: 3 for 5520, 4 for 5521 and 5522, 1 for 5523 and 2
        // for the rest, which suits 5510. A modifier of type 0, such as 5513, would need its own
        // branch here or it would be looked for on tab 2.
        info.type = modifierId == kLegs ? 3 : modifierId == kGuild || modifierId == kSpirit ? 4 : modifierId == kDrills ? 1 : 2;
        EXPECT_TRUE(m_list->Init(info));
        CScrollList* list = m_list->GetList() != nullptr ? m_list->GetList()->GetScrollList() : nullptr;
        // A missing list skips the loop, and elements that are not power-up rows or have no
        // modifier are passed over. A modifier that isn't listed ends in null, which the tests
        // assert on.
        for (int i = 0; list != nullptr && i < list->GetNumElements(); ++i)
            if (auto* row = dynamic_cast<CPowerupDisplaySlot*>(list->GetElement(i)))
                if (row->GetModifier() != nullptr && row->GetModifier()->GetID() == modifierId)
                    return row;
        return nullptr;
    }
    // Gives the power-up at the index in the row's opened panel. A null row, a row without a panel
    // and an index past the end all give null: with one slot, index 1 stops at 1 <= 1. Call it
    // after Open() and some steps, when the panel has been filled.
    static CPowerupSelectionSlot* Selection(CPowerupDisplaySlot* row, std::size_t index = 0)
    {
        if (row == nullptr || row->GetPanel() == nullptr || row->GetPanel()->GetSlots().size() <= index)
            return nullptr;
        return dynamic_cast<CPowerupSelectionSlot*>(row->GetPanel()->GetSlots()[index]);
    }
    CGamePlayer* Facade() const { return m_world.GetPlayer(); }
    // Taps the control inside the button through the test driver and then steps the scene, so the
    // button's effect can be checked on return. A failed ASSERT leaves only this helper: the test
    // is marked as failed but runs on.
    void Tap(CCustomButton* button)
    {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(kengine::TestDriver::tap(button->GetInnerButton()));
        Step(10);
    }

    CGameWorld m_world;
    bool m_worldUp = false;
    // The list of the latest Row() call. The reference that keeps it alive is the one in m_layers.
    CPowerupsList* m_list = nullptr;
    // Layers holding one reference from Keep() each, to be ended and released in TearDown().
    std::vector<CBaseCCBLayer*> m_layers;
};

// One modifier with the count expected on each tab. byType is indexed by power-up type and read up
// to powerups::kNumTypes, so it must have an entry for every type.
struct BadgeCase
{
    // Becomes the last part of the test's name, so it has to be unique and made of letters and
    // digits.
    const char* name;
    int modifierId;
    std::array<int, 5> byType;
};

// The columns are management, sports, city, team and association. Ambits 0 and 8 both appear with
// kind 0 and kind 1, because there the kind decides: ambit 8 counts in the first column with kind
// 0 and in the last with kind 1.
const BadgeCase kBadges[] = {
    {"TeamAmbitOfKindZeroIsATeamPowerup", kLegs, {0, 0, 0, 1, 0}},
    {"TeamAmbitOfKindOneIsAnAssociationPowerup", kGuild, {0, 0, 0, 0, 1}},
    {"AmbitEightOfKindZeroIsManagement", 5513, {1, 0, 0, 0, 0}},
    {"AmbitEightOfKindOneIsAssociation", kSpirit, {0, 0, 0, 0, 1}},
    {"AmbitThreeIsCity", kBuilders, {0, 0, 1, 0, 0}},
    {"AmbitSixIsSports", kDrills, {0, 1, 0, 0, 0}},
};

class PowerupBadges : public PowerupScreensTest, public ::testing::WithParamInterface<BadgeCase>
{
};

// Builds the active record by hand and passes it straight to the counter, so no player or team
// takes part. Going through all the types also catches a modifier that is counted on two tabs, not
// just one that is missing from its own.
TEST_P(PowerupBadges, AnActiveModifierCountsOnlyOnTheTabOfItsAmbitAndKind)
{
    const BadgeCase& c = GetParam();
    CModifierDef::TActiveModifier active;
    active.modifier = Modifier(c.modifierId);
    ASSERT_NE(active.modifier, nullptr);
    active.modifierId = c.modifierId;
    active.start = Now();
    active.duration = 600;
    for (int type = 0; type < powerups::kNumTypes; ++type)
        EXPECT_EQ(powerups::GetModifierCounter(type, {active}), c.byType[type]) << "type " << type;
}

INSTANTIATE_TEST_SUITE_P(Types, PowerupBadges, ::testing::ValuesIn(kBadges),
                         [](const ::testing::TestParamInfo<BadgeCase>& info) { return info.param.name; });

// The icon's number is the sum of two separate lists, the club's modifiers and the selected
// team's. Applying one power-up to each must give 1 + 1 = 2, and the timeline changes once the
// count is above zero.
TEST_F(PowerupScreensTest, TheCityIconCountsTheClubsAndTheTeamsActivePowerups)
{
    CPowerupsIcon* icon = Keep(CBaseCCBLayer::CreateAndInit<CPowerupsIcon>(nullptr, CBaseCCBLayer::TCCBInitInfo()));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->GetCount(), 0);
    EXPECT_EQ(icon->GetTimeline(), "Default Timeline");
    ASSERT_NE(Player().GetSelectedTeam(), nullptr) << "a new game has a selected team";
    Player().ApplyPowerup(Def<CPowerupDef>(kBuildersDrink)); // the club's
    Player().ApplyPowerup(Def<CPowerupDef>(kLegsBoots));     // ambit 0: the team's
    // These two checks show that the power-ups went to different owners. Without them a count of 2
    // could also come from two modifiers on the club.
    ASSERT_EQ(Player().GetActiveModifiers().size(), 1u);
    ASSERT_EQ(Player().GetSelectedTeam()->GetActiveModifiers().size(), 1u);
    // The counter is refreshed by hand here, so the test doesn't depend on when the icon would do
    // it on its own.
    icon->UpdateCounter();
    EXPECT_EQ(icon->GetCount(), 2);
    EXPECT_EQ(icon->GetTimeline(), "Anim");
    auto* label = dynamic_cast<kengine::LabelTTF*>(icon->GetMember("notifierLbl"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(std::string(label->getString()), "2");
}

// Modifier 5510 has two power-ups, 5610 and 5611, and only the first is in a pack. The opened
// panel must therefore hold one slot, the one for 5610.
TEST_F(PowerupScreensTest, ARowOpensOntoThePowerupsSoldInAnAvailablePackOnly)
{
    CPowerupDisplaySlot* row = Row(kBuilders);
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->GetPlusSign(), nullptr);
    EXPECT_TRUE(row->GetPlusSign()->isVisible());
    row->Open();
    Step(40);
    ASSERT_NE(row->GetPanel(), nullptr);
    ASSERT_EQ(row->GetPanel()->GetSlots().size(), 1u) << "5611 has no pack";
    ASSERT_NE(Selection(row), nullptr);
    EXPECT_EQ(Selection(row)->GetItemId(), kBuildersDrink);
}

// The guild's power-up 5621 has a pack, so it is the association kind that keeps this row shut and
// hides its plus sign.
TEST_F(PowerupScreensTest, AnAssociationRowShowsNoPlusSignAndDoesNotOpen)
{
    CPowerupDisplaySlot* row = Row(kGuild);
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->GetPlusSign()->isVisible());
    row->Open();
    Step(40);
    EXPECT_EQ(row->GetState(), CExpandableSlot::eStateClosed);
    // A row that never opened may have no panel at all or an empty one, and both count as not
    // opened.
    EXPECT_TRUE(row->GetPanel() == nullptr || row->GetPanel()->GetSlots().empty());
}

// Two counts are followed here. The player's new amount goes from 2 to 0 when the row opens, while
// the selection slot keeps the 2 it was opened with and drops by one with each use.
TEST_F(PowerupScreensTest, NewUnitsShowUntilTheRowIsOpenedAndEachUseAcknowledgesOne)
{
    Player().AddItems(kBuildersDrink, 2, -1, "");
    ASSERT_EQ(Facade()->GetPowerupNewAmount(kBuildersDrink), 2);
    CPowerupDisplaySlot* row = Row(kBuilders);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetShownNew(), 2);
    EXPECT_EQ(Facade()->GetPowerupNewAmount(kBuildersDrink), 2) << "drawing the row acknowledges nothing";
    row->Open();
    Step(40);
    EXPECT_EQ(Facade()->GetPowerupNewAmount(kBuildersDrink), 0) << "opening it does";
    EXPECT_EQ(row->GetShownNew(), 0);
    CPowerupSelectionSlot* selection = Selection(row);
    ASSERT_NE(selection, nullptr);
    EXPECT_EQ(selection->GetNewUnits(), 2) << "the pack's row still shows what came in";
    // One use takes one unit from both the slot's new count and the stock, so each goes from 2 to
    // 1.
    Tap(selection->GetUseButton());
    EXPECT_EQ(selection->GetNewUnits(), 1);
    EXPECT_EQ(Player().GetItemAmount(kBuildersDrink), 1);
}

// A selection slot shows one of two buttons: use while a unit is owned, premium when none is left.
// With a single unit in stock, one tap has to swap them without the row being opened again.
TEST_F(PowerupScreensTest, UsingTheLastUnitSwitchesToThePremiumButtonAndLightsTheRow)
{
    Player().AddItems(kBuildersDrink, 1, -1, "");
    CPowerupDisplaySlot* row = Row(kBuilders);
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->IsActiveShown());
    row->Open();
    Step(40);
    CPowerupSelectionSlot* selection = Selection(row);
    ASSERT_NE(selection, nullptr);
    EXPECT_TRUE(selection->GetUseButton()->isVisible());
    EXPECT_FALSE(selection->GetPremiumNode()->isVisible());
    Tap(selection->GetUseButton());
    EXPECT_EQ(Player().GetItemAmount(kBuildersDrink), 0);
    EXPECT_FALSE(selection->GetUseButton()->isVisible());
    EXPECT_TRUE(selection->GetPremiumNode()->isVisible());
    // Ticks the row by hand so that it picks up the modifier the tap has just started before its
    // active state is read.
    row->Tick();
    EXPECT_TRUE(row->IsActiveShown());
    // The full 7200 seconds are left, because the steps run by the tap don't move the game's
    // clock. Advance() is what does that in these tests.
    EXPECT_EQ(row->GetTimeLeft(), 7200);
}

TEST_F(PowerupScreensTest, PayingWithoutEnoughPremiumActivatesNothing)
{
    // Empties the balance, whatever the new game began with. The next call then leaves exactly 3,
    // one short of the price.
    Player().AddPremiumCoins(-Player().GetItemAmount(101), -1, "");
    Player().AddPremiumCoins(3, -1, ""); // the pack costs 4
    CPowerupDisplaySlot* row = Row(kBuilders);
    ASSERT_NE(row, nullptr);
    row->Open();
    Step(40);
    CPowerupSelectionSlot* selection = Selection(row);
    ASSERT_NE(selection, nullptr);
    ASSERT_TRUE(selection->GetPremiumNode()->isVisible());
    Tap(selection->GetPremiumButton());
    EXPECT_TRUE(Player().GetActiveModifiers().empty());
    EXPECT_EQ(Player().GetItemAmount(101), 3);
    // 3 + 1 = 4 just covers the price. The same button is tapped again, which shows that the
    // refused purchase left the slot usable, and the balance ends at 0.
    Player().AddPremiumCoins(1, -1, "");
    Tap(selection->GetPremiumButton());
    EXPECT_EQ(Player().GetActiveModifiers().size(), 1u);
    EXPECT_EQ(Player().GetItemAmount(101), 0);
}

// The row has to find the modifier on the selected team, as the club's own list is empty. 600 of
// the boots' 3600 seconds pass before the row is made, which leaves 3000.
TEST_F(PowerupScreensTest, ATeamPowerupShowsItsTimeLeftOnItsRow)
{
    ASSERT_NE(Player().GetSelectedTeam(), nullptr);
    Player().ApplyPowerup(Def<CPowerupDef>(kLegsBoots));
    ASSERT_TRUE(Player().GetActiveModifiers().empty()) << "not the club's";
    Advance(600);
    CPowerupDisplaySlot* row = Row(kLegs);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->IsActiveShown());
    EXPECT_EQ(row->GetTimeLeft(), 3000);
}

// While an event's team plays, the team power-ups shown are that team's, not the squad's; once
// it is put away the squad's show again.
TEST_F(PowerupScreensTest, WhileAnEventTeamPlaysARowShowsThatTeamsPowerup)
{
    ASSERT_NE(Facade(), nullptr);
    const CModifierDef* legs = Def<CModifierDef>(kLegs);
    ASSERT_NE(legs, nullptr);
    // The CTeam below is built on a plain pointer to this data, so the data must outlive it.
    // Declared first, it is destroyed last.
    std::unique_ptr<CTeamData> eventTeam = testsupport::NewEventTeam();
    ASSERT_NE(eventTeam, nullptr);
    CModifierDef::TActiveModifier boots;
    boots.modifier = legs;
    boots.modifierId = kLegs;
    boots.start = Now();
    boots.duration = 1200;
    eventTeam->SetAllActiveModifiers({boots});
    std::unique_ptr<CTeam> playing(CGameObject::CreateAndInit<CTeam>(CTeam::TInitInfo(eventTeam.get())));
    ASSERT_NE(playing, nullptr);
    // With nothing active on the squad, the 1200 seconds in the first case can only come from the
    // event team.
    ASSERT_TRUE(Player().GetSelectedTeam()->GetActiveModifiers().empty()) << "the squad has none";
    struct SCase
    {
        const char* name;
        CTeam* shown;
        bool active;
        int left;
    };
    // The order matters: the event team is set first and then cleared, so the second case checks
    // the way back to the squad and not just the initial state.
    for (const SCase& c : {SCase{"the event team", playing.get(), true, 1200}, SCase{"the squad", nullptr, false, 0}})
    {
        Facade()->SetEventTeam(c.shown);
        CPowerupDisplaySlot* row = Row(kLegs);
        ASSERT_NE(row, nullptr) << c.name;
        EXPECT_EQ(row->IsActiveShown(), c.active) << c.name;
        EXPECT_EQ(row->GetTimeLeft(), c.left) << c.name;
    }
    // The facade must not keep a pointer to the team, which is destroyed at the end of this test
    // while the world lives on until TearDown().
    Facade()->SetEventTeam(nullptr);
}

TEST_F(PowerupScreensTest, TheScreenStartsOnTheFirstTabAndEachTabListsItsOwnModifiers)
{
    CPowerupsLayer* screen = CPowerupsLayer::Open();
    ASSERT_NE(screen, nullptr);
    Step(40);
    CPowerupsTabHeader* tabs = screen->GetTabs();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->GetSelected(), 0);
    // The rows of a tab from the top of the list down.
    auto ids = [&](int type) {
        // Each row is stored with its negated height, so an ascending sort puts the topmost first.
        // Rows at the same height would fall back to the order of their IDs.
        std::vector<std::pair<float, int>> rows;
        CScrollList* list = tabs->GetPage(type) != nullptr ? tabs->GetPage(type)->GetList()->GetScrollList() : nullptr;
        for (int i = 0; list != nullptr && i < list->GetNumElements(); ++i)
            if (auto* row = dynamic_cast<CPowerupDisplaySlot*>(list->GetElement(i)))
                rows.emplace_back(-row->getPositionY(), row->GetModifier()->GetID());
        std::sort(rows.begin(), rows.end());
        std::vector<int> out;
        for (const auto& row : rows)
            out.push_back(row.second);
        return out;
    };
    EXPECT_EQ(ids(3), std::vector<int>({kLegs})) << "ambit 0 without the association's";
    // Both of these are of kind 1, and 5521 with ambit 0 comes above 5522 with ambit 8.
    EXPECT_EQ(ids(4), std::vector<int>({kGuild, kSpirit})) << "only kind 1, by ambit";
    EXPECT_EQ(ids(1), std::vector<int>({kDrills}));
    // One page is visible at a time, and at the start that is page 0.
    for (int type = 0; type < powerups::kNumTypes; ++type)
        EXPECT_EQ(tabs->GetPage(type)->isVisible(), type == 0);
    tabs->OnTab(4);
    EXPECT_TRUE(tabs->GetPage(4)->isVisible());
    EXPECT_FALSE(tabs->GetPage(0)->isVisible());
    EXPECT_FALSE(tabs->GetButton(4)->GetInnerButton()->isEnabled()) << "the selected tab's button";

    // Items in the locker: every tab's badge follows at once; the association's never counts.
    Player().AddItems(kLegsBoots, 2, -1, "");
    Player().AddItems(5621, 1, -1, "");
    // The badge is read right after AddItems(), with no step in between, so it has to react to the
    // change itself. Tab 4 stays at zero or below although one 5621 is now owned.
    EXPECT_EQ(tabs->GetLockerBadge(3)->GetShownCount(), 2);
    EXPECT_LE(tabs->GetLockerBadge(4)->GetShownCount(), 0);
    EXPECT_FALSE(tabs->GetActiveBadge(3)->isVisible()) << "an active badge of 0 is hidden";
    // ApplyPowerup() only starts the modifier. The unit is taken out separately by RemoveItems(),
    // so the locker goes from 2 to 1 while the active badge goes from 0 to 1.
    Player().ApplyPowerup(Def<CPowerupDef>(kLegsBoots));
    Player().RemoveItems(kLegsBoots, 1);
    EXPECT_EQ(tabs->GetLockerBadge(3)->GetShownCount(), 1);
    EXPECT_EQ(tabs->GetActiveBadge(3)->GetCounter(), 1);
    EXPECT_TRUE(tabs->GetActiveBadge(3)->isVisible());
}
// The panel picks its modifiers by ambit instead of by tab. With ambit 3 alone it lists two rows,
// and its new and owned totals count units, not rows: both are 2 for the two units of 5610.
TEST_F(PowerupScreensTest, TheBuildingPanelListsAModifierRowPerAmbitAndCountsWhatIsNotAcknowledged)
{
    Player().AddItems(kBuildersDrink, 2, -1, "");
    CBuildingPowerUps* panel = Keep(CBaseCCBLayer::TakeLayer<CBuildingPowerUps>());
    ASSERT_NE(panel, nullptr);
    m_scene->GetCurrentLayer()->addChild(panel);
    CBuildingPowerUps::TBPInitInfo info;
    info.ambits = {3};
    ASSERT_TRUE(panel->Init(info));
    auto* list = dynamic_cast<CGenericScrollList*>(panel->GetMember("list"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetScrollList()->GetNumElements(), 2) << "5510 and 5512 have ambit 3";
    EXPECT_EQ(panel->GetNewCount(), 2);
    EXPECT_EQ(panel->GetOwnedCount(), 2);
    auto* row = dynamic_cast<CPowerupDisplaySlot*>(list->GetElement(0));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(Facade()->GetPowerupNewAmount(kBuildersDrink), 2) << "listing acknowledges nothing";
}

// Of the 7200 seconds, 200 have passed when the popup opens, so it must show 7000 and not the full
// duration.
TEST_F(PowerupScreensTest, ThePopupListsTheSoldPowerupsOfAModifierWithTheClubsTimeLeft)
{
    Player().ApplyPowerup(Def<CPowerupDef>(kBuildersDrink));
    Advance(200);
    CPowerupsPopup* popup = CPowerupsPopup::Open(Modifier(kBuilders));
    ASSERT_NE(popup, nullptr);
    Step(30);
    ASSERT_EQ(Top<CPowerupsPopup>(), popup);
    ASSERT_NE(popup->GetList(), nullptr);
    EXPECT_EQ(popup->GetList()->GetScrollList()->GetNumElements(), 1) << "5611 has no pack";
    EXPECT_EQ(popup->GetTimeLeft(), 7000);
    Tap(popup->GetCancelButton());
    Step(30);
    // Only the address is compared here, since the popup may be gone after it was cancelled.
    EXPECT_NE(Top<CPowerupsPopup>(), popup);
}

} // namespace
