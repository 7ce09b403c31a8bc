// Two players of one loopback backend, each on his own installation, in turns: Ana founds an
// association, Ben asks to join, Ana accepts, Ben lends a card, Ana's match reserves the loan,
// hires it and finishes it, Ben collects the experience it earned, Ana expels Ben and, the last
// member, leaves. Every step is checked on what the backend stored. And the two chat: Ben reads
// Ana's line, and the backend refuses what Ben's client may not write or read.
#include "E2ETestSupport.h"

#include "data/AssociationData.h"
#include "data/AssociationMgrData.h"
#include "data/AssociationRequestData.h"
#include "data/CardData.h"
#include "data/ChatData.h"
#include "data/CityData.h"
#include "data/CityServices.h"
#include "data/DataServices.h"
#include "data/GameDataMgr.h"
#include "data/GamePlayerData.h"
#include "data/GameWorldData.h"
#include "data/PlayerSharedData.h"
#include "data/TransferCardData.h"
#include "logic/AssociationMgr.h"
#include "logic/ChatMgr.h"
#include "logic/GameCmdMgr.h"
#include "logic/commands/GameCmdAssociation.h"
#include "logic/commands/GameCmdTransfers.h"
#include "server/VexaServer.h"

#include "support/JvmSupport.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
using e2etest::CResultWatch;
using e2etest::EBackend;
namespace fs = std::filesystem;

// Owns a parsed tree. The deleter is a plain function pointer, so it has to be handed over at
// construction, and it is not called for a null tree. Null is a normal value here: the cJSON
// getters accept it and answer null.
typedef std::unique_ptr<cJSON, decltype(&cJSON_Delete)> TJson;

// The association building that opens the join requests.
const int kAssocBuilding = 1006;
// Passed to the finish command as the match's experience; the stored loan must then show 25 and
// Ben's card must grow by that same amount.
const int kEarnedXP = 25;

// Both players share one data directory and one preferences file, so only one of them can be
// running at a time. Life puts a player's files in place and starts the run; EndLife saves, stops
// the run and copies the files away. Each Life needs its EndLife before the other player's turn,
// or that player's progress is wiped by the next _Install. Ids that outlive a turn are kept in the
// members, because the game objects belong to a single run.
class AssociationE2ETest : public e2etest::E2ETest
{
protected:
    void TearDown() override
    {
        // The error code overload keeps a failed delete from throwing, so the base class teardown
        // below still runs.
        std::error_code ignored;
        if (!m_stash.empty())
            fs::remove_all(m_stash, ignored);
        e2etest::E2ETest::TearDown();
    }

    // The player's installation comes back (or a fresh one the first time); the run starts and
    // the game is loaded (or created and moved to the universe).
    void Life(const std::string& who)
    {
        // Has to come before the run starts, so that the start-up finds this player's files and
        // not those of the previous one.
        _Install(who);
        // An entry in m_users marks a player who has played before. A first life ends in this
        // branch: a new player has no association to load.
        if (m_users.count(who) == 0)
        {
            m_users[who] = FirstRunWithChange(EBackend::Rest);
            ASSERT_FALSE(m_users[who].empty());
            m_mainIds[who] = Data().GetMainDataID();
            return;
        }
        SecondRunLoadsTheSavedGame(EBackend::Rest, m_users[who], false);
        // A fatal failure inside the helper only returns from the helper, so it is looked up here.
        // HasFailure also counts non-fatal ones, so an earlier failed EXPECT in the same test
        // stops a returning player's life at this point too.
        ASSERT_FALSE(::testing::Test::HasFailure());
        // The start-up's loads.
        CAssociationMgr* associations = CAssociationMgr::GetInstance();
        ASSERT_NE(associations, nullptr);
        if (associations->IsInAssociation())
        {
            // The association is loaded to its end before its loans are asked for. For the loans
            // only the end of the load is required, not its success.
            CResultWatch assoc(associations->LoadPlayerAssocData());
            ASSERT_TRUE(Pump(assoc));
            ASSERT_EQ(assoc.status, eLatentSucceeded) << assoc.error;
            CResultWatch loans(associations->LoadPlayerTransfers());
            ASSERT_TRUE(Pump(loans));
        }
    }
    // The game saved to the backend, the run ended, the installation put aside.
    void EndLife(const std::string& who)
    {
        // The save needs the live run, so it comes before EndRun; the files are copied after it,
        // once the run has ended.
        ASSERT_NO_FATAL_FAILURE(SaveToServer());
        EndRun();
        const fs::path place = fs::path(_Stash()) / who;
        // The copy from the player's previous turn goes first, because fs::copy without an
        // overwrite option fails on files that already exist.
        fs::remove_all(place);
        fs::create_directories(place / "data");
        // Flushed before the copy, so that the preferences file holds what this run wrote. A
        // player without such a file gets no "prefs" entry, which _Install allows for.
        testsupport::JavaPreferences::Flush();
        if (fs::exists(testsupport::JavaPreferences::FilePath()))
            fs::copy(testsupport::JavaPreferences::FilePath(), place / "prefs");
        fs::copy(m_dataDir, place / "data", fs::copy_options::recursive);
    }

