// Counts the fatal exceptions (CVexaException's event) fired while it lives: outside data must
// never reach them.
#pragma once

#include "system/core/VexaException.h"

#include <string>
#include <vector>

namespace testsupport
{
class CFatalSpy
{
public:
    CFatalSpy() { m_link.Link(CVexaException::ms_eOnException, this, &CFatalSpy::OnExceptionCB); }
    void OnExceptionCB(CVexaException* e) { m_texts.push_back(e->what()); }

    int Count() const { return static_cast<int>(m_texts.size()); }
    const std::vector<std::string>& Texts() const { return m_texts; }

private:
    TVexaEvent<CVexaException>::TLink m_link;
    std::vector<std::string> m_texts;
};
} // namespace testsupport
