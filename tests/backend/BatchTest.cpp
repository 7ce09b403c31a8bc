// Batches: many requests in one, each answered in order with its own status and body (on a type
// the game does not register, which keeps its access list alone).
#include "BackendFixture.h"

#include <httplib.h>

using namespace backendtest;

namespace
{
// Each element carries its own session token, independent of the one on the outer request. The
// body is pasted in as raw text, not as a quoted string, and an empty one leaves the member out.
std::string Element(const std::string& method, const std::string& endpoint, const std::string& token,
                    const std::string& body = "")
{
    std::string e = R"({"method":")" + method + R"(","endpoint":")" + endpoint +
                    R"(","headers":{"Accept":"application/json","Corvane-App-Id":")" + kAppId +
                    R"(","Corvane-Return-Entity":"false","Corvane-Session-Token":")" + token + "\"}";
    if (!body.empty())
    {
        e += ",\"body\":" + body;
    }
    return e + "}";
}

// The reply must be an array that has element i with a "code", as the lookup isn't checked.
int CodeAt(const Reply& r, int i)
{
    return static_cast<int>(cJSON_GetObjectItem(cJSON_GetArrayItem(r.json.get(), i), "code")->valuedouble);
}
// Borrowed from the reply's tree, so it is valid only while r lives. An element without a body
// gives null, which the test of the 204 relies on.
const cJSON* BodyAt(const Reply& r, int i)
{
    return cJSON_GetObjectItem(cJSON_GetArrayItem(r.json.get(), i), "body");
}

TEST_F(BackendTest, ABatchAnswersEveryRequestInOrder)
{
    const Session s = NewUser("device-batch");
    // Creates t1 with power 3 outside the batch, so the batch's first update can name version 1.
    Call("POST", "/entities-occ/trainingLog", R"({"id":"t1","power":3})", s.token);
    const std::string base = m_backend.BaseUrl();
    // The elements build on each other. The first update moves t1 to version 2, so the second,
    // still naming version 1, conflicts. By then the powers are 4 and 8, so the count above 3 is 2
    // and the query also lists 2. t2 is deleted only after both.
    const std::string batch =
        "[" + Element("POST", base + "/entities-occ/trainingLog", s.token, R"({"id":"t2","power":8})") + "," +
        Element("PUT", base + "/entities-occ/trainingLog/t1", s.token, R"({"power":4,"version":1})") + "," +
        Element("PUT", base + "/entities-occ/trainingLog/t1", s.token, R"({"power":5,"version":1})") + "," +
        Element("POST", base + "/entities-occ/trainingLog/count", s.token, R"({"power":{$gt:3}})") + "," +
        Element("POST", base + "/entities-occ/trainingLog/query;order_field=power;order=DESC", s.token, "{}") +
        "," + Element("GET", base + "/entities-occ/trainingLog/t9", s.token) + "," +
        Element("DELETE", base + "/entities-occ/trainingLog/t2?version=1", s.token) + "," +
        Element("GET", base + "/entities-occ/trainingLog/t1", "not-a-session") + "]";
    Reply r = Call("PUT", "/batch", batch, s.token);
    ASSERT_EQ(r.status, 200) << r.body;
    // Stops here on a wrong size, since the lookups below index all eight elements.
    ASSERT_EQ(cJSON_GetArraySize(r.json.get()), 8);
    // The closing 401 comes from that element's own bad token, although the outer request has a
    // valid one.
    const int expected[] = {201, 200, 409, 200, 200, 404, 204, 401};
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ(CodeAt(r, i), expected[i]) << "element " << i << ": " << r.body;
    }
    EXPECT_EQ(cJSON_GetObjectItem(BodyAt(r, 1), "version")->valuedouble, 2);
    const cJSON* conflict = BodyAt(r, 2);
    EXPECT_EQ(cJSON_GetObjectItem(conflict, "code")->valuedouble, 50);
    // The conflict gives the entity as a string, not as a nested object.
    ASSERT_TRUE(cJSON_IsString(cJSON_GetObjectItem(conflict, "entity")));
    EXPECT_EQ(cJSON_GetObjectItem(BodyAt(r, 3), "count")->valuedouble, 2);
    EXPECT_EQ(cJSON_GetArraySize(BodyAt(r, 4)), 2);
    EXPECT_EQ(BodyAt(r, 6), nullptr) << "a 204 has no body";
    // Power 4 and not 5: the conflicting update left no trace.
    EXPECT_EQ(Call("GET", "/entities-occ/trainingLog/t1", "", s.token).Number("power"), 4);
}

TEST_F(BackendTest, MalformedBatchesAreRefusedAsAWhole)
{
    const Session s = NewUser("device-bad");
    // An object in place of the array, then text that isn't JSON: both give the same code.
    EXPECT_EQ(Call("PUT", "/batch", "{}", s.token).Number("code"), 65);
    EXPECT_EQ(Call("PUT", "/batch", "[{", s.token).Number("code"), 65);
    std::string many = "[";
    // Every element is well formed by itself, so it is the number of them, 101, that is refused.
    for (int i = 0; i < 101; ++i)
    {
        many += (i ? "," : "") + Element("GET", "/entities/x/y", s.token);
    }
    EXPECT_EQ(Call("PUT", "/batch", many + "]", s.token).status, 400);

    // Here the batch itself is accepted with 200 and the two bad elements fail one by one, unlike
    // the refusals above.
    Reply inner = Call(
        "PUT", "/batch",
        "[" + Element("PUT", "/batch", s.token, "[]") + R"(,{"method":"PATCH","endpoint":"/x"}])", s.token);
    ASSERT_EQ(inner.status, 200);
    EXPECT_EQ(CodeAt(inner, 0), 400) << "no batch inside a batch";
    EXPECT_EQ(CodeAt(inner, 1), 400);
}

// Lowers the limit to 4096 bytes so that a small body can pass it.
class SmallInflateLimit : public BackendTest
{
    std::vector<std::string> ExtraOptions() const override { return {"--max-inflated-bytes", "4096"}; }
};

TEST_F(SmallInflateLimit, CompressedBodiesAreTakenUntilTheyInflateTooFar)
{
    const Session s = NewUser("device-gz");
    // A client of its own, because Call doesn't compress what it sends.
    httplib::Client client("127.0.0.1", m_backend.Port());
    client.set_compress(true);
    const httplib::Headers headers = {{"Corvane-App-Id", kAppId}, {"Corvane-Session-Token", s.token}};
    auto small = client.Post("/entities/mainData", headers, R"({"id":"g1","coins":1})", "application/json");
    ASSERT_TRUE(small);
    EXPECT_EQ(small->status, 201) << small->body;
    // Reading the coins back shows that the inflated body was stored with its content.
    EXPECT_EQ(Call("GET", "/entities/mainData/g1", "", s.token).Number("coins"), 1);

    // About 8020 bytes of nearly one repeated letter: compressed it is far below 4096, so only its
    // inflated size goes over the limit.
    std::string big = R"({"id":"g2","pad":")" + std::string(8000, 'z') + "\"}";
    auto refused = client.Post("/entities/mainData", headers, big, "application/json");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 400);
    // An answer that isn't JSON counts as 0, so the check fails instead of reading through a null
    // pointer.
    EXPECT_EQ(Parse(refused->body)
                  ? static_cast<int>(cJSON_GetObjectItem(Parse(refused->body).get(), "code")->valuedouble)
                  : 0,
              4003);
    // The same body uncompressed goes through.
    EXPECT_EQ(Call("POST", "/entities/mainData", big, s.token).status, 201);
}
} // namespace
