// Members of design rows and snapshots are found as cJSON_GetObjectItem finds them.
#include "server/JsonMember.h"

#include <gtest/gtest.h>

#include <cjson/cJSON.h>

#include <string>

namespace
{
// One lookup: the JSON text, the name asked for and the string value expected.
struct MemberCase
{
    const char* name;
    const char* json;
    const char* wanted;
    // The value of the member found ("" when none is).
    const char* found;
};

class JsonMemberLookup : public ::testing::TestWithParam<MemberCase>
{
};
} // namespace

// Both lookups must return the very same node, not just equal values. The expected text is checked
// as well, so agreeing on a wrong member would not pass.
TEST_P(JsonMemberLookup, FindsTheSameMemberAsCJson)
{
    const MemberCase& c = GetParam();
    cJSON* root = cJSON_Parse(c.json);
    ASSERT_NE(root, nullptr);
    const cJSON* ours = FindJsonMember(root, c.wanted);
    EXPECT_EQ(ours, cJSON_GetObjectItem(root, c.wanted));
    EXPECT_EQ(std::string(cJSON_IsString(ours) ? ours->valuestring : ""), c.found);
    cJSON_Delete(root);
}

// A wanted name matches in any letter case, and the first match in the object wins. Asking for
// "A_1" therefore gives "x", because "a_1" comes earlier and differs only in case.
const MemberCase kMemberCases[] = {
    {"ExactName", R"({"ID":"1","label":"a"})", "label", "a"},
    {"OtherCase", R"({"BuildingID":"7"})", "buildingid", "7"},
    {"FirstOfTwoThatMatch", R"({"Type":"first","type":"second"})", "TYPE", "first"},
    {"PrefixIsNoMatch", R"({"cost":"x","costs":"y"})", "costs", "y"},
    {"LongerNameIsNoMatch", R"({"costs":"y"})", "cost", ""},
    {"Absent", R"({"a":"1"})", "b", ""},
    {"EmptyName", R"({"":"empty","a":"1"})", "", "empty"},
    // Only A-Z fold: bytes beyond ASCII are compared as they are.
    {"AccentsAreNotFolded", "{\"\xc3\x89quipo\":\"x\",\"\xc3\xa9quipo\":\"y\"}", "\xc3\xa9quipo", "y"},
    {"DigitsAndSignsAsTheyAre", R"({"a_1":"x","A_1":"y"})", "A_1", "x"},
};

INSTANTIATE_TEST_SUITE_P(Names, JsonMemberLookup, ::testing::ValuesIn(kMemberCases),
                         [](const ::testing::TestParamInfo<MemberCase>& info)
                         { return std::string(info.param.name); });

// One change to an object, with the whole text expected afterwards, so that member order and the
// spelling of names are checked too.
struct ChangeCase
{
    const char* name;
    const char* json;
    const char* member;
    // Set to 9, or deleted when false.
    bool set;
    const char* after;
};

class JsonMemberChange : public ::testing::TestWithParam<ChangeCase>
{
};

// What a change leaves is what a reader then finds: no older member of another case.
TEST_P(JsonMemberChange, LeavesOneMemberOfTheNameOrNone)
{
    const ChangeCase& c = GetParam();
    cJSON* root = cJSON_Parse(c.json);
    ASSERT_NE(root, nullptr);
    if (c.set)
        SetJsonMember(root, c.member, cJSON_CreateNumber(9));
    else
        DeleteJsonMembers(root, c.member);
    // Printing allocates the text with cJSON's allocator, so cJSON_free has to release it.
    char* text = cJSON_PrintUnformatted(root);
    EXPECT_STREQ(text, c.after);
    cJSON_free(text);
    cJSON_Delete(root);
}

// In the first case "Count" is replaced in its own position and takes the spelling "count", while
// the later "COUNT" is removed. An absent member is added at the end.
const ChangeCase kChangeCases[] = {
    {"SetTakesTheFirstPlaceAndItsName", R"({"x":0,"Count":1,"b":2,"COUNT":3})", "count", true,
     R"({"x":0,"count":9,"b":2})"},
    {"SetAddsAnAbsentOne", R"({"b":2})", "count", true, R"({"b":2,"count":9})"},
    {"DeleteTakesEveryCase", R"({"Acl":1,"x":2,"ACL":3,"acl":4})", "acl", false, R"({"x":2})"},
    {"DeleteOfAnAbsentOneChangesNothing", R"({"x":2})", "acl", false, R"({"x":2})"},
};

INSTANTIATE_TEST_SUITE_P(Names, JsonMemberChange, ::testing::ValuesIn(kChangeCases),
                         [](const ::testing::TestParamInfo<ChangeCase>& info)
                         { return std::string(info.param.name); });

// The array's only element does contain "a", but the lookup does not descend into elements. A null
// name or a null object gives null too.
TEST(JsonMember, NoObjectOrNoNameFindsNothing)
{
    cJSON* array = cJSON_Parse(R"([{"a":1}])");
    EXPECT_EQ(FindJsonMember(array, "a"), nullptr) << "array elements have no names";
    EXPECT_EQ(FindJsonMember(array, nullptr), nullptr);
    EXPECT_EQ(FindJsonMember(nullptr, "a"), nullptr);
    cJSON_Delete(array);
}
