// The player's whole record: a new player, the save with its keys in order, the load and its
// fixes, and the favourite team's load.
#include "PlayerTestSupport.h"

#include "data/CardData.h"
#include "data/FavoriteTeamData.h"
#include "data/TeamData.h"

#include <gtest/gtest.h>

using namespace datatest;

namespace
{
// The names of a record's top members in the order they were written, which cJSON keeps when it
// parses. A text that does not parse gives an empty list.
std::vector<std::string> Keys(const std::string& text)
{
    std::vector<std::string> keys;
    cJSON* root = cJSON_Parse(text.c_str());
    const cJSON* item = nullptr;
    cJSON_ArrayForEach(item, root)
    {
        // Copied into a string of its own, because cJSON_Delete frees the name with the tree.
        keys.push_back(item->string);
    }
    cJSON_Delete(root);
    return keys;
}

// The player's record with one member replaced by the given JSON text.
std::string WithMember(const std::string& text, const char* key, const char* json)
{
    // Returns a new text and leaves the given one as it was, so calls can be nested to change
    // several members of one record.
    cJSON* root = cJSON_Parse(text.c_str());
    // The old member is removed before the new one is added, as cJSON would otherwise hold the key
    // twice. The new one goes to the end, so the order of keys is not kept. With a null json the
    // member is just left out, and a key that was not there is simply added.
    cJSON_DeleteItemFromObjectCaseSensitive(root, key);
    if (json != nullptr)
        cJSON_AddItemToObject(root, key, cJSON_Parse(json));
    char* printed = cJSON_PrintUnformatted(root);
    // The printed text is a buffer of cJSON's, so it is copied before it is freed.
    std::string out = printed;
    cJSON_free(printed);
    cJSON_Delete(root);
    return out;
}

class PlayerRecord : public PlayerDataTest
{
protected:
    // A player's data loaded from a record text (under a data id of its own).
    std::unique_ptr<CGamePlayerData> Load(const std::string& text)
    {
        // A main data of its own counts the ids, so the loaded cards meet no earlier player's.
        m_mgr->SetMainData(new CMainData());
        // The main data was just replaced, so callers take the text from their player before
        // calling Load and do not use that player afterwards.
        cJSON* json = cJSON_Parse(WithMember(text, "dataID", "77").c_str());
        auto player = std::make_unique<CGamePlayerData>();
        m_mgr->SetLoadOwner(m_user);
        player->LoadFromSnapshot(CDataSnapshot::CObjectItemHandler(nullptr, json, nullptr, false));
        // The tree is freed right after the load, so the player can keep no pointer into it. The
        // player returned belongs to the caller and not to the main data.
        cJSON_Delete(json);
        return player;
    }
};

TEST_F(PlayerRecord, ANewPlayerStartsFromThePlayerDefinition)
{
    CGamePlayerData& player = NewPlayer();
    EXPECT_EQ(player.GetLevel(), 1);
    EXPECT_EQ(player.GetXP(), 0);
    EXPECT_EQ(player.GetCoins(), 5000);
    EXPECT_EQ(player.GetPremium(), 50);
    EXPECT_EQ(player.GetTickets(), 5);
    EXPECT_EQ(player.GetMaxTickets(), 5);
    EXPECT_EQ(player.GetPrestige(), 100);
    EXPECT_EQ(player.GetMembers(), 0);
    EXPECT_EQ(player.GetFans(), 0);
    EXPECT_EQ(player.GetItemAmount(137), 3);
    // With no points gained yet, the tier has to come from the league table and not from a saved
    // value.
    EXPECT_EQ(player.GetLeagueDefID(), 6501) << "the league of 0 points";
    EXPECT_EQ(player.GetLeaguePlayed(), Now());
    EXPECT_EQ(player.GetLeagueAdjust(), Now());
    // The reward's time is cut to the start of today, while the league times above hold the exact
    // moment.
    EXPECT_EQ(player.GetRewardTs(), Now() - Now() % 86400);
    ASSERT_NE(player.GetSelectedTeam(), nullptr);
    EXPECT_EQ(player.GetSelectedTeam()->GetDefID(), 7901);
    EXPECT_TRUE(player.GetSelectedTeam()->IsLocal());
    // Five places are filled with -1 from the start, so the list has its full length before any
    // match is played.
    EXPECT_EQ(player.GetStrike().lastResults, (std::deque<int>{-1, -1, -1, -1, -1}));
    const Profile::TProfileInfo& profile = player.GetProfile();
    EXPECT_TRUE(profile.teamName.empty());
    EXPECT_EQ(profile.trophyIds, (std::vector<int>{-1, -1, -1}));
    EXPECT_TRUE(profile.shirt.itemId == 7701 || profile.shirt.itemId == 7702) << "a random shirt";
    ASSERT_EQ(profile.shieldItems.size(), 4u);
    EXPECT_EQ(profile.shieldItems[0].itemId, 7711);
    // The last of the four shield parts starts without an item, but its place is there.
    EXPECT_EQ(profile.shieldItems[3].itemId, Profile::TProfileItem::kNoItem);
    // The two layers between the first and the last part get colours of their own: the first
    // colour is not black and differs from the second, so the layer can be seen.
    for (int layer = 1; layer < 3; ++layer)
    {
        EXPECT_NE(profile.shieldItems[layer].firstColor, kengine::Color3B::black()) << layer;
        EXPECT_NE(profile.shieldItems[layer].firstColor, profile.shieldItems[layer].secondColor) << layer;
    }
}

TEST_F(PlayerRecord, SavesItsKeysInOrderWithOptionalOnesLeftOut)
{
    CGamePlayerData& player = NewPlayer();
    // Names and order are compared exactly, letter for letter, so a key that is added, renamed or
    // moved in the save fails here.
    const std::vector<std::string> expected = {
        "dataID",       "defID",       "profile",        "strike",       "stats",         "sponsor",
        "premium",      "coins",       "tickets",        "maxTickets",   "prestige",      "members",
        "travelPoints", "fans",        "matchesWon",     "membersAnger", "stepAnger",     "level",
        "XP",           "lastEnertyTS", "nextTicketTS",  "leagueDefID",  "leagueID",      "leagueState",
        "leaguePoints", "nextLeagueDay", "leaguePlayed", "leagueAdjust", "currentLeagueGoals", "lastBDBDay",
        "rewardTs",     "consecutiveDays", "lastDayRewardGiven", "cards", "favTeamId",   "favTeamName",
        "teams",        "lockerPacks", "lockerItems",    "accumItems",   "accumPacks",    "activeModifiers",
        "improvements", "albumpzIds"};
    EXPECT_EQ(Keys(PlayerText(player)), expected) << "no event offset, scouting offers or previewed packs";

    // Each of the next steps brings in one optional key: the offset evtmod, the base cards
    // marketCards and the previewed pack preopenCards.
    player.SetEventOffset(3600);
    player.SetPlayerBaseCards({player.CreateCard(3004, true, false)}, nullptr);
    std::vector<CCardData*> preview;
    ASSERT_TRUE(player.PreOpenCardPack(Def<CShopPackDef>(5010), preview));
    const std::vector<std::string> keys = Keys(PlayerText(player));
    // The offset's place is fixed, right after dataID and defID; for the other two only their
    // presence is checked.
    EXPECT_EQ(keys[2], "evtmod");
    EXPECT_NE(std::find(keys.begin(), keys.end(), "marketCards"), keys.end());
    EXPECT_NE(std::find(keys.begin(), keys.end(), "preopenCards"), keys.end());
}

TEST_F(PlayerRecord, SaveAndLoadGiveTheSameRecord)
{
    CGamePlayerData& player = NewPlayer();
    // 120 experience reaches level 2, so the loaded level is not the one a new player would have
    // anyway.
    player.AddXp(120);
    player.AddItems(5010, 1, -1, "");
    player.AddMembers(0);
    player.AddFans(40);
    player.AddMembers(25);
    player.ApplyPowerup(Def<CPowerupDef>(5604));
    player.ApplyImprovement(Def<CModifierDef>(5506));
    player.GetCard(3004)->AddEnergyLevel(-30.0f);
    player.GetStats().formChng = 2;
    // The text is taken before the round trip, because the loaded player is another object.
    // Comparing the texts covers all that the save writes; the lines after it check what the text
    // can't show, such as links between loaded objects.
    const std::string before = PlayerText(player);
    CGamePlayerData& loaded = SaveAndLoad();
    EXPECT_EQ(PlayerText(loaded), before);
    EXPECT_EQ(loaded.GetLevel(), 2);
    EXPECT_EQ(loaded.GetMembers(), 25);
    EXPECT_EQ(loaded.GetCards().size(), 13u);
    ASSERT_NE(loaded.GetSelectedTeam(), nullptr);
    // The same object is meant, not an equal one: the team's place must point to the card the
    // loaded player owns.
    EXPECT_EQ(loaded.GetSelectedTeam()->GetSlotCard(3), loaded.GetCard(3004)) << "the team finds the loaded cards";
    EXPECT_FLOAT_EQ(loaded.GetCard(3004)->GetEnergyLevel(), 70.0f);
    EXPECT_EQ(loaded.GetImprovement(25), (CGamePlayerData::TBonus{0, 50}));
}

TEST_F(PlayerRecord, LoadDefaultsAndFixes)
{
    // Kept as text because each Load below replaces the main data. Level 3 starts at 250, so the
    // first experience fix ends at 251; level 2 ends there, so the second ends at 249. The member
    // fix gives 0 because a new player has no fans.
    const std::string base = PlayerText(NewPlayer());
    // Without "maxTickets" the definition's starting tickets are the maximum.
    EXPECT_EQ(Load(WithMember(base, "maxTickets", nullptr))->GetMaxTickets(), 5);
    // Experience below its level's start is set just above it.
    EXPECT_EQ(Load(WithMember(WithMember(base, "level", "3"), "XP", "10"))->GetXP(), 251);
    // Experience past the next level stops just below it.
    EXPECT_EQ(Load(WithMember(WithMember(base, "level", "2"), "XP", "400"))->GetXP(), 249);
    // A damaged counter stops at 0.
    EXPECT_EQ(Load(WithMember(base, "coins", "-40"))->GetCoins(), 0);
    // Text where a number belongs reads as 0 and must not raise an error.
    EXPECT_EQ(Load(WithMember(base, "coins", "\"lots\""))->GetCoins(), 0);
    // Members never above fans.
    EXPECT_EQ(Load(WithMember(base, "members", "80"))->GetMembers(), 0);
    // None of the damaged records above may raise an exception; each one raised is reported with
    // its type and text.
    for (const SRaised& r : m_exceptions.m_raised)
        ADD_FAILURE() << r.type << " " << r.text;
}

// A player member that does not read as a player (missing, {}, an array, one without an id of
// its own) loads as a game saved without its city does: set up as a new game's, so what the
// game saves next loads back to the same text.
struct SPlayerMemberCase
{
    const char* name;
    const char* member; // null: no "playerData"
};

class PlayerMember : public PlayerDataTest, public ::testing::WithParamInterface<SPlayerMemberCase>
{
protected:
    // The saved text without its id counter (a load makes the mail manager anew, which takes
    // the next id).
    static std::string WithoutCounter(const std::string& text)
    {
        // Both texts go through the same parse and print, so apart from the dropped counter they
        // are still compared character by character.
        cJSON* json = cJSON_Parse(text.c_str());
        cJSON_DeleteItemFromObject(json, "nextDataID");
        char* printed = cJSON_PrintUnformatted(json);
        const std::string out = printed != nullptr ? printed : "";
        cJSON_free(printed);
        cJSON_Delete(json);
        return out;
    }
};

TEST_P(PlayerMember, ThatDoesNotReadAsAPlayerIsANewGamesPlayer)
{
    const CGamePlayerData& fresh = NewPlayer();
    // Copied as numbers, since LoadMainData brings in new main data and this player may go with
    // the old.
    const int tickets = fresh.GetTickets();
    const int maxTickets = fresh.GetMaxTickets();
    const int coins = fresh.GetCoins();
    // Makes the comparison below mean something: a player left at 0 or 1 tickets can't pass for a
    // new game's.
    ASSERT_GT(tickets, 1);
    // A world with only its id and its city; the row's playerData is appended as raw text, or left
    // out for null.
    std::string world = "{\"dataID\":2,\"cityData\":{\"dataID\":4}";
    if (GetParam().member != nullptr)
        world += std::string(",\"playerData\":") + GetParam().member;
    world += "}";
    CMainData* main = LoadMainData("{\"VERSION_DATA\":21,\"OBJTYPE\":100,\"dataID\":1,\"nextDataID\":6,\"worldData\":" +
                               world + "}");
    ASSERT_NE(main->GetWorldData(), nullptr);
    const CGamePlayerData* player = main->GetWorldData()->GetPlayerData();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->IsInitialised());
    // The saved counter stands at 6, so an id above it was newly taken and can't meet the ids in
    // the text.
    EXPECT_GT(player->GetDataID(), 6) << "an id of its own";
    EXPECT_EQ(player->GetTickets(), tickets);
    EXPECT_EQ(player->GetMaxTickets(), maxTickets);
    // For the row that brings 9 coins under an id of the wrong kind, this also shows that nothing
    // of the unreadable member is kept.
    EXPECT_EQ(player->GetCoins(), coins);
    // Written out before the second load, because that load replaces the main data that main
    // points to.
    const std::string once = MainDataText(*main);
    EXPECT_EQ(WithoutCounter(MainDataText(*LoadMainData(once))), WithoutCounter(once));
    for (const SRaised& r : m_exceptions.m_raised)
        ADD_FAILURE() << r.type << " " << r.text;
}

