// The chat records: room users and opening, message windows and the line cap, the private
// pair's order, the log's expiry, and other players' records read defensively.
#include "ChatTestSupport.h"

#include "server/VexaStorageMgr.h"
#include "system/Utils.h"

#include <gtest/gtest.h>

namespace datatest
{
namespace
{
TJson Saved(const IStorableObject& object)
{
    CDataSnapshot snapshot;
    EXPECT_TRUE(snapshot.SaveKeyObject(object));
    const CDataSnapshot::SDataRecord* record = snapshot.GetStorageItem(object.GetStorageKey());
    return TJson(record != nullptr ? cJSON_Duplicate(record->GetNode(), 1) : nullptr, cJSON_Delete);
}

bool Load(IStorableObject& object, const std::string& text)
{
    return CVexaStorageMgr::LoadObjectFromText(object, CGameObjectData::kTransientOwner, text);
}
} // namespace

class ChatDataTest : public ChatTest
{
protected:
    std::unique_ptr<CChatData> Room(int users, int refreshedAgo, bool open)
    {
        auto room = std::make_unique<CChatData>();
        CChatData::TChatDataInitInfo info;
        info.transient = true;
        info.universe = kUniverse;
        EXPECT_TRUE(room->Init(info));
        room->SetState(users, Now() - refreshedAgo, open);
        return room;
    }
};

struct SRefreshCase
{
    const char* name;
    int users;
    int secondsAgo;
    bool open;
    int usersAfter;
    bool openAfter;
};

class ChatRoomRefresh : public ChatDataTest, public ::testing::WithParamInterface<SRefreshCase>
{
};

TEST_P(ChatRoomRefresh, HalvesTheUsersRoundingUpOnceTheIntervalPassed)
{
    const SRefreshCase& c = GetParam();
    std::unique_ptr<CChatData> room = Room(c.users, c.secondsAgo, c.open);
    room->RefreshTimestamp();
    EXPECT_EQ(room->GetNumUsers(), c.usersAfter);
    EXPECT_EQ(room->IsOpen(), c.openAfter);
    EXPECT_EQ(room->GetLastRefreshedTS(), c.secondsAgo > 60 ? Now() : Now() - c.secondsAgo);
}

INSTANTIATE_TEST_SUITE_P(Rooms, ChatRoomRefresh,
                         ::testing::Values(SRefreshCase{"SevenUsersAfter61s", 7, 61, true, 4, true},
                                           SRefreshCase{"OneUserStaysOne", 1, 61, true, 1, true},
                                           SRefreshCase{"NothingAfter59s", 7, 59, true, 7, true},
                                           SRefreshCase{"AFullRoomHalvedReopens", 100, 61, false, 50, true}),
                         [](const ::testing::TestParamInfo<SRefreshCase>& info) { return std::string(info.param.name); });

TEST_F(ChatDataTest, TheHundredthJoinClosesTheRoomAndTheNextIsRefused)
{
    std::unique_ptr<CChatData> room = Room(99, 0, true);
    EXPECT_TRUE(room->JoinChat());
    EXPECT_EQ(room->GetNumUsers(), 100);
    EXPECT_FALSE(room->IsOpen());
    EXPECT_FALSE(room->JoinChat());
    EXPECT_EQ(room->GetNumUsers(), 100);
}

TEST_F(ChatDataTest, ARoomWritesNoUsersAndItsVersionOnlyOnceKnown)
{
    std::unique_ptr<CChatData> room = Room(3, 0, true);
    TJson fresh = Saved(*room);
    EXPECT_EQ(cJSON_GetObjectItem(fresh.get(), "version"), nullptr);
    const cJSON* users = cJSON_GetObjectItem(fresh.get(), "users");
    ASSERT_TRUE(cJSON_IsArray(users));
    EXPECT_EQ(cJSON_GetArraySize(users), 0);
    room->UpdateVersionNumber(4);
    TJson known = Saved(*room);
    EXPECT_EQ(cJSON_GetObjectItem(known.get(), "version")->valueint, 4);
}

struct SWindowCase
{
    const char* name;
    const char* type;
    bool keepsOld;
};

class ChatMessageWindow : public ChatDataTest, public ::testing::WithParamInterface<SWindowCase>
{
protected:
    // The texts the record of the case keeps of the stored lines.
    std::vector<std::string> LoadedTexts(const std::string& lines)
    {
        const std::string type = GetParam().type;
        const std::string body = "{\"id\":\"c1\",\"universe\":\"qa00\",\"messages\":" + lines + "}";
        std::vector<std::string> texts;
        if (type == "chat")
        {
            CChatData room;
            EXPECT_TRUE(Load(room, body));
            texts = Texts(room.GetMessages());
        }
        else if (type == "assocChat")
        {
            CAssocChatData chat;
            EXPECT_TRUE(Load(chat, body));
            texts = Texts(chat.GetMessages());
        }
        else
        {
            CPrivateChatData chat;
            EXPECT_TRUE(Load(chat, body));
            for (const CChatMsgData* message : chat.GetMessages())
                texts.push_back(message->GetText());
        }
        return texts;
    }
};

TEST_P(ChatMessageWindow, RoomsDropLinesOlderThanTheLifetimePrivateChatsKeepThem)
{
    const std::string lines = List({Line(Now() - 86400, "Ivo", "old"), Line(Now() - 86399, "Ivo", "recent")});
    const std::vector<std::string> expected =
        GetParam().keepsOld ? std::vector<std::string>{"old", "recent"} : std::vector<std::string>{"recent"};
    EXPECT_EQ(LoadedTexts(lines), expected);
}

TEST_P(ChatMessageWindow, KeepsTheNewestLinesUpToTheCap)
{
    std::vector<std::string> lines;
    for (int i = 0; i < 230; ++i)
        lines.push_back(Line(Now() - 500 + i, "Ivo", "m" + std::to_string(i)));
    const std::vector<std::string> texts = LoadedTexts(List(lines));
    ASSERT_EQ(texts.size(), 200u);
    EXPECT_EQ(texts.front(), "m30");
    EXPECT_EQ(texts.back(), "m229");
}

TEST_P(ChatMessageWindow, SkipsBrokenLinesAndCutsLongTextsInCodePoints)
{
    std::string longText;
    for (int i = 0; i < 300; ++i)
        longText += "\xC3\xB1"; // ñ
    const std::string lines = "[7, [\"" + std::to_string(Now()) + "\",\"Ivo\",\"time as text\"], [" +
                              std::to_string(Now()) + ", 5, {\"x\":1}, null], " + Line(Now(), "Ivo", longText) +
                              ", [1e300,\"Ivo\",\"huge time\",\"u\",\"m\"]]";
    const std::vector<std::string> texts = LoadedTexts(lines);
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0], "");
    EXPECT_EQ(Utils::CountCodePoints(texts[1]), CChatMsgData::kMaxTextLength);
    EXPECT_EQ(texts[1].size(), 2u * CChatMsgData::kMaxTextLength);
}

