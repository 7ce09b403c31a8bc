// Sponsor codes on the local emulated backend: the player's own code and its check, an entered
// code (upper-cased) and the mail it sends the sponsor, and the sponsor level with the completed
// invitation on the sponsor's blackboard (409 re-applied), the reward mail and its limit.
#include "RuntimeTestSupport.h"

#include "data/SponsorHandler.h"
#include "logic/commands/GameCmdMail.h"
#include "system/GlobalConfig.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace playertest;

namespace
{
// The mails the commands send, as their first command event shows them.
class CMailLog
{
public:
    // Listens from construction on, so where a test creates the log decides which mails count:
    // those sent earlier are missing.
    CMailLog() { m_link.Link(CGameCmdMgr::m_events.started, this, &CMailLog::OnStarted); }
    // Copies of the command infos, because the manager deletes a command once it has resolved.
    std::vector<CGameCmdSendMail::TInitInfo> m_mails;

private:
    void OnStarted(CGameCommand* command)
    {
        // The event reports every started command; the cast lets only mails through.
        if (const auto* mail = dynamic_cast<CGameCmdSendMail*>(command))
            m_mails.push_back(mail->GetInfo());
    }
    TVexaEvent<CGameCommand>::TLink m_link;
};

// Saves that succeed on the next frame: entering a code saves at once.
class CSaveHost : public CGameCmdMgr::ISaveHost
{
public:
    bool IsLoggedIn() const override { return true; }
    bool IsSaveAllowed() const override { return true; }
    // The host owns the result and hands out a plain pointer. A further save replaces the object,
    // so the earlier pointer is then dangling.
    CVexaLatentResult* SaveGameData(bool) override
    {
        m_pending = std::make_unique<CVexaLatentResult>();
        m_pending->Init();
        return m_pending.get();
    }
    float GetLastSaveTime() const override { return 0.0f; }
    float GetGameTime() const override { return 0.0f; }
    void Answer()
    {
        // Called every frame, so it must skip a missing result and one already resolved.
        if (m_pending != nullptr && m_pending->IsPending())
            m_pending->Resolve(true, 0);
    }

private:
    std::unique_ptr<CVexaLatentResult> m_pending;
};

// True for an empty string as well, which is why the tests check the length separately.
bool IsCodeText(const std::string& code)
{
    for (char c : code)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')))
            return false;
    return true;
}

class SponsorCodesTest : public RuntimeTest
{
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        // The base fixture started the manager without a save host, so it is ended and initialised
        // again with one.
        m_cmds.End();
        CGameCmdMgr::TInitInfo commands;
        commands.host = &m_saves;
        ASSERT_TRUE(m_cmds.Init(commands));
        m_cmds.Start();
        m_server->m_plain = true;
        // These write into the global configuration itself, which the sponsor code reads while the
        // test runs: sponsor level 3, at most 10 invitations, and one of item 5010 as the reward.
        Settings().m_sponsorLvl = 3;
        Settings().m_sponsorInvitations = 10;
        Settings().m_sponsorReward = "5010:1";
        // A gift the fixture's tables define.
        Settings().m_sponsorRewardPDef = 132;
    }
    static CGlobalConfig::SGameSettings& Settings() { return CGlobalConfig::GetInstance()->GetAppConfig().m_gameSettings; }

