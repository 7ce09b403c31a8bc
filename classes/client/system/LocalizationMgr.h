// Text ids ("##IDS_...##") to the texts of the current language.
// For now the table is filled by SetText only; loading the language files comes later.
#pragma once

#include <map>
#include <string>

class CLocalizationMgr
{
public:
    using TTextTable = std::map<std::string, std::string>;

    static CLocalizationMgr* GetInstance();

    // The text of id in the current table: "" for an empty id, "(" + id + ")" (without any "%")
    // for an id the table lacks. A backslash followed by "n" becomes a line break.
    std::string Localize(const char* id) const;
    std::string Localize(std::string id) const;

    void SetText(const std::string& id, const std::string& text) { m_texts[id] = text; }
    void ClearTexts() { m_texts.clear(); }

    // The table lookup alone, with the missing-id form above.
    static std::string _LocalizeLabel(const char* id, const TTextTable& table);

private:
    TTextTable m_texts;
};
