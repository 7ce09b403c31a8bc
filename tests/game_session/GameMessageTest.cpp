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
