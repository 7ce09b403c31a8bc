// The daily bonus (the calendar's block, today's rows, the accept that rewards and opens the bonus
// boxes) and the bonus game (key panel, labels, the deal, opening a suitcase, buying a key, the
// daily kind).
#include "ScreenDataTest.h"

#include "content/GameContentMgr.h"
#include "content/ItemDefs.h"
#include "data/GamePlayerData.h"
#include "system/Utils.h"
#include "view/gui/CounterNotifier.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/Labels.h"
#include "view/screens/progress/BonusBoxes.h"
#include "view/screens/progress/DailyBonus.h"
#include "view/screens/progress/OpportunityPopup.h"
#include "view/screens/startup/AccountManagePopups.h"
#include "view/screens/city/CityFooter.h"
#include "view/screens/city/CityLayer.h"
#include "view/screens/city/CityScene.h"
#include "logic/GameWorld.h"
#include "system/Ads.h"
#include "system/AdsMgr.h"

#include "kengine/ControlButton.h"
#include "kengine/Sprite.h"
#include "support/LogCapture.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Adds rows to a JSON array held as text by replacing its last bracket. Nested lists inside the
// rows do no harm, since the search runs from the end; the array must not be empty, because the
// new rows follow a comma.
std::string AppendRows(std::string table, const std::string& rows)
{
    const std::size_t end = table.rfind(']');
    return table.substr(0, end) + "," + rows + "]";
}

// Shared ground for the calendar, the bonus game and the footer tests: it adjusts the player
// tables and offers helpers that give items, open the boxes and play a game to its prize.
class DailyBonusTest : public datatest::ScreenDataTest
{
protected:
    // Tickets (102) of sub-category 1; premium (101, each block's fifth gift) named "Gems"; the
    // premium key 128; the key packs (the normal one allows a video), a pack of 1500 coins; one
    // normal box of nine prizes, one premium box, one daily box of tier 1.
    std::map<std::string, std::string> ExtraTables() const override
    {
        // The existing rows are edited as text: a field is inserted right behind a known label. If
        // the label is not found the row stays as it was.
        std::map<std::string, std::string> tables;
        std::string items = PlayerTables().at("ItemDefs.json");
        const std::string tickets = R"("label": "tickets")";
        const std::size_t at = items.find(tickets);
        if (at != std::string::npos)
            items.insert(at + tickets.size(), R"(, "subcat": 1)");
        const std::string coins = R"("label": "coins")";
        const std::size_t coinsAt = items.find(coins);
        if (coinsAt != std::string::npos)
            items.insert(coinsAt + coins.size(), R"(, "subcat": 0)");
        // This search text takes in the comma after the label, so the inserted name brings its own
        // comma behind it, unlike the two insertions above that begin with one.
        const std::string premium = R"("label": "premium",)";
        const std::size_t premiumAt = items.find(premium);
        if (premiumAt != std::string::npos)
            items.insert(premiumAt + premium.size(), R"( "name": "Gems",)");
        // Only the premium key is added here; the normal key, 127, is already part of the player
        // tables.
        tables["ItemDefs.json"] = AppendRows(items, R"(
  {"ID": 128, "label": "premium_key", "name": "Premium key", "description": "Opens a premium suitcase", "category": 2, "subcat": 1})");
        // Premium prices the tests rely on: 5 for a normal key and 15 for a premium one.
        tables["ShopPackDefs.json"] = AppendRows(PlayerTables().at("ShopPackDefs.json"), R"(
  {"ID": 5040, "label": "normal_key", "category": 1, "objectId": 127, "quantity": 1, "price": 5.0, "currencyType": 2, "adAllowed": true},
  {"ID": 5041, "label": "premium_key", "category": 1, "objectId": 128, "quantity": 1, "price": 15.0, "currencyType": 2},
  {"ID": 5050, "label": "coins_1500", "category": 1, "objectId": 100, "quantity": 1500, "price": 9.0, "currencyType": 2})");
        // One box per type: 0 for the normal tab, 1 for the premium tab, 2 for the daily popup.
        // The three numbers 1, 3 and 5 match the lengths of the prize lists and add up to the nine
        // suitcases.
        tables["mBoxes.json"] = R"([
  {"ID": 8101, "type": 0, "tier": 1, "rare": 1, "hIq": 1, "mIq": 3, "eIq": 5, "hItems": [5050], "mItems": [5002, 5020, 5030],
   "eItems": [5001, 5001, 5001, 5001, 5001]},
  {"ID": 8102, "type": 1, "tier": 1, "rare": 1, "hIq": 1, "mIq": 3, "eIq": 5, "hItems": [5050], "mItems": [5002, 5020, 5030],
   "eItems": [5001, 5001, 5001, 5001, 5001]},
  {"ID": 8103, "type": 2, "tier": 1, "rare": 1, "hIq": 1, "mIq": 3, "eIq": 5, "hItems": [5050], "mItems": [5002, 5020, 5030],
   "eItems": [5001, 5001, 5001, 5001, 5001]}])";
        return tables;
    }
    // Answers with a text no label would show when the node is null or of another class, so the
    // comparison fails without a crash.
    static std::string Text(kengine::Node* label)
    {
        auto* shadow = dynamic_cast<CShadowLabel*>(label);
        return shadow != nullptr ? shadow->getString() : "<none>";
    }
    void Give(int item, int amount) { Player().AddItems(item, amount, -1, "TEST"); }
    // Opens with default settings, as the footer does without a key offer, and waits for the layer
    // to settle.
    CPremiumBoxLayer* OpenBoxes()
    {
        CPremiumBoxLayer* layer = CPremiumBoxLayer::Open(CPremiumBoxLayer::SPBInitInfo());
        Step(40);
        return layer;
    }
    // Tab 0 is the normal box and tab 1 the premium one. Null if the layer or its page is missing.
    static CPremiumBoxGroup* Group(CPremiumBoxLayer* layer, int tab)
    {
        return layer != nullptr && layer->GetPage(tab) != nullptr ? layer->GetPage(tab)->GetGroup() : nullptr;
    }
    // Advances just two steps, enough for the press to be handled. Tests that wait for an
    // animation or a change of layer add their own steps.
    void Tap(kengine::Node* node)
    {
        ASSERT_NE(node, nullptr);
        ASSERT_TRUE(kengine::TestDriver::tap(node));
        Step(2);
    }
    // The suitcase opened and the game played out to the prize.
    void OpenSuitcase(CPremiumBoxGroup* group, int index)
    {
        // Suitcases can be picked after a deal and before a prize, so a wrong mode is reported
        // here and not as a puzzling failure later.
        ASSERT_EQ(group->GetMode(), CPremiumBoxGroup::eModeChoose);
        Tap(group->GetSuitcases().at(static_cast<std::size_t>(index)));
        // Long enough for the opening, the reveal of the other suitcases and the centring of the
        // prize, after which input is unlocked again.
        Step(150);
    }

    // Records the log for the whole test. Some checks look for a line that proves a step ran, or
    // for its absence after a refusal.
    testsupport::LogCapture m_log;
};

