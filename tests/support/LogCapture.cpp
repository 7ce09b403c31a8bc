/*
 * Registers a static callback with the object as its user pointer, so logged lines land in that
 * object's list, which the searches scan in order of arrival.
 */
#include "support/LogCapture.h"

#include <android/log.h>

namespace testsupport
{
LogCapture::LogCapture(bool echo)
{
    kva_android::SetLogEcho(echo);
    kva_android::SetLogRecorder(&LogCapture::Record, this);
}

LogCapture::~LogCapture()
{
    // The recorder holds a raw pointer to this object, so it is cleared before m_lines is
    // destroyed.
    kva_android::SetLogRecorder(nullptr, nullptr);
    kva_android::SetLogEcho(true);
}

void LogCapture::Record(int prio, const char* tag, const char* text, void* user)
{
    static_cast<LogCapture*>(user)->m_lines.push_back({prio, tag, text});
}

bool LogCapture::Contains(const std::string& piece) const { return Count(piece) > 0; }

int LogCapture::Count(const std::string& piece) const
{
    int count = 0;
    for (const LogLine& line : m_lines)
    {
        // A line counts once however often it holds the piece; an empty piece matches every line.
        if (line.text.find(piece) != std::string::npos)
            ++count;
    }
    return count;
}

std::size_t LogCapture::IndexOf(const std::string& piece) const
{
    for (std::size_t i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].text.find(piece) != std::string::npos)
            return i;
    return m_lines.size();
}
} // namespace testsupport
