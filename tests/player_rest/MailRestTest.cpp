// Mail between players on the loopback backend: the access list of a sent mail keeps its sender
// from writing it later, a plain client's gifts give nothing, the universe's operator mails are
// read by players and written by none, and the start copies them, delivers scheduled mails and
// gives an operator mail's gifts once.
#include "RestPlayersSupport.h"

#include "data/DataReader.h"
#include "data/GameWorldData.h"
#include "data/MailMgrData.h"
#include "data/MainData.h"
#include "logic/commands/GameCmdMail.h"
#include "support/LogCapture.h"
#include "system/ServersConfig.h"
#include "system/Terms.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <string>

namespace
{
using namespace restplayers;

class MailRestTest : public RestPlayersTest
{
protected:
    explicit MailRestTest(std::vector<std::string> extra = {}) : RestPlayersTest("mail", std::move(extra)) {}

    void SetUp() override
    {
        RestPlayersTest::SetUp();
        CMailMgrData::SetTerms(&m_terms);
    }
    void TearDown() override
    {
        CMailMgrData::SetTerms(nullptr);
        CServersConfig::SetInstance(nullptr);
        RestPlayersTest::TearDown();
    }

    CMailMgrData* Mailbox() { return m_mgr->GetMainData()->GetMailMgr(); }
    testsupport::SSpy Frames(CVexaLatentObject* latent) { return Pump(latent); }
    std::string Send(const std::string& to, const CMailData::TGifts& gifts)
    {
        std::string id;
        auto* sent = Mailbox()->SendMail(to, "Hello", "A gift for you", gifts);
        testsupport::SSpy reader;
        reader.m_copy = [&id](CVexaLatentObject* o) { id = static_cast<TVexaLatentResult<std::string>*>(o)->GetResult(); };
        sent->AddOnReadyDelegate(&reader, &testsupport::SSpy::OnReadyCB);
        EXPECT_TRUE(Frames(sent).Succeeded());
        return id;
    }
    // The logged-in player's game from the backend, through the whole load (the mailbox start too).
    void LoadGame(const std::string& device)
    {
        LogIn(device);
        ASSERT_TRUE(Frames(m_mgr->LoadGameData(false)).Succeeded());
    }
    bool Claim(const CMailData* mail)
    {
        CGameCmdClaimMailReward::TInitInfo info;
        info.mail = mail;
        return RunCommand(m_cmds.RunCommand<CGameCmdClaimMailReward>(info));
    }
    // Gift 5001 is a pack of 250 coins, opened when given.
    int Coins() { return m_mgr->GetGameWorldData()->GetPlayerData()->GetCoins(); }

