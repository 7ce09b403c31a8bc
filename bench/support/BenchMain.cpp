// The benchmarks' main: runs what the command line selects and exits with 1 when a benchmark
// reported an error (SkipWithError) or when none ran, so that one that cannot start what it
// measures fails its run instead of printing a figure of nothing.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace
{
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
    CFailureCounter reporter;
    const size_t ran = benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (ran == 0)
    {
        std::fprintf(stderr, "no benchmark ran\n");
        return 1;
    }
    return reporter.Failures() == 0 ? 0 : 1;
}