INSTANTIATE_TEST_SUITE_P(Records, ChatMessageWindow,
                         ::testing::Values(SWindowCase{"Room", "chat", false}, SWindowCase{"Association", "assocChat", false},
                                           SWindowCase{"Private", "privateChat", true}),
                         [](const ::testing::TestParamInfo<SWindowCase>& info) { return std::string(info.param.name); });

TEST_F(ChatDataTest, ALongPrivateChatSavesOnlyItsNewestLines)
{
    CPrivateChatData chat;
    CPrivateChatData::TChatDataInitInfo info;
    info.transient = true;
    info.mainDataId1 = MainID();
    info.mainDataId2 = "md-u-other";
    ASSERT_TRUE(chat.Init(info));
    for (int i = 0; i < 205; ++i)
        chat.AppendChatMessage("line " + std::to_string(i));
    ASSERT_EQ(chat.GetMessages().size(), 200u);
    EXPECT_EQ(chat.GetMessages().front()->GetText(), "line 5");
    TJson saved = Saved(chat);
    const cJSON* messages = cJSON_GetObjectItem(saved.get(), "messages");
    ASSERT_EQ(cJSON_GetArraySize(messages), 200);
    const cJSON* last = cJSON_GetArrayItem(messages, 199);
    EXPECT_STREQ(cJSON_GetArrayItem(last, 2)->valuestring, "line 204");
    EXPECT_EQ(cJSON_GetArrayItem(last, 3)->valuestring, m_user);
    EXPECT_EQ(cJSON_GetArrayItem(last, 4)->valuestring, MainID());
}

TEST_F(ChatDataTest, ThePairIsOrderedByTextWhicheverPlayerBegan)
{
    for (const auto& ids : {std::make_pair("100", "99"), std::make_pair("99", "100")})
    {
        CPrivateChatData chat;
        CPrivateChatData::TChatDataInitInfo info;
        info.mainDataId1 = ids.first;
        info.mainDataId2 = ids.second;
        ASSERT_TRUE(chat.Init(info));
        EXPECT_EQ(chat.GetUser1(), "99");
        EXPECT_EQ(chat.GetUser2(), "100");
        EXPECT_EQ(chat.PeerOf("99"), "100");
    }
}

TEST_F(ChatDataTest, ALogExpiresAfterTheLogLifetimeFromItsServerTime)
{
    // At server time 1000 this is 5,185,000,042 ms.
    const double now = CDataServices::Now();
    CChatMsgData message = CChatMsgData::OwnMessage("hola", CChatMsgData::eGlobal);
    CChatLogData log;
    CChatLogData::TChatLogDataInitInfo info;
    info.message = &message;
    info.universe = kUniverse;
    info.association = "as9";
    ASSERT_TRUE(log.Init(info));
    TJson saved = Saved(log);
    EXPECT_EQ(cJSON_GetObjectItem(saved.get(), "expireAt")->valuedouble, now * 1000 + 5184000000.0 + 42);
    EXPECT_EQ(cJSON_GetObjectItem(saved.get(), "time")->valuedouble, now);
    EXPECT_STREQ(cJSON_GetObjectItem(saved.get(), "message")->valuestring, "hola");
    EXPECT_EQ(cJSON_GetObjectItem(saved.get(), "senderUserId")->valuestring, m_user);
    EXPECT_STREQ(cJSON_GetObjectItem(saved.get(), "association")->valuestring, "as9");
    EXPECT_FALSE(log.LoadFromSnapshot(CDataSnapshot::CObjectItemHandler()));
}

TEST_F(ChatDataTest, AnAssociationChatReadsOnlyWellFormedMemberPairs)
{
    CAssocChatData chat;
    ASSERT_TRUE(Load(chat, "{\"id\":\"a1\",\"version\":2,\"members\":[[\"u1\",\"md1\"],[\"u2\"],7,[3,\"x\"],"
                           "[\"u3\",\"md3\"]],\"messages\":[]}"));
    EXPECT_EQ(chat.GetMembers().size(), 2u);
    EXPECT_EQ(chat.GetMembers().at("u3"), "md3");
    EXPECT_EQ(chat.GetVersion(), 2);
    chat.RemoveMember("u1");
    EXPECT_EQ(chat.GetMembers().count("u1"), 0u);
}
} // namespace datatest
