// The preferences file ("preferences.properties" in the data directory) as the Java side finds
// it after a crash or a bad write: the game reads and writes its keys through the framework
// bridge, and a value it writes reads back. No Java exception reaches the game.
#include "FuzzInput.h"

#include "server/VexaUserDefaults_android.h"
#include "support/JvmSupport.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace
{
void FailOnJavaException(const char* where)
{
    JNIEnv* env = testsupport::Jvm::Env();
    if (env->ExceptionCheck())
    {
        env->ExceptionDescribe();
        fprintf(stderr, "a Java exception escaped %s\n", where);
        abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = []
    {
        testsupport::Jvm::Start();
        return testsupport::JavaPreferences::FilePath();
    }();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    testsupport::JavaPreferences::Restart();
    CVexaUserDefaults_android defaults;
    defaults.GetStringForKey("lastUserID", "");
    FailOnJavaException("a read");
    defaults.SetValueForKey("fuzzKey", "kept value");
    FailOnJavaException("a write");
    testsupport::JavaPreferences::Restart();
    if (defaults.GetStringForKey("fuzzKey", "") != "kept value")
        abort(); // a written value was lost
    FailOnJavaException("a read after a restart");
    defaults.End();
    return 0;
}
