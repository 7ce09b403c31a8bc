// The library's two natives that Java finds by their exported names (a loaded libkestrova.so
// answers them on a device and in the host); a program that holds the game in itself (a test, a
// benchmark) binds them to their Java classes.
#pragma once

#include <jni.h>

extern "C" JNIEXPORT void JNICALL
Java_com_vexamobile_kestrova_RegistrationIntentService_sendRegistrationToServer(JNIEnv*, jclass, jstring);
extern "C" JNIEXPORT void JNICALL Java_com_vexamobile_kestrova_Kestrova_onAddRewardedCallback(JNIEnv*,
                                                                                              jclass);

namespace testsupport
{
// Binds the library's two exported callbacks to their Java classes, as loading the library
// does on a device.
inline void BindGameNatives(JNIEnv* env)
{
    jclass service = env->FindClass("com/vexamobile/kestrova/RegistrationIntentService");
    JNINativeMethod token{
        const_cast<char*>("sendRegistrationToServer"), const_cast<char*>("(Ljava/lang/String;)V"),
        reinterpret_cast<void*>(
            &Java_com_vexamobile_kestrova_RegistrationIntentService_sendRegistrationToServer)};
    env->RegisterNatives(service, &token, 1);
    env->DeleteLocalRef(service);
    jclass activity = env->FindClass("com/vexamobile/kestrova/Kestrova");
    JNINativeMethod rewarded{
        const_cast<char*>("onAddRewardedCallback"), const_cast<char*>("()V"),
        reinterpret_cast<void*>(&Java_com_vexamobile_kestrova_Kestrova_onAddRewardedCallback)};
    env->RegisterNatives(activity, &rewarded, 1);
    env->DeleteLocalRef(activity);
}
} // namespace testsupport
