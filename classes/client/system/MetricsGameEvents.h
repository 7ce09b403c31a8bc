// The game's analytics records: each is built on the stack where the thing happens, signalled
// through CMetricsMgr::Signal and destroyed. Every record writes its values into the backend
// form (SaveToMemento; numbers as decimal texts) and builds one SDK event (SaveToGA): a design
// event whose id is a ":"-separated path of labels, or a resource event for currency flows.
// The caller gathers the values; the records build the labels and ids.
#pragma once

#include "system/MetricsMgr.h"

#include <string>

class CGameScene;

namespace MetricsGameEvents
{
// A tutorial action's label as an id path: cut to 32 characters (a multi-byte UTF-8 character
// counting as one), then its first character, ":" and the rest.
std::string SplitTutorialLabel(const std::string& label);
// The layout class name of the scene's top layer; empty without a scene, without a top layer or
// when that layer is not built from a layout.
std::string TopLayerClassName(const CGameScene* scene);

// Label tables; a value outside a table gives "INVALID".
const char* GetCardCategoryLabel(int category);
const char* GetDifficultyLabel(int difficulty);
const char* GetDuelTypeLabel(int duelType);
const char* GetMatchResultLabel(int result);
const char* GetAdZoneLabel(int zone);
// The quest definition's "catId".
const char* GetQuestScopeLabel(int scope);
} // namespace MetricsGameEvents

struct SGameMetricDataInitSession : public CMetricsMgr::SGameMetric
{
    // tutorialAction: the label of the current tutorial action; only read when a tutorial runs.
    SGameMetricDataInitSession(int playerXP, int playerLevel, int leagueDefId, int numSessionsStarted,
                               bool tutorialRunning, const std::string& tutorialAction);

    void SaveToMemento(CDataSnapshot::CObjectItemHandler& standardData,
                       CDataSnapshot::CObjectItemHandler& customData) const override;
    GA::Event* SaveToGA() override;

    int m_nPlayerXP = 0;
    int m_nPlayerLevel = 0;
    int m_nLeagueDefId = -1;
    int m_nNumSessionsStarted = 0;
    bool m_bTutorialRunning = false;
    std::string m_strTutorialAction;
    GA::DesignEvent m_event;
};

struct SGameMetricDataEndSession : public CMetricsMgr::SGameMetric
{
    // topLayerClass: the layout class name of the city scene's top layer, empty when unknown.
    SGameMetricDataEndSession(float sessionLength, bool tutorialRunning, const std::string& tutorialAction,
                              const std::string& topLayerClass);

    void SaveToMemento(CDataSnapshot::CObjectItemHandler& standardData,
                       CDataSnapshot::CObjectItemHandler& customData) const override;
    GA::Event* SaveToGA() override;

    float m_fSessionLength = 0.0f;
    bool m_bTutorialRunning = false;
    std::string m_strTutorialAction;
    std::string m_strTopLayerClass;
    GA::DesignEvent m_event;
};

// A design record with a fixed id built from labels.
struct SGameMetricDesign : public CMetricsMgr::SGameMetric
{
    explicit SGameMetricDesign(const std::string& typeName) : CMetricsMgr::SGameMetric(typeName) {}
    GA::Event* SaveToGA() override;
    // The design id and value of the record.
    virtual std::string GetDesignId() const = 0;
    virtual float GetDesignValue() const { return 0.0f; }

    GA::DesignEvent m_event;
};

struct SGameMetricDataQuestCompleted : public SGameMetricDesign
{
    // scope: the quest definition's "catId"; totalSessionLength: the main data's statistics.
    SGameMetricDataQuestCompleted(int questDefId, int scope, bool recommended, float totalSessionLength);
    void SaveToMemento(CDataSnapshot::CObjectItemHandler& standardData,
                       CDataSnapshot::CObjectItemHandler& customData) const override;
    std::string GetDesignId() const override;
    float GetDesignValue() const override { return m_fTotalSessionLength; }

    int m_nQuestDefId;
    int m_nScope;
    bool m_bRecommended;
    float m_fTotalSessionLength;
};

struct SGameMetricDataInjury : public SGameMetricDesign
{
    explicit SGameMetricDataInjury(int days);
    void SaveToMemento(CDataSnapshot::CObjectItemHandler& standardData,
                       CDataSnapshot::CObjectItemHandler& customData) const override;
    std::string GetDesignId() const override;

    int m_nDays;
};

struct SGameMetricDataLevelUp : public SGameMetricDesign
{
    explicit SGameMetricDataLevelUp(int level);
    void SaveToMemento(CDataSnapshot::CObjectItemHandler& standardData,
                       CDataSnapshot::CObjectItemHandler& customData) const override;
    std::string GetDesignId() const override;
    float GetDesignValue() const override { return static_cast<float>(m_nLevel); }

    int m_nLevel;
};

struct SGameMetricDataTutorialStep : public SGameMetricDesign
{
    // actionLabel: the label of the tutorial action reached; elapsed: the game clock's seconds.
    SGameMetricDataTutorialStep(const std::string& actionLabel, float elapsed);
    void SaveToMemento(CDataSnapshot::CObjectItemHandler& standardData,
                       CDataSnapshot::CObjectItemHandler& customData) const override;
    std::string GetDesignId() const override;
    float GetDesignValue() const override { return m_fElapsed; }

