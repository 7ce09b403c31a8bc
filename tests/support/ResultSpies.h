// Result spies for the server client's tests: what each result said when it fired (results are
// deleted right after their delegates).
#pragma once

#include "system/core/VexaLatentResult.h"

#include <deque>
#include <functional>
#include <memory>

namespace testsupport
{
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

// A spy that also keeps the result's value.
template <typename T> struct TSpy : SSpy
{
    T m_value = T();
};

// Spies live as long as the fixture, longer than any server, so late firings land safely.
class CSpies
{
public:
    SSpy& Watch(CVexaLatentResult* result)
    {
        m_spies.push_back(std::make_unique<SSpy>());
        SSpy& spy = *m_spies.back();
        result->AddOnReadyDelegate(&spy, &SSpy::OnReadyCB);
        return spy;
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
} // namespace testsupport
