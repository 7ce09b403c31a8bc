// The match register: match ids and their text, a match's way from prepared to played, the
// result reaching only the player's own cards, and what a reload keeps.
#include "CityTestSupport.h"

#include "data/CardData.h"
#include "data/ChampionshipMgrData.h"
#include "data/MatchMgrData.h"
#include "data/TeamData.h"

#include <gtest/gtest.h>

namespace datatest
{
namespace
{
// Checks match ids as text and in order, then follows matches through the register by calling it
// directly. In the fixture, Prepare creates a pending match between two teams, StartMatch makes it
// current, and FinishMatch stores the result and moves it to the played list. FinishMatch acts on
// the current match, so a start has to come before it. The later tests reload the city or read a
// handwritten record to see which matches survive.
struct SUidCase
{
    const char* name;
    const char* text;
    SMatchUID uid;
};

class MatchUIDText : public ::testing::TestWithParam<SUidCase>
{
};

TEST_P(MatchUIDText, ReadsTheFirstThreeParts)
{
    EXPECT_EQ(SMatchUID::FromString(GetParam().text), GetParam().uid);
}

// One bad part spoils the whole id: "5:x:7" keeps neither the 5 nor the 7 but gives -1 three
// times. 99999999999 is rejected in the same way because it exceeds the largest 32-bit value,
// 2147483647. A fourth part is dropped without harm.
INSTANTIATE_TEST_SUITE_P(
    Texts, MatchUIDText,
    ::testing::Values(SUidCase{"ThreeParts", "5:3:7", SMatchUID(5, 3, 7)},
                      SUidCase{"NegativeVisitor", "0:12:-1", SMatchUID(0, 12, -1)},
                      SUidCase{"ExtraPartsIgnored", "1:2:3:4", SMatchUID(1, 2, 3)},
                      SUidCase{"TwoParts", "5:3", SMatchUID(-1, -1, -1)},
                      SUidCase{"Empty", "", SMatchUID(-1, -1, -1)},
                      SUidCase{"NotANumber", "5:x:7", SMatchUID(-1, -1, -1)},
                      SUidCase{"PastInt32", "5:3:99999999999", SMatchUID(-1, -1, -1)}),
    [](const ::testing::TestParamInfo<SUidCase>& info) { return std::string(info.param.name); });

TEST(MatchUID, WritesItsTextAndOrdersByLocalThenNumberThenVisitor)
{
    EXPECT_EQ(SMatchUID(0, 12, -1).ToString(), "0:12:-1");
    EXPECT_EQ(SMatchUID::FromString(SMatchUID(-4, 8, 9).ToString()), SMatchUID(-4, 8, 9));
    // In each pair an earlier part decides although a later one may point the other way: 1 before
    // 2 wins over 9 against 0.
    EXPECT_LT(SMatchUID(1, 9, 9), SMatchUID(2, 0, 0));
    EXPECT_LT(SMatchUID(1, 2, 9), SMatchUID(1, 3, 0));
    EXPECT_LT(SMatchUID(1, 2, 3), SMatchUID(1, 2, 4));
    // An id is not less than itself, which ordered containers require of their comparison.
    EXPECT_FALSE(SMatchUID(1, 2, 3) < SMatchUID(1, 2, 3));
}

class MatchRegister : public CityDataTest
{
protected:
    void SetUp() override
    {
        CityDataTest::SetUp();
        NewCity();
        m_team = Player().GetSelectedTeam();
        ASSERT_NE(m_team, nullptr);
        m_rival = std::make_unique<CTeamData>();
        CTeamData::TTeamInitInfo rival;
        // A transient team is not found again after a reload, which the reload test relies on.
        rival.transient = true;
        rival.userID = 77;
        ASSERT_TRUE(m_rival->Init(rival));
    }
    void TearDown() override
    {
        // The rival is released before the base fixture takes down the data it was made with.
        m_rival.reset();
        CityDataTest::TearDown();
    }
    // Looked up on each call, so a call after ReloadCity reaches the loaded register.
    CMatchMgrData& Register() { return *City().GetChampionshipMgrData()->GetMatchMgrData(); }
    SMatchUID Prepare(CTeamData* local, CTeamData* visitor)
    {
        CMatchData::TMatchInitInfo info;
        info.localTeam = local;
        info.visitorTeam = visitor;
        return Register().InstanceNewMatch(info);
    }
    CMatchData::SMatchResult Result(float fatigue, int xp)
    {
        CMatchData::SMatchResult result;
        result.prestige = 12;
        result.localGoals = 2;
        result.visitorGoals = 1;
        for (const auto& slot : m_team->GetLineUp())
        {
            // Both maps use the card's data id as key, not its slot. Every card in the player's
            // line-up gets the same values, so checking one card is enough.
            result.fatigue[slot.second->GetDataID()] = fatigue;
            result.experience[slot.second->GetDataID()] = xp;
        }
        return result;
    }
    // The card in slot 0 stands for the whole line-up in the checks.
    const CCardData* Keeper() const { return m_team->GetSlotCard(0); }

