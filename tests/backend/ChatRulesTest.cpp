// Who may post to the chats, whatever the access lists say (rooms and association chats give
// "ALL" their rights): a forged line, a non-member's association-chat write or read and a
// chat-blocked player's post are refused with 403 code 45, a second private chat of one pair
// with 409 code 58.
#include "BackendFixture.h"

#include <gtest/gtest.h>

#include <ctime>

#include <string>
#include <vector>

using namespace backendtest;

namespace
{
// A bare member without braces or commas around it, to be placed inside a larger object; it opens
// every right to everyone, so a refusal in these tests can't come from the access list.
const char* const kAll = R"("acl":{"read":{"user":["ALL"]},"rw":{"user":["ALL"]},"admin":{"user":["ALL"]}})";

// Ana and Ben are members of Ana's association, Dan of none; Eva may not post.
class ChatRulesTest : public BackendTest
{
public:
    // main is the id of the player's mainData record, and nick is the one stored in it. A chat
    // line must agree with the session's user on all three.
    struct SPlayer
    {
        Session session;
        std::string main;
        std::string nick;
    };

    void SetUp() override
    {
        // Starts the backend, so it has to come before any request.
        BackendTest::SetUp();
        // The order fixes the indexes that Ana, Ben, Dan and Eva read: 0, 1, 2 and 3.
        for (const char* device : {"ana", "ben", "dan", "eva"})
        {
            SPlayer p;
            p.session = NewUser(std::string("device-") + device);
            const std::string blocked = std::string(device) == "eva" ? "true" : "false";
            p.nick = std::string("nick-") + device;
            Reply main = Call("POST", "/entities/mainData",
                              "{\"universe\":\"qa00\",\"nick\":\"" + p.nick + "\",\"chatBlocked\":" + blocked + "}",
                              p.session.token);
            ASSERT_EQ(main.status, 201) << main.body;
            p.main = main.Text("id");
            m_players.push_back(p);
        }
        const std::string ana = Pair(Ana()), ben = Pair(Ben());
        Reply association = Call("POST", "/entities/association",
                                 "{\"name\":\"faro\",\"originalName\":\"Faro\",\"universe\":\"qa00\",\"president\":\"" +
                                     Ana().session.userId + "\",\"members\":[" + ana + "],\"admins\":[" + ana + "]," +
                                     kAll + "}",
                                 Ana().session.token);
        ASSERT_EQ(association.status, 201) << association.body;
        m_assoc = association.Text("id");
        // Ben's request comes before Ana's write that adds him. She reads the association after it
        // and sends back the whole record with one more member.
        AskToJoin(Ben().session, Ben().main, m_assoc);
        Reply read = Call("GET", "/entities/association/" + m_assoc, "", Ana().session.token);
        Json body = Parse(read.body);
        // The array takes ownership of the item, so release gives it up; otherwise both the
        // array's tree and the temporary pointer would free it.
        cJSON_AddItemToArray(cJSON_GetObjectItem(body.get(), "members"), Parse(ben).release());
        ASSERT_EQ(Call("PUT", "/entities/association/" + m_assoc, Print(body.get()), Ana().session.token).status, 200);
        Reply room = Call("POST", "/entities-occ/chat",
                          "{\"universe\":\"qa00\",\"open\":true,\"numUsers\":1,\"users\":[],\"messages\":[]," +
                              std::string(kAll) + "}",
                          Ana().session.token);
        ASSERT_EQ(room.status, 201) << room.body;
        m_room = room.Text("id");
        // The chat is created under the association's own id, which is why m_assoc serves in both
        // kinds of path below.
        Reply chat = Call("POST", "/entities-occ/assocChat",
                          "{\"id\":\"" + m_assoc + "\",\"lastRefreshedTS\":0,\"members\":[],\"messages\":[]," + kAll + "}",
                          Ana().session.token);
        ASSERT_EQ(chat.status, 201) << chat.body;
    }

    const SPlayer& Ana() const { return m_players[0]; }
    const SPlayer& Ben() const { return m_players[1]; }
    const SPlayer& Dan() const { return m_players[2]; }
    const SPlayer& Eva() const { return m_players[3]; }

