/*
 * Keeps one process-wide VM pointer in an atomic, null until set.
 */
#include <kva_android/JavaVM.h>

#include <atomic>

namespace
{
std::atomic<JavaVM*> g_vm{nullptr};
}

namespace kva_android
{
void SetJavaVM(JavaVM* vm)
{
    g_vm.store(vm);
}

JavaVM* GetJavaVM()
{
    return g_vm.load();
}
} // namespace kva_android
