// The engine's application: the object the platform tells about launching, going to the
// background, coming back and running low on memory. The game derives its delegate from it.
#pragma once

#include <string>

namespace kengine
{
class Application
{
public:
    Application();
    virtual ~Application();
    // The one application, null before one is made.
    static Application* getInstance();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    virtual void applicationDidReceiveMemoryWarning() {}

    // Reports that launching has finished; 0 when the delegate answered true.
    virtual int run();
    bool hasLaunched() const { return m_launched; }
    void setAnimationInterval(double interval);

    // The device's language as a two-letter code ("en" until the platform tells another).
    static const std::string& getCurrentLanguageCode();
    static void setCurrentLanguageCode(const std::string& code);

    // What the platform calls.
    static void enterBackground();
    static void enterForeground();
    static void receiveMemoryWarning();

private:
    bool m_launched = false;
};
} // namespace kengine
