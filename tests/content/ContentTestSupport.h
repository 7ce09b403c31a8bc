// Shared pieces of the content tests: a resource root pointed at a fixture, a recorder of
// raised exceptions, and a manager loaded from a root.
#pragma once

#include "content/GameContentMgr.h"
#include "support/ScopedResourceRoot.h"
#include "system/core/VexaException.h"

#include <kengine/MessageBox.h>

#include <string>
#include <vector>

namespace contenttest
{
inline std::string FixtureRoot(const std::string& name)
{
    return std::string(KESTROVA_FIXTURES_DIR) + "/content/" + name;
}

using ::ScopedResourceRoot;

// Keeps the text of every exception raised while it lives.
class ExceptionRecorder
{
public:
    ExceptionRecorder()
    {
        m_link.Link(CVexaException::ms_eOnException, this, &ExceptionRecorder::OnException);
    }
    const std::vector<std::string>& Texts() const { return m_texts; }
    bool AnyContains(const std::string& piece) const
    {
        for (const std::string& text : m_texts)
        {
            if (text.find(piece) != std::string::npos)
                return true;
        }
        return false;
    }

private:
    void OnException(CVexaException* exception) { m_texts.push_back(exception->GetText()); }
    TVexaEvent<CVexaException>::TLink m_link;
    std::vector<std::string> m_texts;
};

inline std::vector<std::string> BoxTitles()
{
    std::vector<std::string> titles;
    for (const kengine::MessageBoxRecord& box : kengine::RecordedMessageBoxes())
        titles.push_back(box.title);
    return titles;
}
} // namespace contenttest
