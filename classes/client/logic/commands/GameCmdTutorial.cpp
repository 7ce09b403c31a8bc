/*
 * Applies tutorial progress to the tutorial manager's data. Init takes the tutorial id from the
 * payload, CanExecute refuses an id already done, and DoExecute changes the data and then runs the
 * base DoExecute. Marking a tutorial done also completes the hint linked to it, which is found by
 * searching the content definitions.
 */
#include "logic/commands/GameCmdTutorial.h"

#include "content/CityDefs.h"
#include "content/GameContentMgr.h"
#include "content/GuideDefs.h"
#include "data/HintsMgrData.h"
#include "data/TutorialMgrData.h"
#include "logic/TutorialMgr.h"

namespace
{
CTutorialMgrData* TutorialData()
{
    CTutorialMgr* tutorial = CTutorialMgr::GetInstance();
    return tutorial != nullptr ? tutorial->GetTutorialMgrData() : nullptr;
}

// Each command passes its own record type; a payload of another type yields -1.
template <class TInfo> int TutorialIdOf(const CGameCommand::TInitInfoBase& info)
{
    const auto* record = dynamic_cast<const TInfo*>(&info);
    return record != nullptr ? record->tutorialId : -1;
}
} // namespace

bool CGameCmdGiveTutoItems::Init(const TInitInfoBase& info)
{
    if (!CGameCommand::Init(info))
        return false;
    m_tutorialId = TutorialIdOf<TInitInfo>(info);
    return IsInitialised();
}

bool CGameCmdGiveTutoItems::CanExecute() const
{
    const CTutorialMgrData* data = TutorialData();
    // Without tutorial data the command is refused as well.
    return data != nullptr && !data->IsTutoDone(m_tutorialId);
}

void CGameCmdGiveTutoItems::DoExecute()
{
    CTutorialMgrData* data = TutorialData();
    if (data == nullptr)
    {
        ChangeState(eStateFailed, -1);
        return;
    }
    // Only hands out the items; marking the id done is left to CGameCmdSetTutoDone.
    data->GiveTutoItems(m_tutorialId);
    CGameCommand::DoExecute();
}

bool CGameCmdSetTutoDone::Init(const TInitInfoBase& info)
{
    if (!CGameCommand::Init(info))
        return false;
    m_tutorialId = TutorialIdOf<TInitInfo>(info);
    return IsInitialised();
}

bool CGameCmdSetTutoDone::CanExecute() const
{
    const CTutorialMgrData* data = TutorialData();
    return data != nullptr && !data->IsTutoDone(m_tutorialId);
}

void CGameCmdSetTutoDone::DoExecute()
{
    CTutorialMgrData* data = TutorialData();
    if (data == nullptr)
    {
        ChangeState(eStateFailed, -1);
        return;
    }
    data->AddTutoDone(m_tutorialId);
    const int hint = FindLinkedHint(m_tutorialId);
    CHintsMgrData* hints = CHintsMgrData::GetInstance();
    // A tutorial without a linked hint, or a missing hints manager, does not stop the tutorial
    // from being done.
    if (hint != -1 && hints != nullptr)
        hints->CompleteHint(hint);
    CGameCommand::DoExecute();
}

// The first building that names the tutorial decides how hints are matched. If building 7 names
// tutorial 3, only a hint targeting 7 counts; a hint naming tutorial 3 directly is ignored, and
// the result may be -1.
int CGameCmdSetTutoDone::FindLinkedHint(int tutorialId)
{
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    if (content == nullptr)
        return -1;
    const CBuildingDef* building = nullptr;
    for (const CBuildingDef* def : content->GetBuildingDefs())
    {
        if (def->GetTutoId() == tutorialId)
        {
            building = def;
            break;
        }
    }
    for (const CHintDef* hint : content->GetHintDefs())
    {
        if (building != nullptr ? hint->GetTargetId() == building->GetID() : hint->GetTutoId() == tutorialId)
            return hint->GetID();
    }
    return -1;
}
