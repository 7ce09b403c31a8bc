#include "server/VexaKeyValueStore.h"

#include "server/TextScrambler.h"
#include "server/VexaKeyValueStore_android.h"
#include "system/core/VexaLogger.h"

#include <cjson/cJSON.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace
{
bool IsAlphabetSymbol(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// One JSON string in which no more than six letters and digits stand in a row: a longer run is
// broken by writing one of them as a JSON unicode escape. A marker needs seven symbols after
// its first byte, so the text cannot hold one; JSON readers see the same string.
void AppendStringWithoutMarkers(std::string& out, const std::string& text)
{
    static const char kHex[] = "0123456789abcdef";
    int run = 0;
    auto escape = [&](unsigned char c)
    {
        out += "\\u00";
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
        run = 5; // "u00XX"
    };
    out += '"';
    for (char ch : text)
    {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (IsAlphabetSymbol(c))
        {
            if (run >= 6)
            {
                escape(c);
            }
            else
            {
                out += ch;
                ++run;
            }
        }
        else if (c == '"' || c == '\\')
        {
            out += '\\';
            out += ch;
            run = 0;
        }
        else if (c < 0x20)
        {
            escape(c);
        }
        else
        {
            out += ch;
            run = 0;
        }
    }
    out += '"';
}
} // namespace

CVexaKeyValueStore* CVexaKeyValueStore::CreateAndInit(const TInitInfo& info)
{
    CVexaKeyValueStore* store = new CVexaKeyValueStore_android();
    store->Init(info);
    return store;
}

CVexaKeyValueStore::~CVexaKeyValueStore()
{
    End();
    m_values.clear();
}

bool CVexaKeyValueStore::Init(const TInitInfo& info)
{
    End();
    m_fileName = info.fileName;
    m_loaded = false;

    std::string text;
    if (_LoadFromFile(m_fileName, text))
    {
        std::string plain;
        DecryptString(text, plain);
        // The whole text must be one JSON value: a cut file must not pass for a valid prefix.
        cJSON* root = cJSON_ParseWithLengthOpts(plain.c_str(), plain.size() + 1, nullptr, 1);
        if (root != nullptr)
        {
            m_loaded = true;
            if (cJSON_IsObject(root))
            {
                for (const cJSON* item = root->child; item != nullptr; item = item->next)
                {
                    if (cJSON_IsString(item) && item->string != nullptr)
                        m_values[item->string] = item->valuestring;
                }
            }
            else
            {
                VexaLogger("ERROR", "CVexaKeyValueStore::Init - %s%s holds no JSON object; no entry was read",
                           _GetSaveFolder().c_str(), m_fileName.c_str());
            }
            cJSON_Delete(root);
        }
        else
        {
            VexaLogger(
                "ERROR",
                "CVexaKeyValueStore::Init - %s%s does not unscramble to JSON; its entries are lost and the "
                "file is left as it is until the next save",
                _GetSaveFolder().c_str(), m_fileName.c_str());
        }
    }
    m_initialised = true;
    return true;
}

void CVexaKeyValueStore::End()
{
    m_initialised = false;
}

void CVexaKeyValueStore::SaveToFile()
{
    cJSON* root = cJSON_CreateObject();
    for (const auto& entry : m_values)
        cJSON_AddItemToObject(root, entry.first.c_str(), cJSON_CreateString(entry.second.c_str()));
    char* printed = cJSON_PrintUnformatted(root);
    cJSON_Delete(root);
    if (printed == nullptr)
    {
        VexaLogger("ERROR", "CVexaKeyValueStore::SaveToFile - out of memory printing %s", m_fileName.c_str());
        return;
    }
    std::string plain = printed;
    cJSON_free(printed);
    if (FindMarkerIndex(plain) != -1)
    {
        // Scrambling would keep the text as it is, and reading it back would then fail.
        VexaLogger(
            "WARN",
            "CVexaKeyValueStore::SaveToFile - an entry of %s holds a scrambler marker; it is written escaped",
            m_fileName.c_str());
        plain = _PrintWithoutMarkers();
    }

    std::string content;
    EncryptString(plain, content);
    std::string check;
    DecryptString(content, check);
    if (check != plain)
    {
        VexaLogger("FATAL", "Error en encryptado. Se guarda %s sin encriptar.", m_fileName.c_str());
        content = plain;
    }
    _SaveToFile(m_fileName, content);
}

std::string CVexaKeyValueStore::_PrintWithoutMarkers() const
{
    std::string out = "{";
    for (const auto& entry : m_values)
    {
        if (out.size() > 1)
            out += ',';
        AppendStringWithoutMarkers(out, entry.first);
        out += ':';
        AppendStringWithoutMarkers(out, entry.second);
    }
    out += '}';
    return out;
}

void CVexaKeyValueStore::SetValueForKey(const std::string& key, const std::string& value)
{
    m_values[key] = value;
}

void CVexaKeyValueStore::SetValueForKey(const std::string& key, bool value)
{
    m_values[key] = value ? "true" : "false";
}

void CVexaKeyValueStore::SetValueForKey(const std::string& key, int value)
{
    char buffer[16];
    std::snprintf(buffer, sizeof(buffer), "%d", value);
    m_values[key] = buffer;
}

void CVexaKeyValueStore::SetValueForKey(const std::string& key, unsigned int value)
{
    char buffer[16];
    std::snprintf(buffer, sizeof(buffer), "%u", value);
    m_values[key] = buffer;
}

std::string CVexaKeyValueStore::GetStringForKey(const std::string& key, const std::string& def) const
{
    auto it = m_values.find(key);
    return it != m_values.end() ? it->second : def;
}

bool CVexaKeyValueStore::GetBoolForKey(const std::string& key, bool def) const
{
    auto it = m_values.find(key);
    if (it == m_values.end())
        return def;
    return it->second == "true" || it->second == "1";
}

int CVexaKeyValueStore::GetIntegerForKey(const std::string& key, int def) const
{
    auto it = m_values.find(key);
    if (it == m_values.end())
        return def;
    long long value = std::strtoll(it->second.c_str(), nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

unsigned int CVexaKeyValueStore::GetUnsignedForKey(const std::string& key, unsigned int def) const
{
    auto it = m_values.find(key);
    if (it == m_values.end())
        return def;
    const char* text = it->second.c_str();
    unsigned long long value = std::strtoull(text, nullptr, 10);
    const char* p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    if (*p == '-')
        return static_cast<unsigned int>(value); // wraps: "-1" is the largest value
    return value > UINT_MAX ? UINT_MAX : static_cast<unsigned int>(value);
}

bool CVexaKeyValueStore::CheckKeyValue(const std::string& key) const
{
    return m_values.count(key) != 0;
}

void CVexaKeyValueStore::DeleteKey(const std::string& key)
{
    m_values.erase(key);
}

void CVexaKeyValueStore::DeleteAllKeys()
{
    m_values.clear();
}
