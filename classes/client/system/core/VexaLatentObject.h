// Results of asynchronous operations: pending now, succeeded or failed later, calling the
// on-ready delegates attached to them exactly once when they finish.
//
//   CVexaLatentResult* r = server->SaveSomething();
//   r->AddOnReadyDelegate(this, &CMyScreen::OnSavedCB);   // void OnSavedCB(CVexaLatentObject*)
//   ...
//   void CMyScreen::OnSavedCB(CVexaLatentObject* r) { if (r->GetStatus() == eLatentSucceeded) ... }
//
// An owner that goes away before the result finishes drops its delegate with
// RemoveOnReadyDelegate (or RemoveOnReadyDelegatesOf(this)).
#pragma once

#include "system/core/VexaDelegate.h"

#include <cstdint>
#include <vector>

enum EVexaLatentStatus : int32_t
{
    eLatentIdle = 0,
    eLatentPending = 1,
    eLatentSucceeded = 2,
    eLatentFailed = 3,
};

class CVexaLatentSet;

class CVexaLatentObject
{
public:
    typedef TVexaDelegate<void(CVexaLatentObject*)> TOnReadyDelegate;

    CVexaLatentObject() = default;
    virtual ~CVexaLatentObject();
    CVexaLatentObject(const CVexaLatentObject&) = delete;
    CVexaLatentObject& operator=(const CVexaLatentObject&) = delete;

    // Arms the object as pending. Refused (false, logged) while pending and not yet resolved.
    virtual bool Init();
    // Back to idle; delegates still attached are dropped without being called.
    virtual void End();
    // Called at once when the object has already finished, otherwise kept until it does.
    virtual void AddOnReadyDelegate(const TOnReadyDelegate& delegate);

    template <class O, class C> void AddOnReadyDelegate(O* object, void (C::*fn)(CVexaLatentObject*))
    {
        AddOnReadyDelegate(TOnReadyDelegate(object, fn));
    }

    // Drops a delegate added earlier, also from a firing in progress that has not reached it.
    // Returns true when one was found.
    bool RemoveOnReadyDelegate(const TOnReadyDelegate& delegate);
    template <class O, class C> bool RemoveOnReadyDelegate(O* object, void (C::*fn)(CVexaLatentObject*))
    {
        return RemoveOnReadyDelegate(TOnReadyDelegate(object, fn));
    }
    // Drops every delegate bound to the object (for an owner's destructor).
    bool RemoveOnReadyDelegatesOf(const void* object);

    // 2 or 3 fires the delegates.
    void SetStatus(EVexaLatentStatus status);

    EVexaLatentStatus GetStatus() const { return m_status; }
    bool IsPending() const { return m_status == eLatentPending; }
    bool IsSucceeded() const { return m_status == eLatentSucceeded; }
    bool IsFailed() const { return m_status == eLatentFailed; }
    bool IsResolved() const { return m_resolved; }

    int32_t GetErrorCode() const { return m_errorCode; }
    void SetErrorCode(int32_t code) { m_errorCode = code; }

    // Free for the issuer; no operation here reads or changes it.
    void* GetUserData() const { return m_userData; }
    void SetUserData(void* data) { m_userData = data; }

    std::size_t GetNumOnReadyDelegates() const { return m_delegates.size(); }

    // Told when the object is destroyed, finished or not (an owner that outlives it forgets it).
    void AddOnDestroyedDelegate(const TOnReadyDelegate& delegate);
    bool RemoveOnDestroyedDelegate(const TOnReadyDelegate& delegate);

private:
    friend class CVexaLatentSet;

    template <class Pred> bool _RemoveDelegatesIf(Pred pred);

    std::vector<TOnReadyDelegate> m_delegates;
    // The copy being fired, so removals reach delegates not yet called.
    std::vector<TOnReadyDelegate>* m_firing = nullptr;
    // Sets waiting for this object; told when it is destroyed.
    std::vector<CVexaLatentSet*> m_waitingSets;
    std::vector<TOnReadyDelegate> m_onDestroyed;
    EVexaLatentStatus m_status = eLatentIdle;
    int32_t m_errorCode = 0;
    bool m_resolved = true;
    void* m_userData = nullptr;
};

class CVexaLatentResult : public CVexaLatentObject
{
public:
    // Success sets status 2 and keeps the error code; failure stores the code and sets status 3.
    virtual void Resolve(bool success, int errorCode = 0);

    // A new heap result, armed. The issuer deletes it after its delegates have run.
    static CVexaLatentResult* CreateAndInit();

    // The shared failed result with the given code (status 3). Never deleted.
    static CVexaLatentResult* FailedResult(int errorCode);

    static CVexaLatentResult ms_failedResult;
};
