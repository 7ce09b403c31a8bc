/*
 * Keeps one rule record per ad zone in a map and answers from it whether an ad may be shown.
 * ApplyConfiguration fills the records through the setters, AddHit counts occasions, and ShowAd
 * checks the rules again before it calls the bridge and restarts the counts. Update has to run
 * each frame, since it drives both the pause between any two ads and the periodic availability
 * check. The bridge's answers arrive in static functions, which find the object through
 * ms_pInstance, set by a successful Init and cleared by End. End also drops the zones, so a
 * manager that is initialised again needs its configuration applied again.
 */
#include "system/AdsMgr.h"

#include "server/VexaServer.h"
#include "server/VexaUserDefaults.h"
#include "system/Ads.h"
#include "system/CommonInterface.h"
#include "system/core/JsonNumbers.h"
#include "system/core/VexaLogger.h"

#include <kengine/MessageBox.h>

#include <cstdio>

namespace
{
struct SZone
{
    const char* id;
    const char* label;
    const char* keyPrefix;
};

// Indexed by EAdZone, so the rows must stay in the order of the enum's values: row 5 is eZoneKeys,
// although the configuration applies that zone last.
const SZone kZones[AdType::eNumZones] = {
    {"match", "MATCH", "Ad_AfterMatch_"},  {"puTeam", "TEAM POWERUP", "Ad_PuTeam_"},
    {"tickets", "TICKETS", "Ad_Tickets_"}, {"accelerator", "ACCELERATE", "Ad_Accelerator_"},
    {"", "RECOVER", "Ad_Recovery_"},       {"keys", "KEYS", "Ad_Keys_"},
    {"heal", "HEAL", "Ad_Heal_"},
};

// The order in which the configuration is applied.
const AdType::EAdZone kConfigOrder[] = {AdType::eZoneMatch,       AdType::eZonePuTeam,   AdType::eZoneTickets,
                                        AdType::eZoneAccelerator, AdType::eZoneRecovery, AdType::eZoneHeal,
                                        AdType::eZoneKeys};

const char* const kTimeShownKey = "timeShownAd";
} // namespace

const char* AdType::GetZoneLabel(int zone)
{
    return zone >= 0 && zone < eNumZones ? kZones[zone].label : "INVALID";
}

const char* const AdsMgr::ID_INTERSTITIAL = "defaultZone";
const char* const AdsMgr::ID_REWARDED = "rewardedVideoZone";
const float AdsMgr::TIME_TO_CHECK_AD_AVAILABLE = 60.0f;
AdsMgr* AdsMgr::ms_pInstance = nullptr;

// End calls into the bridge to detach the callbacks, so after a successful Init the bridge must
// still exist here, unless End was called before.
AdsMgr::~AdsMgr()
{
    End();
    if (ms_pInstance == this)
        ms_pInstance = nullptr;
}

namespace
{
// Made once: the check runs every minute on frames that are otherwise idle.
const std::string& RewardedId()
{
    static const std::string id(AdsMgr::ID_REWARDED);
    return id;
}
} // namespace

// Starting again first ends the earlier run, which detaches the old bridge and drops its zones.
// After a failure the manager has no bridge, and IsValid answers false.
bool AdsMgr::Init(Ads* bridge)
{
    End();
    m_bValid = bridge != nullptr && bridge->IsOk();
    if (m_bValid)
    {
        m_pBridge = bridge;
        bridge->SetAdAvailableCallback(&AdsMgr::OnAdAvailable);
        bridge->SetAdWillCloseCallback(&AdsMgr::OnAdWillClose);
        bridge->SetAdRewardedCallback(&AdsMgr::OnAdRewarded);
        // A full period is loaded, so Update makes its first check a minute from now. The global
        // timer starts at zero, so the pause between any two ads also counts from Init.
        m_fCheckTimer = TIME_TO_CHECK_AD_AVAILABLE;
        m_fGlobalTimer = 0.0f;
        RewardedId(); // made here, not on the frame of the first check
        ms_pInstance = this;
    }
    else
    {
        // The setters create zones even on a manager that is not valid, and End returns early in
        // that state, so zones registered before a failed Init are dropped here.
        dispose();
    }
    return m_bValid;
}

