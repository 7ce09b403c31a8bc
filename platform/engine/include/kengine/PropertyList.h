// Property lists (the XML plist format): sprite sheets, particle systems and other engine data.
#pragma once

#include "kengine/Object.h"

#include <string>
#include <vector>

namespace kengine
{
class PlistValue
{
public:
    enum class Type
    {
        None,
        String,
        Integer,
        Real,
        Boolean,
        Array,
        Dictionary,
    };

    Type type() const { return m_type; }
    bool isDictionary() const { return m_type == Type::Dictionary; }
    bool isArray() const { return m_type == Type::Array; }
    // Scalars as text ("true"/"false" for booleans); empty for containers.
    const std::string& asString() const { return m_text; }
    int asInt() const;
    float asFloat() const;
    bool asBool() const;

    // Dictionary entries in file order; a repeated key keeps its first value for lookups.
    const PlistValue* get(const std::string& key) const;
    std::string getString(const std::string& key, const std::string& fallback = std::string()) const;
    const std::vector<std::string>& keys() const { return m_keys; }
    const std::vector<PlistValue>& values() const { return m_values; }
    std::size_t size() const { return m_values.size(); }

    // Building.
    static PlistValue scalar(Type type, const std::string& text);
    static PlistValue container(Type type);
    void add(const std::string& key, PlistValue value);
    void add(PlistValue value);

private:
    Type m_type = Type::None;
    std::string m_text;
    std::vector<std::string> m_keys;
    std::vector<PlistValue> m_values;
};

// Parses the XML text of a property list. False, with a reason, for malformed input.
bool ParsePropertyList(const std::string& text, PlistValue& out, std::string& error);

// A property-list dictionary read from a file.
class Dictionary : public Object
{
public:
    // Never null: an unreadable or malformed file gives an empty dictionary (and a log line).
    static Dictionary* createWithContentsOfFile(const std::string& path);
    static Dictionary* createWithValue(const PlistValue& value);

    bool wasRead() const { return m_read; }
    const PlistValue& root() const { return m_root; }
    const PlistValue* objectForKey(const std::string& key) const { return m_root.get(key); }
    // The text at the key; empty when missing.
    std::string valueForKey(const std::string& key) const { return m_root.getString(key); }
    std::vector<std::string> allKeys() const { return m_root.keys(); }
    std::size_t count() const { return m_root.size(); }

private:
    PlistValue m_root = PlistValue::container(PlistValue::Type::Dictionary);
    bool m_read = false;
};

// "{x,y}" and "{{x,y},{w,h}}" texts: the numbers in order, missing ones as 0.
std::vector<float> ParseBracedNumbers(const std::string& text);
} // namespace kengine
