// The block list and the sponsor code: a code names its sponsor through the public profiles and
// the sponsor's blackboard, gives one gift, and is taken once; the player's own code, a code of
// nobody and a sponsor without a blackboard give nothing.
#include "RuntimeTestSupport.h"

#include "data/MainData.h"
#include "data/SponsorHandler.h"
#include "logic/commands/GameCmdSocial.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace playertest;

namespace
{
// Enters sponsor codes and edits the block list through commands, with the other players present
// only as entities on the local backend. Sponsor stores a profile and, if wanted, a blackboard;
// EnterCode then runs the command frame by frame until it settles. The entities must be stored
// before the code is entered. The refused cases share one test body and differ in the arrangement
// they run first and in the code they enter.
const int kGift = 132;

class SocialCommandsTest : public RuntimeTest
{
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        // Entity operations and searches both on the local backend's own entities.
        m_server->m_plain = true;
    }

public:
    // Public, like the helpers below, because the arrange functions in the case table call Sponsor
    // from outside the class.
    void Store(const std::string& type, const std::string& body)
    {
        // A failed assert leaves only this function; the calling test goes on, with the failure
        // recorded and the type named.
        ASSERT_TRUE(Settle(m_server->CreateEntity(type, body, nullptr))) << type;
    }
    // A player who published a profile with the code and, unless told otherwise, a blackboard.
    void Sponsor(const std::string& user, const std::string& code, bool withBlackBoard = true)
    {
        // Profile and blackboard use the same id, "md-" plus the user, and are told apart by their
        // entity type. The code is found through sCode.
        Store("sharedProfile", "{\"dataID\":3,\"id\":\"md-" + user + "\",\"universe\":\"international03\",\"nick\":\"Marlow " +
                                   user + "\",\"userID\":\"" + user + "\",\"sCode\":\"" + code + "\"}");
        if (withBlackBoard)
            Store("mpBlackBoard", "{\"dataID\":4,\"id\":\"md-" + user + "\",\"userId\":\"" + user +
                                      "\",\"universe\":\"international03\",\"sponsorInv\":4}");
    }
    bool EnterCode(const std::string& code)
    {
        CGameCmdSetSponsorCode::TInitInfo info;
        info.code = code;
        info.giftItem = kGift;
        // The base fixture sets no save host, so the command is told not to save.
        info.saveMode = CGameCommand::eSaveNone;
        // The code is looked up on the backend, which takes several frames; Run's single update
        // would not see the answer.
        return RunAndSettle(m_cmds.RunCommand<CGameCmdSetSponsorCode>(info));
    }
};

TEST_F(SocialCommandsTest, ACodeNamesItsSponsorGivesOneGiftAndIsTakenOnce)
{
    CGamePlayerData& player = NewPlayer();
    Sponsor("sponsor-1", "K7Q2X");
    // The second sponsor is complete as well, so the later refusal can only come from the sponsor
    // already set.
    Sponsor("sponsor-2", "ZZ9A1");
    ASSERT_TRUE(EnterCode("K7Q2X"));
    const CSponsorHandler::SSponsorData& sponsor = player.GetSponsor().GetData();
    EXPECT_EQ(sponsor.friendCode, "K7Q2X");
    EXPECT_EQ(sponsor.sponsorUID, "sponsor-1");
    EXPECT_EQ(sponsor.sponsorNick, "Marlow sponsor-1");
    EXPECT_EQ(player.GetItemAmount(kGift), 1);

    // A sponsor already set: another code is refused and gives nothing.
    EXPECT_FALSE(EnterCode("ZZ9A1"));
    EXPECT_EQ(player.GetSponsor().GetData().sponsorUID, "sponsor-1");
    EXPECT_EQ(player.GetItemAmount(kGift), 1);
}

struct SRefusedCase
{
    const char* name;
    // Runs after the player is made and before the code is entered. The last argument is the
    // player's own user id, for cases that publish under it.
    std::function<void(SocialCommandsTest&, CGamePlayerData&, const std::string& self)> arrange;
    const char* code;
};

class SocialCommandsRefusedTest : public SocialCommandsTest, public ::testing::WithParamInterface<SRefusedCase>
{
};

TEST_P(SocialCommandsRefusedTest, ARefusedCodeSetsNoSponsorAndGivesNothing)
{
    CGamePlayerData& player = NewPlayer();
    GetParam().arrange(*this, player, m_user);
    EXPECT_FALSE(EnterCode(GetParam().code));
    EXPECT_FALSE(player.GetSponsor().HasSponsor());
    // Relies on a new player holding none of the gift item.
    EXPECT_EQ(player.GetItemAmount(kGift), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, SocialCommandsRefusedTest,
    ::testing::Values(
        SRefusedCase{"Empty", [](SocialCommandsTest&, CGamePlayerData&, const std::string&) {}, ""},
        SRefusedCase{"OfNobody",
                     [](SocialCommandsTest& t, CGamePlayerData&, const std::string&)
                     { t.Sponsor("sponsor-1", "K7Q2X"); },
                     "QQQQQ"},
        SRefusedCase{"TheOwnPublishedCode",
                     [](SocialCommandsTest& t, CGamePlayerData&, const std::string& self)
                     { t.Sponsor(self, "OWN11"); },
                     "OWN11"},
        SRefusedCase{"TheOwnRememberedCode",
                     [](SocialCommandsTest& t, CGamePlayerData& player, const std::string&)
                     {
                         // Another player publishes the very same code with a blackboard, so a
                         // search would succeed; only the remembered myCode can cause the refusal.
                         t.Sponsor("sponsor-1", "MINE7");
                         cJSON* saved = cJSON_Parse("{\"myCode\":\"MINE7\"}");
                         player.GetSponsor().LoadFromJSON(saved);
                         cJSON_Delete(saved);
                     },
                     "MINE7"},
        SRefusedCase{"ASponsorWithoutBlackBoard",
                     [](SocialCommandsTest& t, CGamePlayerData&, const std::string&)
                     { t.Sponsor("sponsor-1", "K7Q2X", false); },
                     "K7Q2X"}),
    [](const ::testing::TestParamInfo<SRefusedCase>& info) { return info.param.name; });

TEST_F(SocialCommandsTest, ABlockedUserIsListedOnceAndUnblockedByNick)
{
    NewPlayer();
    CGameCmdBlockUser::TInitInfo block;
    block.userId = "rival-1";
    block.nick = "Gull";
    ASSERT_TRUE(Run<CGameCmdBlockUser>(block));
    // Blocking the same user again still succeeds but must not add a second entry.
    ASSERT_TRUE(Run<CGameCmdBlockUser>(block));
    ASSERT_EQ(m_mgr->GetMainData()->GetBlockedUsers().size(), 1u);
    EXPECT_EQ(m_mgr->GetMainData()->GetBlockedUsers()[0].userID, "rival-1");

    CGameCmdUnblockUser::TInitInfo unblock;
    // Only the nick is given; the user id is left unset.
    unblock.nick = "Gull";
    ASSERT_TRUE(Run<CGameCmdUnblockUser>(unblock));
    EXPECT_TRUE(m_mgr->GetMainData()->GetBlockedUsers().empty());
}
} // namespace
