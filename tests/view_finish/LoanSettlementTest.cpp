// Borrowed cards after the match: the command that finishes one hire (what it writes on the loan,
// when it needs no server step, which save failures count as done, the lender's push text) and
// the finish screen's continue settling the loan of every borrowed card.
#include "FinishFixture.h"

#include "data/AssociationMgrData.h"
#include "data/TransferCardData.h"
#include "logic/AssociationMgr.h"
#include "logic/commands/GameCmdTransfers.h"
#include "logic/match/MatchTeam.h"
#include "server/VexaStorageMgr.h"
#include "support/LoanRecords.h"
#include "support/ResultSpies.h"
#include "view/screens/league/LeagueEndScreens.h"

#include <cjson/cJSON.h>

namespace finishtest
{
namespace
{
// Definitions the new player's team does not hold, of categories the first league lends.
constexpr int kLoanDefA = 3013;
constexpr int kLoanDefB = 3014;
// Lined up as borrowed though no loan is reserved for it, so it stands for a card that cannot be
// settled.
constexpr int kStrayDef = 3016;

// Keeps each loan in two places, the test backend and the player's own association data, so tests
// can check both after a command. Reserve fills the two from one text, FinishLoan runs the command
// and waits for its answer, and Stored reads the backend's copy back.
class LoanSettlementTest : public FinishScreenTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first: the lines after it already use m_server and m_world.
        FinishScreenTest::SetUp();
        m_server->RegisterEntityType(CTransferCardData::kEntityType, true, false);
        m_associations = m_world->GetAssociationMgr();
        ASSERT_NE(m_associations, nullptr);
    }
    void TearDown() override
    {
        // The stray card is ended before the base takes the game down. This runs after each test,
        // including those that never initialised the card.
        m_stray.End();
        FinishScreenTest::TearDown();
    }

    // A loan the player holds reserved, stored on the backend as the player's copy has it.
    CTransferCardData* Reserve(int defId, const char* id, const char* owner)
    {
        // One text serves both copies, so the backend and the player start from identical loans
        // and a later difference comes from the command.
        testsupport::SLoanText text;
        text.id = id;
        text.owner = owner;
        text.defId = defId;
        // The reservation ends 600 after the current time, so it is still running while the test
        // does its work.
        text.reserveTS = Now() + 600;
        text.reserveUserID = m_user;
        // Matches the version passed to Put below, so that the body and the backend's record
        // agree.
        text.version = 1;
        const std::string body = testsupport::LoanText(text);
        m_server->Put(CTransferCardData::kEntityType, id, body, 1);
        // Handed over to the association data, which the fixture relies on to keep it; no test
        // deletes it.
        auto* loan = new CTransferCardData();
        EXPECT_TRUE(CVexaStorageMgr::LoadObjectFromText(*loan, CGameObjectData::kTransientOwner, body));
        m_associations->GetAssociationMgrData()->AddReservedTransfer(loan);
        return loan;
    }
    // A lender's blackboard where the fetch of a loan's lender finds it.
    void BlackBoard(const char* owner, int language)
    {
        // For the owner "user-ana" and language 1 this gives {"userId":"user-ana","language":1}.
        // The owner is inserted as it is, so it must not hold quotes or backslashes.
        const std::string body = std::string(R"({"userId":")") + owner + R"(","language":)" +
                                 std::to_string(language) + "}";
        m_server->Put("mpBlackBoard", "", body, 1);
    }
    // A number or text of the loan as the backend holds it.
    std::string Stored(const char* id, const char* key) const
    {
        // The two marker texts tell failures apart: "<missing>" means that the backend has no such
        // loan, "<absent>" that the loan is there but the key is not, or is neither text nor
        // number.
        const datatest::CVersionedServer::SEntity* entity = m_server->Find(CTransferCardData::kEntityType, id);
        if (entity == nullptr)
            return "<missing>";
        // The parsed tree belongs to this method. The item points into it, so its value is copied
        // to out before the tree is deleted.
        cJSON* json = cJSON_Parse(entity->body.c_str());
        const cJSON* item = cJSON_GetObjectItem(json, key);
        std::string out = cJSON_IsString(item)   ? item->valuestring
                          : cJSON_IsNumber(item) ? std::to_string(item->valueint)
                                                 : "<absent>";
        cJSON_Delete(json);
        return out;
    }
    // Frames of the game with the backend answering.
    void Run(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            Frames(1);
            Frame();
        }
    }
    // What the command answered (its result is deleted with it).
    testsupport::SSpy FinishLoan(const std::string& owner, int defId, int xp)
    {
        // Runs the command to its end and returns a copy of what the spy saw, which stays valid
        // after the command and its result are gone.
        CGameCmdFinishTransfer::SFTInitInfo info;
        info.ownerUserID = owner;
        info.cardDefID = defId;
        info.xp = xp;
        testsupport::SSpy spy;
        m_commands.RunCommand<CGameCmdFinishTransfer>(info)->AddOnReadyDelegate(&spy, &testsupport::SSpy::OnReadyCB);
        // Gives up after 100 rounds, so a command that never answers fails the check below instead
        // of hanging the test run.
        for (int i = 0; i < 100 && !spy.Fired(); ++i)
            Run(1);
        EXPECT_TRUE(spy.Fired());
        return spy;
    }

