// Queries in the query builder's syntax, evaluated by the server; paging, order and counts.
#include "BackendFixture.h"

#include <algorithm>

using namespace backendtest;

namespace
{
// Five players of one universe and one of another; "Pim" has no XP.
const char* const kPlayers[] = {
    R"({"id":"p1","nick":"Aldous","XP":5,"universe":"qa00","rating":1.5,"tags":["keeper","captain"],"club":{"city":"Marrow"}})",
    R"({"id":"p2","nick":"brannock","XP":12,"universe":"qa00","rating":-12.345,"tags":["striker"],"club":{"city":"Ebb"}})",
    R"({"id":"p3","nick":"Cressida","XP":30,"universe":"qa00","rating":3,"tags":[],"club":{"city":"Marrow"}})",
    R"({"id":"p4","nick":"Dunmore \"Dusty\"","XP":12,"universe":"qa00","rating":0,"club":{"city":"Holt"}})",
    R"({"id":"p5","nick":"Pim","universe":"qa00","tags":["keeper"]})",
    R"({"id":"p6","nick":"Ysolde","XP":99,"universe":"qa01","rating":7})",
};

// Every test starts with the same six records, all stored by one user who also sends the queries,
// so access rights hide none of them from him. Tests that need a reader with fewer rights make a
// second user themselves.
class Queries : public BackendTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, because NewUser and Call below are the base fixture's.
        BackendTest::SetUp();
        m_user = NewUser("device-q");
        for (const char* player : kPlayers)
        {
            // The records go in from p1 to p6, and the cases without an order parameter expect
            // their ids in that same order. A failed ASSERT here is fatal, so the test body is not
            // run on a half-filled store.
            ASSERT_EQ(Call("POST", "/entities-occ/trainingLog", player, m_user.token).status, 201);
        }
    }

    // The ids of the answer, in answer order; "204" when nothing matched.
    std::string Ids(const std::string& query, const std::string& params = "")
    {
        // The parameters are glued straight onto the path, so a caller's text has to bring its own
        // leading semicolon, as in ";page_size=2".
        Reply r = Call("POST", "/entities-occ/trainingLog/query" + params, query, m_user.token);
        if (r.status == 204)
        {
            // A 204 that still carries a body gets a text of its own, so it fails a case that
            // expects plain "204".
            return r.body.empty() ? "204" : "204 with a body";
        }
        if (r.status != 200)
        {
            // Any other status comes back as text too. It cannot equal a list of ids, so the
            // comparison fails and prints the server's answer.
            return "status " + std::to_string(r.status) + " " + r.body;
        }
        // A 200 with an empty list leaves this text empty, which differs from "204". That is how
        // the cases notice an empty list sent where no content was due.
        std::string ids;
        for (const cJSON* e = r.json ? r.json->child : nullptr; e != nullptr; e = e->next)
        {
            ids += (ids.empty() ? "" : ",") +
                   std::string(cJSON_GetObjectItemCaseSensitive(e, "id")->valuestring);
        }
        return ids;
    }

    Session m_user;
};

// One query and the answer it must give. The ids are compared as one text, so their order counts
// as well as their presence.
struct QueryCase
{
    // Becomes the suffix of the test's name, so it must be unique within its table and hold only
    // characters GoogleTest accepts there.
    const char* name;
    const char* query;
    const char* ids;
};

class QueryOperators : public Queries, public ::testing::WithParamInterface<QueryCase>
{
};

// The bounds sit close to the stored values on purpose. The rating -12.345 of p2 lies between
// -12.35 and -12.30, so {$lte:-12.35} finds nothing while {$lt:-12.30} finds p2.
TEST_P(QueryOperators, MatchExactlyTheirEntities)
{
    EXPECT_EQ(Ids(GetParam().query), GetParam().ids) << GetParam().query;
}

