// Who writes a duel report: the attacker who created it (its "localID" must be he) and the
// attacked player it names ("visitorID"), whatever access list it carries; nobody else may
// change or delete it.
#pragma once

#include <string>

struct cJSON;

namespace backend
{
// False when the caller may not create a duel report of that body.
bool DuelReportCreateAllowed(const std::string& type, const cJSON* body, const std::string& userId);
// False when the caller may not change or delete the stored entity of the type.
bool DuelReportWriteAllowed(const std::string& type, const std::string& storedBody, const std::string& owner,
                            const std::string& userId);
} // namespace backend
