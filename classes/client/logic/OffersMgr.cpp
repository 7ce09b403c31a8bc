/*
 * Asks the storage for the offers open at the current time, parses the reply and answers lookups
 * by scanning one flat list. Init starts the query and returns the shared m_result;
 * OnOffersReadyCB resolves it later, while the two early exits resolve it before Init returns.
 * m_offers ends with a copy of m_gameOffers, so each rebuild calls _KeepGameOffers first, to save
 * edits made in that tail, and then _SetLoadedOffers. Lookups test the time window again because
 * an offer can expire after it was loaded.
 */
#include "logic/OffersMgr.h"

#include <algorithm>

#include "data/DataServices.h"
#include "data/GameDataMgr.h"
#include "server/VexaServer.h"
#include "server/VexaStorageMgr.h"
#include "system/GlobalConfig.h"
#include "system/core/JsonNumbers.h"
#include "system/core/VexaLogger.h"

#include <cjson/cJSON.h>

COffersMgr::TClock COffersMgr::ms_clock;

COffersMgr::~COffersMgr()
{
    End();
}

int64_t COffersMgr::_Now()
{
    // A clock given to SetClock wins over the server. With neither, the time is 0, and no offer
    // with a start time of 0 or later is active.
    if (ms_clock)
        return ms_clock();
    VexaServer::CVexaServer* server = CDataServices::GetServer();
    return server != nullptr ? server->GetCurrentTimestamp() : 0;
}

void COffersMgr::End()
{
    // The delegate goes first, so a late answer to an abandoned query cannot reach this object
    // after a new Init or its destruction.
    if (m_pQuery != nullptr)
        m_pQuery->RemoveOnReadyDelegatesOf(this);
    m_pQuery = nullptr;
    // A load cut short (a new Init, a universe change, the end) answers whoever waits on it:
    // nothing waits for ever.
    if (m_result.IsPending())
        m_result.Resolve(false, -1);
    m_result.End();
}

CVexaLatentResult* COffersMgr::Init(CVexaStorageMgr* storage, const std::string& universe)
{
    End();
    m_result.Init();
    if (universe == "limbo")
    {
        // The list is left as it was; only the result is answered.
        m_result.Resolve(true);
        return &m_result;
    }
    if (storage == nullptr)
    {
        m_result.Resolve(false, -1);
        return &m_result;
    }
    // Milliseconds: the seconds followed by "000".
    const unsigned long long nowMs = static_cast<unsigned long long>(_Now()) * 1000ULL;
    VexaServer::TQueryBuilder query = CGameDataMgr::TDataQuery::OffersQuery();
    query.Field("startTime", VexaServer::TQueryBuilder::TSelector()._Add(
                                 "$lt:", VexaServer::TQueryBuilder::TValue(nowMs)));
    query.Field("endTime",
                VexaServer::TQueryBuilder::TSelector().GT(VexaServer::TQueryBuilder::TValue(nowMs)));
    const int limit = CGlobalConfig::GetInstance()->GetAppConfig().m_gameSettings.m_maxSimultaneousOffers;
    TVexaLatentResult<std::string>* found =
        storage->FindEntities("offer", query.GetText(), 0, limit, "itemId", "ASC");
    // Kept before the delegate is added: the callback sets it to null, and the reverse order would
    // leave a finished query here if the delegate ran at once.
    m_pQuery = found;
    found->AddOnReadyDelegate(this, &COffersMgr::OnOffersReadyCB);
    return &m_result;
}

bool COffersMgr::ParseOffers(const std::string& text, std::vector<SOffer>& out)
{
    cJSON* root = cJSON_Parse(text.c_str());
    if (root == nullptr || !cJSON_IsArray(root))
    {
        // Reached with a null root for unreadable text too; cJSON_Delete accepts null.
        cJSON_Delete(root);
        return false;
    }
    const cJSON* element = nullptr;
    cJSON_ArrayForEach(element, root)
    {
        if (!cJSON_IsObject(element))
            continue;
        SOffer offer;
        // Numbers out of range read as 0: the offer is then never active.
        int number = 0;
        const cJSON* v = cJSON_GetObjectItem(element, "itemId");
        offer.itemId = JsonNumbers::ReadInt(v, number) ? number : 0;
        v = cJSON_GetObjectItem(element, "offerPrice");
        offer.offerPrice = JsonNumbers::ReadInt(v, number) ? number : 0;
        int64_t millis = 0; // the backend's times are milliseconds
        v = cJSON_GetObjectItem(element, "startTime");
        // Whole seconds, the fraction dropped: 1500999 ms becomes 1500.
        offer.startTime = JsonNumbers::ReadInt64(v, millis) ? millis / 1000 : 0;
        v = cJSON_GetObjectItem(element, "endTime");
        offer.endTime = JsonNumbers::ReadInt64(v, millis) ? millis / 1000 : 0;
        v = cJSON_GetObjectItem(element, "universe");
        offer.universe = cJSON_IsString(v) ? v->valuestring : "";
        out.push_back(offer);
    }
    cJSON_Delete(root);
    return true;
}

