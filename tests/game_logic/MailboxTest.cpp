// The mails and the mailbox on the data suite's local backend: the record's keys, the operation
// queue (one step a frame, one operation after another), pages, counts, reads, deletes in
// batches, claims, and the start chain (scheduled mails, operator mails, interrupted claims)
// with the backend answering as a hosted one (server type 1).
#include "DataTestSupport.h"

#include "data/DataReader.h"
#include "data/MailMgrData.h"
#include "data/MainData.h"
#include "logic/ChampionshipMgr.h"
#include "logic/GameCmdMgr.h"
#include "logic/commands/GameCmdAssociation.h"
#include "logic/commands/GameCmdMail.h"
#include "system/LocalizationMgr.h"
#include "server/VexaStorageMgr.h"
#include "support/LogCapture.h"
#include "support/ResultSpies.h"
#include "support/TablesContent.h"
#include "system/ServersConfig.h"
#include "system/Terms.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
// Rival, ConfigureUniverse and several records below spell this universe out in their JSON text,
// so a change here has to be made there as well.
const char* const kUniverse = "english00";
// Seconds. The start tests expect a copied mail to be dated exactly kNow, so the clock behind the
// mailbox has to stand at this same second.
const int kNow = 1700000000;

// A mail record as the backend keeps it; times in seconds, written as milliseconds.
std::string MailJson(const std::string& user, int dateSec, int type = 1, const std::string& extra = "")
{
    // The factor 1000LL widens the product before it is computed: 1700000000 seconds become
    // 1700000000000 milliseconds, far beyond a 32-bit int. The extra text goes in behind the last
    // key, so it has to be one or more complete members without a leading comma. For example
    // "gifts":"5001,1" ends the record as ,"read":false,"gifts":"5001,1"}.
    return "{\"user_id\":\"" + user + "\",\"from\":\"Ortolan\",\"fromUserID\":\"u-ortolan\",\"subject\":\"Hello\"," +
           "\"text\":\"Body\",\"date\":" + std::to_string(dateSec * 1000LL) + ",\"type\":" + std::to_string(type) +
           ",\"read\":false" + (extra.empty() ? "" : "," + extra) + "}";
}

// Joins main data, its mailbox and a command manager to the test server. Tests put records
// straight into the server with Store, start an operation on the mailbox or through a command, and
// turn frames with Pump until it answers. They then compare what the mailbox holds in memory with
// what the server stored, read through StoredMail and Count.
class MailboxTest : public datatest::DataTest
{
protected:
    // The base goes first because it provides m_server and m_mgr. The main data is handed to m_mgr
    // before its own Init and is not deleted by this fixture; the mailbox is then borrowed from
    // it.
    void SetUp() override
    {
        datatest::DataTest::SetUp();
        m_server->m_plain = true;
        for (const char* type : {"mailInbox", "internalMailOCC"})
            m_server->RegisterEntityType(type, false, false);
        CMainData* main = new CMainData();
        m_mgr->SetMainData(main);
        main->Init(CMainData::TMainDataInitInfo());
        main->SetUniverse(kUniverse);
        m_mailbox = main->GetMailMgr();
        // A fatal failure in SetUp makes GoogleTest skip the test body but still run TearDown, so
        // TearDown must also work when the commands below were not initialised.
        ASSERT_NE(m_mailbox, nullptr);
        // The terms, the localization and the lookups are set through static functions but point
        // at members of this fixture. TearDown has to take them back before those members are
        // destroyed, or the next test would start with dangling pointers.
        CMailMgrData::SetTerms(&m_terms);
        ASSERT_TRUE(m_cmds.Init(CGameCmdMgr::TInitInfo()));
        m_cmds.Start();
        m_localization.InitWithLanguageSetting(CLocalizationMgr::eLangEnglish);
        CLocalizationMgr::SetInstance(&m_localization);
        CGameCmdSendMail::SetLookups(&m_lookups);
    }
    // Static pointers are cleared and the managers ended while the members still exist, and the
    // base comes last, in reverse of SetUp. The servers configuration is cleared here even for
    // tests that did not call ConfigureUniverse, which costs nothing.
    void TearDown() override
    {
        CLocalizationMgr::SetInstance(nullptr);
        CGameCmdSendMail::SetLookups(nullptr);
        m_lookups.End();
        m_cmds.End();
        CMailMgrData::SetTerms(nullptr);
        CServersConfig::SetInstance(nullptr);
        datatest::DataTest::TearDown();
    }

