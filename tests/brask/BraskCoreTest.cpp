// BraskCore against a small local HTTP server: answers arrive once, inside update(), on the
// calling thread; bodies, headers, compression, time-outs and transport errors.
#include "BraskCoreLib/BraskCore.h"
#include "BraskCoreLib/Metric.h"
#include "support/LocalHttpServer.h"

#include <cjson/cJSON.h>
#include <curl/curl.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using BraskCoreLib::BraskCore;
using BraskCoreLib::BraskListener;
using BraskCoreLib::TBraskRequest;

namespace
{
struct Answer
{
    uint32_t jobId;
    int transportError;
    long status;
    std::string body;
    std::thread::id thread;
};

class RecordingListener : public BraskListener
{
public:
    void onResponse(uint32_t jobId, int transportError, long httpStatus, std::istream& body) override
    {
        std::string text((std::istreambuf_iterator<char>(body)), std::istreambuf_iterator<char>());
        answers.push_back({jobId, transportError, httpStatus, text, std::this_thread::get_id()});
        if (onAnswer)
        {
            onAnswer(answers.back());
        }
    }
    int CountFor(uint32_t id) const
    {
        int n = 0;
        for (const Answer& a : answers)
        {
            n += a.jobId == id ? 1 : 0;
        }
        return n;
    }
    const Answer* Find(uint32_t id) const
    {
        for (const Answer& a : answers)
        {
            if (a.jobId == id)
            {
                return &a;
            }
        }
        return nullptr;
    }
    std::vector<Answer> answers;
    std::function<void(const Answer&)> onAnswer;
};

// Calls update() until done() holds; the deadline only guards against a hang.
template <typename Pred> bool PumpUntil(Pred done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!done())
    {
        BraskCore* core = BraskCore::getSingleton();
        if (core == nullptr || std::chrono::steady_clock::now() > deadline)
        {
            return done();
        }
        core->update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

std::string JsonString(const std::string& json, const char* key)
{
    cJSON* root = cJSON_Parse(json.c_str());
    const cJSON* item = cJSON_GetObjectItemCaseSensitive(root, key);
    std::string out = cJSON_IsString(item) ? item->valuestring : "<absent>";
    cJSON_Delete(root);
    return out;
}

// What the server saw of a request, as a JSON object.
void Echo(const httplib::Request& req, httplib::Response& res)
{
    cJSON* seen = cJSON_CreateObject();
    cJSON_AddStringToObject(seen, "method", req.method.c_str());
    cJSON_AddStringToObject(seen, "body", req.body.c_str());
    cJSON_AddStringToObject(seen, "n", req.get_param_value("n").c_str());
    cJSON_AddStringToObject(seen, "length", req.get_header_value("Content-Length").c_str());
    for (const char* name : {"Content-Encoding", "Accept-Encoding", "Accept", "Corvane-App-Id", "X-Extra"})
    {
        if (req.has_header(name))
        {
            cJSON_AddStringToObject(seen, name, req.get_header_value(name).c_str());
        }
    }
    char* text = cJSON_PrintUnformatted(seen);
    res.set_content(text, "application/json");
    cJSON_free(text);
    cJSON_Delete(seen);
}

class BraskCoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        httplib::Server& s = m_server.Server();
        s.Get("/echo", Echo);
        s.Post("/echo", Echo);
        s.Put("/echo", Echo);
        s.Delete("/echo", Echo);
        s.Get("/big",
              [](const httplib::Request& req, httplib::Response& res)
              {
                  std::string text = "[";
                  for (int i = 0; i < 4000; ++i)
                  {
                      text += (i ? "," : "") + std::string("{\"club\":\"Harrowgate Wanderers\",\"n\":") +
                              std::to_string(i) + "}";
                  }
                  text += "]";
                  res.set_header("X-Seen-Accept-Encoding", req.get_header_value("Accept-Encoding"));
                  res.set_content(text, "application/json");
              });
        s.Get(R"(/status/(\d+))",
              [](const httplib::Request& req, httplib::Response& res)
              {
                  res.status = std::stoi(req.matches[1]);
                  res.set_content("{\"code\":" + std::string(req.matches[1]) + "}", "application/json");
              });
        s.Get("/slow",
              [this](const httplib::Request&, httplib::Response& res)
              {
                  std::unique_lock<std::mutex> lock(m_slowMutex);
                  m_slowCv.wait_for(lock, std::chrono::seconds(5), [this] { return m_releaseSlow; });
                  res.set_content("late", "text/plain");
              });
        ASSERT_TRUE(m_server.Start());
        ASSERT_TRUE(BraskCore::init(true, 3, "curl-ca-bundle.crt"));
        m_core = BraskCore::getSingleton();
        ASSERT_NE(m_core, nullptr);
    }

