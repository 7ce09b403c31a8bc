/*
 * Holds string entries in a map and carries them to and from one file. Init tries the file, then
 * its backup, passing each through _ReadText; SaveToFile prints the map, scrambles the text, backs
 * up the old file and writes the new one. m_fileIsGood links the two sides: a file that did not
 * load is not copied over the backup. File access goes through virtual methods of the platform's
 * class, while the setters and getters touch the map alone.
 */
#include "server/VexaKeyValueStore.h"

#include "server/KeyValueText.h"
#include "server/TextScrambler.h"
#include "server/VexaKeyValueStore_android.h"
#include "system/core/VexaLogger.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

const char* const CVexaKeyValueStore::kBackupSuffix = ".bak";
const char* const CVexaKeyValueStore::kCorruptSuffix = ".corrupt";

CVexaKeyValueStore* CVexaKeyValueStore::CreateAndInit(const TInitInfo& info)
{
    CVexaKeyValueStore* store = new CVexaKeyValueStore_android();
    // Called after construction, since Init uses the platform's file methods, which a base
    // constructor could not reach.
    store->Init(info);
    return store;
}

CVexaKeyValueStore::~CVexaKeyValueStore()
{
    // Inside a destructor this runs the End of this class, not an override. Nothing is saved here;
    // changes since the last SaveToFile are lost.
    End();
    m_values.clear();
}

bool CVexaKeyValueStore::Init(const TInitInfo& info)
{
    End();
    m_fileName = info.fileName;
    m_loaded = false;
    m_fileIsGood = false;

    const std::string where = _GetSaveFolder() + m_fileName;
    std::string text;
    bool readBackup = true;
    if (_LoadFromFile(m_fileName, text))
    {
        if (_ReadText(text, m_fileName))
        {
            m_loaded = true;
            m_fileIsGood = true;
            readBackup = false;
        }
        else
        {
            // Never written over: it goes aside, and the last good generation takes its place.
            const bool moved = _MoveFile(m_fileName, m_fileName + kCorruptSuffix);
            // The joined name is a temporary that lives until this call ends, so its c_str() holds
            // for the logger.
            VexaLogger(
                "ERROR", "CVexaKeyValueStore::Init - %s does not unscramble to JSON; %s", where.c_str(),
                moved ? ("moved to " + where + kCorruptSuffix).c_str() : "it could not be moved aside");
        }
    }
    std::string backup;
    if (readBackup && _LoadFromFile(m_fileName + kBackupSuffix, backup))
    {
        if (_ReadText(backup, m_fileName + kBackupSuffix))
        {
            // m_fileIsGood stays false, so the next save leaves the backup as it is; once that
            // save has succeeded, the one after it renews the backup.
            m_loaded = true;
            VexaLogger("ERROR", "CVexaKeyValueStore::Init - %s was loaded from its backup %s%s",
                       where.c_str(), where.c_str(), kBackupSuffix);
        }
        else
        {
            VexaLogger("ERROR", "CVexaKeyValueStore::Init - the backup %s%s does not load either",
                       where.c_str(), kBackupSuffix);
        }
    }
    m_initialised = true;
    return true;
}

bool CVexaKeyValueStore::_ReadText(const std::string& text, const std::string& fileName)
{
    std::string plain;
    DecryptString(text, plain);
    // The whole text must be one JSON value: a cut file must not pass for a valid prefix.
    bool isObject = false;
    if (!KeyValueText::Parse(plain, m_values, isObject))
        return false;
    // JSON such as [1] counts as loaded without entries, so the file is not treated as corrupt.
    if (!isObject)
        VexaLogger("ERROR", "CVexaKeyValueStore::Init - %s%s holds no JSON object; no entry was read",
                   _GetSaveFolder().c_str(), fileName.c_str());
    return true;
}

void CVexaKeyValueStore::End()
{
    // The entries stay, and the getters do not look at this flag.
    m_initialised = false;
}

bool CVexaKeyValueStore::SaveToFile()
{
    // Both texts keep their room from one save to the next: a large main data is printed and
    // scrambled without growing a buffer.
    std::string& plain = m_plainText;
    KeyValueText::Print(m_values, false, plain);
    if (FindMarkerIndex(plain) != -1)
    {
        // Scrambling would keep the text as it is, and reading it back would then fail.
        VexaLogger(
            "WARN",
            "CVexaKeyValueStore::SaveToFile - an entry of %s holds a scrambler marker; it is written escaped",
            m_fileName.c_str());
        KeyValueText::Print(m_values, true, plain);
    }

    // The text has been searched for a marker once, above; the scrambler checks that the result
    // reads back without unscrambling it again.
    const std::string* content = &m_scrambledText;
    if (!EncryptUnmarkedString(plain, m_scrambledText))
    {
        VexaLogger("FATAL", "Error en encryptado. Se guarda %s sin encriptar.", m_fileName.c_str());
        // The plain text can be read back because a marker in it was escaped above, and
        // DecryptString passes unmarked text through.
        content = &plain;
    }
    // Has to come before the write, which replaces the old file. The result is not checked: the
    // save goes on without a backup.
    if (m_fileIsGood)
        _KeepBackup(m_fileName, m_fileName + kBackupSuffix);
    if (!_SaveToFile(m_fileName, *content))
    {
        // Remembered for the whole run: a later save that succeeds does not bring back what this
        // one lost in between.
        FailedSaves().insert(m_fileName);
        return false;
    }
    m_fileIsGood = true;
    return true;
}

std::set<std::string>& CVexaKeyValueStore::FailedSaves()
{
    // One set for all stores, made on first use; it holds names without folders.
    static std::set<std::string> files;
    return files;
}

const std::set<std::string>& CVexaKeyValueStore::GetFailedSaves()
{
    return FailedSaves();
}

bool CVexaKeyValueStore::_KeepBackup(const std::string&, const std::string&)
{
    return false;
}

bool CVexaKeyValueStore::_MoveFile(const std::string&, const std::string&)
{
    return false;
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
    // Room for the longest int, "-2147483648": 11 characters and the terminator.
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
    // The default stands for a missing key only; a stored empty value is returned as it is.
    return it != m_values.end() ? it->second : def;
}

bool CVexaKeyValueStore::GetBoolForKey(const std::string& key, bool def) const
{
    auto it = m_values.find(key);
    if (it == m_values.end())
        return def;
    // A present value such as "yes" gives false, not the default.
    return it->second == "true" || it->second == "1";
}

int CVexaKeyValueStore::GetIntegerForKey(const std::string& key, int def) const
{
    auto it = m_values.find(key);
    if (it == m_values.end())
        return def;
    // Read wide, then clamped: "3000000000" gives 2147483647.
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
    // strtoull accepts blanks before a minus, so the same blanks are skipped here to find it. "-2"
    // reads as 18446744073709551614 and the cast keeps 4294967294; the limit below would give
    // 4294967295.
    const char* p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    if (*p == '-')
        return static_cast<unsigned int>(value); // wraps: "-1" is the largest value
    return value > UINT_MAX ? UINT_MAX : static_cast<unsigned int>(value);
}

bool CVexaKeyValueStore::CheckKeyValue(const std::string& key) const
{
    // An empty value counts as present.
    return m_values.count(key) != 0;
}

void CVexaKeyValueStore::DeleteKey(const std::string& key)
{
    // An absent key is no error. The file keeps the entry until the next SaveToFile.
    m_values.erase(key);
}

void CVexaKeyValueStore::DeleteAllKeys()
{
    m_values.clear();
}