    // These three look their object up on each call and expect a loaded game, so they are for use
    // between Life and EndLife; a reference taken from them must not be carried into the next
    // turn.
    CGameDataMgr& Data() { return *Service().GetDataMgr(); }
    CAssociationMgrData& Assoc() { return *Data().GetGameWorldData()->GetAssociationMgrData(); }
    CGamePlayerData& Player() { return *Data().GetGameWorldData()->GetPlayerData(); }

    // Runs one command to its end and folds the outcome into a number: 0 for success, the
    // command's error code if it has one, otherwise -1. A refusal with code 403 gives 403, a
    // failure with code 0 gives -1, so a failure is never mistaken for success.
    template <class T> int Run(const CGameCommand::TInitInfoBase& info)
    {
        CResultWatch watch(CGameCmdMgr::GetInstance()->RunCommand<T>(info));
        EXPECT_TRUE(Pump(watch));
        return watch.status == eLatentSucceeded ? 0 : (watch.error != 0 ? watch.error : -1);
    }

    // The stored entity, read through the backend.
    TJson Stored(const std::string& type, const std::string& id)
    {
        struct SRead
        {
            bool fired = false;
            std::string text;
            void OnReady(CVexaLatentObject* latent)
            {
                // Set on failure as well, so that a refused or missing entity ends the wait at
                // once; the text then stays empty and the caller gets null.
                fired = true;
                if (latent->IsSucceeded())
                    text = static_cast<TVexaLatentResult<std::string>*>(latent)->GetResult();
            }
        } read;
        CVexaLatentObject* result = VexaServer::CVexaServer::GetInstance()->GetEntity(type, id);
        result->AddOnReadyDelegate(&read, &SRead::OnReady);
        EXPECT_TRUE(PumpUntil([&read] { return read.fired; }));
        // The listener lives on this stack frame. If the wait ran out, it is unhooked here, or a
        // late answer would call into a dead object.
        if (!read.fired)
            result->RemoveOnReadyDelegate(&read, &SRead::OnReady);
        return TJson(read.text.empty() ? nullptr : cJSON_Parse(read.text.c_str()), cJSON_Delete);
    }
    std::string StoredText(const std::string& type, const std::string& id, const char* key)
    {
        TJson json = Stored(type, id);
        const cJSON* value = cJSON_GetObjectItem(json.get(), key);
        if (cJSON_IsString(value))
            return value->valuestring;
        return cJSON_IsNumber(value) ? std::to_string(value->valueint) : "<none>";
    }
    // Each entry of the list is itself an array with the user id in first place. The ids come back
    // in stored order, and a missing entity or list gives an empty vector.
    std::vector<std::string> Members(const char* key)
    {
        std::vector<std::string> users;
        TJson json = Stored("association", m_assocId);
        const cJSON* pair = nullptr;
        const cJSON* list = cJSON_GetObjectItem(json.get(), key);
        cJSON_ArrayForEach(pair, list)
            if (cJSON_IsString(cJSON_GetArrayItem(pair, 0)))
                users.push_back(cJSON_GetArrayItem(pair, 0)->valuestring);
        return users;
    }