INSTANTIATE_TEST_SUITE_P(Members, PlayerMember,
                         ::testing::Values(SPlayerMemberCase{"Missing", nullptr}, SPlayerMemberCase{"EmptyObject", "{}"},
                                           SPlayerMemberCase{"Array", "[1,2]"}, SPlayerMemberCase{"Number", "7"},
                                           SPlayerMemberCase{"IdOfAnotherKind", "{\"dataID\":\"3\",\"coins\":9}"}),
                         [](const ::testing::TestParamInfo<SPlayerMemberCase>& info) { return info.param.name; });

TEST_F(PlayerRecord, ACardItemInTheLockerMovesToItsShopPack)
{
    const std::string base = PlayerText(NewPlayer());
    // The capture starts before Load, as the fix reports while it loads.
    testsupport::LogCapture log;
    // The deck 6001 kept as an item: 5010 sells it.
    auto player = Load(WithMember(base, "lockerItems", "[[8,6001,2],[2,137,3]]"));
    EXPECT_TRUE(log.Contains("-------------- FIX Items player ------------------"));
    ASSERT_NE(player->GetLockerPacksByCategory(8), nullptr);
    // A locker row is category, id, amount: two of deck 6001 become two packs of 5010 in the same
    // category 8.
    EXPECT_EQ(player->GetLockerPacksByCategory(8)->at(5010), 2);
    EXPECT_EQ(player->GetItemAmount(137), 3);
    const std::string saved = PlayerText(*player);
    // The moved pack is written under lockerPacks, so the record is saved in its fixed form.
    EXPECT_NE(saved.find("\"lockerPacks\":[[8,5010,2]]"), std::string::npos) << saved;
}

