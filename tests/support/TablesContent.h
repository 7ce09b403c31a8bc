// A content manager over a resource root with no design files, loaded from the tables given
// (file name → JSON text) as downloaded ones, and the reader of such tables from a fixture
// directory.
#pragma once

#include "content/GameContentMgr.h"
#include "support/ScopedResourceRoot.h"

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace testsupport
{
// The tables of a directory under tests/fixtures/, by file name.
inline std::map<std::string, std::string> ReadFixtureTables(const std::string& dir,
                                                            const std::vector<std::string>& files)
{
    std::map<std::string, std::string> tables;
    for (const std::string& file : files)
    {
        std::ifstream in(std::string(KESTROVA_FIXTURES_DIR) + "/" + dir + "/" + file);
        std::stringstream text;
        text << in.rdbuf();
        tables[file] = text.str();
    }
    return tables;
}

// A JSON table (an array) with more rows added at its end.
inline std::string AppendRows(std::string table, const std::string& rows)
{
    const std::size_t end = table.rfind(']');
    return table.substr(0, end) + "," + rows + "]";
}

class TablesContent
{
public:
    explicit TablesContent(const std::map<std::string, std::string>& tables)
        : m_root(std::string(KESTROVA_FIXTURES_DIR) + "/content/empty")
    {
        m_content.Init(CGameContentMgr::TInitInfo());
        for (const auto& table : tables)
            m_content.SetDownloadedTable(table.first, table.second);
        m_content.LoadDefinitions();
    }
    CGameContentMgr& Get() { return m_content; }
    std::string Errors() const { return m_content.CollectValidationErrors(); }

private:
    ScopedResourceRoot m_root;
    CGameContentMgr m_content;
};
} // namespace testsupport
