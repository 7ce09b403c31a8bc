/*
 * Connects native code to the Java VM: it finds the calling thread's environment, looks up
 * classes, static methods and instance fields, and converts strings both ways. The lookups get
 * their environment from GetJNIEnv, which attaches an unknown thread on first use and marks it for
 * detaching when it ends. Failed lookups are logged and come back as null, false, zero or empty
 * text, with the pending Java exception cleared, because most JNI calls are forbidden while one is
 * pending. Classes and strings handed out are local references that the caller releases, on the
 * same thread.
 */
#include "system/VexaJNI.h"

#include "system/core/VexaLogger.h"

#include <kva_android/JavaVM.h>
#include <utf8.h>

#include <cstring>
#include <iterator>

namespace
{
// Detaches, when the thread ends, a thread that GetJNIEnv attached: a thread that ends while
// attached is a leak to the JVM and blocks its orderly shutdown.
struct TAttachedThread
{
    // Stays null on threads that were attached by someone else, so the destructor leaves those
    // attached.
    JavaVM* vm = nullptr;
    ~TAttachedThread()
    {
        if (vm != nullptr)
            vm->DetachCurrentThread();
    }
};
thread_local TAttachedThread t_attached;
} // namespace

CVexaJNI* CVexaJNI::GetInstance()
{
    // The object is created on the first call and never deleted, so it remains usable while other
    // static objects are destroyed at exit.
    static CVexaJNI* s_instance = new CVexaJNI();
    return s_instance;
}

bool CVexaJNI::Init()
{
    End();
    m_bInitialized = true;
    return true;
}

void CVexaJNI::End()
{
    m_bInitialized = false;
}

// An environment is valid only on its own thread, so ask again on each thread instead of passing
// the pointer along.
JNIEnv* CVexaJNI::GetJNIEnv()
{
    JavaVM* vm = kva_android::GetJavaVM();
    if (vm == nullptr)
    {
        VexaLogger("ERROR", "Failed to get the environment: the Java VM is not set");
        return nullptr;
    }
    JNIEnv* env = nullptr;
    jint result = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
    if (result == JNI_OK)
        return env;
    if (result == JNI_EDETACHED)
    {
        // The VM shows the attached thread under this name; the null group means the default
        // thread group.
        JavaVMAttachArgs args{JNI_VERSION_1_4, const_cast<char*>("VexaNative"), nullptr};
        if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), &args) != JNI_OK)
        {
            VexaLogger("ERROR", "Failed to get the environment using AttachCurrentThread()");
            return nullptr;
        }
        // Recorded only after a successful attach. Later calls on this thread then get JNI_OK
        // above and do not attach again.
        t_attached.vm = vm;
        return env;
    }
    if (result == JNI_EVERSION)
        VexaLogger("ERROR", "JNI interface version 1.4 not supported");
    else
        VexaLogger("ERROR", "Failed to get the environment using GetEnv()");
    return nullptr;
}

jclass CVexaJNI::GetClassID(const char* classPath)
{
    JNIEnv* env = GetJNIEnv();
    if (env == nullptr || classPath == nullptr)
        return nullptr;
    // The path uses slashes, as in "java/lang/Throwable". On a thread attached from native code,
    // Android searches with the system class loader, which does not know the app's own classes.
    jclass classID = env->FindClass(classPath);
    // A missing class leaves NoClassDefFoundError pending; it must not reach the next call.
    if (env->ExceptionCheck())
        env->ExceptionClear();
    if (classID == nullptr)
        VexaLogger("ERROR", "Failed to find class of %s", classPath);
    return classID;
}

