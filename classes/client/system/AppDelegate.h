// The engine's application object for the game: launching finished starts the system manager
// and the first scene; the app's background, foreground and memory-warning callbacks go to the
// system manager; a fatal framework exception stops the frame loop and ends the process.
#pragma once

#include "kengine/Application.h"
#include "system/core/VexaEvent.h"
#include "system/core/VexaException.h"

class CBaseCCBLayer;
class CGameScene;
class CVexaLatentObject;

class CAppDelegate : public kengine::Application
{
public:
    CAppDelegate();
    ~CAppDelegate() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void applicationDidReceiveMemoryWarning() override;

    // The maker's splash from the layer cache or its layout file, initialised and added to the
    // scene; null when neither has one.
    static CBaseCCBLayer* AddSplash(CGameScene* root);

    void OnException(CVexaException* exception);
    // Ends the process: the last exception is raised where nothing catches it.
    void OnClose(CVexaLatentObject* result);

    const CVexaException& GetLastException() const { return m_lastException; }
    bool IsExceptionLinked() const { return m_exceptionLink.IsLinked(); }

private:
    CVexaException m_lastException;
    TVexaEvent<CVexaException>::TLink m_exceptionLink;
};
