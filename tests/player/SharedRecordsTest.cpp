// The records the player publishes: the blackboard, the published team, the public profile and
// the favourite team, made from the new player's data and read back as another player reads
// them (defensively: a record that is not an object changes nothing).
#include "RuntimeTestSupport.h"

#include "data/CardData.h"
#include "data/DataReader.h"
#include "data/FavoriteTeamData.h"
#include "data/TeamData.h"
#include "system/GlobalConfig.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace playertest;

namespace
{
// Builds the published records from a new player, prints them as JSON and loads them into fresh
// objects the way a rival would. Text prints a record through the snapshot handler and gives an
// empty string when cJSON returns no text; LoadInto parses text and loads it under the transient
// owner. Records made from the player go through Init and need NewPlayer() first, while foreign
// ones start from text, either hand-written or taken from Text.
std::string Text(const IStorableObject& object)
{
    CDataSnapshot::CObjectItemHandler handler(object);
    char* text = cJSON_PrintUnformatted(handler.GetNode());
    const std::string out = text != nullptr ? text : "";
    cJSON_free(text);
    return out;
}

// Loads the text into the object as another player's record (owner "TRANSIENT").
bool LoadInto(CGameDataMgr& mgr, IStorableObject& object, const std::string& text)
{
    cJSON* node = cJSON_Parse(text.c_str());
    // The owner is set on the manager before the load and is not put back afterwards.
    mgr.SetLoadOwner(CGameObjectData::kTransientOwner);
    // The result is kept so that the parsed tree can be freed before returning; the tests then
    // read the object when its source JSON is gone.
    const bool loaded = object.LoadFromSnapshot(DataReader::HandlerOf(node));
    cJSON_Delete(node);
    return loaded;
}

class SharedRecordsTest : public RuntimeTest
{
};

TEST_F(SharedRecordsTest, ABlackboardBelowTheDuelLevelPublishesNoQualityAndNeverBelow150)
{
    NewPlayer();
    CMPBlackBoardData board;
    ASSERT_TRUE(board.Init(CGameObjectData::TInitInfo(-1, false)));
    EXPECT_EQ(board.GetQuality(), 0) << "level 1 is below minDuelsLvl 5";
    EXPECT_EQ(board.GetUniverse(), "international03");
    EXPECT_EQ(board.GetUserId(), m_user);
    // The index is random, so only its range, 0 to 10 inclusive, can be checked.
    EXPECT_GE(board.GetRandomIndex(), 0);
    EXPECT_LE(board.GetRandomIndex(), 10);
    // Clears the flag so that the later IsChanged() check proves UpdateQuality raised it, not
    // Init.
    board.SetChanged(false);
    // 90 lies under the floor and becomes 150, while 420 further down is stored as it is.
    board.UpdateQuality(90);
    EXPECT_EQ(board.GetQuality(), 150);
    EXPECT_TRUE(board.IsChanged());
    board.UpdateQuality(420);
    EXPECT_EQ(board.GetQuality(), 420);
}

TEST_F(SharedRecordsTest, ALoadedBlackboardCapsInvitationsAndRenewsAMissingExpiry)
{
    NewPlayer();
    // Lifetime and cap come from the live settings, so the test follows the configuration instead
    // of repeating its numbers.
    const double lifetime = CGlobalConfig::GetInstance()->GetGameSettings().m_blackBoardExpiration;
    const int cap = CGlobalConfig::GetInstance()->GetGameSettings().m_sponsorInvitations;
    CMPBlackBoardData board;
    // The text has 15 invitations too many and neither an expiry nor a league date, so one load
    // exercises the cap and both defaults.
    ASSERT_TRUE(LoadInto(*m_mgr, board,
                         "{\"dataID\":4,\"id\":\"md7\",\"userId\":\"u7\",\"universe\":\"international03\","
                         "\"quality\":300,\"sponsorInv\":" +
                             std::to_string(cap + 15) + ",\"language\":1}"));
    EXPECT_EQ(board.GetSponsorInvitations(), cap);
    // The expiry is in milliseconds while Now() is in seconds: 1700129600 becomes 1700129600000
    // before the lifetime is added. The league date below stays in seconds.
    EXPECT_DOUBLE_EQ(board.GetExpireAt(), static_cast<double>(Now()) * 1000.0 + lifetime);
    EXPECT_EQ(board.GetLeagueDate(), Now()) << "no league date: now";
    EXPECT_EQ(board.GetQuality(), 300);
    EXPECT_EQ(board.GetLanguage(), 1);
}

TEST_F(SharedRecordsTest, OnlyALeagueStillTakingPlayersIsNoted)
{
    NewPlayer();
    CMPBlackBoardData board;
    board.Init(CGameObjectData::TInitInfo(-1, false));
    // The second argument is the league's state: with 1 nothing is noted, with 0 the id and the
    // date are taken.
    board.SetLeague("league-running", 1, 500);
    EXPECT_EQ(board.GetLeagueId(), "");
    board.SetLeague("league-filling", 0, 600);
    EXPECT_EQ(board.GetLeagueId(), "league-filling");
    EXPECT_EQ(board.GetLeagueDate(), 600);
}

TEST_F(SharedRecordsTest, ARecordThatIsNotAnObjectChangesNothing)
{
    NewPlayer();
    CMPBlackBoardData board;
    // A good record goes in first, so the refused loads have values they could damage.
    ASSERT_TRUE(LoadInto(*m_mgr, board, "{\"dataID\":4,\"userId\":\"u7\",\"quality\":300}"));
    EXPECT_FALSE(LoadInto(*m_mgr, board, "[1,2,3]"));
    EXPECT_FALSE(LoadInto(*m_mgr, board, "\"garbage\""));
    EXPECT_EQ(board.GetUserId(), "u7");
    EXPECT_EQ(board.GetQuality(), 300);

    CSharedTeamData team;
    EXPECT_FALSE(LoadInto(*m_mgr, team, "42"));
    // This object never had a good load, so a refused one must leave it without a team.
    EXPECT_EQ(team.GetTeam(), nullptr);
    CSharedProfileData profile;
    ASSERT_TRUE(LoadInto(*m_mgr, profile, "{\"nick\":\"harbour\",\"level\":7}"));
    // An empty array is refused just like a filled one; being valid JSON is not enough.
    EXPECT_FALSE(LoadInto(*m_mgr, profile, "[]"));
    EXPECT_EQ(profile.GetNick(), "harbour");
    EXPECT_EQ(profile.GetLevel(), 7);
    EXPECT_EQ(profile.GetUniverse(), "international00") << "no universe";
}

TEST_F(SharedRecordsTest, APublishedTeamWritesSlotsWithCardsAndReadsEachDefinitionOnce)
{
    CGamePlayerData& player = NewPlayer();
    CSharedTeamData published;
    ASSERT_TRUE(published.Init(CGameObjectData::TInitInfo(-1, false)));
    // The published record points at the player's own selected team rather than a copy, unlike a
    // loaded record, which builds its own cards.
    ASSERT_EQ(published.GetTeam(), player.GetSelectedTeam());
    cJSON* node = cJSON_Parse(Text(published).c_str());
    ASSERT_NE(node, nullptr);
    const cJSON* linedUp = cJSON_GetObjectItem(node, "linedUp");
    ASSERT_TRUE(cJSON_IsArray(linedUp));
    EXPECT_EQ(cJSON_GetArraySize(linedUp), 11);
    // Each entry is a pair of slot index and card object, here slot 0 with the goalkeeper,
    // definition 3001.
    const cJSON* first = cJSON_GetArrayItem(linedUp, 0);
    EXPECT_EQ(cJSON_GetArrayItem(first, 0)->valueint, 0);
    EXPECT_EQ(cJSON_GetObjectItem(cJSON_GetArrayItem(first, 1), "defID")->valueint, 3001);
    EXPECT_TRUE(cJSON_IsArray(cJSON_GetObjectItem(node, "modifiers")));

    // The goalkeeper also on the bench, as a hand-edited or stale record may have it.
    cJSON* bench = cJSON_GetObjectItem(node, "bench");
    cJSON* twice = cJSON_CreateArray();
    cJSON_AddItemToArray(twice, cJSON_CreateNumber(5));
    // A deep copy is needed: a cJSON node belongs to one parent, and the same card under two
    // arrays would be freed twice by cJSON_Delete.
    cJSON_AddItemToArray(twice, cJSON_Duplicate(cJSON_GetArrayItem(first, 1), 1));
    cJSON_AddItemToArray(bench, twice);
    cJSON* modifier = cJSON_CreateArray();
    // The three numbers are the duration, a time stamp ten seconds ago and the modifier id, so
    // 3590 of the 3600 seconds are still to run.
    for (int v : {3600, Now() - 10, 5501})
        cJSON_AddItemToArray(modifier, cJSON_CreateNumber(v));
    cJSON_AddItemToArray(cJSON_GetObjectItem(node, "modifiers"), modifier);
    char* edited = cJSON_PrintUnformatted(node);
    const std::string text = edited;
    cJSON_free(edited);
    // Deleting the root also frees the bench entry and the modifier, which passed to the tree when
    // they were added.
    cJSON_Delete(node);

    CSharedTeamData rival;
    ASSERT_TRUE(LoadInto(*m_mgr, rival, text));
    const CTeamData* team = rival.GetTeam();
    ASSERT_NE(team, nullptr);
    EXPECT_EQ(team->GetName(), player.GetSelectedTeam()->GetName());
    EXPECT_EQ(team->GetSlotCard(0)->GetDefID(), 3001);
    // Bench places may be empty, so only those with a card count towards the total.
    size_t benched = 0;
    for (const auto& entry : team->GetBench())
        benched += entry.second != nullptr ? 1 : 0;
    // Eleven lined-up cards plus the filled bench places. A goalkeeper read twice but kept off the
    // bench would make the total one too high; the loop below catches one that did land on the
    // bench.
    EXPECT_EQ(rival.GetCards().size(), 11u + benched) << "the goalkeeper is read once";
    for (const auto& entry : team->GetBench())
        EXPECT_TRUE(entry.second == nullptr || entry.second->GetDefID() != 3001);
    // An assert, because the next lines index the first element. One entry also means the
    // published team had no modifiers of its own.
    ASSERT_EQ(team->GetActiveModifiers().size(), 1u);
    EXPECT_EQ(team->GetActiveModifiers()[0].duration, 3600);
    EXPECT_EQ(team->GetActiveModifiers()[0].modifierId, 5501);
    EXPECT_NE(team->GetSlotCard(0), player.GetSelectedTeam()->GetSlotCard(0)) << "rebuilt, not the player's";
}

TEST_F(SharedRecordsTest, RegainedEnergyIsAddedOnlyWithAnEnergyTimeStamp)
{
    CGamePlayerData& player = NewPlayer();
    // Lowered before publishing, so that regained energy has room to show.
    player.GetSelectedTeam()->GetSlotCard(2)->SetEnergyLevel(40.0f);
    CSharedTeamData published;
    published.Init(CGameObjectData::TInitInfo(-1, false));
    // A zero time stamp means no stamp. Both texts come from the same record with the same rate,
    // so the stamp is their only intended difference.
    published.UpdateEnergyInfo(0, 0.5f);
    const std::string stale = Text(published);
    published.UpdateEnergyInfo(Now() - 20, 0.5f);
    const std::string stamped = Text(published);

    CSharedTeamData withoutStamp;
    ASSERT_TRUE(LoadInto(*m_mgr, withoutStamp, stale));
    EXPECT_FLOAT_EQ(withoutStamp.GetTeam()->GetSlotCard(2)->GetEnergyLevel(), 40.0f);
    CSharedTeamData withStamp;
    ASSERT_TRUE(LoadInto(*m_mgr, withStamp, stamped));
    // 40 + 20 * 0.5 = 50. This holds only while the clock stands still between writing the stamp
    // and loading the record.
    EXPECT_FLOAT_EQ(withStamp.GetTeam()->GetSlotCard(2)->GetEnergyLevel(), 50.0f) << "20 s at 0.5 a second";
}

TEST_F(SharedRecordsTest, TheFavouriteTeamsIdIsItsNameInLowerCaseWithoutSpaces)
{
    EXPECT_EQ(CFavoriteTeamData::GetIdFromTeamName("Blue Harbour FC"), "blueharbourfc");
    // Tabs, doubled spaces and spaces at either end all go, not just single blanks between words.
    EXPECT_EQ(CFavoriteTeamData::GetIdFromTeamName(" Red\tMill  United "), "redmillunited");
    NewPlayer();
    CSharedProfileData profile;
    // The name is kept as typed and the id is derived from it in the same call.
    profile.ChangeFavTeamName("Blue Harbour FC");
    EXPECT_EQ(profile.GetFavTeamId(), "blueharbourfc");
    EXPECT_EQ(profile.GetFavTeamName(), "Blue Harbour FC");

    CFavoriteTeamData team;
    ASSERT_TRUE(LoadInto(*m_mgr, team, "{\"dataID\":1,\"id\":\"ft1\",\"teamId\":\"blueharbourfc\"}"));
    EXPECT_EQ(team.GetFans(), 1) << "a record without fans counts its first fan";
}

TEST_F(SharedRecordsTest, ThePublicProfileIsMadeFromThePlayerAndKeepsTheClubsLook)
{
    CGamePlayerData& player = NewPlayer();
    CSharedProfileData profile;
    ASSERT_TRUE(profile.Init(CGameObjectData::TInitInfo(-1, false)));
    EXPECT_EQ(profile.GetUserID(), m_user);
    EXPECT_EQ(profile.GetLevel(), player.GetLevel());
    EXPECT_EQ(profile.GetNumCards(), static_cast<int>(player.GetCards().size()));
    // Starts from the player's own look and changes two fields, so that the values read back
    // cannot be the ones Init took.
    Profile::TProfileInfo look = player.GetProfile();
    look.teamName = "Harbour Owls";
    look.trophyIds = {7, -1, -1};
    profile.UpdateProfile(look);
    CSharedProfileData read;
    ASSERT_TRUE(LoadInto(*m_mgr, read, Text(profile)));
    EXPECT_EQ(read.GetProfileInfo().teamName, "Harbour Owls");
    // The -1 entries must survive the round trip too, so the list keeps its length and order.
    EXPECT_EQ(read.GetProfileInfo().trophyIds, (std::vector<int>{7, -1, -1}));
    EXPECT_TRUE(read.HasProfile());
}
// The public profile's popularity counts members by the association parameters' multiplier, plus
// the prestige.
TEST_F(SharedRecordsTest, PopularityWeighsMembersByTheAssociationMultiplier)
{
    NewPlayer();
    CSharedProfileData profile;
    ASSERT_TRUE(profile.Init(CGameObjectData::TInitInfo(-1, false)));
    profile.UpdateMembers(12);
    profile.UpdatePrestige(40);
    // 12 members at 5 each make 60, and the prestige of 40 is added without a multiplier: 100.
    EXPECT_EQ(profile.CalcPopularity(), 12 * 5 + 40) << "\"populariryMembersMult\" 5";
}
} // namespace
