// The hook for a publisher's terms, age-check and offers overlay. This platform has nothing to
// show: no offer is ever active or showing, and the player is never flagged as under age.
#pragma once

#include "system/core/VexaLatentResult.h"

#include <functional>

class CTerms
{
public:
    using TPauseCB = std::function<void(bool)>;

    // The platform variant, initialised; the caller owns it.
    static CTerms* CreateAndInit();

    CTerms() = default;
    virtual void SetPauseCallback(TPauseCB) {}
    virtual bool Init() { return true; }
    virtual void End() {}
    virtual ~CTerms() = default;
    virtual bool IsOk() { return true; }
    virtual bool AreOffersActive() { return false; }
    virtual bool IsShowingOffer() { return false; }
    virtual void ShowOffers(bool) {}

    bool IsUnderAge() const { return m_bUnderAge; }
    // From the logged user's record ("underAge").
    void SetUnderAge(bool underAge) { m_bUnderAge = underAge; }
    CVexaLatentResult* GetAgeCheckResult() { return &m_ageCheck; }

protected:
    bool m_bUnderAge = false;
    // Kept for a platform's age check; pending from construction.
    CVexaLatentResult m_ageCheck;
};

class CTerms_android : public CTerms
{
public:
    CTerms_android();

    bool IsAgeVerificationPending() const { return false; }
    void VerifyAge() {}
    void ShowTerms() {}
    void ShowPrivacy() {}
    void ShowEula() {}
};
