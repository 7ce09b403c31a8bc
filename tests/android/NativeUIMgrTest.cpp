// CVexaNativeUIMgr: URLs and the loading indicator reach Java unchanged; the text-field and
// HTML operations only log.
#include "support/JvmSupport.h"
#include "support/LogCapture.h"

#include "system/VexaNativeUIMgr.h"

#include <android/log.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using testsupport::JavaRecorder;
using testsupport::LogCapture;

// Drives the native UI manager and checks two outlets for each call: the Java calls noted by the
// recorder and the lines held by the log capture. The URL and loading-indicator calls must arrive
// as exactly one recorded call with the arguments as texts, while the table of stubs must leave
// one fatal log line and no Java call. The counts hold only if the recorder has no calls from an
// earlier test, and a log capture has to exist before the call it observes.
class NativeUIMgrTest : public testsupport::JvmTest
{
protected:
    // GoogleTest builds a new fixture object for each test, so no manager is shared; this
    // initializer runs in the constructor, before SetUp.
    std::unique_ptr<CVexaNativeUIMgr> ui{CVexaNativeUIMgr::CreateAndInit()};
};

TEST_F(NativeUIMgrTest, OpenUrlHandsTheUrlToTheBrowser)
{
    LogCapture log;
    ui->OpenUrl("https://help.kestrova.example/report?nick=Zorv%C3%A9&c=\xE2\x9A\xBD");
    const auto calls = JavaRecorder::Calls("VexaFrameworkNative.OpenURL");
    ASSERT_EQ(calls.size(), 1u);
    // The escape %C3%A9 must not be decoded, and the raw bytes E2 9A BD must not be escaped or
    // altered on the way through a Java string.
    EXPECT_EQ(calls[0], std::vector<std::string>{
                            "https://help.kestrova.example/report?nick=Zorv%C3%A9&c=\xE2\x9A\xBD"});
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines()[0].text, "Calling OpenUrl");
    EXPECT_EQ(log.Lines()[0].priority, ANDROID_LOG_ERROR);
}

struct IndicatorCase
{
    const char* label;
    bool show;
    int first;
    int second;
    bool flag;
    std::vector<std::string> recorded;
};

// The rows tell swapped arguments apart: 160 and 240 differ, and each row gives show and flag
// opposite values except the last. The lowest int is written as -2147483647 - 1 because 2147483648
// does not fit an int.
const IndicatorCase kIndicators[] = {
    {"Shown", true, 160, 240, false, {"true", "160", "240", "false"}},
    {"Hidden", false, 0, 0, true, {"false", "0", "0", "true"}},
    {"ExtremeValues", true, -2147483647 - 1, 2147483647, true, {"true", "-2147483648", "2147483647", "true"}},
};

void PrintTo(const IndicatorCase& indicator, std::ostream* os)
{
    *os << indicator.label;
}

class LoadingIndicator : public NativeUIMgrTest, public ::testing::WithParamInterface<IndicatorCase>
{
};

TEST_P(LoadingIndicator, PassesTheFourValuesUnchanged)
{
    const IndicatorCase& indicator = GetParam();
    LogCapture log;
    ui->LoadingIndicator(indicator.show, indicator.first, indicator.second, indicator.flag);
    const auto calls = JavaRecorder::Calls("VexaBraskNative.loadingIndicator");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], indicator.recorded);
    EXPECT_TRUE(log.Contains("Calling LoadingIndicator"));
}

INSTANTIATE_TEST_SUITE_P(Values, LoadingIndicator, ::testing::ValuesIn(kIndicators),
                         [](const ::testing::TestParamInfo<IndicatorCase>& info)
                         { return std::string(info.param.label); });

struct StubCase
{
    const char* label;
    // Wrapping each call gives methods with different parameter lists one shape, so a single test
    // body can run them all.
    std::function<void(CVexaNativeUIMgr&)> call;
};

// The GetTextfieldText row also checks its result inside the lambda: the text must be empty.
const StubCase kStubs[] = {
    {"ShowTextfield", [](CVexaNativeUIMgr& ui) { ui.ShowTextfield(1, 2, 3, 4, "nick", 0); }},
    {"RemoveTextfield", [](CVexaNativeUIMgr& ui) { ui.RemoveTextfield(); }},
    {"CustomizeTextfield", [](CVexaNativeUIMgr& ui) { ui.CustomizeTextfield(1, 0.5f, 0.5f, 0.5f); }},
    {"SetTextfieldText", [](CVexaNativeUIMgr& ui) { ui.SetTextfieldText("x"); }},
    {"GetTextfieldText", [](CVexaNativeUIMgr& ui) { EXPECT_EQ(ui.GetTextfieldText(), ""); }},
    {"OpenKeyboardOnTextfield", [](CVexaNativeUIMgr& ui) { ui.OpenKeyboardOnTextfield(); }},
    {"HideKeyboardOnTextfield", [](CVexaNativeUIMgr& ui) { ui.HideKeyboardOnTextfield(); }},
    {"SetTextfieldMaxCharacters", [](CVexaNativeUIMgr& ui) { ui.SetTextfieldMaxCharacters(12); }},
    {"ShowHtmlContent", [](CVexaNativeUIMgr& ui) { ui.ShowHtmlContent(0, 0, 320, 480, "<p>news</p>"); }},
};

void PrintTo(const StubCase& stub, std::ostream* os)
{
    *os << stub.label;
}

class UnimplementedOnThisPlatform : public NativeUIMgrTest, public ::testing::WithParamInterface<StubCase>
{
};

TEST_P(UnimplementedOnThisPlatform, OnlyLogsAtFatalLevel)
{
    LogCapture log;
    GetParam().call(*ui);
    // Exactly one line is required, which also makes the index below valid.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "Unimplemented method");
    EXPECT_EQ(log.Lines()[0].priority, ANDROID_LOG_FATAL);
    EXPECT_TRUE(JavaRecorder::Names().empty()) << "nothing reaches Java";
}

INSTANTIATE_TEST_SUITE_P(Stubs, UnimplementedOnThisPlatform, ::testing::ValuesIn(kStubs),
                         [](const ::testing::TestParamInfo<StubCase>& info)
                         { return std::string(info.param.label); });

TEST_F(NativeUIMgrTest, NoNativeUIAndTheRatePopupDoesNothing)
{
    LogCapture log;
    EXPECT_FALSE(ui->HasNativeUISupport());
    ui->ShowRatePopup("Rate", "Like it?", "Yes", "Later", "Never");
    // Unlike the stubs above, these two calls must not even log.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(JavaRecorder::Names().empty());
}
} // namespace
