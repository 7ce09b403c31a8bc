// The typed face of the server client for storable objects.
#pragma once

class CVexaStorageMgr
{
public:
    // The data version of every snapshot written now; 0 until Init.
    static int ms_nDataVersion;
};
