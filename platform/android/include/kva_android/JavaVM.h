// The process's Java VM. JNI_OnLoad hands it over on a device; the host and the tests, which
// create the VM themselves, set it the same way. Everything that talks to Java takes it here.
#pragma once

#include <jni.h>

namespace kva_android
{
void SetJavaVM(JavaVM* vm);
// Null until SetJavaVM.
JavaVM* GetJavaVM();
} // namespace kva_android