    void TearDown() override
    {
        {
            std::lock_guard<std::mutex> lock(m_slowMutex);
            m_releaseSlow = true;
        }
        m_slowCv.notify_all();
        if (BraskCore::getSingleton() != nullptr)
        {
            BraskCore::getSingleton()->destroy();
        }
        m_server.Stop();
    }

    TBraskRequest Request(int method, const std::string& path)
    {
        TBraskRequest req;
        req.method = method;
        req.url = m_server.Url(path);
        return req;
    }

    testsupport::LocalHttpServer m_server;
    BraskCore* m_core = nullptr;
    RecordingListener m_listener;
    std::mutex m_slowMutex;
    std::condition_variable m_slowCv;
    bool m_releaseSlow = false;
};

TEST_F(BraskCoreTest, ManyJobsInFlightAreEachAnsweredOnceInsideUpdateOnTheCallingThread)
{
    const int kJobs = 40;
    std::map<uint32_t, int> sent;
    uint32_t previous = 0;
    for (int i = 0; i < kJobs; ++i)
    {
        const uint32_t id =
            m_core->request(&m_listener, Request(TBraskRequest::kGet, "/echo?n=" + std::to_string(i)), "");
        EXPECT_GT(id, previous);
        previous = id;
        sent[id] = i;
    }
    // Nothing is answered from inside request().
    EXPECT_TRUE(m_listener.answers.empty());
    EXPECT_EQ(m_core->pendingJobs(), static_cast<size_t>(kJobs));

    ASSERT_TRUE(PumpUntil([&] { return m_listener.answers.size() >= static_cast<size_t>(kJobs); }));
    // A few more frames: no answer is repeated.
    for (int i = 0; i < 20; ++i)
    {
        m_core->update();
    }
    ASSERT_EQ(m_listener.answers.size(), static_cast<size_t>(kJobs));
    for (const auto& [id, n] : sent)
    {
        ASSERT_EQ(m_listener.CountFor(id), 1) << "job " << id;
        const Answer* a = m_listener.Find(id);
        EXPECT_EQ(a->transportError, 0);
        EXPECT_EQ(a->status, 200);
        EXPECT_EQ(JsonString(a->body, "n"), std::to_string(n)) << "job " << id << " got another job's answer";
        EXPECT_EQ(a->thread, std::this_thread::get_id());
    }
    EXPECT_EQ(m_core->pendingJobs(), 0u);
}

struct MethodCase
{
    const char* name;
    int method;
    const char* body;
    const char* expectedMethod;
};

class BraskCoreMethodTest : public BraskCoreTest, public ::testing::WithParamInterface<MethodCase>
{
};

TEST_P(BraskCoreMethodTest, SendsTheMethodAndTheBody)
{
    const MethodCase& c = GetParam();
    const uint32_t id = m_core->request(&m_listener, Request(c.method, "/echo"), c.body);
    ASSERT_TRUE(PumpUntil([&] { return m_listener.CountFor(id) == 1; }));
    const Answer* a = m_listener.Find(id);
    EXPECT_EQ(a->status, 200);
    EXPECT_EQ(JsonString(a->body, "method"), c.expectedMethod);
    const std::string length = JsonString(a->body, "length");
    EXPECT_EQ(length.empty() ? 0 : std::stoi(length), static_cast<int>(strlen(c.body)));
    // The test server reads no body of a GET; its length shows that it was sent.
    if (c.method != TBraskRequest::kGet)
    {
        EXPECT_EQ(JsonString(a->body, "body"), c.body);
    }
}

