// The chat tests' fixture: the association fixture's new game on the local emulated backend,
// the chat types, the three chat managers, and helpers that store rooms and conversations as
// other players would have written them.
#pragma once

#include "AssociationTestSupport.h"

#include "data/AssocChatData.h"
#include "data/ChatData.h"
#include "logic/ChatMgr.h"

#include <memory>
#include <string>
#include <vector>

namespace datatest
{
// Tests reach the managers through m_global, m_assoc and m_private, and play the other players by
// writing records directly to the backend with the Store helpers. The text helpers reduce stored
// and shown messages to plain lists, so both sides can be compared with the same expected value.
class ChatTest : public AssociationTest
{
protected:
    // The base creates the backend, so it runs first, and the types are registered before a
    // manager can use them.
    void SetUp() override
    {
        AssociationTest::SetUp();
        for (const char* type : {"chat", "privateChat"})
            m_server->RegisterEntityType(type, true, false);
        m_server->RegisterEntityType("chatLog", false, false);
        m_global = std::make_unique<CChatMgr>();
        m_assoc = std::make_unique<CAssocChatMgr>();
        m_private = std::make_unique<CPrivateChatMgr>();
        ASSERT_TRUE(m_global->Init(CGameObject::TInitInfoBase()));
        ASSERT_TRUE(m_assoc->Init(CGameObject::TInitInfoBase()));
        ASSERT_TRUE(m_private->Init(CGameObject::TInitInfoBase()));
    }
    // The managers go before the backend and main data they work on.
    void TearDown() override
    {
        m_private.reset();
        m_assoc.reset();
        m_global.reset();
        // Drops the room that a start or a test gave to the main data.
        m_mgr->SetChatData(nullptr);
        AssociationTest::TearDown();
    }

    // A message element [time, nick, text, user id, main-data id] as JSON text.
    static std::string Line(int time, const std::string& nick, const std::string& text,
                            const std::string& user = "u-other", const std::string& data = "md-u-other")
    {
        // Line(7, "Ivo", "hola") gives [7,"Ivo","hola","u-other","md-u-other"]. Nothing is
        // escaped, so the texts must not contain quotes or backslashes.
        return "[" + std::to_string(time) + ",\"" + nick + "\",\"" + text + "\",\"" + user + "\",\"" + data + "\"]";
    }
    static std::string List(const std::vector<std::string>& lines)
    {
        std::string text;
        // The comma goes before each line but the first, so an empty list becomes [] and two lines
        // a,b become [a,b].
        for (const std::string& line : lines)
            text += (text.empty() ? "" : ",") + line;
        return "[" + text + "]";
    }
    // A public room of the fixture's universe.
    void StoreRoom(const std::string& id, int users, bool open, const std::vector<std::string>& lines = {})
    {
        // The last refresh is set to now, so a refresh is not due until a test advances the clock.
        Store("chat", "{\"id\":\"" + id + "\",\"universe\":\"" + kUniverse + "\",\"open\":" +
                          (open ? "true" : "false") + ",\"numUsers\":" + std::to_string(users) +
                          ",\"lastRefreshedTS\":" + std::to_string(Now()) + ",\"users\":[],\"messages\":" +
                          List(lines) + "}");
    }
    void StorePrivate(const std::string& id, const std::string& a, const std::string& b,
                      const std::vector<std::string>& lines = {})
    {
        std::string user1, user2;
        // Puts the two ids in the order the game itself uses, so a search for the pair matches
        // whichever way round a and b are given.
        CPrivateChatData::OrderPair(a, b, user1, user2);
        Store("privateChat", "{\"id\":\"" + id + "\",\"universe\":\"" + kUniverse + "\",\"user1MaindataID\":\"" +
                                 user1 + "\",\"user2MaindataID\":\"" + user2 + "\",\"messages\":" + List(lines) + "}");
    }
    // The texts of a stored record's messages, in order.
    std::vector<std::string> StoredTexts(const std::string& type, const std::string& id) const
    {
        std::vector<std::string> texts;
        TJson json = Stored(type, id);
        const cJSON* line = nullptr;
        // A missing record or message list leads to no iterations and an empty result.
        cJSON_ArrayForEach(line, cJSON_GetObjectItem(json.get(), "messages"))
        {
            const cJSON* text = cJSON_GetArrayItem(line, 2);
            // A line without a text still takes its place, so the number and order of lines stay
            // visible.
            texts.push_back(cJSON_IsString(text) ? text->valuestring : "<none>");
        }
        return texts;
    }
    static std::vector<std::string> Texts(const std::vector<CChatMsgData>& messages)
    {
        std::vector<std::string> texts;
        for (const CChatMsgData& message : messages)
            texts.push_back(message.GetText());
        return texts;
    }
    // How many entities of the type the backend holds (a search of everything).
    int CountStored(const std::string& type)
    {
        testsupport::TSpy<std::string> spy;
        TVexaLatentResult<std::string>* found = m_server->FindEntities(type, "{}", -1, -1, "", "ASC");
        // Copies the text out while the result is being delivered, so nothing reads the result
        // object afterwards.
        spy.m_copy = [&spy](CVexaLatentObject* o) { spy.m_value = static_cast<TVexaLatentResult<std::string>*>(o)->GetResult(); };
        found->AddOnReadyDelegate(static_cast<testsupport::SSpy*>(&spy), &testsupport::SSpy::OnReadyCB);
        // Gives the answer up to 50 frames and then goes on without it.
        for (int i = 0; i < 50 && !spy.Fired(); ++i)
            Frames(1);
        TJson list(cJSON_Parse(spy.m_value.c_str()), cJSON_Delete);
        // A search that failed or did not answer counts as 0.
        return spy.Succeeded() ? cJSON_GetArraySize(list.get()) : 0;
    }

    std::unique_ptr<CChatMgr> m_global;
    std::unique_ptr<CAssocChatMgr> m_assoc;
    std::unique_ptr<CPrivateChatMgr> m_private;
};
} // namespace datatest