// Texts as the query builder writes them: unquoted operators, "%6.2f" doubles, escaped quotes.
// Nothing matching answers 204 without a body, not an empty list.
const QueryCase kOperators[] = {
    {"Everything", "{}", "p1,p2,p3,p4,p5,p6"},
    {"EmptyText", "", "p1,p2,p3,p4,p5,p6"},
    {"EqualText", R"({"universe":"qa01"})", "p6"},
    {"EqualNumber", R"({"XP":12})", "p2,p4"},
    {"TwoConditionsAreBoth", R"({"universe":"qa00","XP":12})", "p2,p4"},
    {"GreaterThan", R"({"universe":"qa00","XP":{$gt:5}})", "p2,p3,p4"},
    {"LessThan", R"({"XP":{$lt:12}})", "p1"},
    {"LessOrEqual", R"({"XP":{$lte:12}})", "p1,p2,p4"},
    {"RangeOfTwoOperators", R"({"XP":{$gt:5,$lt:30}})", "p2,p4"},
    {"NotEqualIncludesAbsent", R"({"XP":{$ne:12}})", "p1,p3,p5,p6"},
    {"Exists", R"({"XP":{$exists:false}})", "p5"},
    {"ExistsTrue", R"({"rating":{$exists:true},"universe":"qa00"})", "p1,p2,p3,p4"},
    {"Regex", R"({"nick":{$regex:"^[A-C]"}})", "p1,p3"},
    {"RegexIgnoringCase", R"({"nick":{$regex:"^b",$options:"i"}})", "p2"},
    {"OrOfTwo", R"({$or:[{"XP":30},{"nick":"Pim"}]})", "p3,p5"},
    {"OrBesideAField", R"({"universe":"qa00",$or:[{"XP":{$gt:20}},{"XP":{$lt:6}}]})", "p1,p3"},
    {"PaddedDouble", R"({"rating":{$gt:  1.50}})", "p3,p6"},
    {"NegativeDouble", R"({"rating":{$lte:-12.35}})", "204"},
    {"NegativeDoubleBelow", R"({"rating":{$lt:-12.30}})", "p2"},
    {"EscapedQuote", R"({"nick":"Dunmore \"Dusty\""})", "p4"},
    {"NestedField", R"({"club.city":"Marrow"})", "p1,p3"},
    {"ListHoldsValue", R"({"tags":"keeper"})", "p1,p5"},
    {"ById", R"({"id":"p4"})", "p4"},
    {"ByOwner", R"({"userID":"nobody"})", "204"},
    {"TextNeverMatchesNumber", R"({"XP":{$gt:"5"}})", "204"},
    {"QuoteCannotBreakOut", R"({"nick":"x' OR '1'='1"})", "204"},
    // Names read as the game reads a member, in any case.
    {"FieldInAnyCase", R"({"xp":12})", "p2,p4"},
    {"NestedFieldInAnyCase", R"({"CLUB.City":"Marrow"})", "p1,p3"},
    {"OperatorsInAnyCase", R"({"XP":{$GT:5,$Lt:30}})", "p2,p4"},
    {"OrRegexAndOptionsInAnyCase", R"({$OR:[{"nick":{$REGEX:"^b",$Options:"i"}},{"xp":30}]})", "p2,p3"},
    {"TwoOrsBothHold", R"({$or:[{"XP":12},{"XP":30}],$OR:[{"nick":"brannock"},{"XP":30}]})", "p2,p3"},
};

INSTANTIATE_TEST_SUITE_P(Operators, QueryOperators, ::testing::ValuesIn(kOperators),
                         [](const ::testing::TestParamInfo<QueryCase>& info)
                         { return std::string(info.param.name); });

struct BadQuery
{
    const char* name;
    const char* query;
};

class BadQueries : public Queries, public ::testing::WithParamInterface<BadQuery>
{
};

// Both endpoints get the same text: a query the search refuses must not be counted either. The
// records are stored as usual, so a 400 cannot come from an empty store.
TEST_P(BadQueries, AreRefusedWithCode61)
{
    Reply r = Call("POST", "/entities-occ/trainingLog/query", GetParam().query, m_user.token);
    EXPECT_EQ(r.status, 400) << r.body;
    EXPECT_EQ(r.Number("code"), 61);
    Reply count = Call("POST", "/entities-occ/trainingLog/count", GetParam().query, m_user.token);
    EXPECT_EQ(count.status, 400);
}