const MethodCase kMethodCases[] = {
    {"GetWithoutBody", TBraskRequest::kGet, "", "GET"},
    {"GetWithBody", TBraskRequest::kGet, "session-token-text", "GET"},
    {"Post", TBraskRequest::kPost, "{\"club\":\"Fennick Rovers\"}", "POST"},
    {"PostEmpty", TBraskRequest::kPost, "", "POST"},
    {"Put", TBraskRequest::kPut, "{\"a\":1}", "PUT"},
    {"PutEmpty", TBraskRequest::kPut, "", "PUT"},
    {"Delete", TBraskRequest::kDelete, "", "DELETE"},
};

INSTANTIATE_TEST_SUITE_P(Methods, BraskCoreMethodTest, ::testing::ValuesIn(kMethodCases),
                         [](const ::testing::TestParamInfo<MethodCase>& info)
                         { return std::string(info.param.name); });

TEST_F(BraskCoreTest, CompressedRequestsSendAGzipBodyThatTheServerDecodes)
{
    std::string body = "{\"list\":[";
    for (int i = 0; i < 500; ++i)
    {
        body += (i ? "," : "") + std::to_string(i);
    }
    body += "]}";
    TBraskRequest zipped = Request(TBraskRequest::kPut, "/echo");
    zipped.compressed = true;
    const uint32_t a = m_core->request(&m_listener, zipped, body);
    const uint32_t b = m_core->request(&m_listener, Request(TBraskRequest::kPut, "/echo"), body);
    ASSERT_TRUE(PumpUntil([&] { return m_listener.answers.size() == 2; }));

    EXPECT_EQ(JsonString(m_listener.Find(a)->body, "Content-Encoding"), "gzip");
    EXPECT_EQ(JsonString(m_listener.Find(a)->body, "body"), body);
    EXPECT_EQ(JsonString(m_listener.Find(b)->body, "Content-Encoding"), "<absent>");
    EXPECT_EQ(JsonString(m_listener.Find(b)->body, "body"), body);
}

TEST_F(BraskCoreTest, CompressedAnswersReachTheListenerDecoded)
{
    TBraskRequest plain = Request(TBraskRequest::kGet, "/echo");
    plain.acceptCompressed = 0;
    const uint32_t big = m_core->request(&m_listener, Request(TBraskRequest::kGet, "/big"), "");
    const uint32_t noEncoding = m_core->request(&m_listener, plain, "");
    ASSERT_TRUE(PumpUntil([&] { return m_listener.answers.size() == 2; }));

    const Answer* a = m_listener.Find(big);
    ASSERT_EQ(a->status, 200);
    cJSON* list = cJSON_Parse(a->body.c_str());
    ASSERT_TRUE(cJSON_IsArray(list)) << "the answer was not decoded";
    EXPECT_EQ(cJSON_GetArraySize(list), 4000);
    cJSON_Delete(list);
    EXPECT_EQ(JsonString(m_listener.Find(noEncoding)->body, "Accept-Encoding"), "<absent>");
}

TEST_F(BraskCoreTest, DefaultHeadersGoWithEveryRequestBeforeTheRequestsOwn)
{
    m_core->setDefaultHeaders({"Accept:application/json", "Corvane-App-Id:00aa11bb22cc33dd44ee55ff"});
    TBraskRequest req = Request(TBraskRequest::kGet, "/echo");
    req.headers = {"X-Extra:yes"};
    const uint32_t id = m_core->request(&m_listener, req, "");
    ASSERT_TRUE(PumpUntil([&] { return m_listener.CountFor(id) == 1; }));
    const std::string& body = m_listener.Find(id)->body;
    EXPECT_EQ(JsonString(body, "Accept"), "application/json");
    EXPECT_EQ(JsonString(body, "Corvane-App-Id"), "00aa11bb22cc33dd44ee55ff");
    EXPECT_EQ(JsonString(body, "X-Extra"), "yes");
}

