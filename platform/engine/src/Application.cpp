/*
 * Keeps one current application and passes the platform's lifecycle calls on to it. Constructing
 * an Application makes it the current one, and the static background, foreground and memory calls
 * do nothing while there is none.
 */
#include "kengine/Application.h"

#include "kengine/Director.h"

namespace kengine
{
namespace
{
Application* g_application = nullptr;

std::string& LanguageCode()
{
    static std::string code = "en";
    return code;
}
} // namespace

Application::Application()
{
    g_application = this;
}

Application::~Application()
{
    // If a newer instance has taken over, destroying the older one leaves it in place.
    if (g_application == this)
        g_application = nullptr;
}

Application* Application::getInstance()
{
    return g_application;
}

int Application::run()
{
    m_launched = true;
    // Zero means success, so true from the launch callback becomes 0.
    return applicationDidFinishLaunching() ? 0 : 1;
}

void Application::setAnimationInterval(double interval)
{
    Director::getInstance()->setAnimationInterval(interval);
}

const std::string& Application::getCurrentLanguageCode()
{
    return LanguageCode();
}

void Application::setCurrentLanguageCode(const std::string& code)
{
    LanguageCode() = code;
}

void Application::enterBackground()
{
    if (g_application != nullptr)
        g_application->applicationDidEnterBackground();
}

void Application::enterForeground()
{
    if (g_application != nullptr)
        g_application->applicationWillEnterForeground();
}

void Application::receiveMemoryWarning()
{
    if (g_application != nullptr)
        g_application->applicationDidReceiveMemoryWarning();
}
} // namespace kengine
