/*
 * Reads XML property lists into a tree of PlistValue objects. ParsePropertyList() lets rapidxml
 * build the document and ReadValue() converts it recursively, while Dictionary wraps file loading
 * and logs failures. Scalars keep their source text and are converted to numbers only when asked.
 */
#include "kengine/PropertyList.h"

#include "kengine/FileUtils.h"
#include "kengine/Log.h"

#include <rapidxml/rapidxml.hpp>

#include <cstdlib>
#include <cstring>

namespace kengine
{
int PlistValue::asInt() const
{
    // A boolean's text is its element name, true or false, which the number parser would read as 0
    // in both cases.
    if (m_type == Type::Boolean)
        return m_text == "true" ? 1 : 0;
    // Takes the leading digits and ignores the rest: 12px gives 12, and text without a leading
    // number gives 0.
    return std::atoi(m_text.c_str());
}

float PlistValue::asFloat() const
{
    if (m_type == Type::Boolean)
        return m_text == "true" ? 1.0f : 0.0f;
    return static_cast<float>(std::atof(m_text.c_str()));
}

bool PlistValue::asBool() const
{
    // Other text counts as true only if its integer part is not zero, so 0.5 is false.
    return m_text == "true" || m_text == "1" || asInt() != 0;
}

// Returns null for a missing key or a value that is not a dictionary. With duplicate keys the
// first wins. The pointer leads into m_values, so it does not outlive this value or a later add().
const PlistValue* PlistValue::get(const std::string& key) const
{
    if (m_type != Type::Dictionary)
        return nullptr;
    for (std::size_t i = 0; i < m_keys.size(); ++i)
        if (m_keys[i] == key)
            return &m_values[i];
    return nullptr;
}

std::string PlistValue::getString(const std::string& key, const std::string& fallback) const
{
    const PlistValue* value = get(key);
    return value != nullptr ? value->asString() : fallback;
}

PlistValue PlistValue::scalar(Type type, const std::string& text)
{
    PlistValue value;
    value.m_type = type;
    value.m_text = text;
    return value;
}

PlistValue PlistValue::container(Type type)
{
    PlistValue value;
    value.m_type = type;
    return value;
}

// Dictionaries must use this form: get() pairs m_keys and m_values by index, so the two lists have
// to grow together. The form without a key is for arrays.
void PlistValue::add(const std::string& key, PlistValue value)
{
    m_keys.push_back(key);
    m_values.push_back(std::move(value));
}

void PlistValue::add(PlistValue value)
{
    m_values.push_back(std::move(value));
}

namespace
{
// Converts one element and, through recursion, all it contains. On failure error holds the reason
// and out may be partly filled, so callers must discard it.
bool ReadValue(const rapidxml::xml_node<>* node, PlistValue& out, std::string& error, int depth)
{
    // Bounds the recursion so that deep nesting cannot exhaust the stack here. The top element has
    // depth 0, so 65 levels are accepted.
    if (depth > 64)
    {
        error = "nesting too deep";
        return false;
    }
    std::string name(node->name(), node->name_size());
    std::string text(node->value(), node->value_size());
    if (name == "dict")
    {
        out = PlistValue::container(PlistValue::Type::Dictionary);
        for (const rapidxml::xml_node<>* child = node->first_node(); child != nullptr;
             child = child->next_sibling())
        {
            // The length test is needed because the comparison covers only as many characters as
            // the element's name has: an element named k, or one with an empty name, would pass as
            // a match.
            if (std::strncmp(child->name(), "key", child->name_size()) != 0 || child->name_size() != 3)
            {
                error = "a dictionary entry without its key";
                return false;
            }
            std::string key(child->value(), child->value_size());
            // Each round consumes two siblings, the key here and its value below; the loop's own
            // step then moves on to the next key.
            child = child->next_sibling();
            if (child == nullptr)
            {
                error = "the key \"" + key + "\" has no value";
                return false;
            }
            PlistValue value;
            if (!ReadValue(child, value, error, depth + 1))
                return false;
            out.add(key, std::move(value));
        }
        return true;
    }
    if (name == "array")
    {
        out = PlistValue::container(PlistValue::Type::Array);
        for (const rapidxml::xml_node<>* child = node->first_node(); child != nullptr;
             child = child->next_sibling())
        {
            PlistValue value;
            if (!ReadValue(child, value, error, depth + 1))
                return false;
            out.add(std::move(value));
        }
        return true;
    }
    // Dates and data stay as plain text; the content of a data element is not decoded.
    if (name == "string" || name == "date" || name == "data")
        out = PlistValue::scalar(PlistValue::Type::String, text);
    else if (name == "integer")
        out = PlistValue::scalar(PlistValue::Type::Integer, text);
    else if (name == "real")
        out = PlistValue::scalar(PlistValue::Type::Real, text);
    else if (name == "true" || name == "false")
        out = PlistValue::scalar(PlistValue::Type::Boolean, name);
    else
    {
        error = "unknown element <" + name + ">";
        return false;
    }
    return true;
}
} // namespace

bool ParsePropertyList(const std::string& text, PlistValue& out, std::string& error)
{
    // rapidxml parses in place: it writes into the buffer, needs a terminating zero, and its nodes
    // point into that memory. Hence a private copy, declared before the document so that it is
    // destroyed after it.
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    rapidxml::xml_document<> document;
    try
    {
        document.parse<0>(buffer.data());
    }
    catch (const rapidxml::parse_error& e)
    {
        error = e.what();
        return false;
    }
    const rapidxml::xml_node<>* plist = document.first_node("plist");
    if (plist == nullptr)
    {
        error = "no <plist> element";
        return false;
    }
    const rapidxml::xml_node<>* top = plist->first_node();
    if (top == nullptr)
    {
        // An empty plist element is a success and reads as an empty dictionary.
        out = PlistValue::container(PlistValue::Type::Dictionary);
        return true;
    }
    return ReadValue(top, out, error, 0);
}

// Returns an object even on failure, so callers must test wasRead() instead of checking for null.
// The parsed root is moved in only after all checks pass, which keeps partly read content out.
Dictionary* Dictionary::createWithContentsOfFile(const std::string& path)
{
    Dictionary* dictionary = new Dictionary();
    std::string text;
    std::string error;
    PlistValue root;
    if (!FileUtils::getInstance()->getFileData(path, "rb", text))
        Log("Dictionary: cannot read %s", path.c_str());
    else if (!ParsePropertyList(text, root, error))
        Log("Dictionary: %s is not a property list: %s", path.c_str(), error.c_str());
    else if (!root.isDictionary())
        Log("Dictionary: %s does not hold a dictionary", path.c_str());
    else
    {
        dictionary->m_root = std::move(root);
        dictionary->m_read = true;
    }
    return createAutoreleased(dictionary);
}

Dictionary* Dictionary::createWithValue(const PlistValue& value)
{
    Dictionary* dictionary = new Dictionary();
    if (value.isDictionary())
    {
        dictionary->m_root = value;
        dictionary->m_read = true;
    }
    return createAutoreleased(dictionary);
}

// Collects the numbers in order and ignores braces, commas and other text: {{1,2},{30,-4.5}} gives
// 1, 2, 30, -4.5. The grouping is lost, so callers must know how many values to expect.
std::vector<float> ParseBracedNumbers(const std::string& text)
{
    std::vector<float> numbers;
    const char* p = text.c_str();
    while (*p != '\0')
    {
        if (*p == '-' || *p == '+' || *p == '.' || (*p >= '0' && *p <= '9'))
        {
            char* end = nullptr;
            float value = std::strtof(p, &end);
            // A lone sign or dot starts no number and strtof() does not advance; stepping over it
            // keeps the loop from hanging.
            if (end == p)
            {
                ++p;
                continue;
            }
            numbers.push_back(value);
            p = end;
        }
        else
            ++p;
    }
    return numbers;
}
} // namespace kengine