    // Keyed by the short names "ana" and "ben": the user id from the first run, and next to it the
    // id of the player's main data, under which the backend keeps his "mpBlackBoard" entity.
    std::map<std::string, std::string> m_users;
    std::map<std::string, std::string> m_mainIds;
    std::string m_assocId;
    std::string m_loanId;
    // The lent card's definition id, which finds the card again in either player's run, where a
    // data id or a pointer from another run would not do; -1 until Ben lends.
    int m_loanDef = -1;

private:
    std::string _Stash()
    {
        if (m_stash.empty())
        {
            // A writable array and not a pointer to a literal, since mkdtemp replaces the six X in
            // place.
            char pattern[] = "/tmp/kestrova-installs-XXXXXX";
            EXPECT_NE(mkdtemp(pattern), nullptr);
            m_stash = pattern;
        }
        return m_stash;
    }
    void _Install(const std::string& who)
    {
        // Empties the directory but keeps the directory itself, which the copy below fills again.
        for (const auto& entry : fs::directory_iterator(m_dataDir))
            fs::remove_all(entry.path());
        const fs::path place = fs::path(_Stash()) / who;
        // No stashed copy means that the player has not finished a turn yet: he starts with empty
        // data and cleared preferences.
        if (!fs::exists(place))
        {
            testsupport::JavaPreferences::Clear();
            return;
        }
        testsupport::JavaPreferences::Clear();
        if (fs::exists(place / "prefs"))
            fs::copy(place / "prefs", testsupport::JavaPreferences::FilePath(), fs::copy_options::overwrite_existing);
        fs::copy(place / "data", m_dataDir, fs::copy_options::recursive);
        // Comes last, so that the preferences are read again from the file just put in place and
        // not from what the previous player left in memory.
        testsupport::JavaPreferences::Restart();
    }

    std::string m_stash;
};

