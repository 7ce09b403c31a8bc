/*
 * Saves messages to SMessageData and loads them back. Index, sender and receiver travel in fields
 * of their own, while type, version and the members of a message kind form the JSON body.
 * SaveToMsgData and LoadFromMsgData call the virtual body methods, which is how CGiftMessage adds
 * its coins and can refuse a body.
 */
#include "server/GameMessage.h"
#include "server/UserInfo.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
TEST(GameMessageTest, BaseMessageWritesTypeAndVersionWithNoExpiry)
{
    CGameMessage message;
    message.SetIndex(7);
    message.SetSender(12);
    message.SetReceiver(34);
    VexaServer::SMessageData data;
    // A value other than 0, so the check below shows that saving overwrites it.
    data.m_nExpires = 99;
    message.SaveToMsgData(data);

    EXPECT_EQ(data.m_strBody, R"({"msgType":-1,"gameVer":0})");
    EXPECT_EQ(data.m_nExpires, 0);
    EXPECT_EQ(data.m_nIndex, 7);
    EXPECT_EQ(data.m_nFrom, 12);
    EXPECT_EQ(data.m_nTo, 34);

    std::unique_ptr<CGameMessage> back(CGameMessage::InstanceFromData(data));
    EXPECT_EQ(back->GetIndex(), 7);
    EXPECT_EQ(back->GetSender(), 12);
    EXPECT_EQ(back->GetReceiver(), 34);
    EXPECT_FALSE(back->IsMarkedToDelete());
}
} // namespace

namespace
{
// A message kind as the game would add one: its own type and one body member.
class CGiftMessage : public CGameMessage
{
public:
    int GetMsgCategory() const override { return 2; }
    int GetMsgType() const override { return 5; }
    bool SaveBodyParams(CDataSnapshot::CObjectItemHandler& handler) const override
    {
        // The base writes msgType and gameVer first, so coins comes third in the text; a failure
        // there skips the member.
        return CGameMessage::SaveBodyParams(handler) && handler.SaveProperty("coins", m_nCoins);
    }
    bool LoadBodyParams(const CDataSnapshot::CObjectItemHandler& handler) override
    {
        // Noted before the refusal, so a test can tell an empty handler from a body that was read.
        m_bSawBody = !handler.IsEmpty();
        if (!m_bSawBody)
            return false;
        handler.LoadProperty("coins", m_nCoins, 0);
        return true;
    }

    int m_nCoins = 0;
    bool m_bSawBody = false;
};

TEST(GameMessageTest, KindAddsItsMembersNextToTypeAndVersion)
{
    CGiftMessage gift;
    gift.m_nCoins = 250;
    VexaServer::SMessageData data;
    gift.SaveToMsgData(data);
    EXPECT_EQ(data.m_strBody, R"({"msgType":5,"gameVer":0,"coins":250})");

    CGiftMessage back;
    EXPECT_TRUE(back.LoadFromMsgData(data));
    EXPECT_EQ(back.m_nCoins, 250);
}

struct SBodyCase
{
    const char* name;
    const char* body;
    // Serves twice: whether the kind finds members, and so whether its load succeeds.
    bool kindSeesBody;
};

class GameMessageBodyTest : public ::testing::TestWithParam<SBodyCase>
{
};

// A body that is not a JSON object reaches the kind as an empty handler: the base accepts it, a
// kind that needs its members refuses it.
TEST_P(GameMessageBodyTest, BadBodyArrivesEmpty)
{
    VexaServer::SMessageData data;
    data.m_nIndex = 3;
    data.m_strBody = GetParam().body;

    CGameMessage base;
    EXPECT_TRUE(base.LoadFromMsgData(data));
    // The index is loaded from its own field, so a bad body does not lose it.
    EXPECT_EQ(base.GetIndex(), 3);

    CGiftMessage gift;
    EXPECT_EQ(gift.LoadFromMsgData(data), GetParam().kindSeesBody);
    EXPECT_EQ(gift.m_bSawBody, GetParam().kindSeesBody);
}

// The array and the text are valid JSON, but not objects, so they arrive as empty as the truncated
// body.
INSTANTIATE_TEST_SUITE_P(Bodies, GameMessageBodyTest,
                         ::testing::Values(SBodyCase{"Object", R"({"msgType":5,"coins":1})", true},
                                           SBodyCase{"Truncated", R"({"msgType":5,"coi)", false},
                                           SBodyCase{"Empty", "", false}, SBodyCase{"Array", "[1,2]", false},
                                           SBodyCase{"Text", R"("hello")", false}),
                         [](const ::testing::TestParamInfo<SBodyCase>& info)
                         { return std::string(info.param.name); });
} // namespace