    // Frames of the server and the mailbox until the result fired (at most 400).
    testsupport::SSpy Pump(CVexaLatentObject* result)
    {
        testsupport::SSpy spy;
        result->AddOnReadyDelegate(&spy, &testsupport::SSpy::OnReadyCB);
        for (int i = 0; i < 400 && !spy.Fired(); ++i)
            Frame();
        // The spy is a local variable and is returned by value. If the result is still open after
        // 400 frames, it has to forget the spy's address, or a late answer would write into a dead
        // stack frame. Once the spy has fired, the result is not touched again.
        if (!spy.Fired())
            result->RemoveOnReadyDelegate(&spy, &testsupport::SSpy::OnReadyCB);
        return spy;
    }
    // The server runs first, so an answer it delivers can be taken up by the mailbox and then by a
    // waiting command within the same frame.
    void Frame()
    {
        m_server->Update();
        m_mailbox->Update();
        m_cmds.Update();
    }
    // A player of the universe: a public profile under his main-data id and a blackboard.
    void Rival(const std::string& user, const std::string& nick, int language)
    {
        // The profile leads from a nick to a user id, and the blackboard holds the language for
        // the push. Both carry the id "md-" + user; the invitation test builds its userDataID by
        // the same rule, so the prefix has to stay equal in both places.
        Store("sharedProfile", "{\"id\":\"md-" + user + "\",\"universe\":\"english00\",\"nick\":\"" + nick +
                                   "\",\"userID\":\"" + user + "\"}");
        Store("mpBlackBoard", "{\"dataID\":4,\"id\":\"md-" + user + "\",\"userId\":\"" + user +
                                  "\",\"universe\":\"english00\",\"language\":" + std::to_string(language) + "}");
    }
    // With an empty userId the receiver is searched by nick. With a userId the nick may be empty,
    // as in the reply test.
    testsupport::SSpy Send(const std::string& nick, const std::string& subject, const std::string& text,
                           const std::string& userId = "")
    {
        CGameCmdSendMail::TInitInfo info;
        info.receiverNick = nick;
        info.subject = subject;
        info.text = text;
        info.receiverUserId = userId;
        return Pump(m_cmds.RunCommand<CGameCmdSendMail>(info));
    }
    // Returns the id the server gave to the new record. It turns the server alone, not the whole
    // frame, so a mailbox operation already waiting does not move forward while a test prepares
    // its data.
    std::string Store(const std::string& type, const std::string& body)
    {
        testsupport::TSpy<std::string> spy;
        auto* created = m_server->CreateEntity(type, body, nullptr);
        // The copy step has to be in place before the delegate is added, because it is what takes
        // the id out of the result when the answer comes.
        spy.m_copy = [&spy](CVexaLatentObject* o) { spy.m_value = static_cast<TVexaLatentResult<std::string>*>(o)->GetResult(); };
        // The cast makes the object's type match the class that declares OnReadyCB; Pump needs
        // none because its spy is a plain SSpy.
        created->AddOnReadyDelegate(static_cast<testsupport::SSpy*>(&spy), &testsupport::SSpy::OnReadyCB);
        for (int i = 0; i < 10 && !spy.Fired(); ++i)
            m_server->Update();
        EXPECT_TRUE(spy.Succeeded());
        return spy.m_value;
    }
    // Gives an empty text for a mail the server no longer has, which is how the scheduled-mail
    // test recognises a deleted one.
    std::string StoredMail(const std::string& id) const
    {
        const auto* item = m_server->FindEntity("mailInbox", id);
        return item != nullptr ? item->m_strData : "";
    }
    // Asks the server directly, past the mailbox's queue and page filters. Mails of other users
    // and mails still pending delivery are therefore counted too, and the query "{}" counts the
    // whole inbox type.
    int Count(const std::string& query)
    {
        testsupport::TSpy<int> spy;
        auto* count = m_server->CountEntities("mailInbox", query);
        spy.m_copy = [&spy](CVexaLatentObject* o) { spy.m_value = static_cast<TVexaLatentResult<int>*>(o)->GetResult(); };
        count->AddOnReadyDelegate(static_cast<testsupport::SSpy*>(&spy), &testsupport::SSpy::OnReadyCB);
        for (int i = 0; i < 10 && !spy.Fired(); ++i)
            m_server->Update();
        return spy.m_value;
    }
    // The universe is one of the servers configuration's.
    void ConfigureUniverse()
    {
        // The parsed tree stays the caller's: the handler only gives access to it, so it is
        // deleted here after loading.
        cJSON* json = cJSON_Parse("{\"servers\":[{\"id\":\"english00\",\"language\":0}]}");
        m_servers.LoadFromSnapshot(DataReader::HandlerOf(json));
        cJSON_Delete(json);
        CServersConfig::SetInstance(&m_servers);
    }
    // Switches the server to type 1 first, because on the default type the mailbox's start ends at
    // once without loading. The type stays switched for the rest of the test, so a second Start
    // runs the full chain again.
    bool Start()
    {
        m_server->m_serverType = 1;
        return Pump(m_mailbox->Start()).Succeeded();
    }

    // Borrowed from the main data, not owned.
    CMailMgrData* m_mailbox = nullptr;
    CServersConfig m_servers;
    CTerms m_terms;
    CGameCmdMgr m_cmds;
    CChampionshipMgr m_lookups;
    CLocalizationMgr m_localization;
};

// ---------------------------------------------------------------- the record

struct SGiftsCase
{
    const char* name;
    const char* text;
    CMailData::TGifts gifts;
    const char* written;
};

class MailGiftsTest : public ::testing::TestWithParam<SGiftsCase>
{
};

// Reading works pair by pair, and a bad pair does not stop the ones behind it. "x,1,5001,2" loses
// its first pair, keeps 5001 with amount 2 and is written back as "5001,2"; what was dropped does
// not return on writing.
TEST_P(MailGiftsTest, ReadsPairsAndWritesThemInAscendingId)
{
    const SGiftsCase& c = GetParam();
    EXPECT_EQ(CMailData::GiftsFromText(c.text), c.gifts);
    EXPECT_EQ(CMailData::GiftsToText(CMailData::GiftsFromText(c.text)), c.written);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, MailGiftsTest,
    ::testing::Values(SGiftsCase{"Empty", "", {}, ""},
                      SGiftsCase{"SortedOnWrite", "5002,1,5001,3", {{5001, 3}, {5002, 1}}, "5001,3,5002,1"},
                      SGiftsCase{"LoneTrailingIdIgnored", "5001,2,5003", {{5001, 2}}, "5001,2"},
                      SGiftsCase{"PairNotNumbersDropped", "x,1,5001,2", {{5001, 2}}, "5001,2"},
                      SGiftsCase{"AmountOutOfRangeDropped", "5001,99999999999,5002,1", {{5002, 1}}, "5002,1"}),
    [](const auto& info) { return std::string(info.param.name); });

