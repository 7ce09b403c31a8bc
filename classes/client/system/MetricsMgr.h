// Analytics: initialises the analytics SDK on the Java side (build version, allowed custom
// dimension values, currencies and item types) and turns each game record into one SDK event.
// Callers see only this base; CreateAndInit makes the platform variant.
#pragma once

#include "system/MetricsData.h"
#include "system/VexaJavaCall.h"

#include <string>
#include <vector>

class CMetricsMgr
{
public:
    enum ECurrencyType
    {
        eCurrencyCoins = 0,
        eCurrencyDiamonds = 1,
    };

    enum EItemType
    {
        eItemUnknown = -1,
        eItemResources = 0,
        eItemObjects,
        eItemAccelerators,
        eItemPowerups,
        eItemCardpacks,
        eItemCards,
        eItemSafetyboxes,
        eItemTask,
        eItemGameplay,
        eItemPurchase,
        eItemMatch,
        eItemShops,
        eItemQuests,
        eItemMisc,
        eItemSuitcase,
        eNumItemTypes,
    };

    // A game record that becomes one SDK event.
    struct SGameMetric : public Metrics::SMetricData
    {
        explicit SGameMetric(const std::string& typeName) : Metrics::SMetricData(typeName) {}
        // The record's SDK event (owned by the record) or null.
        virtual GA::Event* SaveToGA() { return nullptr; }
    };

    // The analytics keys of this build (the CMake cache variables KESTROVA_GA_GAME_KEY and
    // KESTROVA_GA_SECRET_KEY); empty when the build sets none.
    struct SKeys
    {
        std::string gameKey;
        std::string secretKey;
    };
    static SKeys GetBuildKeys();

    // The most values the SDK takes for one dimension or resource list.
    static const size_t kMaxDimensionValues = 20;

    // The platform variant, initialised with the build's keys and the client's version text
    // (the global configuration's client version, "1.4.2"); the caller owns it.
    static CMetricsMgr* CreateAndInit(const std::string& clientVersion);
    static CMetricsMgr* GetInstance() { return ms_pInstance; }

    CMetricsMgr();
    virtual ~CMetricsMgr();
    CMetricsMgr(const CMetricsMgr&) = delete;
    CMetricsMgr& operator=(const CMetricsMgr&) = delete;

    virtual bool Init();
    virtual bool End();
    virtual bool IsOk() { return m_bOk; }
    virtual void Signal(SGameMetric& record);
    virtual void SetUniverseDimension(const std::string& universeId);
    virtual void SetPRankDimension(const std::string& rankLabel);
    virtual bool GA_Initialize(const std::string& gameKey, const std::string& secretKey);
    virtual void GA_SetupLog(bool info, bool verbose);
    virtual void GA_SetupBuildVersion(const std::string& build);
    virtual bool GA_SetupAvailableResources(const std::vector<std::string>& currencies,
                                            const std::vector<std::string>& itemTypes);
    virtual bool GA_SetupCustomDimension(int dimension, const std::vector<std::string>& values);
    virtual void GA_SetCustomDimension(int dimension, const std::string& value);
    virtual void GA_Signal(GA::Event* event);

    // What the next Init sends: the keys (the build's by default) and the build version.
    void SetKeys(const SKeys& keys) { m_keys = keys; }
    void SetBuildVersion(const std::string& version) { m_strBuildVersion = version; }

    static const char* GetCurrencyLabel(int currency);
    static const char* GetItemTypeLabel(int itemType);
    static void GetUniverseIds(std::vector<std::string>& out);
    static void GetPremiumRankIds(std::vector<std::string>& out);
    static void GetAvailableResources(std::vector<std::string>& currencies,
                                      std::vector<std::string>& itemTypes);

protected:
    bool InitGameAnalytics();

    bool m_bOk = false;
    SKeys m_keys;
    std::string m_strBuildVersion;

private:
    static CMetricsMgr* ms_pInstance;
};

class CMetricsMgr_android : public CMetricsMgr
{
public:
    bool Init() override;
    bool GA_Initialize(const std::string& gameKey, const std::string& secretKey) override;
    void GA_SetupLog(bool info, bool verbose) override;
    void GA_SetupBuildVersion(const std::string& build) override;
    bool GA_SetupAvailableResources(const std::vector<std::string>& currencies,
                                    const std::vector<std::string>& itemTypes) override;
    bool GA_SetupCustomDimension(int dimension, const std::vector<std::string>& values) override;
    void GA_SetCustomDimension(int dimension, const std::string& value) override;
    void GA_Signal(GA::Event* event) override;

private:
    void _CallIntText(const char* method, int number, const std::string& text);

    CVexaJavaCall m_call;
};
