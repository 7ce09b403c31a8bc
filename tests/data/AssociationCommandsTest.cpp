// The association and loan commands on the local emulated backend: who may run which, what each
// writes on the stored records, the codes 1000 to 1003, and the loan counts.
#include "AssociationTestSupport.h"

#include "data/AssociationData.h"
#include "data/AssociationRequestData.h"
#include "data/CardData.h"
#include "data/PlayerStats.h"
#include "data/TransferCardData.h"
#include "logic/AssociationMgr.h"
#include "logic/commands/GameCmdAssociation.h"
#include "logic/commands/GameCmdTransfers.h"
#include "system/MetricsGameEvents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace datatest;

namespace
{
// Asking to join from a city without the association building.
class CAskJoinAnywhere : public CGameCmdAskJoinAssoc
{
public:
    // The override answers the whole precondition with yes, so a failure seen through this class
    // comes from the inherited execution and not from the check before it.
    bool CanExecute() const override { return true; }
};

// Tests of rights ask CanRun, which stops at the check; tests of effects use Run and then read the
// stored records, the player's own data and the recorded metrics.
class AssociationCommandsTest : public AssociationTest
{
protected:
    // The three others get a stored board that names a1 here, while the record of a1 itself is
    // written by InAssoc. A test that uses further players, such as eve or fay, has to store them
    // itself.
    void SetUp() override
    {
        AssociationTest::SetUp();
        OtherPlayer("ben", "a1");
        OtherPlayer("cid", "a1");
        OtherPlayer("dan", "a1");
    }
    // The player in a1 with ben, cid and dan; the admins named.
    void InAssoc(const std::vector<std::string>& admins)
    {
        // The administrators go first and the rest is added only where missing, so nobody is
        // listed twice. InAssoc({"ben"}) gives the members ben, cid, dan and the player, with ben
        // as president and the player as a plain member.
        std::vector<std::string> members = admins;
        for (const char* user : {"ben", "cid", "dan"})
            if (std::find(members.begin(), members.end(), user) == members.end())
                members.push_back(user);
        // The player is a member whatever the list of administrators says; leaving him out of it
        // is how a test makes him a plain member.
        if (std::find(members.begin(), members.end(), m_user) == members.end())
            members.push_back(m_user);
        // The record is stored before the join, because JoinStored is given nothing but the id.
        Store("association", AssocBody("a1", members, admins));
        JoinStored("a1");
    }
    // Asks the command whether it may run without running it, so a refused or allowed answer
    // leaves the records, coins and items as they were.
    template <class T> bool CanRun(const CGameCommand::TInitInfoBase& info)
    {
        // CreateAndInit hands over a command that no queue owns here, so the pointer must release
        // it.
        std::unique_ptr<T> command(CGameCommand::CreateAndInit<T>(info));
        return command->CanExecute();
    }
    // Both ids are filled in because an association lists its members as pairs of user id and data
    // id.
    CGameCmdChangeMemberStatusAssoc::TInitInfo Status(const std::string& user, int action)
    {
        CGameCmdChangeMemberStatusAssoc::TInitInfo info;
        info.userID = user;
        info.userDataID = DataOf(user);
        info.action = action;
        return info;
    }
    // Works for a request stored under the id "req-" and the user: "eve" resolves "req-eve". A
    // test that stores a request under another id can't use this helper to answer it.
    CGameCmdResolveRequestAssoc::TInitInfo Resolve(const std::string& user, bool accept)
    {
        CGameCmdResolveRequestAssoc::TInitInfo info;
        info.userID = user;
        info.userDataID = DataOf(user);
        info.requestID = "req-" + user;
        info.accept = accept;
        return info;
    }
};

// Rights: who may change whose rank (the player is the actor).
struct SRightsCase
{
    // Becomes the last part of the test's name through the generator below, so it must be unique
    // in the table and hold no spaces or punctuation.
    const char* name;
    std::vector<const char*> admins; // the first is president; "me" is the player
    const char* target;
    // One of the command's ePromote, eDemote and eExpel values.
    int action;
    // The answer expected from CanExecute, not the outcome of a run.
    bool allowed;
};

// Takes the members and helpers from the commands fixture and adds one row of the rights table as
// its parameter.
class AssociationRightsTest : public AssociationCommandsTest, public ::testing::WithParamInterface<SRightsCase>
{
};

TEST_P(AssociationRightsTest, OnlyThePresidentTouchesThePresidencyAndTheAdministrators)
{
    std::vector<std::string> admins;
    // The table is built before any fixture exists, so it can't hold the player's id; "me" stands
    // in its place and is replaced here. The order is kept, since the first name becomes
    // president.
    for (const char* admin : GetParam().admins)
        admins.push_back(std::string(admin) == "me" ? m_user : admin);
    InAssoc(admins);
    EXPECT_EQ(CanRun<CGameCmdChangeMemberStatusAssoc>(Status(GetParam().target, GetParam().action)), GetParam().allowed);
}

using Act = CGameCmdChangeMemberStatusAssoc;
// With {"ben", "me"} the player is an administrator and cid a plain member, so promoting or
// expelling cid is allowed. Adding cid to the administrators turns the same two actions into
// refusals, as the two then have equal rank. Only the rows where the player comes first let him
// act on another administrator.
INSTANTIATE_TEST_SUITE_P(
    Ranks, AssociationRightsTest,
    ::testing::Values(SRightsCase{"PresidentPromotesAnAdministrator", {"me", "ben"}, "ben", Act::ePromote, true},
                      SRightsCase{"PresidentExpelsAnAdministrator", {"me", "ben"}, "ben", Act::eExpel, true},
                      SRightsCase{"PresidentDemotesAnAdministrator", {"me", "ben"}, "ben", Act::eDemote, true},
                      SRightsCase{"AdministratorPromotesAMember", {"ben", "me"}, "cid", Act::ePromote, true},
                      SRightsCase{"AdministratorExpelsAMember", {"ben", "me"}, "cid", Act::eExpel, true},
                      SRightsCase{"AdministratorPromotesAnAdministrator", {"ben", "me", "cid"}, "cid", Act::ePromote, false},
                      SRightsCase{"AdministratorExpelsAnAdministrator", {"ben", "me", "cid"}, "cid", Act::eExpel, false},
                      SRightsCase{"AdministratorDemotesThePresident", {"ben", "me"}, "ben", Act::eDemote, false},
                      SRightsCase{"MemberExpelsAMember", {"ben"}, "cid", Act::eExpel, false}),
    [](const ::testing::TestParamInfo<SRightsCase>& info) { return info.param.name; });

// The same commands are asked twice: first as a plain member of a1, where all three are refused,
// then as president of a2, where resolving is allowed and editing depends on the token alone.
TEST_F(AssociationCommandsTest, RequestsAndPurgesNeedAnAdministratorAndEditingThePresidencyAndAToken)
{
    InAssoc({"ben"});
    EXPECT_FALSE(CanRun<CGameCmdResolveRequestAssoc>(Resolve("eve", true)));
    EXPECT_FALSE(CanRun<CGameCmdPurgeAssocMembers>(CGameCmdPurgeAssocMembers::TInitInfo()));
    CGameCmdEditAssociation::TInitInfo edit;
    edit.motto = "Up the harbour";
    EXPECT_FALSE(CanRun<CGameCmdEditAssociation>(edit));

    // The player moves to a second record in which he is the first administrator and therefore
    // president; nothing else about the commands changes.
    Store("association", AssocBody("a2", {m_user, "ben"}, {m_user}));
    JoinStored("a2");
    // No request of eve is stored, yet the answer is yes: the check looks at the player's rank,
    // and whether the request exists matters only when the command runs.
    EXPECT_TRUE(CanRun<CGameCmdResolveRequestAssoc>(Resolve("eve", true)));
    // The player may start with tokens, so they are taken away first. Otherwise the refusal below
    // could not be put down to the missing token.
    const int tokens = Player().GetItemAmount(CGameCmdEditAssociation::kEditItem);
    if (tokens > 0)
        Player().RemoveItems(CGameCmdEditAssociation::kEditItem, tokens);
    EXPECT_FALSE(CanRun<CGameCmdEditAssociation>(edit)) << "no token";
    // Exactly one token is given, so that the amount of 0 after the edit shows that one edit uses
    // up one token.
    Player().AddItems(CGameCmdEditAssociation::kEditItem, 1, -1, "");
    ASSERT_TRUE(Run<CGameCmdEditAssociation>(edit).Succeeded());
    // Read from the backend's record, which shows that the edit was saved and not just applied in
    // memory.
    EXPECT_EQ(StoredText("association", "a2", "motto"), "Up the harbour");
    EXPECT_EQ(Player().GetItemAmount(CGameCmdEditAssociation::kEditItem), 0);
}

TEST_F(AssociationCommandsTest, AcceptingAddsTheMemberWritesHisBoardAndDropsTheRequest)
{
    InAssoc({m_user});
    // Without a second argument eve belongs to no association, which the acceptance needs: a board
    // that names another one is refused with 1002.
    OtherPlayer("eve");
    Store("associationRequest", R"({"id":"req-eve","assocID":"a1","universe":"international03","userID":"eve"})");
    // The request must be in the association's list before the command runs; otherwise the empty
    // list checked at the end would say nothing about its removal.
    ASSERT_TRUE(Pump(Assoc().GetPlayerAssoc()->LoadRequests()).Succeeded());
    ASSERT_TRUE(Run<CGameCmdResolveRequestAssoc>(Resolve("eve", true)).Succeeded());
    // The acceptance touches three stored records: the association's members, the new member's
    // board and the request. Each is read back, because a success with one of them left out would
    // leave them contradicting each other.
    const std::vector<std::string> members = StoredUsers("a1", "members");
    EXPECT_NE(std::find(members.begin(), members.end(), "eve"), members.end());
    // The board carries both the id and the name of the association; for this record both read
    // "a1".
    EXPECT_EQ(StoredText("mpBlackBoard", "md-eve", "association"), "a1");
    EXPECT_EQ(StoredText("mpBlackBoard", "md-eve", "assocName"), "a1");
    EXPECT_FALSE(IsStored("associationRequest", "req-eve"));
    EXPECT_TRUE(Assoc().GetPlayerAssoc()->GetRequests().empty());
    // The size is asserted before the element is read, since indexing an empty list would be
    // undefined.
    ASSERT_EQ(m_metrics.Of("kva_assoc_event").size(), 1u);
    EXPECT_EQ(m_metrics.Of("kva_assoc_event")[0].designId, "ASSOC:ACCEPT MEMBER");
}

TEST_F(AssociationCommandsTest, AcceptingIntoAFullAssociationIs1001AndKeepsTheRequest)
{
    // Full: its record says it takes no more members.
    std::string body = AssocBody("a1", {m_user, "ben", "cid", "dan"}, {m_user});
    // The text must match the body exactly. If it were not found, find would give npos and replace
    // would throw std::out_of_range instead of quietly leaving the association open.
    const std::string open = "\"open\":true";
    body.replace(body.find(open), open.size(), "\"open\":false");
    Store("association", body);
    JoinStored("a1");
    // Guards the setup: were the association still open, the acceptance would succeed and the
    // checks below would be testing another case.
    ASSERT_FALSE(Assoc().GetPlayerAssoc()->IsOpen());
    OtherPlayer("eve");
    Store("associationRequest", R"({"id":"req-eve","assocID":"a1","universe":"international03","userID":"eve"})");
    ASSERT_TRUE(Pump(Assoc().GetPlayerAssoc()->LoadRequests()).Succeeded());
    // Counted after the setup and just before the command, so that a difference afterwards can
    // come only from the command.
    const int saves = m_server->m_changesOf["association"];
    const testsupport::SSpy full = Run<CGameCmdResolveRequestAssoc>(Resolve("eve", true));
    EXPECT_TRUE(full.Failed());
    // The 1001 tells a full association from an applicant who can't be taken at all, for which the
    // codes are 1002 and 1003.
    EXPECT_EQ(full.m_nError, 1001);
    EXPECT_EQ(m_server->m_changesOf["association"], saves) << "nothing saved";
    const std::vector<std::string> members = StoredUsers("a1", "members");
    EXPECT_EQ(std::find(members.begin(), members.end(), "eve"), members.end());
    // The stored list and the one in memory are checked separately; a member left in memory would
    // be written by the next save of the association.
    EXPECT_FALSE(Assoc().GetPlayerAssoc()->IsMember("eve"));
    EXPECT_EQ(StoredText("mpBlackBoard", "md-eve", "association"), "");
    // This refusal can pass once a member leaves, so the request stays, both stored and in the
    // list. With 1002 and 1003 it is deleted.
    EXPECT_TRUE(IsStored("associationRequest", "req-eve")) << "the request waits for a free place";
    EXPECT_EQ(Assoc().GetPlayerAssoc()->GetRequests().size(), 1u);
    EXPECT_TRUE(m_metrics.Of("kva_assoc_event").empty());
}

struct SApplicantCase
{
    const char* name;
    // False means that the applicant has no board at all, which differs from a board that names no
    // association.
    bool boardStored;
    // Used only when boardStored is true.
    const char* boardAssoc;
    // The error expected from the command for this state of the board.
    int code;
};

// Runs each state of the applicant's board against the same request and the same association.
class AssociationApplicantTest : public AssociationCommandsTest, public ::testing::WithParamInterface<SApplicantCase>
{
};

// The board is the applicant's own word on where he belongs, so it decides over the request, which
// may be older. The association must not be saved in either case, and the request goes because it
// can't be accepted as things stand.
TEST_P(AssociationApplicantTest, AnApplicantWhoseBoardSaysOtherwiseIsNeverSavedAsAMember)
{
    InAssoc({m_user});
    if (GetParam().boardStored)
        OtherPlayer("eve", GetParam().boardAssoc);
    // The request is stored but not loaded into the association's list; the command finds what it
    // needs through the ids in its init info.
    Store("associationRequest", R"({"id":"req-eve","assocID":"a1","universe":"international03","userID":"eve"})");
    const int saves = m_server->m_changesOf["association"];
    const testsupport::SSpy spy = Run<CGameCmdResolveRequestAssoc>(Resolve("eve", true));
    Frames(2); // the request's deletion is not waited for
    EXPECT_TRUE(spy.Failed());
    EXPECT_EQ(spy.m_nError, GetParam().code);
    // Unchanged means that the board was consulted before the association was saved, so there is
    // no addition that would have to be undone.
    EXPECT_EQ(m_server->m_changesOf["association"], saves);
    const std::vector<std::string> members = StoredUsers("a1", "members");
    EXPECT_EQ(std::find(members.begin(), members.end(), "eve"), members.end());
    EXPECT_FALSE(IsStored("associationRequest", "req-eve"));
}

// In the first row the board says "a9" while the request asks for a1, which gives 1002. In the
// second no board is stored for eve, which gives 1003.
INSTANTIATE_TEST_SUITE_P(Applicants, AssociationApplicantTest,
                         ::testing::Values(SApplicantCase{"InAnotherAssociation", true, "a9", 1002},
                                           SApplicantCase{"BoardGone", false, "", 1003}),
                         [](const ::testing::TestParamInfo<SApplicantCase>& info) { return info.param.name; });

TEST_F(AssociationCommandsTest, ExpellingClearsTheBoardAndRemovesTheMember)
{
    // The player is president and cid a plain member, so the right to expel is not in question
    // here.
    InAssoc({m_user});
    ASSERT_TRUE(Run<CGameCmdChangeMemberStatusAssoc>(Status("cid", Act::eExpel)).Succeeded());
    const std::vector<std::string> members = StoredUsers("a1", "members");
    EXPECT_EQ(std::find(members.begin(), members.end(), "cid"), members.end());
    // The board has to be cleared along with the membership: if it still named a1, another
    // association accepting cid would be refused with 1002.
    EXPECT_EQ(StoredText("mpBlackBoard", "md-cid", "association"), "");
}

TEST_F(AssociationCommandsTest, PromotionsMakeAdministratorsAndPresidentsWithinTheLimit)
{
    // The player is president, ben and cid are administrators, and dan is a plain member.
    InAssoc({m_user, "ben", "cid"});
    // An administrator promoted is president; the old president stays an administrator.
    ASSERT_TRUE(Run<CGameCmdChangeMemberStatusAssoc>(Status("ben", Act::ePromote)).Succeeded());
    EXPECT_EQ(StoredText("association", "a1", "president"), "ben");
    // Still three: the presidency passes between two people who are both administrators already,
    // so the list neither grows nor loses the old president.
    EXPECT_EQ(StoredUsers("a1", "admins").size(), 3u);

    // Here four of the five members are administrators, the president included. That leaves no
    // place for eve, the only plain member, and her promotion fails with 1001.
    Store("association", AssocBody("a2", {m_user, "ben", "cid", "dan", "eve"}, {m_user, "ben", "cid", "dan"}));
    OtherPlayer("eve", "a2");
    JoinStored("a2");
    const testsupport::SSpy full = Run<CGameCmdChangeMemberStatusAssoc>(Status("eve", Act::ePromote));
    EXPECT_TRUE(full.Failed());
    EXPECT_EQ(full.m_nError, 1001);
    // Fay exists but belongs to no association. The 1002 here means that the target is not a
    // member; the command that resolves requests uses the same number for an applicant who is in
    // another association.
    OtherPlayer("fay");
    const testsupport::SSpy stranger = Run<CGameCmdChangeMemberStatusAssoc>(Status("fay", Act::eDemote));
    EXPECT_TRUE(stranger.Failed());
    EXPECT_EQ(stranger.m_nError, 1002);
}

TEST_F(AssociationCommandsTest, FoundingRefusedByTheBackendIs1000AndCostsNothing)
{
    // Puts the player well above the price, so that a lack of coins can't be the reason for the
    // refusal.
    Player().AddCoins(500, -1, "");
    // Taken after the coins are added, so the checks hold whatever the player started with.
    const int coins = Player().GetCoins();
    // The backend refuses to create association records with this code until the entry is cleared;
    // the command reports its own 1000 and not the backend's number.
    m_server->m_refuseCreate["association"] = 40000058;
    CGameCmdCreateAssociation::TInitInfo info;
    info.name = "Club Farola";
    const testsupport::SSpy refused = Run<CGameCmdCreateAssociation>(info);
    EXPECT_TRUE(refused.Failed());
    EXPECT_EQ(refused.m_nError, 1000);
    // The price must not stay paid when the record could not be created, since the player would
    // have nothing for it.
    EXPECT_EQ(Player().GetCoins(), coins);

    EXPECT_TRUE(m_metrics.Of("kva_assoc_event").empty()) << "a refused founding is not reported";

    // The same init info is run again, which shows that a refusal leaves nothing behind that
    // blocks a second attempt.
    m_server->m_refuseCreate.clear();
    ASSERT_TRUE(Run<CGameCmdCreateAssociation>(info).Succeeded());
    // Founding costs 100 coins, taken once although the command ran twice: a player with 600 has
    // 600 after the refusal and 500 after the success.
    EXPECT_EQ(Player().GetCoins(), coins - 100);
    ASSERT_EQ(m_metrics.Of("kva_assoc_event").size(), 1u);
    EXPECT_EQ(m_metrics.Of("kva_assoc_event")[0].designId, "ASSOC:CREATE");
    // The id is not chosen by the command's caller, so it is read from the player's association
    // data and then compared with his stored board.
    const std::string id = Assoc().GetAssociationID();
    EXPECT_EQ(StoredText("mpBlackBoard", MainID(), "association"), id);
    EXPECT_EQ(StoredText("mpBlackBoard", MainID(), "assocName"), "Club Farola");
    EXPECT_FALSE(CanRun<CGameCmdCreateAssociation>(info)) << "already in one";
}

TEST_F(AssociationCommandsTest, AskingToJoinAClosedAssociationCreatesNothing)
{
    // The two records differ in what matters here: "shut" has open set to false, "wide" is open.
    Store("association", R"({"id":"shut","universe":"international03","open":false,"members":[["ben","md-ben"]]})");
    Store("association", AssocBody("wide", {"ben"}, {"ben"}));
    // Both records are fetched first, so the player's side knows of each, with its open flag,
    // before he asks to join.
    for (const char* id : {"shut", "wide"})
    {
        CGameCmdGetAssociation::TInitInfo get;
        get.id = id;
        ASSERT_TRUE(Run<CGameCmdGetAssociation>(get).Succeeded());
    }
    CGameCmdAskJoinAssoc::TInitInfo ask;
    ask.assocID = "shut";
    // The building check is lifted by CAskJoinAnywhere, which leaves the closed association as the
    // reason for the failure.
    const testsupport::SSpy shut = Run<CAskJoinAnywhere>(ask);
    EXPECT_TRUE(shut.Failed());
    EXPECT_EQ(shut.m_nError, -1);
    // An entry for the type appears once a request has been created. The look-up uses count
    // because operator[] would itself insert the entry it is asking about.
    EXPECT_EQ(m_server->m_permissionsOf.count("associationRequest"), 0u);
    EXPECT_TRUE(m_metrics.Of("kva_assoc_event").empty());
    // The same init info with only the id changed, so the open flag is what separates success from
    // failure.
    ask.assocID = "wide";
    ASSERT_TRUE(Run<CAskJoinAnywhere>(ask).Succeeded());
    EXPECT_EQ(m_server->m_permissionsOf.count("associationRequest"), 1u);
    ASSERT_EQ(m_metrics.Of("kva_assoc_event").size(), 1u);
    EXPECT_EQ(m_metrics.Of("kva_assoc_event")[0].designId, "ASSOC:ASK JOIN");
}

TEST_F(AssociationCommandsTest, TheSearchTextIsMatchedLiterally)
{
    // The names differ only in their second character. Read as a pattern, the dot of "a.b" would
    // match both; read literally, it matches the first alone.
    Store("association", AssocBody("a.b rovers", {"ben"}, {"ben"}));
    Store("association", AssocBody("axb rovers", {"ben"}, {"ben"}));
    CGameCmdSearchAssociation::TInitInfo info;
    // Given in capitals while the stored name is in small letters, so the match must also ignore
    // case.
    info.text = "A.B";
    std::vector<std::string> ids;
    // Run would return only the outcome, and this test also needs the list of ids, so the command
    // is started by hand and a spy is attached to its result.
    CGameCommand::TResult* result = m_cmds.RunCommand<CGameCmdSearchAssociation>(info);
    testsupport::SSpy spy;
    // The list is copied while the ready callback runs, so nothing has to be read from the result
    // object after it has been pumped.
    spy.m_copy = [&](CVexaLatentObject* latent) {
        // The cast gives null if the command ended without a list; ids then stays empty and the
        // comparison below fails instead of the test crashing.
        const auto* found = dynamic_cast<const TAssocListResult*>(static_cast<CGameCommand::TResult*>(latent)->GetResult());
        if (found != nullptr)
            ids = found->ids;
    };
    // Attached before the pumping, and the spy and ids live in this scope until the result is
    // ready, as the callback writes to both.
    result->AddOnReadyDelegate(&spy, &testsupport::SSpy::OnReadyCB);
    Pump(result);
    ASSERT_TRUE(spy.Succeeded());
    EXPECT_EQ(ids, std::vector<std::string>{"a.b rovers"});
    // The search also leaves the found record with the player's association data, where it can be
    // looked up by id without another request.
    EXPECT_NE(Assoc().GetAssociation("a.b rovers"), nullptr);
}

// Suggestions for a player without association, with the searches they made.
struct SCandidates
{
    // Kept apart from ids, because finding nothing is a success with an empty list.
    bool succeeded = false;
    std::vector<std::string> ids;
    // The texts of the searches in the order sent, so that a test can tell the first from the
    // second.
    std::vector<std::string> searches;
};

// The player is left without an association here, as InAssoc is not called.
class AssociationCandidatesTest : public AssociationCommandsTest
{
protected:
    SCandidates Suggest()
    {
        // Cleared so that searches[0] is the first search of this suggestion and not one sent
        // during the setup.
        m_server->m_finds.clear();
        SCandidates found;
        CGameCommand::TResult* result = m_cmds.RunCommand<CGameCmdFindCandidatesAssoc>(CGameCommand::TInitInfoBase());
        testsupport::SSpy spy;
        spy.m_copy = [&](CVexaLatentObject* latent) {
            const auto* list =
                dynamic_cast<const TAssocListResult*>(static_cast<CGameCommand::TResult*>(latent)->GetResult());
            if (list != nullptr)
                found.ids = list->ids;
        };
        result->AddOnReadyDelegate(&spy, &testsupport::SSpy::OnReadyCB);
        Pump(result);
        found.succeeded = spy.Succeeded();
        // Copied after the pumping, when a possible second search has been sent as well.
        found.searches = m_server->m_finds;
        return found;
    }
    // An open association of that random index.
    void Open(const std::string& id, int randomIndex)
    {
        std::string body = AssocBody(id, {"ben"}, {"ben"});
        // The 15 is the length of the text "randomIndex":1 with its quotes, so the old number is
        // replaced along with the key. Index 4 turns it into "randomIndex":4 and leaves the rest
        // of the body as it was.
        body.replace(body.find("\"randomIndex\":1"), 15, "\"randomIndex\":" + std::to_string(randomIndex));
        Store("association", body);
    }
};

TEST_F(AssociationCandidatesTest, FewOfTheDrawnIndexSearchAgainWithoutItAndSixAreDrawnFromTheRest)
{
    // Three of each index: whichever is drawn, the first search finds three.
    std::vector<std::string> open;
    // Six indexes with three associations each make 18 open ones. A search limited to one index
    // finds 3, which is too few, so the one without the index has to follow.
    for (int index = 0; index < 6; ++index)
        for (int n = 0; n < 3; ++n)
        {
            open.push_back("open-" + std::to_string(index) + "-" + std::to_string(n));
            Open(open.back(), index);
        }
    // Closed, but with an index that can be drawn, so both searches have to leave it out by its
    // open flag.
    Store("association", R"({"id":"shut","universe":"international03","name":"shut","open":false,"randomIndex":0})");
    const SCandidates found = Suggest();
    ASSERT_TRUE(found.succeeded);
    // The first search names the index and the second does not; the order matters, since the wide
    // search is only the fallback.
    ASSERT_EQ(found.searches.size(), 2u);
    EXPECT_NE(found.searches[0].find("randomIndex"), std::string::npos);
    EXPECT_EQ(found.searches[1].find("randomIndex"), std::string::npos);
    ASSERT_EQ(found.ids.size(), 6u);
    std::vector<std::string> ids = found.ids;
    // std::unique compares neighbours only, so the copy is sorted first; found.ids itself keeps
    // the order in which it was drawn.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end()) << "drawn without repetition";
    for (const std::string& id : found.ids)
        EXPECT_NE(std::find(open.begin(), open.end(), id), open.end()) << id << " is not open";
}

TEST_F(AssociationCandidatesTest, NoneFoundTwiceIsAnEmptySuccess)
{
    // Nothing is stored, so the narrow search and the wide one both come back empty, and the
    // command still has to end in success.
    const SCandidates found = Suggest();
    EXPECT_TRUE(found.succeeded);
    EXPECT_EQ(found.searches.size(), 2u);
    EXPECT_TRUE(found.ids.empty());
}

TEST_F(AssociationCommandsTest, HiresAreCountedWhateverTheServerSays)
{
    InAssoc({m_user});
    CGameCmdStartTransfer::TInitInfo hire;
    hire.cardDefID = 3005;
    hire.slot = -1;
    ASSERT_TRUE(Run<CGameCmdStartTransfer>(hire).Succeeded());
    // Counted as soon as the transfer has started, before it is finished below.
    EXPECT_EQ(Player().GetStats().GetPlayerHires(2), 1);
    CGameCmdFinishTransfer::SFTInitInfo finish;
    // The finish names the transfer by its definition and the transient owner, with the same 3005
    // that the start used.
    finish.ownerUserID = CGameObjectData::kTransientOwner;
    finish.cardDefID = 3005;
    ASSERT_TRUE(Run<CGameCmdFinishTransfer>(finish).Succeeded());

    // Any card of the player will do; its category is kept because the reported loan carries the
    // category's label.
    const CCardData* card = Player().GetCards().begin()->second;
    const int category = card->GetCardDef()->GetCategory();
    CGameCmdModifyTransfer::TInitInfo setup;
    setup.slot = 0;
    setup.operation = CGameCmdModifyTransfer::eSetup;
    setup.cardDataID = card->GetDataID();
    // Started but not pumped, so its operation is still open when the second one asks for the same
    // slot. Pumping it first would take away the conflict.
    CGameCommand::TResult* first = m_cmds.RunCommand<CGameCmdModifyTransfer>(setup);
    const testsupport::SSpy second = Run<CGameCmdModifyTransfer>(setup);
    EXPECT_TRUE(second.Failed()) << "one slot operation at a time";
    EXPECT_EQ(second.m_nError, -1);
    // The refusal of the second must not disturb the first, which goes on to fill the slot.
    ASSERT_TRUE(Pump(first).Succeeded());
    ASSERT_NE(Assoc().GetTransferSlots()[0].transfer, nullptr);
    // The slot set up is a loan to report (loans travel under the league events' type name);
    // the refused second one is not.
    std::vector<std::string> loans;
    for (const CRecordingMetrics::SRecord& record : m_metrics.Of("kva_league_event"))
        loans.push_back(record.designId);
    // The whole list is compared and not just searched, so a report for the refused operation
    // would fail here too.
    EXPECT_EQ(loans, std::vector<std::string>{std::string("ASSOC:CESION:SETUP:") +
                                              MetricsGameEvents::GetCardCategoryLabel(category)});
}

// Each association action that went through is reported to analytics as "ASSOC:" and its
// action; one that failed is not.
TEST_F(AssociationCommandsTest, EachActionIsReportedOnceItWentThrough)
{
    // Gives every action below a fitting target: cid is a plain member to promote, ben an
    // administrator to demote and dan a plain member to expel.
    InAssoc({m_user, "ben"});
    OtherPlayer("eve");
    Store("associationRequest", R"({"id":"req-eve","assocID":"a1","universe":"international03","userID":"eve"})");
    ASSERT_TRUE(Pump(Assoc().GetPlayerAssoc()->LoadRequests()).Succeeded());
    ASSERT_TRUE(Run<CGameCmdChangeMemberStatusAssoc>(Status("cid", Act::ePromote)).Succeeded());
    ASSERT_TRUE(Run<CGameCmdChangeMemberStatusAssoc>(Status("ben", Act::eDemote)).Succeeded());
    ASSERT_TRUE(Run<CGameCmdChangeMemberStatusAssoc>(Status("dan", Act::eExpel)).Succeeded());
    OtherPlayer("fay");
    // Placed between successful actions, so a report made for the failure would show up in the
    // middle of the list compared below.
    ASSERT_TRUE(Run<CGameCmdChangeMemberStatusAssoc>(Status("fay", Act::ePromote)).Failed()) << "not a member";
    ASSERT_TRUE(Run<CGameCmdResolveRequestAssoc>(Resolve("eve", false)).Succeeded());
    // Leaving comes last, because the player needs his rank for the actions before it.
    ASSERT_TRUE(Run<CGameCmdExitAssociation>(CGameCmdExitAssociation::TInitInfo()).Succeeded());

    // The event's id and its "action" field are joined into one text, so a mismatch between the
    // two shows in the same comparison.
    std::vector<std::string> ids;
    for (const CRecordingMetrics::SRecord& record : m_metrics.Of("kva_assoc_event"))
        ids.push_back(record.designId + " " + CRecordingMetrics::Custom(record, "action"));
    EXPECT_EQ(ids, (std::vector<std::string>{"ASSOC:PROMOTE PROMOTE", "ASSOC:DEGRADE DEGRADE",
                                             "ASSOC:KICKOUT KICKOUT", "ASSOC:REJECT MEMBER REJECT MEMBER",
                                             "ASSOC:LEAVE LEAVE"}));
}

// The collection may be run at every stage of a loan, so its success alone does not mean that a
// loan was completed. Only the run that takes a hire from the slot raises the count.
TEST_F(AssociationCommandsTest, ALoanIsCountedOnceByTheCollectionThatTakesItsHire)
{
    InAssoc({m_user});
    const CCardData* card = Player().GetCards().begin()->second;
    const int category = card->GetCardDef()->GetCategory();
    CGameCmdModifyTransfer::TInitInfo collect;
    collect.slot = 0;
    collect.operation = CGameCmdModifyTransfer::eCollect;
    collect.cardDataID = card->GetDataID();
    // Nothing in the slot yet: neither counted nor reported.
    EXPECT_TRUE(Run<CGameCmdModifyTransfer>(collect).Failed());
    EXPECT_EQ(Player().GetStats().GetPlayerLoans(category), 0);
    EXPECT_TRUE(m_metrics.Of("kva_league_event").empty());

    // A copy, so the setup and the later collections concern the same slot and the same card.
    CGameCmdModifyTransfer::TInitInfo setup = collect;
    setup.operation = CGameCmdModifyTransfer::eSetup;
    ASSERT_TRUE(Run<CGameCmdModifyTransfer>(setup).Succeeded());
    // Not hired yet: the collection takes nothing.
    ASSERT_TRUE(Run<CGameCmdModifyTransfer>(collect).Succeeded());
    EXPECT_EQ(Player().GetStats().GetPlayerLoans(category), 0);

    // The transfer's id is given when the slot is set up, so it is read from there to find the
    // stored record.
    const std::string id = Assoc().GetTransferSlots()[0].transfer->GetId();
    // Makes the stored transfer look as if ben had hired the card and earned 30 XP with it; his
    // side of the hire is not run.
    Rewrite(id, {{"reserveUserID", "ben"}, {"hirerUserID", "ben"}, {"hirerUserDataID", "md-ben"}}, {{"XP", 30}});
    // The change was made on the backend only, so the player's slots must be loaded again before a
    // collection can see the hire.
    ASSERT_TRUE(Pump(Assoc().LoadTransfers(m_user)).Succeeded());
    // The save fails: nothing taken, nothing counted; the collection tried again counts it once.
    m_server->m_failChangeOf["transferCard"] = {500};
    // The list of failures holds one entry, so this save fails and the next one goes through.
    EXPECT_TRUE(Run<CGameCmdModifyTransfer>(collect).Failed());
    // The count waits for the save. If it went up before, the repeated collection would count the
    // same loan twice.
    EXPECT_EQ(Player().GetStats().GetPlayerLoans(category), 0);
    ASSERT_TRUE(Run<CGameCmdModifyTransfer>(collect).Succeeded());
    EXPECT_EQ(Player().GetStats().GetPlayerLoans(category), 1);
    // The hire was taken by the run before, so this one succeeds without finding anything and the
    // count stays at 1.
    ASSERT_TRUE(Run<CGameCmdModifyTransfer>(collect).Succeeded());
    EXPECT_EQ(Player().GetStats().GetPlayerLoans(category), 1) << "nothing left to take";
}

TEST_F(AssociationCommandsTest, AForgedExpulsionChangesNothing)
{
    // Ben is president and the player a plain member, so an expulsion would be plausible; only the
    // stored record shows that it did not happen.
    InAssoc({"ben"});
    CAssociationMgr manager;
    ASSERT_TRUE(manager.Init(CGameObject::TInitInfoBase(nullptr, &Assoc())));
    // The notification is treated as a hint: the record is loaded again, and its list of members
    // decides.
    manager.OnSNAssocExpelled(nullptr);
    // The notification returns no result that could be pumped, so frames and commands are advanced
    // by hand. The 50 rounds give a wrong departure time to happen before the checks.
    for (int i = 0; i < 50; ++i)
    {
        Frames(1);
        m_cmds.Update();
    }
    // Three places must still agree: the player's association data, his board and the stored list
    // of members.
    EXPECT_EQ(Assoc().GetAssociationID(), "a1");
    EXPECT_EQ(m_mgr->GetMPBlackBoard()->GetAssocID(), "a1");
    const std::vector<std::string> members = StoredUsers("a1", "members");
    EXPECT_NE(std::find(members.begin(), members.end(), m_user), members.end());

    // Expelled for real: the reloaded record no longer lists him, and he leaves on his side.
    Store("association", AssocBody("a1", {"ben", "cid"}, {"ben"}));
    // The same call as before; only the stored record has changed, so the different outcome comes
    // from the record.
    manager.OnSNAssocExpelled(nullptr);
    // More rounds than before, because the reload is followed here by the player leaving, which
    // also has to reach his stored board.
    for (int i = 0; i < 100; ++i)
    {
        Frames(1);
        m_cmds.Update();
    }
    EXPECT_EQ(Assoc().GetAssociationID(), "");
    EXPECT_EQ(StoredText("mpBlackBoard", MainID(), "association"), "");
    // The game's end notes the association he has now: none.
    m_store.SetValueForKey(CAssociationMgr::kLastAssocKey, "a1");
    manager.End();
    // The key held "a1" just before, so the new value must have been written by End; the default
    // "<unset>" would show up if the key had been removed instead.
    EXPECT_EQ(m_store.GetStringForKey(CAssociationMgr::kLastAssocKey, "<unset>"), "");
}

// Another association found once is answered from memory until a promotion or a demotion makes
// the cached records stale; then the next request asks the backend again.
TEST_F(AssociationCommandsTest, TheManagerAnswersFromMemoryUntilANotificationMakesItStale)
{
    InAssoc({"ben"});
    // The record belongs to an association the player is not in, so the manager has to ask the
    // backend for it.
    Store("association", AssocBody("a2", {"eve"}, {"eve"}));
    CAssociationMgr manager;
    ASSERT_TRUE(manager.Init(CGameObject::TInitInfoBase(nullptr, &Assoc())));
    // The counter goes on rising through the whole test, so it is read again before each step and
    // only the difference counts.
    int gets = m_server->m_gets;
    testsupport::SSpy first = Pump(manager.FindAssocData("a2"));
    ASSERT_TRUE(first.Succeeded());
    EXPECT_GT(m_server->m_gets, gets) << "stale from the start: loaded";
    // Once the load has ended, the record can also be had directly, without waiting for a result.
    ASSERT_NE(manager.GetAssocData("a2"), nullptr);

    gets = m_server->m_gets;
    CVexaLatentObject* again = manager.FindAssocData("a2");
    // Checked without pumping: an answer from memory must already be complete when it is returned.
    EXPECT_TRUE(again->IsSucceeded()) << "answered at once";
    EXPECT_EQ(m_server->m_gets, gets);

    // Takes no association as its argument, and a2 is asked for again afterwards, so the staleness
    // is not limited to the player's own association.
    manager.OnSNAssocUpdated(nullptr);
    // Lets whatever the notification starts come to its end. Requests still under way would
    // otherwise raise the counter read below and be mistaken for the load of a2.
    for (int i = 0; i < 50; ++i)
    {
        Frames(1);
        m_cmds.Update();
    }
    gets = m_server->m_gets;
    ASSERT_TRUE(Pump(manager.FindAssocData("a2")).Succeeded());
    EXPECT_GT(m_server->m_gets, gets) << "stale again: asked again";
    gets = m_server->m_gets;
    // One load is enough to make the record fresh, so the notification costs one new request and
    // not one for each later question.
    EXPECT_TRUE(manager.FindAssocData("a2")->IsSucceeded());
    EXPECT_EQ(m_server->m_gets, gets) << "and fresh once more";
    manager.End();
}
} // namespace
