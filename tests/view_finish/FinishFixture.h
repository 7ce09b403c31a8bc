// The match finish screen over a real match: the city suite's new game (player, city, the
// championship manager with its match manager, a command manager whose saves answer at once), a
// championship of the type a test chooses between the player's team and a copy of it, and the
// layout screen with English texts and one running main scene. PlayedMatch prepares, starts and
// skips the championship's match to its end; the finish screen reads it from the match manager.
#pragma once

#include "CityTestSupport.h"

#include "data/CardData.h"
#include "data/ChampionshipData.h"
#include "data/ChampionshipMgrData.h"
#include "data/MatchMgrData.h"
#include "data/TeamData.h"
#include "logic/Championship.h"
#include "logic/ChampionshipMgr.h"
#include "logic/GameCmdMgr.h"
#include "logic/GamePlayer.h"
#include "logic/GameWorld.h"
#include "logic/MatchMgr.h"
#include "logic/TeamPlayer.h"
#include "logic/match/Match.h"
#include "support/TestScreen.h"
#include "system/LocalizationMgr.h"
#include "system/core/GameTimeMgr.h"
#include "view/gui/GameMainScene.h"
#include "view/gui/GenericLoader.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/CustomButton.h"
#include "view/gui/Labels.h"
#include "view/gui/ScrollList.h"
#include "view/screens/finish/FinishSlots.h"
#include "view/screens/finish/MatchFinish.h"
#include "view/screens/progress/OpportunityPopup.h"

