/*
 * Checks how a backend text becomes a server configuration, first through Parse alone and then
 * through Apply. The parameterised test runs each table row through Parse and looks only at the
 * returned flag, the choice and the error text. The later tests use Apply, whose result outlives
 * the call and is read back through MakeServerConfig, GetConnectURL and IsRefused. They end with
 * Reset so that the next test does not start from their choice.
 */
#include "system/BackendSetting.h"

#include "server/VexaServer.h"
#include "support/LogCapture.h"
#include "system/BootFailure.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The expected type and URL are compared only for accepted rows; in refused rows 0 and "" are
// fillers.
struct BackendCase
{
    // Becomes part of the generated test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    const char* text;
    bool accepted;
    int serverType;
    const char* url;
};

class BackendSettingParse : public ::testing::TestWithParam<BackendCase>
{
};
} // namespace

TEST_P(BackendSettingParse, AcceptsLocalAndLoopbackURLsOnly)
{
    const BackendCase& c = GetParam();
    CBackendSetting::SChoice choice;
    choice.serverType = -7; // untouched when refused
    std::string error;
    EXPECT_EQ(CBackendSetting::Parse(c.text, choice, error), c.accepted);
    if (c.accepted)
    {
        EXPECT_EQ(choice.serverType, c.serverType);
        EXPECT_EQ(choice.url, c.url);
    }
    else
    {
        // No row expects -7, so a refusal that wrote even a 0 into the choice would show here.
        EXPECT_EQ(choice.serverType, -7);
        EXPECT_FALSE(error.empty());
    }
}

// Ports must fit 1 to 65535, so 0 and 70000 are refused. An accepted URL comes back unchanged
// except for slashes at its end: "/api//" becomes "/api".
const BackendCase kBackendCases[] = {
    {"Local", "local", true, 3, ""},
    {"NothingGivenIsTheHostedRestBackend", "", true, 1, ""},
    {"LoopbackPort", "http://127.0.0.1:8087", true, 1, "http://127.0.0.1:8087"},
    {"LoopbackWithPath", "http://127.0.0.1:8087/api", true, 1, "http://127.0.0.1:8087/api"},
    {"TrailingSlashesDropped", "http://127.0.0.1:9000/api//", true, 1, "http://127.0.0.1:9000/api"},
    {"RemoteHost", "http://198.51.100.7:80", false, 0, ""},
    {"HostNameNotAddress", "http://localhost:8087", false, 0, ""},
    {"OtherScheme", "https://127.0.0.1:8087", false, 0, ""},
    {"NoPort", "http://127.0.0.1:", false, 0, ""},
    {"PortZero", "http://127.0.0.1:0", false, 0, ""},
    {"PortTooLarge", "http://127.0.0.1:70000", false, 0, ""},
    {"UserInfoAfterPort", "http://127.0.0.1:80@198.51.100.7", false, 0, ""},
    {"QueryInPath", "http://127.0.0.1:80/api?x=1", false, 0, ""},
    {"SpaceInPath", "http://127.0.0.1:80/a b", false, 0, ""},
    {"Uppercase", "LOCAL", false, 0, ""},
};

INSTANTIATE_TEST_SUITE_P(Texts, BackendSettingParse, ::testing::ValuesIn(kBackendCases),
                         [](const ::testing::TestParamInfo<BackendCase>& info)
                         { return std::string(info.param.name); });

TEST(BackendSettingTest, TheChoiceReachesTheServerConfigurationAndARefusalChoosesNoBackend)
{
    testsupport::LogCapture log;
    // Failures are kept outside the test, so an earlier one would break the IsFailed check below.
    CBootFailure::Clear();
    ASSERT_TRUE(CBackendSetting::Apply("http://127.0.0.1:8123/api"));
    EXPECT_EQ(CBackendSetting::MakeServerConfig().m_nType, 1);
    EXPECT_EQ(CBackendSetting::MakeServerConfig().m_strURL, "http://127.0.0.1:8123/api")
        << "the REST client starts on the chosen address";
    EXPECT_EQ(CBackendSetting::GetConnectURL(), "http://127.0.0.1:8123/api");
    EXPECT_TRUE(log.Contains("CBackendSetting: REST backend at http://127.0.0.1:8123/api"));
    EXPECT_FALSE(CBootFailure::IsFailed());

    // A refused text does not leave the earlier choice in place, nor fall back to another backend.
    EXPECT_FALSE(CBackendSetting::Apply("http://127.0.0.1:99999"));
    EXPECT_TRUE(CBackendSetting::IsRefused());
    EXPECT_EQ(CBackendSetting::MakeServerConfig().m_nType, CBackendSetting::kNoServerType);
    EXPECT_TRUE(log.Contains("refused"));
    EXPECT_NE(CBootFailure::Get().find("http://127.0.0.1:99999"), std::string::npos) << CBootFailure::Get();

    // A valid text after a refusal is accepted again, and the empty URL shows that nothing of the
    // first address remains.
    ASSERT_TRUE(CBackendSetting::Apply("local"));
    EXPECT_EQ(CBackendSetting::MakeServerConfig().m_nType, 3);
    EXPECT_EQ(CBackendSetting::MakeServerConfig().m_strURL, "");
    CBackendSetting::Reset();
    CBootFailure::Clear();
}

TEST(BackendSettingTest, ADeviceWithoutTheHostsPropertyUsesTheHostedRestBackend)
{
    testsupport::LogCapture log;
    ASSERT_TRUE(CBackendSetting::Apply(""));
    EXPECT_EQ(CBackendSetting::MakeServerConfig().m_nType, CBackendSetting::kRestServerType);
    EXPECT_TRUE(log.Contains("hosted REST backend"));
    CBackendSetting::Reset();
}
