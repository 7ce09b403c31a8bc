// The session analytics records: their SDK ids and values and their backend form.
#include "system/MetricsGameEvents.h"

#include "support/MetricsForm.h"

#include <cjson/cJSON.h>

#include <gtest/gtest.h>

#include <string>

namespace
{
// Checks the two session records in both of their output forms. A table drives the design event
// ids: each row feeds one tutorial state to an init and an end record, and SaveToGA must give the
// listed ids. A separate test encodes both records to the backend's JSON text and reads single
// members back.
struct SessionIdCase
{
    const char* name;
    bool tutorialRunning;
    // The first character is split from the rest by a colon, so "3intro" becomes "3:intro". The
    // label is ignored while no tutorial runs.
    const char* tutorialAction;
    // Used by the end record when no tutorial runs; an empty name then reads as UNKNOWN.
    const char* topLayer;
    const char* initId;
    const char* endId;
};

// In the long row the label has 37 characters. The cut keeps "1", the 26 letters and "01234",
// which makes 32.
const SessionIdCase kSessionIds[] = {
    {"NoTutorialOnALayer", false, "3intro", "cityLayer", "init_session", "end_session:LAYER:cityLayer"},
    {"NoTutorialNoLayer", false, "", "", "init_session", "end_session:LAYER:UNKNOWN"},
    {"TutorialRunning", true, "3intro", "cityLayer", "init_session:TUTO:3:intro", "end_session:TUTO:3:intro"},
    // Cut to 32 characters before the split.
    {"LongActionLabel", true, "1abcdefghijklmnopqrstuvwxyz0123456789", "",
     "init_session:TUTO:1:abcdefghijklmnopqrstuvwxyz01234",
     "end_session:TUTO:1:abcdefghijklmnopqrstuvwxyz01234"},
    // A multi-byte first character stays whole.
    {"MultiByteFirstCharacter", true,
     "\xC3\x91"
     "andu",
     "", "init_session:TUTO:\xC3\x91:andu", "end_session:TUTO:\xC3\x91:andu"},
};

class SessionIds : public ::testing::TestWithParam<SessionIdCase>
{
};

TEST_P(SessionIds, BuildTheDesignEventId)
{
    const SessionIdCase& c = GetParam();
    SGameMetricDataInitSession init(1200, 7, 3, 14, c.tutorialRunning, c.tutorialAction);
    GA::Event* initEvent = init.SaveToGA();
    ASSERT_NE(initEvent, nullptr);
    // The kind is asserted before the static_cast below, which does no check of its own.
    ASSERT_EQ(initEvent->GetType(), GA::Event::eDesign);
    EXPECT_EQ(static_cast<GA::DesignEvent*>(initEvent)->eventId, c.initId);
    EXPECT_EQ(static_cast<GA::DesignEvent*>(initEvent)->value, 0.0f);

    SGameMetricDataEndSession end(95.25f, c.tutorialRunning, c.tutorialAction, c.topLayer);
    GA::Event* endEvent = end.SaveToGA();
    ASSERT_NE(endEvent, nullptr);
    ASSERT_EQ(endEvent->GetType(), GA::Event::eDesign);
    EXPECT_EQ(static_cast<GA::DesignEvent*>(endEvent)->eventId, c.endId);
    EXPECT_FLOAT_EQ(static_cast<GA::DesignEvent*>(endEvent)->value, 95.25f) << "the session length";
}

INSTANTIATE_TEST_SUITE_P(Records, SessionIds, ::testing::ValuesIn(kSessionIds),
                         [](const ::testing::TestParamInfo<SessionIdCase>& info) { return info.param.name; });

using testsupport::MetricsFormField;

TEST(SessionRecords, BackendFormCarriesTheValuesAsDecimalTexts)
{
    SGameMetricDataInitSession init(1200, 7, 3, 14, false, "");
    std::string form;
    init.EncodeToMemento(form);
    EXPECT_EQ(MetricsFormField(form, "custom_data", "playerXP"), "1200");
    EXPECT_EQ(MetricsFormField(form, "custom_data", "playerLevel"), "7");
    EXPECT_EQ(MetricsFormField(form, "custom_data", "leagueCategory"), "3");
    EXPECT_EQ(MetricsFormField(form, "custom_data", "numSessionsStarted"), "14");
    // "type" sits at the top level of the form, outside the data objects that MetricsFormField
    // looks into, so the text is parsed here and the tree freed by hand.
    cJSON* root = cJSON_Parse(form.c_str());
    EXPECT_STREQ(cJSON_GetStringValue(cJSON_GetObjectItem(root, "type")), "init_session");
    cJSON_Delete(root);

    SGameMetricDataEndSession end(12.5f, false, "", "");
    end.EncodeToMemento(form);
    // The length is text with two decimals and a leading space. It belongs to standard_data, and
    // the next check makes sure it is not repeated in custom_data.
    EXPECT_EQ(MetricsFormField(form, "standard_data", "session_length"), " 12.50");
    EXPECT_EQ(MetricsFormField(form, "custom_data", "session_length"), "<missing>");
}
} // namespace