// Does nothing unless Init succeeded. The global interval and the user defaults are kept for a
// later Init.
void AdsMgr::End()
{
    if (!m_bValid)
        return;
    dispose();
    m_bValid = false;
    m_pendingRewards = 0;
    if (m_pBridge != nullptr)
    {
        m_pBridge->SetAdAvailableCallback(nullptr);
        m_pBridge->SetAdWillCloseCallback(nullptr);
        m_pBridge->SetAdRewardedCallback(nullptr);
    }
    m_pBridge = nullptr;
    // Another manager may have been initialised since and taken the pointer over; its registration
    // is left alone.
    if (ms_pInstance == this)
        ms_pInstance = nullptr;
}

void AdsMgr::Update(float dt)
{
    m_fGlobalTimer += dt;
    // The time beyond the period is dropped, not carried over: with 0.5 s left, a frame of 2 s
    // makes one check and loads 60 s again, and a frame of several minutes still makes one check.
    if (m_fCheckTimer - dt <= 0.0f)
    {
        m_fCheckTimer = TIME_TO_CHECK_AD_AVAILABLE;
        if (m_pBridge != nullptr)
            m_pBridge->CheckAdAvailable(RewardedId());
    }
    else
    {
        m_fCheckTimer -= dt;
    }
}

// The setters' way to a zone: a missing one is created, inactive and without rules. The message
// appears only when the manager is not valid and the caller gave its name; the zone is returned in
// either case, so callers don't test for null.
AdInfo* AdsMgr::_setter(AdType::EAdZone zone, const char* function, int line)
{
    if (!m_bValid && function != nullptr)
    {
        char text[256];
        std::snprintf(text, sizeof(text), "%s function:%s line:%d", "AdsMgr.cpp", function, line);
        kengine::MessageBox(text, "Assert error");
    }
    return getOrCreate(getIdAdZone(zone));
}

void AdsMgr::SetTimeInterval(AdType::EAdZone zone, float seconds)
{
    AdInfo* info = _setter(zone, "SetTimeInterval", 57);
    // The flag switches the rule on. isAdAvailable ignores a value whose flag is not set, so the
    // setters for time, hits, session and level write both.
    info->flags |= AdInfo::eRuleTime;
    info->secondsBetweenAds = seconds;
}

void AdsMgr::SetHitsInterval(AdType::EAdZone zone, int count)
{
    AdInfo* info = _setter(zone, nullptr, 0);
    info->flags |= AdInfo::eRuleHits;
    info->hits.SetRange(count, count);
    info->hits.calc();
}

void AdsMgr::SetHitsInterval(AdType::EAdZone zone, int minimum, int maximum)
{
    AdInfo* info = _setter(zone, nullptr, 0);
    info->flags |= AdInfo::eRuleHits;
    info->hits.SetRange(minimum, maximum);
    // The number of hits needed is settled here, when the rule is set; ShowAd restarts the count
    // but does not call calc.
    info->hits.calc();
}

void AdsMgr::SetMinSession(AdType::EAdZone zone, int count)
{
    AdInfo* info = _setter(zone, nullptr, 0);
    info->flags |= AdInfo::eRuleSession;
    info->minSession = count;
}

void AdsMgr::SetMinLevel(AdType::EAdZone zone, int level)
{
    AdInfo* info = _setter(zone, nullptr, 0);
    info->flags |= AdInfo::eRuleLevel;
    info->minLevel = level;
}

void AdsMgr::SetAdType(AdType::EAdZone zone, AdType::EAdType type)
{
    _setter(zone, nullptr, 0)->type = type;
}

// Unlike the other setters this one does not create the zone, so on an unregistered zone it has no
// effect and must come after one that does.
void AdsMgr::SetActive(AdType::EAdZone zone, bool on)
{
    if (AdInfo* info = _zone(zone))
        info->active = on;
}

