// The statistics screen over the player suite's new game: a championship of a chosen kind
// between the player's selected team and a transient rival, both in 4-4-2 with a chosen
// strategy, and the screen opened on the running scene.
#pragma once

#include "CardScreenFixture.h"

#include "view/gui/Labels.h"
#include "view/screens/prematch/MatchStatistics.h"

#include "content/ChampionshipDefs.h"
#include "content/TeamDefs.h"
#include "data/TeamData.h"
#include "logic/Championship.h"
#include "support/TablesContent.h"

#include <memory>

class StatisticsTest : public CardScreenTest
{
protected:
    static constexpr int kFormation442 = 6401;
    // Strategies of type 0, 1 and 2.
    static constexpr int kDefensive = 6301;
    static constexpr int kControl = 6302;
    static constexpr int kOffensive = 6303;
    static constexpr int kChallengeDef = 6701;

    std::map<std::string, std::string> ExtraTables() const override
    {
        std::map<std::string, std::string> tables = CardScreenTest::ExtraTables();
        for (const auto& table : testsupport::ReadFixtureTables(
                 "data/challenges", {"Challenges.json", "ChallengesEp.json", "StrategyDefs.json"}))
            tables[table.first] = table.second;
        return tables;
    }
    void TearDown() override
    {
        // The screens go before the championship and the teams they show.
        m_screen.Stop();
        m_championship.reset();
        if (m_rival != nullptr)
            m_rival->End();
        m_rival.reset();
        CardScreenTest::TearDown();
    }

    // A transient team of the player's cards 3001 to 3011 in 4-4-2 with that strategy.
    std::unique_ptr<CTeamData> Team(int strategy, bool lineUp = true)
    {
        auto team = std::make_unique<CTeamData>();
        CTeamData::TTeamInitInfo info;
        info.transient = true;
        info.playerData = m_player;
        EXPECT_TRUE(team->Init(info));
        team->ChangeTacticConfig(Def<CFormationDef>(kFormation442), Def<CStrategyDef>(strategy));
        for (int slot = 0; lineUp && slot < 11; ++slot)
            team->LineUpCard(Owned(3001 + slot, 1), slot, false);
        return team;
    }
    // The player's selected team set to that strategy.
    CTeamData* Selected(int strategy)
    {
        CTeamData* own = m_player->GetSelectedTeam();
        if (own != nullptr)
            own->ChangeTacticConfig(Def<CFormationDef>(kFormation442), Def<CStrategyDef>(strategy));
        return own;
    }
    // A championship over the definition between the selected team and a rival of that strategy.
    CChampionship* Championship(const CChampionshipDef* def, int localStrategy, int rivalStrategy)
    {
        m_rival = Team(rivalStrategy);
        m_championship = std::make_unique<CChampionship>(def);
        Profile::TProfileInfo local;
        local.teamName = "Harbour Rovers";
        Profile::TProfileInfo rival;
        rival.teamName = "Quarry Athletic";
        m_championship->SetLocalSide(Selected(localStrategy), local);
        m_championship->SetVisitorSide(m_rival.get(), rival);
        return m_championship.get();
    }
    CMatchStatistics* Open(CChampionship* championship)
    {
        CMatchStatistics* screen = CMatchStatistics::Open(championship);
        // Past the entry slide, which holds the input.
        Step(60);
        return screen;
    }
    std::string Text(CMatchStatistics* screen, const char* member) const
    {
        CShadowLabel* label = screen != nullptr ? screen->GetLabel(member) : nullptr;
        return label != nullptr ? label->getString() : std::string("<no label>");
    }
    static bool Visible(kengine::Node* node) { return node != nullptr && node->isVisible(); }

    std::unique_ptr<CTeamData> m_rival;
    std::unique_ptr<CChampionship> m_championship;
};
