#include "server/KeyValueText.h"

#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace KeyValueText
{
namespace
{
const char kHex[] = "0123456789abcdef";

bool IsAlphabetSymbol(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

void AppendUnicodeEscape(std::string& out, unsigned char c)
{
    out += "\\u00";
    out += kHex[c >> 4];
    out += kHex[c & 0xF];
}

// Bytes written as they are in a plain string: everything but quotes, backslashes and control
// bytes.
struct SPlainBytes
{
    bool plain[256];
    SPlainBytes()
    {
        for (int c = 0; c < 256; ++c)
            plain[c] = c >= 0x20 && c != '"' && c != '\\';
    }
};
const SPlainBytes kPlain;

// The bytes an escape adds: "\n" one, "\u00XX" five.
struct SEscapeExtra
{
    unsigned char extra[256];
    SEscapeExtra()
    {
        for (int c = 0; c < 256; ++c)
            extra[c] = 0;
        for (int c = 0; c < 0x20; ++c)
            extra[c] = 5;
        for (unsigned char c : {'"', '\\', '\b', '\f', '\n', '\r', '\t'})
            extra[c] = 1;
    }
    unsigned char operator[](unsigned char c) const { return extra[c]; }
};
const SEscapeExtra kEscapeExtra;

// What a plain string takes when written: its bytes, two quotes and each escape's extra bytes.
std::size_t PlainStringSize(const std::string& text)
{
    std::size_t size = text.size() + 2;
    for (char ch : text)
    {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (!kPlain.plain[c])
            size += kEscapeExtra[c];
    }
    return size;
}

// Writes a plain string at o, which has room for PlainStringSize(text); answers the end.
char* WritePlainString(char* o, const std::string& text)
{
    *o++ = '"';
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end)
    {
        // Runs of plain bytes go in whole; only the bytes between them are escaped.
        const char* run = p;
        while (p < end && kPlain.plain[static_cast<unsigned char>(*p)])
            ++p;
        std::memcpy(o, run, static_cast<std::size_t>(p - run));
        o += p - run;
        if (p == end)
            break;
        const unsigned char c = static_cast<unsigned char>(*p++);
        *o++ = '\\';
        switch (c)
        {
        case '"':
        case '\\':
            *o++ = static_cast<char>(c);
            break;
        case '\b':
            *o++ = 'b';
            break;
        case '\f':
            *o++ = 'f';
            break;
        case '\n':
            *o++ = 'n';
            break;
        case '\r':
            *o++ = 'r';
            break;
        case '\t':
            *o++ = 't';
            break;
        default:
            *o++ = 'u';
            *o++ = '0';
            *o++ = '0';
            *o++ = kHex[c >> 4];
            *o++ = kHex[c & 0xF];
        }
    }
    *o++ = '"';
    return o;
}

void AppendString(std::string& out, const std::string& text, bool breakRuns)
{
    int run = 0; // letters and digits in a row written so far
    out += '"';
    for (char ch : text)
    {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (IsAlphabetSymbol(c))
        {
            if (breakRuns && run >= 6)
            {
                AppendUnicodeEscape(out, c);
                run = 5; // "u00XX" ends in up to two symbols of a new run
            }
            else
            {
                out += ch;
                ++run;
            }
            continue;
        }
        run = 0;
        if (breakRuns && c < 0x20)
        {
            // "\n" would add a letter to the run that follows; "u00XX" is counted as five.
            AppendUnicodeEscape(out, c);
            run = 5;
            continue;
        }
        switch (c)
        {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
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
                AppendUnicodeEscape(out, c);
            else
                out += ch;
        }
    }
    out += '"';
}

// The first quote or backslash from p on, or end.
const char* NextQuoteOrEscape(const char* p, const char* end)
{
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    for (; end - p >= 16; p += 16)
    {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const int hits =
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)));
        if (hits != 0)
            return p + __builtin_ctz(static_cast<unsigned>(hits));
    }
#endif
    while (p < end && *p != '"' && *p != '\\')
        ++p;
    return p;
}

