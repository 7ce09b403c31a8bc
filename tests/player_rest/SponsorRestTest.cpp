// Sponsor codes and favourite teams between two players of one loopback backend: a friend's
// code found on the sponsor's public profile, the mail it sends him and, at the sponsor level,
// the completed invitation written on his blackboard; an own code another player holds grows;
// a favourite team is administered by its creator only.
#include "RestPlayersSupport.h"

#include "data/FavoriteTeamData.h"
#include "data/GameWorldData.h"
#include "data/PlayerSharedData.h"
#include "data/SharedProfileData.h"
#include "data/SponsorHandler.h"
#include "logic/commands/GameCmdMail.h"
#include "system/GlobalConfig.h"
#include "system/Terms.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace restplayers;

// Saves that succeed at once: entering a code saves with a forced server save.
class CSaveHost : public CGameCmdMgr::ISaveHost
{
public:
    bool IsLoggedIn() const override { return true; }
    bool IsSaveAllowed() const override { return true; }
    CVexaLatentResult* SaveGameData(bool) override
    {
        m_done = std::make_unique<CVexaLatentResult>();
        m_done->Init();
        m_done->Resolve(true, 0);
        return m_done.get();
    }
    float GetLastSaveTime() const override { return 0.0f; }
    float GetGameTime() const override { return 0.0f; }

private:
    std::unique_ptr<CVexaLatentResult> m_done;
};

class SponsorRestTest : public RestPlayersTest
{
protected:
    SponsorRestTest() : RestPlayersTest("sponsor") {}