    void Store(const std::string& type, const std::string& body)
    {
        ASSERT_TRUE(Settle(m_server->CreateEntity(type, body, nullptr))) << type;
    }
    void Profile(const std::string& user, const std::string& code)
    {
        Store("sharedProfile", "{\"dataID\":3,\"id\":\"md-" + user + "\",\"universe\":\"international03\",\"nick\":\"Marlow " +
                                   user + "\",\"userID\":\"" + user + "\",\"sCode\":\"" + code + "\"}");
    }
    void Board(const std::string& user, int invitations)
    {
        Store("mpBlackBoard", "{\"dataID\":4,\"id\":\"md-" + user + "\",\"userId\":\"" + user +
                                  "\",\"universe\":\"international03\",\"sponsorInv\":" + std::to_string(invitations) + "}");
    }
    // Reads the body stored on the backend, not a client copy. A missing entity or a field that is
    // not a number gives -1, which no real count can be confused with.
    int StoredInvitations(const std::string& user)
    {
        const auto* stored = m_server->FindEntity("mpBlackBoard", "md-" + user);
        if (stored == nullptr)
            return -1;
        cJSON* body = cJSON_Parse(stored->m_strData.c_str());
        const cJSON* inv = cJSON_GetObjectItem(body, "sponsorInv");
        const int n = cJSON_IsNumber(inv) ? inv->valueint : -1;
        cJSON_Delete(body);
        return n;
    }
    bool Enter(CGamePlayerData& player, const std::string& code)
    {
        // Goes straight to the handler rather than through the command. An immediate refusal is
        // already failed here and needs no frames.
        CVexaLatentObject* result = player.GetSponsor().CheckSponsor(code);
        if (result->IsFailed())
            return false;
        testsupport::SSpy spy;
        result->AddOnReadyDelegate(&spy, &testsupport::SSpy::OnReadyCB);
        for (int i = 0; i < 400 && !spy.Fired(); ++i)
            Settled(1);
        return spy.Succeeded();
    }
    void Settled(int frames = 60)
    {
        // Each round moves the backend, then answers a waiting save, then updates the manager, so
        // a command can see both answers in the same round.
        for (int i = 0; i < frames; ++i)
        {
            Frames(1);
            m_saves.Answer();
            m_cmds.Update();
        }
    }
    // The manager is given this object's address in SetUp; TearDown ends the manager before the
    // fixture's members are destroyed.
    CSaveHost m_saves;
};

TEST_F(SponsorCodesTest, ANewPlayersCodeIsFiveDigitsOrCapitalsConfirmedWhenNobodyHoldsIt)
{
    CGamePlayerData& player = NewPlayer();
    // Making the player also starts the check of the generated code; these frames let it finish.
    Frames(20);
    const std::string first = player.GetSponsor().GetData().myCode;
    EXPECT_EQ(first.size(), 5u);
    EXPECT_TRUE(IsCodeText(first)) << first;
    EXPECT_TRUE(player.GetSponsor().GetData().codeChecked) << "nobody holds it: 204";

}

TEST_F(SponsorCodesTest, ACodeTakenByAnotherPlayerIsReplacedByALongerOne)
{
    CGamePlayerData& player = NewPlayer();
    // Lets the check of the generated code end first, so that its answer cannot be mixed up with
    // the one for the loaded code.
    Frames(20);
    Profile("rival-1", "AB12C");
    cJSON* saved = cJSON_Parse("{\"myCode\":\"AB12C\"}");
    // The saved data has no codeChecked, so loading it starts a new search, which finds the
    // rival's profile.
    player.GetSponsor().LoadFromJSON(saved);
    cJSON_Delete(saved);
    Frames(20);
    const std::string code = player.GetSponsor().GetData().myCode;
    // The taken code has five characters and its replacement six.
    EXPECT_EQ(code.size(), 6u) << code;
    EXPECT_TRUE(IsCodeText(code));
    EXPECT_TRUE(player.GetSponsor().GetData().codeChecked);
}