// --- The calendar --------------------------------------------------------------------------

struct CalendarCase
{
    // Days are counted from 0 in day and today but from 1 in firstDay, as that one is the number
    // printed on the first label.
    const char* name;
    int day;
    int firstDay;
    int today;
    kengine::Color3B colour;
    bool fifth;
};

// The calendar moves in blocks of five. Day 7 lies in the block that starts at day 5, so its first
// label reads 6 and today is position 2. Day 4 closes the first block and takes the gold colour.
const CalendarCase kCalendar[] = {
    {"FirstDay", 0, 1, 0, kengine::Color3B(63, 153, 254), false},
    {"FifthDay", 4, 1, 4, kengine::Color3B(249, 187, 94), true},
    {"SecondBlock", 7, 6, 2, kengine::Color3B(63, 153, 254), false},
};

// Opens the popup on the given day directly, without bringing the player to that day.
class DailyBonusCalendar : public DailyBonusTest, public ::testing::WithParamInterface<CalendarCase>
{
};

TEST_P(DailyBonusCalendar, ShowsTheBlockOfFiveWithTodayHighlighted)
{
    const CalendarCase& c = GetParam();
    NewCity();
    CDailyBonusPopup* popup = CDailyBonusPopup::Open(c.day);
    ASSERT_NE(popup, nullptr);
    Step(10);
    const std::string day = Localized("##IDS_DAILYBONUS_DAY##");
    for (int i = 0; i < CDailyBonusPopup::kDays; ++i)
    {
        // The labels run on from the block's first day, so the second block reads 6 to 10.
        EXPECT_EQ(Text(popup->GetDayLabel(i)), day + " " + std::to_string(c.firstDay + i));
        ASSERT_NE(popup->GetDayNode(i), nullptr);
        // The highlight sits on today alone; the other four day nodes must be hidden.
        EXPECT_EQ(popup->GetDayNode(i)->isVisible(), i == c.today) << i;
    }
    const auto* glow = dynamic_cast<kengine::Sprite*>(popup->GetMember("glow"));
    const auto* line = dynamic_cast<kengine::Sprite*>(popup->GetMember("cineticLine"));
    ASSERT_NE(glow, nullptr);
    ASSERT_NE(line, nullptr);
    // Glow and line share the day's tint. The channels are compared one by one, so a failure names
    // the one that is off.
    for (const kengine::Sprite* sprite : {glow, line})
    {
        EXPECT_EQ(sprite->getColor().r, c.colour.r);
        EXPECT_EQ(sprite->getColor().g, c.colour.g);
        EXPECT_EQ(sprite->getColor().b, c.colour.b);
    }
    // The special animation plays on the fifth day and on no other, hence the comparison of two
    // truths.
    EXPECT_EQ(popup->GetCurrentAnimation() == "dia5", c.fifth);
    EXPECT_EQ(Text(popup->GetMember("premio")), Localized("Gems")) << "the prize of the block's fifth day";
}

