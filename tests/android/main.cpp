#include "support/JvmSupport.h"

int main(int argc, char** argv)
{
    testsupport::Jvm::AddClassPath(KESTROVA_ANDROID_TEST_JAR);
    return testsupport::RunJvmTests(argc, argv);
}
