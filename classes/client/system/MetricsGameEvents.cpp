#include "system/MetricsGameEvents.h"

#include "system/Utils.h"
#include "view/gui/BaseCCBLayer.h"
#include "view/gui/GameScene.h"

#include <algorithm>
#include <cstdio>

namespace MetricsGameEvents
{
std::string SplitTutorialLabel(const std::string& label)
{
    const std::string compact = Utils::CompactString(label, 32);
    if (compact.empty())
        return ":";
    // The first character may span several bytes.
    const unsigned char lead = static_cast<unsigned char>(compact[0]);
    std::size_t first = 1;
    if (lead >= 0xF0)
        first = 4;
    else if (lead >= 0xE0)
        first = 3;
    else if (lead >= 0xC0)
        first = 2;
    first = std::min(first, compact.size());
    return compact.substr(0, first) + ":" + compact.substr(first);
}

std::string TopLayerClassName(const CGameScene* scene)
{
    if (scene == nullptr)
        return std::string();
    const auto* layer = dynamic_cast<const CBaseCCBLayer*>(scene->GetCurrentLayer());
    return layer != nullptr ? layer->GetCCBClassName() : std::string();
}
} // namespace MetricsGameEvents

namespace
{
std::string Decimal(int value)
{
    return std::to_string(value);
}
} // namespace

SGameMetricDataInitSession::SGameMetricDataInitSession(int playerXP, int playerLevel, int leagueDefId,
                                                       int numSessionsStarted, bool tutorialRunning,
                                                       const std::string& tutorialAction)
    : CMetricsMgr::SGameMetric("init_session"), m_nPlayerXP(playerXP), m_nPlayerLevel(playerLevel),
      m_nLeagueDefId(leagueDefId), m_nNumSessionsStarted(numSessionsStarted),
      m_bTutorialRunning(tutorialRunning), m_strTutorialAction(tutorialAction)
{
}

void SGameMetricDataInitSession::SaveToMemento(CDataSnapshot::CObjectItemHandler&,
                                               CDataSnapshot::CObjectItemHandler& customData) const
{
    customData.SaveProperty("playerXP", Decimal(m_nPlayerXP));
    customData.SaveProperty("playerLevel", Decimal(m_nPlayerLevel));
    customData.SaveProperty("leagueCategory", Decimal(m_nLeagueDefId));
    customData.SaveProperty("numSessionsStarted", Decimal(m_nNumSessionsStarted));
}

GA::Event* SGameMetricDataInitSession::SaveToGA()
{
    m_event.eventId = m_strType;
    if (m_bTutorialRunning)
        m_event.eventId += ":TUTO:" + MetricsGameEvents::SplitTutorialLabel(m_strTutorialAction);
    m_event.value = 0.0f;
    return &m_event;
}

SGameMetricDataEndSession::SGameMetricDataEndSession(float sessionLength, bool tutorialRunning,
                                                     const std::string& tutorialAction,
                                                     const std::string& topLayerClass)
    : CMetricsMgr::SGameMetric("end_session"), m_fSessionLength(sessionLength),
      m_bTutorialRunning(tutorialRunning), m_strTutorialAction(tutorialAction),
      m_strTopLayerClass(topLayerClass)
{
}

void SGameMetricDataEndSession::SaveToMemento(CDataSnapshot::CObjectItemHandler& standardData,
                                              CDataSnapshot::CObjectItemHandler&) const
{
    char text[64];
    std::snprintf(text, sizeof(text), "%6.2f", static_cast<double>(m_fSessionLength));
    standardData.SaveProperty("session_length", text);
}

GA::Event* SGameMetricDataEndSession::SaveToGA()
{
    m_event.eventId = m_strType;
    if (m_bTutorialRunning)
        m_event.eventId += ":TUTO:" + MetricsGameEvents::SplitTutorialLabel(m_strTutorialAction);
    else
        m_event.eventId +=
            ":LAYER:" + (m_strTopLayerClass.empty() ? std::string("UNKNOWN") : m_strTopLayerClass);
    m_event.value = m_fSessionLength;
    return &m_event;
}