INSTANTIATE_TEST_SUITE_P(Days, DailyBonusCalendar, ::testing::ValuesIn(kCalendar),
                         [](const ::testing::TestParamInfo<CalendarCase>& info) { return info.param.name; });

// --- Today's rows --------------------------------------------------------------------------

struct RowsCase
{
    // The state that decides today's rows: the day, the last day already rewarded, where -1 stands
    // for none, and the fee to pay out in coins.
    const char* name;
    int day;
    int lastRewarded;
    int fee;
    std::vector<CDailyBonusPopup::TReward> rows;
};

// The fixture's calendar: day 0 gives 500 coins, day 1 two tickets, day 2 nothing.
const RowsCase kRows[] = {
    {"CoinGiftTakesTheFee", 0, -1, 30, {{100, 530}, {127, 1}}},
    {"OtherGiftLeavesACoinsRow", 1, 0, 30, {{102, 2}, {100, 30}, {127, 1}}},
    {"NoFeeNoCoinsRow", 1, 0, 0, {{102, 2}, {127, 1}}},
    {"NoGiftThatDay", 2, 1, 30, {{100, 30}, {127, 1}}},
    {"DayAlreadyRewarded", 1, 1, 30, {{100, 30}, {127, 1}}},
    {"NewPlayersFirstDay", 0, 0, 0, {{127, 1}}},
};

// Checks the pure list of rewards, with no popup opened and nothing granted.
class DailyBonusRows : public DailyBonusTest, public ::testing::WithParamInterface<RowsCase>
{
};

// A gift is listed when the day has one and it was not rewarded yet. A coin gift absorbs the fee,
// 500 + 30 = 530; otherwise a fee above 0 gets its own coins row. The key comes last whatever else
// is listed.
TEST_P(DailyBonusRows, ListTheGiftTheFeeAndAlwaysOneKey)
{
    const RowsCase& c = GetParam();
    NewCity();
    const std::vector<CDailyBonusPopup::TReward> rows = CDailyBonusPopup::RewardsFor(c.day, c.lastRewarded, c.fee);
    // Stops on a different length, because the loop below indexes both lists together.
    ASSERT_EQ(rows.size(), c.rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        EXPECT_EQ(rows[i].itemId, c.rows[i].itemId) << i;
        EXPECT_EQ(rows[i].amount, c.rows[i].amount) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, DailyBonusRows, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<RowsCase>& info) { return info.param.name; });

// Follows one accept from the press to its four effects: the rewards, the advanced day, the save
// and the change of layer.
TEST_F(DailyBonusTest, AcceptRewardsTheDayAndReplacesThePopupWithTheBonusBoxes)
{
    NewCity();
    CGamePlayerData& player = Player();
    // Read before the popup opens, so the checks hold for any starting stock of keys and any
    // starting day.
    const int keys = player.GetItemAmount(127);
    const int day = player.GetConsecutiveDays();
    CDailyBonusPopup* popup = CDailyBonusPopup::Open(day);
    ASSERT_NE(popup, nullptr);
    Step(10);
    ASSERT_NE(popup->GetList(), nullptr);
    EXPECT_EQ(popup->GetRewards().back(), (CDailyBonusPopup::TReward{127, 1}));
    // Counted after the popup is up, so a save made while opening it cannot pass for the one the
    // reward needs.
    const int saves = m_saves.saves;
    auto* accept = dynamic_cast<CCustomButton*>(popup->GetMember("aceptarBtn"));
    ASSERT_NE(accept, nullptr);
    // The tap goes to the inner button, as the custom button is the layout around it.
    ASSERT_TRUE(kengine::TestDriver::tap(accept->GetInnerButton()));
    Step(40);
    EXPECT_TRUE(m_log.Contains("CDailyBonusPopup: day " + std::to_string(day) + " rewarded"));
    EXPECT_EQ(player.GetItemAmount(127), keys + 1);
    EXPECT_EQ(player.GetConsecutiveDays(), day + 1);
    EXPECT_GT(m_saves.saves, saves) << "the reward is saved at once";
    auto* boxes = Top<CPremiumBoxLayer>();
    ASSERT_NE(boxes, nullptr) << "the popup was replaced";
    ASSERT_NE(boxes->GetPage(0), nullptr);
    // After the bonus the two tabs carry their own bubble texts: one invites the player back, the
    // other points to the premium key.
    EXPECT_EQ(Text(boxes->GetPage(0)->GetBubble()), Localized("##IDS_BONUS_COME_BACK##"));
    EXPECT_EQ(Text(boxes->GetPage(1)->GetBubble()), Localized("##IDS_BONUS_USEKEY_PREMIUM##"));
    // The key just won is not used up for the player: the normal tab waits on its key panel.
    EXPECT_EQ(Group(boxes, 0)->GetMode(), CPremiumBoxGroup::eModeKey);
}

