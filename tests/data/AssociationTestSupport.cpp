/*
 * Runs the association state against an emulated server that shares the tests' clock. Records are
 * written to the server as JSON text, the manager is then pointed at them and loads them, and the
 * stored JSON is read back to see what it saved. Operations finish over several frames, so Pump
 * drives frames and commands until the result reports. Changes made directly on the server reach
 * the manager only when it loads or meets a conflict.
 */
#include "AssociationTestSupport.h"

#include "data/AssociationData.h"
#include "data/GameWorldData.h"
#include "data/PlayerSharedData.h"

namespace datatest
{
const char* const AssociationTest::kUniverse = "international03";

// The order matters: the backend and its entity types must be there before CreateNewGameData
// stores the player's first records, and the main id exists only after that.
void AssociationTest::SetUp()
{
    PlayerDataTest::SetUp();
    // The server takes its time from the tests' clock, so advancing that clock ages reservations
    // and popularity times on both sides alike.
    UseLocalBackend(m_store, [] { return static_cast<int>(PlayerDataTest::Now()); });
    for (const char* type : {"association", "transferCard", "assocRankigEntityData", "assocChat"})
        m_server->RegisterEntityType(type, true, false);
    m_server->RegisterEntityType("associationRequest", false, false);
    ASSERT_TRUE(Succeeds(m_mgr->CreateNewGameData(kUniverse)));
    m_mainID = m_mgr->GetMainDataID();
    ASSERT_FALSE(m_mainID.empty());
    ASSERT_TRUE(m_cmds.Init(CGameCmdMgr::TInitInfo()));
    m_cmds.Start();
}

void AssociationTest::TearDown()
{
    // Undone in reverse: the commands end while the backend and the player data they work with
    // still exist.
    m_cmds.End();
    ReleaseLocalBackend();
    PlayerDataTest::TearDown();
}

CAssociationMgrData& AssociationTest::Assoc()
{
    return *m_mgr->GetGameWorldData()->GetAssociationMgrData();
}

CGamePlayerData& AssociationTest::Player()
{
    return *m_mgr->GetGameWorldData()->GetPlayerData();
}

void AssociationTest::Store(const std::string& type, const std::string& body)
{
    ASSERT_TRUE(Settle(m_server->CreateEntity(type, body, nullptr))) << type << " " << body;
}

// The first member becomes president, or nobody if the list is empty. Ids go into the JSON
// unescaped, so they must hold no quotes or backslashes.
std::string AssociationTest::AssocBody(const std::string& id, const std::vector<std::string>& members,
                                       const std::vector<std::string>& admins, int prestige, int prestigeTS) const
{
    // Each user becomes a pair of user id and data id, for example [["ben", DataOf("ben")]]; an
    // empty list gives [].
    auto pairs = [this](const std::vector<std::string>& users) {
        std::string text;
        for (const std::string& user : users)
            text += std::string(text.empty() ? "" : ",") + "[\"" + user + "\",\"" + DataOf(user) + "\"]";
        return "[" + text + "]";
    };
    return "{\"id\":\"" + id + "\",\"universe\":\"" + kUniverse + "\",\"name\":\"" + id + "\",\"originalName\":\"" + id +
           "\",\"open\":true,\"president\":\"" + (members.empty() ? "" : members.front()) + "\",\"members\":" +
           pairs(members) + ",\"admins\":" + pairs(admins) + ",\"prestige\":" + std::to_string(prestige) +
           ",\"prestigeUpdateTS\":" + std::to_string(prestigeTS) + ",\"randomIndex\":1}";
}

// The profile carries the popularity that is summed, the blackboard the membership. Both share the
// id "md-" plus the user, so "ben" gives "md-ben".
void AssociationTest::OtherPlayer(const std::string& user, const std::string& assocId, int prestige)
{
    Store("sharedProfile", "{\"id\":\"md-" + user + "\",\"userId\":\"" + user + "\",\"nick\":\"Nick " + user +
                               "\",\"universe\":\"" + kUniverse + "\",\"members\":0,\"prestige\":" +
                               std::to_string(prestige) + "}");
    Store("mpBlackBoard", "{\"id\":\"md-" + user + "\",\"userId\":\"" + user + "\",\"universe\":\"" + kUniverse +
                              "\",\"association\":\"" + assocId + "\",\"language\":2}");
}

TJson AssociationTest::Stored(const std::string& type, const std::string& id) const
{
    const auto* item = m_server->FindEntity(type, id);
    return TJson(item != nullptr ? cJSON_Parse(item->m_strData.c_str()) : nullptr, cJSON_Delete);
}

bool AssociationTest::IsStored(const std::string& type, const std::string& id) const
{
    return m_server->FindEntity(type, id) != nullptr;
}

std::string AssociationTest::StoredText(const std::string& type, const std::string& id, const char* key) const
{
    TJson json = Stored(type, id);
    const cJSON* value = cJSON_GetObjectItem(json.get(), key);
    if (cJSON_IsString(value))
        return value->valuestring;
    if (cJSON_IsNumber(value))
        return std::to_string(static_cast<long long>(value->valuedouble));
    return "<none>";
}

std::vector<std::string> AssociationTest::StoredUsers(const std::string& id, const char* key) const
{
    std::vector<std::string> users;
    TJson json = Stored("association", id);
    const cJSON* pair = nullptr;
    const cJSON* list = cJSON_GetObjectItem(json.get(), key);
    // A missing record or key gives a null list, which the loop passes over, leaving an empty
    // vector.
    cJSON_ArrayForEach(pair, list)
    {
        const cJSON* user = cJSON_GetArrayItem(pair, 0);
        if (cJSON_IsString(user))
            users.push_back(user->valuestring);
    }
    return users;
}

testsupport::SSpy AssociationTest::Pump(CVexaLatentObject* result)
{
    testsupport::SSpy spy;
    result->AddOnReadyDelegate(&spy, &testsupport::SSpy::OnReadyCB);
    // Bounded, so a result that never reports ends as a spy that has not fired instead of hanging
    // the run.
    for (int i = 0; i < 400 && !spy.Fired(); ++i)
    {
        Frames(1);
        m_cmds.Update();
    }
    if (!spy.Fired())
        result->RemoveOnReadyDelegate(&spy, &testsupport::SSpy::OnReadyCB);
    // What the commands resolve on the next update.
    m_cmds.Update();
    return spy;
}

void AssociationTest::JoinStored(const std::string& id)
{
    Assoc().SetPlayerAssocID(id);
    m_mgr->GetMPBlackBoard()->SetAssocInfo(id, id);
    ASSERT_TRUE(Pump(Assoc().LoadPlayerAssoc()).Succeeded());
    ASSERT_NE(Assoc().GetPlayerAssoc(), nullptr);
}
void AssociationTest::Rewrite(const std::string& id, const std::vector<std::pair<const char*, std::string>>& strings,
                              const std::vector<std::pair<const char*, int>>& numbers)
{
    TJson json = Stored("transferCard", id);
    ASSERT_NE(json, nullptr);
    for (const auto& member : strings)
    {
        // cJSON adds without looking for an existing key, so the old one is removed first;
        // otherwise the record would hold the key twice.
        cJSON_DeleteItemFromObject(json.get(), member.first);
        cJSON_AddStringToObject(json.get(), member.first, member.second.c_str());
    }
    for (const auto& member : numbers)
    {
        cJSON_DeleteItemFromObject(json.get(), member.first);
        cJSON_AddNumberToObject(json.get(), member.first, member.second);
    }
    char* body = cJSON_PrintUnformatted(json.get());
    ASSERT_TRUE(Settle(m_server->ChangeEntity("transferCard", id, body)));
    cJSON_free(body);
}
} // namespace datatest
