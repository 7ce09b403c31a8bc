// Files the game starts without (the content updates) through the REST client: one that cannot
// be had fails its download with a code, at once, without the retry popup's lost connection; an
// answer that inflates past the client's limit stops at the limit.
#include "RestTestSupport.h"

#include "server/BraskCoreConfig.h"
#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

namespace
{
using namespace resttest;
using VexaServer::CVexaServer;

std::string Gzip(const std::string& plain)
{
    z_stream z{};
    deflateInit2(&z, 1, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&z, plain.size()), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
    z.avail_in = static_cast<uInt>(plain.size());
    z.next_out = reinterpret_cast<Bytef*>(&out[0]);
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

struct FileCase
{
    const char* name;
    // Answered as "Content-Encoding: gzip" when set.
    bool gzipped;
    // What the server sends; empty: nothing listens.
    std::string body;
    bool succeeds;
    int code;
};

// A little above the limit once inflated, a few kilobytes on the wire.
const std::string kBomb = Gzip(std::string(static_cast<size_t>(BraskCoreConfig::kMaxFileBytes) + 1024, ' '));

const FileCase kFileCases[] = {
    {"AnUpdateWithinTheLimitArrivesDecoded", true, Gzip("{\"updates\":[]}"), true, 0},
    {"AnUpdateThatInflatesPastTheLimitFails", true, kBomb, false, 413},
    {"AnUpdateThatIsNotGzipFails", true, "{\"updates\":[]} but not gzip", false, -1},
    {"AnUnreachableUpdateFails", false, "", false, -1},
};

class FileDownloadTest : public ::testing::TestWithParam<FileCase>
{
protected:
    void SetUp() override
    {
        m_http.Server().Get("/files/gameContent9.json.gz",
                            [](const httplib::Request&, httplib::Response& res)
                            {
                                const FileCase& c = GetParam();
                                if (c.gzipped)
                                    res.set_header("Content-Encoding", "gzip");
                                res.set_content(c.body, "application/octet-stream");
                            });
        ASSERT_TRUE(m_http.Start());
        VexaServer::SServerConfig config;
        config.m_nType = 1;
        config.m_strAppId = "app-files-01";
        ASSERT_TRUE(CVexaServer::Startup(config));
        m_server = CVexaServer::GetInstance();
        m_server->SetURLServer(m_http.Url("/api"));
    }
    void TearDown() override { CVexaServer::Shutdown(); }

    testsupport::LocalHttpServer m_http;
    CVexaServer* m_server = nullptr;
    CSpies m_spies;
};

TEST_P(FileDownloadTest, FailsItsDownloadAloneAndAtOnce)
{
    const FileCase& c = GetParam();
    SEvents events;
    const std::string url = c.body.empty()
                                ? "http://127.0.0.1:" + std::to_string(testsupport::UnusedLocalPort()) + "/files/x.gz"
                                : m_http.Url("/files/gameContent9.json.gz");
    TSpy<std::string>& file = m_spies.Watch(m_server->GetOptionalFile(url));
    ASSERT_TRUE(PumpUntil(*m_server, [&] { return file.Fired(); }));
    EXPECT_EQ(file.Succeeded(), c.succeeds);
    if (c.succeeds)
    {
        EXPECT_EQ(file.m_value, "{\"updates\":[]}");
    }
    else
    {
        EXPECT_TRUE(file.m_value.empty());
        if (c.code != -1)
        {
            EXPECT_EQ(file.m_nError, c.code);
        }
    }
    EXPECT_EQ(events.m_nLost, 0) << "a file that cannot be had is no lost connection";
    EXPECT_FALSE(m_server->HasPendingOperations());
}

INSTANTIATE_TEST_SUITE_P(Files, FileDownloadTest, ::testing::ValuesIn(kFileCases),
                         [](const ::testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });
} // namespace
