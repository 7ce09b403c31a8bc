// What the duel tests share: a new game on the local emulated backend (AssociationTest) with the
// duel tables of tests/fixtures/data/duel, a game world (its championship manager holds the duel
// manager), the player's duel state, rivals' records stored as their owners wrote them, and a
// command runner that copies the command's result.
#pragma once

#include "AssociationTestSupport.h"

#include "data/DuelMgrData.h"
#include "logic/ChampionshipMgr.h"
#include "logic/DuelMgr.h"
#include "logic/GameWorld.h"
#include "logic/commands/GameCmdDuel.h"
#include "server/VexaStorageMgr.h"

#include <functional>
#include <memory>
#include <string>

namespace datatest
{
class DuelTest : public AssociationTest
{
protected:
    std::map<std::string, std::string> ExtraTables() const override
    {
        return testsupport::ReadFixtureTables("data/duel", {"Duels.json", "LigueDefs.json"});
    }
    void SetUp() override
    {
        AssociationTest::SetUp();
        m_server->RegisterEntityType(CDuelReportData::kEntityType, false, false);
        m_world = std::make_unique<CGameWorld>();
        ASSERT_TRUE(m_world->Init(CGameObject::TInitInfoBase(nullptr, m_mgr->GetGameWorldData())));
        ASSERT_NE(CDuelMgr::GetInstance(), nullptr);
    }
    void TearDown() override
    {
        m_world.reset();
        AssociationTest::TearDown();
    }
    CDuelMgrData& Duels() { return *CDuelMgrData::GetPlayers(); }

    // Runs the command to its end; its code in *code, its result handed to copy while it lives.
    template <typename T>
    bool RunCmd(const CGameCommand::TInitInfoBase& info, int* code = nullptr,
                std::function<void(const CGameCommand::TCmdResultBase*)> copy = nullptr)
    {
        testsupport::SSpy spy;
        spy.m_copy = [&copy](CVexaLatentObject* latent) {
            auto* result = dynamic_cast<CGameCommand::TResult*>(latent);
            if (copy && result != nullptr && latent->IsSucceeded())
                copy(result->GetResult());
        };
        m_cmds.RunCommand<T>(info)->AddOnReadyDelegate(&spy, &testsupport::SSpy::OnReadyCB);
        for (int i = 0; i < 400 && !spy.Fired(); ++i)
        {
            m_server->Update();
            m_cmds.Update();
        }
        if (code != nullptr)
            *code = spy.m_nError;
        return spy.Succeeded();
    }
    // A pending duel against the rival "user-<name>" (main-data id "md-user-<name>").
    CDuelData* Offer(int type = CDuelData::eDuelRecommended, int quality = 400, int jackpot = 60, int revengeId = -1,
                     const std::string& rival = "user-r")
    {
        CDuelData::TDDInitInfo info;
        info.defID = CDuelData::GetDuelDef()->GetID();
        info.duelType = type;
        info.rivalUserId = rival;
        info.rivalDataId = DataOf(rival);
        info.rivalQuality = quality;
        info.rivalJackpot = jackpot;
        info.revengeId = revengeId;
        return Duels().InstanceNewDuel(info);
    }
    // A report of an attack on the player, as the backend answers it (its creator in "userID").
    CDuelReportData* Report(const std::string& rewards, const std::string& attacker = "user-r",
                            const std::string& creator = "", const std::string& id = "rep-1", int duelTS = -1)
    {
        CDuelReportData* report = new CDuelReportData();
        EXPECT_TRUE(CVexaStorageMgr::LoadObjectFromText(*report, CGameObjectData::kTransientOwner,
                                                        ReportText(rewards, attacker, creator, id, duelTS)));
        Duels().AddDuelReportBack(report);
        return report;
    }
    std::string ReportText(const std::string& rewards, const std::string& attacker = "user-r",
                           const std::string& creator = "", const std::string& id = "rep-1", int duelTS = -1) const
    {
        return "{\"id\":\"" + id + "\",\"userID\":\"" + (creator.empty() ? attacker : creator) + "\",\"localID\":\"" +
               attacker + "\",\"localNick\":\"Nick " + attacker + "\",\"visitorID\":\"" + m_user +
               "\",\"duelTS\":" + std::to_string(duelTS < 0 ? Now() : duelTS) +
               ",\"localResult\":2,\"visitorResult\":1,\"rewards\":" + rewards + "}";
    }

    std::unique_ptr<CGameWorld> m_world;
};
} // namespace datatest
