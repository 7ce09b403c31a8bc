// A process killed while it saves must leave a file that loads: the previous save or the new one.
#include "StoreSupport.h"

#include <android/log.h>
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace persistence_test;

namespace
{
// Generation g stores its number and a payload that tells which generation wrote it.
std::string Payload(int generation)
{
    return std::string(200000 + generation * 997, static_cast<char>('a' + generation % 26));
}

[[noreturn]] void SaveForever(int ready)
{
    kva_android::SetLogEcho(false);
    std::unique_ptr<CVexaKeyValueStore> store(CVexaKeyValueStore::CreateAndInit({"GameData.dat"}));
    for (int generation = 1;; ++generation)
    {
        store->SetValueForKey("gen", generation);
        store->SetValueForKey("payload", Payload(generation));
        store->SaveToFile();
        char done = 1;
        if (::write(ready, &done, 1) != 1)
            _exit(1);
    }
}

TEST(AtomicSave, KilledDuringSavesLeavesALoadableFile)
{
    ScratchDataDir dir;
    int lastSeen = 0;
    // Each round kills the saver a little later into one of its saves.
    for (int round = 0; round < 12; ++round)
    {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            ::close(pipeFds[0]);
            SaveForever(pipeFds[1]);
        }
        ::close(pipeFds[1]);
        struct Reaper
        {
            pid_t pid;
            bool reaped = false;
            ~Reaper()
            {
                if (reaped)
                    return;
                ::kill(pid, SIGKILL);
                ::waitpid(pid, nullptr, 0);
            }
        };
        int status = 0;
        {
            Reaper reaper{child};
            // Wait until the child has completed round + 1 saves, then let it start the next one.
            char done;
            for (int saves = 0; saves <= round % 3; ++saves)
                ASSERT_EQ(::read(pipeFds[0], &done, 1), 1);
            ::usleep(static_cast<useconds_t>(150 * round));
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            reaper.reaped = true;
        }
        ::close(pipeFds[0]);
        ASSERT_TRUE(WIFSIGNALED(status));

        auto store = OpenStore();
        ASSERT_TRUE(store->IsLoaded()) << "round " << round;
        const int generation = store->GetIntegerForKey("gen", 0);
        ASSERT_GE(generation, 1) << "round " << round;
        EXPECT_EQ(store->GetStringForKey("payload", ""), Payload(generation)) << "round " << round;
        lastSeen = generation;
    }
    EXPECT_GE(lastSeen, 1);
}
} // namespace