TEST_F(PlayerRecord, ACardItemNoShopPackSellsStaysInTheLockerAndIsLogged)
{
    const std::string base = PlayerText(NewPlayer());
    testsupport::LogCapture log;
    auto player = Load(WithMember(base, "lockerItems", "[[8,6002,1]]")); // no shop pack sells 6002
    EXPECT_TRUE(log.Contains("no shop pack sells the card item 6002"));
    ASSERT_NE(player->GetLockerItemsByCategory(8), nullptr);
    // The item is not dropped when no pack can take its place.
    EXPECT_EQ(player->GetLockerItemsByCategory(8)->at(6002), 1);
}

TEST_F(PlayerRecord, ASavedPreviewWithoutCardsThatExistIsDrawnAgain)
{
    const std::string base = PlayerText(NewPlayer());
    // Two previews without a usable card: an empty list, and a list of ids that no card has. Both
    // must count as no preview at all.
    for (const char* preview : {"[[5010,[]]]", "[[5010,[424242,100]]]"})
    {
        auto player = Load(WithMember(WithMember(base, "preopenCards", preview), "lockerPacks", "[[8,5010,1]]"));
        std::vector<CCardData*> cards;
        // Draws new cards into the vector and keeps them as the pack's preview, which OpenCardPack
        // gives out later.
        ASSERT_TRUE(player->PreOpenCardPack(Def<CShopPackDef>(5010), cards)) << preview;
        ASSERT_EQ(cards.size(), 3u) << preview << ": the pack is not opened into nothing";
        EXPECT_EQ(cards[0]->GetDefID(), 3012) << preview;
        // Read between preview and opening: the preview alone gives the player nothing, and the
        // opening adds exactly one copy of the card shown.
        const int copies = player->GetCard(3012)->GetCopyCounter();
        player->OpenCardPack(Def<CShopPackDef>(5010));
        EXPECT_EQ(player->GetCard(3012)->GetCopyCounter(), copies + 1) << preview;
        // Opening also uses up the one pack put in the locker.
        EXPECT_EQ(player->GetItemAmount(5010), 0) << preview;
    }
}

