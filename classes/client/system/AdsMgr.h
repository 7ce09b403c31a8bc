// Decides, per ad zone, whether an ad may be shown now: a pause between any two ads, a pause
// per zone, a number of occasions (hits) between ads, a minimum player level and session
// count. The rules come from the app configuration's ads variables.
#pragma once

#include "system/core/Random.h"
#include "system/core/VexaEvent.h"

#include <functional>
#include <map>
#include <string>

class Ads;
class CVexaUserDefaults;

namespace AdType
{
enum EAdZone
{
    eZoneMatch = 0,
    eZonePuTeam = 1,
    eZoneTickets = 2,
    eZoneAccelerator = 3,
    eZoneRecovery = 4,
    eZoneKeys = 5,
    eZoneHeal = 6,
    eNumZones = 7,
};

enum EAdType
{
    eInterstitial = 0,
    eRewarded = 1,
};

// The analytics label of a zone; "INVALID" outside 0 to 6.
const char* GetZoneLabel(int zone);
} // namespace AdType

struct AdInfo
{
    enum ERule
    {
        eRuleHits = 1,
        eRuleSession = 2,
        eRuleTime = 4,
        eRuleLevel = 8,
    };

    std::string zoneId;
    AdType::EAdType type = AdType::eInterstitial;
    bool active = false;
    int flags = 0;
    float secondsBetweenAds = 0.0f;
    RandomRange<int> hits;
    int hitsCounted = 0;
    int minLevel = 0;
    int minSession = 0;
};

class AdsMgr
{
public:
    struct TEvents
    {
        TVexaEvent<AdsMgr> eOnAdAvailable;
        TVexaEvent<AdsMgr> eOnAdWillClose;
        TVexaEvent<AdsMgr> eOnAdRewarded;
    };

    static const char* const ID_INTERSTITIAL; // "defaultZone"
    static const char* const ID_REWARDED;     // "rewardedVideoZone"
    static const float TIME_TO_CHECK_AD_AVAILABLE;

    static AdsMgr* GetInstance() { return ms_pInstance; }

    AdsMgr() = default;
    ~AdsMgr();
    AdsMgr(const AdsMgr&) = delete;
    AdsMgr& operator=(const AdsMgr&) = delete;

    // The bridge is not owned. False (and no zone) without a bridge that answers IsOk.
    bool Init(Ads* bridge);
    void End();
    bool IsValid() const { return m_bValid; }
    // The platform preferences that keep each zone's last show time (not owned; may be null).
    void SetUserDefaults(CVexaUserDefaults* defaults) { m_pUserDefaults = defaults; }

    void Update(float dt);

    void SetGlobalTimeInterval(float seconds) { m_fGlobalSecondsBetweenAds = seconds; }
    float GetGlobalTimeInterval() const { return m_fGlobalSecondsBetweenAds; }
    void SetTimeInterval(AdType::EAdZone zone, float seconds);
    void SetHitsInterval(AdType::EAdZone zone, int count);
    // Draws the hits needed in [minimum, maximum): the maximum itself is never drawn.
    void SetHitsInterval(AdType::EAdZone zone, int minimum, int maximum);
    void SetMinSession(AdType::EAdZone zone, int count);
    void SetMinLevel(AdType::EAdZone zone, int level);
    void SetAdType(AdType::EAdZone zone, AdType::EAdType type);
    void SetActive(AdType::EAdZone zone, bool on);

    bool IsAdAvailable(AdType::EAdZone zone);
    bool AddHit(AdType::EAdZone zone);
    // A rewarded zone's show waits for one reward; OnAdRewarded passes on one per show waiting.
    void ShowAd(AdType::EAdZone zone);
    int GetPendingRewards() const { return m_pendingRewards; }

    // The ads variables of the app configuration: lookup(key, out) answers false for a missing
    // key, which counts as 1.
    using TVariableLookup = std::function<bool(const std::string& key, double& out)>;
    void ApplyConfiguration(const TVariableLookup& lookup);

    static std::string getIdAdZone(int zone);
    static const char* getIdAdType(AdType::EAdType type);
    AdInfo* find(const std::string& zoneId);
    bool isAdRegistered(const std::string& zoneId) { return find(zoneId) != nullptr; }
    AdInfo* getOrCreate(const std::string& zoneId);
    static bool testFlags(const AdInfo& info, int flag) { return (info.flags & flag) != 0; }
    void dispose() { m_zones.clear(); }

    static void OnAdAvailable();
    static void OnAdWillClose();
    static void OnAdRewarded();

    TEvents m_events;

    float GetGlobalTimer() const { return m_fGlobalTimer; }
    float GetCheckTimer() const { return m_fCheckTimer; }
    size_t GetNumZones() const { return m_zones.size(); }

private:
    bool isAdAvailable(const AdInfo& info);
    AdInfo* _zone(AdType::EAdZone zone) { return find(getIdAdZone(zone)); }
    AdInfo* _setter(AdType::EAdZone zone, const char* function, int line);
    static std::string _timeKey(const AdInfo& info);
    bool _serverTime(int& out) const;

    bool m_bValid = false;
    std::map<std::string, AdInfo> m_zones;
    Ads* m_pBridge = nullptr;
    CVexaUserDefaults* m_pUserDefaults = nullptr;
    float m_fGlobalSecondsBetweenAds = 0.0f;
    float m_fGlobalTimer = 0.0f;
    float m_fCheckTimer = TIME_TO_CHECK_AD_AVAILABLE;
    int m_pendingRewards = 0;

    static AdsMgr* ms_pInstance;
};