    // Taken from the world in SetUp and not owned here.
    CAssociationMgr* m_associations = nullptr;
    // Kept in the fixture, not in the test body, because the match's line-up is given its address
    // and may outlast the body's locals.
    CCardData m_stray;
};

struct SFinishCase
{
    const char* name;
    int xp;
    // Saves of the loan answered 404 before one is accepted.
    int missing;
    // Text, because Stored returns numbers as text. The case with a missing record returns before
    // it is compared.
    const char* storedXP;
};

class FinishTransferTest : public LoanSettlementTest, public ::testing::WithParamInterface<SFinishCase>
{
};

TEST_P(FinishTransferTest, TheLoanTakesThePlayerAsHirerAndAtLeastTenExperience)
{
    const SFinishCase& c = GetParam();
    Reserve(kLoanDefA, "loan-a", "user-ana");
    BlackBoard("user-ana", 1);
    // The backend answers this many saves of a loan with 404, so a value of 0 leaves saving
    // undisturbed.
    m_server->m_missingOnce[CTransferCardData::kEntityType] = c.missing;
    const testsupport::SSpy result = FinishLoan("user-ana", kLoanDefA, c.xp);
    EXPECT_TRUE(result.Succeeded()) << result.m_nError;
    // The refused save left the record as Reserve wrote it, without a hirer, although the command
    // reported success. None of the checks on written values or the push apply to this case.
    if (c.missing > 0)
    {
        EXPECT_EQ(Stored("loan-a", "hirerUserID"), "<absent>") << "a loan that is gone counts as done";
        return;
    }
    EXPECT_EQ(Stored("loan-a", "XP"), c.storedXP);
    EXPECT_EQ(Stored("loan-a", "hirerUserID"), m_user);
    ASSERT_EQ(m_server->m_pushes.size(), 1u) << "the lender is told";
    // The second part of a recorded push is its list of receivers, the first part its text.
    EXPECT_EQ(m_server->m_pushes[0].second, std::vector<std::string>{"user-ana"});
    EXPECT_FALSE(m_server->m_pushes[0].first.empty());
    // The player's own copy must name the hirer too, not just the backend's record.
    EXPECT_TRUE(m_associations->GetAssociationMgrData()->FindTransfer(kLoanDefA)->GetHirerUserID() == m_user);
}

// Ten is the floor for the stored experience: 3 is raised to 10, while 25 is above it and stays.
INSTANTIATE_TEST_SUITE_P(Experience, FinishTransferTest,
                         ::testing::Values(SFinishCase{"SmallRaisedToTen", 3, 0, "10"},
                                           SFinishCase{"LargerKept", 25, 0, "25"},
                                           SFinishCase{"MissingRecordCountsAsDone", 25, 1, ""}),
                         [](const ::testing::TestParamInfo<SFinishCase>& info) { return info.param.name; });

TEST_F(LoanSettlementTest, TheGamesOwnLoanNeedsNoServerAndAnUnheldLoanFails)
{
    Reserve(kLoanDefA, "loan-a", "user-ana");
    // Taken after Reserve, so that its own writes do not count and any difference comes from the
    // commands.
    const int changes = m_server->m_changes;
    // With the transient owner as lender the command succeeds straight away, even though a loan of
    // this very card is reserved.
    EXPECT_TRUE(FinishLoan(CGameObjectData::kTransientOwner, kLoanDefA, 40).Succeeded());
    EXPECT_EQ(m_server->m_changes, changes) << "a card that no member lends touches no record";
    EXPECT_EQ(Stored("loan-a", "hirerUserID"), "<absent>");

    // No loan was reserved for this definition, so the command fails with its own code of -1 and
    // not a server code, and writes nothing.
    const testsupport::SSpy unheld = FinishLoan("user-ana", kLoanDefB, 40);
    EXPECT_TRUE(unheld.Failed());
    EXPECT_EQ(unheld.m_nError, -1);
    EXPECT_EQ(m_server->m_changes, changes);
}

