// Fatal conditions. ThrowException does not unwind: it fires ms_eOnException with the exception
// and returns, and the raiser carries on with its own fallback.
//
// Outside data (other players' records, downloaded tables, files on the device) must never end
// the game: code that loads it opens a CCaptureScope, inside which a raised exception is logged
// and counted instead of fired, and fails that one load when anything was raised.
#pragma once

#include "system/core/VexaEvent.h"

#include <exception>
#include <string>

class CVexaException : public std::exception
{
public:
    typedef int TExceptionType;

    CVexaException() = default;
    ~CVexaException() override = default;

    // Stores text and type and builds the message.
    void Init(const std::string& text, TExceptionType type);

    const char* what() const noexcept override { return m_message.c_str(); }
    const std::string& GetText() const { return m_text; }
    TExceptionType GetType() const { return m_type; }

    // Builds an exception, fires ms_eOnException with it and returns.
    static void ThrowException(const std::string& text, TExceptionType type);

    // "EXCEPTION: Error en:\n " + text + "\n tipo: " + type.
    static std::string BuildMessage(const std::string& text, TExceptionType type);

    static TVexaEvent<CVexaException> ms_eOnException;

    // While one is alive on the calling thread, ThrowException logs the exception at "ERROR" and
    // counts it here instead of firing ms_eOnException. Scopes nest: the innermost one counts.
    class CCaptureScope
    {
    public:
        CCaptureScope();
        ~CCaptureScope();
        CCaptureScope(const CCaptureScope&) = delete;
        CCaptureScope& operator=(const CCaptureScope&) = delete;

        int GetCount() const { return m_count; }
        bool HasCaptured() const { return m_count > 0; }
        // The message of the first exception captured (empty when none).
        const std::string& GetFirstMessage() const { return m_first; }

    private:
        friend class CVexaException;
        CCaptureScope* m_previous = nullptr;
        int m_count = 0;
        std::string m_first;
    };

private:
    std::string m_message;
    std::string m_text;
    TExceptionType m_type = 0;
};
