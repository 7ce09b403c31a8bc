// A latent result carrying a value of type T. Receivers read the value only inside their
// on-ready delegate and copy what they keep.
#pragma once

#include "system/core/VexaLatentObject.h"

template <typename T> class TVexaLatentResult : public CVexaLatentResult
{
public:
    virtual const T& GetResult() const { return m_result; }
    virtual void SetResult(const T& value) { m_result = value; }
    // The value is stored on failure too.
    virtual void ResolveWithResult(bool success, const T& value, int errorCode = 0)
    {
        SetResult(value);
        Resolve(success, errorCode);
    }

    static TVexaLatentResult* CreateAndInit()
    {
        TVexaLatentResult* result = new TVexaLatentResult();
        result->Init();
        return result;
    }

    // The shared failed result of this value type (status 3, the code, a default value): an
    // object of this class, one per T, never deleted.
    static TVexaLatentResult* FailedResult(int errorCode = -1)
    {
        static TVexaLatentResult s_failed;
        s_failed.SetErrorCode(errorCode);
        s_failed.SetStatus(eLatentFailed);
        return &s_failed;
    }

private:
    T m_result = T();
};