TEST_F(LoanSettlementTest, ALenderWithoutABlackboardHasTheLoanFinishedAndTheCommandFailsWithTheFetchCode)
{
    Reserve(kLoanDefA, "loan-a", "user-ana");
    // No blackboard was stored for this lender, so the lookup that follows the save gets a 404.
    // The experience of 12 is above the floor of 10 and is stored unchanged.
    const testsupport::SSpy result = FinishLoan("user-ana", kLoanDefA, 12);
    EXPECT_TRUE(result.Failed());
    EXPECT_EQ(result.m_nError, 404);
    EXPECT_EQ(Stored("loan-a", "XP"), "12") << "the loan is finished before the lender is looked up";
    EXPECT_TRUE(m_server->m_pushes.empty());
}

TEST_F(LoanSettlementTest, ContinueSettlesTheLoanOfEveryBorrowedCardAndSkipsOneWithoutARecord)
{
    Reserve(kLoanDefA, "loan-a", "user-ana");
    Reserve(kLoanDefB, "loan-b", "user-bruno");
    ASSERT_TRUE(m_stray.Init(CCardData::TCDInitInfo(kStrayDef, true, false)));
    const CTransferCardData* loanA = m_associations->GetAssociationMgrData()->FindTransfer(kLoanDefA);
    const CTransferCardData* loanB = m_associations->GetAssociationMgrData()->FindTransfer(kLoanDefB);
    ASSERT_TRUE(loanA != nullptr && loanB != nullptr);
    // Set inside the callback that PlayedMatch runs on the prepared match, and checked once the
    // match is back. It stays false if the callback leaves early or a card is not accepted.
    bool linedUp = false;
    CMatch* match = PlayedMatch(CChampionshipDef::eTypeLeague,
                                [&](CMatch& prepared)
                                {
                                    CMatchTeam& home = prepared.GetHomeTeam();
                                    // The loans are looked up for the home team before their cards
                                    // are lined up.
                                    if (!m_associations->FindMatchTransfers(&home)->IsSucceeded())
                                        return;
                                    // The slot numbers are copied first, since lining up a card
                                    // changes the line-up that the loop would be walking through.
                                    std::vector<int> slots;
                                    for (const auto& entry : home.GetLineUp())
                                        slots.push_back(entry.first);
                                    // A borrowed card the association does not offer goes first: it
                                    // cannot be settled, and the others still are.
                                    linedUp = slots.size() >= 3 && home.LineUpTransfer(&m_stray, slots[0]) &&
                                              home.LineUpTransfer(loanA->GetCard(), slots[1]) &&
                                              home.LineUpTransfer(loanB->GetCard(), slots[2]);
                                });
    ASSERT_NE(match, nullptr);
    ASSERT_TRUE(linedUp);
    // A copy, because continuing moves on to the result screen, which ends the match.
    const std::map<int, int> earned = match->GetMatchResult().experience;
    // Works out the experience that a loan must hold: three times what the card earned, and at
    // least 10. A card that earned 7 gives 21, one that earned 2 gives 6 and so 10, and one
    // without an entry counts as 0 and also gives 10.
    auto stored = [&](const CTransferCardData* loan)
    {
        const auto xp = earned.find(loan->GetCard()->GetDataID());
        return std::to_string(std::max(10, (xp != earned.end() ? xp->second : 0) * 3));
    };

    CMatchFinish* screen = OpenFinishReadyToContinue();
    ASSERT_NE(screen, nullptr);
    // Counted with the finish screen open. One layer leaves and one arrives, so the number must be
    // the same at the end.
    const std::size_t layers = m_scene->GetLayerStack().size();
    screen->OnContinueClicked(nullptr, 0);
    // The first frames let a heal offer appear if the match had an injury. It is closed, and the
    // frames after that carry the settling of the loans and the change of screen.
    Run(60);
    CloseHealOffer();
    Run(60);
    EXPECT_EQ(Stored("loan-a", "hirerUserID"), m_user) << "the first borrowed card's loan";
    EXPECT_EQ(Stored("loan-b", "hirerUserID"), m_user) << "and the second's";
    EXPECT_EQ(Stored("loan-a", "XP"), stored(loanA));
    EXPECT_EQ(Stored("loan-b", "XP"), stored(loanB));
    // The league's result screen takes the finish screen's place.
    EXPECT_EQ(m_scene->GetLayerStack().size(), layers);
    EXPECT_NE(dynamic_cast<CFinishLeagueLayer*>(m_scene->GetCurrentLayer()), nullptr);
}
} // namespace
} // namespace finishtest
