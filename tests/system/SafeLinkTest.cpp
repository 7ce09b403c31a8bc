// Addresses from downloaded configuration: https only, and the loopback address over http only
// for the local and loopback backends.
#include "system/BackendSetting.h"
#include "system/SafeLink.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct LinkCase
{
    const char* name;
    std::string url;
    // Handed straight to IsAccepted, so these cases do not depend on the backend chosen at the
    // time.
    bool allowLoopback;
    bool accepted;
};

const LinkCase kLinks[] = {
    {"Https", "https://legal.kestrova.example/terms", false, true},
    {"HttpsWithPortAndQuery", "https://legal.kestrova.example:8443/terms?lang=es#top", false, true},
    {"PlainHttp", "http://legal.kestrova.example/terms", false, false},
    {"PlainHttpEvenWithLoopbackAllowed", "http://legal.kestrova.example/terms", true, false},
    {"OtherScheme", "javascript:alert(1)", true, false},
    {"FileScheme", "file:///data/data/prefs.xml", true, false},
    {"NoHost", "https:///terms", false, false},
    {"UserPart", "https://kestrova.example@evil.example/", false, false},
    {"Blank", "https://legal.kestrova.example/te rms", false, false},
    {"ControlCharacter", "https://legal.kestrova.example/\nterms", false, false},
    {"Backslash", "https://legal.kestrova.example\\@evil.example/", false, false},
    {"Empty", "", true, false},
    {"LoopbackWhenAllowed", "http://127.0.0.1:8087/maintenance", true, true},
    {"LocalhostWhenAllowed", "http://localhost/maintenance", true, true},
    {"LoopbackWhenNotAllowed", "http://127.0.0.1:8087/maintenance", false, false},
    {"LoopbackPortOutOfRange", "http://127.0.0.1:65536/", true, false},
    {"LoopbackPortNotANumber", "http://127.0.0.1:80a/", true, false},
    {"LookalikeOfLoopback", "http://127.0.0.1.evil.example/", true, false},
};

class SafeLink : public ::testing::TestWithParam<LinkCase>
{
};

TEST_P(SafeLink, AcceptsOnlyHttpsOrAnAllowedLoopbackAddress)
{
    const LinkCase& c = GetParam();
    EXPECT_EQ(safelink::IsAccepted(c.url, c.allowLoopback), c.accepted) << c.url;
}

INSTANTIATE_TEST_SUITE_P(Addresses, SafeLink, ::testing::ValuesIn(kLinks),
                         [](const ::testing::TestParamInfo<LinkCase>& info) { return info.param.name; });

// LoopbackAllowed takes no argument and reads the current backend setting, so each case sets that
// first. The REST type appears with both outcomes, so the server type alone does not decide.
TEST(SafeLinkBackend, OnlyTheLocalAndLoopbackBackendsAllowTheLoopbackAddress)
{
    struct
    {
        int serverType;
        const char* url;
        bool allowed;
    } const cases[] = {
        {CBackendSetting::kLocalServerType, "", true},
        {CBackendSetting::kRestServerType, "http://127.0.0.1:8087", true},
        {CBackendSetting::kRestServerType, "", false},
    };
    for (const auto& c : cases)
    {
        CBackendSetting::SChoice choice;
        choice.serverType = c.serverType;
        choice.url = c.url;
        CBackendSetting::Set(choice);
        // EXPECT and not ASSERT: a failed case lets the loop go on and the Reset below still run.
        EXPECT_EQ(safelink::LoopbackAllowed(), c.allowed) << c.serverType << " " << c.url;
    }
    // The setting is static and would otherwise carry the last case's choice into later tests.
    CBackendSetting::Reset();
}
} // namespace
