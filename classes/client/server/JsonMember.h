// Finding a member of a JSON object by name, as cJSON_GetObjectItem does: the first member whose
// name matches, letters compared without regard to case (the byte-wise case folding of a UTF-8
// or C locale: only A-Z fold), a member without a name never matching.
#pragma once

#include <cjson/cJSON.h>

cJSON* FindJsonMember(const cJSON* object, const char* name);

// Every member of that name goes, so that no reader finds an older one of another case.
void DeleteJsonMembers(cJSON* object, const char* name);

// The member of that name becomes value (owned by the object from then on): the first one found
// takes it in its place, named as given, and the others of that name go; without one it is added.
// Not an object: value is deleted.
void SetJsonMember(cJSON* object, const char* name, cJSON* value);