    // The association's form of a member: user id first, then mainData id.
    static std::string Pair(const SPlayer& p) { return "[\"" + p.session.userId + "\",\"" + p.main + "\"]"; }
    // A line dated now (the test's start) unless another time is given.
    std::string Line(const SPlayer& p, const std::string& text, long long time = -1) const
    {
        // Order of a line: time, nick, text, user id, mainData id. As m_now doesn't change during
        // a test, the same player and text always give the same string, so a test can repeat a
        // stored line or search for it. The text isn't escaped, so it must hold no quotes.
        return "[" + std::to_string(time < 0 ? m_now : time) + ",\"" + p.nick + "\",\"" + text + "\",\"" + p.session.userId + "\",\"" +
               p.main + "\"]";
    }

    // Reads the stored record, sets its messages and writes it back as the player; the status.
    int Post(const SPlayer& p, const std::string& type, const std::string& id, const std::vector<std::string>& lines,
             bool keepStored = true)
    {
        // The read is done as the same player, so a 403 from here may mean that the read was
        // refused and nothing was written.
        Reply read = Call("GET", "/entities-occ/" + type + "/" + id, "", p.session.token);
        if (read.status != 200)
            return read.status;
        Json body = Parse(read.body);
        cJSON* messages = cJSON_GetObjectItem(body.get(), "messages");
        // With keepStored false the stored lines are dropped from the copy and the given ones
        // become the entire list, which lets a test rewrite, reorder or omit lines.
        if (!keepStored)
            while (cJSON_GetArraySize(messages) > 0)
                cJSON_DeleteItemFromArray(messages, 0);
        // release passes each line to the array, which frees it with the body.
        for (const std::string& line : lines)
            cJSON_AddItemToArray(messages, Parse(line).release());
        Reply written = Call("PUT", "/entities-occ/" + type + "/" + id, Print(body.get()), p.session.token);
        if (written.status == 403)
        {
            // Checked here so that every refused write in these tests must also carry the chat
            // rules' code, not just the status.
            EXPECT_EQ(written.Number("code"), 45) << written.body;
        }
        return written.status;
    }

