/*
 * Checks how Localize turns an ID into text: a known ID, a missing one, an empty one and text with
 * escaped line breaks. The manager is a singleton shared by the whole test program, so the fixture
 * clears its texts before and after each test.
 */
#include "system/LocalizationMgr.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class Localization : public ::testing::Test
{
protected:
    void SetUp() override { CLocalizationMgr::GetInstance()->ClearTexts(); }
    void TearDown() override { CLocalizationMgr::GetInstance()->ClearTexts(); }
    CLocalizationMgr* loc = CLocalizationMgr::GetInstance();
};

TEST_F(Localization, KnownIdGivesItsText)
{
    loc->SetText("##IDS_BT_ACCEPT##", "Aceptar");
    EXPECT_EQ(loc->Localize("##IDS_BT_ACCEPT##"), "Aceptar");
    EXPECT_EQ(loc->Localize(std::string("##IDS_BT_ACCEPT##")), "Aceptar");
    // Setting the same ID again replaces its text.
    loc->SetText("##IDS_BT_ACCEPT##", "Vale");
    EXPECT_EQ(loc->Localize("##IDS_BT_ACCEPT##"), "Vale");
}

TEST_F(Localization, MissingIdShownInBracketsWithoutPercentAndLogged)
{
    struct
    {
        const char* id;
        const char* shown;
    } cases[] = {{"##IDS_NONE##", "(##IDS_NONE##)"}, {"##IDS_%s1_OFF%%##", "(##IDS_s1_OFF##)"}};
    for (const auto& c : cases)
    {
        // A new capture for each case, so that exactly one warning is counted per lookup.
        testsupport::LogCapture log;
        EXPECT_EQ(loc->Localize(c.id), c.shown);
        ASSERT_EQ(log.Lines().size(), 1u);
        // Strips the outer brackets, because the log names the ID without them but also without
        // its percent signs.
        std::string bare = std::string(c.shown).substr(1, std::string(c.shown).size() - 2);
        EXPECT_EQ(log.Lines()[0].text,
                  "Warning:CVexaLocalization::Localize Cant find localization ID:" + bare);
    }
}

TEST_F(Localization, EmptyIdGivesEmptyText)
{
    testsupport::LogCapture log;
    EXPECT_EQ(loc->Localize(""), "");
    EXPECT_EQ(loc->Localize(static_cast<const char*>(nullptr)), "");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(Localization, BackslashNBecomesLineBreak)
{
    // The source's "\\n" is two characters, a backslash and an n. Both pairs must become real line
    // breaks, including the one that ends the text.
    loc->SetText("##IDS_TWO##", "uno\\ndos\\n");
    EXPECT_EQ(loc->Localize("##IDS_TWO##"), "uno\ndos\n");
}
} // namespace
