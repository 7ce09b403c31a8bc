// The association tests' fixture: a new game created on the local emulated backend (main data,
// public profile, blackboard), the backend's association, request, loan, ranking-row and chat
// types, a command manager, and helpers that store other players' records as they would have
// written them and read back what the game stored.
#pragma once

#include "PlayerTestSupport.h"

#include "data/AssociationMgrData.h"
#include "logic/GameCmdMgr.h"
#include "support/MemoryStore.h"
#include "support/ResultSpies.h"

#include <cjson/cJSON.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace datatest
{
// A parsed JSON value, deleted with the holder.
typedef std::unique_ptr<cJSON, decltype(&cJSON_Delete)> TJson;

class AssociationTest : public PlayerDataTest
{
protected:
    static const char* const kUniverse; // "international03"

    void SetUp() override;
    void TearDown() override;

    CAssociationMgrData& Assoc();
    CGamePlayerData& Player();
    const std::string& MainID() const { return m_mainID; }

    // Stores a record on the backend as another player would have (its "id" in the body).
    void Store(const std::string& type, const std::string& body);
    // An association of the universe with those [user, main-data id] members; the first is its
    // president, the admins named among them.
    std::string AssocBody(const std::string& id, const std::vector<std::string>& members,
                                 const std::vector<std::string>& admins, int prestige = 0, int prestigeTS = 0) const;
    // A member's main-data id: the player's own, "md-<user>" for the others.
    std::string DataOf(const std::string& user) const { return user == m_user ? m_mainID : "md-" + user; }
    // Another player: a public profile and a blackboard under "md-<user>".
    void OtherPlayer(const std::string& user, const std::string& assocId = "", int prestige = 10);
    // The stored record, parsed; null when there is none.
    TJson Stored(const std::string& type, const std::string& id) const;
    bool IsStored(const std::string& type, const std::string& id) const;
    // A text member of a stored record ("<none>" when absent).
    std::string StoredText(const std::string& type, const std::string& id, const char* key) const;
    // Another player's client wrote the stored loan: these members take these values.
    void Rewrite(const std::string& id, const std::vector<std::pair<const char*, std::string>>& strings,
                 const std::vector<std::pair<const char*, int>>& numbers = {});
    // The user ids of a stored association's "members" or "admins".
    std::vector<std::string> StoredUsers(const std::string& id, const char* key) const;

    // Server frames and command updates until the result fired.
    testsupport::SSpy Pump(CVexaLatentObject* result);
    template <class T> testsupport::SSpy Run(const CGameCommand::TInitInfoBase& info)
    {
        return Pump(m_cmds.RunCommand<T>(info));
    }
    // The player belongs to the association, with it loaded as his.
    void JoinStored(const std::string& id);

    MemoryStore m_store;
    CGameCmdMgr m_cmds;
    std::string m_mainID;
};
} // namespace datatest
