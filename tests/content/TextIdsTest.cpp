// Every text id written in the game's code has its text in both sample languages.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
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

bool IsNameChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// The whole ids in a text: "##IDS_" and a name closed by one or two "#" (both
// forms occur); with `tag`, only those written as a text file's tag id (`<tag id="...">`).
std::set<std::string> IdsIn(const std::string& text, bool tag = false)
{
    static const std::string kStart = "##IDS_";
    std::set<std::string> ids;
    for (std::size_t at = text.find(kStart); at != std::string::npos; at = text.find(kStart, at + 1))
    {
        std::size_t end = at + kStart.size();
        while (end < text.size() && IsNameChar(text[end]))
            ++end;
        if (end == at + kStart.size() || end >= text.size() || text[end] != '#')
            continue;
        ++end;
        if (end < text.size() && text[end] == '#')
            ++end;
        static const std::string kTag = "<tag id=\"";
        if (tag && (at < kTag.size() || text.compare(at - kTag.size(), kTag.size(), kTag) != 0 || end >= text.size() ||
                    text[end] != '"'))
            continue;
        ids.insert(text.substr(at, end - at));
    }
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

std::string TextFile(const char* language)
{
    return ReadFile(std::filesystem::path(KESTROVA_SOURCE_DIR) / "assets/common/resources/texts" / language /
                    (std::string(language) + ".xml"));
}

std::set<std::string> TextFileIds(const char* language)
{
    return IdsIn(TextFile(language), true);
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

// A merged file that holds an id twice shows one of its two texts by chance.
TEST_P(TextIds, EachIdHasOneText)
{
    const std::string text = TextFile(GetParam());
    static const std::string kTag = "<tag id=\"";
    std::map<std::string, int> seen;
    for (std::size_t at = text.find(kTag); at != std::string::npos; at = text.find(kTag, at + 1))
    {
        const std::size_t begin = at + kTag.size();
        const std::size_t end = text.find('"', begin);
        if (end == std::string::npos)
            break;
        ++seen[text.substr(begin, end - begin)];
    }
    ASSERT_GT(seen.size(), 100u) << "the text file was not read";
    std::string twice;
    for (const auto& [id, count] : seen)
        if (count > 1)
            twice += "\n  " + id + " x" + std::to_string(count);
    EXPECT_TRUE(twice.empty()) << GetParam() << " holds more than once:" << twice;
}

INSTANTIATE_TEST_SUITE_P(Languages, TextIds, ::testing::Values("en_EN", "es_ES"));

TEST(TextIdsPattern, FindsWholeIdsInEitherClosingForm)
{
    EXPECT_EQ(IdsIn(R"(a("##IDS_BT_ACCEPT##"), "##IDS_POWER_MOVE_NAME#", "##IDS_REQ_BAR_" + x)"),
              (std::set<std::string>{"##IDS_BT_ACCEPT##", "##IDS_POWER_MOVE_NAME#"}));
    EXPECT_EQ(IdsIn(R"(<tag id="##IDS_A##"> <label>##IDS_B##</label>)", true), std::set<std::string>{"##IDS_A##"});
}
} // namespace
