// The benchmarks' main: runs what the command line selects and exits with 1 when a benchmark
// reported an error (SkipWithError) or when none ran, so that one that cannot start what it
// measures fails its run instead of printing a figure of nothing. The game's log stays out of the
// report, as in the tests: its lines are recorded, not printed; a warning or worse fails the
// run, printed after the report (a benchmark that makes the game warn measures a fault).
#include "system/core/VexaLogger.h"

#include <android/log.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
// The game's warnings and errors; the first few kept whole, every one counted.
struct SGameWarnings
{
    static constexpr std::size_t kKept = 20;
    std::vector<std::string> lines;
    long count = 0;

    static void Record(int prio, const char* tag, const char* text, void* user)
    {
        if (prio < ANDROID_LOG_WARN)
            return;
        auto* self = static_cast<SGameWarnings*>(user);
        if (++self->count <= static_cast<long>(kKept))
            self->lines.push_back(std::string(tag != nullptr ? tag : "") + ": " + (text != nullptr ? text : ""));
    }
};

class CFailureCounter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
        {
            if (run.error_occurred)
            {
                ++m_failures;
                std::fprintf(stderr, "benchmark %s failed: %s\n", run.benchmark_name().c_str(),
                             run.error_message.c_str());
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    int Failures() const { return m_failures; }

private:
    int m_failures = 0;
};
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    static SGameWarnings warnings;
    VexaLoggerSetStandardOutput(false);
    kva_android::SetLogEcho(false);
    kva_android::SetLogRecorder(&SGameWarnings::Record, &warnings);
    CFailureCounter reporter;
    const size_t ran = benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    kva_android::SetLogRecorder(nullptr, nullptr);
    if (ran == 0)
    {
        std::fprintf(stderr, "no benchmark ran\n");
        return 1;
    }
    if (warnings.count > 0)
    {
        std::fprintf(stderr, "the game logged %ld warning or error lines:\n", warnings.count);
        for (const std::string& line : warnings.lines)
            std::fprintf(stderr, "  %s\n", line.c_str());
        return 1;
    }
    return reporter.Failures() == 0 ? 0 : 1;
}
