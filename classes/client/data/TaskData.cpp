#include "data/TaskData.h"

#include "content/TaskDefs.h"

const CTaskDef* CTaskData::GetTaskDef() const
{
    return dynamic_cast<const CTaskDef*>(GetDef());
}

bool CTaskData::IsTopLevel() const
{
    const CTaskDef* def = GetTaskDef();
    return def != nullptr && m_level >= def->GetNumLevels() - 1;
}

bool CTaskData::TStartInfo::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (handler.IsEmpty())
        return false;
    handler.SaveProperty("taskID", taskID);
    if (premium)
        handler.SaveProperty("premium", premium);
    return true;
}

bool CTaskData::TStartInfo::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    if (handler.IsEmpty())
        return false;
    handler.LoadProperty("taskID", taskID, -1);
    handler.LoadProperty("premium", premium, false);
    return true;
}

bool CTrainingTaskData::TTTDStartInfo::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!TStartInfo::SaveToSnapshot(handler))
        return false;
    handler.SaveProperty("cId", cardID);
    if (skillID != 0)
        handler.SaveProperty("skillID", skillID);
    if (increment != 0)
        handler.SaveProperty("inc", increment);
    return true;
}

bool CTrainingTaskData::TTTDStartInfo::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    if (!TStartInfo::LoadFromSnapshot(handler))
        return false;
    handler.LoadProperty("cId", cardID, 0);
    handler.LoadProperty("skillID", skillID, 0);
    handler.LoadProperty("inc", increment, 0);
    return true;
}
