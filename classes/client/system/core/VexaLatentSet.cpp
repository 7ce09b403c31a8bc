/*
 * Counts down a group of latent objects and takes on their combined outcome. Each member holds a
 * callback to the set, and the set and its pending members list each other, so whichever is
 * destroyed first can remove itself from the other. One failed member clears m_allSucceeded, which
 * stays false until Init.
 */
#include "system/core/VexaLatentSet.h"

#include <algorithm>

namespace
{
template <class T> bool EraseValue(std::vector<T*>& list, T* value)
{
    auto it = std::find(list.begin(), list.end(), value);
    if (it == list.end())
        return false;
    list.erase(it);
    return true;
}
} // namespace

CVexaLatentSet::~CVexaLatentSet()
{
    // Called directly because End does nothing unless the set has succeeded.
    _DetachAll();
}

bool CVexaLatentSet::Init()
{
    if (!CVexaLatentObject::Init())
        return false;
    m_allSucceeded = true;
    return true;
}

void CVexaLatentSet::End()
{
    if (GetStatus() != eLatentSucceeded)
        return;
    _DetachAll();
    CVexaLatentObject::End();
}

void CVexaLatentSet::AddOnReadyDelegate(const TOnReadyDelegate& delegate)
{
    if (!m_pending.empty())
    {
        CVexaLatentObject::AddOnReadyDelegate(delegate);
        return;
    }
    // Nothing to wait for: an armed set that no member joined is finished as well (left pending,
    // it could never be armed again).
    if (IsPending())
        SetStatus(m_allSucceeded ? eLatentSucceeded : eLatentFailed);
    if (delegate.IsBound())
        delegate(this);
}

void CVexaLatentSet::AddPendingLObj(CVexaLatentObject* object)
{
    if (object == nullptr)
        return;
    // A member that has already finished calls back inside this method. Adding two such members to
    // an empty set takes it from pending to finished twice, which is why the delegate is attached
    // after the last add.
    SetStatus(eLatentPending);
    if (std::find(m_pending.begin(), m_pending.end(), object) != m_pending.end())
        return; // already waited for: one callback is enough
    m_pending.push_back(object);
    // Both lists must be filled before the delegate is added, since an immediate callback erases
    // from them.
    object->m_waitingSets.push_back(this);
    // Runs the callback at once when the member has already finished.
    object->AddOnReadyDelegate(this, &CVexaLatentSet::OnLatentObjReadyCB);
}

void CVexaLatentSet::OnLatentObjReadyCB(CVexaLatentObject* object)
{
    if (EraseValue(m_pending, object))
        EraseValue(object->m_waitingSets, static_cast<CVexaLatentSet*>(this));
    if (object->GetStatus() != eLatentSucceeded)
        m_allSucceeded = false;
    if (m_pending.empty())
        SetStatus(m_allSucceeded ? eLatentSucceeded : eLatentFailed);
}

void CVexaLatentSet::_DetachAll()
{
    std::vector<CVexaLatentObject*> members;
    members.swap(m_pending);
    for (CVexaLatentObject* member : members)
    {
        member->RemoveOnReadyDelegate(this, &CVexaLatentSet::OnLatentObjReadyCB);
        EraseValue(member->m_waitingSets, static_cast<CVexaLatentSet*>(this));
    }
}

void CVexaLatentSet::_ForgetMember(CVexaLatentObject* object)
{
    EraseValue(m_pending, object);
}
