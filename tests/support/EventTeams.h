// An event's own team as the game makes one for the local player: nobody lined up yet.
#pragma once

#include "data/TeamData.h"

#include <memory>

namespace testsupport
{
inline std::unique_ptr<CTeamData> NewEventTeam()
{
    CTeamData::TTeamInitInfo info;
    info.isLocal = true;
    info.isEvent = true;
    auto team = std::make_unique<CTeamData>();
    if (!team->Init(info))
        return nullptr;
    return team;
}
} // namespace testsupport
