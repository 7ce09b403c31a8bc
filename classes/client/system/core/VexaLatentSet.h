// Waits for several latent objects. Add every member, then attach the delegate: it fires once,
// when the last member has finished; the set succeeds only when every member succeeded.
#pragma once

#include "system/core/VexaLatentObject.h"

#include <vector>

class CVexaLatentSet : public CVexaLatentObject
{
public:
    CVexaLatentSet() = default;
    // Detaches from the members still pending, so none calls back into a freed set.
    ~CVexaLatentSet() override;

    bool Init() override;
    // Acts only on a succeeded set.
    void End() override;
    // With no pending member the delegate is called at once, whatever the status.
    void AddOnReadyDelegate(const TOnReadyDelegate& delegate) override;
    using CVexaLatentObject::AddOnReadyDelegate;

    void AddPendingLObj(CVexaLatentObject* object);
    void OnLatentObjReadyCB(CVexaLatentObject* object);

    std::size_t GetNumPending() const { return m_pending.size(); }
    bool AllSucceeded() const { return m_allSucceeded; }

private:
    friend class CVexaLatentObject;

    void _DetachAll();
    // A member is being destroyed: forget it without finishing the set.
    void _ForgetMember(CVexaLatentObject* object);

    std::vector<CVexaLatentObject*> m_pending; // in arrival order, no duplicates
    bool m_allSucceeded = false;
};