TEST_F(BraskCoreTest, HttpErrorStatusesArriveWithoutTransportError)
{
    const uint32_t a = m_core->request(&m_listener, Request(TBraskRequest::kGet, "/status/500"), "");
    const uint32_t b = m_core->request(&m_listener, Request(TBraskRequest::kGet, "/status/409"), "");
    const uint32_t c = m_core->request(&m_listener, Request(TBraskRequest::kGet, "/nowhere"), "");
    ASSERT_TRUE(PumpUntil([&] { return m_listener.answers.size() == 3; }));
    EXPECT_EQ(m_listener.Find(a)->status, 500);
    EXPECT_EQ(m_listener.Find(a)->body, "{\"code\":500}");
    EXPECT_EQ(m_listener.Find(b)->status, 409);
    EXPECT_EQ(m_listener.Find(c)->status, 404);
    for (const Answer& answer : m_listener.answers)
    {
        EXPECT_EQ(answer.transportError, 0);
    }
}

TEST_F(BraskCoreTest, ATransferLongerThanItsTimeOutEndsWithATransportError)
{
    TBraskRequest req = Request(TBraskRequest::kGet, "/slow");
    req.timeout = 1;
    const uint32_t id = m_core->request(&m_listener, req, "");
    ASSERT_TRUE(PumpUntil([&] { return m_listener.CountFor(id) == 1; }));
    EXPECT_EQ(m_listener.Find(id)->transportError, CURLE_OPERATION_TIMEDOUT);
    EXPECT_EQ(m_listener.Find(id)->body, "");
}

TEST_F(BraskCoreTest, NoServerGivesATransportErrorAnsweredOnceEvenWithRetries)
{
    TBraskRequest req;
    req.url = "http://127.0.0.1:" + std::to_string(testsupport::UnusedLocalPort()) + "/x";
    req.retries = 2;
    const uint32_t id = m_core->request(&m_listener, req, "");
    EXPECT_TRUE(m_listener.answers.empty());
    ASSERT_TRUE(PumpUntil([&] { return m_listener.CountFor(id) == 1; }));
    for (int i = 0; i < 10; ++i)
    {
        m_core->update();
    }
    EXPECT_EQ(m_listener.CountFor(id), 1);
    EXPECT_EQ(m_listener.Find(id)->transportError, CURLE_COULDNT_CONNECT);
    EXPECT_EQ(m_listener.Find(id)->status, 0);
}

