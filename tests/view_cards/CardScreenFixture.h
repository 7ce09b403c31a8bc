// The card screens that act on the player's own cards: the player suite's new game (logged-in
// user, data manager, player fixture tables, command manager) with its player facade, under the
// layout screen with English texts and one running main scene. The test fails if an engine
// object outlives it.
#pragma once

#include "RuntimeTestSupport.h"

#include "view/gui/BaseCCBLayer.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GameMainScene.h"

#include "data/CardData.h"
#include "logic/GamePlayer.h"
#include "logic/GameWorld.h"
#include "support/MemoryStore.h"
#include "support/TestScreen.h"
#include "system/LocalizationMgr.h"

#include "kengine/AudioEngine.h"
#include "kengine/Director.h"
#include "kengine/TestDriver.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CardScreenTest : public playertest::RuntimeTest
{
protected:
    static constexpr float kFrame = kengine::TestDriver::kFrameStep;

    void SetUp() override
    {
        playertest::RuntimeTest::SetUp();
        CGameDataMgr::TInitInfo data;
        data.store = &m_store;
        ASSERT_TRUE(m_mgr->Init(data));
        m_player = &NewPlayer();
        m_world = std::make_unique<CGameWorld>();
        ASSERT_TRUE(m_world->Init(CGameObject::TInitInfoBase(nullptr, m_mgr->GetGameWorldData())));
        m_facade = m_world->GetPlayer();
        ASSERT_NE(m_facade, nullptr);
        m_screen.PrepareView();
        m_baseline = kengine::Object::liveObjectCount();
        ASSERT_TRUE(m_screen.InitManagers());
        m_localization.InitWithLanguageSetting(CLocalizationMgr::eLangEnglish);
        CLocalizationMgr::SetInstance(&m_localization);
        kengine::AudioEngine::getInstance()->clearEvents();
        m_scene = m_screen.StartMainScene();
        Step(2);
    }
    void TearDown() override
    {
        m_screen.Stop();
        EXPECT_EQ(kengine::Object::liveObjectCount(), m_baseline) << "an engine object outlived the test";
        CLocalizationMgr::SetInstance(nullptr);
        m_world.reset();
        m_facade = nullptr;
        playertest::RuntimeTest::TearDown();
    }
    // A forbidden word and the card upgrade cost table (level 1: 250 basic, 700 bronze).
    std::map<std::string, std::string> ExtraTables() const override
    {
        return {{"Profanity.json", R"([{"lang": "en", "words": ["numpty"]}])"},
                {"CardUpCostDefs.json", R"([{"ID": 8801, "label": "from_1", "curLvl": 1, "costs": [250, 700]}])"}};
    }

    // Frames of the scene, each followed by the command manager's update.
    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            kengine::TestDriver::step(1, kFrame);
            m_cmds.Update();
        }
    }
    // The player's card of the definition with `copies` copies in all.
    CCardData* Owned(int defId, int copies)
    {
        CCardData* card = m_player->GetCard(defId);
        if (card == nullptr)
            card = m_player->AddCard(defId, false);
        while (card != nullptr && card->GetCopyCounter() < copies)
            m_player->AddCard(defId, false);
        return card;
    }
    CCard* RunTime(int defId) const { return m_facade->FindCardByDefID(defId); }
    std::string Localized(const char* id) const { return m_localization.Localize(id); }
    template <class T> T* Top() const { return dynamic_cast<T*>(m_scene->GetCurrentLayer()); }
    static bool Press(CCustomButton* button)
    {
        return button != nullptr && kengine::TestDriver::tap(button->GetInnerButton());
    }
    // Effects played since the set-up, by sound name ("FX_IN" for ".../sound/FX_IN.wav").
    static std::vector<std::string> PlayedSounds()
    {
        std::vector<std::string> names;
        for (const kengine::AudioEvent& event : kengine::AudioEngine::getInstance()->events())
        {
            if (event.kind != kengine::AudioEvent::PlayEffect)
                continue;
            std::string name = event.path.substr(event.path.find_last_of('/') + 1);
            names.push_back(name.substr(0, name.find_last_of('.')));
        }
        return names;
    }

    MemoryStore m_store;
    CGamePlayerData* m_player = nullptr;
    std::unique_ptr<CGameWorld> m_world;
    CGamePlayer* m_facade = nullptr;
    testsupport::CTestScreen m_screen;
    CLocalizationMgr m_localization;
    CGameScene* m_scene = nullptr;
    std::size_t m_baseline = 0;
};
