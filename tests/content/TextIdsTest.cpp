// Every text id written in the game's code has its text in both sample languages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace
{
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The whole ids in a text: "##IDS_" and a name closed by one or two "#" (both forms occur).
std::set<std::string> IdsIn(const std::string& text)
{
    static const std::regex kId("##IDS_[A-Za-z0-9_]+##?");
    std::set<std::string> ids;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kId); it != std::sregex_iterator(); ++it)
        ids.insert(it->str());
    return ids;
}

// The ids the code writes out, with the file of the first use.
std::map<std::string, std::string> CodeIds()
{
    std::map<std::string, std::string> ids;
    const std::filesystem::path root = std::filesystem::path(KESTROVA_SOURCE_DIR) / "classes";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
    {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h"))
            continue;
        for (const std::string& id : IdsIn(ReadFile(entry.path())))
            ids.emplace(id, std::filesystem::relative(entry.path(), root).generic_string());
    }
    return ids;
}

std::set<std::string> TextFileIds(const char* language)
{
    const std::filesystem::path file = std::filesystem::path(KESTROVA_SOURCE_DIR) / "assets/common/resources/texts" /
                                       language / (std::string(language) + ".xml");
    static const std::regex kTag("<tag id=\"(##IDS_[A-Za-z0-9_]+##?)\">");
    const std::string text = ReadFile(file);
    std::set<std::string> ids;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kTag); it != std::sregex_iterator(); ++it)
        ids.insert((*it)[1].str());
    return ids;
}

class TextIds : public ::testing::TestWithParam<const char*>
{
};

TEST_P(TextIds, EveryIdTheCodeUsesHasAText)
{
    const std::set<std::string> texts = TextFileIds(GetParam());
    ASSERT_GT(texts.size(), 100u) << "the text file was not read";
    const std::map<std::string, std::string> ids = CodeIds();
    ASSERT_GT(ids.size(), 100u);
    std::string missing;
    for (const auto& [id, file] : ids)
        if (texts.count(id) == 0)
            missing += "\n  " + id + " (" + file + ")";
    EXPECT_TRUE(missing.empty()) << GetParam() << " lacks:" << missing;
}

INSTANTIATE_TEST_SUITE_P(Languages, TextIds, ::testing::Values("en_EN", "es_ES"));

TEST(TextIdsPattern, FindsWholeIdsInEitherClosingForm)
{
    EXPECT_EQ(IdsIn(R"(a("##IDS_BT_ACCEPT##"), "##IDS_POWER_MOVE_NAME#", "##IDS_REQ_BAR_" + x)"),
              (std::set<std::string>{"##IDS_BT_ACCEPT##", "##IDS_POWER_MOVE_NAME#"}));
}
} // namespace
