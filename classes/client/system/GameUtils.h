// Game values turned into texts and colours for the screens.
#pragma once

#include <kengine/Geometry.h>

#include <string>

class CTaskData;

namespace GameUtils
{
// The supporters' mood, 0 (very good) to 3 (very bad); other levels give white.
kengine::Color3B GetMembersAngerColor(int level);
// The text id of the mood (not localised); the empty text outside 0 to 3.
std::string GetMembersAngerLabel(int level);
// The localised name of a card skill (0 defence, 1 control, 2 attack); "-" for -1.
std::string GetSkillName(int skill);
// The localised "in progress" line of a running task, by its type, with its time left; the
// empty text without a task.
std::string GetTaskRunningInfo(const CTaskData* task);
} // namespace GameUtils