bool CVexaJNI::GetStaticMethodInfo(TMethodInfo& info, const char* methodName, const char* signature,
                                   const char* classPath)
{
    JNIEnv* env = GetJNIEnv();
    if (env == nullptr)
        return false;
    jclass classID = GetClassID(classPath);
    jmethodID methodID = nullptr;
    // GetClassID copes with a null path by returning null, so a null in any of the three arguments
    // ends in the failure branch.
    if (classID != nullptr && methodName != nullptr && signature != nullptr)
    {
        methodID = env->GetStaticMethodID(classID, methodName, signature);
        // An unknown method leaves NoSuchMethodError pending, which would break the next JNI call.
        if (env->ExceptionCheck())
            env->ExceptionClear();
    }
    if (methodID == nullptr)
    {
        VexaLogger("ERROR", "Failed to find static method id of %s",
                   methodName != nullptr ? methodName : "(null)");
        // On failure the caller receives nothing to release, so the class reference must be freed
        // here.
        if (classID != nullptr)
            env->DeleteLocalRef(classID);
        return false;
    }
    // info is written only on success and keeps its old contents otherwise. The caller now owns
    // classID and must delete it.
    info.env = env;
    info.classID = classID;
    info.methodID = methodID;
    return true;
}

jfieldID CVexaJNI::_getFieldID(JNIEnv* env, jclass classID, const char* fieldName, const char* signature)
{
    if (classID == nullptr || fieldName == nullptr)
        return nullptr;
    // Looks up instance fields only; a static field of the same name is not found.
    jfieldID fieldID = env->GetFieldID(classID, fieldName, signature);
    if (env->ExceptionCheck())
        env->ExceptionClear();
    if (fieldID == nullptr)
        VexaLogger("ERROR", "Failed to find field %s of signature %s", fieldName, signature);
    return fieldID;
}

// A result of 0 can be the field's real value or a failed lookup; only the log tells them apart.
int CVexaJNI::GetJNIIntField(jclass classID, jobject object, const char* fieldName)
{
    JNIEnv* env = GetJNIEnv();
    if (env == nullptr || object == nullptr)
        return 0;
    jfieldID fieldID = _getFieldID(env, classID, fieldName, "I");
    return fieldID != nullptr ? env->GetIntField(object, fieldID) : 0;
}

long long CVexaJNI::GetJNILongField(jclass classID, jobject object, const char* fieldName)
{
    JNIEnv* env = GetJNIEnv();
    if (env == nullptr || object == nullptr)
        return 0;
    // "J" is the JNI code for long. The code must match the field's declared type exactly, so an
    // int field would not be found here.
    jfieldID fieldID = _getFieldID(env, classID, fieldName, "J");
    return fieldID != nullptr ? env->GetLongField(object, fieldID) : 0;
}

float CVexaJNI::GetJNIFloatField(jclass classID, jobject object, const char* fieldName)
{
    JNIEnv* env = GetJNIEnv();
    if (env == nullptr || object == nullptr)
        return 0.0f;
    jfieldID fieldID = _getFieldID(env, classID, fieldName, "F");
    return fieldID != nullptr ? env->GetFloatField(object, fieldID) : 0.0f;
}

std::string CVexaJNI::GetJNIStringField(jclass classID, jobject object, const char* fieldName)
{
    JNIEnv* env = GetJNIEnv();
    if (env == nullptr || object == nullptr)
        return std::string();
    jfieldID fieldID = _getFieldID(env, classID, fieldName, "Ljava/lang/String;");
    if (fieldID == nullptr)
        return std::string();
    jstring value = static_cast<jstring>(env->GetObjectField(object, fieldID));
    // The text is copied before the reference is dropped. A Java null gives an empty string.
    std::string text = GetString(env, value);
    // Freed at once because a native thread that never returns to Java would otherwise pile up
    // local references until it detaches.
    if (value != nullptr)
        env->DeleteLocalRef(value);
    return text;
}

// Takes a local reference to an object of any kind, not just a class, and must run on the thread
// that obtained it.
void CVexaJNI::DeleteClassRef(jobject object)
{
    if (object == nullptr)
        return;
    JNIEnv* env = GetJNIEnv();
    if (env != nullptr)
        env->DeleteLocalRef(object);
}

