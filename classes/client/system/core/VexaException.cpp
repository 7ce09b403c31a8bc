#include "system/core/VexaException.h"

#include <cstdio>

TVexaEvent<CVexaException> CVexaException::ms_eOnException;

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
    CVexaException exception;
    exception.Init(text, type);
    ms_eOnException(&exception);
}
