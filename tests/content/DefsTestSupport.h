// Pieces of the definition tests: rows from JSON text, a manager loaded from the empty root
// with some tables given as downloaded ones, and a seeded randomizer.
#pragma once

#include "ContentTestSupport.h"

#include "logic/GameRandomizer.h"
#include "support/TablesContent.h"

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace contenttest
{
struct JsonRow
{
    explicit JsonRow(const std::string& text) : root(cJSON_Parse(text.c_str())) {}
    ~JsonRow() { cJSON_Delete(root); }
    JsonRow(const JsonRow&) = delete;
    JsonRow& operator=(const JsonRow&) = delete;
    cJSON* root;
};

// A definition loaded from one JSON object.
template <typename T> std::unique_ptr<T> LoadDef(const std::string& text)
{
    JsonRow row(text);
    std::unique_ptr<T> def(new T());
    def->LoadFromJSON(row.root);
    return def;
}

// A definition loaded from the first row of a table's text.
template <typename T> std::unique_ptr<T> LoadFirstRow(const std::string& table)
{
    JsonRow rows(table);
    std::unique_ptr<T> def(new T());
    def->LoadFromJSON(cJSON_GetArrayItem(rows.root, 0));
    return def;
}

// Prints and frees a written object.
inline std::string Print(cJSON* object)
{
    char* text = cJSON_PrintUnformatted(object);
    std::string result = text ? text : "";
    cJSON_free(text);
    cJSON_Delete(object);
    return result;
}

inline std::string ReadFixture(const std::string& relative)
{
    std::ifstream in(std::string(KESTROVA_FIXTURES_DIR) + "/content/" + relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The tables of a fixture directory under tests/fixtures/content/, by file name.
inline std::map<std::string, std::string> FixtureTables(const std::string& dir,
                                                        const std::vector<std::string>& files)
{
    return testsupport::ReadFixtureTables("content/" + dir, files);
}

using testsupport::TablesContent;

// The game's randomizer from a known state.
class SeededRandomizer
{
public:
    explicit SeededRandomizer(uint32_t seed = 1) { m_randomizer.GetGenerator().SetState(seed); }
    void Seed(uint32_t seed) { m_randomizer.GetGenerator().SetState(seed); }
    CGameRandomizer& Get() { return m_randomizer; }

private:
    CGameRandomizer m_randomizer;
};
} // namespace contenttest
