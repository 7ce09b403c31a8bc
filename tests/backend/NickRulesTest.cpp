// One player, one nick: nicks are compared in a canonical form, so a public profile whose nick
// reads like another's (another case, spaces, composed or decomposed accents, full-width letters)
// is refused with 409 code 59, a text no nick shows (a zero-width or right-to-left character, a
// control character, only spaces) with 400 code 68; and a chat line carries its writer's own nick.
#include "BackendFixture.h"
#include "Nicks.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

using namespace backendtest;

namespace
{
// --- The canonical form ----------------------------------------------------------------------

struct SAlikeCase
{
    const char* name;
    const char* nick;
    const char* other;
    bool alike;
};

const SAlikeCase kAlikeCases[] = {
    {"AnotherCase", "Marta Quell", "mARTA QUELL", true},
    {"TrailingSpace", "Marta Quell", "Marta Quell ", true},
    {"LeadingAndDoubledSpaces", "Marta Quell", "  Marta   Quell", true},
    {"NoBreakSpace", "Marta Quell", "Marta\u00a0Quell", true},
    {"ComposedAndDecomposed", "Lu\u00eds Arce", "Lui\u0301s Arce", true},
    {"FullWidthLetters", "Marta", "\uff2d\uff41\uff52\uff54\uff41", true},
    {"SharpS", "Kloss", "Klo\u00df", true},
    {"Ligature", "Fina", "\ufb01na", true},
    {"VariationSelector", "Marta", "Mar\ufe0fta", true},
    {"OtherDash", "Ana-Lis", "Ana\u2010Lis", true},
    // Letters of another script stay another nick (no confusables table in a canonical form).
    {"CyrillicLetter", "Marta", "M\u0430rta", false},
    {"AccentKept", "Luis", "Lu\u00eds", false},
    {"OtherLetter", "Marta", "Marto", false},
};

class NickFormTest : public ::testing::TestWithParam<SAlikeCase>
{
};

TEST_P(NickFormTest, LookAlikesShareOneCanonicalForm)
{
    const SAlikeCase& c = GetParam();
    const std::optional<std::string> nick = backend::CanonicalNick(c.nick);
    const std::optional<std::string> other = backend::CanonicalNick(c.other);
    ASSERT_TRUE(nick && other) << "both are nicks";
    EXPECT_EQ(*nick == *other, c.alike) << *nick << " | " << *other;
    // A canonical form is its own canonical form, and a stored nick's key is the same.
    EXPECT_EQ(backend::CanonicalNick(*other), other);
    EXPECT_EQ(backend::NickKey(c.other), *other);
}

INSTANTIATE_TEST_SUITE_P(Nicks, NickFormTest, ::testing::ValuesIn(kAlikeCases),
                         [](const ::testing::TestParamInfo<SAlikeCase>& info) { return std::string(info.param.name); });

struct SNoNickCase
{
    const char* name;
    std::string text;
};

const SNoNickCase kNoNickCases[] = {
    {"ZeroWidthSpace", "Mar\u200bta"},
    {"RightToLeftMark", "Marta\u200f"},
    {"RightToLeftOverride", "\u202eMarta"},
    {"ByteOrderMark", "\ufeffMarta"},
    {"Tab", "Mar\tta"},
    {"NewLine", "Marta\n"},
    {"LineSeparator", "Marta\u2028"},
    {"PrivateUse", "Marta\ue000"},
    {"Unassigned", "Marta\u0378"},
    {"NotUtf8", "Mar\xffta"},
    {"OnlySpaces", "   "},
    {"Empty", ""},
};

class NoNickTest : public ::testing::TestWithParam<SNoNickCase>
{
};

TEST_P(NoNickTest, IsRefused)
{
    EXPECT_FALSE(backend::CanonicalNick(GetParam().text).has_value());
}

INSTANTIATE_TEST_SUITE_P(Nicks, NoNickTest, ::testing::ValuesIn(kNoNickCases),
                         [](const ::testing::TestParamInfo<SNoNickCase>& info) { return std::string(info.param.name); });

TEST(NickKeyTest, AStoredLookAlikeStillHoldsItsNick)
{
    // Stored before the rules: what no nick shows is dropped from its key.
    EXPECT_EQ(backend::NickKey("Mar\u200bta\u200f"), *backend::CanonicalNick("marta"));
}

// --- Against the backend ----------------------------------------------------------------------

const char* const kAll = R"("acl":{"read":{"user":["ALL"]},"rw":{"user":["ALL"]},"admin":{"user":["ALL"]}})";

// Ana ("Marta Quell") and Dan ("Dan Olmo") have a saved game and a public profile; Eva has a saved
// game only.
class NickRulesTest : public BackendTest
{
public:
    struct SPlayer
    {
        Session session;
        std::string main;
    };

    void SetUp() override
    {
        BackendTest::SetUp();
        m_ana = Player("ana", "Marta Quell", true);
        m_dan = Player("dan", "Dan Olmo", true);
        m_eva = Player("eva", "Eva Sol", false);
        Reply room = Call("POST", "/entities-occ/chat",
                          std::string("{\"universe\":\"qa00\",\"open\":true,\"messages\":[],") + kAll + "}",
                          m_ana.session.token);
        ASSERT_EQ(room.status, 201) << room.body;
        m_room = room.Text("id");
    }

