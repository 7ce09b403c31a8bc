/*
 * Loads two id-to-text tables from XML, one for the chosen language and one in English, and serves
 * texts from them. The Localize overloads read the first table and the LocalizeMetric ones the
 * second; they meet in _Localize, which looks the id up, fills in the arguments and expands line
 * breaks. An id that is not found comes back in parentheses, so a missing text shows on screen
 * instead of failing. The profanity check is static and uses neither table.
 */
#include "system/LocalizationMgr.h"

#include "content/GameContentMgr.h"
#include "kengine/Application.h"
#include "kengine/Log.h"
#include "system/GlobalConfig.h"
#include "system/Utils.h"
#include "system/core/VexaLogger.h"

#include <rapidxml/rapidxml.hpp>

#include <algorithm>
#include <cstring>

namespace
{
// Not owned: SetInstance only stores the pointer, and the destructor clears it when the object
// going away is the current one.
CLocalizationMgr* s_pInstance = nullptr;

// Indexed by ELanguage, so the order must follow the enum. These codes differ from the device
// codes in places: Chinese is "ch" here but "zh" in LanguageFromDeviceCode.
const char* const kServerCodes[] = {"en", "es", "ch", "de", "fr", "it", "pt", "jp", "ko", "du", "ru"};
const int kNumLanguages = static_cast<int>(sizeof(kServerCodes) / sizeof(kServerCodes[0]));

const char* const kTextsRoot = "common/resources/texts/";

// Text content of an element: its data and CDATA children in order.
std::string ElementText(const rapidxml::xml_node<>* element)
{
    // The parts are joined because markup can split a text into several nodes: "a<![CDATA[b]]>c"
    // gives "abc".
    std::string text;
    for (const rapidxml::xml_node<>* child = element->first_node(); child != nullptr;
         child = child->next_sibling())
    {
        if (child->type() == rapidxml::node_data || child->type() == rapidxml::node_cdata)
            text.append(child->value(), child->value_size());
    }
    return text;
}
} // namespace

const char* const CLocalizationMgr::CHINESE_FONT_NAME = "common/resources/fonts/DINPro-Bold.ttf";

CLocalizationMgr::CLocalizationMgr() = default;

CLocalizationMgr::~CLocalizationMgr()
{
    End();
    if (s_pInstance == this)
        s_pInstance = nullptr;
}

CLocalizationMgr* CLocalizationMgr::GetInstance()
{
    if (s_pInstance != nullptr)
        return s_pInstance;
    // A separate object with its own tables: texts loaded into it are not carried over by
    // SetInstance, and a pointer fetched earlier keeps referring to it.
    static CLocalizationMgr fallback;
    return &fallback;
}

void CLocalizationMgr::SetInstance(CLocalizationMgr* instance)
{
    s_pInstance = instance;
}

void CLocalizationMgr::SetDeviceLanguageCode(const std::string& code)
{
    kengine::Application::setCurrentLanguageCode(code);
}

const std::string& CLocalizationMgr::GetDeviceLanguageCode()
{
    return kengine::Application::getCurrentLanguageCode();
}

std::string CLocalizationMgr::GetLanguageServerCode(int language)
{
    if (language < 0 || language >= kNumLanguages)
        return std::string();
    return kServerCodes[language];
}

std::string CLocalizationMgr::GetLanguageFile(int language)
{
    const char* name = "en_EN";
    switch (language)
    {
    case eLangSpanish:
        name = "es_ES";
        break;
    case eLangChinese:
        name = "zh_CN";
        break;
    case eLangGerman:
        name = "de_DE";
        break;
    default:
        break;
    }
    return std::string(kTextsRoot) + name + "/" + name + ".xml";
}

int CLocalizationMgr::LanguageFromDeviceCode(const std::string& code)
{
    static const struct
    {
        const char* code;
        int language;
    } kDeviceCodes[] = {{"zh", eLangChinese}, {"fr", eLangFrench},  {"it", eLangItalian}, {"de", eLangGerman},
                        {"es", eLangSpanish}, {"ru", eLangRussian}, {"ko", eLangKorean}};
    // The match is exact, so "es-MX" falls through to English, as do "pt" and "ja"; Portuguese and
    // Japanese can be reached only through the device setting.
    for (const auto& entry : kDeviceCodes)
    {
        if (code == entry.code)
            return entry.language;
    }
    return eLangEnglish;
}