TEST_F(PlayerRecord, OneUnreadableEntryLeavesTheRestOfTheRecord)
{
    const std::string base = PlayerText(NewPlayer());
    // Three lists are damaged in one record, each with good and bad entries side by side: a row
    // without an amount and a text among the items, an unknown modifier and a number, a text among
    // the card ids and a row without a pack id.
    const std::string damaged = WithMember(
        WithMember(WithMember(base, "lockerItems", "[[2,137],\"x\",[2,120,4]]"), "activeModifiers",
                   "[{\"modifierID\":9999,\"duration\":5,\"startTimeStamp\":1}, 3]"),
        "preopenCards", "[[5010,[3001,\"y\",3002]],[\"z\"]]");
    auto player = Load(damaged);
    // This row comes after both damaged ones, so the reading must go on past them.
    EXPECT_EQ(player->GetItemAmount(120), 4);
    EXPECT_EQ(player->GetItemAmount(137), 0) << "a row without its amount is left out";
    // The number 3 is left out, but the object with the unknown id 9999 is kept, so code that goes
    // through the modifiers must expect a null definition.
    ASSERT_EQ(player->GetActiveModifiers().size(), 1u);
    EXPECT_EQ(player->GetActiveModifiers()[0].modifier, nullptr) << "kept without a definition";
    EXPECT_NE(PlayerText(*player).find("\"modifierID\":9999"), std::string::npos) << "and saved back";
    // Only the text between the two ids is left out; the order of the others stays.
    EXPECT_EQ(player->GetPreopenCards().at(5010), (std::vector<int>{3001, 3002}));
    EXPECT_EQ(m_exceptions.m_raised.size(), 0u);
}

