// Utils formatting, splitting and base64 next to the bare C library work they build on.
#include "system/Base64.h"
#include "system/LocalizationMgr.h"
#include "system/Utils.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// Sets both marks by hand, so the formatting benchmarks need no language loaded. The texts go into
// the shared localization manager and stay there for the benchmarks that follow.
void SetMarks()
{
    CLocalizationMgr::GetInstance()->SetText("##IDS_NUMBER_DECIMAL##", ",");
    CLocalizationMgr::GetInstance()->SetText("##IDS_NUMBER_MIL##", ".");
}

// The number grows with each pass, so no two passes in a row format the same input.
void BM_FormatNumberFull(benchmark::State& state)
{
    SetMarks();
    int n = 1234567;
    for (auto _ : state)
        benchmark::DoNotOptimize(Utils::FormatNumber(n++, false));
}
BENCHMARK(BM_FormatNumberFull);

void BM_FormatNumberCompact(benchmark::State& state)
{
    SetMarks();
    int n = 1234567;
    for (auto _ : state)
        benchmark::DoNotOptimize(Utils::FormatNumber(n++, true));
}
BENCHMARK(BM_FormatNumberCompact);

// 32 bytes hold the longest int, 11 characters with its sign, and the terminator. Building the
// std::string is part of the timing.
void BM_SnprintfIntBaseline(benchmark::State& state)
{
    int n = 1234567;
    char buffer[32];
    for (auto _ : state)
    {
        std::snprintf(buffer, sizeof(buffer), "%d", n++);
        benchmark::DoNotOptimize(std::string(buffer));
    }
}
BENCHMARK(BM_SnprintfIntBaseline);

void BM_FormatTime(benchmark::State& state)
{
    SetMarks();
    // 90061 seconds are 86400 + 3600 + 60 + 1: one day, one hour, one minute and one second, so no
    // unit is zero at the start.
    int s = 90061;
    for (auto _ : state)
        benchmark::DoNotOptimize(Utils::FormatTime(s++, true, 3, 0));
}
BENCHMARK(BM_FormatTime);

void BM_SnprintfTimeBaseline(benchmark::State& state)
{
    int s = 90061;
    char buffer[64];
    for (auto _ : state)
    {
        // For 90061 this gives "1d 1h 1m": the rest after the day is 3661, and the rest after full
        // hours is 61.
        std::snprintf(buffer, sizeof(buffer), "%dd %dh %dm", s / 86400, (s % 86400) / 3600, (s % 3600) / 60);
        ++s;
        benchmark::DoNotOptimize(std::string(buffer));
    }
}
BENCHMARK(BM_SnprintfTimeBaseline);

// 200 fields, each followed by a comma, so the text also ends with one.
std::string CsvLine()
{
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += "field" + std::to_string(i) + ",";
    return text;
}

void BM_StrSplit(benchmark::State& state)
{
    const std::string text = CsvLine();
    std::vector<std::string> out;
    for (auto _ : state)
    {
        // clear keeps the vector's capacity, so its storage need not grow from nothing in every
        // pass.
        out.clear();
        benchmark::DoNotOptimize(Utils::StrSplit(",", text, out));
    }
}
BENCHMARK(BM_StrSplit);

void BM_FindBaseline(benchmark::State& state)
{
    const std::string text = CsvLine();
    for (auto _ : state)
    {
        int chunks = 0;
        // The search goes on one past the comma just found, or it would find the same one forever.
        // The last search starts at the end of the text, which find answers with npos.
        for (std::size_t pos = text.find(','); pos != std::string::npos; pos = text.find(',', pos + 1))
            ++chunks;
        benchmark::DoNotOptimize(chunks);
    }
}
BENCHMARK(BM_FindBaseline);

// The same bytes in every run: 7, 138, 13 and so on. As 131 is odd, each block of 256 bytes holds
// every byte value once.
std::string Payload(std::size_t size)
{
    std::string data(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        data[i] = static_cast<char>((i * 131u + 7u) & 0xFF);
    return data;
}

void BM_Base64Encode(benchmark::State& state)
{
    const std::string data = Payload(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            base64_encode(reinterpret_cast<const unsigned char*>(data.data()), unsigned(data.size())));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Base64Encode)->Arg(4096);

void BM_Base64Decode(benchmark::State& state)
{
    const std::string data = Payload(static_cast<std::size_t>(state.range(0)));
    // Encoded before the timed loop, so only decoding is measured. The rate below counts the 4096
    // raw bytes, not the longer text, which makes it comparable with the encoder's.
    const std::string text =
        base64_encode(reinterpret_cast<const unsigned char*>(data.data()), unsigned(data.size()));
    for (auto _ : state)
        benchmark::DoNotOptimize(base64_decode(text));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Base64Decode)->Arg(4096);

void BM_MemcpyBaseline(benchmark::State& state)
{
    const std::string data = Payload(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
    {
        // Room for the base64 text of the payload: 4096 / 3 * 4 + 4 is 5464. Allocating and
        // zero-filling it is timed too, though only 4096 bytes are copied.
        std::string copy(data.size() / 3 * 4 + 4, '\0');
        std::memcpy(&copy[0], data.data(), data.size());
        benchmark::DoNotOptimize(copy);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MemcpyBaseline)->Arg(4096);
} // namespace
