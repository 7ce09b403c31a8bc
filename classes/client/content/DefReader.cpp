/*
 * Turns cJSON nodes into plain C++ values for design rows. A reader only borrows its node and
 * never frees it, so the parsed tree must outlive the readers made from it. Scalar reads by key go
 * through Member and reads by index through Element; both raise on an empty reader, and a null
 * item then leads to the default. A child that is missing or of another kind gives an empty reader
 * without raising, so its absence shows only when something is read from it.
 */
#include "content/DefReader.h"

#include "system/core/VexaException.h"

#include <cmath>
#include <cstdint>

namespace
{
// The exception kinds of the reader: 0 no node to read from, 2 an element of the wrong kind.
const int kNoNode = 0;
const int kWrongKind = 2;

// Casting a double outside the range of int is undefined in C++, so both ends are clamped before
// the cast: 2.9 gives 2, -2.9 gives -2 and 3e9 gives 2147483647.
int NumberToInt(double value)
{
    // NaN fails the comparisons below and would reach the cast, so it is caught first.
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return INT32_MAX;
    if (value <= -2147483648.0)
        return INT32_MIN;
    return static_cast<int>(value);
}

unsigned NumberToUnsigned(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 4294967295.0)
        return UINT32_MAX;
    if (value <= -2147483648.0)
        return static_cast<unsigned>(INT32_MIN);
    // A double of -1 or below has no defined direct conversion to unsigned, so it goes through int
    // and wraps: -1.0 gives 4294967295.
    if (value < 0)
        return static_cast<unsigned>(static_cast<int>(value));
    return static_cast<unsigned>(value);
}
} // namespace

CDefObjectReader::CDefObjectReader(const cJSON* node) : m_node(cJSON_IsObject(node) ? node : nullptr) {}

const cJSON* CDefObjectReader::Member(const char* key, const char* operation) const
{
    if (m_node == nullptr)
    {
        CVexaException::ThrowException(std::string("CDefObjectReader::") + operation + " \"" + key + "\"",
                                       kNoNode);
        return nullptr;
    }
    // cJSON matches this key without regard to case, and an explicit JSON null is a found item,
    // not a missing one.
    return cJSON_GetObjectItem(m_node, key);
}

bool CDefObjectReader::Has(const char* key) const
{
    return m_node != nullptr && cJSON_GetObjectItem(m_node, key) != nullptr;
}

const cJSON* CDefObjectReader::GetArrayNode(const char* key) const
{
    const cJSON* item = m_node ? cJSON_GetObjectItem(m_node, key) : nullptr;
    return cJSON_IsArray(item) ? item : nullptr;
}

const cJSON* CDefObjectReader::GetObjectNode(const char* key) const
{
    const cJSON* item = m_node ? cJSON_GetObjectItem(m_node, key) : nullptr;
    return cJSON_IsObject(item) ? item : nullptr;
}

// Only an absent key gives def. A key present with null, false or text gives 0, so a null member
// with def 5 reads 0.
void CDefObjectReader::LoadProperty(const char* key, int& out, int def) const
{
    const cJSON* item = Member(key, "LoadProperty");
    if (item == nullptr)
        out = def;
    else if (cJSON_IsNumber(item))
        out = NumberToInt(item->valuedouble);
    else
        out = cJSON_IsTrue(item) ? 1 : 0;
}

void CDefObjectReader::LoadProperty(const char* key, unsigned& out, unsigned def) const
{
    const cJSON* item = Member(key, "LoadProperty");
    if (item == nullptr)
        out = def;
    else if (cJSON_IsNumber(item))
        out = NumberToUnsigned(item->valuedouble);
    else
        out = cJSON_IsTrue(item) ? 1u : 0u;
}

void CDefObjectReader::LoadProperty(const char* key, float& out, float def) const
{
    const cJSON* item = Member(key, "LoadProperty");
    if (item == nullptr)
        out = def;
    else
        out = cJSON_IsNumber(item) ? static_cast<float>(item->valuedouble) : 0.0f;
}

