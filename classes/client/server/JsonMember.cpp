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
        if (have == nullptr || kFold.fold[have[0]] != first)
            continue;
        for (int i = 0; kFold.fold[have[i]] == kFold.fold[wanted[i]]; ++i)
        {
            if (have[i] == '\0')
                return member;
        }
    }
    return nullptr;
}
