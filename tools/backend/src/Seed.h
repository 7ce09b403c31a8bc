// Entities stored at start (--seed TYPE=FILE): the configuration singletons a fresh database
// needs before a client can connect, such as the sample app configuration.
#pragma once

#include "Db.h"

#include <cstdint>
#include <string>

namespace backend
{
// Stores the entity of the file (one JSON object with its "id", text or whole number, or an array
// of such objects) under the type, owned by nobody, unless the database already holds that type
// and id: what is stored wins. An "acl" object in an entity is its access list (none: nobody but
// the backend reads it). False with the reason for an unreadable file or a body that is not such
// an object or array (nothing of the file is stored then).
bool SeedEntity(Db& db, const std::string& type, const std::string& file, std::string& error);

// Publishes the sample timed events of the file (--sample-events FILE): a JSON array of objects
// {"id", "eventDefID", "universe", "startsIn", "lasts"} (seconds from now; "lasts" above 0, both
// within ten years) stored as "gameEvent" entities whose "startTime" and "endTime" (milliseconds)
// count from nowMs, unless the database holds that id already. False with the reason for an
// unreadable file or an entry out of that shape (nothing of the file is stored then).
bool SeedSampleEvents(Db& db, const std::string& file, int64_t nowMs, std::string& error);
} // namespace backend