// A strict reader of one JSON value; strings keep every byte.
class CReader
{
public:
    CReader(const std::string& text) : m_p(text.data()), m_end(text.data() + text.size()) {}

    bool ReadDocument(std::map<std::string, std::string>& out, bool& isObject)
    {
        SkipSpace();
        isObject = m_p < m_end && *m_p == '{';
        if (!(isObject ? ReadObject(&out) : SkipValue()))
            return false;
        SkipSpace();
        return m_p == m_end;
    }

private:
    static const int kMaxDepth = 1000;

    void SkipSpace()
    {
        while (m_p < m_end && (*m_p == ' ' || *m_p == '\t' || *m_p == '\n' || *m_p == '\r'))
            ++m_p;
    }

    bool Take(char c)
    {
        SkipSpace();
        if (m_p < m_end && *m_p == c)
        {
            ++m_p;
            return true;
        }
        return false;
    }

    // The object's string members go into out when it is given; other members are skipped.
    bool ReadObject(std::map<std::string, std::string>* out)
    {
        if (!Take('{') || ++m_depth > kMaxDepth)
            return false;
        if (Take('}'))
            return --m_depth, true;
        do
        {
            std::string key;
            SkipSpace();
            if (!ReadString(&key) || !Take(':'))
                return false;
            SkipSpace();
            if (out != nullptr && m_p < m_end && *m_p == '"')
            {
                std::string value;
                if (!ReadString(&value))
                    return false;
                (*out)[key] = std::move(value);
            }
            else if (!SkipValue())
            {
                return false;
            }
        } while (Take(','));
        --m_depth;
        return Take('}');
    }

    bool SkipArray()
    {
        if (!Take('[') || ++m_depth > kMaxDepth)
            return false;
        if (Take(']'))
            return --m_depth, true;
        do
        {
            if (!SkipValue())
                return false;
        } while (Take(','));
        --m_depth;
        return Take(']');
    }

    bool SkipValue()
    {
        SkipSpace();
        if (m_p >= m_end)
            return false;
        switch (*m_p)
        {
        case '{':
            return ReadObject(nullptr);
        case '[':
            return SkipArray();
        case '"':
            return ReadString(nullptr);
        case 't':
            return Literal("true");
        case 'f':
            return Literal("false");
        case 'n':
            return Literal("null");
        default:
            return SkipNumber();
        }
    }

    bool Literal(const char* word)
    {
        const size_t n = std::strlen(word);
        if (static_cast<size_t>(m_end - m_p) < n || std::memcmp(m_p, word, n) != 0)
            return false;
        m_p += n;
        return true;
    }

    bool SkipNumber()
    {
        const char* start = m_p;
        while (m_p < m_end && (std::strchr("+-.eE", *m_p) != nullptr || (*m_p >= '0' && *m_p <= '9')))
            ++m_p;
        if (m_p == start)
            return false;
        const std::string number(start, m_p);
        char* stop = nullptr;
        std::strtod(number.c_str(), &stop);
        return stop == number.c_str() + number.size();
    }

    bool Hex4(unsigned& out)
    {
        if (m_end - m_p < 4)
            return false;
        out = 0;
        for (int i = 0; i < 4; ++i)
        {
            const char c = *m_p++;
            out <<= 4;
            if (c >= '0' && c <= '9')
                out |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                out |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                out |= static_cast<unsigned>(c - 'A' + 10);
            else
                return false;
        }
        return true;
    }

    // Writes the code point at o; the end of what was written.
    static char* PutUtf8(char* o, unsigned cp)
    {
        if (cp < 0x80)
        {
            *o++ = static_cast<char>(cp);
        }
        else if (cp < 0x800)
        {
            *o++ = static_cast<char>(0xC0 | (cp >> 6));
            *o++ = static_cast<char>(0x80 | (cp & 0x3F));
        }
        else if (cp < 0x10000)
        {
            *o++ = static_cast<char>(0xE0 | (cp >> 12));
            *o++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            *o++ = static_cast<char>(0x80 | (cp & 0x3F));
        }
        else
        {
            *o++ = static_cast<char>(0xF0 | (cp >> 18));
            *o++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            *o++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            *o++ = static_cast<char>(0x80 | (cp & 0x3F));
        }
        return o;
    }

