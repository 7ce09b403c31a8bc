// BraskCore end to end against the loopback backend: login, many entity requests in flight,
// and a compressed batch.
#include "BackendLauncher.h"
#include "BraskCoreLib/BraskCore.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <thread>

using BraskCoreLib::BraskCore;
using BraskCoreLib::TBraskRequest;

namespace
{
const char* const kAppId = "77aa00bb11cc22dd33ee44ff";

class Collector : public BraskCoreLib::BraskListener
{
public:
    struct Got
    {
        int error;
        long status;
        std::string body;
        int times = 0;
    };
    void onResponse(uint32_t jobId, int transportError, long httpStatus, std::istream& body) override
    {
        Got& g = got[jobId];
        g.error = transportError;
        g.status = httpStatus;
        g.body.assign(std::istreambuf_iterator<char>(body), std::istreambuf_iterator<char>());
        ++g.times;
    }
    std::map<uint32_t, Got> got;
};

class BraskAgainstBackend : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/kestrova-brask-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        ASSERT_TRUE(m_backend.Start({"--db", m_dir + "/data.sqlite", "--app-id", kAppId, "--idle-timeout",
                                     "60", "--max-lifetime", "300"}))
            << m_backend.Error();
        ASSERT_TRUE(BraskCore::init(true, 3, "curl-ca-bundle.crt"));
        BraskCore::getSingleton()->setDefaultHeaders({"Accept:application/json",
                                                      "Content-Type:application/json",
                                                      std::string("Corvane-App-Id:") + kAppId});
    }
    void TearDown() override
    {
        if (BraskCore::getSingleton() != nullptr)
        {
            BraskCore::getSingleton()->destroy();
        }
        m_backend.Stop();
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }

    uint32_t Send(int method, const std::string& path, const std::string& body, bool compressed = false)
    {
        TBraskRequest req;
        req.method = method;
        req.url = m_backend.BaseUrl() + path;
        req.compressed = compressed;
        return BraskCore::getSingleton()->request(&m_collector, req, body);
    }

    bool PumpUntilAnswered(size_t count)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (m_collector.got.size() < count && std::chrono::steady_clock::now() < deadline)
        {
            BraskCore::getSingleton()->update();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return m_collector.got.size() >= count;
    }

    std::string Member(uint32_t job, const char* name)
    {
        cJSON* root = cJSON_Parse(m_collector.got[job].body.c_str());
        const cJSON* item = cJSON_GetObjectItemCaseSensitive(root, name);
        std::string out = cJSON_IsString(item) ? item->valuestring : "";
        cJSON_Delete(root);
        return out;
    }

    kestrova::BackendProcess m_backend;
    std::string m_dir;
    Collector m_collector;
};

TEST_F(BraskAgainstBackend, LoginThenManyCreatesAndACompressedBatchEachAnsweredOnce)
{
    const uint32_t create =
        Send(TBraskRequest::kPost, "/users",
             R"({"authentication":{"internalToken":{"accessToken":"k1","userId":"d1"}}})");
    ASSERT_TRUE(PumpUntilAnswered(1));
    ASSERT_EQ(m_collector.got[create].status, 201);
    const uint32_t login =
        Send(TBraskRequest::kPost, "/session/internalToken", R"({"accessToken":"k1","userId":"d1"})");
    ASSERT_TRUE(PumpUntilAnswered(2));
    ASSERT_EQ(m_collector.got[login].status, 201);
    std::vector<std::string> headers = BraskCore::getSingleton()->getDefaultHeaders();
    headers.push_back("Corvane-Session-Token:" + Member(login, "sessionToken"));
    BraskCore::getSingleton()->setDefaultHeaders(headers);

    std::vector<uint32_t> jobs;
    for (int i = 0; i < 30; ++i)
    {
        jobs.push_back(Send(TBraskRequest::kPost, "/entities-occ/trainingLog",
                            "{\"id\":\"s" + std::to_string(i) + "\",\"XP\":" + std::to_string(i) + "}",
                            i % 2 == 0));
    }
    ASSERT_TRUE(PumpUntilAnswered(32));
    for (uint32_t job : jobs)
    {
        EXPECT_EQ(m_collector.got[job].times, 1);
        EXPECT_EQ(m_collector.got[job].status, 201) << m_collector.got[job].body;
    }

    std::string batch = "[";
    for (int i = 0; i < 10; ++i)
    {
        batch += std::string(i ? "," : "") + R"({"method":"PUT","endpoint":")" + m_backend.BaseUrl() +
                 "/entities-occ/trainingLog/s" + std::to_string(i) + R"(","headers":{"Corvane-App-Id":")" +
                 kAppId + R"(","Corvane-Session-Token":")" + Member(login, "sessionToken") +
                 R"("},"body":{"XP":100,"version":1}})";
    }
    batch += "]";
    const uint32_t put = Send(TBraskRequest::kPut, "/batch", batch, true);
    const uint32_t count = Send(TBraskRequest::kPost, "/entities-occ/trainingLog/count", "{XP:{$gt:99}}");
    ASSERT_TRUE(PumpUntilAnswered(34));
    EXPECT_EQ(m_collector.got[put].status, 200);
    cJSON* results = cJSON_Parse(m_collector.got[put].body.c_str());
    ASSERT_EQ(cJSON_GetArraySize(results), 10);
    cJSON_Delete(results);
    // The count may have run before or after the batch; after both, all ten are changed.
    const uint32_t after =
        Send(TBraskRequest::kPost, "/entities-occ/trainingLog/count", R"({"XP":{$gt:99}})");
    ASSERT_TRUE(PumpUntilAnswered(35));
    EXPECT_EQ(m_collector.got[count].status, 200);
    EXPECT_NE(m_collector.got[after].body.find("\"count\":10"), std::string::npos)
        << m_collector.got[after].body;
}
} // namespace