    SPlayer Player(const std::string& device, const std::string& nick, bool withProfile)
    {
        SPlayer p;
        p.session = NewUser("device-" + device);
        Reply main = Call("POST", "/entities/mainData", "{\"universe\":\"qa00\",\"nick\":\"" + Lower(nick) +
                                                            "\",\"nickOriginal\":\"" + nick + "\"}",
                          p.session.token);
        EXPECT_EQ(main.status, 201) << main.body;
        p.main = main.Text("id");
        if (withProfile)
        {
            EXPECT_EQ(Profile("POST", p, nick).status, 201);
        }
        return p;
    }

    static std::string Lower(std::string text)
    {
        for (char& c : text)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    }

    // Creates (POST) or rewrites (PUT) the player's public profile with this nick.
    Reply Profile(const std::string& method, const SPlayer& p, const std::string& nick)
    {
        Json body(cJSON_CreateObject());
        cJSON_AddStringToObject(body.get(), "id", p.main.c_str());
        cJSON_AddStringToObject(body.get(), "nick", nick.c_str());
        cJSON_AddStringToObject(body.get(), "universe", "qa00");
        return Call(method, method == "POST" ? "/entities/sharedProfile" : "/entities/sharedProfile/" + p.main,
                    Print(body.get()), p.session.token);
    }

    // The saved game's nick as the game writes it: "nick" in lower case, "nickOriginal" as typed.
    int RenameSavedGame(const SPlayer& p, const std::string& nick)
    {
        Json body(cJSON_CreateObject());
        cJSON_AddStringToObject(body.get(), "universe", "qa00");
        cJSON_AddStringToObject(body.get(), "nick", Lower(nick).c_str());
        cJSON_AddStringToObject(body.get(), "nickOriginal", nick.c_str());
        return Call("PUT", "/entities/mainData/" + p.main, Print(body.get()), p.session.token).status;
    }

    // Adds the player's line under this nick to the room; the status.
    int Say(const SPlayer& p, const std::string& nick)
    {
        Reply read = Call("GET", "/entities-occ/chat/" + m_room, "", p.session.token);
        if (read.status != 200)
            return read.status;
        Json body = Parse(read.body);
        cJSON* line = cJSON_CreateArray();
        cJSON_AddItemToArray(line, cJSON_CreateNumber(static_cast<double>(std::time(nullptr))));
        cJSON_AddItemToArray(line, cJSON_CreateString(nick.c_str()));
        cJSON_AddItemToArray(line, cJSON_CreateString("hola"));
        cJSON_AddItemToArray(line, cJSON_CreateString(p.session.userId.c_str()));
        cJSON_AddItemToArray(line, cJSON_CreateString(p.main.c_str()));
        cJSON_AddItemToArray(cJSON_GetObjectItem(body.get(), "messages"), line);
        return Call("PUT", "/entities-occ/chat/" + m_room, Print(body.get()), p.session.token).status;
    }

    SPlayer m_ana, m_dan, m_eva;
    std::string m_room;
};

TEST_F(NickRulesTest, AProfileTakesNoNickThatReadsLikeAnothers)
{
    for (const SAlikeCase& c : kAlikeCases)
    {
        if (!c.alike || std::string(c.nick) != "Marta Quell")
            continue;
        Reply taken = Profile("POST", m_eva, c.other);
        EXPECT_EQ(taken.status, 409) << c.name << ": " << taken.body;
        EXPECT_EQ(taken.Number("code"), 59) << c.name;
    }
    for (const SNoNickCase& c : kNoNickCases)
    {
        if (c.text.empty())
            continue; // a profile without a nick names nobody
        Reply refused = Profile("POST", m_eva, c.text);
        EXPECT_EQ(refused.status, 400) << c.name << ": " << refused.body;
        EXPECT_EQ(refused.Number("code"), 68) << c.name;
    }
    ASSERT_EQ(Profile("POST", m_eva, "Eva Sol").status, 201);
    // Renamed: the same refusals, and the Cyrillic look-alike is a nick of its own.
    EXPECT_EQ(Profile("PUT", m_eva, "marta quell ").status, 409);
    EXPECT_EQ(Profile("PUT", m_eva, "Eva\u200bSol").status, 400);
    EXPECT_EQ(Profile("PUT", m_eva, "M\u0430rta Quell").status, 200);
    // A player keeps his own nick in another case.
    EXPECT_EQ(Profile("PUT", m_ana, "MARTA QUELL").status, 200);
}

TEST_F(NickRulesTest, AChatLineCarriesItsWritersOwnNick)
{
    EXPECT_EQ(Say(m_dan, "Dan Olmo"), 200) << "his profile's nick";
    EXPECT_EQ(Say(m_eva, "Eva Sol"), 200) << "the nick of a saved game whose profile is not made yet";
    EXPECT_EQ(Say(m_dan, "Marta Quell"), 403) << "another's nick";

    struct SRename
    {
        const char* name;
        const char* savedGame;
        int status;
    } renames[] = {
        {"AnothersNick", "Marta Quell", 403},
        {"ALookAlikeOfAnothers", "marta quell", 403},
        {"NoNick", "Dan\u200bOlmo", 403},
        // Changed in the saved game, the profile's save still to come.
        {"AFreeNick", "Dan Nuevo", 200},
    };
    for (const SRename& r : renames)
    {
        ASSERT_EQ(RenameSavedGame(m_dan, r.savedGame), 200) << r.name;
        EXPECT_EQ(Say(m_dan, r.savedGame), r.status) << r.name;
        EXPECT_EQ(Say(m_dan, "Dan Olmo"), 200) << r.name << ": his profile's nick stays his";
    }
    // Once another profile takes the saved game's nick, it is no longer his.
    ASSERT_EQ(Profile("POST", m_eva, "Dan Nuevo").status, 201);
    EXPECT_EQ(Say(m_dan, "Dan Nuevo"), 403);
}
} // namespace
