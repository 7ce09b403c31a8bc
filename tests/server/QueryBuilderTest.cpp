/*
 * Checks the exact text the query builder writes and how the entity matcher reads such text. The
 * first tables compare strings character by character, since operators stand unquoted ({$gt:5})
 * and a strict JSON parser could not read the result. The later tests go the whole way: a text is
 * made a literal pattern, put in a selector, read by CEntityQuery and held against a cJSON body.
 * Most cases are table rows run by parametrised tests, so a new one needs only a row. The tests
 * own the bodies and delete them after the last match.
 */
#include "server/QueryBuilder.h"

#include "server/EntityQuery.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <functional>

using VexaServer::TQueryBuilder;

namespace
{
// The lambda returns finished text, so the builders live and die inside it and no row shares state
// with another.
struct QueryCase
{
    const char* name;
    std::function<std::string()> build;
    const char* expected;
};

// Field names go in bare and get their quotes and colon from the builder, while operators are
// passed with their own colon ("$lt:") and come out unquoted.
const QueryCase kQueryCases[] = {
    {"EmptyBuilder", [] { return std::string(TQueryBuilder()); }, "{}"},
    {"ValueThenSelector",
     []
     {
         TQueryBuilder q;
         q._Add("universe", TQueryBuilder::TValue("qa00"));
         TQueryBuilder::TSelector s;
         s.GT(5);
         q.Field("XP", s);
         return std::string(q);
     },
     "{\"universe\":\"qa00\",\"XP\":{$gt:5}}"},
    {"OrOfTwoBuilders",
     []
     {
         // Each builder goes into the array as a closed object of its own, so the conditions of a
         // and b stay apart.
         TQueryBuilder a, b, q;
         a._Add("assocID", TQueryBuilder::TValue(1));
         b._Add("ownerUserID", TQueryBuilder::TValue(2));
         q.OR(a, b);
         return std::string(q);
     },
     "{$or:[{\"assocID\":1},{\"ownerUserID\":2}]}"},
    {"OrAfterACondition",
     []
     {
         // The object already holds a condition here, so OR has to put the comma before "$or"
         // itself.
         TQueryBuilder a, b, q;
         a._Add("x", TQueryBuilder::TValue(true));
         b._Add("y", TQueryBuilder::TValue(false));
         q._Add("universe", TQueryBuilder::TValue("u1"));
         q.OR(a, b);
         return std::string(q);
     },
     "{\"universe\":\"u1\",$or:[{\"x\":true},{\"y\":false}]}"},
    {"RegexWithOptions",
     []
     {
         TQueryBuilder q;
         TQueryBuilder::TSelector s;
         s._Add("$regex:", TQueryBuilder::TValue("Lobos"))._Add("$options:", TQueryBuilder::TValue("i"));
         q.Field("name", s);
         return std::string(q);
     },
     "{\"name\":{$regex:\"Lobos\",$options:\"i\"}}"},
    {"SelectorTwoOperatorsNoBlank",
     []
     {
         TQueryBuilder::TSelector s;
         s._Add("$lt:", TQueryBuilder::TValue(10))._Add("$ne:", TQueryBuilder::TValue(3));
         return std::string(s);
     },
     "{$lt:10,$ne:3}"},
    {"ExistsAndLte",
     []
     {
         TQueryBuilder q;
         TQueryBuilder::TSelector s1, s2;
         s1._Add("$exists:", TQueryBuilder::TValue(true));
         s2._Add("$lte:", TQueryBuilder::TValue(20ULL));
         q.Field("assocID", s1).Field("level", s2);
         return std::string(q);
     },
     "{\"assocID\":{$exists:true},\"level\":{$lte:20}}"},
    {"QuoteInTextIsEscaped",
     []
     {
         // The nick holds the very characters that would end the string and begin a member
         // "admin". Escaped, they stay inside one value.
         TQueryBuilder q;
         q._Add("nick", TQueryBuilder::TValue("a\",\"admin\":\"1"));
         return std::string(q);
     },
     "{\"nick\":\"a\\\",\\\"admin\\\":\\\"1\"}"},
    {"BackslashAndControlsEscaped",
     []
     {
         TQueryBuilder q;
         q._Add("nick", TQueryBuilder::TValue(std::string("a\\b\nc\x01")));
         return std::string(q);
     },
     "{\"nick\":\"a\\\\b\\nc\\u0001\"}"},
    {"AddAfterReadAppendsAfterBrace",
     []
     {
         // Reading closes the object in the builder's own text, so a condition added later lands
         // behind the brace. All conditions must therefore be in before the first read.
         TQueryBuilder q;
         q._Add("a", TQueryBuilder::TValue(1));
         std::string first = q;
         q._Add("b", TQueryBuilder::TValue(2));
         return first + "|" + std::string(q);
     },
     "{\"a\":1}|{\"a\":1},\"b\":2"},
};

class QueryBuilderText : public ::testing::TestWithParam<QueryCase>
{
};

TEST_P(QueryBuilderText, ProducesExactText)
{
    // The left side is a std::string, so this compares contents and not pointers.
    EXPECT_EQ(GetParam().build(), GetParam().expected);
}

// The row's name becomes part of the test's name, so it must be unique in its table and hold no
// blanks.
INSTANTIATE_TEST_SUITE_P(Queries, QueryBuilderText, ::testing::ValuesIn(kQueryCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ValueCase
{
    const char* name;
    TQueryBuilder::TValue value;
    const char* expected;
};

const ValueCase kValueCases[] = {
    {"Int", TQueryBuilder::TValue(-42), "-42"},
    {"Unsigned64", TQueryBuilder::TValue(18446744073709551615ULL), "18446744073709551615"},
    {"DoublePadded", TQueryBuilder::TValue(1.5), "  1.50"},
    {"DoubleRounded", TQueryBuilder::TValue(-12.345), "-12.35"},
    {"DoubleWide", TQueryBuilder::TValue(12345.678), "12345.68"},
    {"BoolTrue", TQueryBuilder::TValue(true), "true"},
    {"CString", TQueryBuilder::TValue("i"), "\"i\""},
    {"EmptyText", TQueryBuilder::TValue(std::string()), "\"\""},
};

class QueryBuilderValue : public ::testing::TestWithParam<ValueCase>
{
};

TEST_P(QueryBuilderValue, WritesQuerySyntax)
{
    EXPECT_EQ(GetParam().value.GetText(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Values, QueryBuilderValue, ::testing::ValuesIn(kValueCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The closing brace is added by the first read only. A second read that closed the object again
// would end in two braces.
TEST(QueryBuilder, ReadingTwiceGivesSameText)
{
    TQueryBuilder q;
    q._Add("universe", TQueryBuilder::TValue("qa00"));
    const std::string first = q;
    EXPECT_EQ(std::string(q), first);
    EXPECT_EQ(first, "{\"universe\":\"qa00\"}");
}
} // namespace

// --- A player's text as a pattern ---

namespace
{
struct LiteralCase
{
    const char* name;
    std::string text;
    std::string field; // the value searched in
    bool matches;
};

// The condition the game's searches send: the text anywhere in "name", case-blind.
bool LiteralMatches(const std::string& text, const std::string& field)
{
    // Two escapes stack here. For "r.vers" the pattern is r\.vers, the query text holds it as
    // "r\\.vers", and the parser undoes the outer one before the expression is used.
    TQueryBuilder::TSelector selector;
    selector._Add("$regex:", TQueryBuilder::LiteralPattern(text, 32));
    selector._Add("$options:", "i");
    TQueryBuilder query;
    query.Field("name", selector);
    VexaServer::CEntityQuery matcher;
    std::string error;
    // EXPECT and not ASSERT, because an ASSERT returns without a value and so cannot stand in a
    // function that returns bool.
    EXPECT_TRUE(matcher.Parse(query.GetText(), error)) << error;
    cJSON* body = cJSON_CreateObject();
    cJSON_AddStringToObject(body, "name", field.c_str());
    // The view takes the addresses of the id and the owner, so both are named variables that
    // outlive the match.
    const std::string id = "e1";
    const std::string owner;
    const bool matched = matcher.Matches(VexaServer::SEntityView{body, &id, &owner, 0});
    cJSON_Delete(body);
    return matched;
}

std::string Repeat(const std::string& piece, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += piece;
    return out;
}

// The rows that expect false would match if the character kept its meaning in an expression:
// "r.vers" would find "rovers", "a+b" would find "aab" and "^north$" would find "north". In the
// last row the text is 34 code points long, and the field lacks the "zz", so it matches only once
// the text is cut to 32.
const LiteralCase kLiteralCases[] = {
    {"DotIsOnlyADot", "r.vers", "harbour rovers", false},
    {"DotFoundAsItself", "r.vers", "harbour r.vers", true},
    {"PlusIsOnlyAPlus", "a+b", "aab", false},
    {"PlusFoundAsItself", "a+b", "the a+b united", true},
    {"OpenBracketsAreText", "([x", "club ([x] north", true},
    {"AnchorsAreText", "^north$", "north", false},
    {"QuoteAndBackslash", "a\\\"b", "x a\\\"b", true},
    {"CaseBlind", "HARBOUR", "harbour rovers", true},
    {"AccentedCaseBlind", "\xc3\x85sa", "\xc3\xa5sa fc", true},
    {"ControlCharactersDropped", "no\nrth", "north", true},
    {"InvalidBytesDropped", "no\xffrth", "north", true},
    {"CutToItsFirstCodePoints", Repeat("\xc3\xa9", 32) + "zz", Repeat("\xc3\xa9", 32), true},
};

class QueryBuilderLiteral : public ::testing::TestWithParam<LiteralCase>
{
};

TEST_P(QueryBuilderLiteral, MatchesThePlayersTextLiterally)
{
    EXPECT_EQ(LiteralMatches(GetParam().text, GetParam().field), GetParam().matches);
}

INSTANTIATE_TEST_SUITE_P(Texts, QueryBuilderLiteral, ::testing::ValuesIn(kLiteralCases),
                         [](const ::testing::TestParamInfo<LiteralCase>& info) { return info.param.name; });

TEST(QueryBuilder, ALiteralPatternCountsCodePointsNotBytes)
{
    // 40 two-byte letters are cut to 32 letters (64 bytes), never inside a letter.
    const std::string pattern = TQueryBuilder::LiteralPattern(Repeat("\xc3\xa9", 40), 32);
    // A limit counted in bytes would have kept just 16 of these letters.
    EXPECT_EQ(pattern, Repeat("\xc3\xa9", 32));
    // Escapes do not count: 32 dots are 32 code points of text.
    EXPECT_EQ(TQueryBuilder::LiteralPattern(Repeat(".", 40), 32), Repeat("\\.", 32));
}
} // namespace

namespace
{
// "updatedAt" is the backend's own time of the record where it keeps one (both backends do);
// a record it keeps none for (stored before it kept them) answers its body's member.
TEST(EntityQuery, UpdatedAtIsTheRecordsTimeWhereTheBackendKeepsOne)
{
    cJSON* body = cJSON_Parse(R"({"universe":"qa00","updatedAt":7})");
    const std::string id = "e1";
    const std::string owner;
    VexaServer::CEntityQuery recent;
    std::string error;
    ASSERT_TRUE(recent.Parse(R"({"universe":"qa00","updatedAt":{$gt:1000}})", error)) << error;
    // The view's last member is the record's time. With 5000 the query holds although the body
    // says 7, so the kept time wins over the body's member.
    EXPECT_TRUE(recent.Matches(VexaServer::SEntityView{body, &id, &owner, 1, 5000}));
    EXPECT_FALSE(recent.Matches(VexaServer::SEntityView{body, &id, &owner, 1, 999}));
    EXPECT_FALSE(recent.Matches(VexaServer::SEntityView{body, &id, &owner, 1})) << "no time kept: the body's 7";
    cJSON_Delete(body);
}
} // namespace

namespace
{
// Names are read as the game reads a member, in any case: operators and the body's fields at any
// depth (the backend's own members by their exact names); two members of one name in an object must both hold, whichever case
// (the game's mail queries give two "$or").
TEST(EntityQuery, ReadsNamesInAnyCaseAndEveryMemberOfANameHolds)
{
    cJSON* body = cJSON_Parse(R"({"Universe":"qa00","XP":12,"club":{"City":"Marrow"},"nick":"Brannock","userId":"u2"})");
    // The owner differs from the body's "userId" on purpose: "userID" in its exact spelling asks
    // for the owner u1, and "userId" finds the body's u2.
    const std::string id = "e1";
    const std::string owner = "u1";
    const VexaServer::SEntityView entity{body, &id, &owner, 3, 5000};
    // XP is 12, which sets the limits: $Lte:12 holds and $Gt:12 does not. The rows with a name
    // given twice fail as soon as one of the two fails, so XP equal to 12 and to 5 finds nothing.
    // In the last row the first $or holds, but neither branch of the second does.
    const struct
    {
        const char* query;
        bool matches;
    } read[] = {
        {R"({"universe":"qa00"})", true},
        {R"({"xp":{$GT:5,$Lte:12}})", true},
        {R"({"xp":{$Gt:12}})", false},
        {R"({"CLUB.city":"Marrow"})", true},
        {R"({$OR:[{"Nick":{$REGEX:"^b",$OPTIONS:"i"}},{"xp":1}]})", true},
        {R"({"id":"e1","userID":"u1","version":3,"updatedAt":{$gt:4000}})", true},
        {R"({"userId":"u2"})", true},
        {R"({"xp":{$NE:12}})", false},
        {R"({"xp":{$EXISTS:false}})", false},
        {R"({"XP":12,"xp":5})", false},
        {R"({"XP":{$gt:5,$GT:20}})", false},
        {R"({$or:[{"xp":12},{"xp":1}],$OR:[{"nick":"Brannock"},{"xp":2}]})", true},
        {R"({$or:[{"xp":12},{"xp":1}],$or:[{"nick":"Other"},{"xp":2}]})", false},
    };
    for (const auto& c : read)
    {
        VexaServer::CEntityQuery query;
        std::string error;
        ASSERT_TRUE(query.Parse(c.query, error)) << c.query << ": " << error;
        EXPECT_EQ(query.Matches(entity), c.matches) << c.query;
    }
    cJSON_Delete(body);
}
} // namespace
