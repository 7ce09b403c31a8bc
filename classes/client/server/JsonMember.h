// Finding a member of a JSON object by name, as cJSON_GetObjectItem does: the first member whose
// name matches, letters compared without regard to case (the byte-wise case folding of a UTF-8
// or C locale: only A-Z fold), a member without a name never matching.
#pragma once

#include <cjson/cJSON.h>

cJSON* FindJsonMember(const cJSON* object, const char* name);