bool CLocalizationMgr::Init()
{
    return InitWithLanguageSetting(
        CGlobalConfig::GetInstance()->GetLocalConfig().m_deviceSettings.m_language);
}

bool CLocalizationMgr::InitWithLanguageSetting(int languageSetting)
{
    // Drops the texts of an earlier Init; _LoadXML only adds or overwrites entries, so old ids
    // would otherwise survive a change of language.
    End();
    // End does nothing while this flag is false, so it is raised before the tables are filled.
    m_initialised = true;

    m_language = languageSetting != -1 ? languageSetting : LanguageFromDeviceCode(GetDeviceLanguageCode());
    switch (m_language)
    {
    case eLangEnglish:
        kengine::Log("Application language EN");
        break;
    case eLangSpanish:
        kengine::Log("Application language ES");
        break;
    case eLangChinese:
        kengine::Log("Application language Chinese");
        break;
    case eLangGerman:
        kengine::Log("Application language German");
        break;
    default:
        kengine::Log("Application language not Found, load english by default");
        break;
    }

    // m_language keeps the chosen id even when the file falls back to English: with setting 4 the
    // texts come from en_EN.xml, while GetLanguageServerCode still answers "fr". The English file
    // is loaded in every case, so for English both tables hold the same file.
    bool loaded = _LoadXML(GetLanguageFile(m_language), m_texts);
    loaded = _LoadXML(GetLanguageFile(eLangEnglish), m_englishTexts) && loaded;
    if (!loaded)
        End();
    return m_initialised;
}

void CLocalizationMgr::End()
{
    // Texts put in with SetText before any Init therefore stay in place.
    if (!m_initialised)
        return;
    m_texts.clear();
    m_englishTexts.clear();
    m_initialised = false;
}

bool CLocalizationMgr::_LoadXML(const std::string& path, TTextTable& table)
{
    std::string contents;
    if (!Utils::ReadFileContents(path, contents))
        return true;

    // The parser works in place and needs a terminating zero.
    std::vector<char> buffer(contents.begin(), contents.end());
    buffer.push_back('\0');
    // The nodes point into buffer instead of holding copies, so buffer is declared first and
    // outlives the document.
    rapidxml::xml_document<> document;
    try
    {
        document.parse<rapidxml::parse_default>(buffer.data());
    }
    catch (const rapidxml::parse_error& error)
    {
        VexaLogger("ERROR", "CLocalizationMgr: %s is not valid XML (%s); its texts are not loaded",
                   path.c_str(), error.what());
        return true;
    }

    const rapidxml::xml_node<>* root = document.first_node("rootnode");
    if (root == nullptr)
        return true;
    for (const rapidxml::xml_node<>* tag = root->first_node("tag"); tag != nullptr;
         tag = tag->next_sibling("tag"))
    {
        const rapidxml::xml_attribute<>* id = tag->first_attribute("id");
        const rapidxml::xml_node<>* label = tag->first_node("label");
        // A tag without an id or a label is skipped and the rest of the file still loads. An empty
        // label is kept, so its id gives an empty text and not the "(id)" form.
        if (id == nullptr || label == nullptr)
            continue;
        table[std::string(id->value(), id->value_size())] = ElementText(label);
    }
    return true;
}

std::string CLocalizationMgr::_LocalizeLabel(const char* id, const TTextTable& table)
{
    std::string key = id != nullptr ? id : "";
    auto it = table.find(key);
    if (it != table.end())
        return it->second;
    // Without "%" the fallback text holds no argument marks, so _Localize cannot substitute into a
    // missing id.
    key.erase(std::remove(key.begin(), key.end(), '%'), key.end());
    kengine::Log("Warning:CVexaLocalization::Localize Cant find localization ID:%s", key.c_str());
    return "(" + key + ")";
}

