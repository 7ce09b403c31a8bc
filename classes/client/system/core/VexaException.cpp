/*
 * Builds the exception text and routes each raised exception: to the innermost capture scope of
 * the raising thread when there is one, otherwise synchronously to the subscribers of
 * ms_eOnException.
 */
#include "system/core/VexaException.h"

#include "system/core/VexaLogger.h"

#include <cstdio>

TVexaEvent<CVexaException> CVexaException::ms_eOnException;

namespace
{
thread_local CVexaException::CCaptureScope* t_capture = nullptr;
} // namespace

// Scopes chain through m_previous, so they must be destroyed in reverse order, on the thread that
// opened them.
CVexaException::CCaptureScope::CCaptureScope() : m_previous(t_capture)
{
    t_capture = this;
}

CVexaException::CCaptureScope::~CCaptureScope()
{
    t_capture = m_previous;
}

std::string CVexaException::BuildMessage(const std::string& text, TExceptionType type)
{
    char number[16];
    std::snprintf(number, sizeof(number), "%d", type);
    return "EXCEPTION: Error en:\n " + text + "\n tipo: " + number;
}

void CVexaException::Init(const std::string& text, TExceptionType type)
{
    m_text = text;
    m_type = type;
    m_message = BuildMessage(text, type);
}

void CVexaException::ThrowException(const std::string& text, TExceptionType type)
{
    // The exception lives on this stack frame, so handlers must copy what they keep.
    CVexaException exception;
    exception.Init(text, type);
    if (CCaptureScope* scope = t_capture)
    {
        if (scope->m_count++ == 0)
            scope->m_first = exception.what();
        VexaLogger("ERROR", "%s", exception.what());
        return;
    }
    ms_eOnException(&exception);
}