TEST_F(AssociationE2ETest, FoundJoinLendHireCollectAndExpel)
{
    // Ana founds "Club Farola".
    ASSERT_NO_FATAL_FAILURE(Life("ana"));
    const std::string ana = m_users["ana"];
    CGameCmdCreateAssociation::TInitInfo found;
    found.name = "Club Farola";
    found.motto = "Siempre a flote";
    ASSERT_EQ(Run<CGameCmdCreateAssociation>(found), 0);
    m_assocId = Assoc().GetAssociationID();
    ASSERT_FALSE(m_assocId.empty());
    // The name is stored in lower case, though it was typed as "Club Farola"; Ben's search for
    // "farola" below matches a part of it.
    EXPECT_EQ(StoredText("association", m_assocId, "name"), "club farola");
    EXPECT_EQ(StoredText("association", m_assocId, "president"), ana);
    EXPECT_EQ(Members("members"), std::vector<std::string>{ana});
    EXPECT_EQ(StoredText("mpBlackBoard", m_mainIds["ana"], "association"), m_assocId);
    EXPECT_NE(Stored("assocRankigEntityData", m_assocId), nullptr);
    ASSERT_NO_FATAL_FAILURE(EndLife("ana"));

    // Ben finds it by name and asks to join from his association building.
    ASSERT_NO_FATAL_FAILURE(Life("ben"));
    const std::string ben = m_users["ben"];
    ASSERT_NE(CityServices::City()->AddNewBuilding(90, kAssocBuilding, true), nullptr);
    CGameCmdSearchAssociation::TInitInfo search;
    search.text = "farola";
    ASSERT_EQ(Run<CGameCmdSearchAssociation>(search), 0);
    // The search leaves what it found in the local association data, where the join request can
    // refer to it by id.
    ASSERT_NE(Assoc().GetAssociation(m_assocId), nullptr);
    CGameCmdAskJoinAssoc::TInitInfo ask;
    ask.assocID = m_assocId;
    ASSERT_EQ(Run<CGameCmdAskJoinAssoc>(ask), 0);
    ASSERT_NO_FATAL_FAILURE(EndLife("ben"));

    // Ana, an administrator, finds the request with her association and accepts it.
    ASSERT_NO_FATAL_FAILURE(Life("ana"));
    ASSERT_NE(Assoc().GetPlayerAssoc(), nullptr);
    ASSERT_EQ(Assoc().GetPlayerAssoc()->GetRequests().size(), 1u);
    const CAssociationRequestData* request = Assoc().GetPlayerAssoc()->GetRequests().front();
    EXPECT_EQ(request->GetUserID(), ben);
    // Copied out before the command runs, because accepting removes the request and its id is
    // still needed to check that it is gone from the backend.
    const std::string requestId = request->GetId();
    CGameCmdResolveRequestAssoc::TInitInfo accept;
    accept.userID = request->GetUserID();
    accept.userDataID = request->GetUserDataID();
    accept.requestID = requestId;
    accept.accept = true;
    ASSERT_EQ(Run<CGameCmdResolveRequestAssoc>(accept), 0);
    // The list is expected in ascending order of user id. The backend hands out the ids, so which
    // player comes first is not known beforehand: for "b7" and "a3" the expected list is "a3",
    // "b7".
    EXPECT_EQ(Members("members"), (std::vector<std::string>{std::min(ana, ben), std::max(ana, ben)}));
    // Ben is not running now, so this entry was changed on his behalf by Ana's acceptance; his
    // next start finds the association through it.
    EXPECT_EQ(StoredText("mpBlackBoard", m_mainIds["ben"], "association"), m_assocId);
    EXPECT_EQ(Stored("associationRequest", requestId), nullptr);
    ASSERT_NO_FATAL_FAILURE(EndLife("ana"));

    // Ben, a member now, lends his first card.
    ASSERT_NO_FATAL_FAILURE(Life("ben"));
    EXPECT_EQ(Assoc().GetAssociationID(), m_assocId);
    ASSERT_FALSE(Player().GetCards().empty());
    CCardData* lent = Player().GetCards().begin()->second;
    m_loanDef = lent->GetDefID();
    // Read before the loan, as the base for the sum checked when Ben collects.
    const int xpBefore = lent->GetExperience();
    CGameCmdModifyTransfer::TInitInfo setup;
    setup.slot = 0;
    setup.operation = CGameCmdModifyTransfer::eSetup;
    setup.cardDataID = lent->GetDataID();
    ASSERT_EQ(Run<CGameCmdModifyTransfer>(setup), 0);
    ASSERT_NE(Assoc().GetTransferSlots()[0].transfer, nullptr);
    m_loanId = Assoc().GetTransferSlots()[0].transfer->GetId();
    EXPECT_EQ(StoredText("transferCard", m_loanId, "ownerUserID"), ben);
    EXPECT_EQ(StoredText("transferCard", m_loanId, "assocID"), m_assocId);
    ASSERT_NO_FATAL_FAILURE(EndLife("ben"));

    // Ana's match reserves it, hires it and finishes it.
    ASSERT_NO_FATAL_FAILURE(Life("ana"));
    ASSERT_EQ(Run<CGameCmdReserveTransfers>(CGameCommand::TInitInfoBase()), 0);
    // A reserved loan is found by the card's definition id, which is also how the hire and finish
    // commands below name it.
    ASSERT_NE(Assoc().FindTransfer(m_loanDef), nullptr);
    EXPECT_EQ(StoredText("transferCard", m_loanId, "reserveUserID"), ana);
    CGameCmdStartTransfer::TInitInfo hire;
    hire.cardDefID = m_loanDef;
    hire.slot = 0;
    ASSERT_EQ(Run<CGameCmdStartTransfer>(hire), 0);
    CGameCmdFinishTransfer::SFTInitInfo finish;
    finish.ownerUserID = ben;
    finish.cardDefID = m_loanDef;
    finish.xp = kEarnedXP;
    // The returned code is left unchecked here; the three stored values below decide whether the
    // finish worked. Run still reports a command that does not end.
    Run<CGameCmdFinishTransfer>(finish);
    EXPECT_EQ(StoredText("transferCard", m_loanId, "hirerUserID"), ana);
    EXPECT_EQ(StoredText("transferCard", m_loanId, "hirerUserDataID"), m_mainIds["ana"]);
    EXPECT_EQ(StoredText("transferCard", m_loanId, "XP"), std::to_string(kEarnedXP));
    ASSERT_NO_FATAL_FAILURE(EndLife("ana"));

    // Ben collects the experience into his card.
    ASSERT_NO_FATAL_FAILURE(Life("ben"));
    ASSERT_NE(Assoc().GetTransferSlots()[0].transfer, nullptr);
    EXPECT_EQ(Assoc().GetPendingTransfers(), 1);
    // Looked up again by definition id, since the pointer used when lending belonged to a run that
    // has ended.
    CCardData* own = Player().GetCard(m_loanDef);
    ASSERT_NE(own, nullptr);
    CGameCmdModifyTransfer::TInitInfo collect;
    collect.slot = 0;
    collect.operation = CGameCmdModifyTransfer::eCollect;
    collect.cardDataID = own->GetDataID();
    ASSERT_EQ(Run<CGameCmdModifyTransfer>(collect), 0);
    // With 40 points before the loan the card must now show 65.
    EXPECT_EQ(own->GetExperience(), xpBefore + kEarnedXP);
    EXPECT_EQ(StoredText("transferCard", m_loanId, "XP"), "<none>");
    EXPECT_EQ(StoredText("transferCard", m_loanId, "hirerUserID"), "<none>");
    ASSERT_NO_FATAL_FAILURE(EndLife("ben"));

    // Ana expels Ben.
    ASSERT_NO_FATAL_FAILURE(Life("ana"));
    CGameCmdChangeMemberStatusAssoc::TInitInfo expel;
    expel.userID = ben;
    expel.userDataID = m_mainIds["ben"];
    expel.action = CGameCmdChangeMemberStatusAssoc::eExpel;
    ASSERT_EQ(Run<CGameCmdChangeMemberStatusAssoc>(expel), 0);
    EXPECT_EQ(Members("members"), std::vector<std::string>{ana});
    EXPECT_EQ(StoredText("mpBlackBoard", m_mainIds["ben"], "association"), "");

    // Ana, the last member, leaves: the association, its chat and its ranking row go.
    EXPECT_NE(Stored("assocChat", m_assocId), nullptr);
    // The chat was read successfully just before, so the null expected for it afterwards shows a
    // change made by leaving and not a chat that had never been there.
    ASSERT_EQ(Run<CGameCmdExitAssociation>(CGameCmdExitAssociation::TInitInfo()), 0);
    EXPECT_EQ(Stored("association", m_assocId), nullptr);
    EXPECT_EQ(Stored("assocChat", m_assocId), nullptr);
    EXPECT_EQ(Stored("assocRankigEntityData", m_assocId), nullptr);
    EXPECT_EQ(StoredText("mpBlackBoard", m_mainIds["ana"], "association"), "");
    ASSERT_NO_FATAL_FAILURE(EndLife("ana"));
}
} // namespace