    std::string m_strActionLabel;
    float m_fElapsed;
};

struct SGameMetricDataEnhance : public SGameMetricDesign
{
    // The card's category and its level after the upgrade.
    SGameMetricDataEnhance(int cardCategory, int level);
    void SaveToMemento(CDataSnapshot::CObjectItemHandler& standardData,
                       CDataSnapshot::CObjectItemHandler& customData) const override;
    std::string GetDesignId() const override;

    int m_nCategory;
    int m_nLevel;
};

struct SGameMetricDataCustomizeCard : public SGameMetricDesign
{
    explicit SGameMetricDataCustomizeCard(int cardCategory);
    void SaveToMemento(CDataSnapshot::CObjectItemHandler& standardData,
                       CDataSnapshot::CObjectItemHandler& customData) const override;
    std::string GetDesignId() const override;

    int m_nCategory;
};

struct SGameMetricDataDuel : public SGameMetricDesign
{
    // The duel's difficulty and type, and the match result.
    SGameMetricDataDuel(int difficulty, int duelType, int result);
    void SaveToMemento(CDataSnapshot::CObjectItemHandler& standardData,
                       CDataSnapshot::CObjectItemHandler& customData) const override;
    std::string GetDesignId() const override;

    int m_nDifficulty;
    int m_nDuelType;
    int m_nResult;
};

struct SGameMetricDataRewardedAd : public SGameMetricDesign
{
    explicit SGameMetricDataRewardedAd(int adZone);
    void SaveToMemento(CDataSnapshot::CObjectItemHandler& standardData,
                       CDataSnapshot::CObjectItemHandler& customData) const override;
    std::string GetDesignId() const override;

    int m_nAdZone;
};

struct SGameMetricDataLeagueEvent : public SGameMetricDesign
{
    enum EAction
    {
        eJoin = 0,
        eExit = 1,
        eChangeHour = 2
    };
    static const char* GetActionLabel(int action);

    // leagueLabel: the league definition's label; number: for EXIT the bots in the league.
    SGameMetricDataLeagueEvent(int action, const std::string& leagueLabel, int number);
    void SaveToMemento(CDataSnapshot::CObjectItemHandler& standardData,
                       CDataSnapshot::CObjectItemHandler& customData) const override;
    std::string GetDesignId() const override;

    int m_nAction;
    std::string m_strLeagueLabel;
    int m_nNumber;
};

struct SGameMetricDataCardTransfer : public SGameMetricDesign
{
    enum EAction
    {
        eSetup = 0,
        eHire = 1,
        eCollect = 2
    };
    static const char* GetActionLabel(int action);

    SGameMetricDataCardTransfer(int action, int cardCategory);
    void SaveToMemento(CDataSnapshot::CObjectItemHandler& standardData,
                       CDataSnapshot::CObjectItemHandler& customData) const override;
    std::string GetDesignId() const override;

    int m_nAction;
    int m_nCategory;
};

struct SGameMetricDataAssocEvent : public SGameMetricDesign
{
    enum EAction
    {
        eCreate = 0,
        eAskJoin = 1,
        eAcceptMember = 2,
        eRejectMember = 3,
        eLeave = 4,
        ePromote = 5,
        eDegrade = 6,
        eKickout = 7
    };
    // "UNKNOWN" outside the list.
    static const char* GetActionLabel(int action);

    explicit SGameMetricDataAssocEvent(int action);
    void SaveToMemento(CDataSnapshot::CObjectItemHandler& standardData,
                       CDataSnapshot::CObjectItemHandler& customData) const override;
    std::string GetDesignId() const override;

    int m_nAction;
};

struct SGameMetricDataMatchFinished : public SGameMetricDesign
{
    SGameMetricDataMatchFinished(const std::string& matchType, const std::string& playMode);
    void SaveToMemento(CDataSnapshot::CObjectItemHandler& standardData,
                       CDataSnapshot::CObjectItemHandler& customData) const override;
    std::string GetDesignId() const override;

    std::string m_strMatchType;
    std::string m_strPlayMode;
};

struct SGameMetricDataShareApp : public SGameMetricDesign
{
    explicit SGameMetricDataShareApp(const std::string& what);
    std::string GetDesignId() const override;

    std::string m_strWhat;
};

struct SGameMetricDataCurrencyFlow : public CMetricsMgr::SGameMetric
{
    // currency: CMetricsMgr::ECurrencyType; amount: signed (below 1 is a sink); itemType:
    // CMetricsMgr::EItemType; itemId: the label naming the source or sink.
    SGameMetricDataCurrencyFlow(int currency, int amount, int itemType, const std::string& itemId);
    void SaveToMemento(CDataSnapshot::CObjectItemHandler& standardData,
                       CDataSnapshot::CObjectItemHandler& customData) const override;
    GA::Event* SaveToGA() override;

    int m_nCurrency;
    int m_nAmount;
    int m_nItemType;
    std::string m_strItemId;
    GA::ResourceEvent m_event;
};
