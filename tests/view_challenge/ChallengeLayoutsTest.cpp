// Every layout of the challenge screens reads and binds every member it names.
#include "ChallengeScreenFixture.h"

#include "view/screens/challenge/ChallengeFinsihInfo.h"
#include "view/screens/challenge/ChallengeSlots.h"
#include "view/screens/challenge/MainChallenge.h"
#include "view/screens/city/StadiumLayer.h"
#include "view/screens/progress/EpisodeCompletedPopup.h"
#include "view/screens/social/MembersLostPopup.h"

#include <gtest/gtest.h>

namespace
{
// The parameter is a layout file's name, so one test body covers every screen and a failure
// belongs to a single layout.
class ChallengeLayouts : public ChallengeScreenTest, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(ChallengeLayouts, BindEveryMemberTheyName)
{
    const std::vector<std::string> refused = RefusedMembers(GetParam());
    // The message is only built when the check fails, so front() is not called on an empty list.
    // It names just the first refused member.
    EXPECT_TRUE(refused.empty()) << GetParam() << ": " << refused.front();
}

// Layouts are listed by hand through each class's kCCBFile, so a new screen is tested only once it
// is added here.
INSTANTIATE_TEST_SUITE_P(Screens, ChallengeLayouts,
                         ::testing::Values(CStadiumLayer::kCCBFile, CChallengeStadiumSlot::kCCBFile,
                                           CMainChallenge::kCCBFile, CChallengeEpSlot::kCCBFile,
                                           CChallengeSlot::kCCBFile, CChallengeSlotTitle::kCCBFile,
                                           CChallengeFinsihInfo::kCCBFile, CChallengeCompletedEffect::kCCBFile,
                                           CRewardStarsSlot::kCCBFile, CEpisodeCompletedPopup::kCCBFile,
                                           CMembersLostPopup::kCCBFile));
} // namespace
