// The benchmarks' main: runs what the command line selects and exits with 1 when a benchmark
// reported an error (SkipWithError) or when none ran, so that one that cannot start what it
// measures fails its run instead of printing a figure of nothing. The game's log stays out of the
// report, as in the tests: its lines are recorded, not printed; a warning or worse fails the
// run, printed after the report (a benchmark that makes the game warn measures a fault).
#include "system/core/VexaLogger.h"

#include <android/log.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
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

// Reports through the reporter the command line asks for (--benchmark_format and its colour and
// tabular options) and counts the runs that failed.
class CFailureCounter : public benchmark::BenchmarkReporter
{
public:
    explicit CFailureCounter(benchmark::BenchmarkReporter* display) : m_display(display) {}

    bool ReportContext(const Context& context) override { return m_display->ReportContext(context); }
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
        m_display->ReportRuns(runs);
    }
    void Finalize() override { m_display->Finalize(); }
    int Failures() const { return m_failures; }

private:
    benchmark::BenchmarkReporter* m_display;
    int m_failures = 0;
};

// The library prints its usage and exits with 0 for a report format it does not know; here that
// is a bad command line. False, naming the flag, when a format flag names another.
bool FormatsKnown(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
    {
        for (const char* flag : {"--benchmark_format=", "--benchmark_out_format="})
        {
            const std::size_t length = std::strlen(flag);
            if (std::strncmp(argv[i], flag, length) != 0)
                continue;
            const std::string format = argv[i] + length;
            if (format != "console" && format != "json" && format != "csv")
            {
                std::fprintf(stderr, "unknown report format in %s (console, json or csv)\n", argv[i]);
                return false;
            }
        }
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    if (!FormatsKnown(argc, argv))
        return 1;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    static SGameWarnings warnings;
    VexaLoggerSetStandardOutput(false);
    kva_android::SetLogEcho(false);
    kva_android::SetLogRecorder(&SGameWarnings::Record, &warnings);
    // The library's own reporter for the flags given; it lives as long as the program.
    CFailureCounter reporter(benchmark::CreateDefaultDisplayReporter());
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
