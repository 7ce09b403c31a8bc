// Who writes a league: while a "LEAGUE" fills (stored "state" 0) its access list decides (players
// join it); once it runs or has finished, only its human members (a club with a main data id)
// write or delete it, whatever access list it carries.
#pragma once

#include <string>

namespace backend
{
// False when the caller may not change the stored entity of the type.
bool LeagueWriteAllowed(const std::string& type, const std::string& storedBody, const std::string& userId);
} // namespace backend
