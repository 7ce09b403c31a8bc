// Records what reaches the Android log while it lives.
#pragma once

#include <string>
#include <vector>

namespace testsupport
{
struct LogLine
{
    int priority;
    std::string tag;
    std::string text;
};

class LogCapture
{
public:
    explicit LogCapture(bool echo = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return m_lines; }
    // True when some line's text contains the given piece.
    bool Contains(const std::string& piece) const;
    // How many lines contain the given piece.
    int Count(const std::string& piece) const;
    // The index of the first line holding the piece, or the number of lines when none does.
    std::size_t IndexOf(const std::string& piece) const;
    void Clear() { m_lines.clear(); }

private:
    static void Record(int prio, const char* tag, const char* text, void* user);
    std::vector<LogLine> m_lines;
};
} // namespace testsupport