    std::vector<SPlayer> m_players;
    std::string m_assoc;
    std::string m_room;
    // Set when the fixture is constructed, before SetUp runs, so every line dated by default has
    // the same time.
    const long long m_now = std::time(nullptr);
};

TEST_F(ChatRulesTest, ARoomTakesOnlyTheWritersOwnLinesAtTheEnd)
{
    EXPECT_EQ(Post(Ana(), "chat", m_room, {Line(Ana(), "hola")}), 200);
    // Another player reads it.
    Reply read = Call("GET", "/entities-occ/chat/" + m_room, "", Dan().session.token);
    ASSERT_EQ(read.status, 200);
    // Searches for the whole line, so its time, nick and ids must have come through unchanged.
    EXPECT_NE(read.body.find(Line(Ana(), "hola")), std::string::npos) << read.body;
    EXPECT_EQ(Post(Dan(), "chat", m_room, {Line(Dan(), "buenas")}), 200);
    // Under another player's ids, or with another's main data.
    EXPECT_EQ(Post(Dan(), "chat", m_room, {Line(Ana(), "soy Ana")}), 403);
    const std::string now = std::to_string(m_now);
    // Written by hand because Line takes all its ids from one player: here the user id is Dan's
    // and the mainData id is Ana's.
    EXPECT_EQ(Post(Dan(), "chat", m_room,
                   {"[" + now + ",\"nick-dan\",\"x\",\"" + Dan().session.userId + "\",\"" + Ana().main + "\"]"}),
              403);
    // Under his own ids with another player's nick.
    EXPECT_EQ(Post(Dan(), "chat", m_room,
                   {"[" + now + ",\"nick-ana\",\"x\",\"" + Dan().session.userId + "\",\"" + Dan().main + "\"]"}),
              403);
    // Rewriting a line, or putting one before the others.
    EXPECT_EQ(Post(Dan(), "chat", m_room, {Line(Ana(), "hola"), Line(Dan(), "cambiado")}, false), 403);
    // The room now holds Ana's "hola" and Dan's "buenas". Both are sent unchanged and "z" is Dan's
    // own line, so only its place at the front can be at fault.
    EXPECT_EQ(Post(Dan(), "chat", m_room, {Line(Dan(), "z"), Line(Ana(), "hola"), Line(Dan(), "buenas")}, false), 403);
    // A new line dated long ago, or in 2038, would never age out as the others do.
    EXPECT_EQ(Post(Dan(), "chat", m_room, {Line(Dan(), "viejo", 1000)}), 403);
    // The largest signed 32-bit time; the one before it, 1000, is under 17 minutes into 1970.
    EXPECT_EQ(Post(Dan(), "chat", m_room, {Line(Dan(), "eterno", 2147483647)}), 403);
    // The room's count: one more as a player joins, never set at will.
    Reply again = Call("GET", "/entities-occ/chat/" + m_room, "", Eva().session.token);
    Json counted = Parse(again.body);
    cJSON_SetNumberValue(cJSON_GetObjectItem(counted.get(), "numUsers"), 1000000000);
    EXPECT_EQ(Call("PUT", "/entities-occ/chat/" + m_room, Print(counted.get()), Eva().session.token).status, 403);
    // The same copy is used again: the refused write changed nothing in the store, so what Eva
    // read is still current. The room was made with 1, so 2 is one more.
    cJSON_SetNumberValue(cJSON_GetObjectItem(counted.get(), "numUsers"), 2);
    EXPECT_EQ(Call("PUT", "/entities-occ/chat/" + m_room, Print(counted.get()), Eva().session.token).status, 200);
}

// A room whose one line is long past the chat's lifetime: another player's write may drop it.
class OldRoomTest : public ChatRulesTest
{
public:
    // Given as a start option, so the room is there from the backend's first start and no restart
    // is needed. The form is the type, an equals sign and the file.
    std::vector<std::string> ExtraOptions() const override
    {
        return {"--seed", "chat=" + std::string(KESTROVA_FIXTURES_DIR) + "/backend/published/old-room.json"};
    }
};

TEST_F(OldRoomTest, AWriteDropsTheLinesPastTheChatsLifetime)
{
    // Sends Dan's line alone, leaving out the stored one. In the room of fresh lines, a write that
    // didn't keep them as they were gets 403.
    EXPECT_EQ(Post(Dan(), "chat", "room-of-old", {Line(Dan(), "buenas")}, false), 200);
    const Reply read = Call("GET", "/entities-occ/chat/room-of-old", "", Ana().session.token);
    EXPECT_EQ(read.body.find("viejo"), std::string::npos) << read.body;
    EXPECT_NE(read.body.find("buenas"), std::string::npos) << read.body;
}

TEST_F(ChatRulesTest, AChatBlockedPlayerPostsNowhere)
{
    EXPECT_EQ(Post(Eva(), "chat", m_room, {Line(Eva(), "spam")}), 403);
    // Tries the other way in: a new room that already holds her line, so no later write is needed.
    Reply created = Call("POST", "/entities-occ/chat",
                         "{\"universe\":\"qa00\",\"messages\":[" + Line(Eva(), "spam") + "]," + kAll + "}",
                         Eva().session.token);
    EXPECT_EQ(created.status, 403);
    EXPECT_EQ(created.Number("code"), 45);
}

TEST_F(ChatRulesTest, TheAssociationChatIsTheMembersOnly)
{
    EXPECT_EQ(Post(Ben(), "assocChat", m_assoc, {Line(Ben(), "hola")}), 200);
    EXPECT_EQ(Call("GET", "/entities-occ/assocChat/" + m_assoc, "", Dan().session.token).status, 403);
    // A query isn't refused like the direct read above; it answers 204, as if there were no such
    // chat.
    Reply listed = Call("POST", "/entities-occ/assocChat/query", "{}", Dan().session.token);
    EXPECT_EQ(listed.status, 204) << listed.body;
    // Dan forges a write with Ben's read of the record.
    Reply read = Call("GET", "/entities-occ/assocChat/" + m_assoc, "", Ben().session.token);
    Json body = Parse(read.body);
    cJSON_AddItemToArray(cJSON_GetObjectItem(body.get(), "messages"), Parse(Line(Dan(), "intruso")).release());
    Reply forged = Call("PUT", "/entities-occ/assocChat/" + m_assoc, Print(body.get()), Dan().session.token);
    EXPECT_EQ(forged.status, 403);
    EXPECT_EQ(forged.Number("code"), 45);
    // The stored access list gives admin to everyone, so this refusal has to come from membership.
    Reply rights = Call("PUT", "/entities-occ/assocChat/" + m_assoc + "/acl",
                        R"({"read":{"user":[]},"rw":{"user":[]},"admin":{"user":[]}})", Dan().session.token);
    EXPECT_EQ(rights.status, 403);
    // Deleted only once the association is gone.
    const std::string version = std::to_string(read.Number("version"));
    EXPECT_EQ(Call("DELETE", "/entities-occ/assocChat/" + m_assoc + "?version=" + version, "", Ana().session.token).status,
              403);
    // Ana, its last member once Ben is out, ends the association.
    Reply assoc = Call("GET", "/entities-occ/association/" + m_assoc, "", Ana().session.token);
    Json members = Parse(assoc.body);
    // Ana was listed first and Ben appended, so index 1 is Ben.
    cJSON_DeleteItemFromArray(cJSON_GetObjectItem(members.get(), "members"), 1);
    Reply expelled = Call("PUT", "/entities-occ/association/" + m_assoc, Print(members.get()), Ana().session.token);
    ASSERT_EQ(expelled.status, 200) << expelled.body;
    // The expulsion gave the association a new version, so the delete uses the one from that
    // answer and not from the earlier read.
    ASSERT_EQ(Call("DELETE",
                   "/entities-occ/association/" + m_assoc + "?version=" + std::to_string(expelled.Number("version")), "",
                   Ana().session.token)
                  .status,
              204);
    // The chat outlives its association and Ana can still read it; only now does the delete that
    // was refused before succeed.
    EXPECT_EQ(Call("GET", "/entities-occ/assocChat/" + m_assoc, "", Ana().session.token).status, 200);
    EXPECT_EQ(Call("DELETE", "/entities-occ/assocChat/" + m_assoc + "?version=" + version, "", Ana().session.token).status,
              204);
}

TEST_F(ChatRulesTest, APrivateChatIsMadeByOneOfItsPlayersOncePerPair)
{
    // The larger id always goes first, so the pair gives the same two fields whichever player
    // makes the chat, and the second attempt below repeats them exactly.
    const std::string user1 = std::max(Ana().main, Ben().main), user2 = std::min(Ana().main, Ben().main);
    // The access list names user ids, while the pair is given by mainData ids.
    const std::string acl = "\"acl\":{\"read\":{\"user\":[\"" + Ana().session.userId + "\",\"" + Ben().session.userId +
                            "\"]},\"rw\":{\"user\":[\"" + Ana().session.userId + "\",\"" + Ben().session.userId +
                            "\"]},\"admin\":{\"user\":[\"" + Ana().session.userId + "\",\"" + Ben().session.userId +
                            "\"]}}";
    const std::string pair = "\"universe\":\"qa00\",\"user1MaindataID\":\"" + user1 + "\",\"user2MaindataID\":\"" +
                             user2 + "\"," + acl;
    // No lines are sent, so the refusal is about Dan not being one of the pair and not about a
    // forged line.
    Reply forged = Call("POST", "/entities-occ/privateChat", "{" + pair + ",\"messages\":[]}", Dan().session.token);
    EXPECT_EQ(forged.status, 403);
    Reply made = Call("POST", "/entities-occ/privateChat", "{" + pair + ",\"messages\":[" + Line(Ana(), "hola") + "]}",
                      Ana().session.token);
    ASSERT_EQ(made.status, 201) << made.body;
    // Sent by the other player of the pair, to show that the limit is on the pair and not on who
    // creates the chat.
    Reply second = Call("POST", "/entities-occ/privateChat", "{" + pair + ",\"messages\":[]}", Ben().session.token);
    EXPECT_EQ(second.status, 409);
    EXPECT_EQ(second.Number("code"), 58);
    EXPECT_EQ(Post(Ben(), "privateChat", made.Text("id"), {Line(Ben(), "hey")}), 200);
    // Ben has every right to this chat, yet a line under Ana's name is still refused.
    EXPECT_EQ(Post(Ben(), "privateChat", made.Text("id"), {Line(Ana(), "I am Ana")}), 403);
}
} // namespace