// The bonus boxes the daily bonus opens offer a player without an e-mail login his account when
// they close; opened from the footer they offer nothing.
TEST_F(DailyBonusTest, TheBoxesAfterTheBonusOfferTheAccountWhenTheyClose)
{
    NewCity();
    // The footer round goes first and must end without an offer; the second round then shows that
    // the way the boxes were opened makes the difference.
    for (const bool fromTheBonus : {false, true})
    {
        SCOPED_TRACE(fromTheBonus ? "after the bonus" : "from the footer");
        CPremiumBoxLayer* boxes = nullptr;
        if (fromTheBonus)
        {
            // Opened for the player's current day, so the accept goes through and brings up the
            // boxes.
            CDailyBonusPopup* popup = CDailyBonusPopup::Open(Player().GetConsecutiveDays());
            ASSERT_NE(popup, nullptr);
            Step(10);
            auto* accept = dynamic_cast<CCustomButton*>(popup->GetMember("aceptarBtn"));
            ASSERT_NE(accept, nullptr);
            Tap(accept->GetInnerButton());
            Step(40);
            boxes = Top<CPremiumBoxLayer>();
        }
        else
            boxes = OpenBoxes();
        ASSERT_NE(boxes, nullptr);
        // The boxes are closed through the scene, and the steps after it leave time for the
        // account popup to appear.
        m_scene->PopLayer(boxes);
        Step(60);
        auto* account = Top<CAccountManagePopup>();
        EXPECT_EQ(account != nullptr, fromTheBonus);
        if (account != nullptr)
        {
            // Closes the offer so that nothing is left open at the end of the round.
            m_scene->PopLayer(account);
            Step(30);
        }
    }
}

// --- The bonus game ------------------------------------------------------------------------

