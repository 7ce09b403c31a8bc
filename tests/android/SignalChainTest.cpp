// The JVM owns SIGSEGV (null checks, safepoints). The library installs its own crash handler;
// through the JDK's signal chaining (libjsig) the JVM keeps handling its own faults and passes
// on only those it does not own.
#include "support/JvmSupport.h"

#include "system/VexaJNI.h"

#include <dlfcn.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>

namespace
{
std::atomic<int> g_faults{0};
void* g_page = nullptr;
long g_pageSize = 0;

// Makes the guarded page readable, so the faulting read is retried and succeeds. Anything
// else is a fault this test did not make: fall back to the default action (a crash, not a hang).
void OnFault(int, siginfo_t* info, void*)
{
    char* address = static_cast<char*>(info->si_addr);
    char* page = static_cast<char*>(g_page);
    if (page == nullptr || address < page || address >= page + g_pageSize)
    {
        signal(SIGSEGV, SIG_DFL);
        return;
    }
    ++g_faults;
    mprotect(g_page, static_cast<size_t>(g_pageSize), PROT_READ | PROT_WRITE);
}

class SignalChain : public testsupport::JvmTest
{
protected:
    void SetUp() override
    {
        testsupport::JvmTest::SetUp();
        g_pageSize = sysconf(_SC_PAGESIZE);
        g_page =
            mmap(nullptr, static_cast<size_t>(g_pageSize), PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        ASSERT_NE(g_page, MAP_FAILED);
        g_faults = 0;
        struct sigaction action = {};
        action.sa_sigaction = &OnFault;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        ASSERT_EQ(sigaction(SIGSEGV, &action, &previous), 0);
    }
    void TearDown() override
    {
        sigaction(SIGSEGV, &previous, nullptr);
        munmap(g_page, static_cast<size_t>(g_pageSize));
        g_page = nullptr;
        testsupport::JvmTest::TearDown();
    }
    struct sigaction previous = {};
};

TEST_F(SignalChain, LibjsigIsInTheProcess)
{
    EXPECT_NE(dlsym(RTLD_DEFAULT, "JVM_begin_signal_setting"), nullptr)
        << "libjsig must come before libc: link kestrova_jvm, or preload it";
}

TEST_F(SignalChain, JavaKeepsItsOwnNullChecksWithANativeHandlerInstalled)
{
    JNIEnv* env = Env();
    jclass sample = env->FindClass("com/kestrova/fixtures/JniSample");
    ASSERT_NE(sample, nullptr);
    jmethodID nullChecks = env->GetStaticMethodID(sample, "nullChecks", "(I)I");
    ASSERT_NE(nullChecks, nullptr);
    // Enough rounds for the loop to be compiled, where null checks are implicit (SIGSEGV).
    EXPECT_EQ(env->CallStaticIntMethod(sample, nullChecks, 20000), 20000);
    EXPECT_FALSE(CVexaJNI::CheckException(env, "nullChecks"));
    env->DeleteLocalRef(sample);
    EXPECT_EQ(g_faults.load(), 0) << "the JVM's own faults never reach the native handler";
}

TEST_F(SignalChain, FaultTheJVMDoesNotOwnReachesTheNativeHandler)
{
    volatile char* guarded = static_cast<volatile char*>(g_page);
    char value = guarded[0];
    EXPECT_EQ(value, 0);
    EXPECT_EQ(g_faults.load(), 1);
}
} // namespace