bool AdsMgr::IsAdAvailable(AdType::EAdZone zone)
{
    const AdInfo* info = _zone(zone);
    return info != nullptr && isAdAvailable(*info);
}

// True when the hit was counted, which takes a registered, active zone with the hits rule on. The
// count may run past the number needed, as isAdAvailable compares with >=.
bool AdsMgr::AddHit(AdType::EAdZone zone)
{
    AdInfo* info = _zone(zone);
    if (info == nullptr || !info->active || !testFlags(*info, AdInfo::eRuleHits))
        return false;
    ++info->hitsCounted;
    return true;
}

void AdsMgr::ShowAd(AdType::EAdZone zone)
{
    AdInfo* info = _zone(zone);
    if (info == nullptr || m_pBridge == nullptr || !isAdAvailable(*info))
        return;
    const bool rewarded = info->type == AdType::eRewarded;
    // Raised before the bridge is called, so that a reward reported from within ShowAd already
    // finds a show waiting and isn't dropped.
    if (rewarded)
        ++m_pendingRewards;
    m_pBridge->ShowAd(getIdAdType(info->type));
    // Asks about the next video at once instead of waiting up to a minute for Update's check.
    if (rewarded)
        m_pBridge->CheckAdAvailable(RewardedId());
    info->hitsCounted = 0;
    int now = 0;
    // The show time is stored in server time, the same clock isAdAvailable reads, and only for a
    // zone that has a pause of its own.
    if (info->secondsBetweenAds > 0.0f && m_pUserDefaults != nullptr && _serverTime(now))
        m_pUserDefaults->SetValueForKey(_timeKey(*info).c_str(), now);
    // Shared by the zones: showing an ad in one starts the global pause for the others too.
    m_fGlobalTimer = 0.0f;
}

// Collects the rules that hold as bits and compares them with the bits switched on. The global
// pause, the active switch and, for a rewarded zone, a video ready at the bridge are required
// whatever the flags say.
bool AdsMgr::isAdAvailable(const AdInfo& info)
{
    if (m_fGlobalTimer < m_fGlobalSecondsBetweenAds || !info.active)
        return false;
    if (info.type == AdType::eRewarded && (m_pBridge == nullptr || !m_pBridge->IsAdAvailable()))
        return false;
    int satisfied = 0;
    if (testFlags(info, AdInfo::eRuleTime))
    {
        // A zone with no stored time reads 0, so the time since the last show is the whole
        // timestamp. With 1000 stored and a pause of 60, the rule fails at 1050 and holds from
        // 1060 on.
        const int shown =
            m_pUserDefaults != nullptr ? m_pUserDefaults->GetIntegerForKey(_timeKey(info).c_str(), 0) : 0;
        int now = 0;
        // Without a server clock the pause cannot be measured: the rule stays unsatisfied.
        if (_serverTime(now) && static_cast<float>(now - shown) >= info.secondsBetweenAds)
            satisfied |= AdInfo::eRuleTime;
    }
    if (testFlags(info, AdInfo::eRuleHits) && info.hitsCounted >= info.hits.GetValue())
        satisfied |= AdInfo::eRuleHits;
    if (testFlags(info, AdInfo::eRuleLevel) && CommonInterface::GetCurrentLevel() >= info.minLevel)
        satisfied |= AdInfo::eRuleLevel;
    if (testFlags(info, AdInfo::eRuleSession) && CommonInterface::GetCurrentSession() >= info.minSession)
        satisfied |= AdInfo::eRuleSession;
    // All rules switched on must hold. With the four on, flags is 15; if just the hits are
    // missing, satisfied is 14 and the answer is false. With no rule on, 0 equals 0 and the zone
    // is available.
    return (info.flags & satisfied) == info.flags;
}

