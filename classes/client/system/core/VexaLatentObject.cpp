/*
 * Drives a latent object from armed to finished and hands it to the delegates waiting for it. Init
 * arms it, SetStatus with a final status takes the stored delegates out and calls them in the
 * order they were added, and a delegate added after that runs immediately. m_resolved turns true
 * just before the last delegate, which is the point from which the object may be armed again or
 * deleted.
 */
#include "system/core/VexaLatentObject.h"

#include "system/core/VexaLatentSet.h"
#include "system/core/VexaLogger.h"

#include <algorithm>

CVexaLatentResult CVexaLatentResult::ms_failedResult;

CVexaLatentObject::~CVexaLatentObject()
{
    CVexaLatentObject::End();
    std::vector<CVexaLatentSet*> sets;
    // Both lists are swapped out before the walk, so callbacks that add or remove entries can't
    // disturb the iteration. By now the derived parts are gone, so an on-destroyed delegate gets
    // only the base object.
    sets.swap(m_waitingSets);
    for (CVexaLatentSet* set : sets)
        set->_ForgetMember(this);
    std::vector<TOnReadyDelegate> destroyed;
    destroyed.swap(m_onDestroyed);
    for (const TOnReadyDelegate& delegate : destroyed)
        if (delegate.IsBound())
            delegate(this);
}

void CVexaLatentObject::AddOnDestroyedDelegate(const TOnReadyDelegate& delegate)
{
    m_onDestroyed.push_back(delegate);
}

bool CVexaLatentObject::RemoveOnDestroyedDelegate(const TOnReadyDelegate& delegate)
{
    auto it = std::find(m_onDestroyed.begin(), m_onDestroyed.end(), delegate);
    if (it == m_onDestroyed.end())
        return false;
    m_onDestroyed.erase(it);
    return true;
}

bool CVexaLatentObject::Init()
{
    // Besides a pending object, this refuses one whose firing hasn't reached its last delegate.
    // With three delegates, Init called from the first or second returns false; from the third it
    // succeeds.
    if (m_status != eLatentIdle && !m_resolved)
    {
        VexaLogger("ERROR", "Latent objects cant be reinitialized it they are not resolved!");
        return false;
    }
    End();
    m_resolved = false;
    m_status = eLatentPending;
    m_errorCode = 0;
    return true;
}

void CVexaLatentObject::End()
{
    m_status = eLatentIdle;
    m_delegates.clear();
}

void CVexaLatentObject::AddOnReadyDelegate(const TOnReadyDelegate& delegate)
{
    if (m_status == eLatentSucceeded || m_status == eLatentFailed)
    {
        if (delegate.IsBound())
            delegate(this);
        return;
    }
    m_delegates.push_back(delegate);
}

template <class Pred> bool CVexaLatentObject::_RemoveDelegatesIf(Pred pred)
{
    bool found = false;
    auto stored = std::remove_if(m_delegates.begin(), m_delegates.end(), pred);
    if (stored != m_delegates.end())
    {
        m_delegates.erase(stored, m_delegates.end());
        found = true;
    }
    if (m_firing != nullptr)
    {
        // Entries of a firing in progress are unbound, not erased: the firing walks them by index.
        for (TOnReadyDelegate& d : *m_firing)
        {
            if (d.IsBound() && pred(d))
            {
                d.Reset();
                found = true;
            }
        }
    }
    return found;
}

bool CVexaLatentObject::RemoveOnReadyDelegate(const TOnReadyDelegate& delegate)
{
    return _RemoveDelegatesIf([&delegate](const TOnReadyDelegate& d) { return d == delegate; });
}

bool CVexaLatentObject::RemoveOnReadyDelegatesOf(const void* object)
{
    return _RemoveDelegatesIf([object](const TOnReadyDelegate& d) { return d.GetObject() == object; });
}

void CVexaLatentObject::SetStatus(EVexaLatentStatus status)
{
    m_status = status;
    if (status != eLatentSucceeded && status != eLatentFailed)
        return;

    // Taking the delegates out first leaves m_delegates empty for a re-arm made by the last one.
    // The status is already final here, so a delegate added by a handler runs at once and doesn't
    // join this list.
    std::vector<TOnReadyDelegate> firing;
    firing.swap(m_delegates);
    if (firing.empty())
    {
        m_resolved = true;
        return;
    }

    std::vector<TOnReadyDelegate>* outer = m_firing;
    m_firing = &firing;
    const std::size_t last = firing.size() - 1;
    for (std::size_t i = 0; i < last; ++i)
    {
        // Called through a copy, because a handler that removes itself resets its own entry in the
        // list during the call.
        const TOnReadyDelegate d = firing[i];
        if (d.IsBound())
            d(this);
    }
    // The last delegate may re-arm or delete this object: nothing here touches it afterwards.
    m_firing = outer;
    m_resolved = true;
    const TOnReadyDelegate d = firing[last];
    if (d.IsBound())
        d(this);
}

void CVexaLatentResult::Resolve(bool success, int errorCode)
{
    if (success)
    {
        SetStatus(eLatentSucceeded);
        return;
    }
    // The code must be stored first: SetStatus runs the delegates, and they may read it.
    SetErrorCode(errorCode);
    SetStatus(eLatentFailed);
}

CVexaLatentResult* CVexaLatentResult::CreateAndInit()
{
    CVexaLatentResult* result = new CVexaLatentResult();
    result->Init();
    return result;
}

CVexaLatentResult* CVexaLatentResult::FailedResult(int errorCode)
{
    // One object serves all callers, so the next call overwrites this code; read it before then.
    ms_failedResult.SetErrorCode(errorCode);
    ms_failedResult.SetStatus(eLatentFailed);
    return &ms_failedResult;
}
