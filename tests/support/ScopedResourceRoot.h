// Points the engine's resource root at a directory for one test, and clears the recorded
// message boxes before and after.
#pragma once

#include <kengine/FileUtils.h>
#include <kengine/MessageBox.h>

#include <string>

class ScopedResourceRoot
{
public:
    explicit ScopedResourceRoot(const std::string& root)
        : m_old(kengine::FileUtils::getInstance()->getResourceRoot())
    {
        kengine::FileUtils::getInstance()->setResourceRoot(root);
        kengine::ClearRecordedMessageBoxes();
    }
    ~ScopedResourceRoot()
    {
        kengine::FileUtils::getInstance()->setResourceRoot(m_old);
        kengine::ClearRecordedMessageBoxes();
    }
    ScopedResourceRoot(const ScopedResourceRoot&) = delete;
    ScopedResourceRoot& operator=(const ScopedResourceRoot&) = delete;

private:
    std::string m_old;
};
