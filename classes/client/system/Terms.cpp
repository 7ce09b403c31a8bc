/*
 * Creates the platform's terms object, whose age check starts out pending.
 */
#include "system/Terms.h"

CTerms* CTerms::CreateAndInit()
{
    CTerms* terms = new CTerms_android();
    terms->Init();
    return terms;
}

CTerms_android::CTerms_android()
{
    m_ageCheck.SetStatus(eLatentPending);
}
