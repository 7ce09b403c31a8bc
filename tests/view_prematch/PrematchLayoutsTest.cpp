// The layouts of the screens before a match ship under assets/ with their members, and their
// classes are registered with the layout reader.
#include "LayoutFixture.h"

#include "view/screens/prematch/MatchStatistics.h"

#include "kengine/FileUtils.h"

#include <string>
#include <vector>

namespace
{
// One row of the suite. The first three fields are plain pointers that are not copied, so they
// must point to text that outlives the tests, such as literals and the kCCBFile constants.
struct SLayoutCase
{
    // Becomes the last part of the test's name, as in
    // Cases/PrematchLayouts.LoadWithEveryMemberBound/Statistics, so it must differ between rows
    // and hold only letters, digits or underscores.
    const char* name;
    // The name the layout reader knows the class by, which is not the C++ name: CStreakIndicator
    // goes by "streak".
    const char* className;
    const char* file;
    // Names are matched as spelled: "tDay1" and "td1" are two separate members.
    std::vector<std::string> members;
};

class PrematchLayouts : public LayoutTest, public ::testing::WithParamInterface<SLayoutCase>
{
};
} // namespace

TEST_P(PrematchLayouts, LoadWithEveryMemberBound)
{
    const SLayoutCase& c = GetParam();
    ExpectLayoutBindsMembers(c.className, c.file, c.members);
}

// A further layout needs only a new row here. Renaming a member in a layout or its class means
// changing its string too, since the compiler cannot check these names.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrematchLayouts,
    ::testing::Values(
        SLayoutCase{"Statistics",
                    "statistics",
                    CMatchStatistics::kCCBFile,
                    {"teamName", "rivalName", "escudo1", "escudo2", "vs_lbl", "lbl_win", "lbl_draw", "lbl_lose",
                     "winValue_lbl", "drawValue_lbl", "loseValue_lbl", "statsDescriptor", "rivalStatsDescriptor",
                     "formationName", "rivalFormationName", "strategy", "rivalStrategy", "localStar", "rivalStar",
                     "barGraph", "rivalBarGraph", "premiumNode", "lbl_premiumBtn", "lbl_precio",
                     "btn_mejoraInmediata", "tacticaNoVisibleNode", "iconNode", "tacticaNoVisibleLbl", "rachas",
                     "historico", "duelosPremiosLista", "nodebtnjugartickets", "playButton", "cantidad_v2",
                     "editBtn", "headerBack"}},
        SLayoutCase{"HistoricChart",
                    "historicChart",
                    CHistoricChart::kCCBFile,
                    {"historico_lbl", "wins_lbl", "draws_lbl", "lose_lbl", "tu_lbl", "rival_lbl", "winsPlayer_lbl",
                     "drawPlayer_lbl", "losePlayer_lbl", "winsOpponent_lbl", "drawOpponent_lbl", "loseOpponent_lbl"}},
        SLayoutCase{"StreakIndicator",
                    "streak",
                    CStreakIndicator::kCCBFile,
                    {"equipo01", "equipo02", "today", "tDay0", "rDay0", "tDay1", "td1", "tDay5", "td5", "rDay1", "rd1",
                     "rDay5", "rd5"}}),
    [](const ::testing::TestParamInfo<SLayoutCase>& info) { return std::string(info.param.name); });