    CTeamData* m_team = nullptr;
    std::unique_ptr<CTeamData> m_rival;
};

TEST_F(MatchRegister, AMatchGoesFromPendingToPlayedWithItsResultOnThePlayersCards)
{
    const SMatchUID uid = Prepare(m_team, m_rival.get());
    // The id is made of the local user, the match number and the visitor's user. Numbers start at
    // 0, and the register's next number is then 1.
    EXPECT_EQ(uid, SMatchUID(m_team->GetUserID(), 0, 77));
    EXPECT_EQ(Register().GetNextMatchID(), 1);
    CMatchData* match = Register().FindPendingMatch(uid);
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(match->GetState(), CMatchData::eStatePrepared);
    EXPECT_EQ(Register().GetCurrentMatch(), nullptr);

    ASSERT_TRUE(Register().StartMatch(uid));
    EXPECT_EQ(Register().GetCurrentMatch(), match);
    EXPECT_EQ(match->GetState(), CMatchData::eStateStarted);

    // Read before the finish, since the result changes the card itself.
    const float energy = Keeper()->GetEnergyLevel();
    const int xp = Keeper()->GetExperience();
    Register().FinishMatch(Result(10.0f, 5), true);
    EXPECT_EQ(Register().GetCurrentMatch(), nullptr);
    EXPECT_EQ(Register().FindPendingMatch(uid), nullptr);
    ASSERT_EQ(Register().FindPlayedMatch(uid), match);
    EXPECT_EQ(match->GetState(), CMatchData::eStateFinished);
    EXPECT_EQ(match->GetResult().prestige, 12);
    EXPECT_EQ(match->GetResult().localGoals, 2);
    EXPECT_FLOAT_EQ(Keeper()->GetEnergyLevel(), energy - 10.0f);
    // Fatigue of 10 takes exactly 10 from the energy, but for experience only growth is checked,
    // not an exact amount.
    EXPECT_GT(Keeper()->GetExperience(), xp);
}

TEST_F(MatchRegister, WithoutExperienceOnlyTheFatigueReachesTheCards)
{
    ASSERT_TRUE(Register().StartMatch(Prepare(m_team, m_rival.get())));
    const float energy = Keeper()->GetEnergyLevel();
    const int xp = Keeper()->GetExperience();
    // The second argument decides whether experience is handed out; the result still carries 5
    // points, and they must be ignored.
    Register().FinishMatch(Result(10.0f, 5), false);
    EXPECT_FLOAT_EQ(Keeper()->GetEnergyLevel(), energy - 10.0f);
    EXPECT_EQ(Keeper()->GetExperience(), xp);
}

TEST_F(MatchRegister, AMatchWhoseLocalTeamIsAnotherUsersChangesNoCard)
{
    // The other user's team lines up the player's own cards: only its owner tells them apart.
    CTeamData::TTeamInitInfo info;
    // No userID is set, so this team does not belong to the player.
    info.transient = true;
    CTeamData other;
    ASSERT_TRUE(other.Init(info));
    // With the player's cards in this team, the card ids in the result do match. The cards stay
    // unchanged only because the register looks at who owns the local team.
    for (const auto& slot : m_team->GetLineUp())
        other.LineUpCard(slot.second, slot.first, false);
    const SMatchUID uid = Prepare(&other, m_rival.get());
    ASSERT_TRUE(Register().StartMatch(uid));
    const float energy = Keeper()->GetEnergyLevel();
    const int xp = Keeper()->GetExperience();
    Register().FinishMatch(Result(10.0f, 5), true);
    // The match is still recorded as played; only its effect on the cards is left out.
    EXPECT_NE(Register().FindPlayedMatch(uid), nullptr);
    EXPECT_FLOAT_EQ(Keeper()->GetEnergyLevel(), energy);
    EXPECT_EQ(Keeper()->GetExperience(), xp);
}

TEST_F(MatchRegister, FinishingOrStartingWithoutTheMatchChangesNothing)
{
    const SMatchUID uid = Prepare(m_team, m_rival.get());
    // Nothing has been started, so there is no current match to finish and the prepared one stays
    // pending.
    Register().FinishMatch(Result(10.0f, 5), true);
    EXPECT_NE(Register().FindPendingMatch(uid), nullptr);
    EXPECT_TRUE(Register().GetPlayedMatches().empty());
    // Number 99 was never handed out. The refused start must also leave no match current.
    EXPECT_FALSE(Register().StartMatch(SMatchUID(1, 99, 1)));
    EXPECT_EQ(Register().GetCurrentMatch(), nullptr);
}

TEST_F(MatchRegister, AReloadKeepsTheStartedMatchCurrentAndDropsThePlayedOnes)
{
    const SMatchUID played = Prepare(m_team, m_rival.get());
    ASSERT_TRUE(Register().StartMatch(played));
    Register().FinishMatch(Result(1.0f, 1), true);
    const SMatchUID waiting = Prepare(m_team, m_rival.get());
    const SMatchUID started = Prepare(m_team, m_rival.get());
    ASSERT_TRUE(Register().StartMatch(started));
    // Kept as a number because the team is looked up by id after the reload, when the old pointer
    // is no longer usable.
    const int teamId = m_team->GetDataID();

    ReloadCity();
    CMatchMgrData& loaded = Register();
    // Three matches took the numbers 0, 1 and 2, so the counter goes on at 3 although the played
    // match 0 was not kept.
    EXPECT_EQ(loaded.GetNextMatchID(), 3);
    EXPECT_TRUE(loaded.GetPlayedMatches().empty());
    EXPECT_EQ(loaded.GetPendingMatches().size(), 2u);
    ASSERT_NE(loaded.FindPendingMatch(waiting), nullptr);
    CMatchData* current = loaded.FindPendingMatch(started);
    ASSERT_NE(current, nullptr);
    // The current match is one of the pending objects and not a second copy of it.
    EXPECT_EQ(loaded.GetCurrentMatch(), current);
    EXPECT_EQ(current->GetState(), CMatchData::eStateStarted);
    ASSERT_NE(current->GetLocalTeamData(), nullptr);
    EXPECT_EQ(current->GetLocalTeamData()->GetDataID(), teamId);
    // The rival was transient: it is not there to be found.
    EXPECT_EQ(current->GetVisitorTeamData(), nullptr);
}

// Nothing plays a loaded match again: the game resolves them when it loads.
TEST_F(MatchRegister, AnInterruptedStartedMatchCountsAsALossAndNoneStaysPending)
{
    const SMatchUID waiting = Prepare(m_team, m_rival.get());
    const SMatchUID started = Prepare(m_team, m_rival.get());
    ASSERT_TRUE(Register().StartMatch(started));

    ReloadCity();
    CMatchMgrData& loaded = Register();
    // The count covers both outcomes: one match dropped and one turned into a loss.
    EXPECT_EQ(loaded.ResolveInterruptedMatches(), 2);
    EXPECT_TRUE(loaded.GetPendingMatches().empty());
    EXPECT_EQ(loaded.GetCurrentMatch(), nullptr);
    EXPECT_EQ(loaded.FindPlayedMatch(waiting), nullptr) << "only prepared: dropped";
    const CMatchData* lost = loaded.FindPlayedMatch(started);
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(lost->GetState(), CMatchData::eStateFinished);
    // The loss is written as 0:1, with the player's team on the local side.
    EXPECT_EQ(lost->GetResult().localGoals, 0);
    EXPECT_EQ(lost->GetResult().visitorGoals, 1);
    EXPECT_EQ(loaded.ResolveInterruptedMatches(), 0) << "resolved once";
}

TEST_F(MatchRegister, ASavedRegisterWithBrokenRecordsLoadsTheSoundOnes)
{
    // Five entries, two of which load. 902 has a two-part id, 903 repeats the id of 901, and the
    // bare 7 is no object, so these are skipped. 901 and 905 stay although a field in each is
    // unreadable.
    const char* saved = R"({"dataID":900,"nextMatchID":"x","curMatchID":905,"pendingMatches":[
        {"dataID":901,"matchUID":"5:3:7","state":1,"result":{"local":2,"visitor":"y"}},
        {"dataID":902,"matchUID":"5:3"},
        {"dataID":903,"matchUID":"5:3:7"},
        7,
        {"dataID":905,"matchUID":"5:4:7","localTeamID":"z"}]})";
    cJSON* json = cJSON_Parse(saved);
    ASSERT_NE(json, nullptr);
    CMatchMgrData record;
    // The owner is set by hand before loading, because this record is read directly and not
    // through the snapshot's own load call.
    m_mgr->SetLoadOwner(m_user);
    record.LoadFromSnapshot(CDataSnapshot::CObjectItemHandler(nullptr, json, nullptr, false));
    // The JSON tree is freed before the checks, so the record must not keep pointers into it.
    cJSON_Delete(json);
    // The text "x" is no number, so the counter falls back to 0.
    EXPECT_EQ(record.GetNextMatchID(), 0);
    ASSERT_EQ(record.GetPendingMatches().size(), 2u);
    const CMatchData* first = record.FindPendingMatch(SMatchUID(5, 3, 7));
    ASSERT_NE(first, nullptr);
    // Of two records with the same id the first one wins, so 901 is found and not 903.
    EXPECT_EQ(first->GetDataID(), 901);
    EXPECT_EQ(first->GetResult().localGoals, 2);
    EXPECT_EQ(first->GetResult().visitorGoals, 0);
    ASSERT_NE(record.GetCurrentMatch(), nullptr);
    // The saved current match is named by its data id, 905, not by its match id. Its unreadable
    // team id leaves the local team null but does not cost the match its place.
    EXPECT_EQ(record.GetCurrentMatch()->GetDataID(), 905);
    EXPECT_EQ(record.GetCurrentMatch()->GetLocalTeamData(), nullptr);
}
} // namespace
} // namespace datatest