TEST_F(AssociationE2ETest, TwoPlayersChatAndTheBackendRefusesAForgedLineAndANonMembersRead)
{
    // Ana founds an association (with its chat), starts the global chat (a new room) and writes.
    ASSERT_NO_FATAL_FAILURE(Life("ana"));
    const std::string ana = m_users["ana"];
    const std::string anaMain = m_mainIds["ana"];
    CGameCmdCreateAssociation::TInitInfo found;
    found.name = "Club Farola";
    found.motto = "Siempre a flote";
    ASSERT_EQ(Run<CGameCmdCreateAssociation>(found), 0);
    m_assocId = Assoc().GetAssociationID();
    EXPECT_NE(Stored("assocChat", m_assocId), nullptr);
    CResultWatch anaChat(Service().StartChat());
    ASSERT_TRUE(Pump(anaChat));
    ASSERT_EQ(anaChat.status, eLatentSucceeded);
    ASSERT_NE(CChatMgr::CurrentRoom(), nullptr);
    // Kept as a copy to check that Ben is put into the same room and to address the room's entity
    // directly.
    const std::string room = CChatMgr::CurrentRoom()->GetId();
    CResultWatch sent(Service().GetChatMgr()->SendChatMessage("Hola, vecinos"));
    ASSERT_TRUE(Pump(sent));
    EXPECT_EQ(sent.status, eLatentSucceeded);
    ASSERT_NO_FATAL_FAILURE(EndLife("ana"));

    // Ben joins Ana's room and reads her line.
    ASSERT_NO_FATAL_FAILURE(Life("ben"));
    CResultWatch benChat(Service().StartChat());
    ASSERT_TRUE(Pump(benChat));
    ASSERT_EQ(benChat.status, eLatentSucceeded);
    ASSERT_NE(CChatMgr::CurrentRoom(), nullptr);
    EXPECT_EQ(CChatMgr::CurrentRoom()->GetId(), room);
    const std::vector<CChatMsgData>& lines = Service().GetChatMgr()->GetMessages();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines.front().GetText(), "Hola, vecinos");
    EXPECT_EQ(lines.front().GetUserId(), ana);

    // A line put under Ana's name by Ben's client is refused; his own goes through.
    TJson stored = Stored("chat", room);
    ASSERT_NE(stored, nullptr);
    cJSON* forged = cJSON_CreateArray();
    // A chat line is an array read by position: time, shown name, text, user id, main data id. The
    // last two carry Ana's ids while the session sending it is Ben's.
    cJSON_AddItemToArray(forged, cJSON_CreateNumber(CDataServices::Now()));
    cJSON_AddItemToArray(forged, cJSON_CreateString("Ana"));
    cJSON_AddItemToArray(forged, cJSON_CreateString("te lo regalo todo"));
    cJSON_AddItemToArray(forged, cJSON_CreateString(ana.c_str()));
    cJSON_AddItemToArray(forged, cJSON_CreateString(anaMain.c_str()));
    // The stored tree takes ownership of the line and frees it with itself, so the line is not
    // deleted separately.
    cJSON_AddItemToArray(cJSON_GetObjectItem(stored.get(), "messages"), forged);
    char* body = cJSON_PrintUnformatted(stored.get());
    // Sent straight through the server client, past the chat manager, so that the refusal has to
    // come from the backend.
    CResultWatch refused(VexaServer::CVexaServer::GetInstance()->ChangeEntity("chat", room, body));
    cJSON_free(body);
    ASSERT_TRUE(Pump(refused));
    EXPECT_EQ(refused.status, eLatentFailed);
    EXPECT_EQ(refused.error, 403);
    CResultWatch own(Service().GetChatMgr()->SendChatMessage("Hola, Ana"));
    ASSERT_TRUE(Pump(own));
    EXPECT_EQ(own.status, eLatentSucceeded);
    TJson after = Stored("chat", room);
    // Ana's first line and Ben's own; a third would mean that the forged one had been stored.
    EXPECT_EQ(cJSON_GetArraySize(cJSON_GetObjectItem(after.get(), "messages")), 2);

    // Ben is no member of Ana's association: its chat is not his to read.
    struct SRead
    {
        bool fired = false;
        int code = 0;
        void OnReady(CVexaLatentObject* latent)
        {
            fired = true;
            code = latent->GetErrorCode();
        }
    } read;
    // Read by hand because Stored turns every failure into null, and here the code matters: 403
    // says that the chat exists but is closed to Ben.
    VexaServer::CVexaServer::GetInstance()->GetEntity("assocChat", m_assocId)->AddOnReadyDelegate(&read, &SRead::OnReady);
    ASSERT_TRUE(PumpUntil([&read] { return read.fired; }));
    EXPECT_EQ(read.code, 403);
    ASSERT_NO_FATAL_FAILURE(EndLife("ben"));
}