    // A string's bytes (into out when given). Escapes as JSON has them; a \u escape of a lone
    // surrogate does not read. Every escape is at least as long as what it stands for, so the
    // bytes are written into room of the string's length in the text, cut to size at the end.
    bool ReadString(std::string* out)
    {
        if (m_p >= m_end || *m_p != '"')
            return false;
        ++m_p;
        const char* close = NextQuoteOrEscape(m_p, m_end);
        while (close < m_end && *close == '\\')
            close = close + 1 < m_end ? NextQuoteOrEscape(close + 2, m_end) : m_end;
        if (close >= m_end)
            return false;
        std::string text(static_cast<std::size_t>(close - m_p), '\0');
        char* o = &text[0];
        while (m_p < close)
        {
            // The bytes up to the next escape go in at once.
            const char* run = NextQuoteOrEscape(m_p, close);
            std::memcpy(o, m_p, static_cast<std::size_t>(run - m_p));
            o += run - m_p;
            m_p = run;
            if (m_p >= close)
                break;
            ++m_p; // the backslash
            const char e = *m_p++;
            switch (e)
            {
            case '"':
            case '\\':
            case '/':
                *o++ = e;
                break;
            case 'b':
                *o++ = '\b';
                break;
            case 'f':
                *o++ = '\f';
                break;
            case 'n':
                *o++ = '\n';
                break;
            case 'r':
                *o++ = '\r';
                break;
            case 't':
                *o++ = '\t';
                break;
            case 'u':
            {
                unsigned cp = 0;
                if (close - m_p < 4 || !Hex4(cp) || (cp >= 0xDC00 && cp <= 0xDFFF))
                    return false;
                if (cp >= 0xD800 && cp <= 0xDBFF)
                {
                    unsigned low = 0;
                    if (close - m_p < 6 || m_p[0] != '\\' || m_p[1] != 'u')
                        return false;
                    m_p += 2;
                    if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF)
                        return false;
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                }
                o = PutUtf8(o, cp);
                break;
            }
            default:
                return false;
            }
        }
        ++m_p; // the closing quote
        if (out != nullptr)
        {
            text.resize(static_cast<std::size_t>(o - text.data()));
            *out = std::move(text);
        }
        return true;
    }

    const char* m_p;
    const char* m_end;
    int m_depth = 0;
};
} // namespace

std::string Print(const std::map<std::string, std::string>& values, bool breakRuns)
{
    std::string out;
    Print(values, breakRuns, out);
    return out;
}

void Print(const std::map<std::string, std::string>& values, bool breakRuns, std::string& out)
{
    if (!breakRuns)
    {
        // Measured first, then written in place: the text is sized once and never grows.
        std::size_t size = 2;
        for (const auto& entry : values)
            size += PlainStringSize(entry.first) + PlainStringSize(entry.second) + 2;
        out.resize(size);
        char* o = &out[0];
        *o++ = '{';
        for (const auto& entry : values)
        {
            if (o != out.data() + 1)
                *o++ = ',';
            o = WritePlainString(o, entry.first);
            *o++ = ':';
            o = WritePlainString(o, entry.second);
        }
        *o++ = '}';
        out.resize(static_cast<std::size_t>(o - out.data()));
        return;
    }
    out = "{";
    for (const auto& entry : values)
    {
        if (out.size() > 1)
            out += ',';
        AppendString(out, entry.first, breakRuns);
        out += ':';
        AppendString(out, entry.second, breakRuns);
    }
    out += '}';
}

bool Parse(const std::string& text, std::map<std::string, std::string>& out, bool& isObject)
{
    std::map<std::string, std::string> read;
    CReader reader(text);
    if (!reader.ReadDocument(read, isObject))
        return false;
    for (auto& entry : read)
        out[entry.first] = std::move(entry.second);
    return true;
}
} // namespace KeyValueText