TEST_F(PlayerRecord, ACardWhoseDefinitionIsGoneIsLeftOutAndTheTeamStillLoads)
{
    CGamePlayerData& player = NewPlayer();
    const std::string base = PlayerText(player);
    cJSON* root = cJSON_Parse(base.c_str());
    cJSON* cards = cJSON_GetObjectItem(root, "cards");
    // The second card gets a definition that does not exist while its other members stay, so the
    // team still refers to it. The new number belongs to the tree from here on and is freed with
    // it.
    cJSON_ReplaceItemInObject(cJSON_GetArrayItem(cards, 1), "defID", cJSON_CreateNumber(3999));
    char* text = cJSON_PrintUnformatted(root);
    const std::string changed = text;
    cJSON_free(text);
    cJSON_Delete(root);
    testsupport::LogCapture log;
    auto loaded = Load(changed);
    // One of a new player's 13 cards is left out.
    EXPECT_EQ(loaded->GetCards().size(), 12u);
    EXPECT_TRUE(log.Contains("does not load"));
    ASSERT_NE(loaded->GetSelectedTeam(), nullptr);
    EXPECT_NE(loaded->GetSelectedTeam()->GetSlotCard(0), nullptr);
    // The cards after the missing one do not move up: places 0 and 2 keep theirs.
    EXPECT_EQ(loaded->GetSelectedTeam()->GetSlotCard(1), nullptr) << "its place is empty";
    EXPECT_NE(loaded->GetSelectedTeam()->GetSlotCard(2), nullptr);
}

