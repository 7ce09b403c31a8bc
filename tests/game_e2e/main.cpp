/*
 * Hands the command line to RunJvmTests, whose result becomes the exit code.
 */
#include "support/JvmSupport.h"

int main(int argc, char** argv)
{
    return testsupport::RunJvmTests(argc, argv);
}
