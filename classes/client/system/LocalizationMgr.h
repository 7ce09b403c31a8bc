// Text ids ("##IDS_...##") to the texts of the player's language, with numbered arguments
// ("%s1".."%s9") and line breaks; an English table for language-independent texts; and the
// check that cleans player-written texts of forbidden words.
#pragma once

#include <map>
#include <string>
#include <vector>

class CLocalizationMgr
{
public:
    using TTextTable = std::map<std::string, std::string>;
    // Forbidden words grouped by their first two bytes (the whole word when shorter).
    using TProfanityIndex = std::map<std::string, std::vector<std::string>>;

    enum ELanguage : int
    {
        eLangEnglish = 0,
        eLangSpanish = 1,
        eLangChinese = 2,
        eLangGerman = 3,
        eLangFrench = 4,
        eLangItalian = 5,
        eLangPortuguese = 6,
        eLangJapanese = 7,
        eLangKorean = 8,
        eLangDutch = 9,
        eLangRussian = 10,
    };

    CLocalizationMgr();
    virtual ~CLocalizationMgr();
    CLocalizationMgr(const CLocalizationMgr&) = delete;
    CLocalizationMgr& operator=(const CLocalizationMgr&) = delete;

    // Chooses the language (the global configuration's device setting, else the device's
    // language), loads its file and the English file. Returns the initialised flag.
    virtual bool Init();
    // Init with a given device setting (-1: none chosen).
    bool InitWithLanguageSetting(int languageSetting);
    // Empties both tables when initialised.
    virtual void End();

    // The instance made current with SetInstance (the system manager's), or a process-wide
    // default one when none is.
    // The TrueType font drawn instead of bitmap fonts in Chinese.
    static const char* const CHINESE_FONT_NAME;

    static CLocalizationMgr* GetInstance();
    static void SetInstance(CLocalizationMgr* instance);

    // The device's language as the platform reports it (a two-letter code such as "es"); read
    // by Init when the device setting is -1.
    static void SetDeviceLanguageCode(const std::string& code);
    static const std::string& GetDeviceLanguageCode();

    bool IsInitialised() const { return m_initialised; }
    int GetCurrentLanguage() const { return m_language; }
    std::string GetLanguageServerCode() const { return GetLanguageServerCode(m_language); }

    // "en", "es", "ch", ... for ids 0 to 10; empty for any other id.
    static std::string GetLanguageServerCode(int language);
    // The text file of a language: its own for 0 to 3, the English one for any other id.
    static std::string GetLanguageFile(int language);
    // A device language code to a language id: "zh" 2, "fr" 4, "it" 5, "de" 3, "es" 1,
    // "ru" 10, "ko" 8, anything else 0.
    static int LanguageFromDeviceCode(const std::string& code);

    // The text of id in the current table, arguments substituted, "\n" pairs made line breaks.
    std::string Localize(const char* id) const;
    std::string Localize(const std::string& id) const;
    std::string Localize(const char* id, const char* arg) const;
    std::string Localize(const char* id, const std::string& arg) const;
    std::string Localize(const char* id, const std::vector<std::string>& args) const;
    // The same against the English table.
    std::string LocalizeMetric(const char* id) const;
    std::string LocalizeMetric(const char* id, const char* arg) const;

    // The general form against a given table. Each placeholder "%s" + digit n (1..9, within
    // the arguments given) is replaced by argument n in one pass over the text: inserted
    // argument texts are never scanned for placeholders.
    static std::string _Localize(const char* id, const std::vector<const char*>& args,
                                 const TTextTable& table);
    // The lookup alone: the text, or "(" + id + ")" with every "%" removed (logged).
    static std::string _LocalizeLabel(const char* id, const TTextTable& table);

    const TTextTable& GetTexts() const { return m_texts; }
    const TTextTable& GetEnglishTexts() const { return m_englishTexts; }
    // Direct edits of the current table (tools and tests).
    void SetText(const std::string& id, const std::string& text) { m_texts[id] = text; }
    void ClearTexts() { m_texts.clear(); }

    // Cleans text in place against the content manager's forbidden words (none when there is no
    // content manager); true when a piece was replaced. The second argument is not read.
    static bool CheckProfanity(std::string& text, const char* unused);
    // Cleans text in place against an index of forbidden words: every word (a run of letters,
    // Utils::SplitWords) of three or more code points that equals, lower-cased, a listed word
    // becomes "-"; true when a word was replaced.
    static bool CheckProfanity(std::string& text, const TProfanityIndex& words);
    // The index key of a forbidden word: its first two code points (the whole word when shorter).
    static std::string ProfanityKey(const std::string& word);
    // Removes every blank (0x20).
    static void _RemoveAllWhiteSpaces(std::string& text);

    // Reads one text file into table (ids keep the last text). A missing file shows the read
    // error box; an unreadable XML text is logged. Neither changes the table. Returns true.
    static bool _LoadXML(const std::string& path, TTextTable& table);

private:
    bool m_initialised = false;
    int m_language = eLangEnglish;
    TTextTable m_texts;
    TTextTable m_englishTexts;
};