// Goes through UTF-16 because NewStringUTF expects Java's modified UTF-8, which encodes characters
// above U+FFFF differently from the standard form.
jstring CVexaJNI::NewJavaString(JNIEnv* env, const char* text)
{
    if (env == nullptr || text == nullptr)
        return nullptr;
    std::u16string wide;
    const std::size_t length = std::strlen(text);
    const char* end = text + length;
    // UTF-16 never takes more units than the UTF-8 has bytes: a short text needs no heap (the
    // bridges' periodic calls happen on otherwise idle frames).
    constexpr std::size_t kShort = 256;
    // The unchecked conversion relies on both tests. 256 ASCII bytes fill the array exactly, while
    // a four-byte character takes only two units.
    if (length <= kShort && utf8::is_valid(text, end))
    {
        char16_t units[kShort];
        const char16_t* last = utf8::unchecked::utf8to16(text, end, units);
        jstring value = env->NewString(reinterpret_cast<const jchar*>(units), static_cast<jsize>(last - units));
        // If the VM runs out of memory, the value is null and the exception is cleared here.
        CheckException(env, "NewString");
        return value;
    }
    if (utf8::is_valid(text, end))
    {
        utf8::unchecked::utf8to16(text, end, std::back_inserter(wide));
    }
    else
    {
        std::string repaired;
        // Bad sequences are replaced by U+FFFD, so damaged text still reaches Java and the
        // unchecked conversion gets valid input.
        utf8::replace_invalid(text, end, std::back_inserter(repaired));
        utf8::unchecked::utf8to16(repaired.begin(), repaired.end(), std::back_inserter(wide));
    }
    jstring value =
        env->NewString(reinterpret_cast<const jchar*>(wide.data()), static_cast<jsize>(wide.size()));
    CheckException(env, "NewString");
    return value;
}

jstring CVexaJNI::NewJavaString(JNIEnv* env, const std::string& text)
{
    return NewJavaString(env, text.c_str());
}

std::string CVexaJNI::GetString(JNIEnv* env, jstring value)
{
    if (env == nullptr || value == nullptr)
        return std::string();
    // The length counts UTF-16 units, not characters. GetStringRegion copies them, so there is no
    // buffer to release afterwards.
    jsize length = env->GetStringLength(value);
    std::u16string wide(static_cast<size_t>(length), u'\0');
    if (length > 0)
        env->GetStringRegion(value, 0, length, reinterpret_cast<jchar*>(wide.data()));
    std::string text;
    // A lone surrogate (possible in Java) becomes U+FFFD rather than invalid UTF-8.
    auto it = wide.begin();
    while (it != wide.end())
    {
        char16_t unit = *it++;
        char32_t codePoint = unit;
        // A high and a low surrogate are joined and both consumed: D83D DE00 gives 0x10000 +
        // 0xF400 + 0x200 = 0x1F600. The end test must come before the next unit is read.
        if (unit >= 0xD800 && unit <= 0xDBFF && it != wide.end() && *it >= 0xDC00 && *it <= 0xDFFF)
            codePoint = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                        (static_cast<char32_t>(*it++) - 0xDC00);
        else if (unit >= 0xD800 && unit <= 0xDFFF)
            codePoint = 0xFFFD;
        utf8::unchecked::append(codePoint, std::back_inserter(text));
    }
    return text;
}

// Returns true when an exception was pending; the result of the Java call before it must then not
// be used.
bool CVexaJNI::CheckException(JNIEnv* env, const char* what)
{
    if (env == nullptr || !env->ExceptionCheck())
        return false;
    jthrowable error = env->ExceptionOccurred();
    // Cleared before the calls below, which are not allowed with an exception pending; the
    // reference in error stays valid.
    env->ExceptionClear();
    std::string description;
    jclass throwable = env->FindClass("java/lang/Throwable");
    if (throwable != nullptr)
    {
        jmethodID toString = env->GetMethodID(throwable, "toString", "()Ljava/lang/String;");
        if (toString != nullptr)
        {
            jstring text = static_cast<jstring>(env->CallObjectMethod(error, toString));
            // toString can throw as well; the text is then null and the description stays empty.
            if (env->ExceptionCheck())
                env->ExceptionClear();
            description = GetString(env, text);
            if (text != nullptr)
                env->DeleteLocalRef(text);
        }
        env->DeleteLocalRef(throwable);
    }
    // Catches what a failed class or method lookup above left behind, so the caller gets the
    // environment back with nothing pending.
    if (env->ExceptionCheck())
        env->ExceptionClear();
    env->DeleteLocalRef(error);
    VexaLogger("ERROR", "Java exception in %s: %s", what != nullptr ? what : "a Java call",
               description.c_str());
    return true;
}
