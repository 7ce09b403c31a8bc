// What the challenge tests share: the challenge tables of tests/fixtures/data/challenges
// (three episodes; the first has a last normal challenge and an extra, the second none) over the
// city tests' own, a new city, and shortcuts to the progress and its records.
#pragma once

#include "CityTestSupport.h"

#include "data/ChallengeData.h"
#include "data/ChampionshipMgrData.h"

#include <cjson/cJSON.h>

#include <map>
#include <memory>
#include <string>

namespace datatest
{
class ChallengeTest : public CityDataTest
{
protected:
    std::map<std::string, std::string> ExtraTables() const override
    {
        return testsupport::ReadFixtureTables("data/challenges",
                                              {"Challenges.json", "ChallengesEp.json", "teams.json", "StrategyDefs.json"});
    }
    void SetUp() override
    {
        CityDataTest::SetUp();
        NewCity();
    }
    CChallengeMgrData& Progress() { return *City().GetChampionshipMgrData()->GetChallengeMgrData(); }
    CChallengeEpData* Episode(int defId) { return Progress().GetEpisodeDataFromDefID(defId); }
    CChallengeData* Challenge(int episodeDefId, int challengeDefId)
    {
        CChallengeEpData* episode = Episode(episodeDefId);
        return episode != nullptr ? episode->GetChallengeByDefId(challengeDefId) : nullptr;
    }
    // What the finish command does to the records.
    void Win(int episodeDefId, int challengeDefId, int stars = 1)
    {
        CChallengeData* challenge = Challenge(episodeDefId, challengeDefId);
        ASSERT_NE(challenge, nullptr) << challengeDefId;
        challenge->Modify(true, stars);
        Progress().ModifyChallengeEpisode(*challenge, stars);
    }
    // A record loaded from its saved text.
    static std::unique_ptr<CChallengeData> Loaded(const std::string& text)
    {
        auto record = std::make_unique<CChallengeData>();
        cJSON* json = cJSON_Parse(text.c_str());
        record->LoadFromSnapshot(CDataSnapshot::CObjectItemHandler(nullptr, json, nullptr, false));
        cJSON_Delete(json);
        return record;
    }
};

} // namespace datatest