TEST_F(DailyBonusTest, AmountLabelsFollowTheSizeOfThePrize)
{
    // Big amounts get a plus sign and grouped digits, from 1000 in these cases; small ones get an
    // x; 1 and 0 show nothing, as a single prize needs no count.
    const struct
    {
        int amount;
        std::string text;
    } cases[] = {{1500, "+" + Utils::FormatNumber(1500, false)}, {1000, "+" + Utils::FormatNumber(1000, false)},
                 {25, "x25"}, {2, "x2"}, {1, ""}, {0, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(CPremiumBoxSlot::AmountText(c.amount), c.text) << c.amount;
    // The table above takes its expected text from the same formatter, so this literal is needed
    // to notice a formatter that stopped grouping.
    EXPECT_NE(CPremiumBoxSlot::AmountText(1500), "+1500") << "the thousands are separated";
}

// The same panel in its two states. Without keys it sells one for 5 premium; with keys it asks for
// 1 of them, and the reminder changes along with it.
TEST_F(DailyBonusTest, TheKeyPanelOffersTheKeyPackWithoutKeysAndTheKeyWithThem)
{
    NewCity();
    const struct
    {
        int keys;
        bool keyPlay;
        const char* reminder;
        const char* cost;
    } cases[] = {{0, false, "##IDS_REMEMBER_KEY##", "5"}, {3, true, "##IDS_REMEMBER_KEY_2##", "1"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.keys);
        // Empties the stock first, so the label shows exactly the number given in this round.
        Player().RemoveItems(127, Player().GetItemAmount(127));
        Give(127, c.keys);
        CPremiumBoxLayer* layer = OpenBoxes();
        CPremiumBoxGroup* group = Group(layer, 0);
        ASSERT_NE(group, nullptr);
        // The pack is found in both states, even while the panel offers to play with a key already
        // owned.
        EXPECT_EQ(group->GetKeyPack() != nullptr ? group->GetKeyPack()->GetID() : 0, 5040);
        EXPECT_TRUE(group->GetKeysNode()->isVisible());
        // One of the two play nodes is visible at a time, never both.
        EXPECT_EQ(group->GetKeyPlayNode()->isVisible(), c.keyPlay);
        EXPECT_EQ(group->GetPremiumPlayNode()->isVisible(), !c.keyPlay);
        EXPECT_EQ(Text(group->GetReminder()), Localized(c.reminder));
        EXPECT_EQ(Text(c.keyPlay ? group->GetKeyCost() : group->GetPremiumCost()), c.cost);
        EXPECT_EQ(Text(group->GetKeyLabel()), Localized("##IDS_REQ_HAVE##") + ": " + std::to_string(c.keys));
        // Closes this round's boxes, so the next round opens a new layer that reads the changed
        // number of keys.
        m_scene->PopLayer(layer);
        Step(40);
    }
}

// A full game. Pressing play deals the box without taking the key; opening a suitcase grants the
// prize and takes the key in one go.
TEST_F(DailyBonusTest, OpeningASuitcaseGrantsThePrizeSpendsTheKeyAndRevealsTheRest)
{
    NewCity();
    Give(127, 1);
    CPremiumBoxLayer* layer = OpenBoxes();
    CPremiumBoxGroup* group = Group(layer, 0);
    ASSERT_NE(group, nullptr);
    auto* play = dynamic_cast<kengine::ControlButton*>(group->GetMember("CCButtonJugarKey"));
    Tap(play);
    ASSERT_EQ(group->GetMode(), CPremiumBoxGroup::eModeChoose);
    // Box 8101 is the one of type 0, the type of the normal tab.
    EXPECT_EQ(group->GetDealtBox(), 8101);
    // Each of the box's nine prizes lies in one suitcase.
    std::vector<int> dealt;
    for (CPremiumBoxSlot* suitcase : group->GetSuitcases())
    {
        EXPECT_TRUE(suitcase->IsTouchable());
        dealt.push_back(suitcase->GetItemId());
    }
    // Sorted because the order of the deal is not part of the promise, while the set of nine
    // prizes is.
    std::sort(dealt.begin(), dealt.end());
    EXPECT_EQ(dealt, (std::vector<int>{5001, 5001, 5001, 5001, 5001, 5002, 5020, 5030, 5050}));
    CPremiumBoxSlot* chosen = group->GetSuitcases().at(3);
    // The suitcase holds the id of a shop pack, but the player receives what is inside it, so the
    // prize item and amount are read separately and before the opening.
    const int item = chosen->GetPrizeItem();
    const int amount = chosen->GetPrizeAmount();
    const int held = Player().GetItemAmount(item);
    OpenSuitcase(group, 3);
    // The prize can be the very key that is being spent. Then held is 1 and the end stock is 1 +
    // amount - 1, which is why one is taken off in that case.
    EXPECT_EQ(Player().GetItemAmount(item), held + amount - (item == 127 ? 1 : 0));
    EXPECT_EQ(Player().GetItemAmount(127), item == 127 ? amount : 0) << "the key was spent";
    EXPECT_TRUE(m_log.Contains("CPremiumBoxGroup: suitcase opened, prize " + std::to_string(item) + " x " +
                               std::to_string(amount)));
    EXPECT_EQ(group->GetMode(), CPremiumBoxGroup::eModePrize);
    // The group remembers the id that was dealt, not the item unpacked from it.
    EXPECT_EQ(group->GetPrizeItem(), chosen->GetItemId());
    EXPECT_TRUE(group->GetPrizeNode()->isVisible());
    for (CPremiumBoxSlot* suitcase : group->GetSuitcases())
    {
        // After the choice none of the nine can be touched, so a game gives one prize.
        EXPECT_FALSE(suitcase->IsTouchable());
        if (suitcase != chosen)
        {
            // The suitcases that were not chosen show what they held, with the same amount text as
            // any prize.
            EXPECT_EQ(Text(suitcase->GetAmountLabel()), CPremiumBoxSlot::AmountText(suitcase->GetPrizeAmount()));
        }
    }
    EXPECT_EQ(m_scene->GetInputLocks(), 0) << "input comes back once the prize is centred";
    // Accepting the prize brings the group back to its key panel, ready for another game.
    Tap(group->GetMember("CCControlButtonAceptar"));
    EXPECT_EQ(group->GetMode(), CPremiumBoxGroup::eModeKey);
    EXPECT_TRUE(group->GetPremiumPlayNode()->isVisible()) << "no key left";
}

// The normal box deals only the card pack 5010 (the starter deck 6001 in a shop pack).
class DailyBonusCardPackTest : public DailyBonusTest
{
protected:
    // Fills all nine places of the normal box with 5010, so the prize is known whichever suitcase
    // is opened.
    std::map<std::string, std::string> ExtraTables() const override
    {
        std::map<std::string, std::string> tables = DailyBonusTest::ExtraTables();
        std::string& boxes = tables["mBoxes.json"];
        // The three boxes share the same prize lists, so the search text runs on into the row of
        // 8102; that pins the replacement to box 8101. It has to match the base table to the
        // letter, line breaks included, or the table stays unchanged.
        const std::string prizes =
            R"("hItems": [5050], "mItems": [5002, 5020, 5030],
   "eItems": [5001, 5001, 5001, 5001, 5001]},
  {"ID": 8102)";
        const std::size_t at = boxes.find(prizes);
        if (at != std::string::npos)
            boxes.replace(at, prizes.size(), R"("hItems": [5010], "mItems": [5010, 5010, 5010],
   "eItems": [5010, 5010, 5010, 5010, 5010]},
  {"ID": 8102)");
        return tables;
    }
};

// A card pack won in a suitcase goes to the locker as the pack, not as its bare card item (which
// every later start would move to its pack, "FIX Items player").
TEST_F(DailyBonusCardPackTest, ACardPackPrizeIsKeptInTheLockerAsThePack)
{
    NewCity();
    Give(127, 1);
    CPremiumBoxGroup* group = Group(OpenBoxes(), 0);
    ASSERT_NE(group, nullptr);
    Tap(group->GetMember("CCButtonJugarKey"));
    ASSERT_EQ(group->GetMode(), CPremiumBoxGroup::eModeChoose);
    CPremiumBoxSlot* chosen = group->GetSuitcases().at(3);
    // A card pack keeps its pack id as the prize item, where other packs give the item inside
    // them.
    EXPECT_EQ(chosen->GetPrizeItem(), 5010);
    EXPECT_EQ(chosen->GetPrizeAmount(), 1);
    OpenSuitcase(group, 3);
    EXPECT_TRUE(m_log.Contains("CPremiumBoxGroup: suitcase opened, prize 5010 x 1"));
    // The locker stores packs and single items in separate maps by category, and the prize must be
    // in the first and not in the second.
    const std::map<int, int>* packs = Player().GetLockerPacksByCategory(CItemDef::eCategoryCardPacks);
    ASSERT_NE(packs, nullptr);
    EXPECT_EQ(packs->count(5010) != 0 ? packs->at(5010) : 0, 1);
    const std::map<int, int>* items = Player().GetLockerItemsByCategory(CItemDef::eCategoryCardPacks);
    // No map for the category at all is as good as a map without 6001.
    EXPECT_TRUE(items == nullptr || items->count(6001) == 0) << "no bare card item in the locker";
}

// A refusal must undo the start of the opening: the group stays in the choosing mode, the suitcase
// can be touched again and no input lock remains.
TEST_F(DailyBonusTest, AnOpeningThatFailsLeavesTheSuitcasesToChooseFrom)
{
    NewCity();
    Give(127, 1);
    CPremiumBoxLayer* layer = OpenBoxes();
    CPremiumBoxGroup* group = Group(layer, 0);
    ASSERT_NE(group, nullptr);
    // Dealing needs a key in stock but leaves it there, which is what makes the removal below
    // possible.
    Tap(group->GetMember("CCButtonJugarKey"));
    // The key went elsewhere before the suitcase was touched: the command refuses.
    Player().RemoveItems(127, 1);
    // A plain tap with a short wait, since there is no reveal to play out after a refusal.
    Tap(group->GetSuitcases().at(0));
    Step(30);
    EXPECT_EQ(group->GetMode(), CPremiumBoxGroup::eModeChoose);
    EXPECT_TRUE(group->GetSuitcases().at(0)->IsTouchable());
    // Each lock taken for the opening must be released on failure too, or the player could not
    // press anything any more.
    EXPECT_EQ(m_scene->GetInputLocks(), 0);
    EXPECT_FALSE(m_log.Contains("suitcase opened"));
}

TEST_F(DailyBonusTest, BuyingAKeyWithPremiumDealsAGameAndNotEnoughPremiumChangesNothing)
{
    NewCity();
    // Sets the premium to exactly 4, one short of the price of a normal key.
    Player().RemoveItems(101, Player().GetItemAmount(101));
    Give(101, 4);
    CPremiumBoxLayer* layer = OpenBoxes();
    CPremiumBoxGroup* group = Group(layer, 0);
    ASSERT_NE(group, nullptr);
    kengine::Node* buy = group->GetMember("CCButtonJugarDiamantes");
    Tap(buy);
    EXPECT_EQ(group->GetMode(), CPremiumBoxGroup::eModeKey) << "a key costs 5";
    EXPECT_EQ(Player().GetItemAmount(101), 4);
    // Now 4 + 6 = 10. Buying at 5 leaves 5 and deals a game in the same press.
    Give(101, 6);
    Tap(buy);
    Step(10);
    EXPECT_EQ(group->GetMode(), CPremiumBoxGroup::eModeChoose);
    EXPECT_EQ(Player().GetItemAmount(101), 5);
    // The bought key is still in stock after the deal, as it is spent when a suitcase opens.
    EXPECT_EQ(Player().GetItemAmount(127), 1);
}

// The panel follows the player's stock while it is open. The keys are given after the layer is up,
// and the label and play node must change without opening it again.
TEST_F(DailyBonusTest, AKeyFromElsewhereRefreshesItsTabsPanel)
{
    NewCity();
    CPremiumBoxLayer* layer = OpenBoxes();
    CPremiumBoxGroup* premium = Group(layer, 1);
    ASSERT_NE(premium, nullptr);
    // The premium tab looks up its own pack, the one that sells key 128.
    EXPECT_EQ(premium->GetKeyPack() != nullptr ? premium->GetKeyPack()->GetID() : 0, 5041);
    Give(128, 2);
    EXPECT_EQ(Text(premium->GetKeyLabel()), Localized("##IDS_REQ_HAVE##") + ": 2");
    EXPECT_TRUE(premium->GetKeyPlayNode()->isVisible());
}

// The daily popup uses the same group without keys: it starts with the suitcases already dealt and
// has no key panel to go back to.
TEST_F(DailyBonusTest, TheDailyKindDealsAtOnceWithoutAKeyPanelAndClosesOnAccept)
{
    NewCity();
    CDailyBoxPopup::AddPopUp();
    Step(30);
    auto* popup = Top<CDailyBoxPopup>();
    ASSERT_NE(popup, nullptr);
    CPremiumBoxGroup* group = popup->GetGroup();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetMode(), CPremiumBoxGroup::eModeChoose);
    // Box 8103 is the one of type 2.
    EXPECT_EQ(group->GetDealtBox(), 8103);
    EXPECT_FALSE(group->GetKeysNode()->isVisible());
    EXPECT_EQ(group->GetKeyPack(), nullptr);
    // Puts the group straight into the prize mode, since the opening itself is tested elsewhere;
    // here it matters that the change of mode does not bring the key panel up.
    group->SetMode(CPremiumBoxGroup::eModePrize);
    EXPECT_FALSE(group->GetKeysNode()->isVisible());
    // The same accept button that returns a normal group to its key panel closes the whole popup
    // here.
    Tap(group->GetMember("CCControlButtonAceptar"));
    Step(40);
    EXPECT_EQ(Top<CDailyBoxPopup>(), nullptr) << "the daily box closes on accept";
}