#include "kengine/AudioEngine.h"
#include "kengine/Director.h"
#include "kengine/Sprite.h"
#include "kengine/TestDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace finishtest
{
class CTypedChampionshipDef : public CChampionshipDef
{
public:
    explicit CTypedChampionshipDef(int type) : m_type(type) {}
    int GetType() const override { return m_type; }
    void SetType(int type) { m_type = type; }

private:
    int m_type;
};

// Saves answer at once and succeed.
class CInstantSaveHost : public CGameCmdMgr::ISaveHost
{
public:
    bool IsLoggedIn() const override { return true; }
    bool IsSaveAllowed() const override { return true; }
    CVexaLatentResult* SaveGameData(bool) override
    {
        m_save.End();
        m_save.Init();
        m_save.Resolve(true, 0);
        return &m_save;
    }
    float GetLastSaveTime() const override { return GetGameTime(); }

private:
    CVexaLatentResult m_save;
};

class FinishScreenTest : public datatest::CityDataTest
{
protected:
    static constexpr float kFrame = kengine::TestDriver::kFrameStep;

    // The sample match events, so that a played match has goals, incidents and experience.
    std::map<std::string, std::string> ExtraTables() const override
    {
        std::ifstream file(std::string(KESTROVA_SOURCE_DIR) + "/assets/common/content/design/MatchEventDefs.json");
        std::stringstream text;
        text << file.rdbuf();
        return {{"MatchEventDefs.json", text.str()}};
    }

    void SetUp() override
    {
        datatest::CityDataTest::SetUp();
        m_clock.Init(CVexaTimeMgr::TInitInfo());
        m_clock.Start();
        CGameCmdMgr::TInitInfo commands;
        commands.host = &m_host;
        m_commands.Init(commands);
        m_commands.Start();
        NewCity();
        m_world = std::make_unique<CGameWorld>();
        ASSERT_TRUE(m_world->Init(CGameObject::TInitInfoBase(nullptr, m_mgr->GetGameWorldData())));
        m_champs = CChampionshipMgr::GetInstance();
        ASSERT_NE(m_champs, nullptr);
        m_team = Player().GetSelectedTeam();
        ASSERT_NE(m_team, nullptr);
        MakeRival();
        m_championship.Init(CGameObject::TInitInfoBase(&m_def, &m_data));
        Profile::TProfileInfo home;
        home.teamName = "Brisamar Atletico";
        home.shieldItems[0].itemId = 7;
        Profile::TProfileInfo away;
        away.teamName = "Ventisca United";
        away.shieldItems[0].itemId = 9;
        m_championship.SetLocalSide(m_team, home);
        m_championship.SetVisitorSide(m_rival.get(), away);

        m_screen.PrepareView();
        m_baseline = kengine::Object::liveObjectCount();
        ASSERT_TRUE(m_screen.InitManagers());
        m_localization.InitWithLanguageSetting(CLocalizationMgr::eLangEnglish);
        CLocalizationMgr::SetInstance(&m_localization);
        kengine::AudioEngine::getInstance()->clearEvents();
        m_scene = m_screen.StartMainScene();
        kengine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("GUI/Gui_match.plist");
        Step(2);
    }
    void TearDown() override
    {
        m_screen.Stop();
        EXPECT_EQ(kengine::Object::liveObjectCount(), m_baseline) << "an engine object outlived the test";
        CLocalizationMgr::SetInstance(nullptr);
        m_championship.End();
        m_world.reset();
        m_commands.End();
        m_clock.End();
        m_rival.reset();
        datatest::CityDataTest::TearDown();
    }

    // A transient rival lined up like the player's team.
    void MakeRival()
    {
        m_rival = std::make_unique<CTeamData>();
        CTeamData::TTeamInitInfo info;
        info.transient = true;
        info.userID = 77;
        ASSERT_TRUE(m_rival->Init(info));
        for (const auto& slot : m_team->GetLineUp())
            if (slot.second != nullptr)
            {
                auto card = std::make_unique<CCardData>();
                card->Init(CCardData::TCDInitInfo(slot.second->GetDefID(), true, false));
                m_rival->LineUpCard(card.get(), slot.first, false);
                m_rivalCards.push_back(std::move(card));
            }
        m_rival->ChangeTacticConfig(m_team->GetFormation(), m_team->GetStrategy());
    }

    // One frame of the game: the commands are answered, the clock runs the match, the engine
    // draws the screens.
    void Frame()
    {
        m_commands.Update();
        m_clock.Update(kFrame);
        kengine::TestDriver::step(1, kFrame);
    }
    void Step(int frames)
    {
        for (int i = 0; i < frames; ++i)
            Frame();
    }
    void Seconds(float seconds) { Step(static_cast<int>(seconds / kFrame) + 1); }
    bool Settle(CVexaLatentObject* result, int frames = 20)
    {
        for (int i = 0; i < frames && result->IsPending(); ++i)
            Frame();
        return !result->IsPending();
    }

    // The championship's match, of the competition type, prepared, started, skipped to its end
    // and applied; null when a step failed. The hook sees the prepared match before kick-off.
    CMatch* PlayedMatch(int type, const std::function<void(CMatch&)>& beforeKickOff = {})
    {
        m_def.SetType(type);
        if (type == CChampionshipDef::eTypeLeague)
        {
            // A league's match waits in the register under the league's current match.
            CMatchData::TMatchInitInfo info;
            info.localTeam = m_team;
            info.visitorTeam = m_rival.get();
            m_champs->SetCurrentLeagueMatchUID(City().GetChampionshipMgrData()->GetMatchMgrData()->InstanceNewMatch(info));
        }
        TVexaLatentResult<CMatch*>* prepared = m_champs->PrepareMatch(&m_championship, false);
        if (!Settle(prepared) || !prepared->IsSucceeded())
            return nullptr;
        if (beforeKickOff)
            beforeKickOff(*prepared->GetResult());
        TVexaLatentResult<CMatch*>* started = m_champs->GetMatchMgr().StartMatch(Match::eMatchSimulated);
        if (!Settle(started) || !started->IsSucceeded())
            return nullptr;
        CMatch* match = started->GetResult();
        match->SkipMatch(true);
        for (int i = 0; i < 20000 && match->IsRunning(); ++i)
            Frame();
        Step(2);
        return match->IsRunning() ? nullptr : match;
    }

    // The finish screen of the championship, pushed on the scene and entered.
    CMatchFinish* OpenFinish()
    {
        CMatchFinish::TMFInitInfo info;
        info.championship = &m_championship;
        CMatchFinish* screen = CBaseCCBLayer::CreateAndInit<CMatchFinish>(nullptr, info);
        if (screen == nullptr)
            return nullptr;
        m_scene->PushLayer(screen, false);
        Step(2);
        return screen;
    }

    // The finish screen once its experience strip has counted up and what opened over it is
    // closed: its continue button is the player's.
    CMatchFinish* OpenFinishReadyToContinue()
    {
        CMatchFinish* screen = OpenFinish();
        if (screen == nullptr)
            return nullptr;
        Seconds(3.0f);
        CloseLayersAbove(screen);
        return screen;
    }

    // The continue button pressed and the screens moved on, past a heal offer.
    void Continue(CMatchFinish* screen)
    {
        screen->OnContinueClicked(nullptr, 0);
        Step(40);
        CloseHealOffer();
    }

    // A card of the player's injured in the match: continuing offers its heal first; closed.
    void CloseHealOffer()
    {
        if (auto* offer = dynamic_cast<COpportunityPopup*>(m_scene->GetCurrentLayer()))
        {
            ASSERT_TRUE(kengine::TestDriver::tap(offer->GetCloseButton()->GetInnerButton()));
            Step(40);
        }
    }
    // Pops whatever opened over the screen (the level-up popup), as the player closes it.
    void CloseLayersAbove(const CSceneLayer* screen)
    {
        for (int i = 0; i < 5 && m_scene->GetCurrentLayer() != screen && m_scene->GetLayerStack().size() > 1; ++i)
        {
            m_scene->PopLayer(nullptr);
            Step(30);
        }
    }

    // The rows of a list as they stand on the screen: top to bottom, or left to right.
    static std::vector<CBaseCCBSlot*> Rows(CGenericScrollList* list)
    {
        std::vector<CBaseCCBSlot*> rows;
        CScrollList* scroll = list != nullptr ? list->GetScrollList() : nullptr;
        for (int i = 0; scroll != nullptr && i < scroll->GetNumElements(); ++i)
            rows.push_back(scroll->GetElement(i));
        const bool vertical = list != nullptr && list->GetDirection() == 1;
        std::stable_sort(rows.begin(), rows.end(),
                         [vertical](const CBaseCCBSlot* a, const CBaseCCBSlot* b)
                         {
                             return vertical ? a->getPositionY() > b->getPositionY()
                                             : a->getPositionX() < b->getPositionX();
                         });
        return rows;
    }
    // The layout class of each row, titles as "title:" and their text id's text.
    std::vector<std::string> RowKinds(CGenericScrollList* list) const
    {
        std::vector<std::string> kinds;
        for (CBaseCCBSlot* row : Rows(list))
        {
            std::string kind = row->GetCCBClassName();
            if (auto* title = dynamic_cast<CFinishEventSlotTitle*>(row))
                kind += ":" + (title->GetTitle() != nullptr ? title->GetTitle()->getString() : std::string());
            kinds.push_back(kind);
        }
        return kinds;
    }
    std::string Localized(const char* id) const { return m_localization.Localize(id); }

    // A home (or rival) player of the match.
    static CTeamPlayer* PlayerOf(CMatch& match, bool home, int index = 0)
    {
        const CTeam::TLineUp& lineUp = (home ? match.GetHomeTeam() : match.GetRivalTeam()).GetLineUp();
        auto it = lineUp.begin();
        for (int i = 0; i < index && it != lineUp.end(); ++i)
            ++it;
        return it != lineUp.end() ? it->second : nullptr;
    }

    CInstantSaveHost m_host;
    CGameTimeMgr m_clock;
    CGameCmdMgr m_commands;
    std::unique_ptr<CGameWorld> m_world;
    CChampionshipMgr* m_champs = nullptr;
    CTeamData* m_team = nullptr;
    std::vector<std::unique_ptr<CCardData>> m_rivalCards;
    std::unique_ptr<CTeamData> m_rival;
    CTypedChampionshipDef m_def{CChampionshipDef::eTypeChallenge};
    CChampionshipData m_data;
    CChampionship m_championship;

    testsupport::CTestScreen m_screen;
    CLocalizationMgr m_localization;
    CGameScene* m_scene = nullptr;
    std::size_t m_baseline = 0;
};
} // namespace finishtest
