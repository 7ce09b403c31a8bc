/*
 * Builds query text by appending to a single string, with no tree in between. A TValue turns a C++
 * value into its text at construction; selectors and the builder start from "{", put a comma ahead
 * of each part but the first, and add "}" when the text is first read. Conditions therefore have
 * to be added before that read, or they would land behind the closing brace. Nested selectors and
 * builders are passed by value, so closing them leaves the caller's own objects open.
 */
#include "server/QueryBuilder.h"

#include <utf8.h>

#include <cctype>
#include <cstdarg>
#include <cstdint>
#include <cstdio>

namespace VexaServer
{
namespace
{
// A JSON string: quotes and backslashes escaped, control characters written as escapes so the
// text can never end the string early or break the query's structure.
std::string QuoteText(const char* text)
{
    std::string out = "\"";
    for (const char* p = text; p && *p; ++p)
    {
        // Read as unsigned so that UTF-8 bytes from 0x80 up do not turn negative where char is
        // signed and get taken for control characters below.
        const unsigned char c = static_cast<unsigned char>(*p);
        switch (c)
        {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20)
            {
                char buf[8];
                std::snprintf(buf, sizeof(buf), "\\u%04x", c);
                out += buf;
            }
            else
            {
                out += static_cast<char>(c);
            }
        }
    }
    out += '"';
    return out;
}

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...)
{
    char buf[64];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buf, sizeof(buf), format, args);
    va_end(args);
    return buf;
}
} // namespace

TQueryBuilder::TValue::TValue(const std::string& text) : m_text(QuoteText(text.c_str())) {}
// Null gives an empty quoted text. Without this overload a string literal would pick the bool
// constructor, since pointer to bool is a built-in conversion and std::string is not.
TQueryBuilder::TValue::TValue(const char* text) : m_text(QuoteText(text)) {}
TQueryBuilder::TValue::TValue(int value) : m_text(Format("%d", value)) {}
TQueryBuilder::TValue::TValue(unsigned long long value) : m_text(Format("%llu", value)) {}
TQueryBuilder::TValue::TValue(double value) : m_text(Format("%6.2f", value)) {}
TQueryBuilder::TValue::TValue(bool value) : m_text(value ? "true" : "false") {}

TQueryBuilder::TSelector::TSelector() : m_text("{"), m_bOpen(true) {}

TQueryBuilder::TSelector& TQueryBuilder::TSelector::_Add(const char* op, const TValue& value)
{
    if (m_text != "{")
        m_text += ",";
    m_text += op ? op : "";
    m_text += value.GetText();
    return *this;
}

const std::string& TQueryBuilder::TSelector::GetText()
{
    if (m_bOpen)
    {
        m_text += "}";
        m_bOpen = false;
    }
    return m_text;
}

TQueryBuilder::TQueryBuilder() : m_text("{"), m_bOpen(true) {}

// With maxCodePoints 2, the text a.b gives a\. because neither added backslashes nor dropped
// characters count towards the limit.
std::string TQueryBuilder::LiteralPattern(const std::string& text, unsigned maxCodePoints)
{
    std::string out;
    unsigned kept = 0;
    std::string::const_iterator it = text.begin();
    while (it != text.end() && kept < maxCodePoints)
    {
        const std::string::const_iterator start = it;
        uint32_t cp = 0;
        try
        {
            cp = utf8::next(it, text.end());
        }
        catch (const utf8::exception&)
        {
            // Decoding resumes one byte after the failed start, so valid characters behind a bad
            // byte are kept.
            it = start + 1;
            continue;
        }
        if (cp < 0x20 || cp == 0x7f)
            continue;
        ++kept;
        // The range test comes first because isalnum is defined for unsigned char values, not for
        // larger code points.
        if (cp < 0x80 && !std::isalnum(static_cast<unsigned char>(cp)) && cp != '_')
            out += '\\';
        out.append(start, it);
    }
    return out;
}

void TQueryBuilder::_Separate()
{
    if (!m_text.empty() && m_text != "{")
        m_text += ",";
}

TQueryBuilder& TQueryBuilder::_Add(const std::string& key, const std::string& valueText)
{
    _Separate();
    m_text += "\"";
    m_text += key;
    m_text += "\":";
    m_text += valueText;
    return *this;
}

TQueryBuilder& TQueryBuilder::Field(const std::string& key, TSelector selector)
{
    return _Add(key, selector.GetText());
}

// For builders holding x = 1 and y = 2 this appends $or:[{"x":1},{"y":2}] as one more condition of
// the outer object.
TQueryBuilder& TQueryBuilder::OR(TQueryBuilder a, TQueryBuilder b)
{
    _Separate();
    m_text += "$or:[";
    m_text += a.GetText();
    m_text += ",";
    m_text += b.GetText();
    m_text += "]";
    return *this;
}

const std::string& TQueryBuilder::GetText()
{
    if (m_bOpen)
    {
        m_text += "}";
        m_bOpen = false;
    }
    return m_text;
}
} // namespace VexaServer
