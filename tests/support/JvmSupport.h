// One JVM per test process, for the suites that talk to the Java side.
//
// A suite with its own main (kestrova_test(... NO_MAIN ...), linked with kestrova_jvm) calls
// RunJvmTests; the JVM is created before the first test runs (not when tests are only
// listed), with the app's jar (and any AddClassPath entries) on its class path, -Xcheck:jni,
// and the system property "kestrova.dataDir" pointing at a fresh temporary directory. It is
// handed to kva_android::SetJavaVM, as JNI_OnLoad does on a device.
#pragma once

#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <vector>

namespace testsupport
{
class Jvm
{
public:
    // Before RunJvmTests: another jar or class directory for the class path.
    static void AddClassPath(const std::string& path);
    // Creates the JVM the first time; later calls answer the same one.
    static JavaVM* Start();
    // The environment of the calling thread (attached by the caller when needed).
    static JNIEnv* Env();
    // The data directory the Java side writes its files to.
    static const std::string& DataDir();
    // What the JVM itself printed (its -Xcheck:jni warnings among it) since the last ClearOutput.
    static std::string Output();
    static void ClearOutput();
    // The lines of Output() that report a misuse of JNI.
    static std::vector<std::string> JniWarnings();
};

// Base fixture of JVM tests: starts with an empty Java recorder and a clear JVM output, puts
// the JVM back in place, and fails a test whose JNI calls made the JVM warn.
class JvmTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    JNIEnv* Env() { return Jvm::Env(); }
};

// Reads what the Java side recorded (com.kestrova.headless.Recorder): each call is named
// "Class.method" and kept with its arguments as texts.
class JavaRecorder
{
public:
    static std::vector<std::vector<std::string>> Calls(const std::string& call);
    static int Count(const std::string& call);
    static std::vector<std::string> Names();
    static void Clear();
};

// The Java side's preferences file, read back and restarted.
class JavaPreferences
{
public:
    // The end of a frame (the renderer's flush), then a restart: the next access reads the file.
    static void Restart();
    // A kill: forgets what Java holds in memory, changes not flushed yet included.
    static void Kill();
    // Writes what changed since the last flush, as the renderer does at the end of each frame.
    static void Flush();
    // Removes every preference and the file (a fresh installation).
    static void Clear();
    static std::string FilePath();
    static std::string Get(const std::string& key);
    // The file when a flush since the last restart could not write it, else "".
    static std::string UnsavedFile();
};

// The whole main of a JVM suite.
int RunJvmTests(int argc, char** argv);
} // namespace testsupport
