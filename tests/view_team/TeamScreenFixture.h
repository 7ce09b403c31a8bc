// The team screen over the player suite's new game (a selected 4-4-2 team of eleven cards with
// two on the bench), four named strategies, two formations and a challenge event of the
// player's, under the layout screen with English texts.
#pragma once

#include "CardScreenFixture.h"

#include "content/TeamDefs.h"
#include "data/EventData.h"
#include "data/EventMgrData.h"
#include "data/TeamData.h"
#include "logic/Team.h"
#include "view/gui/ScrollList.h"

#include <map>
#include <string>

class TeamScreenTest : public CardScreenTest
{
protected:
    static constexpr int kFormation442 = 6401;
    static constexpr int kFormation433 = 6403;
    static constexpr int kDefensive = 6301;
    static constexpr int kControl = 6302;
    static constexpr int kOffensive = 6303;
    static constexpr int kBalanced = 6304;
    static constexpr int kChallengeEvent = 8711;
    static constexpr int kShieldModifier = 5533;
    static constexpr const char* kEventId = "evt-cup-01";

    std::map<std::string, std::string> ExtraTables() const override
    {
        std::map<std::string, std::string> tables = CardScreenTest::ExtraTables();
        // Types 0 to 3. Defensive prevails over offensive; control over defensive and balanced;
        // offensive over control and balanced; balanced over defensive. Balanced's defence
        // modifiers 0.59 and 0.53 tell a truncation of each product (58 + 52) from one of the sum.
        tables["StrategyDefs.json"] = R"([
  {"ID": 6301, "label": "defensive", "type": 0, "name": "##IDS_STRATEGY_DEFENSIVE##",
   "LDGK": 0.3, "LDDF": 1.2, "LDMD": 0.6, "LDAT": 0.1, "LMGK": 0.0, "LMDF": 0.3, "LMMD": 0.9, "LMAT": 0.3,
   "LAGK": 0.0, "LADF": 0.1, "LAMD": 0.4, "LAAT": 0.8},
  {"ID": 6302, "label": "control", "type": 1, "name": "##IDS_STRATEGY_CONTROL##",
   "LDGK": 0.2, "LDDF": 0.8, "LDMD": 0.5, "LDAT": 0.1, "LMGK": 0.0, "LMDF": 0.4, "LMMD": 1.2, "LMAT": 0.4,
   "LAGK": 0.0, "LADF": 0.2, "LAMD": 0.5, "LAAT": 0.9},
  {"ID": 6303, "label": "offensive", "type": 2, "name": "##IDS_STRATEGY_OFFENSIVE##",
   "LDGK": 0.2, "LDDF": 0.7, "LDMD": 0.3, "LDAT": 0.0, "LMGK": 0.0, "LMDF": 0.3, "LMMD": 0.8, "LMAT": 0.4,
   "LAGK": 0.0, "LADF": 0.2, "LAMD": 0.7, "LAAT": 1.3},
  {"ID": 6304, "label": "balanced", "type": 3, "name": "##IDS_STRATEGY_BALANCED##",
   "LDGK": 0.0, "LDDF": 0.59, "LDMD": 0.53, "LDAT": 0.0, "LMGK": 0.0, "LMDF": 0.35, "LMMD": 0.9, "LMAT": 0.35,
   "LAGK": 0.0, "LADF": 0.15, "LAMD": 0.55, "LAAT": 1.0}
])";
        tables["FormationDefs.json"] = R"([
  {"ID": 6401, "label": "f442", "name": "##IDS_FORMATION_442##", "numDFs": 4, "numMFs": 4, "numFWs": 2, "formation": 442},
  {"ID": 6403, "label": "f433", "name": "##IDS_FORMATION_433##", "numDFs": 4, "numMFs": 3, "numFWs": 3, "formation": 433}
])";
        tables["Events.json"] = R"([{"ID": 8711, "label": "cup_week", "type": 0, "duration": 604800}])";
        tables["ModifierDefs.json"] = R"([{"ID": 5533, "label": "tactic_shield", "prop": 33, "val": 1, "type": 0, "ambit": 0, "kind": 0}])";
        return tables;
    }

    void TearDown() override
    {
        m_screen.Stop();
        CardScreenTest::TearDown();
    }

    CTeam* Team() const { return m_facade->GetSelectedTeam(); }
    CTeamData* TeamData() const { return m_player->GetSelectedTeam(); }

    // The player's record of the challenge event, registered or not.
    CEventData* AddEvent(bool registered)
    {
        CEventMgrData* events = CEventMgrData::GetInstance();
        EXPECT_NE(events, nullptr);
        CEventData::TEDInitInfo info(kChallengeEvent, true);
        info.eventID = kEventId;
        auto* record = new CEventData();
        EXPECT_TRUE(record->Init(info));
        record->SetTeamSaved(registered);
        EXPECT_TRUE(events->AddEventData(record));
        return events->GetEventData(kEventId);
    }

    // The team's data changed: the run-time team rebuilds and tells its screens.
    void TeamChanged()
    {
        Team()->UpdateTeamQuality();
        Team()->Update(0.0f);
        Step(2);
    }

    static bool Shown(const kengine::Node* node) { return node != nullptr && node->isVisible(); }
};