// Follows one record in and out. The date 1700000123456 ms is held as 1700000123 s and written
// back as 1700000123000, so the 456 ms are lost. The numeric id 7 becomes the text "7", and a time
// that is too large or negative reads as 0 instead of wrapping.
TEST_F(MailboxTest, ARecordKeepsMillisecondsInItsKeysAndSecondsInMemory)
{
    cJSON* json = cJSON_Parse(("{\"id\":7,\"user_id\":\"u1\",\"from\":\"Ortolan\",\"subject\":\"Hi\","
                               "\"date\":1700000123456,\"validFrom\":1e300,\"validTo\":-5000,"
                               "\"expireAtCustom\":1700086400000,\"gifts\":\"5002,1,5001,2\",\"read\":\"yes\","
                               "\"type\":1,\"userID\":\"u-creator\",\"text\":\"" +
                               std::string(5000, 'a') + "\"}")
                                  .c_str());
    CMailData mail;
    mail.Init(CMailData::TMailDataInitInfo());
    mail.FillDataFromSnapshot(DataReader::HandlerOf(json));
    cJSON_Delete(json);
    EXPECT_EQ(mail.m_id, "7");
    EXPECT_EQ(mail.m_date, 1700000123);
    EXPECT_EQ(mail.m_validFrom, 0); // beyond the int range of seconds
    EXPECT_EQ(mail.m_validTo, 0);
    // The record has no expireAt, only expireAtCustom, and that one fills the field. Saving then
    // writes the value under both keys.
    EXPECT_EQ(mail.m_expireAt, 1700086400);
    EXPECT_FALSE(mail.m_read); // not a bool
    EXPECT_EQ(mail.m_creatorId, "u-creator");
    // The 5000 characters are cut to the limit on loading; the mail itself is not refused.
    EXPECT_EQ(mail.m_text.size(), CMailData::kMaxText);

    CDataSnapshot::CObjectItemHandler saved(mail);
    // Unformatted output matters here: the searches below expect no blanks after colons and
    // commas. cJSON allocated the buffer, so it is copied into a string and then given back with
    // cJSON_free.
    char* text = cJSON_PrintUnformatted(saved.GetNode());
    const std::string written = text;
    cJSON_free(text);
    EXPECT_NE(written.find("\"date\":1700000123000"), std::string::npos) << written;
    EXPECT_NE(written.find("\"expireAt\":1700086400000,\"expireAtCustom\":1700086400000"), std::string::npos);
    EXPECT_NE(written.find("\"gifts\":\"5001,2,5002,1\""), std::string::npos);
    // The creator is the backend's to say.
    EXPECT_EQ(written.find("u-creator"), std::string::npos);
    // Without a date the text stays empty rather than showing the first day of 1970.
    CMailData undated;
    EXPECT_EQ(undated.GetDateString(), "");
}

