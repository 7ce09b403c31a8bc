#include "server/JsonMember.h"

namespace
{
struct SFoldTable
{
    unsigned char fold[256];
    SFoldTable()
    {
        for (int c = 0; c < 256; ++c)
            fold[c] = static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
};

const SFoldTable kFold;

bool SameName(const char* have, const char* wanted)
{
    if (have == nullptr)
        return false;
    const unsigned char* a = reinterpret_cast<const unsigned char*>(have);
    const unsigned char* b = reinterpret_cast<const unsigned char*>(wanted);
    // Names mostly match as written: the folding is looked up only where the bytes differ.
    for (;; ++a, ++b)
    {
        if (*a == *b)
        {
            if (*a == '\0')
                return true;
        }
        else if (kFold.fold[*a] != kFold.fold[*b])
            return false;
    }
}

// Deletes the members of that name from member on.
void DeleteFrom(cJSON* object, cJSON* member, const char* name)
{
    while (member != nullptr)
    {
        cJSON* next = member->next;
        if (SameName(member->string, name))
            cJSON_Delete(cJSON_DetachItemViaPointer(object, member));
        member = next;
    }
}
} // namespace

cJSON* FindJsonMember(const cJSON* object, const char* name)
{
    if (object == nullptr || name == nullptr)
        return nullptr;
    // Design rows are read member by member, so this runs for every value read: a member whose
    // first letter differs costs one comparison.
    const unsigned char* wanted = reinterpret_cast<const unsigned char*>(name);
    const unsigned char first = kFold.fold[wanted[0]];
    for (cJSON* member = object->child; member != nullptr; member = member->next)
    {
        const unsigned char* have = reinterpret_cast<const unsigned char*>(member->string);
        // The first letters are alike: the rest is compared from the second on.
        if (have != nullptr && kFold.fold[have[0]] == first &&
            (first == '\0' || SameName(member->string + 1, name + 1)))
            return member;
    }
    return nullptr;
}

void DeleteJsonMembers(cJSON* object, const char* name)
{
    if (cJSON_IsObject(object) && name != nullptr)
        DeleteFrom(object, object->child, name);
}

void SetJsonMember(cJSON* object, const char* name, cJSON* value)
{
    if (!cJSON_IsObject(object) || name == nullptr)
    {
        cJSON_Delete(value);
        return;
    }
    cJSON* first = FindJsonMember(object, name);
    if (first == nullptr)
    {
        cJSON_AddItemToObject(object, name, value);
        return;
    }
    DeleteFrom(object, first->next, name);
    // Added first so that it carries the name, then moved into the first match's place.
    cJSON_AddItemToObject(object, name, value);
    cJSON_ReplaceItemViaPointer(object, first, cJSON_DetachItemViaPointer(object, value));
}
