// The plain driver of a fuzz target: feeds every file of the given directories (or the given
// files) to the target once, in name order, so the normal test run replays the seed corpus and
// every input that once failed. It needs no libFuzzer; a crash or a sanitizer report fails the
// run, and so does an input that takes longer than kSecondsPerInput.
#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) __attribute__((weak));

namespace
{
const unsigned kSecondsPerInput = 20;
char g_current[4096] = "";

void OnAlarm(int)
{
    const char head[] = "fuzz replay: input hangs: ";
    (void)!write(2, head, sizeof(head) - 1);
    (void)!write(2, g_current, strlen(g_current));
    (void)!write(2, "\n", 1);
    _exit(3);
}

bool Replay(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
    {
        fprintf(stderr, "fuzz replay: cannot read %s\n", file.c_str());
        return false;
    }
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    snprintf(g_current, sizeof(g_current), "%s", file.c_str());
    alarm(kSecondsPerInput);
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    alarm(0);
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    if (LLVMFuzzerInitialize != nullptr)
        LLVMFuzzerInitialize(&argc, &argv);
    signal(SIGALRM, OnAlarm);
    std::vector<std::filesystem::path> files;
    for (int i = 1; i < argc; ++i)
    {
        const std::filesystem::path path = argv[i];
        std::error_code ec;
        if (std::filesystem::is_directory(path, ec))
        {
            for (const auto& entry : std::filesystem::directory_iterator(path, ec))
                if (entry.is_regular_file() && entry.path().filename().string()[0] != '.')
                    files.push_back(entry.path());
        }
        else if (std::filesystem::is_regular_file(path, ec))
            files.push_back(path);
    }
    std::sort(files.begin(), files.end());
    if (files.empty())
    {
        fprintf(stderr, "fuzz replay: no input found (a target keeps a seed corpus)\n");
        return 2;
    }
    size_t replayed = 0;
    for (const auto& file : files)
        replayed += Replay(file) ? 1 : 0;
    printf("fuzz replay: %zu of %zu inputs replayed\n", replayed, files.size());
    return replayed == files.size() ? 0 : 1;
}
