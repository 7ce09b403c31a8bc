/*
 * Sets up a logged-in player on an emulated backend and answers that backend's offer searches from
 * a list the tests fill. GameTest::SetUp prepares the server before handing it to the data
 * services, then creates and logs in the user and leaves a manager that the derived fixture still
 * has to initialise. Offer times are compared with m_nowMs, which starts at the same instant as
 * the server's fixed clock; searches for other types go to the base server.
 */
#include "GameTestSupport.h"

#include "data/DataServices.h"
#include "system/GlobalConfig.h"

namespace gametest
{
void COfferServer::AddOffer(int item, int price, long long startSec, long long endSec, const char* universe)
{
    const std::string body =
        "{\"itemId\":" + std::to_string(item) + ",\"offerPrice\":" + std::to_string(price) +
        ",\"startTime\":" + std::to_string(startSec * 1000) +
        ",\"endTime\":" + std::to_string(endSec * 1000) + ",\"universe\":\"" + universe + "\"}";
    m_offers.push_back(SStoredOffer{startSec * 1000, endSec * 1000, body});
}

void COfferServer::_DoFindEntities(TOpId op, bool occ, const std::string& type, const std::string& query,
                                   int page, int size, const std::string& orderField,
                                   const std::string& order)
{
    if (type != "offer")
    {
        datatest::CVersionedServer::_DoFindEntities(op, occ, type, query, page, size, orderField, order);
        return;
    }
    ++m_finds;
    if (m_garbage)
    {
        // Reported as a success, so only the parsing of the text can make the load fail.
        _OnFindEntitiesCB(op, true, "<html>", 0);
        return;
    }
    std::string reply = "[";
    bool any = false;
    for (const SStoredOffer& offer : m_offers)
    {
        // Both ends are exclusive: an offer starting at second 1700000000 is not yet active at the
        // initial m_nowMs. The query and the page are ignored.
        if (!(offer.startMs < m_nowMs && m_nowMs < offer.endMs))
            continue;
        reply += (any ? "," : "") + offer.body;
        any = true;
    }
    reply += "]";
    if (any)
        _OnFindEntitiesCB(op, true, reply, 0);
    else
        _OnFindEntitiesCB(op, false, std::string(), 204);
}

void GameTest::SetUp()
{
    VexaServer::CVexaServer::SetClock([] { return int64_t(1700000000); });
    CGlobalConfig::GetInstance()->GetAppConfig().m_gameSettings.m_universeFussion = false;
    // Server() casts m_server down to COfferServer, so the object made here must be of that type.
    m_server = std::make_unique<COfferServer>();
    Server().m_nowMs = 1700000000LL * 1000;
    // Entities go to the local emulated backend itself: the records here keep no version.
    m_server->m_plain = true;
    VexaServer::SServerConfig config;
    config.m_nType = 3;
    ASSERT_TRUE(m_server->Init(config));
    m_server->SetUserDefaults(&m_defaults);
    for (const char* type :
         {"mainData", "sharedProfile", "sharedTeam", "mpBlackBoard", "rankingEntity", "offer"})
        m_server->RegisterEntityType(type, true, false);
    CDataServices::SetServer(m_server.get());
    ASSERT_TRUE(Settle(m_server->CreateUser({"internal", "device-a", "pw"})));
    ASSERT_TRUE(Settle(m_server->Login({"internal", "device-a", ""})));
    m_user = m_server->GetLoggedUserInfo().m_strId;
    ASSERT_FALSE(m_user.empty());
    m_defs = std::make_unique<datatest::CDefinitionTable>();
    m_mgr = std::make_unique<CGameDataMgr>();
}
} // namespace gametest
