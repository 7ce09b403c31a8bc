// Helpers of the REST client's tests: result spies, the client's events, and a frame pump.
#pragma once

#include "server/VexaServer.h"
#include "support/ResultSpies.h"

#include <chrono>
#include <functional>
#include <thread>

namespace resttest
{
using testsupport::CSpies;
using testsupport::SSpy;
using testsupport::TSpy;

// Counts the client's connection-lost, session-expired and maintenance events.
struct SEvents
{
    SEvents()
    {
        auto& e = VexaServer::CVexaServer::m_events;
        m_lost.Link(e.eOnConnectionLost, this, &SEvents::OnLost);
        m_expired.Link(e.eOnSessionExpired, this, &SEvents::OnExpired);
        m_maintenance.Link(e.eOnServerMaintenance, this, &SEvents::OnMaintenance);
    }
    void OnLost(VexaServer::CVexaServer*) { ++m_nLost; }
    void OnExpired(VexaServer::CVexaServer*) { ++m_nExpired; }
    void OnMaintenance(VexaServer::CVexaServer*) { ++m_nMaintenance; }

    TVexaEvent<VexaServer::CVexaServer>::TLink m_lost, m_expired, m_maintenance;
    int m_nLost = 0, m_nExpired = 0, m_nMaintenance = 0;
};

// Runs frames until done() holds; false after ten seconds (a safety net, not a measure).
inline bool PumpUntil(VexaServer::CVexaServer& server, const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        server.Update();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}
} // namespace resttest
