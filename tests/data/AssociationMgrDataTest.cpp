// The association state's chains on the local emulated backend: loading the player's
// association (ranking row, popularity, reserved loans, requests for administrators), founding,
// leaving, the popularity timing, and the loans (slots, candidates, finishing), with scripted
// 409, 401 and other failures.
#include "AssociationTestSupport.h"

#include "data/AssocRankingEntityData.h"
#include "data/AssociationData.h"
#include "data/AssociationRequestData.h"
#include "data/CardData.h"
#include "data/TransferCardData.h"
#include "support/LoanRecords.h"
#include "system/MetricsGameEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace datatest;

namespace
{
// Fixture of the association cases. Its helpers either prepare records on the emulated server or
// count what it was asked. The counters also run during set-up, so a case takes a count first and
// compares against it afterwards.
class AssociationMgrDataTest : public AssociationTest
{
protected:
    CMPBlackBoardData& Board() { return *m_mgr->GetMPBlackBoard(); }
    int Changes(const char* type) { return m_server->m_changesOf[type]; }
    int Finds(const char* type)
    {
        // The space after the type is part of the match: without it, a count for "association"
        // would also take in the finds of "associationRequest".
        int n = 0;
        for (const std::string& find : m_server->m_finds)
            n += find.rfind(std::string(type) + " ", 0) == 0 ? 1 : 0;
        return n;
    }
    // A loan of another member, free for reservation, of the card definition.
    void OfferedLoan(const std::string& id, const std::string& owner, int defId)
    {
        // A zero time and an empty user mark the loan as held by nobody. The cases that free a
        // hire put back these same two values.
        testsupport::SLoanText loan;
        loan.id = id.c_str();
        loan.defId = defId;
        loan.slot = 1;
        loan.reserveTS = 0;
        loan.reserveUserID = "";
        std::string text = testsupport::LoanText(loan);
        TJson json(cJSON_Parse(text.c_str()), cJSON_Delete);
        // cJSON replaces only a key that is already there, so this relies on LoanText writing both
        // an owner and an association.
        cJSON_ReplaceItemInObject(json.get(), "ownerUserID", cJSON_CreateString(owner.c_str()));
        cJSON_ReplaceItemInObject(json.get(), "assocID", cJSON_CreateString("a1"));
        char* body = cJSON_PrintUnformatted(json.get());
        Store("transferCard", body);
        // The printed text belongs to cJSON's allocator. Store has taken its own string of it by
        // now, so it can be released here.
        cJSON_free(body);
    }
    // The player lends his first card from slot 0, and ben's hire of it earned 30.
    CTransferCardData* HiredLoan()
    {
        Store("association", AssocBody("a1", {m_user, "ben"}, {m_user}));
        JoinStored("a1");
        const CCardData* card = Player().GetCards().begin()->second;
        EXPECT_TRUE(Pump(Assoc().SetupTransferSlot(0, card->GetDefID())).Succeeded());
        const CTransferCardData* lent = Assoc().GetTransferSlots()[0].transfer;
        if (lent == nullptr)
            return nullptr;
        // The id is copied because the load below may replace the loan object. For the same reason
        // the loan is fetched from the slot again at the end instead of returning the earlier
        // pointer.
        const std::string id = lent->GetId();
        // This changes only the stored record. The player's copy knows nothing of ben or the 30
        // until LoadTransfers reads it.
        Rewrite(id, {{"reserveUserID", "ben"}, {"hirerUserID", "ben"}, {"hirerUserDataID", "md-ben"}}, {{"XP", 30}});
        // The lender's next start reads it as stored.
        EXPECT_TRUE(Pump(Assoc().LoadTransfers(m_user)).Succeeded());
        return Assoc().GetTransferSlots()[0].transfer;
    }
    // Keeps the order of GetReservedTransfers, so comparing with {2, 1, 0} checks the sorting as
    // well as the choice.
    std::vector<int> ReservedCategories()
    {
        std::vector<int> categories;
        for (const CTransferCardData* loan : Assoc().GetReservedTransfers())
            categories.push_back(loan->GetCard()->GetCardDef()->GetCategory());
        return categories;
    }
};

// The results are examined without Pump: they must already be finished when the call returns, and
// the unchanged count of gets shows that no record was read for them.
TEST_F(AssociationMgrDataTest, WithoutAnAssociationEveryOperationAnswersAtOnce)
{
    const int gets = m_server->m_gets;
    TVexaLatentResult<const CAssociationData*>* loaded = Assoc().LoadPlayerAssoc();
    ASSERT_TRUE(loaded->IsSucceeded());
    EXPECT_EQ(loaded->GetResult(), nullptr);
    EXPECT_TRUE(Assoc().ExitAssociation()->IsSucceeded());
    TVexaLatentResult<int>* popularity = Assoc().UpdatePopularity(true);
    ASSERT_TRUE(popularity->IsSucceeded());
    EXPECT_EQ(popularity->GetResult(), 0);
    EXPECT_EQ(m_server->m_gets, gets);
}

TEST_F(AssociationMgrDataTest, LoadingAnAdministratorsAssociationCreatesItsRowAndLoadsItsRequests)
{
    // The association is stored with the player as its administrator, which is what lets the
    // request r1 be loaded. Ben's profile brings 25 to the sum.
    OtherPlayer("ben", "a1", 25);
    Store("association", AssocBody("a1", {m_user, "ben"}, {m_user}));
    Store("associationRequest", R"({"id":"r1","assocID":"a1","universe":"international03","userID":"cid"})");
    JoinStored("a1");
    // The row did not exist: it is created under the association's id.
    EXPECT_TRUE(IsStored("assocRankigEntityData", "a1"));
    ASSERT_NE(Assoc().GetRankingEntity(), nullptr);
    // The popularity is the members' sum, saved with the association and the row.
    const int expected = Assoc().GetPlayerAssoc()->GetPrestige();
    // The player's own share is not fixed here, so the sum is only bounded from below by ben's 25.
    // The exact value is then compared between memory and both stored records.
    EXPECT_GE(expected, 25);
    EXPECT_EQ(StoredText("association", "a1", "prestige"), std::to_string(expected));
    EXPECT_EQ(StoredText("assocRankigEntityData", "a1", "prestige"), std::to_string(expected));
    EXPECT_EQ(Assoc().GetPlayerAssoc()->GetRequests().size(), 1u);
    EXPECT_EQ(Board().GetAssocID(), "a1");
    EXPECT_EQ(Board().GetAssocName(), "a1");
}

// The same request is stored as in the case above, but only ben is an administrator. Counting the
// finds shows that the request was never searched for, not merely dropped after loading.
TEST_F(AssociationMgrDataTest, APlainMemberGetsNoRequestsLoaded)
{
    OtherPlayer("ben", "a1");
    Store("association", AssocBody("a1", {"ben", m_user}, {"ben"}));
    Store("associationRequest", R"({"id":"r1","assocID":"a1","universe":"international03","userID":"cid"})");
    JoinStored("a1");
    EXPECT_EQ(Finds("associationRequest"), 0);
    EXPECT_TRUE(Assoc().GetPlayerAssoc()->GetRequests().empty());
}

// One way for the load to fail: the suffix of the case's name, the error expected from the load,
// and whether the player's membership is gone afterwards.
struct SLoadFailure
{
    const char* name;
    int code;
    bool cleared;
};

class AssociationLoadFailureTest : public AssociationMgrDataTest, public ::testing::WithParamInterface<SLoadFailure>
{
};

TEST_P(AssociationLoadFailureTest, OnlyAGoneAssociationEndsTheMembership)
{
    // The id is set both on the manager and on the blackboard, so that clearing either can be
    // seen. JoinStored cannot be used, since it requires the load to succeed.
    Assoc().SetPlayerAssocID("a1");
    Board().SetAssocInfo("a1", "Harbour");
    // For 404 nothing has to be refused: a1 was never stored, so the server finds no such
    // association. The other codes are scripted.
    if (GetParam().code != 404)
        m_server->m_refuseGet["association"] = GetParam().code;
    const testsupport::SSpy spy = Pump(Assoc().LoadPlayerAssoc());
    EXPECT_TRUE(spy.Failed());
    EXPECT_EQ(spy.m_nError, GetParam().code);
    // Only 404 proves that the association is gone. After 500 or 401 it may still exist, so both
    // ids must remain for a later load.
    EXPECT_EQ(Assoc().GetAssociationID(), GetParam().cleared ? "" : "a1");
    EXPECT_EQ(Board().GetAssocID(), GetParam().cleared ? "" : "a1");
}

INSTANTIATE_TEST_SUITE_P(Failures, AssociationLoadFailureTest,
                         ::testing::Values(SLoadFailure{"Gone", 404, true}, SLoadFailure{"ServerError", 500, false},
                                           SLoadFailure{"SessionLost", 401, false}),
                         [](const ::testing::TestParamInfo<SLoadFailure>& info) { return info.param.name; });

// The player believes he is in a1, but the record lists only ben. The load succeeds, yet neither
// the ranking row nor a new popularity may be written by someone who is not a member.
TEST_F(AssociationMgrDataTest, ARecordThatNoLongerListsThePlayerIsLoadedButNothingOfItWritten)
{
    Store("association", AssocBody("a1", {"ben"}, {"ben"}));
    Assoc().SetPlayerAssocID("a1");
    const int saves = Changes("association");
    ASSERT_TRUE(Pump(Assoc().LoadPlayerAssoc()).Succeeded());
    EXPECT_FALSE(IsStored("assocRankigEntityData", "a1"));
    EXPECT_EQ(Changes("association"), saves);
    // Leaving then only clears the player's side.
    ASSERT_TRUE(Pump(Assoc().ExitAssociation()).Succeeded());
    // The record did not list him, so there is nobody to take out of it: the count of changes
    // stays the same while his own id and his stored blackboard are emptied.
    EXPECT_EQ(Changes("association"), saves);
    EXPECT_EQ(Assoc().GetAssociationID(), "");
    EXPECT_EQ(StoredText("mpBlackBoard", MainID(), "association"), "");
}

// A moment for asking the popularity. The two cases lie one second either side of 600 seconds
// after joining: at 599 the earlier sum still holds, at 601 the profiles are read again.
struct SPopularityCase
{
    const char* name;
    int secondsAfter;
    bool reloaded;
};

class AssociationPopularityTest : public AssociationMgrDataTest, public ::testing::WithParamInterface<SPopularityCase>
{
};

TEST_P(AssociationPopularityTest, ProfilesAreReloadedOnlyOnceTheUpdateTimeHasPassed)
{
    OtherPlayer("ben", "a1", 40);
    Store("association", AssocBody("a1", {m_user, "ben"}, {m_user}));
    JoinStored("a1");
    // Joining has just computed the sum, so the waiting time counts from here. Ben's profile then
    // goes from 40 to 90, which makes a reloaded sum exactly 50 higher.
    const int computed = Assoc().GetPlayerAssoc()->GetPrestige();
    // Another member's popularity grows meanwhile.
    Store("sharedProfile", R"({"id":"md-ben","userId":"ben","universe":"international03","prestige":90})");
    Advance(GetParam().secondsAfter);
    TVexaLatentResult<int>* result = Assoc().UpdatePopularity(false);
    // The value is copied inside the callback, when the result is known to be ready, rather than
    // from the pointer after pumping. If the callback never comes, v stays -1 and matches neither
    // expectation.
    const int value = [&] {
        int v = -1;
        testsupport::SSpy spy;
        spy.m_copy = [&](CVexaLatentObject* o) { v = static_cast<TVexaLatentResult<int>*>(o)->GetResult(); };
        result->AddOnReadyDelegate(&spy, &testsupport::SSpy::OnReadyCB);
        Pump(result);
        return v;
    }();
    // The stored association must agree with the answer in both cases: the old sum when not yet
    // due, the new one when reloaded.
    EXPECT_EQ(value, GetParam().reloaded ? computed + 50 : computed);
    EXPECT_EQ(StoredText("association", "a1", "prestige"), std::to_string(value));
}

INSTANTIATE_TEST_SUITE_P(Timing, AssociationPopularityTest,
                         ::testing::Values(SPopularityCase{"NotYetDue", 599, false},
                                           SPopularityCase{"Due", 601, true}),
                         [](const ::testing::TestParamInfo<SPopularityCase>& info) { return info.param.name; });

// The update is forced, so the waiting time plays no part. The profiles give the same sum as at
// joining, and neither the association nor its ranking row may be saved for it.
TEST_F(AssociationMgrDataTest, AnUnchangedSumSavesNothing)
{
    OtherPlayer("ben", "a1", 40);
    Store("association", AssocBody("a1", {m_user, "ben"}, {m_user}));
    JoinStored("a1");
    const int saves = Changes("association");
    const int rowSaves = Changes("assocRankigEntityData");
    ASSERT_TRUE(Pump(Assoc().UpdatePopularity(true)).Succeeded());
    EXPECT_EQ(Changes("association"), saves);
    EXPECT_EQ(Changes("assocRankigEntityData"), rowSaves);
}

// The founder is the only member, so his leaving empties the association and must delete it
// together with its row.
TEST_F(AssociationMgrDataTest, FoundingStoresTheAssociationWithItsRowAndTheLastMemberLeavingDeletesBoth)
{
    CAssociationData::TADInitInfo info;
    info.transient = true;
    info.name = "Club Farola";
    const testsupport::SSpy created = Pump(Assoc().CreateAssociation(info));
    ASSERT_TRUE(created.Succeeded());
    // Copied before leaving, because the manager's id is emptied then and the deleted records
    // still have to be looked up.
    const std::string id = Assoc().GetAssociationID();
    ASSERT_FALSE(id.empty());
    EXPECT_TRUE(Assoc().HasJoinedAssociation());
    // The two records hold the name differently: the association has it in lower case under
    // "name", while the ranking row keeps the capitals as typed.
    EXPECT_EQ(StoredText("association", id, "name"), "club farola");
    EXPECT_EQ(StoredText("assocRankigEntityData", id, "name"), "Club Farola");
    Store("assocChat", "{\"id\":\"" + id + "\"}");

    ASSERT_TRUE(Pump(Assoc().ExitAssociation()).Succeeded());
    EXPECT_FALSE(IsStored("association", id));
    EXPECT_FALSE(IsStored("assocRankigEntityData", id));
    EXPECT_EQ(Assoc().GetAssociationID(), "");
    EXPECT_FALSE(Assoc().HasJoinedAssociation());
    EXPECT_EQ(Assoc().GetPlayerAssoc(), nullptr);
    EXPECT_EQ(StoredText("mpBlackBoard", MainID(), "association"), "");
}

TEST_F(AssociationMgrDataTest, APresidentLeavingOthersSavesTheSuccessor)
{
    OtherPlayer("ben", "a1");
    OtherPlayer("cid", "a1");
    // The first member listed is the president, here the player. After he leaves, cid is the only
    // administrator left and becomes president. The members come back as ben, cid although they
    // were stored as cid, ben.
    Store("association", AssocBody("a1", {m_user, "cid", "ben"}, {m_user, "cid"}));
    JoinStored("a1");
    ASSERT_TRUE(Pump(Assoc().ExitAssociation()).Succeeded());
    EXPECT_EQ(StoredUsers("a1", "members"), (std::vector<std::string>{"ben", "cid"}));
    EXPECT_EQ(StoredText("association", "a1", "president"), "cid");
    EXPECT_TRUE(IsStored("assocRankigEntityData", "a1"));
    EXPECT_EQ(Assoc().GetAssociationID(), "");
}

TEST_F(AssociationMgrDataTest, ConflictsWhileLeavingAreRetriedOnTheFreshCopy)
{
    OtherPlayer("ben", "a1");
    Store("association", AssocBody("a1", {m_user, "ben"}, {"ben"}));
    JoinStored("a1");
    m_server->m_conflictType = "association";
    // Two saves in a row are answered with 409. Leaving must still succeed, and the final list
    // shows the player removed and ben kept.
    m_server->m_conflictsLeft = 2;
    ASSERT_TRUE(Pump(Assoc().ExitAssociation()).Succeeded());
    EXPECT_EQ(StoredUsers("a1", "members"), (std::vector<std::string>{"ben"}));

    // Conflicts without end give up after the bound, with 409.
    Store("association", AssocBody("a2", {m_user, "ben"}, {"ben"}));
    JoinStored("a2");
    m_server->m_conflictType = "association";
    // Far more conflicts than the bound allows, so that the retries run out first. Each attempt
    // uses one up: the first save takes 1 and the retries take kMaxConflictRetries, which gives
    // the remainder checked below.
    m_server->m_conflictsLeft = 100;
    const testsupport::SSpy spy = Pump(Assoc().ExitAssociation());
    EXPECT_TRUE(spy.Failed());
    EXPECT_EQ(spy.m_nError, 409);
    EXPECT_EQ(m_server->m_conflictsLeft, 100 - 1 - CSharedEntityData::kMaxConflictRetries);
    // Giving up leaves the player in a2, since the stored association still lists him.
    EXPECT_EQ(Assoc().GetAssociationID(), "a2");
}

TEST_F(AssociationMgrDataTest, ASessionLostWhileLeavingFailsAndClearsNothing)
{
    OtherPlayer("ben", "a1");
    Store("association", AssocBody("a1", {m_user, "ben"}, {"ben"}));
    JoinStored("a1");
    // Unlike a conflict, a 401 is not something a fresh copy could cure. It reaches the caller as
    // it is, and the player stays a member both locally and in the stored list.
    m_server->m_failChangeOf["association"] = {401};
    const testsupport::SSpy spy = Pump(Assoc().ExitAssociation());
    EXPECT_TRUE(spy.Failed());
    EXPECT_EQ(spy.m_nError, 401);
    EXPECT_EQ(Assoc().GetAssociationID(), "a1");
    EXPECT_EQ(Board().GetAssocID(), "a1");
    EXPECT_EQ(StoredUsers("a1", "members").size(), 2u);
}

// --- Loans ----------------------------------------------------------------------------------

TEST_F(AssociationMgrDataTest, ASlotForACardThePlayerDoesNotOwnFailsAndCreatesNothing)
{
    Store("association", AssocBody("a1", {m_user}, {m_user}));
    JoinStored("a1");
    // The player has no card of definition 3015. The error is -1 and not an HTTP status, because
    // the call is turned down before any loan is created.
    const testsupport::SSpy spy = Pump(Assoc().SetupTransferSlot(0, 3015));
    EXPECT_TRUE(spy.Failed());
    EXPECT_EQ(spy.m_nError, -1);
    EXPECT_EQ(Assoc().GetTransferSlots()[0].transfer, nullptr);
    EXPECT_EQ(m_server->m_permissionsOf.count("transferCard"), 0u);
}

TEST_F(AssociationMgrDataTest, ALentCardLeavesTheLineUpAndComesBackWhenTheSlotIsCleared)
{
    Store("association", AssocBody("a1", {m_user}, {m_user}));
    JoinStored("a1");
    const CCardData* card = Player().GetCards().begin()->second;
    const int def = card->GetDefID();
    ASSERT_TRUE(Pump(Assoc().SetupTransferSlot(1, def)).Succeeded());
    // The slot index is also written into the record, so slot 1 must be found under index 1 here
    // and as "1" in storage.
    const CTransferCardData* loan = Assoc().GetTransferSlots()[1].transfer;
    ASSERT_NE(loan, nullptr);
    EXPECT_TRUE(card->IsTransfered());
    EXPECT_EQ(StoredText("transferCard", loan->GetId(), "ownerUserID"), m_user);
    EXPECT_EQ(StoredText("transferCard", loan->GetId(), "slot"), "1");
    // Taken while the loan still exists: clearing the slot deletes it, and the id is needed to
    // check that.
    const std::string id = loan->GetId();
    ASSERT_TRUE(Pump(Assoc().ClearTransferSlot(1)).Succeeded());
    EXPECT_FALSE(IsStored("transferCard", id));
    EXPECT_FALSE(card->IsTransfered());
    // Nothing to clear: nothing is asked of the backend.
    const int deletes = m_server->m_deletes;
    // With no slot filled the result is finished on return, so it needs no Pump.
    ASSERT_TRUE(Assoc().ClearTransferSlots()->IsSucceeded());
    EXPECT_EQ(m_server->m_deletes, deletes);
}

TEST_F(AssociationMgrDataTest, CandidatesAreSearchedShuffledFilteredByTheLeagueAndSortedByCategory)
{
    Store("association", AssocBody("a1", {m_user, "ben"}, {m_user}));
    JoinStored("a1");
    Player().AddLeaguePoints(160); // bronze: league type 1
    // No candidate at all is 204.
    const testsupport::SSpy none = Pump(Assoc().ReserveTransfers());
    EXPECT_TRUE(none.Failed());
    EXPECT_EQ(none.m_nError, 204);
    // The digit in each id is the category its card is expected to have. Category 4 is above what
    // the player's league allows, and l-own is his own loan, which he must not hire.
    OfferedLoan("l-c0", "ben", 3014);
    OfferedLoan("l-c2", "ben", 3005);
    OfferedLoan("l-c1", "ben", 3004);
    OfferedLoan("l-c4", "ben", 3015);
    OfferedLoan("l-own", m_user, 3012);
    ASSERT_TRUE(Pump(Assoc().ReserveTransfers()).Succeeded());
    const std::string find = m_server->m_finds.back();
    // The user's id and the time limit differ from run to run, so these parts stop before the
    // values.
    for (const char* part : {"\"assocID\":\"a1\"", "\"ownerUserID\":{$ne:\"", "\"reserveTS\":{$lt:", "\"XP\":{$exists:false}"})
        EXPECT_NE(find.find(part), std::string::npos) << part << " in " << find;
    EXPECT_NE(find.find(" 0 20 random"), std::string::npos) << find;
    // The search returns its loans in random order, so a steady 2, 1, 0 can only come from sorting
    // them afterwards, highest category first.
    EXPECT_EQ(ReservedCategories(), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(StoredText("transferCard", "l-c2", "reserveUserID"), m_user);
    // The loan left out must also stay unreserved in storage, so that a member of a higher league
    // can still take it.
    EXPECT_NE(StoredText("transferCard", "l-c4", "reserveUserID"), m_user);

    // Reserved now, they are no candidates any more; the one above the league stays out.
    ASSERT_TRUE(Pump(Assoc().ReserveTransfers()).Succeeded());
    EXPECT_EQ(ReservedCategories(), (std::vector<int>{2, 1, 0}));
}

TEST_F(AssociationMgrDataTest, AFinishedLoanMetByAConflictWritesTheHirerAndExperienceAgain)
{
    Store("association", AssocBody("a1", {m_user, "ben"}, {m_user}));
    JoinStored("a1");
    OfferedLoan("l-1", "ben", 3004);
    ASSERT_TRUE(Pump(Assoc().ReserveTransfers()).Succeeded());
    m_server->m_conflictType = "transferCard";
    // One conflict makes the save start again from the stored copy, which has neither hirer nor
    // experience. Both must be set once more on that copy, or the retry would store a loan without
    // them.
    m_server->m_conflictsLeft = 1;
    ASSERT_TRUE(Pump(Assoc().FinishTransfer(3004, 4)).Succeeded());
    EXPECT_EQ(StoredText("transferCard", "l-1", "hirerUserID"), m_user);
    EXPECT_EQ(StoredText("transferCard", "l-1", "hirerUserDataID"), MainID());
    // The 4 passed in is stored as 10, whereas the 30 finished in the cases below is stored as 30:
    // a small result is raised.
    EXPECT_EQ(StoredText("transferCard", "l-1", "XP"), "10");
    // The player has no reserved loan of definition 3999, so this fails at once without a request.
    EXPECT_TRUE(Assoc().FinishTransfer(3999, 4)->IsFailed());
}

// A hire is finished by the player who holds it, once: a finish of a loan finished before, or one
// its lender freed or another member took since, writes nothing.
enum class ESince
{
    eFinishedBefore,
    eFreedByItsLender,
    eHeldByAnother,
};

struct SFinishCase
{
    const char* name;
    ESince since;
    const char* storedXP;
};

class FinishingAHire : public AssociationMgrDataTest, public ::testing::WithParamInterface<SFinishCase>
{
};

TEST_P(FinishingAHire, WritesNothingOnceThePlayerNoLongerHoldsIt)
{
    const SFinishCase& c = GetParam();
    Store("association", AssocBody("a1", {m_user, "ben"}, {m_user}));
    JoinStored("a1");
    OfferedLoan("l-1", "ben", 3004);
    ASSERT_TRUE(Pump(Assoc().ReserveTransfers()).Succeeded());
    switch (c.since)
    {
    // The first finish runs before the conflict is scripted, so it is saved normally with 30. The
    // second one asks for 50, a number that must not appear in storage.
    case ESince::eFinishedBefore: ASSERT_TRUE(Pump(Assoc().FinishTransfer(3004, 30)).Succeeded()); break;
    case ESince::eFreedByItsLender: Rewrite("l-1", {{"reserveUserID", ""}}, {{"reserveTS", 0}}); break;
    // Only the holder changes here; the reservation itself stays in force, now for cid.
    case ESince::eHeldByAnother: Rewrite("l-1", {{"reserveUserID", "cid"}}); break;
    }
    // The stored copy is newer than the player's: his save meets it.
    m_server->m_conflictType = "transferCard";
    m_server->m_conflictsLeft = 1;
    const testsupport::SSpy again = Pump(Assoc().FinishTransfer(3004, 50));
    EXPECT_TRUE(again.Failed());
    EXPECT_EQ(again.m_nError, 409);
    EXPECT_EQ(StoredText("transferCard", "l-1", "XP"), c.storedXP);
    // In the first case the player is rightly stored as hirer by his earlier finish. In the other
    // two nobody has finished the loan, so no hirer may appear.
    if (c.since != ESince::eFinishedBefore)
    {
        EXPECT_EQ(StoredText("transferCard", "l-1", "hirerUserID"), "<none>");
    }
}

INSTANTIATE_TEST_SUITE_P(Loans, FinishingAHire,
                         ::testing::Values(SFinishCase{"FinishedBefore", ESince::eFinishedBefore, "30"},
                                           SFinishCase{"FreedByItsLender", ESince::eFreedByItsLender, "<none>"},
                                           SFinishCase{"HeldByAnother", ESince::eHeldByAnother, "<none>"}),
                         [](const ::testing::TestParamInfo<SFinishCase>& info) { return std::string(info.param.name); });

TEST_F(AssociationMgrDataTest, TheLentCardTakesTheExperienceOnceTheFreedLoanIsStored)
{
    CTransferCardData* loan = HiredLoan();
    ASSERT_NE(loan, nullptr);
    ASSERT_EQ(loan->GetXP(), 30);
    CCardData* card = loan->GetCard();
    ASSERT_NE(card, nullptr);
    const int level = card->GetLevel();
    const int experience = card->GetExperience();
    const std::string id = loan->GetId();
    // A write that fails takes nothing, and the loan still waits to be collected.
    m_server->m_failChangeOf["transferCard"] = {500};
    EXPECT_TRUE(Pump(Assoc().CollectTransferSlot(0)).Failed());
    EXPECT_EQ(card->GetExperience(), experience);
    EXPECT_EQ(card->GetLevel(), level);
    EXPECT_EQ(loan->GetXP(), 30);
    EXPECT_EQ(loan->GetHirerUserID(), "ben");
    EXPECT_EQ(StoredText("transferCard", id, "XP"), "30");
    const size_t reported = m_metrics.Of("kva_league_event").size();
    // Stored freed: the card has the experience, and the collection is reported with its card.
    ASSERT_TRUE(Pump(Assoc().CollectTransferSlot(0)).Succeeded());
    // The 30 may carry the card to a new level, where its experience need not be the old number
    // plus 30. Either outcome shows that it was received.
    EXPECT_TRUE(card->GetLevel() > level || card->GetExperience() == experience + 30);
    EXPECT_EQ(StoredText("transferCard", id, "XP"), "<none>");
    // The loan stays in its slot after the collection, freed and with nothing left to collect,
    // which is why the pointer can still be read.
    EXPECT_EQ(loan->GetXP(), 0);
    const auto loans = m_metrics.Of("kva_league_event");
    ASSERT_EQ(loans.size(), reported + 1) << "the failed write was not reported";
    EXPECT_EQ(loans.back().designId, std::string("ASSOC:CESION:COLLECT:") +
                                         MetricsGameEvents::GetCardCategoryLabel(card->GetCardDef()->GetCategory()));
    // Nothing is left to take.
    const int after = card->GetExperience();
    const int levelAfter = card->GetLevel();
    ASSERT_TRUE(Pump(Assoc().CollectTransferSlot(0)).Succeeded());
    EXPECT_EQ(card->GetExperience(), after);
    EXPECT_EQ(card->GetLevel(), levelAfter);
}

TEST_F(AssociationMgrDataTest, AHiredLoanKeepsItsCardUntilItsExperienceIsCollected)
{
    CTransferCardData* loan = HiredLoan();
    ASSERT_NE(loan, nullptr);
    const int lent = loan->GetCard()->GetDefID();
    const std::string id = loan->GetId();
    // Any owned card other than the lent one will do. The player needs at least two cards; -1
    // remains if there is no second one, and the case stops there.
    int other = -1;
    for (const auto& entry : Player().GetCards())
        if (entry.first != lent)
            other = entry.first;
    ASSERT_NE(other, -1);
    // Replacing the card now would lose the 30 that ben earned for it. The call must fail and
    // leave both the stored experience and the card in the slot as they were.
    EXPECT_TRUE(Pump(Assoc().SetupTransferSlot(0, other)).Failed());
    EXPECT_EQ(StoredText("transferCard", id, "XP"), "30");
    EXPECT_EQ(Assoc().GetTransferSlots()[0].transfer->GetCard()->GetDefID(), lent);
}
} // namespace