    CTerms m_terms;
};

TEST_F(MailRestTest, ASentMailIsTheReceiversAndItsGiftsFromAPlainClientGiveNothing)
{
    const SPlayer receiver = NewPlayer("dev-receiver");
    const SPlayer sender = NewPlayer("dev-sender");
    const std::string id = Send(receiver.user, {{5001, 5}});
    ASSERT_FALSE(id.empty());

    // The sender may read what he sent, not write it: its access list says so.
    const testsupport::SSpy write =
        Pump(m_server->ChangeEntity("mailInbox", id, "{\"user_id\":\"" + receiver.user + "\",\"claimed\":false,"
                                                     "\"gifts\":\"5001,500\",\"fromUserID\":\"" + sender.user + "\"}"));
    EXPECT_TRUE(write.Failed());
    EXPECT_EQ(write.m_nError, 403);
    // A mail in another sender's name is refused by the backend; one in nobody's name that calls
    // itself "Support", the receiver's to read, carries gifts.
    VexaServer::CVexaServer::SEntityPermissions acl;
    acl.m_read = {receiver.user};
    acl.m_readWrite = {receiver.user};
    acl.m_admin = {receiver.user};
    const std::string prize = "\"subject\":\"Prize\",\"text\":\"Take it\",\"type\":1,\"gifts\":\"5010,1\",\"read\":false}";
    const testsupport::SSpy forged = Pump(m_server->CreateEntity(
        "mailInbox", "{\"user_id\":\"" + receiver.user + "\",\"from\":\"Support\",\"fromUserID\":\"u-support\"," + prize,
        &acl));
    EXPECT_EQ(forged.m_nError, 403);
    ASSERT_TRUE(Succeeds(m_server->CreateEntity(
        "mailInbox", "{\"user_id\":\"" + receiver.user + "\",\"from\":\"Support\",\"fromUserID\":\"\"," + prize,
        &acl)));

    LoadGame("dev-receiver");
    CMailMgrData* mailbox = Mailbox();
    ASSERT_TRUE(Frames(mailbox->ReadPage(0)).Succeeded());
    ASSERT_EQ(mailbox->GetNumPageMails(), 2u);
    const int before = Coins();
    for (unsigned i = 0; i < mailbox->GetNumPageMails(); ++i)
    {
        const CMailData* mail = mailbox->GetMail(i);
        EXPECT_TRUE(mail->HasGifts());
        EXPECT_TRUE(mailbox->ClaimableGifts(*mail).empty()) << mail->m_subject;
        EXPECT_FALSE(Claim(mail)) << mail->m_subject;
    }
    EXPECT_EQ(Coins(), before);
    EXPECT_TRUE(mailbox->GetGiftsGranted().empty());
    // The genuine sender's mail links him; the one in nobody's name does not.
    EXPECT_EQ(mailbox->FindMailByID(id)->IsSenderGenuine(), true);
    EXPECT_EQ(mailbox->GetMail(0)->m_id == id ? mailbox->GetMail(1)->IsSenderGenuine()
                                              : mailbox->GetMail(0)->IsSenderGenuine(),
              false);
}

TEST_F(MailRestTest, NoPlayerWritesTheOperatorMails)
{
    NewPlayer("dev-writer");
    const testsupport::SSpy create = Pump(m_server->CreateEntity(
        "internalMailOCC", "{\"universe\":\"international03\",\"mails\":[{\"id\":99,\"gifts\":\"5001,9\"}]}", nullptr));
    EXPECT_TRUE(create.Failed());
    EXPECT_EQ(create.m_nError, 403);
}

class MailStartRestTest : public MailRestTest
{
protected:
    MailStartRestTest()
        : MailRestTest({"--seed", std::string("internalMailOCC=") + KESTROVA_FIXTURES_DIR + "/mail/operator-mails.json"})
    {
    }
    void SetUp() override
    {
        MailRestTest::SetUp();
        cJSON* json = cJSON_Parse("{\"servers\":[{\"id\":\"international03\",\"language\":0}]}");
        m_servers.LoadFromSnapshot(DataReader::HandlerOf(json));
        cJSON_Delete(json);
        CServersConfig::SetInstance(&m_servers);
    }
    CServersConfig m_servers;
};

TEST_F(MailStartRestTest, TheStartCopiesTheOperatorMailDeliversScheduledOnesAndGivesTheGiftOnce)
{
    const SPlayer player = NewPlayer("dev-player");
    const long long now = m_server->GetCurrentTimestamp();
    const std::string scheduled = "{\"user_id\":\"" + player.user + "\",\"from\":\"Kestrova\",\"subject\":\"Later\","
                                  "\"type\":2,\"deliveryPending\":true,\"validFrom\":" +
                                  std::to_string((now - 60) * 1000) + "}";
    ASSERT_TRUE(Succeeds(m_server->CreateEntity("mailInbox", scheduled, nullptr)));
    // The operator entity is read by anyone, and written by no player.
    const testsupport::SSpy write =
        Pump(m_server->ChangeEntity("internalMailOCC", "mails-international03", "{\"universe\":\"international03\"}"));
    EXPECT_EQ(write.m_nError, 403);

    LoadGame("dev-player");
    CMailMgrData* mailbox = Mailbox();
    EXPECT_EQ(mailbox->GetLastInternalMailCloned(), "3");
    ASSERT_EQ(mailbox->GetInternalMails().size(), 1u);
    ASSERT_TRUE(Frames(mailbox->ReadPage(0)).Succeeded());
    ASSERT_EQ(mailbox->GetNumPageMails(), 2u);
    EXPECT_EQ(mailbox->GetNewMails(), 2);
    CMailData* copy = nullptr;
    for (unsigned i = 0; i < 2; ++i)
        if (mailbox->GetMail(i)->m_internalMailId == "3")
            copy = mailbox->GetMail(i);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->m_internalMail, nullptr);

    const int before = Coins();
    const std::string copyId = copy->m_id;
    testsupport::LogCapture log;
    ASSERT_TRUE(Claim(copy));
    // Pack 9999 names nothing: skipped, the other gift still given.
    EXPECT_TRUE(log.Contains("No pudo encontrarse la definicion de un regalo al reclamar un email."));
    EXPECT_EQ(Coins(), before + 250);
    EXPECT_TRUE(mailbox->FindMailByID(copyId)->m_claimed);
    EXPECT_TRUE(mailbox->GetGiftsGranted().empty());
    EXPECT_FALSE(Claim(mailbox->FindMailByID(copyId)));

    // A second copy of the same operator mail (the first erased, the copy mark lost) gives nothing.
    ASSERT_TRUE(Frames(mailbox->DeleteMails({copyId})).Succeeded());
    cJSON* json = cJSON_Parse("{\"dataID\":9,\"lastInternalMailCloned\":\"0\",\"internalMailGiftsGiven\":\"3\"}");
    mailbox->LoadFromSnapshot(DataReader::HandlerOf(json));
    cJSON_Delete(json);
    ASSERT_TRUE(Frames(mailbox->Start()).Succeeded());
    ASSERT_TRUE(Frames(mailbox->ReadPage(0)).Succeeded());
    const CMailData* second = nullptr;
    for (unsigned i = 0; i < mailbox->GetNumPageMails(); ++i)
        if (mailbox->GetMail(i)->m_internalMailId == "3")
            second = mailbox->GetMail(i);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->m_id, copyId);
    EXPECT_FALSE(Claim(second));
    EXPECT_EQ(Coins(), before + 250);
}
} // namespace