class FavouriteTeam : public PlayerRecord
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, since the server used in the next line comes from the
        // fixture. The type is registered before a test puts or asks for a record of it.
        PlayerRecord::SetUp();
        m_server->RegisterEntityType("favTeamData", false, false);
    }
    CGamePlayerData& WithFavourite(const std::string& id)
    {
        // Loads into the player that NewPlayer gave instead of using Load, so the player stays
        // part of the main data. "Old Name" is a marker: it shows whether a test replaced, cleared
        // or kept the name.
        CGamePlayerData& player = NewPlayer();
        const std::string text = WithMember(PlayerText(player), "favTeamId", ("\"" + id + "\"").c_str());
        cJSON* json = cJSON_Parse(WithMember(text, "favTeamName", "\"Old Name\"").c_str());
        player.LoadFromSnapshot(CDataSnapshot::CObjectItemHandler(nullptr, json, nullptr, false));
        cJSON_Delete(json);
        return player;
    }
};

TEST_F(FavouriteTeam, ALoadedRecordGivesTheClubName)
{
    m_server->Put("favTeamData", "blueharbourfc",
                  "{\"teamId\":\"blueharbourfc\",\"fans\":4,\"profile\":{\"teamName\":\"Blue Harbour FC\"}}", 1);
    CGamePlayerData& player = WithFavourite("blueharbourfc");
    ASSERT_TRUE(Succeeds(player.LoadPlayerFavTeam()));
    // The name comes from the profile inside the record and takes the place of the saved one.
    EXPECT_EQ(player.GetFavTeamName(), "Blue Harbour FC");
    ASSERT_NE(player.GetFavTeam(), nullptr);
    EXPECT_EQ(player.GetFavTeam()->GetFans(), 4);
}

TEST_F(FavouriteTeam, ARecordThatIsGoneClearsTheChoice)
{
    CGamePlayerData& player = WithFavourite("nosuchteam");
    // No such record was put on the server. That is a final answer, so the id is cleared with the
    // name and the load fails.
    EXPECT_FALSE(Succeeds(player.LoadPlayerFavTeam()));
    EXPECT_TRUE(player.GetFavTeamId().empty());
    EXPECT_TRUE(player.GetFavTeamName().empty());
}

TEST_F(FavouriteTeam, APassingFailureKeepsTheChoice)
{
    m_server->Put("favTeamData", "blueharbourfc", "{\"teamId\":\"blueharbourfc\"}", 1);
    CGamePlayerData& player = WithFavourite("blueharbourfc");
    // The record is there, but the server answers 503. That says nothing about the team itself, so
    // the id and the old name must both stay.
    m_server->m_refuseGet["favTeamData"] = 503;
    EXPECT_FALSE(Succeeds(player.LoadPlayerFavTeam()));
    EXPECT_EQ(player.GetFavTeamId(), "blueharbourfc");
    EXPECT_EQ(player.GetFavTeamName(), "Old Name");
}

TEST_F(FavouriteTeam, APlayerThatEndsWhileItLoadsLeavesNothingBehind)
{
    m_server->Put("favTeamData", "blueharbourfc", "{\"teamId\":\"blueharbourfc\"}", 1);
    CGamePlayerData& player = WithFavourite("blueharbourfc");
    CVexaLatentObject* load = player.LoadPlayerFavTeam();
    // Makes sure the load has not ended yet; otherwise destroying the player below would test
    // nothing.
    EXPECT_TRUE(load->IsPending());
    // From here on the player reference is dead, and the test does not touch it or the load again.
    m_mgr->SetMainData(nullptr); // the player's data is destroyed
    Frames(20);                 // the load answers into a record that outlived it
}
} // namespace