std::string CLocalizationMgr::_Localize(const char* id, const std::vector<const char*>& args,
                                        const TTextTable& table)
{
    if (id == nullptr || *id == '\0')
        return std::string();
    std::string label = _LocalizeLabel(id, table);
    // Most labels have no argument marks and no line breaks to expand; without arguments a
    // mark stays as it is.
    if (label.find_first_of(args.empty() ? "\\" : "%\\") == std::string::npos)
        return label;

    std::string text;
    text.reserve(label.size());
    for (std::size_t i = 0; i < label.size();)
    {
        // Only one digit is read, and the i + 2 test keeps the reads inside the label. With
        // arguments {"3", "5"}, "Win %s1 of %s2" becomes "Win 3 of 5"; "%s3" stays as written
        // because there is no third argument, and "%s12" gives argument 1 followed by "2". A null
        // argument removes its mark and inserts nothing.
        if (label[i] == '%' && i + 2 < label.size() && label[i + 1] == 's' && label[i + 2] >= '1' &&
            label[i + 2] <= '9')
        {
            std::size_t n = static_cast<std::size_t>(label[i + 2] - '0');
            if (n <= args.size())
            {
                if (args[n - 1] != nullptr)
                    text += args[n - 1];
                i += 3;
                continue;
            }
        }
        text += label[i];
        ++i;
    }

    // This runs after the substitution, so a backslash and "n" inside an inserted argument become
    // a line break too.
    Utils::ReplaceSubstring(text, "\\n", "\n");
    return text;
}

std::string CLocalizationMgr::Localize(const char* id) const
{
    return _Localize(id, {}, m_texts);
}

std::string CLocalizationMgr::Localize(const std::string& id) const
{
    // A text without line breaks is returned as found, without a copy of the id.
    if (!id.empty() && id.find('\0') == std::string::npos)
    {
        // Ids that are empty or contain a zero byte skip this shortcut, because the C-string route
        // below gives an empty text for the first and cuts the second at the zero; both routes
        // must answer alike.
        auto it = m_texts.find(id);
        if (it != m_texts.end() && it->second.find('\\') == std::string::npos)
            return it->second;
    }
    return _Localize(id.c_str(), {}, m_texts);
}

std::string CLocalizationMgr::Localize(const char* id, const char* arg) const
{
    return _Localize(id, {arg}, m_texts);
}

std::string CLocalizationMgr::Localize(const char* id, const std::string& arg) const
{
    return _Localize(id, {arg.c_str()}, m_texts);
}

std::string CLocalizationMgr::Localize(const char* id, const std::vector<std::string>& args) const
{
    std::vector<const char*> raw;
    raw.reserve(args.size());
    // The pointers refer to the caller's strings and are used only during the call below.
    for (const std::string& arg : args)
        raw.push_back(arg.c_str());
    return _Localize(id, raw, m_texts);
}

std::string CLocalizationMgr::LocalizeMetric(const char* id) const
{
    return _Localize(id, {}, m_englishTexts);
}

std::string CLocalizationMgr::LocalizeMetric(const char* id, const char* arg) const
{
    return _Localize(id, {arg}, m_englishTexts);
}

bool CLocalizationMgr::CheckProfanity(std::string& text, const TProfanityIndex& words)
{
    // Words are split at every code point that is not a letter ("¡", "¿", blanks, digits and
    // punctuation included), so an accented letter never breaks a word in two.
    std::vector<std::string> pieces = Utils::SplitWords(text);

    bool replaced = false;
    for (std::string& piece : pieces)
    {
        // One- and two-letter words pass untouched, even when they are listed.
        if (Utils::CountCodePoints(piece) < 3)
            continue;
        const std::string lower = Utils::ToLowerCodePoints(piece);
        auto list = words.find(ProfanityKey(lower));
        if (list == words.end())
            continue;
        // Only whole words match. With "darn" listed under the key "da", "you DARN fool" becomes
        // "you - fool", while "darning" stays.
        if (std::find(list->second.begin(), list->second.end(), lower) != list->second.end())
        {
            piece = "-";
            replaced = true;
        }
    }

    // The pieces include the separators, so joining them restores the blanks and punctuation
    // around a replaced word.
    std::string joined;
    joined.reserve(text.size());
    for (const std::string& piece : pieces)
        joined += piece;
    text.swap(joined);
    return replaced;
}

std::string CLocalizationMgr::ProfanityKey(const std::string& word)
{
    // Whoever fills a TProfanityIndex must use this same key on lower-cased words, or the lookup
    // misses them. It counts code points, not bytes: "ñandú" is filed under "ña", which is three
    // bytes in UTF-8.
    return Utils::FirstCodePoints(word, 2);
}

bool CLocalizationMgr::CheckProfanity(std::string& text, const char*)
{
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    // With an empty index nothing can match, so the result is false.
    if (content == nullptr)
        return CheckProfanity(text, TProfanityIndex());
    return CheckProfanity(text, content->GetProfanityWords());
}

void CLocalizationMgr::_RemoveAllWhiteSpaces(std::string& text)
{
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
}