const BadQuery kBadQueries[] = {
    {"NotJson", R"({"XP":)"},
    {"NotAnObject", "[1]"},
    {"UnknownOperator", R"({"XP":{$in:[1,2]}})"},
    {"UnknownTopLevelOperator", R"({$and:[{"XP":1}]})"},
    {"OptionsWithoutRegex", R"({"nick":{$options:"i"}})"},
    {"UnknownOption", R"({"nick":{$regex:"a",$options:"x"}})"},
    {"BrokenPattern", R"({"nick":{$regex:"(("}})"},
    {"OrOfNothing", R"({$or:[]})"},
    {"ExistsNotBool", R"({"XP":{$exists:1}})"},
};

INSTANTIATE_TEST_SUITE_P(Texts, BadQueries, ::testing::ValuesIn(kBadQueries),
                         [](const ::testing::TestParamInfo<BadQuery>& info)
                         { return std::string(info.param.name); });

// Pages are cut after sorting and numbered from 0. With five matches and a size of 2, page 1 holds
// the third and fourth, page 2 the fifth alone, and page 3 would start past the end, hence 204.
TEST_F(Queries, PagesAndOrderFollowTheMatrixParameters)
{
    const std::string qa00 = R"({"universe":"qa00"})";
    // The XP values are 30 for p3, 12 for p2 and p4, 5 for p1 and none for p5. The ascending case
    // below keeps p2 before p4 and p5 at the end, so neither ties nor absent values are simply
    // reversed.
    EXPECT_EQ(Ids(qa00, ";order_field=XP;order=DESC"), "p3,p2,p4,p1,p5")
        << "absent values last, ties keep their order";
    EXPECT_EQ(Ids(qa00, ";order_field=XP;order=ASC"), "p1,p2,p4,p3,p5");
    // Capital letters have lower byte values than small ones, so "brannock" comes after "Pim".
    EXPECT_EQ(Ids(qa00, ";order_field=nick;order=asc"), "p1,p3,p4,p5,p2") << "texts order by their bytes";
    EXPECT_EQ(Ids(qa00, ";page_index=0;page_size=2;order_field=XP;order=DESC"), "p3,p2");
    EXPECT_EQ(Ids(qa00, ";page_index=1;page_size=2;order_field=XP;order=DESC"), "p4,p1");
    EXPECT_EQ(Ids(qa00, ";page_index=2;page_size=2;order_field=XP;order=DESC"), "p5");
    EXPECT_EQ(Ids(qa00, ";page_index=3;page_size=2"), "204");
    EXPECT_EQ(Ids(qa00, ";page_size=0"), "204");
    // The last two are about size: the largest signed 64-bit index times a page size of 2
    // overflows, and twenty nines do not fit 64 bits at all. Both must be refused, not wrapped
    // round to some other page.
    for (const char* bad : {";page_size=-1", ";page_index=x", ";order=sideways", ";limit=3",
                            ";page_index=9223372036854775807;page_size=2", ";page_size=99999999999999999999"})
    {
        Reply r = Call("POST", std::string("/entities-occ/trainingLog/query") + bad, qa00, m_user.token);
        EXPECT_EQ(r.status, 400) << bad;
        EXPECT_EQ(r.Number("code"), 64) << bad;
    }
}

TEST_F(Queries, AnswersCarryIdOwnerAndVersion)
{
    Reply r = Call("POST", "/entities-occ/trainingLog/query", R"({"id":"p1"})", m_user.token);
    ASSERT_EQ(r.status, 200);
    const cJSON* first = r.json->child;
    EXPECT_STREQ(cJSON_GetObjectItemCaseSensitive(first, "userID")->valuestring, m_user.userId.c_str());
    EXPECT_EQ(cJSON_GetObjectItemCaseSensitive(first, "version")->valuedouble, 1);
    // The same query through the path without "-occ" must leave the version out.
    Reply plain = Call("POST", "/entities/trainingLog/query", R"({"id":"p1"})", m_user.token);
    EXPECT_EQ(cJSON_GetObjectItemCaseSensitive(plain.json->child, "version"), nullptr);
}

TEST_F(Queries, CountsAndResultsSeeOnlyReadableEntities)
{
    // The four are p2 and p4 with 12, p3 with 30 and p6 with 99. The universe is not part of the
    // query, so p6 counts too.
    EXPECT_EQ(
        Call("POST", "/entities-occ/trainingLog/count", R"({"XP":{$gt:10}})", m_user.token).Number("count"),
        4);
    EXPECT_EQ(
        Call("POST", "/entities-occ/trainingLog/count", R"({"XP":1000})", m_user.token).Number("count"), 0);
    const Session other = NewUser("device-r");
    EXPECT_EQ(Call("POST", "/entities-occ/trainingLog/count", "{}", other.token).Number("count"), 0);
    // The access list lets everybody read this one record, while the six from the set-up carry
    // none and stay hidden from the second user.
    Call("POST", "/entities-occ/trainingLog", R"({"id":"p7","XP":50,"acl":{"read":{"user":["ALL"]}}})",
         m_user.token);
    // The quotes are part of the searched text, so only a whole JSON string "p7" is found.
    EXPECT_EQ(Call("POST", "/entities-occ/trainingLog/query", R"({"XP":{$gt:10}})", other.token)
                      .body.find("\"p7\"") != std::string::npos,
              true);
    // The count rises from 0 to 1, not to 7: it follows what the caller may read, not what is
    // stored.
    EXPECT_EQ(Call("POST", "/entities-occ/trainingLog/count", "{}", other.token).Number("count"), 1);
}
} // namespace
