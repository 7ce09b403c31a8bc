/*
 * Compares what one log call leaves in three places: the captured standard output, the lines a
 * LogCapture records, and the echo on standard error. Each capture is opened before the call and
 * read after it, so its content belongs to that call. The switches for the standard output copy
 * and the echo priority are not tied to a capture object, so a test that changes one sets it back
 * itself, ahead of its expectations.
 */
#include "support/LogCapture.h"
#include "system/core/VexaLogger.h"

#include <android/log.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{
struct LevelCase
{
    // The spelling counts, case included: "INFO" arrives with priority 4, while "info" goes to
    // standard output only.
    const char* level;
    int priority; // 0: standard output only
};

class LoggerLevels : public ::testing::TestWithParam<LevelCase>
{
};

TEST_P(LoggerLevels, ReachesStdoutAndMappedPriority)
{
    const LevelCase& c = GetParam();
    testsupport::LogCapture log;
    ::testing::internal::CaptureStdout();
    VexaLogger(c.level, "value %d", 42);
    std::string out = ::testing::internal::GetCapturedStdout();

    EXPECT_NE(out.find("value 42"), std::string::npos);
    // A level without a mapping still prints its text. Its record must be empty, not hold a line
    // under some default priority.
    if (c.priority == 0)
    {
        EXPECT_TRUE(log.Lines().empty());
    }
    else
    {
        // ASSERT, not EXPECT: the next checks index element 0, which must exist.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].priority, c.priority);
        EXPECT_EQ(log.Lines()[0].tag, "KVA");
        EXPECT_EQ(log.Lines()[0].text, "value 42");
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LoggerLevels,
                         ::testing::Values(LevelCase{"FATAL", 7}, LevelCase{"ERROR", 6}, LevelCase{"WARN", 5},
                                           LevelCase{"WARNING", 5}, LevelCase{"INFO", 4}, LevelCase{"DEBUG", 3}, LevelCase{"info", 0},
                                           LevelCase{"TRACE", 0}, LevelCase{"", 0}),
                         [](const ::testing::TestParamInfo<LevelCase>& info) {
                             // The index keeps the names distinct beyond letter case, INFO_4
                             // against info_6. The empty level needs a word of its own, because
                             // gtest accepts only letters, digits and underscores in a name.
                             std::string name = info.param.level;
                             return name.empty() ? std::string("Empty") : name + "_" + std::to_string(info.index);
                         });

TEST(Logger, LongMessageIsCutToTheBuffer)
{
    testsupport::LogCapture log;
    std::string big(10000, 'x');
    ::testing::internal::CaptureStdout();
    VexaLogger("INFO", "%s", big.c_str());
    std::string out = ::testing::internal::GetCapturedStdout();

    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text.size(), 4095u);
    // The line break comes on top of the cut text, so standard output gets 4096 characters and the
    // Android log 4095.
    EXPECT_EQ(out, std::string(4095, 'x') + "\n");
}
TEST(Logger, WithoutTheStandardOutputCopyEveryLineStillReachesTheAndroidLog)
{
    testsupport::LogCapture log;
    VexaLoggerSetStandardOutput(false);
    ::testing::internal::CaptureStdout();
    VexaLogger("INFO", "shown once");
    std::string out = ::testing::internal::GetCapturedStdout();
    // Switched back before the checks: a failing ASSERT returns at once and would leave the copy
    // off for later tests.
    VexaLoggerSetStandardOutput(true);

    EXPECT_EQ(out, "");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "shown once");
}
TEST(AndroidLog, EchoShowsEachLineOnceAndOnlyFromTheChosenPriorityUp)
{
    testsupport::LogCapture log(true);
    kva_android::SetLogEchoPriority(ANDROID_LOG_INFO);
    kva_android::FlushLog(); // earlier tests' lines
    ::testing::internal::CaptureStderr();
    __android_log_print(ANDROID_LOG_DEBUG, "KVA", "%s", "hidden detail");
    // The text brings its own line break and the next one has none, yet the echo must end both
    // with exactly one.
    __android_log_print(ANDROID_LOG_INFO, "KVA", "%s", "ends its own line\n");
    __android_log_print(ANDROID_LOG_WARN, "KVA", "%s", "a warning");
    std::string err = ::testing::internal::GetCapturedStderr();
    kva_android::SetLogEchoPriority(ANDROID_LOG_UNKNOWN);

    EXPECT_EQ(err, "I/KVA: ends its own line\nW/KVA: a warning\n");
    EXPECT_EQ(log.Lines().size(), 3u) << "a recorder still sees every line";
}

// Lines wait in the echo's buffer (no system call each) until the frame's flush; an error takes
// every waiting line out with it at once, so a crash after it loses none of them.
TEST(AndroidLog, EchoedLinesWaitForTheFlushAndAnErrorWritesThemAtOnce)
{
    testsupport::LogCapture log(true);
    kva_android::FlushLog();
    // Whatever stdio still holds goes to the old descriptor, not into the file whose size is
    // measured below.
    std::fflush(stderr);
    // A writable array, because mkstemp replaces the X characters in place.
    char path[] = "/tmp/kestrova-log-echo-XXXXXX";
    const int file = mkstemp(path);
    ASSERT_GE(file, 0);
    // The duplicate is the way back to the real standard error once dup2 has replaced it.
    const int saved = dup(STDERR_FILENO);
    dup2(file, STDERR_FILENO);
    // The end offset is the number of bytes written so far. The seek moves the offset shared with
    // standard error, but only to the end, where the next write belongs anyway.
    auto written = [&] { return static_cast<long>(lseek(file, 0, SEEK_END)); };

    __android_log_print(ANDROID_LOG_INFO, "KVA", "%s", "first");
    const long afterInfo = written();
    __android_log_print(ANDROID_LOG_ERROR, "KVA", "%s", "broken");
    const long afterError = written();
    __android_log_print(ANDROID_LOG_INFO, "KVA", "%s", "last");
    VexaLoggerFlush();
    const long afterFlush = written();

    dup2(saved, STDERR_FILENO);
    close(saved);
    std::string text(static_cast<size_t>(afterFlush), '\0');
    // pread takes its own offset, so the text is read from the start although the file stands at
    // its end.
    ASSERT_EQ(pread(file, text.data(), text.size(), 0), afterFlush);
    close(file);
    unlink(path);
    EXPECT_EQ(afterInfo, 0) << "an INFO line waits for the flush";
    // 27 bytes: 13 for the waiting first line and 14 for the error, line breaks included.
    EXPECT_EQ(afterError, static_cast<long>(std::string("I/KVA: first\nE/KVA: broken\n").size()));
    EXPECT_EQ(text, "I/KVA: first\nE/KVA: broken\nI/KVA: last\n");
}
} // namespace
