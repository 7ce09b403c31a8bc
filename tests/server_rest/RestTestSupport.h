// Helpers of the REST client's tests: result spies, the client's events, and a frame pump.
#pragma once

#include "server/VexaServer.h"

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <thread>

namespace resttest
{
// What a result said when it fired (results are deleted right after their delegates).
struct SSpy
{
    virtual ~SSpy() = default;
    void OnReadyCB(CVexaLatentObject* object)
    {
        ++m_nFired;
        m_nStatus = object->GetStatus();
        m_nError = object->GetErrorCode();
        if (m_copy)
            m_copy(object);
    }
    bool Fired() const { return m_nFired > 0; }
    bool Succeeded() const { return m_nFired == 1 && m_nStatus == eLatentSucceeded; }
    bool Failed() const { return m_nFired == 1 && m_nStatus == eLatentFailed; }

    int m_nFired = 0;
    int m_nStatus = 0;
    int m_nError = 0;
    std::function<void(CVexaLatentObject*)> m_copy;
};

template <typename T> struct TSpy : SSpy
{
    T m_value = T();
};

class CSpies
{
public:
    SSpy& Watch(CVexaLatentResult* result)
    {
        m_spies.push_back(std::make_unique<SSpy>());
        result->AddOnReadyDelegate(m_spies.back().get(), &SSpy::OnReadyCB);
        return *m_spies.back();
    }
    template <typename T> TSpy<T>& Watch(TVexaLatentResult<T>* result)
    {
        auto spy = std::make_unique<TSpy<T>>();
        TSpy<T>* raw = spy.get();
        raw->m_copy = [raw](CVexaLatentObject* o)
        { raw->m_value = static_cast<TVexaLatentResult<T>*>(o)->GetResult(); };
        m_spies.push_back(std::move(spy));
        result->AddOnReadyDelegate(static_cast<SSpy*>(raw), &SSpy::OnReadyCB);
        return *raw;
    }

private:
    std::deque<std::unique_ptr<SSpy>> m_spies;
};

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