// --- The footer's bonus row ---------------------------------------------------------------------

// A bridge whose video is ready.
class CReadyAds : public Ads
{
public:
    // A video is ready at any time, so in these tests the key offer depends on the zone's settings
    // in the ads manager and on the keys the player owns.
    bool IsAdAvailable() override { return true; }
    // Shows nothing and reports nothing back, so no reward can arrive from a video.
    void ShowAd(const std::string&) override {}
};

// Runs the real city scene with its footer, a game world and an ads manager, where the other tests
// use the plain test scene.
class FooterBonusTest : public DailyBonusTest
{
protected:
    void SetUp() override
    {
        // The order counts: the base fixture first, then the ads manager, so it exists when the
        // footer is built, then the new city whose data the world is initialised from, and the
        // scene last.
        DailyBonusTest::SetUp();
        // The ads manager is there from the start; its keys' zone gets a video later.
        ASSERT_TRUE(m_ads.Init(&m_bridge));
        NewCity();
        m_world = std::make_unique<CGameWorld>();
        ASSERT_TRUE(m_world->Init(CGameObject::TInitInfoBase(nullptr, m_mgr->GetGameWorldData())));
        m_city = CGameScene::CreateAndInit<CCityScene>(CGameScene::TInitInfo());
        ASSERT_NE(m_city, nullptr);
        m_screen.Director()->ReplaceScene(m_city);
        Step(30);
        ASSERT_TRUE(CCityScene::IsCityLayerVisible());
        // The inherited helpers work on m_scene, so it has to point to the city for Top and the
        // pops to see its layers.
        m_scene = m_city;
    }
    // Runs backwards: the screen stops first, while the ads manager and the world its scene was
    // built on still exist, and the base fixture is taken down last.
    void TearDown() override
    {
        m_screen.Stop();
        m_ads.End();
        m_world.reset();
        DailyBonusTest::TearDown();
    }
    // The way to the bonus row: the scene's root layer, its footer, then the page by its node
    // name. Null if a link is missing, which the tests check first.
    CCityFooterSlot* FirstPage() const
    {
        auto* layer = dynamic_cast<CCityLayer*>(m_city->GetRootLayer());
        CCityFooter* footer = layer != nullptr ? layer->m_pFooter : nullptr;
        return footer != nullptr ? dynamic_cast<CCityFooterSlot*>(kengine::TestDriver::findByName(footer, "footerPage0"))
                                 : nullptr;
    }
    // A key comes and goes: the row looks again.
    void KeyEvent()
    {
        // The stock ends as it began; what counts are the item changes, which make the row work
        // out its state again.
        Give(127, 1);
        Player().RemoveItems(127, 1);
    }