TEST_F(SponsorCodesTest, AFailedCheckKeepsTheCodeAndChecksItAgainAtTheNextStart)
{
    CGamePlayerData& player = NewPlayer();
    Frames(20);
    // Queues one failing answer, used up by the first search; the second check further down gets a
    // normal one.
    m_server->m_failFindOf["sharedProfile"] = {500};
    cJSON* saved = cJSON_Parse("{\"myCode\":\"ZX81Q\"}");
    player.GetSponsor().LoadFromJSON(saved);
    Frames(20);
    EXPECT_EQ(player.GetSponsor().GetData().myCode, "ZX81Q");
    EXPECT_FALSE(player.GetSponsor().GetData().codeChecked) << "a failing server confirms nothing";
    cJSON* again = player.GetSponsor().SaveToJSON();
    // An unconfirmed code is saved without the field, not with false, and its absence is what
    // brings about the check at the next load.
    EXPECT_EQ(cJSON_GetObjectItem(again, "codeChecked"), nullptr);

    // The next start checks it again; now nothing is found.
    player.GetSponsor().LoadFromJSON(again);
    Frames(20);
    EXPECT_EQ(player.GetSponsor().GetData().myCode, "ZX81Q");
    EXPECT_TRUE(player.GetSponsor().GetData().codeChecked);
    cJSON_Delete(saved);
    cJSON_Delete(again);
}

struct SEnterCase
{
    const char* name;
    // Set against the limit of 10 from SetUp: 4 leaves room for the mail, 10 does not.
    int sponsorInvitations;
    size_t mails;
};

class SponsorEnterTest : public SponsorCodesTest, public ::testing::WithParamInterface<SEnterCase>
{
};

