/*
 * Hands out the Android variant already initialised and keeps the base's initialised flag.
 */
#include "server/VexaUserDefaults.h"

#include "server/VexaUserDefaults_android.h"

CVexaUserDefaults* CVexaUserDefaults::CreateAndInit(const TInitInfo& info)
{
    CVexaUserDefaults* defaults = new CVexaUserDefaults_android();
    defaults->Init(info);
    return defaults;
}

CVexaUserDefaults::~CVexaUserDefaults()
{
    CVexaUserDefaults::End();
}

bool CVexaUserDefaults::Init(const TInitInfo&)
{
    // Virtual, so a repeated Init first runs the variant's own End.
    End();
    m_bInitialized = true;
    return true;
}

void CVexaUserDefaults::End()
{
    m_bInitialized = false;
}
