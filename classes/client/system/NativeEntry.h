// The library's entry points from Java: the load hook, the engine renderer's natives and the
// crash-signal handler that tells the activity before the process ends.
#pragma once

#include <jni.h>
#include <string>

extern "C"
{
    JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);
    JNIEXPORT void JNICALL Java_org_kengine_lib_KEngineRenderer_nativeInit(JNIEnv* env, jobject thiz,
                                                                           jint width, jint height);
    JNIEXPORT void JNICALL Java_org_kengine_lib_KEngineRenderer_nativeRender(JNIEnv* env, jclass clazz);
    JNIEXPORT void JNICALL Java_org_kengine_lib_KEngineRenderer_nativeOnPause(JNIEnv* env, jclass clazz);
    JNIEXPORT void JNICALL Java_org_kengine_lib_KEngineRenderer_nativeOnResume(JNIEnv* env, jclass clazz);
}

// The crash-signal handler: calls the activity's "nativeCrashed" on the signalled thread, then
// ends the process with status 128 + the signal.
void nativeException(int signal);
// Logs the text under "main" and throws it into Java as a RuntimeException.
void throwJavaException(JNIEnv* env, const char* text);
// The web-view bridge's Java helper object, or null.
jobject getKBWebView();

namespace NativeEntry
{
// The signals the crash handler is installed for, in the order of installation.
extern const int kCrashSignals[7];
// Renderer initialisations that found a GL view (context re-created).
unsigned int GetContextRecreations();
} // namespace NativeEntry