// In spite of the name, the list holds ids of mails, not of gifts: mails whose gifts were handed
// out while the claim is not yet recorded at the backend. The claim and start tests below show how
// an id leaves it.
TEST_F(MailboxTest, GiftsGrantedWrittenWithCommasLoadAsThreeIds)
{
    cJSON* json = cJSON_Parse("{\"dataID\":3,\"lastInternalMailCloned\":\"7\",\"mailGiftsGranted\":\"a,b,c\"}");
    CMailMgrData mailbox;
    mailbox.LoadFromSnapshot(DataReader::HandlerOf(json));
    cJSON_Delete(json);
    EXPECT_EQ(mailbox.GetGiftsGranted(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(mailbox.GetLastInternalMailCloned(), "7");
}

// ---------------------------------------------------------------- the queue

TEST_F(MailboxTest, TwoSendsOfOneFrameAreCreatedOneAfterTheOther)
{
    auto* first = m_mailbox->SendMail("u-rival", "One", "First");
    auto* second = m_mailbox->SendMail("u-rival", "Two", "Second");
    size_t storedWhenFirstAnswered = 0;
    std::string firstId;
    testsupport::SSpy firstSpy;
    // Runs at the moment the first send is answered. A count of before + 1 at that point proves
    // that the first mail is stored and the second has not been created yet.
    firstSpy.m_copy = [&](CVexaLatentObject* o)
    {
        storedWhenFirstAnswered = m_server->GetNumEntities();
        firstId = static_cast<TVexaLatentResult<std::string>*>(o)->GetResult();
    };
    first->AddOnReadyDelegate(&firstSpy, &testsupport::SSpy::OnReadyCB);
    // Taken after both SendMail calls. Since the final count is before + 2, neither call stored
    // anything by itself; they only put operations in the queue.
    const size_t before = m_server->GetNumEntities();
    // Waiting for the second result is enough to drive both, because the first one has to be
    // finished before the second begins.
    const testsupport::SSpy secondSpy = Pump(second);
    ASSERT_TRUE(firstSpy.Succeeded());
    ASSERT_TRUE(secondSpy.Succeeded());
    EXPECT_EQ(storedWhenFirstAnswered, before + 1);
    EXPECT_EQ(m_server->GetNumEntities(), before + 2);
    EXPECT_NE(StoredMail(firstId).find("\"subject\":\"One\""), std::string::npos);
    EXPECT_EQ(m_mailbox->GetNumOperations(), 0u);
    // Read for the sender, read-write and admin for the receiver.
    const auto& acl = m_server->m_permissionsOf["mailInbox"];
    EXPECT_EQ(acl.m_read, std::vector<std::string>{m_user});
    EXPECT_EQ(acl.m_readWrite, std::vector<std::string>{"u-rival"});
    EXPECT_EQ(acl.m_admin, std::vector<std::string>{"u-rival"});
}

TEST_F(MailboxTest, PagesHoldTenMailsNewestFirstAndAMissingPageKeepsTheLastOne)
{
    // The dates run from kNow - 100 to kNow - 90. Page 0 therefore holds kNow - 90 down to kNow -
    // 99, and page 1 the single oldest mail.
    for (int i = 0; i < 11; ++i)
        Store("mailInbox", MailJson(m_user, kNow - 100 + i));
    // The newest mail of the lot, but addressed to someone else. It would show up as a twelfth in
    // the count and as the first of page 0 if the recipient were not part of the query.
    Store("mailInbox", MailJson("u-other", kNow));
    testsupport::TSpy<int> counted;
    auto* count = m_mailbox->CountMails();
    // Pump returns a plain spy without a value, so the count is collected with a typed spy and the
    // frames are turned by hand.
    counted.m_copy = [&counted](CVexaLatentObject* o) { counted.m_value = static_cast<TVexaLatentResult<int>*>(o)->GetResult(); };
    count->AddOnReadyDelegate(static_cast<testsupport::SSpy*>(&counted), &testsupport::SSpy::OnReadyCB);
    for (int i = 0; i < 20 && !counted.Fired(); ++i)
        Frame();
    EXPECT_EQ(counted.m_value, 11);

    ASSERT_TRUE(Pump(m_mailbox->ReadPage(0)).Succeeded());
    ASSERT_EQ(m_mailbox->GetNumPageMails(), 10u);
    EXPECT_EQ(m_mailbox->GetMail(0)->m_date, kNow - 90);
    EXPECT_EQ(m_mailbox->GetMail(9)->m_date, kNow - 99);
    ASSERT_TRUE(Pump(m_mailbox->ReadPage(1)).Succeeded());
    ASSERT_EQ(m_mailbox->GetNumPageMails(), 1u);
    EXPECT_EQ(m_mailbox->GetMail(0)->m_date, kNow - 100);

    testsupport::LogCapture log;
    // Page 2 lies past the end. The read fails with 204, yet the mail of page 1 stays in memory,
    // and the log must not treat the empty answer as a parameter error.
    const testsupport::SSpy empty = Pump(m_mailbox->ReadPage(2));
    EXPECT_TRUE(empty.Failed());
    EXPECT_EQ(empty.m_nError, 204);
    EXPECT_EQ(m_mailbox->GetNumPageMails(), 1u);
    EXPECT_FALSE(log.Contains("Parametros incorrectos"));
}

TEST_F(MailboxTest, MailsOfABlockedSenderAndPlayerMailsOfAnUnderAgeUserStayOffThePage)
{
    Store("mailInbox", MailJson(m_user, kNow - 5));
    // Newer than the other mail, so it would stand first on the page if the block did not work.
    // The block is set by user id, and the record's fromUserID is what it has to match.
    Store("mailInbox", "{\"user_id\":\"" + m_user + "\",\"from\":\"Pell\",\"fromUserID\":\"u-pell\",\"type\":1,"
                       "\"date\":" + std::to_string((kNow - 1) * 1000LL) + "}");
    m_mgr->GetMainData()->BlockUser("u-pell", "Pell");
    ASSERT_TRUE(Pump(m_mailbox->ReadPage(0)).Succeeded());
    ASSERT_EQ(m_mailbox->GetNumPageMails(), 1u);
    EXPECT_EQ(m_mailbox->GetMail(0)->m_fromNick, "Ortolan");
    // An under-age user sees no player mails.
    m_terms.SetUnderAge(true);
    // The mail from Ortolan is of type 1 too, a player mail. With it filtered out nothing is left,
    // and an emptied page answers like a missing one, with 204.
    EXPECT_EQ(Pump(m_mailbox->ReadPage(0)).m_nError, 204);
}

// ---------------------------------------------------------------- read, delete, claim

TEST_F(MailboxTest, ReadingAMailTwiceLowersTheUnreadCountOnce)
{
    const std::string id = Store("mailInbox", MailJson(m_user, kNow - 5, 2));
    Store("mailInbox", MailJson(m_user, kNow - 6, 2));
    ASSERT_TRUE(Start());
    // The unread count comes from the start; both mails were stored with read set to false.
    EXPECT_EQ(m_mailbox->GetNewMails(), 2);
    int events = 0;
    struct SCounter
    {
        int* n;
        void On(CMailData*) { ++*n; }
    } counter{&events};
    // Declared after the counter, so it is destroyed before it. The event is static and outlives
    // the test, which makes this order matter.
    TVexaEvent<CMailData>::TLink link;
    link.Link(CMailMgrData::ms_events.mailRead, &counter, &SCounter::On);
    // No frame passes between the two calls. The second one can know that the mail is read only if
    // the first marked it in memory at once, before the backend has answered.
    m_mailbox->ReadMail(id);
    m_mailbox->ReadMail(id);
    EXPECT_EQ(m_mailbox->GetNewMails(), 1);
    EXPECT_EQ(events, 1);
    // The count has changed already; these frames let the queued write reach the server.
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_NE(StoredMail(id).find("\"read\":true"), std::string::npos);
}

TEST_F(MailboxTest, DeletesGoInBatchesOfTheBackendsSizeAndIdsOffThePageNeedNoCall)
{
    m_server->m_batchSize = 2;
    std::vector<std::string> ids;
    for (int i = 0; i < 5; ++i)
        ids.push_back(Store("mailInbox", MailJson(m_user, kNow - i, 2)));
    // The page has to be loaded first, because DeleteMails works with the mails held on it and
    // treats other ids as already done.
    ASSERT_TRUE(Pump(m_mailbox->ReadPage(0)).Succeeded());
    ASSERT_EQ(m_mailbox->GetNumPageMails(), 5u);

    const int batches = m_server->m_batches;
    EXPECT_TRUE(Pump(m_mailbox->DeleteMails({"not-here", "nor-here"})).Succeeded());
    EXPECT_EQ(m_server->m_batches, batches);

    // An unknown id in the middle must not fail the call or hold back the ids behind it. The five
    // real mails at a batch size of two go out as 2 + 2 + 1, which gives the three batches
    // expected below.
    ids.insert(ids.begin() + 1, "not-here");
    EXPECT_TRUE(Pump(m_mailbox->DeleteMails(ids)).Succeeded());
    EXPECT_EQ(m_server->m_batches, batches + 3);
    EXPECT_EQ(m_mailbox->GetNumPageMails(), 0u);
    EXPECT_EQ(Count("{}"), 0);
}

TEST_F(MailboxTest, AClaimRecordOfAMailGoneMeanwhileCountsAsClaimed)
{
    const std::string id = Store("mailInbox", MailJson(m_user, kNow - 5, 2, "\"gifts\":\"5001,1\""));
    ASSERT_TRUE(Pump(m_mailbox->ReadPage(0)).Succeeded());
    // The gifts are noted as given before the claim is sent. If the game stops between the two,
    // the id is still in the list and the next start can complete the claim.
    m_mailbox->RecordGiftsGiven(*m_mailbox->GetMail(0));
    // Makes the server answer once as if the mail no longer existed. There is nothing left to mark
    // as claimed then, so the claim succeeds and the id leaves the list; otherwise it would be
    // tried again at each start.
    m_server->m_missingOnce["mailInbox"] = 1;
    EXPECT_TRUE(Pump(m_mailbox->MailRewardClaim(id)).Succeeded());
    EXPECT_TRUE(m_mailbox->GetGiftsGranted().empty());
    // A mail that is not on the page fails at once.
    CVexaLatentResult* absent = m_mailbox->MailRewardClaim("not-here");
    EXPECT_TRUE(absent->IsFailed());
    EXPECT_EQ(absent->GetErrorCode(), -1);
}

TEST_F(MailboxTest, GiftsOfAMailFromAnyoneButTheOperatorsGiveNothing)
{
    // A player mail whose creator is not its sender, and a game mail with a list of its own.
    Store("mailInbox", MailJson(m_user, kNow - 5, 1, "\"gifts\":\"5001,9\",\"userID\":\"u-forger\""));
    Store("mailInbox", MailJson(m_user, kNow - 6, 2, "\"gifts\":\"5001,9\""));
    ASSERT_TRUE(Pump(m_mailbox->ReadPage(0)).Succeeded());
    ASSERT_EQ(m_mailbox->GetNumPageMails(), 2u);
    for (unsigned i = 0; i < 2; ++i)
    {
        // HasGifts only tells that the record carries a list. What may be handed out is decided by
        // ClaimableGifts, which gives nothing for either mail although both name 5001 with amount
        // 9.
        EXPECT_TRUE(m_mailbox->GetMail(i)->HasGifts());
        EXPECT_TRUE(m_mailbox->ClaimableGifts(*m_mailbox->GetMail(i)).empty()) << i;
    }
    // Mail 0 is the player mail, as the newer of the two. Its fromUserID is u-ortolan, but the
    // backend names u-forger as creator, and the two have to agree.
    EXPECT_FALSE(m_mailbox->GetMail(0)->IsSenderGenuine());
}

// ---------------------------------------------------------------- commands

TEST_F(MailboxTest, AMailIsSentToTheOnePlayerOfANickAndPushedInHisLanguage)
{
    Rival("u-kiel", "Kiel", 3);
    Rival("u-maro", "Maro", 0);
    const size_t before = m_server->GetNumEntities();
    ASSERT_TRUE(Send("Kiel", "Match?", "Tonight").Succeeded());
    ASSERT_TRUE(Send("Maro", "Again", "Tomorrow").Succeeded());
    // A known receiver skips the search (its blackboard is asked for without an id).
    ASSERT_TRUE(Send("", "Reply", "Yes", "u-maro").Succeeded());
    // Counted from after the Rival calls, so the three new entities are the three mails.
    EXPECT_EQ(m_server->GetNumEntities(), before + 3);
    // Send waits for its command to finish, so the first push belongs to Kiel and the second to
    // Maro. Language 3 on the blackboard selects the German text and 0 the English one.
    ASSERT_GE(m_server->m_pushes.size(), 2u);
    EXPECT_NE(m_server->m_pushes[0].first.find("IDS_NOTIF_NEW_MAIL_DE"), std::string::npos);
    EXPECT_EQ(m_server->m_pushes[0].second, std::vector<std::string>{"u-kiel"});
    EXPECT_NE(m_server->m_pushes[1].first.find("IDS_NOTIF_NEW_MAIL_EN"), std::string::npos);
    // The new mail's id goes with the notification of type 1.
    EXPECT_EQ(Count("{\"user_id\":\"u-kiel\",\"subject\":\"Match?\"}"), 1);
}

TEST_F(MailboxTest, TheSubjectAndTextAreSentWithTheirForbiddenWordsReplaced)
{
    // Stands in for the game's own table while content lives, so it has to exist until both texts
    // have been sent.
    const std::map<std::string, std::string> tables = {
        {"Profanity.json", R"([{"lang": "en", "words": ["nitwit"]}, {"lang": "es", "words": ["zopenco"]}])"}};
    testsupport::TablesContent content(tables);
    Rival("u-kiel", "Kiel", 0);
    // The words of both languages apply, although the receiver's language is 0, and upper case
    // makes no difference. A word is replaced by a single dash whatever its length, and the full
    // stop behind it stays.
    ASSERT_TRUE(Send("Kiel", "Hola nitwit", "Eres un ZOPENCO.").Succeeded());
    EXPECT_EQ(Count("{\"user_id\":\"u-kiel\",\"subject\":\"Hola -\",\"text\":\"Eres un -.\"}"), 1);
}

TEST_F(MailboxTest, AnAssociationInvitationIsMailedOnlyToAPlayerWithoutAssociation)
{
    Rival("u-kiel", "Kiel", 0);
    // Written out instead of using Rival, because only this blackboard carries an association. Its
    // id still follows the "md-" rule, so invite finds it.
    Store("mpBlackBoard", "{\"dataID\":4,\"id\":\"md-u-maro\",\"userId\":\"u-maro\",\"universe\":\"english00\","
                          "\"language\":0,\"association\":\"a-harbour\"}");
    const auto invite = [this](const std::string& user)
    {
        CGameCmdSendAssocInvitation::TInitInfo info;
        info.userID = user;
        info.userDataID = "md-" + user;
        return Pump(m_cmds.RunCommand<CGameCmdSendAssocInvitation>(info));
    };
    const std::string invitation = "\"subject\":\"Quiero que entres en mi asociacion\",\"text\":\"Por favor entra\"";
    EXPECT_TRUE(invite("u-kiel").Succeeded());
    EXPECT_EQ(Count("{\"user_id\":\"u-kiel\"," + invitation + "}"), 1);

    const testsupport::SSpy member = invite("u-maro");
    EXPECT_TRUE(member.Failed());
    EXPECT_EQ(member.m_nError, -1);
    const testsupport::SSpy nobody = invite("u-nobody");
    EXPECT_TRUE(nobody.Failed());
    // The query names no receiver. The one invitation to u-kiel is therefore the only one in the
    // whole inbox type.
    EXPECT_EQ(Count("{" + invitation + "}"), 1) << "nothing for a member or a missing player";
}

TEST_F(MailboxTest, AMailToNoOrToASharedNickOrWithoutSubjectOrTextSendsNothing)
{
    Rival("u-kiel", "Kiel", 0);
    Rival("u-kiel2", "Kiel", 0);
    const size_t before = m_server->GetNumEntities();
    // The four sends run in this order while the list is built, before the first check. They cover
    // a nick held by two players, a nick held by nobody, an empty subject, and an empty text to a
    // receiver known by id.
    for (const auto& send : {Send("Kiel", "Hi", "Text"), Send("Nobody", "Hi", "Text"), Send("Maro", "", "Text"),
                             Send("", "Hi", "", "u-kiel")})
    {
        EXPECT_TRUE(send.Failed());
        EXPECT_EQ(send.m_nError, -1);
    }
    EXPECT_EQ(m_server->GetNumEntities(), before);
    EXPECT_TRUE(m_server->m_pushes.empty());
}

TEST_F(MailboxTest, AMailWhosePushCannotBeMadeIsStillReportedSent)
{
    // No blackboard for the receiver: the push step fails after the mail was stored.
    Store("sharedProfile", "{\"id\":\"md-u-lone\",\"universe\":\"english00\",\"nick\":\"Lone\",\"userID\":\"u-lone\"}");
    testsupport::LogCapture log;
    // The mail is already in the receiver's inbox when the push fails. Reporting a failure would
    // lead the player to send it a second time, so the problem goes to the log only.
    EXPECT_TRUE(Send("Lone", "Hi", "Text").Succeeded());
    EXPECT_EQ(Count("{\"user_id\":\"u-lone\"}"), 1);
    EXPECT_TRUE(log.Contains("no push to u-lone"));
}

TEST_F(MailboxTest, ThePageCountAndDeleteCommandsAnswerWithTheMailbox)
{
    for (int i = 0; i < 3; ++i)
        Store("mailInbox", MailJson(m_user, kNow - i, 2));
    // Tells the outcomes apart: -1 means the delegate never ran, -2 that the result had another
    // type, and 3 is the expected count.
    int counted = -1;
    CGameCommand::TResult* count = m_cmds.RunCommand<CGameCmdCountMails>(CGameCommand::TInitInfoBase());
    struct SRead
    {
        int* out;
        void On(CVexaLatentObject* l)
        {
            // The delegate gets the base type, so the result is cast twice: first to the command
            // result, then to the one that belongs to the count command.
            const auto* r = dynamic_cast<const CGameCmdCountMails::TCmdResult*>(static_cast<CGameCommand::TResult*>(l)->GetResult());
            *out = r != nullptr ? r->count : -2;
        }
    } reader{&counted};
    count->AddOnReadyDelegate(&reader, &SRead::On);
    EXPECT_TRUE(Pump(count).Succeeded());
    EXPECT_EQ(counted, 3);
    CGameCmdMailPageRead::TInitInfo page;
    EXPECT_TRUE(Pump(m_cmds.RunCommand<CGameCmdMailPageRead>(page)).Succeeded());
    ASSERT_EQ(m_mailbox->GetNumPageMails(), 3u);
    // Three mails fit on page 0, so page 1 is missing and answers 204. The mails of page 0 stay in
    // memory, and GetMail(0) below relies on that.
    page.page = 1;
    EXPECT_EQ(Pump(m_cmds.RunCommand<CGameCmdMailPageRead>(page)).m_nError, 204);
    CGameCmdDeleteMail::TInitInfo erase;
    erase.mailIds = {m_mailbox->GetMail(0)->m_id};
    EXPECT_TRUE(Pump(m_cmds.RunCommand<CGameCmdDeleteMail>(erase)).Succeeded());
    EXPECT_EQ(Count("{}"), 2);
}

// ---------------------------------------------------------------- start

TEST_F(MailboxTest, TheStartOnTheLocalBackendSucceedsAtOnceAndLoadsNothing)
{
    // The universe is made known so that a missing configuration cannot be the reason why nothing
    // is loaded. No frame is turned: the result has to be finished when Start returns.
    ConfigureUniverse();
    const int finds = m_server->m_gets;
    CVexaLatentResult* started = m_mailbox->Start();
    EXPECT_TRUE(started->IsSucceeded());
    EXPECT_EQ(m_server->m_gets, finds);
    EXPECT_TRUE(m_mailbox->GetInternalMails().empty());
}

TEST_F(MailboxTest, ScheduledMailsAreDeliveredWhenDueAndDroppedOncePast)
{
    // Three scheduled mails around kNow: this one opened 50 seconds ago and has no end, the next
    // had a window from kNow - 90 to kNow - 10, and the third opens in 50 seconds.
    const std::string due = Store("mailInbox", MailJson(m_user, 0, 2, "\"deliveryPending\":true,\"validFrom\":" +
                                                           std::to_string((kNow - 50) * 1000LL)));
    const std::string past = Store("mailInbox", MailJson(m_user, 0, 2, "\"deliveryPending\":true,\"validFrom\":" +
                                                            std::to_string((kNow - 90) * 1000LL) + ",\"validTo\":" +
                                                            std::to_string((kNow - 10) * 1000LL)));
    const std::string ahead = Store("mailInbox", MailJson(m_user, 0, 2, "\"deliveryPending\":true,\"validFrom\":" +
                                                             std::to_string((kNow + 50) * 1000LL)));
    bool ready = false;
    struct SReady
    {
        bool* flag;
        void On(void*) { *flag = true; }
    } onReady{&ready};
    TVexaEvent<void>::TLink link;
    link.Link(CMailMgrData::ms_events.mailboxReady, &onReady, &SReady::On);
    ASSERT_TRUE(Start());
    EXPECT_TRUE(ready);
    EXPECT_NE(StoredMail(due).find("\"deliveryPending\":false"), std::string::npos);
    // A delivered mail is dated by the start of its window, kNow - 50, not by the moment the
    // player's start delivered it.
    EXPECT_NE(StoredMail(due).find("\"date\":" + std::to_string((kNow - 50) * 1000LL)), std::string::npos);
    EXPECT_EQ(StoredMail(past), "");
    EXPECT_NE(StoredMail(ahead).find("\"deliveryPending\":true"), std::string::npos);
    // Neither the dropped mail nor the one still ahead reaches the page or the unread count.
    ASSERT_EQ(m_mailbox->GetNumPageMails(), 1u);
    EXPECT_EQ(m_mailbox->GetMail(0)->m_id, due);
    EXPECT_EQ(m_mailbox->GetNewMails(), 1);
}

TEST_F(MailboxTest, InterruptedClaimsAreCompletedAndAnIdLeavesOnlyOnceDoneOrItsMailIsGone)
{
    const std::string onPage = Store("mailInbox", MailJson(m_user, kNow - 5, 2, "\"gifts\":\"5001,1\""));
    // Two claims were left open: one for a mail that the page will hold, and one for an id the
    // server does not know.
    cJSON* json = cJSON_Parse(("{\"dataID\":3,\"mailGiftsGranted\":\"" + onPage + ",gone\"}").c_str());
    m_mailbox->LoadFromSnapshot(DataReader::HandlerOf(json));
    cJSON_Delete(json);
    // A passing failure of the backend: the claim of the mail off the page stays to be checked.
    m_server->m_refuseGet["mailInbox"] = 503;
    ASSERT_TRUE(Start());
    EXPECT_NE(StoredMail(onPage).find("\"claimed\":true"), std::string::npos);
    EXPECT_EQ(m_mailbox->GetGiftsGranted(), std::vector<std::string>{"gone"});
    // One id has left the list, so the mailbox has to be saved again.
    EXPECT_TRUE(m_mailbox->HasUnsavedChanges());
    m_server->m_refuseGet.clear();
    // Now the lookup answers that the mail does not exist, and the last id can go.
    ASSERT_TRUE(Start());
    EXPECT_TRUE(m_mailbox->GetGiftsGranted().empty());
}

struct SOperatorCase
{
    const char* name;
    std::string stored;              // lastInternalMailCloned before the start
    std::string mails;               // the "mails" of the universe's operator entity
    std::vector<std::string> copied; // operator ids copied onto the page, then "pending" ones
    std::string after;               // lastInternalMailCloned after
    int pending;
};

// MailboxTest already brings the GoogleTest base class, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second one.
class MailboxStartTest : public MailboxTest, public ::testing::WithParamInterface<SOperatorCase>
{
};

// The operator's mail as the entity lists it. The id is a number here, while
// lastInternalMailCloned keeps it as text.
std::string OperatorMail(int id, const std::string& extra = "")
{
    return "{\"id\":" + std::to_string(id) + ",\"from\":\"Kestrova\",\"subject\":\"News " + std::to_string(id) +
           "\",\"text\":\"Hi\",\"type\":3,\"gifts\":\"5001,1\"" + (extra.empty() ? "" : "," + extra) + "}";
}

TEST_P(MailboxStartTest, OperatorMailsAreCopiedOnceEach)
{
    const SOperatorCase& c = GetParam();
    ConfigureUniverse();
    Store("internalMailOCC", "{\"universe\":\"english00\",\"mails\":[" + c.mails + "]}");
    cJSON* json = cJSON_Parse(("{\"dataID\":3,\"lastInternalMailCloned\":\"" + c.stored + "\"}").c_str());
    m_mailbox->LoadFromSnapshot(DataReader::HandlerOf(json));
    cJSON_Delete(json);
    ASSERT_TRUE(Start());
    EXPECT_EQ(m_mailbox->GetLastInternalMailCloned(), c.after);
    // The mailbox needs saving only if the remembered id moved on; a start that finds nothing new
    // leaves it unchanged.
    EXPECT_EQ(m_mailbox->HasUnsavedChanges(), c.stored != c.after);
    std::vector<std::string> copied;
    int pending = 0;
    for (unsigned i = 0; i < m_mailbox->GetNumPageMails(); ++i)
        copied.push_back(m_mailbox->GetMail(i)->m_internalMailId);
    // Copies that are still ahead are not on the page, so they are counted at the server and added
    // as the word "pending" for the comparison.
    pending = Count("{\"deliveryPending\":true}");
    for (int i = 0; i < pending; ++i)
        copied.push_back("pending");
    EXPECT_EQ(copied, c.copied);
    EXPECT_EQ(pending, c.pending);
    for (unsigned i = 0; i < m_mailbox->GetNumPageMails(); ++i)
    {
        const CMailData* copy = m_mailbox->GetMail(i);
        // The copy has to be linked to the operator's mail. That sets it apart from the mails in
        // the earlier gifts test, whose own lists gave nothing to claim.
        ASSERT_NE(copy->m_internalMail, nullptr);
        EXPECT_EQ(copy->m_recipientId, m_user);
        EXPECT_EQ(copy->m_date, kNow);
        // Kept from now for the default and the additional expiry seconds.
        EXPECT_EQ(copy->m_expireAt, kNow + 2592000 + 86400);
        EXPECT_EQ(m_mailbox->ClaimableGifts(*copy), (CMailData::TGifts{{5001, 1}}));
    }
}

// The stored id is a mark that only moves up. With mark 7, mail 7 is passed over and 9 copied; in
// the order 9, 8 the mark is already 9 when 8 is looked at, so 8 is skipped. The expired mail 5
// and the deleted mail 6 are not copied but still raise the mark to 6, so they are not looked at
// again.
INSTANTIATE_TEST_SUITE_P(
    Cases, MailboxStartTest,
    ::testing::Values(
        SOperatorCase{"OnlyTheNewerOfTwo", "7", OperatorMail(7) + "," + OperatorMail(9), {"9"}, "9", 0},
        SOperatorCase{"ALowerIdAfterAHigherIsSkipped", "7", OperatorMail(9) + "," + OperatorMail(8), {"9"}, "9", 0},
        SOperatorCase{"AMailAheadIsCopiedPending", "0",
                      OperatorMail(4, "\"validFrom\":" + std::to_string((kNow + 100) * 1000LL)), {"pending"}, "4", 1},
        SOperatorCase{"ExpiredAndDeletedAreNotCopied", "0",
                      OperatorMail(5, "\"validTo\":" + std::to_string((kNow - 1) * 1000LL)) + "," +
                          OperatorMail(6, "\"deleted\":true"),
                      {}, "6", 0},
        SOperatorCase{"NoOperatorMailsKeepTheStoredId", "9", "", {}, "9", 0}),
    [](const auto& info) { return std::string(info.param.name); });
} // namespace