void COffersMgr::OnOffersReadyCB(CVexaLatentObject* latent)
{
    // Cleared before m_result is resolved, so a listener that calls Init or End does not touch the
    // finished query.
    m_pQuery = nullptr;
    if (latent->IsSucceeded())
    {
        std::vector<SOffer> offers;
        // Text that is not an array falls through to the failure below, and the previous list
        // stays.
        if (ParseOffers(static_cast<TVexaLatentResult<std::string>*>(latent)->GetResult(), offers))
        {
            _KeepGameOffers();
            _SetLoadedOffers(std::move(offers));
            m_result.Resolve(true);
            return;
        }
    }
    else if (latent->GetErrorCode() == 204)
    {
        // Code 204 counts as an empty answer: the loaded offers go, the game's own stay and the
        // load succeeds.
        _KeepGameOffers();
        _SetLoadedOffers({});
        m_result.Resolve(true);
        return;
    }
    VexaLogger("ERROR", "COffersMgr:: Error al leer las entidades de ofertas.");
    m_result.Resolve(false, -1);
}

void COffersMgr::AddOffer(const SOffer& offer)
{
    _KeepGameOffers();
    // Must run before m_gameOffers changes size, since that size marks where the tail starts. With
    // 5 offers of which 2 are the game's own, the first 3 are copied.
    std::vector<SOffer> loaded(m_offers.begin(), m_offers.end() - m_gameOffers.size());
    auto sameItem = [&offer](const SOffer& o) { return o.itemId == offer.itemId; };
    m_gameOffers.erase(std::remove_if(m_gameOffers.begin(), m_gameOffers.end(), sameItem),
                       m_gameOffers.end());
    m_gameOffers.push_back(offer);
    _SetLoadedOffers(std::move(loaded));
}

void COffersMgr::_KeepGameOffers()
{
    // Needs m_gameOffers to have the same size and order as the tail, which holds from one
    // _SetLoadedOffers to the next.
    std::copy(m_offers.end() - static_cast<std::ptrdiff_t>(m_gameOffers.size()), m_offers.end(), m_gameOffers.begin());
}

void COffersMgr::_SetLoadedOffers(std::vector<SOffer> loaded)
{
    m_offers = std::move(loaded);
    m_offers.insert(m_offers.end(), m_gameOffers.begin(), m_gameOffers.end());
}

const COffersMgr::SOffer* COffersMgr::GetOfferForItem(int itemId) const
{
    const int64_t now = _Now();
    // The first active match wins, and loaded offers come first, so one hides the game's own offer
    // for the same item. The pointer is into m_offers and is invalid after the next load or
    // AddOffer.
    for (const SOffer& offer : m_offers)
    {
        if (offer.itemId == itemId && _IsActive(offer, now))
            return &offer;
    }
    return nullptr;
}

COffersMgr::SOffer* COffersMgr::GetOfferForItemModif(int itemId)
{
    return const_cast<SOffer*>(static_cast<const COffersMgr*>(this)->GetOfferForItem(itemId));
}

int COffersMgr::GetNumOffers() const
{
    const int64_t now = _Now();
    int count = 0;
    for (const SOffer& offer : m_offers)
        count += _IsActive(offer, now) ? 1 : 0;
    return count;
}

int COffersMgr::GetNumOffersByCategory(CItemDef::ECategory category) const
{
    const int64_t now = _Now();
    int count = 0;
    for (const SOffer& offer : m_offers)
    {
        if (!_IsActive(offer, now))
            continue;
        // The cast gives null for other kinds of definition, so an offer on a single item is not
        // counted in any category.
        const CShopPackDef* pack =
            dynamic_cast<const CShopPackDef*>(CDataServices::FindDefinition(offer.itemId));
        if (pack != nullptr && pack->GetCategory() == category)
            ++count;
    }
    return count;
}