    void SetUp() override
    {
        RestPlayersTest::SetUp();
        m_cmds.End();
        CGameCmdMgr::TInitInfo commands;
        commands.host = &m_saves;
        ASSERT_TRUE(m_cmds.Init(commands));
        m_cmds.Start();
        CMailMgrData::SetTerms(&m_terms);
        m_settings = Settings();
        Settings().m_sponsorLvl = 3;
        Settings().m_sponsorRewardPDef = 132;
        m_link.Link(CGameCmdMgr::m_events.started, this, &SponsorRestTest::OnStarted);
    }
    void TearDown() override
    {
        m_link.Unlink();
        Settings() = m_settings;
        CMailMgrData::SetTerms(nullptr);
        RestPlayersTest::TearDown();
    }
    static CGlobalConfig::SGameSettings& Settings() { return CGlobalConfig::GetInstance()->GetAppConfig().m_gameSettings; }
    // The player drew a nick and a code of his own in place of the taken ones, and his public
    // profile, his saved game on the backend and the device's copy of it (which the next start
    // loads) all show them.
    void ExpectOneNickAndCode(const SPlayer& player, const std::string& takenNick, const std::string& takenCode)
    {
        const std::string nick = m_mgr->GetMainData()->GetNick();
        const std::string code = Player().GetSponsor().GetData().myCode;
        EXPECT_NE(nick, takenNick);
        EXPECT_EQ(nick.rfind("Guest-", 0), 0u) << nick;
        EXPECT_NE(code, takenCode);
        const std::unique_ptr<CSharedProfileData> profile = Load<CSharedProfileData>("sharedProfile", player);
        EXPECT_EQ(profile->GetNick(), nick) << "published under the new nick";
        EXPECT_EQ(profile->GetSponsorCode(), code);

        std::string text;
        struct SText
        {
            std::string* out;
            void OnReady(CVexaLatentObject* latent)
            {
                *out = static_cast<TVexaLatentResult<std::string>*>(latent)->GetResult();
            }
        } copy{&text};
        TVexaLatentResult<std::string>* read = m_server->GetEntity("mainData", player.mainData);
        read->AddOnReadyDelegate(&copy, &SText::OnReady);
        ASSERT_TRUE(Succeeds(read));
        cJSON* saved = cJSON_Parse(text.c_str());
        const cJSON* typed = cJSON_GetObjectItem(saved, "nickOriginal");
        const cJSON* drawn = cJSON_GetObjectItem(saved, "nick");
        const cJSON* sponsor = cJSON_GetObjectItem(
            cJSON_GetObjectItem(cJSON_GetObjectItem(cJSON_GetObjectItem(saved, "worldData"), "playerData"), "sponsor"),
            "myCode");
        EXPECT_STREQ(cJSON_IsString(typed) && typed->valuestring[0] != '\0' ? typed->valuestring
                     : cJSON_IsString(drawn)                                  ? drawn->valuestring
                                                                              : "",
                     nick.c_str())
            << "the saved game on the backend";
        EXPECT_STREQ(cJSON_IsString(sponsor) ? sponsor->valuestring : "", code.c_str());
        cJSON_Delete(saved);

        ASSERT_TRUE(Succeeds(m_mgr->LoadGameData(true)));
        EXPECT_EQ(m_mgr->GetMainData()->GetNick(), nick) << "the device's copy";
        EXPECT_EQ(Player().GetSponsor().GetData().myCode, code);
    }
    CGamePlayerData& Player() { return *m_mgr->GetGameWorldData()->GetPlayerData(); }
    // Frames until the player's searches and saves of the sponsor state have answered.
    void Settle()
    {
        for (int i = 0; i < 400; ++i)
        {
            m_server->Update();
            m_cmds.Update();
            if (CMainData* main = m_mgr->GetMainData(); main != nullptr && main->GetMailMgr() != nullptr)
                main->GetMailMgr()->Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    void OnStarted(CGameCommand* command)
    {
        if (const auto* mail = dynamic_cast<CGameCmdSendMail*>(command))
            m_mailsTo.push_back(mail->GetInfo().receiverUserId);
    }

    CSaveHost m_saves;
    CTerms m_terms;
    CGlobalConfig::SGameSettings m_settings;
    TVexaEvent<CGameCommand>::TLink m_link;
    std::vector<std::string> m_mailsTo;
};

TEST_F(SponsorRestTest, AFriendsCodeMailsTheSponsorAndTheSponsorLevelCompletesHisInvitation)
{
    const SPlayer sponsor = NewPlayer("dev-sponsor");
    Settle();
    const std::string code = Player().GetSponsor().GetData().myCode;
    ASSERT_EQ(code.size(), 5u);
    EXPECT_TRUE(Player().GetSponsor().GetData().codeChecked) << "nobody else holds it";

    const SPlayer friendPlayer = NewPlayer("dev-friend");
    Settle();
    ASSERT_NE(Player().GetSponsor().GetData().myCode, code);
    CVexaLatentObject* entered = Player().GetSponsor().CheckSponsor(code);
    ASSERT_TRUE(RunCommand(static_cast<CGameCommand::TResult*>(entered)));
    EXPECT_EQ(Player().GetSponsor().GetData().sponsorUID, sponsor.user);
    EXPECT_EQ(m_mailsTo, std::vector<std::string>{sponsor.user});

    Player().AddXp(260);
    Settle();
    EXPECT_TRUE(Player().GetSponsor().GetData().notified);
    EXPECT_EQ(m_mailsTo, (std::vector<std::string>{sponsor.user, sponsor.user})) << "the reward mail";
    const std::unique_ptr<CMPBlackBoardData> board = Load<CMPBlackBoardData>("mpBlackBoard", sponsor);
    EXPECT_EQ(board->GetSponsorInvitations(), 1) << "written by the friend on the sponsor's blackboard";
}

TEST_F(SponsorRestTest, AnOwnCodeAnotherPlayerHoldsGrowsByOne)
{
    NewPlayer("dev-first");
    Settle();
    const std::string taken = Player().GetSponsor().GetData().myCode;
    ASSERT_FALSE(taken.empty());
    NewPlayer("dev-second");
    Settle();
    cJSON* saved = cJSON_Parse(("{\"myCode\":\"" + taken + "\"}").c_str());
    Player().GetSponsor().LoadFromJSON(saved);
    cJSON_Delete(saved);
    Settle();
    EXPECT_EQ(Player().GetSponsor().GetData().myCode.size(), 6u);
    EXPECT_TRUE(Player().GetSponsor().GetData().codeChecked);
}

// Two devices starting in the same second seed their generators alike and draw the same guest
// nick and sponsor code: the backend refuses the second public profile, whose player draws both
// again, so a mail or a code finds one player; his saved game takes them too.
TEST_F(SponsorRestTest, TwoNewPlayersOfTheSameSecondGetANickAndACodeOfTheirOwn)
{
    m_randomizer.GetGenerator().SetState(424242u);
    const SPlayer first = NewPlayer("dev-same-1");
    Settle();
    const std::string nick = m_mgr->GetMainData()->GetNick();
    const std::string code = Player().GetSponsor().GetData().myCode;
    m_randomizer.GetGenerator().SetState(424242u);
    const SPlayer second = NewPlayer("dev-same-2");
    Settle();
    EXPECT_NE(m_mgr->GetMainData()->GetNick(), nick);
    EXPECT_EQ(m_mgr->GetMainData()->GetNick().rfind("Guest-", 0), 0u) << m_mgr->GetMainData()->GetNick();
    EXPECT_NE(Player().GetSponsor().GetData().myCode, code);
    const std::unique_ptr<CSharedProfileData> mine = Load<CSharedProfileData>("sharedProfile", second);
    EXPECT_EQ(mine->GetNick(), m_mgr->GetMainData()->GetNick()) << "published under the new nick";
    EXPECT_EQ(mine->GetSponsorCode(), Player().GetSponsor().GetData().myCode);
    const std::unique_ptr<CSharedProfileData> theirs = Load<CSharedProfileData>("sharedProfile", first);
    EXPECT_EQ(theirs->GetNick(), nick);
    EXPECT_EQ(theirs->GetSponsorCode(), code);
    ExpectOneNickAndCode(second, nick, code);
}

// A game that meets a taken guest nick in a later save (one saved with it before its public
// profile was made) draws again there, and its saved game takes the draw in the same save.
TEST_F(SponsorRestTest, ASaveThatMeetsATakenNickGivesTheSavedGameTheNewOne)
{
    NewPlayer("dev-first");
    Settle();
    const std::string nick = m_mgr->GetMainData()->GetNick();
    const std::string code = Player().GetSponsor().GetData().myCode;
    const SPlayer second = NewPlayer("dev-second");
    Settle();
    ASSERT_NE(m_mgr->GetMainData()->GetNick(), nick);
    m_mgr->GetMainData()->SetNick(nick, false);
    m_mgr->GetSharedProfile()->UpdateNick(nick);
    ASSERT_TRUE(Succeeds(m_mgr->SaveGameData(true)));
    ExpectOneNickAndCode(second, nick, code);
}

TEST_F(SponsorRestTest, AFavouriteTeamIsCountedByItsFansAndDeletedByItsCreatorOnly)
{
    NewPlayer("dev-creator");
    CFavoriteTeamData::FTInitInfo info;
    info.teamName = "Club Farola Roja";
    info.profile.teamName = "Club Farola Roja";
    VexaServer::CVexaServer::SEntityPermissions open;
    open.m_read = open.m_readWrite = open.m_admin = {"ALL"};
    CFavoriteTeamData team;
    ASSERT_TRUE(Succeeds(team.DoCreateEntity(info, &open)));
    ASSERT_FALSE(team.GetId().empty());

    NewPlayer("dev-fan");
    CFavoriteTeamData seen;
    ASSERT_TRUE(Succeeds(m_mgr->LoadEntity("favTeamData", "TRANSIENT", team.GetId().c_str(), &seen)));
    seen.UpdateFans(1);
    EXPECT_TRUE(Succeeds(seen.SaveEntity())) << "a fan counts himself in";
    const testsupport::SSpy refused = Pump(seen.DeleteEntity());
    EXPECT_FALSE(refused.Succeeded());
    EXPECT_EQ(refused.m_nError, 403) << "only its creator deletes it";
}
} // namespace
