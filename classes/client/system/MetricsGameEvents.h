// Analytics records of the game's sessions: one when a game starts or a session is restored, one
// when all game activity pauses. The caller gathers the values; the records build the ids.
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
