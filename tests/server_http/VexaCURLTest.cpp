// VexaCURL's blocking helpers against a local server, and its URL escaping.
#include "server/VexaCURL.h"
#include "support/LocalHttpServer.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <mutex>

namespace
{
struct EscapeCase
{
    const char* name;
    const char* text;
    const char* escaped;
};

class EasyScapeTest : public ::testing::TestWithParam<EscapeCase>
{
};

TEST_P(EasyScapeTest, EscapesAsAUrlComponent)
{
    EXPECT_EQ(VexaCURL::EasyScape(GetParam().text), GetParam().escaped);
}

const EscapeCase kEscapes[] = {
    {"BlankAndAmpersand", "Ona & Brisk", "Ona%20%26%20Brisk"},
    {"UnreservedStayAsTheyAre", "aZ09-._~", "aZ09-._~"},
    {"QueryAndPathCharacters", "a/b?c=d#e", "a%2Fb%3Fc%3Dd%23e"},
    {"Utf8Bytes", "\xc3\xb1", "%C3%B1"},
    {"Empty", "", ""},
};

INSTANTIATE_TEST_SUITE_P(Texts, EasyScapeTest, ::testing::ValuesIn(kEscapes),
                         [](const ::testing::TestParamInfo<EscapeCase>& info)
                         { return std::string(info.param.name); });

class VexaCURLTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        httplib::Server& s = m_server.Server();
        s.Get("/text", [](const httplib::Request&, httplib::Response& res)
              { res.set_content("plain words", "text/plain"); });
        s.Get("/json", [](const httplib::Request&, httplib::Response& res)
              { res.set_content("{\"club\":\"Maddox Vale\"}", "application/json"); });
        s.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/text"); });
        s.Get("/binary",
              [](const httplib::Request&, httplib::Response& res)
              {
                  std::string bytes;
                  for (int i = 0; i < 300000; ++i)
                  {
                      bytes += static_cast<char>(i % 251);
                  }
                  res.set_content(bytes, "application/octet-stream");
              });
        s.Get("/slow",
              [this](const httplib::Request&, httplib::Response& res)
              {
                  std::unique_lock<std::mutex> lock(m_mutex);
                  m_cv.wait_for(lock, std::chrono::seconds(5), [this] { return m_release; });
                  res.set_content("late", "text/plain");
              });
        auto record = [this](const httplib::Request& req, httplib::Response& res)
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_method = req.method;
            m_body = req.body;
            m_contentType = req.get_header_value("Content-Type");
            ++m_requests;
            res.set_content("ok", "text/plain");
        };
        s.Put("/sink", record);
        s.Post("/sink", record);
        s.Delete("/sink", record);
        ASSERT_TRUE(m_server.Start());
    }
    void TearDown() override
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_release = true;
        }
        m_cv.notify_all();
        m_server.Stop();
        VexaCURL::SetTimeouts(VexaCURL::kConnectTimeoutSeconds, VexaCURL::kTotalTimeoutSeconds);
    }

    testsupport::LocalHttpServer m_server;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_release = false;
    std::string m_method, m_body, m_contentType;
    int m_requests = 0;
};

TEST_F(VexaCURLTest, GetDataAppendsTheBodyAndFollowsRedirectsOnlyWhenAsked)
{
    std::string text = "kept:";
    EXPECT_TRUE(VexaCURL::GetData(m_server.Url("/text"), text, false));
    EXPECT_EQ(text, "kept:plain words");

    std::string moved;
    EXPECT_TRUE(VexaCURL::GetData(m_server.Url("/moved"), moved, true));
    EXPECT_EQ(moved, "plain words");
    std::string notFollowed;
    EXPECT_TRUE(VexaCURL::GetData(m_server.Url("/moved"), notFollowed, false));
    EXPECT_NE(notFollowed, "plain words");
}

TEST_F(VexaCURLTest, GetJsonParsesOrGivesNull)
{
    cJSON* json = VexaCURL::GetJSON(m_server.Url("/json"));
    ASSERT_NE(json, nullptr);
    EXPECT_STREQ(cJSON_GetObjectItem(json, "club")->valuestring, "Maddox Vale");
    cJSON_Delete(json);
    EXPECT_EQ(VexaCURL::GetJSON(m_server.Url("/text")), nullptr);
    EXPECT_EQ(VexaCURL::GetJSON("http://127.0.0.1:" + std::to_string(testsupport::UnusedLocalPort()) + "/"),
              nullptr);
}

TEST_F(VexaCURLTest, GetBinaryCollectsEveryChunkAndFailsOn404WhenAsked)
{
    VexaCURL::TBinaryData data;
    const int received = VexaCURL::GetBinary(m_server.Url("/binary"), data, false, true);
    ASSERT_EQ(received, 300000);
    ASSERT_EQ(data.length, 300000u);
    EXPECT_GE(data.capacity, data.length);
    bool same = true;
    for (size_t i = 0; i < data.length; ++i)
    {
        same = same && data.bytes[i] == static_cast<unsigned char>(i % 251);
    }
    EXPECT_TRUE(same) << "chunks were lost or reordered while the buffer grew";
    free(data.bytes);

    VexaCURL::TBinaryData missing;
    EXPECT_EQ(VexaCURL::GetBinary(m_server.Url("/absent"), missing, false, true), -1);
    free(missing.bytes);
    VexaCURL::TBinaryData tolerated;
    EXPECT_GE(VexaCURL::GetBinary(m_server.Url("/absent"), tolerated, false, false), 0);
    free(tolerated.bytes);
}

TEST_F(VexaCURLTest, SendersUseTheirMethodContentTypeAndBody)
{
    cJSON* json = cJSON_CreateObject();
    cJSON_AddStringToObject(json, "nick", "Tallow");

    EXPECT_TRUE(VexaCURL::PutData("alpha", m_server.Url("/sink")));
    EXPECT_EQ(m_method, "PUT");
    EXPECT_EQ(m_contentType, "text/plain");
    EXPECT_EQ(m_body, "alpha");

    EXPECT_TRUE(VexaCURL::PostData("beta", m_server.Url("/sink")));
    EXPECT_EQ(m_method, "POST");
    EXPECT_EQ(m_body, "beta");

    EXPECT_TRUE(VexaCURL::PostJSON(json, m_server.Url("/sink")));
    EXPECT_EQ(m_method, "POST");
    EXPECT_EQ(m_contentType, "application/json");
    char* formatted = cJSON_Print(json);
    EXPECT_EQ(m_body, formatted);
    cJSON_free(formatted);

    EXPECT_TRUE(VexaCURL::PutJSON(json, m_server.Url("/sink")));
    EXPECT_EQ(m_method, "PUT");

    EXPECT_TRUE(VexaCURL::DeleteData(m_server.Url("/sink")));
    EXPECT_EQ(m_method, "DELETE");
    EXPECT_EQ(m_body, "");
    cJSON_Delete(json);

    const int before = m_requests;
    EXPECT_FALSE(VexaCURL::PutJSON(nullptr, m_server.Url("/sink")));
    EXPECT_FALSE(VexaCURL::PostJSON(nullptr, m_server.Url("/sink")));
    EXPECT_EQ(m_requests, before) << "a null tree must send nothing";
}

TEST_F(VexaCURLTest, ABlockingTransferStopsAtItsTotalTimeOut)
{
    VexaCURL::SetTimeouts(1, 1);
    std::string text;
    EXPECT_FALSE(VexaCURL::GetData(m_server.Url("/slow"), text, false));
}
} // namespace
