/*
 * Starts the analytics SDK with the values it may accept later, then passes game records on to it.
 * The base class holds the order of the steps, and the virtual GA_ methods do the platform work,
 * so a subclass replaces them without touching the sequence. Init sends whatever keys and build
 * version are stored at that moment, so both must be set before it. The label tables serve both
 * the set-up lists and the lookups, which keeps the two in agreement.
 */
#include "system/MetricsMgr.h"

#include "content/PlayerDef.h"
#include "system/CommonInterface.h"
#include "system/core/VexaLogger.h"

#include <kengine/Log.h>

namespace
{
const char* const kCurrencyLabels[] = {"COINS", "DIAMONDS"};
// Indexed directly by EItemType, so the order must follow the enum: eItemMatch is 10 and picks
// "MATCH". A new enum value without a text here would leave a null pointer at the end.
const char* const kItemTypeLabels[CMetricsMgr::eNumItemTypes] = {
    "RESOURCES", "OBJECTS",  "ACCELERATORS", "POWERUPS", "CARDPACKS", "CARDS", "SAFETYBOXES", "TASK",
    "GAMEPLAY",  "PURCHASE", "MATCH",        "SHOPS",    "QUESTS",    "MISC",  "SUITCASE"};
const char* const kUniverseIds[] = {"limbo", "spanish00", "english00", "international00", "chinese00"};

// Set by the build (classes/CMakeLists.txt); empty when the build gives no keys.
#ifndef KESTROVA_GA_GAME_KEY
#define KESTROVA_GA_GAME_KEY ""
#endif
#ifndef KESTROVA_GA_SECRET_KEY
#define KESTROVA_GA_SECRET_KEY ""
#endif
} // namespace

CMetricsMgr* CMetricsMgr::ms_pInstance = nullptr;

CMetricsMgr::SKeys CMetricsMgr::GetBuildKeys()
{
    return SKeys{KESTROVA_GA_GAME_KEY, KESTROVA_GA_SECRET_KEY};
}

CMetricsMgr* CMetricsMgr::CreateAndInit(const std::string& clientVersion)
{
    CMetricsMgr* manager = new CMetricsMgr_android();
    // Must precede Init, which sends the stored version. The manager is returned even if Init
    // fails; IsOk tells the two cases apart.
    manager->SetBuildVersion(clientVersion);
    manager->Init();
    return manager;
}

CMetricsMgr::CMetricsMgr() : m_keys(GetBuildKeys())
{
    ms_pInstance = this;
}

CMetricsMgr::~CMetricsMgr()
{
    // A newer manager may have taken over the instance pointer, and destroying an older one must
    // not clear it.
    if (ms_pInstance == this)
        ms_pInstance = nullptr;
}

bool CMetricsMgr::Init()
{
    End();
    m_bOk = InitGameAnalytics();
    if (!m_bOk)
        End();
    return m_bOk;
}

bool CMetricsMgr::End()
{
    // The old state is returned, so a second call in a row gives false.
    const bool wasOk = m_bOk;
    m_bOk = false;
    return wasOk;
}

bool CMetricsMgr::InitGameAnalytics()
{
    // Without keys the SDK is never started: its set-up calls into Java would be spent for nothing.
    if (m_keys.gameKey.empty() || m_keys.secretKey.empty())
    {
        VexaLogger("DEBUG", "CMetricsMgr: this build has no analytics keys; analytics not initialised");
        return false;
    }
    GA_SetupLog(true, true);
    GA_SetupBuildVersion(m_strBuildVersion);
    std::vector<std::string> universes;
    GetUniverseIds(universes);
    // Each result is kept in its own variable and combined only at the end, so one rejected list
    // doesn't skip the later calls, GA_Initialize included.
    const bool universesOk = GA_SetupCustomDimension(GA::eDimensionUniverse, universes);
    std::vector<std::string> ranks;
    GetPremiumRankIds(ranks);
    const bool ranksOk = GA_SetupCustomDimension(GA::eDimensionSpenderRank, ranks);
    std::vector<std::string> currencies, itemTypes;
    GetAvailableResources(currencies, itemTypes);
    const bool resourcesOk = GA_SetupAvailableResources(currencies, itemTypes);
    const bool initialised = GA_Initialize(m_keys.gameKey, m_keys.secretKey);
    return universesOk && ranksOk && resourcesOk && initialised;
}

void CMetricsMgr::Signal(SGameMetric& record)
{
    // Players of this rank send nothing; the record isn't even asked to build its event.
    if (CommonInterface::GetSpenderRank() == CPlayerDef::eDevelopez)
        return;
    if (GA::Event* event = record.SaveToGA())
        GA_Signal(event);
}

void CMetricsMgr::SetUniverseDimension(const std::string& universeId)
{
    GA_SetCustomDimension(GA::eDimensionUniverse, universeId);
}

void CMetricsMgr::SetPRankDimension(const std::string& rankLabel)
{
    GA_SetCustomDimension(GA::eDimensionSpenderRank, rankLabel);
}

// The base versions do nothing and report failure, so Init on a plain CMetricsMgr ends with IsOk
// false even when keys are set.
bool CMetricsMgr::GA_Initialize(const std::string&, const std::string&)
{
    return false;
}
void CMetricsMgr::GA_SetupLog(bool, bool) {}
void CMetricsMgr::GA_SetupBuildVersion(const std::string&) {}
bool CMetricsMgr::GA_SetupAvailableResources(const std::vector<std::string>&, const std::vector<std::string>&)
{
    return false;
}
bool CMetricsMgr::GA_SetupCustomDimension(int, const std::vector<std::string>&)
{
    return false;
}
void CMetricsMgr::GA_SetCustomDimension(int, const std::string&) {}
void CMetricsMgr::GA_Signal(GA::Event*) {}

const char* CMetricsMgr::GetCurrencyLabel(int currency)
{
    return currency >= 0 && currency <= eCurrencyDiamonds ? kCurrencyLabels[currency] : "INVALID";
}

const char* CMetricsMgr::GetItemTypeLabel(int itemType)
{
    // Tested before the range check, which would turn -1 into "INVALID"; 15 does give "INVALID".
    if (itemType == eItemUnknown)
        return "UNKNOWN";
    return itemType >= 0 && itemType < eNumItemTypes ? kItemTypeLabels[itemType] : "INVALID";
}

void CMetricsMgr::GetUniverseIds(std::vector<std::string>& out)
{
    // Appends without clearing, so the caller should pass an empty list.
    out.insert(out.end(), std::begin(kUniverseIds), std::end(kUniverseIds));
}

void CMetricsMgr::GetPremiumRankIds(std::vector<std::string>& out)
{
    // The labels the player data sends when it recomputes the rank, so every value is allowed.
    for (int rank = CPlayerDef::ePlancton; rank <= CPlayerDef::eDevelopez; ++rank)
        out.push_back(CPlayerDef::GetPremiumRankLabel(rank));
}

void CMetricsMgr::GetAvailableResources(std::vector<std::string>& currencies,
                                        std::vector<std::string>& itemTypes)
{
    for (int c = eCurrencyCoins; c <= eCurrencyDiamonds; ++c)
        currencies.push_back(GetCurrencyLabel(c));
    // Starts at 0, which leaves "UNKNOWN" out of the 15 announced types, within
    // kMaxDimensionValues.
    for (int t = 0; t < eNumItemTypes; ++t)
        itemTypes.push_back(GetItemTypeLabel(t));
}
