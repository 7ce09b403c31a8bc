// CMailMgrData: the mailbox manager data; only the base record so far.
#pragma once

#include "data/GameObjectData.h"

class CMailMgrData : public CGameObjectData
{
public:
    CMailMgrData() = default;
    ~CMailMgrData() override { End(); }
};
