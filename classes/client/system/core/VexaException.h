// Fatal conditions. ThrowException does not unwind: it fires ms_eOnException with the exception
// and returns, and the raiser carries on with its own fallback.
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

private:
    std::string m_message;
    std::string m_text;
    TExceptionType m_type = 0;
};
