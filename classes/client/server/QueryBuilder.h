// Texts of entity queries in the backend's syntax: JSON-like objects of field conditions whose
// operator names ($gt:, $or:[ ...) are written without quotes.
#pragma once

#include <string>

namespace VexaServer
{
class TQueryBuilder
{
public:
    // One value written in query syntax.
    class TValue
    {
    public:
        TValue(const std::string& text);
        TValue(const char* text);
        TValue(int value);
        TValue(unsigned long long value);
        TValue(double value);
        TValue(bool value);

        const std::string& GetText() const { return m_text; }

    private:
        std::string m_text;
    };

    // Operator conditions on one field: {$gt:5,$ne:7}.
    class TSelector
    {
    public:
        TSelector();

        // Operators in use: "$lt:", "$lte:", "$gt:", "$ne:", "$exists:", "$regex:", "$options:".
        TSelector& _Add(const char* op, const TValue& value);
        TSelector& GT(const TValue& value) { return _Add("$gt:", value); }

        // Closes the braces on first read; later reads give the same text.
        const std::string& GetText();
        operator std::string() { return GetText(); }

    private:
        std::string m_text;
        bool m_bOpen;
    };

    TQueryBuilder();

    // A "$regex:" pattern that matches the player's text literally, anywhere: at most
    // maxCodePoints code points of it (bytes that are not UTF-8 and control characters
    // dropped), every ASCII character other than a letter, a digit or '_' escaped with a
    // backslash, which both the hosted backend's and RE2's syntax read as that character.
    static std::string LiteralPattern(const std::string& text, unsigned maxCodePoints);

    // Appends "key":valueText; the value text is written as it stands.
    TQueryBuilder& _Add(const std::string& key, const std::string& valueText);
    TQueryBuilder& _Add(const std::string& key, const TValue& value) { return _Add(key, value.GetText()); }
    TQueryBuilder& Field(const std::string& key, TSelector selector);
    TQueryBuilder& OR(TQueryBuilder a, TQueryBuilder b);

    // Closes the braces on first read; later reads give the same text.
    const std::string& GetText();
    operator std::string() { return GetText(); }

private:
    void _Separate();

    std::string m_text;
    bool m_bOpen;
};
} // namespace VexaServer