void CDefObjectReader::LoadProperty(const char* key, double& out, double def) const
{
    const cJSON* item = Member(key, "LoadProperty");
    if (item == nullptr)
        out = def;
    else
        out = cJSON_IsNumber(item) ? item->valuedouble : 0.0;
}

// A number is not a truth value here: 1 reads false, although the integer overload reads true as
// 1.
void CDefObjectReader::LoadProperty(const char* key, bool& out, bool def) const
{
    const cJSON* item = Member(key, "LoadProperty");
    out = item == nullptr ? def : cJSON_IsTrue(item) != 0;
}

void CDefObjectReader::LoadProperty(const char* key, std::string& out, const std::string& def) const
{
    const cJSON* item = Member(key, "LoadProperty");
    // cJSON_IsString is false for a null item, so a missing key and a value of another kind share
    // the default branch.
    if (cJSON_IsString(item) && item->valuestring != nullptr)
        out = item->valuestring;
    else
        out = def;
}

CDefArrayReader CDefObjectReader::LoadInnerArray(const char* key) const
{
    return CDefArrayReader(GetArrayNode(key));
}

CDefObjectReader CDefObjectReader::LoadInnerObject(const char* key) const
{
    return CDefObjectReader(GetObjectNode(key));
}

CDefArrayReader::CDefArrayReader(const cJSON* node) : m_node(cJSON_IsArray(node) ? node : nullptr) {}

int CDefArrayReader::Length() const
{
    if (m_node == nullptr)
    {
        CVexaException::ThrowException("CDefArrayReader::Length", kNoNode);
        return 0;
    }
    // cJSON counts by walking a linked list, so a loop is cheaper when it takes the length once
    // beforehand.
    return cJSON_GetArraySize(m_node);
}

const cJSON* CDefArrayReader::Element(int index, const char* operation) const
{
    if (m_node == nullptr)
    {
        CVexaException::ThrowException(std::string("CDefArrayReader::") + operation, kNoNode);
        return nullptr;
    }
    return index < 0 ? nullptr : cJSON_GetArrayItem(m_node, index);
}

void CDefArrayReader::LoadElement(int index, int& out, int def) const
{
    const cJSON* item = Element(index, "LoadElement");
    // The default is stored before the kind check, so out is set even when a wrong kind raises.
    out = def;
    if (item == nullptr)
        return;
    // Stricter than LoadProperty: a true or text element raises here instead of reading 1 or 0.
    if (cJSON_IsNumber(item))
        out = NumberToInt(item->valuedouble);
    else if (cJSON_IsArray(item))
        out = 0;
    else
        CVexaException::ThrowException("CDefArrayReader::LoadElement", kWrongKind);
}

void CDefArrayReader::LoadElement(int index, float& out, float def) const
{
    const cJSON* item = Element(index, "LoadElement");
    out = def;
    if (item == nullptr)
        return;
    if (cJSON_IsNumber(item))
        out = static_cast<float>(item->valuedouble);
    else
        CVexaException::ThrowException("CDefArrayReader::LoadElement", kWrongKind);
}

void CDefArrayReader::LoadElement(int index, bool& out, bool def) const
{
    const cJSON* item = Element(index, "LoadElement");
    out = def;
    if (item == nullptr)
        return;
    if (cJSON_IsBool(item))
        out = cJSON_IsTrue(item) != 0;
    else
        CVexaException::ThrowException("CDefArrayReader::LoadElement", kWrongKind);
}

void CDefArrayReader::LoadElement(int index, std::string& out, const std::string& def) const
{
    const cJSON* item = Element(index, "LoadElement");
    out = def;
    if (item == nullptr)
        return;
    if (cJSON_IsString(item) && item->valuestring != nullptr)
        out = item->valuestring;
    else
        CVexaException::ThrowException("CDefArrayReader::LoadElement", kWrongKind);
}

CDefObjectReader CDefArrayReader::LoadInnerObject(int index) const
{
    // An element past the end or of another kind gives an empty reader; only an empty array reader
    // raises.
    return CDefObjectReader(Element(index, "LoadInnerObject"));
}

CDefArrayReader CDefArrayReader::LoadInnerArray(int index) const
{
    return CDefArrayReader(Element(index, "LoadInnerArray"));
}
