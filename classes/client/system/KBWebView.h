// A web page shown over the game (the news popup), through the Java web-view helper. The
// rectangle is given in design coordinates and reaches Java in screen pixels.
#pragma once

#include <kengine/Geometry.h>
#include <kengine/Object.h>

#include <jni.h>

#include <string>

class KBWebView : public kengine::Object
{
public:
    // The four values Java gets for a design rectangle (before truncation to whole pixels).
    struct TPixelRect
    {
        float x = 0, y = 0, width = 0, height = 0;
    };

    KBWebView() = default;
    ~KBWebView() override;

    bool init() { return true; }

    void showWebView(const std::string& url, float x, float y, float width, float height);
    void updateURL(const std::string& url);
    void removeWebView();

    // Design resolution, frame size (pixels) and the view's scale factors of the GL view.
    static TPixelRect ToScreenPixels(float x, float y, float width, float height, const kengine::Size& design,
                                     const kengine::Size& frame, float scaleX, float scaleY);

private:
    void _showWebView(const std::string& url, float x, float y, float width, float height);
    // The Java web-view object (a local reference) or null.
    jobject _getWebView(JNIEnv* env);
    // Calls a void method of the web-view object; false when the method is missing.
    bool _callVoid(JNIEnv* env, jobject view, const char* method, const char* signature, ...);
};
