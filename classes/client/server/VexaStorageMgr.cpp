#include "server/VexaStorageMgr.h"

int CVexaStorageMgr::ms_nDataVersion = 0;