void AdsMgr::ApplyConfiguration(const TVariableLookup& lookup)
{
    auto integer = [&lookup](const std::string& key)
    {
        double value = 1.0;
        // The value is set to 1 again because a lookup that answers false may already have written
        // to it. An empty function counts as a missing key.
        if (!lookup || !lookup(key, value))
            value = 1.0;
        // A server's text: "1e300" is the largest count, never a conversion out of range.
        return JsonNumbers::SaturateInt(value);
    };
    auto seconds = [&lookup](const std::string& key)
    {
        double value = 1.0;
        if (!lookup || !lookup(key, value))
            value = 1.0;
        return JsonNumbers::SaturateFloat(value);
    };
    for (AdType::EAdZone zone : kConfigOrder)
    {
        // The prefix completes each key, for example "Ad_Keys_" gives "Ad_Keys_Hits_Before_Ad".
        const std::string prefix = kZones[zone].keyPrefix;
        SetMinSession(zone, integer(prefix + "No_Ads_Before_Session"));
        SetMinLevel(zone, integer(prefix + "No_Ads_Before_Level"));
        if (zone == AdType::eZoneMatch)
        {
            // The match zone's keys differ from the others': "ads" is in lower case here, and its
            // hits are read from "Matches_Before_Ad". A key spelled differently from the
            // configuration silently counts as 1.
            SetTimeInterval(zone, seconds(prefix + "Seconds_Between_ads"));
            SetHitsInterval(zone, integer(prefix + "Matches_Before_Ad"));
        }
        else
        {
            SetHitsInterval(zone, integer(prefix + "Hits_Before_Ad"));
            SetTimeInterval(zone, seconds(prefix + "Seconds_Between_Ads"));
        }
        // Works because the setters above have already created the zone.
        SetActive(zone, true);
        SetAdType(zone, zone == AdType::eZoneMatch ? AdType::eInterstitial : AdType::eRewarded);
    }
    SetGlobalTimeInterval(seconds("Ad_Global_Seconds_Between_Ads"));
}

std::string AdsMgr::getIdAdZone(int zone)
{
    return zone >= 0 && zone < AdType::eNumZones ? kZones[zone].id : "";
}

const char* AdsMgr::getIdAdType(AdType::EAdType type)
{
    return type == AdType::eRewarded ? ID_REWARDED : ID_INTERSTITIAL;
}

// The pointer leads into the map and stays good until dispose clears it, which End and a repeated
// Init do.
AdInfo* AdsMgr::find(const std::string& zoneId)
{
    if (m_zones.empty())
        return nullptr;
    auto it = m_zones.find(zoneId);
    return it != m_zones.end() ? &it->second : nullptr;
}

AdInfo* AdsMgr::getOrCreate(const std::string& zoneId)
{
    AdInfo& info = m_zones[zoneId];
    info.zoneId = zoneId;
    return &info;
}

std::string AdsMgr::_timeKey(const AdInfo& info)
{
    // For the match zone this gives "timeShownAdmatch". Changing a zone's id or the prefix loses
    // the times already stored on devices.
    return kTimeShownKey + info.zoneId;
}

// Answers false and leaves out untouched when there is no server object.
bool AdsMgr::_serverTime(int& out) const
{
    VexaServer::CVexaServer* server = VexaServer::CVexaServer::GetInstance();
    if (server == nullptr)
        return false;
    out = server->GetCurrentTimestamp();
    return true;
}

void AdsMgr::OnAdAvailable()
{
    if (ms_pInstance != nullptr)
        ms_pInstance->m_events.eOnAdAvailable(ms_pInstance);
}

void AdsMgr::OnAdWillClose()
{
    if (ms_pInstance != nullptr)
        ms_pInstance->m_events.eOnAdWillClose(ms_pInstance);
}

void AdsMgr::OnAdRewarded()
{
    if (ms_pInstance == nullptr)
        return;
    // One reward per video shown: a second answer, or one nobody asked for, grants nothing.
    if (ms_pInstance->m_pendingRewards <= 0)
    {
        VexaLogger("WARN", "AdsMgr: a reward without a video being shown, dropped");
        return;
    }
    // Lowered before the event, so a handler that reads GetPendingRewards or shows another ad
    // works with the current count.
    --ms_pInstance->m_pendingRewards;
    ms_pInstance->m_events.eOnAdRewarded(ms_pInstance);
}
