/*
 * Drives a Java web view over JNI: a design rectangle is turned into screen pixels, the Java
 * object is fetched through the static getKBWebView, and its displayWebView, updateURL and
 * removeWebView are called by name. No handle is kept between calls, so each operation asks Java
 * for the object again and does nothing when there is no JNI environment or no object. Destroying
 * the C++ object also asks Java to remove the page.
 */
#include "system/KBWebView.h"

#include "system/VexaJNI.h"

#include <kengine/EGLView.h>
#include <kengine/Log.h>

#include <cstdarg>

namespace
{
const char* const kWebViewClass = "com/vexamobile/kestrova/KBWebView";
}

KBWebView::~KBWebView()
{
    removeWebView();
}

KBWebView::TPixelRect KBWebView::ToScreenPixels(float x, float y, float width, float height,
                                                const kengine::Size& design, const kengine::Size& frame,
                                                float scaleX, float scaleY)
{
    TPixelRect out;
    // Guards the divisions below; the caller then gets an all-zero rectangle.
    if (design.height <= 0 || scaleX <= 0 || scaleY <= 0)
        return out;
    // The frame divided by the scale is the visible area in design units, and half its excess over
    // the design size is the border on each side. With design 1000x500, frame 2400x1000 and scale
    // 2, the visible area is 1200x500, offsetX is 100 and k is 2, so the rectangle (10, 20, 300,
    // 100) becomes (220, 40, 600, 200).
    const float visibleWidth = frame.width / scaleX;
    const float visibleHeight = frame.height / scaleY;
    const float offsetX = (visibleWidth - design.width) * 0.5f;
    const float offsetY = (visibleHeight - design.height) * 0.5f;
    const float k = frame.height / design.height;
    out.x = (x + offsetX) * k;
    out.y = (y + offsetY) * k;
    out.width = width * k;
    out.height = height * k;
    return out;
}

void KBWebView::showWebView(const std::string& url, float x, float y, float width, float height)
{
    kengine::EGLView* view = kengine::EGLView::getInstance();
    const TPixelRect r = ToScreenPixels(x, y, width, height, view->getDesignResolutionSize(),
                                        view->getFrameSize(), view->getScaleX(), view->getScaleY());
    _showWebView(url, r.x, r.y, r.width, r.height);
}

jobject KBWebView::_getWebView(JNIEnv* env)
{
    CVexaJNI::TMethodInfo info;
    if (!CVexaJNI::GetInstance()->GetStaticMethodInfo(info, "getKBWebView", "()Ljava/lang/Object;",
                                                      kWebViewClass))
        return nullptr;
    kengine::Log("jni:getKBWebView have.");
    jobject object = env->CallStaticObjectMethod(info.classID, info.methodID);
    CVexaJNI::CheckException(env, "getKBWebView");
    env->DeleteLocalRef(info.classID);
    return object;
}

bool KBWebView::_callVoid(JNIEnv* env, jobject view, const char* method, const char* signature, ...)
{
    jclass viewClass = env->GetObjectClass(view);
    jmethodID id = env->GetMethodID(viewClass, method, signature);
    if (id == nullptr)
    {
        // A failed GetMethodID leaves a NoSuchMethodError pending, and ordinary JNI calls must not
        // be made until it is cleared.
        env->ExceptionClear();
        env->DeleteLocalRef(viewClass);
        return false;
    }
    va_list args;
    va_start(args, signature);
    env->CallVoidMethodV(view, id, args);
    va_end(args);
    CVexaJNI::CheckException(env, method);
    env->DeleteLocalRef(viewClass);
    return true;
}

void KBWebView::_showWebView(const std::string& url, float x, float y, float width, float height)
{
    kengine::Log("jni:showWebView 1.");
    JNIEnv* env = CVexaJNI::GetInstance()->GetJNIEnv();
    jobject view = env != nullptr ? _getWebView(env) : nullptr;
    kengine::Log("jni:showWebView 2.");
    if (view == nullptr)
        return;
    // The casts matter: a float passed through the variadic call would arrive as a double, while
    // "(IIII)V" reads four jints. They also drop the fraction, so 40.9 becomes 40.
    if (!_callVoid(env, view, "displayWebView", "(IIII)V", static_cast<jint>(x), static_cast<jint>(y),
                   static_cast<jint>(width), static_cast<jint>(height)))
        kengine::Log("jni:displayWebView is undefined.");
    // The page is set after the rectangle, and still set when displayWebView is missing.
    jstring jurl = CVexaJNI::NewJavaString(env, url);
    if (!_callVoid(env, view, "updateURL", "(Ljava/lang/String;)V", jurl))
        kengine::Log("jni:updateURL is undefined.");
    env->DeleteLocalRef(jurl);
    env->DeleteLocalRef(view);
}

void KBWebView::updateURL(const std::string& url)
{
    JNIEnv* env = CVexaJNI::GetInstance()->GetJNIEnv();
    jobject view = env != nullptr ? _getWebView(env) : nullptr;
    if (view == nullptr)
        return;
    jstring jurl = CVexaJNI::NewJavaString(env, url);
    if (!_callVoid(env, view, "updateURL", "(Ljava/lang/String;)V", jurl))
        kengine::Log("jni:updateURL is undefined.");
    env->DeleteLocalRef(jurl);
    env->DeleteLocalRef(view);
}

void KBWebView::removeWebView()
{
    JNIEnv* env = CVexaJNI::GetInstance()->GetJNIEnv();
    jobject view = env != nullptr ? _getWebView(env) : nullptr;
    if (view == nullptr)
        return;
    if (!_callVoid(env, view, "removeWebView", "()V"))
        kengine::Log("jni:removeWebView is undefined.");
    env->DeleteLocalRef(view);
}