    std::unique_ptr<CGameWorld> m_world;
    // Handed over to the director in SetUp, so it is not deleted here.
    CCityScene* m_city = nullptr;
    // Declared before m_ads, so the bridge is destroyed after the manager that was given a pointer
    // to it.
    CReadyAds m_bridge;
    AdsMgr m_ads;
};

// A video that became ready, or went, without a word: the next return to the city looks again.
TEST_F(FooterBonusTest, EachReturnToTheCityLooksAgainForTheKeyOffer)
{
    CCityFooterSlot* page = FirstPage();
    ASSERT_NE(page, nullptr);
    auto* city = dynamic_cast<CCityLayer*>(m_city->GetRootLayer());
    ASSERT_NE(city, nullptr);
    Player().RemoveItems(127, Player().GetItemAmount(127));
    // Makes the row look once while the keys' zone has no video, so the test starts from a settled
    // state without an offer.
    KeyEvent();
    ASSERT_FALSE(page->HasKeyOffer());
    // A zone needs both its ad type and the active flag before it can offer a rewarded video.
    m_ads.SetAdType(AdType::eZoneKeys, AdType::eRewarded);
    m_ads.SetActive(AdType::eZoneKeys, true);
    EXPECT_FALSE(page->HasKeyOffer()) << "nobody said so yet";
    city->OnComeBackToCity();
    Step(2);
    EXPECT_TRUE(page->HasKeyOffer());
    EXPECT_TRUE(page->GetKeyOfferNotifier()->isVisible());
    m_ads.SetActive(AdType::eZoneKeys, false);
    // Clears whatever was opened above the city's root layer before the second return.
    m_city->PopToRootLayer();
    Step(30);
    city->OnComeBackToCity();
    Step(2);
    EXPECT_FALSE(page->HasKeyOffer());
    EXPECT_FALSE(page->GetKeyOfferNotifier()->isVisible());
}