// A listener that accepts connections and closes them without an answer, counting them.
class SlammingDoor
{
public:
    SlammingDoor()
    {
        m_fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof(addr);
        bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
        listen(m_fd, 16);
        getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        m_thread = std::thread(
            [this]
            {
                while (true)
                {
                    const int client = accept(m_fd, nullptr, nullptr);
                    if (client < 0 || m_stop)
                    {
                        if (client >= 0)
                        {
                            close(client);
                        }
                        return;
                    }
                    ++m_accepted;
                    // Take the request first, so that the close is a plain end of stream.
                    char request[4096];
                    const ssize_t ignored = recv(client, request, sizeof(request), 0);
                    (void)ignored;
                    close(client);
                }
            });
    }
    ~SlammingDoor()
    {
        m_stop = true;
        shutdown(m_fd, SHUT_RDWR);
        close(m_fd);
        m_thread.join();
    }
    int Port() const { return m_port; }
    int Accepted() const { return m_accepted; }

private:
    int m_fd = -1;
    int m_port = 0;
    std::atomic<int> m_accepted{0};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

TEST_F(BraskCoreTest, RetriesAfterATransportErrorThenAnswersOnce)
{
    SlammingDoor door;
    TBraskRequest req;
    req.url = "http://127.0.0.1:" + std::to_string(door.Port()) + "/x";
    req.retries = 2;
    const uint32_t id = m_core->request(&m_listener, req, "");
    ASSERT_TRUE(PumpUntil([&] { return m_listener.CountFor(id) == 1; }));
    // Nothing came back (or the connection was reset): either way a transport error.
    EXPECT_NE(m_listener.Find(id)->transportError, CURLE_OK);
    EXPECT_EQ(m_listener.Find(id)->status, 0);
    EXPECT_EQ(door.Accepted(), 3) << "one attempt and two retries";
    for (int i = 0; i < 10; ++i)
    {
        m_core->update();
    }
    EXPECT_EQ(m_listener.CountFor(id), 1);
}

TEST_F(BraskCoreTest, RequestsThatCannotStartAreAnsweredInTheNextUpdate)
{
    TBraskRequest badMethod = Request(7, "/echo");
    badMethod.retries = 3; // a request that cannot start is never retried
    TBraskRequest badScheme;
    badScheme.url = "file:///etc/hostname";
    const uint32_t a = m_core->request(&m_listener, badMethod, "");
    const uint32_t b = m_core->request(&m_listener, badScheme, "");
    EXPECT_TRUE(m_listener.answers.empty());
    ASSERT_TRUE(PumpUntil([&] { return m_listener.answers.size() == 2; }));
    EXPECT_NE(m_listener.Find(a)->transportError, 0);
    EXPECT_NE(m_listener.Find(b)->transportError, 0);
    EXPECT_EQ(m_listener.Find(b)->body, "") << "a file URL must never be read";
}

TEST_F(BraskCoreTest, AListenerMayStartRequestsAndDestroyTheClientFromItsAnswer)
{
    uint32_t second = 0;
    m_listener.onAnswer = [&](const Answer& a)
    {
        if (second == 0)
        {
            second = BraskCore::getSingleton()->request(&m_listener,
                                                        Request(TBraskRequest::kGet, "/echo?n=2"), "");
            EXPECT_GT(second, a.jobId);
        }
        else
        {
            BraskCore::getSingleton()->destroy();
        }
    };
    m_core->request(&m_listener, Request(TBraskRequest::kGet, "/echo?n=1"), "");
    m_core->request(&m_listener, Request(TBraskRequest::kGet, "/slow"), "");
    ASSERT_TRUE(PumpUntil([&] { return BraskCore::getSingleton() == nullptr; }));
    // The slow job was dropped unanswered with the client.
    EXPECT_EQ(m_listener.answers.size(), 2u);
    EXPECT_EQ(m_listener.CountFor(second), 1);
}

TEST(BraskCoreLifetime, InitKeepsOneClientUntilDestroy)
{
    EXPECT_EQ(BraskCore::getSingleton(), nullptr);
    ASSERT_TRUE(BraskCore::init(true, 3, "no-such-bundle.crt"));
    BraskCore* first = BraskCore::getSingleton();
    ASSERT_TRUE(BraskCore::init(false, 1, ""));
    EXPECT_EQ(BraskCore::getSingleton(), first);
    first->destroy();
    EXPECT_EQ(BraskCore::getSingleton(), nullptr);
}

TEST(BraskMetric, HeaderIsAJsonObjectWithAnEmptyDeviceId)
{
    EXPECT_EQ(BraskCoreLib::Metric::getSingletonPtr(), nullptr);
    BraskCoreLib::Metric::init();
    ASSERT_NE(BraskCoreLib::Metric::getSingletonPtr(), nullptr);
    const std::string header = BraskCoreLib::Metric::getSingletonPtr()->getHeader();
    EXPECT_EQ(JsonString(header, "corvane_id"), "");
    EXPECT_NE(JsonString(header, "platform"), "<absent>");
    EXPECT_EQ(JsonString(header, "session_id").size(), 32u);
    BraskCoreLib::Metric::destroy();
    EXPECT_EQ(BraskCoreLib::Metric::getSingletonPtr(), nullptr);
}
} // namespace
