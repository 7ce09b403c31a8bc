#include "logic/AssociationMgr.h"

#include "data/AssociationMgrData.h"

CAssociationMgrData* CAssociationMgr::GetAssociationMgrData() const
{
    return dynamic_cast<CAssociationMgrData*>(GetData());
}
