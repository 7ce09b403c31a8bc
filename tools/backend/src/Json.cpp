/*
 * Compares JSON member names without regard to ASCII case and finds objects where two names clash
 * that way. The search walks the tree with its own stack and folds names to lower case into a set
 * for each object, which has to agree with the pairwise comparison.
 */
#include "Json.h"

#include <algorithm>
#include <cctype>
#include <unordered_set>
#include <vector>

namespace backend
{
bool SameMemberName(const char* a, const char* b)
{
    for (; *a != '\0' && *b != '\0'; ++a, ++b)
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
            return false;
    // One name has ended here, so they are equal only if both have: "pId" and "pIdx" differ.
    return *a == *b;
}

bool MemberNamesDistinct(const cJSON* json, std::string& where, const std::vector<std::string>& ownTop)
{
    // Depth first with an explicit stack: a deep body never runs the stack out.
    struct Step
    {
        const cJSON* node;
        std::string path;
    };
    std::vector<Step> pending = {{json, std::string()}};
    while (!pending.empty())
    {
        // Taken as a copy, since the pop and later pushes would leave a reference into the vector
        // dangling.
        const Step step = pending.back();
        pending.pop_back();
        // The folded names met so far in this object: one look-up per member, whatever its size.
        std::unordered_set<std::string> names;
        int index = 0;
        for (const cJSON* item = step.node != nullptr ? step.node->child : nullptr; item != nullptr;
             item = item->next, ++index)
        {
            const bool named = cJSON_IsObject(step.node) && item->string != nullptr;
            if (named && step.node == json &&
                std::find(ownTop.begin(), ownTop.end(), std::string(item->string)) != ownTop.end())
                continue;
            // Built on demand, so plain members cost no path text.
            auto path = [&]()
            {
                return named ? (step.path.empty() ? std::string(item->string) : step.path + "." + item->string)
                             : step.path + "[" + std::to_string(index) + "]";
            };
            if (named)
            {
                std::string folded = item->string;
                for (char& c : folded)
                    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                if (!names.insert(folded).second)
                {
                    where = path();
                    return false;
                }
            }
            // Empty containers can hold no clash and are not queued.
            if ((cJSON_IsObject(item) || cJSON_IsArray(item)) && item->child != nullptr)
                pending.push_back({item, path()});
        }
    }
    return true;
}
} // namespace backend
