// Players on the loopback backend over the REST client: a fresh backend per test, the game's
// entity types, the player fixture tables, one data manager and a started command manager, and
// ways to pump an answer or a command and to make a new player with a new game.
#pragma once

#include "data/GameDataMgr.h"
#include "data/GamePlayerData.h"
#include "data/MailMgrData.h"
#include "data/MainData.h"
#include "logic/GameCmdMgr.h"
#include "logic/GameRandomizer.h"
#include "server/GameService.h"
#include "server/VexaServer.h"
#include "support/LoopbackBackend.h"
#include "support/MemoryStore.h"
#include "support/ResultSpies.h"
#include "support/TablesContent.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace restplayers
{
using VexaServer::CVexaServer;

const char* const kAppId = "6a5b4c3d2e1f00998877aabb";
const std::vector<std::string> kTables = {
    "ItemDefs.json",  "ShopPackDefs.json", "SafetyBoxes.json",   "ModifierDefs.json", "PowerupDefs.json",
    "DeckDefs.json",  "LevelDefs.json",    "CardDefs.json",      "CardLevels.json",   "PlayerDefs.json",
    "teams.json",     "FormationDefs.json", "StrategyDefs.json", "PenaltyDefs.json",  "LigueDefs.json",
    "MembersLost.json", "Prestigue.json",  "DailyBonus.json",    "ProfileItems.json", "AlbumPrizes.json",
    "MatchDefs.json", "TaskDefs.json"};

struct SPlayer
{
    std::string user;
    std::string mainData;
};

class RestPlayersTest : public ::testing::Test
{
protected:
    // The client reads the tables and the backend's rules read them too (with the duel fixture's
    // "Duels.json" when they hold none: the backend reads one).
    explicit RestPlayersTest(const char* tag, std::vector<std::string> extra = {},
                             std::map<std::string, std::string> tables = testsupport::ReadFixtureTables("data/player", kTables))
        : m_backend(tag, kAppId, std::move(extra)), m_tables(std::move(tables))
    {
        std::map<std::string, std::string> design = m_tables;
        design.merge(testsupport::ReadFixtureTables("data/duel", {"Duels.json"}));
        m_backend.SetDesignTables(std::move(design));
    }

    void SetUp() override
    {
        ASSERT_TRUE(m_backend.Start());
        m_server = CVexaServer::GetInstance();
        CGameService::RegisterEntityTypes(m_server);
        m_content.reset(new testsupport::TablesContent(m_tables));
        m_mgr.reset(new CGameDataMgr());
        CGameDataMgr::TInitInfo info;
        info.store = &m_store;
        ASSERT_TRUE(m_mgr->Init(info));
        ASSERT_TRUE(m_cmds.Init(CGameCmdMgr::TInitInfo()));
        m_cmds.Start();
    }
    void TearDown() override
    {
        m_cmds.End();
        m_mgr.reset();
        CGamePlayerData::ms_PlayerEvent.Clear();
        m_content.reset();
        m_backend.Stop();
    }

    // Pumps the server client (and the commands) until the object answered, within 20 s; true
    // when it succeeded. The answer is read in its delegate: operation results may go once fired.
    bool Succeeds(CVexaLatentObject* latent)
    {
        const testsupport::SSpy spy = Pump(latent);
        if (!spy.Succeeded())
            ADD_FAILURE() << "fired " << spy.m_nFired << " status " << spy.m_nStatus << " code " << spy.m_nError;
        return spy.Succeeded();
    }
    // The same without judging: how it answered, for answers expected to fail. Each frame, as the
    // game service's: the server, the commands and the mailbox's queue (the load starts it).
    testsupport::SSpy Pump(CVexaLatentObject* latent)
    {
        testsupport::SSpy spy;
        latent->AddOnReadyDelegate(&spy, &testsupport::SSpy::OnReadyCB);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!spy.Fired() && std::chrono::steady_clock::now() < deadline)
        {
            m_server->Update();
            m_cmds.Update();
            if (CMainData* main = m_mgr->GetMainData(); main != nullptr && main->GetMailMgr() != nullptr)
                main->GetMailMgr()->Update();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        // Unanswered, it must not call back into this frame later.
        if (!spy.Fired())
            latent->RemoveOnReadyDelegate(&spy, &testsupport::SSpy::OnReadyCB);
        return spy;
    }
    // Runs until the command's result fired; true on success.
    bool RunCommand(CGameCommand::TResult* result)
    {
        if (result->IsFailed())
            return false;
        struct SDone
        {
            int status = 0;
            void OnReady(CVexaLatentObject* latent) { status = latent->IsSucceeded() ? 1 : -1; }
        } done;
        result->AddOnReadyDelegate(&done, &SDone::OnReady);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (done.status == 0 && std::chrono::steady_clock::now() < deadline)
        {
            m_server->Update();
            m_cmds.Update();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return done.status == 1;
    }

    // Logs in and reads the user, as the game's login does: the logged user's "mainDataID" is
    // his own, not the one logged in before.
    void LogIn(const std::string& device)
    {
        ASSERT_TRUE(Succeeds(m_server->Login({"internal", device, "pw-" + device})));
        ASSERT_TRUE(Succeeds(m_server->GetUserInfo(m_server->GetLoggedUserInfo().m_strId)));
    }
    // A new account on the device with a new game.
    SPlayer NewPlayer(const std::string& device)
    {
        EXPECT_TRUE(Succeeds(m_server->CreateUser({"internal", device, "pw-" + device})));
        LogIn(device);
        EXPECT_TRUE(Succeeds(m_mgr->CreateNewGameData("international03")));
        // The shared records' creations answer after the game is made.
        for (int i = 0; i < 200 && m_server->HasPendingOperations(); ++i)
        {
            m_server->Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return SPlayer{m_server->GetLoggedUserInfo().m_strId, m_mgr->GetMainDataID()};
    }
    template <class T> std::unique_ptr<T> Load(const char* type, const SPlayer& owner)
    {
        std::unique_ptr<T> record(new T());
        EXPECT_TRUE(Succeeds(m_mgr->LoadEntity(type, owner.user.c_str(), owner.mainData.c_str(), record.get())))
            << type;
        return record;
    }

    testsupport::CLoopbackBackend m_backend;
    std::map<std::string, std::string> m_tables;
    CVexaServer* m_server = nullptr;
    std::unique_ptr<testsupport::TablesContent> m_content;
    CGameRandomizer m_randomizer;
    MemoryStore m_store;
    std::unique_ptr<CGameDataMgr> m_mgr;
    CGameCmdMgr m_cmds;
};
} // namespace restplayers