TEST_P(SponsorEnterTest, AnEnteredCodeIsUpperCasedAndMailsASponsorBelowTheLimit)
{
    CGamePlayerData& player = NewPlayer();
    Frames(20);
    Profile("sponsor-1", "K7Q2X");
    Board("sponsor-1", GetParam().sponsorInvitations);
    CMailLog log;
    // The blank and the small letters must go before the search, since the stored profile holds
    // K7Q2X.
    ASSERT_TRUE(Enter(player, " k7q2x"));
    EXPECT_EQ(player.GetSponsor().GetData().friendCode, "K7Q2X");
    EXPECT_EQ(player.GetSponsor().GetData().sponsorNick, "Marlow sponsor-1");
    // The player's gift does not depend on the sponsor's limit; both rows expect it.
    EXPECT_EQ(player.GetItemAmount(Settings().m_sponsorRewardPDef), 1);
    ASSERT_EQ(log.m_mails.size(), GetParam().mails);
    if (!log.m_mails.empty())
    {
        EXPECT_EQ(log.m_mails[0].receiverUserId, "sponsor-1");
        EXPECT_NE(log.m_mails[0].subject.find("IDS_SPONSOR_NEW_MAIL_SUB"), std::string::npos);
        EXPECT_TRUE(log.m_mails[0].gifts.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Sponsors, SponsorEnterTest,
                         ::testing::Values(SEnterCase{"BelowTheLimit", 4, 1}, SEnterCase{"AtTheLimit", 10, 0}),
                         [](const ::testing::TestParamInfo<SEnterCase>& info) { return info.param.name; });

struct SLevelCase
{
    const char* name;
    int storedInvitations;
    // How many saves of the blackboard the server answers with a conflict before it accepts one.
    int conflicts;
    int invitationsAfter;
    size_t rewardMails;
};

class SponsorLevelTest : public SponsorCodesTest, public ::testing::WithParamInterface<SLevelCase>
{
};

TEST_P(SponsorLevelTest, TheSponsorLevelCompletesOneInvitationAndRewardsOnceBelowTheMaximum)
{
    CGamePlayerData& player = NewPlayer();
    Frames(20);
    Profile("sponsor-1", "K7Q2X");
    Board("sponsor-1", GetParam().storedInvitations);
    ASSERT_TRUE(Enter(player, "K7Q2X"));
    // Armed only after the code was entered, so that the conflicts meet the save made at the
    // level-up.
    m_server->m_conflictType = "mpBlackBoard";
    m_server->m_conflictsLeft = GetParam().conflicts;

    // Created after Enter, so the mail announcing the new invitation is not counted among the
    // rewards.
    CMailLog log;
    // 260 points are enough for level 3, the sponsor level set in SetUp.
    player.AddXp(260);
    Settled();
    // Holds at the maximum too: the matter is closed although no invitation is added and no mail
    // goes out.
    EXPECT_TRUE(player.GetSponsor().GetData().notified);
    // With a conflict, 6 must become 7 and not 8: the refused attempt leaves no trace and the
    // change is applied once to the fresh record.
    EXPECT_EQ(StoredInvitations("sponsor-1"), GetParam().invitationsAfter);
    ASSERT_EQ(log.m_mails.size(), GetParam().rewardMails);
    if (!log.m_mails.empty())
    {
        EXPECT_EQ(log.m_mails[0].receiverUserId, "sponsor-1");
        EXPECT_NE(log.m_mails[0].subject.find("IDS_SPONSOR_REWARD_MAIL_SUB"), std::string::npos);
        // The setting "5010:1" read as item and amount.
        EXPECT_EQ(log.m_mails[0].gifts, (std::map<int, int>{{5010, 1}}));
    }

    // Further levels send nothing more.
    player.AddXp(300);
    Settled();
    EXPECT_EQ(log.m_mails.size(), GetParam().rewardMails);
    EXPECT_EQ(StoredInvitations("sponsor-1"), GetParam().invitationsAfter);
}

INSTANTIATE_TEST_SUITE_P(Sponsors, SponsorLevelTest,
                         ::testing::Values(SLevelCase{"BelowTheMaximum", 4, 0, 5, 1},
                                           SLevelCase{"AfterAConflict", 6, 1, 7, 1},
                                           SLevelCase{"AtTheMaximum", 10, 0, 10, 0}),
                         [](const ::testing::TestParamInfo<SLevelCase>& info) { return info.param.name; });

TEST_F(SponsorCodesTest, AFailedSaveOfTheSponsorsBlackboardLeavesItToTheNextLevelUp)
{
    CGamePlayerData& player = NewPlayer();
    Frames(20);
    Profile("sponsor-1", "K7Q2X");
    Board("sponsor-1", 4);
    ASSERT_TRUE(Enter(player, "K7Q2X"));
    // One failing save only. Unlike a conflict, a 500 is not tried again within the same level-up.
    m_server->m_failChangeOf["mpBlackBoard"] = {500};
    CMailLog log;
    player.AddXp(260);
    Settled();
    // The flag must stay down here, because it decides whether the next level-up tries again.
    EXPECT_FALSE(player.GetSponsor().GetData().notified);
    EXPECT_TRUE(log.m_mails.empty());
    EXPECT_EQ(StoredInvitations("sponsor-1"), 4);

    player.AddXp(300);
    Settled();
    EXPECT_TRUE(player.GetSponsor().GetData().notified);
    // 4 becomes 5 and not 6: the failed attempt is made good once, not added on top.
    EXPECT_EQ(StoredInvitations("sponsor-1"), 5);
    EXPECT_EQ(log.m_mails.size(), 1u);
}

TEST_F(SponsorCodesTest, OnlyAPlayerWithoutSponsorBelowTheLevelCanBeSponsored)
{
    CGamePlayerData& player = NewPlayer();
    Frames(20);
    EXPECT_TRUE(player.GetSponsor().CanBeSponsored());
    player.AddXp(260);
    EXPECT_FALSE(player.GetSponsor().CanBeSponsored()) << "level 3 is the sponsor level";
    EXPECT_EQ(CSponsorHandler::NormalizeCode(" ab1c9 "), "AB1C9");
    // A repeated item takes its last amount, so 5010 ends at 2 rather than 3, and the pair whose
    // item is not a number is dropped.
    EXPECT_EQ(CSponsorHandler::ParseRewards("5010:1,77:3,5010:2,x:1"), (std::map<int, int>{{77, 3}, {5010, 2}}));
}
} // namespace
