// Every text id written in the game's code, and every push text id it composes from a stem, has
// its text in both sample languages.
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

// Where the name that starts at `from` ends.
std::size_t NameEnd(const std::string& text, std::size_t from)
{
    while (from < text.size() && IsNameChar(text[from]))
        ++from;
    return from;
}

// The whole ids in a text: "##IDS_" and a name closed by one or two "#" (both
// forms occur); with `tag`, only those written as a text file's tag id (`<tag id="...">`).
std::set<std::string> IdsIn(const std::string& text, bool tag = false)
{
    static const std::string kStart = "##IDS_";
    std::set<std::string> ids;
    for (std::size_t at = text.find(kStart); at != std::string::npos; at = text.find(kStart, at + 1))
    {
        std::size_t end = NameEnd(text, at + kStart.size());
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

// The push texts' stems in a text: a literal "##IDS_" and a name ended by the quote (an id
// prefix ending in "_" is something else the code completes), each completed with the three
// language marks GameCmd::PushTextId adds.
std::set<std::string> PushIdsIn(const std::string& text)
{
    static const std::string kStart = "\"##IDS_";
    std::set<std::string> ids;
    for (std::size_t at = text.find(kStart); at != std::string::npos; at = text.find(kStart, at + 1))
    {
        const std::size_t end = NameEnd(text, at + kStart.size());
        if (end == at + kStart.size() || end >= text.size() || text[end] != '"' || text[end - 1] == '_')
            continue;
        const std::string stem = text.substr(at + 1, end - at - 1);
        for (const char* mark : {"_ES##", "_DE##", "_EN##"})
            ids.insert(stem + mark);
    }
    return ids;
}

// The ids the code writes out or composes, with the file of the first use.
std::map<std::string, std::string> CodeIds()
{
    std::map<std::string, std::string> ids;
    const std::filesystem::path root = std::filesystem::path(KESTROVA_SOURCE_DIR) / "classes";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
    {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h"))
            continue;
        const std::string text = ReadFile(entry.path());
        const std::string file = std::filesystem::relative(entry.path(), root).generic_string();
        for (const std::string& id : IdsIn(text))
            ids.emplace(id, file);
        for (const std::string& id : PushIdsIn(text))
            ids.emplace(id, file);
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

TEST(TextIdsPattern, CompletesPushStemsWithTheirThreeLanguages)
{
    EXPECT_EQ(PushIdsIn(R"(PushTextId("##IDS_NOTIF_NEW_MAIL", l); "##IDS_LIGA_POS_" + n; "##IDS_BT_OK##")"),
              (std::set<std::string>{"##IDS_NOTIF_NEW_MAIL_ES##", "##IDS_NOTIF_NEW_MAIL_DE##",
                                     "##IDS_NOTIF_NEW_MAIL_EN##"}));
}

// The association, loan and league commands' pushes are among the composed ids.
TEST(TextIdsPattern, TheCodesPushStemsAreFound)
{
    const std::map<std::string, std::string> ids = CodeIds();
    for (const char* id : {"##IDS_NOTIF_ASSOC_APPLY_DE##", "##IDS_NOTIF_ASSOC_ACCEPTED_ES##",
                           "##IDS_NOTIF_ASSOC_LOAN_EN##", "##IDS_NOTIF_LEAGUE_MATCH_ES##"})
        EXPECT_EQ(ids.count(id), 1u) << id;
}
} // namespace
