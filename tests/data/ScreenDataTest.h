// What the screen tests over a game's data share: a new game over the player fixture (the city
// fixture's tables laid over it), the command manager with a save host whose saves succeed or
// fail as the test says, English texts and a test screen with a running main scene.
#pragma once

#include "CityTestSupport.h"

#include "logic/GameCmdMgr.h"
#include "logic/OffersMgr.h"
#include "support/TestScreen.h"
#include "system/LocalizationMgr.h"
#include "view/gui/GameScene.h"

#include "kengine/TestDriver.h"

#include <cstdint>
#include <memory>

namespace datatest
{
// Saves for the command manager: answered on the next frame, with the outcome the test set.
class CScreenSaveHost : public CGameCmdMgr::ISaveHost
{
public:
    bool IsLoggedIn() const override { return true; }
    bool IsSaveAllowed() const override { return true; }
    CVexaLatentResult* SaveGameData(bool) override
    {
        ++saves;
        m_pending = std::make_unique<CVexaLatentResult>();
        m_pending->Init();
        return m_pending.get();
    }
    float GetLastSaveTime() const override { return 0.0f; }
    float GetGameTime() const override { return 0.0f; }

    void Answer()
    {
        if (m_pending != nullptr && m_pending->IsPending())
            m_pending->Resolve(succeed, succeed ? 0 : 500);
    }

    bool succeed = true;
    int saves = 0;

private:
    std::unique_ptr<CVexaLatentResult> m_pending;
};

class ScreenDataTest : public CityDataTest
{
protected:
    void SetUp() override
    {
        CityDataTest::SetUp();
        CGameCmdMgr::TInitInfo commands;
        commands.host = &m_saves;
        ASSERT_TRUE(m_commands.Init(commands));
        m_commands.Start();
        ASSERT_TRUE(m_screen.Start());
        m_localization.InitWithLanguageSetting(CLocalizationMgr::eLangEnglish);
        CLocalizationMgr::SetInstance(&m_localization);
        m_scene = m_screen.StartMainScene();
        ASSERT_NE(m_scene, nullptr);
        Step(2);
    }
    void TearDown() override
    {
        m_screen.Stop();
        CLocalizationMgr::SetInstance(nullptr);
        m_commands.End();
        CityDataTest::TearDown();
    }

    // Frames of the engine; on each the backend, the saves and the command manager answer.
    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            kengine::TestDriver::step(1, kengine::TestDriver::kFrameStep);
            Frames(1);
            m_saves.Answer();
            m_commands.Update();
        }
    }
    std::string Localized(const char* id) const { return m_localization.Localize(id); }
    template <class T> T* Top() const { return dynamic_cast<T*>(m_scene->GetCurrentLayer()); }
    // The starter-pack offer the game adds at load, without an end; null when the offers cannot
    // be loaded.
    const COffersMgr::SOffer* AddStarterOffer()
    {
        // The offers as a game load leaves them (a universe change loads them too).
        if (m_mgr->GetOffersMgr() == nullptr && !Settle(m_mgr->ChangeUniverse(m_mgr->GetUniverse())))
            return nullptr;
        COffersMgr* offers = m_mgr->GetOffersMgr();
        if (offers == nullptr)
            return nullptr;
        COffersMgr::SOffer starter;
        starter.itemId = kStarterPack;
        starter.offerPrice = 90;
        starter.endTime = INT32_MAX;
        offers->AddOffer(starter);
        return offers->GetOfferForItem(kStarterPack);
    }
    static constexpr int kStarterPack = 5450;

    CScreenSaveHost m_saves;
    CGameCmdMgr m_commands;
    CLocalizationMgr m_localization;
    testsupport::CTestScreen m_screen;
    CGameScene* m_scene = nullptr;
};
} // namespace datatest