// The offer needs two things together, a video for the keys' zone and no key in stock. The test
// changes them one at a time, then follows the button to the offer inside the boxes.
TEST_F(FooterBonusTest, TheBonusRowMarksTheKeyOfferWhileAVideoCanGiveAKeyAndItsButtonOffersItInTheBoxes)
{
    CCityFooterSlot* page = FirstPage();
    ASSERT_NE(page, nullptr);
    Player().RemoveItems(127, Player().GetItemAmount(127));
    KeyEvent();
    EXPECT_FALSE(page->HasKeyOffer()) << "no video for the keys' zone";
    EXPECT_FALSE(page->GetKeyOfferNotifier()->isVisible());
    m_ads.SetAdType(AdType::eZoneKeys, AdType::eRewarded);
    m_ads.SetActive(AdType::eZoneKeys, true);
    // The announcement that was left out in the test above: with it the row updates at once,
    // without a return to the city.
    AdsMgr::OnAdAvailable();
    EXPECT_TRUE(page->HasKeyOffer()) << "a video became ready";
    EXPECT_TRUE(page->GetKeyOfferNotifier()->isVisible());
    // Owned keys replace the offer: the notifier counts them, 2 here, and the glow invites the
    // player to use them.
    Give(127, 2);
    EXPECT_FALSE(page->HasKeyOffer()) << "keys owned";
    EXPECT_EQ(page->GetBonusNotifier()->GetShownCount(), 2);
    EXPECT_TRUE(page->GetBonusGlow()->isVisible());
    // Back to no keys, so the offer returns and the button opens the boxes with it.
    Player().RemoveItems(127, 2);
    KeyEvent();
    ASSERT_TRUE(page->HasKeyOffer());
    ASSERT_NE(page->GetBonusButton(), nullptr);
    ASSERT_TRUE(kengine::TestDriver::tap(page->GetBonusButton()->GetInnerButton()));
    Step(60);
    // The boxes opened with the key offer: the normal page offers the key pack at once.
    auto* offer = Top<COpportunityPopup>();
    ASSERT_NE(offer, nullptr);
    // The item the offer is about: 127, the normal key.
    EXPECT_EQ(offer->GetResult(), 127);
    EXPECT_TRUE(offer->IsVideoAvailable());
    // The offer lies on top of the boxes, so it has to be closed before they are the top layer
    // again.
    Tap(offer->GetCloseButton()->GetInnerButton());
    Step(30);
    auto* boxes = Top<CPremiumBoxLayer>();
    ASSERT_NE(boxes, nullptr);
    // The page gives up its permission once it has made the offer, so it does not repeat it each
    // time the key panel is shown.
    EXPECT_FALSE(boxes->GetPage(0)->IsOpportunityAllowed()) << "offered once per page";
}
} // namespace
