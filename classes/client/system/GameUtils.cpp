/*
 * Turns plain game numbers, such as a mood level, a card skill or a running task, into the colour
 * or text a screen shows. Skill names and task lines go through the localisation manager and fall
 * back to the raw text id when there is none, while the mood label is handed back as an id for the
 * caller to resolve. Nothing is kept between calls.
 */
#include "system/GameUtils.h"

#include "data/TaskData.h"

#include "system/LocalizationMgr.h"
#include "system/Utils.h"

namespace
{
std::string Localized(const char* id)
{
    CLocalizationMgr* texts = CLocalizationMgr::GetInstance();
    return texts != nullptr ? texts->Localize(id) : std::string(id);
}

// Task types of the design tables that have a line of their own.
const int kTaskConstruction = 0;
const int kTaskResearch = 4;
} // namespace

namespace GameUtils
{
kengine::Color3B GetMembersAngerColor(int level)
{
    switch (level)
    {
    case 0:
        return {90, 250, 13};
    case 1:
        return {167, 207, 25};
    case 2:
        return {235, 133, 38};
    case 3:
        return {236, 59, 1};
    default:
        return kengine::Color3B::white();
    }
}

std::string GetMembersAngerLabel(int level)
{
    switch (level)
    {
    case 0:
        return "##IDS_SUPPORTERS_STATE_VERYGOOD##";
    case 1:
        return "##IDS_SUPPORTERS_STATE_GOOD##";
    case 2:
        return "##IDS_SUPPORTERS_STATE_BAD##";
    case 3:
        return "##IDS_SUPPORTERS_STATE_VERYBAD##";
    default:
        return std::string();
    }
}

std::string GetSkillName(int skill)
{
    switch (skill)
    {
    case -1:
        return "-";
    case 0:
        return Localized("##IDS_CARD_SKILL_DEFENSE##");
    case 1:
        return Localized("##IDS_CARD_SKILL_CONTROL##");
    case 2:
        return Localized("##IDS_CARD_SKILL_ATACK##");
    default:
        return std::string();
    }
}

std::string GetTaskRunningInfo(const CTaskData* task)
{
    if (task == nullptr)
        return std::string();
    const int taskType = task->GetTaskType();
    const int secondsLeft = task->GetTimeLeft();
    // The general line is the default, so a task type without a constant above still gets a text:
    // type 4 picks the research id, type 2 keeps this one.
    const char* id = "##IDS_GEN_TASK_NOW##";
    if (taskType == kTaskConstruction)
        id = "##IDS_GEN_BUILDING_NOW##";
    else if (taskType == kTaskResearch)
        id = "##IDS_GEN_INV_NOW##";
    const std::string timeLeft = Utils::FormatTime(secondsLeft, true, 3, 0);
    CLocalizationMgr* texts = CLocalizationMgr::GetInstance();
    // Without a manager the bare id comes back and the time left is not part of it.
    return texts != nullptr ? texts->Localize(id, timeLeft) : std::string(id);
}
} // namespace GameUtils
