// A new game on the local emulated backend's own entities, so the nick command's save lands; the
// player's nick is "Zorvan", never changed.
#pragma once

#include "ScreenDataTest.h"

#include "data/MainData.h"

namespace datatest
{
class NickGameTest : public ScreenDataTest
{
protected:
    void SetUp() override
    {
        ScreenDataTest::SetUp();
        UseLocalBackend(m_store, [] { return Now(); });
        ASSERT_TRUE(Succeeds(m_mgr->CreateNewGameData("international03")));
        m_mgr->GetMainData()->SetNick("Zorvan", false);
    }
    void TearDown() override
    {
        m_screen.Stop();
        ReleaseLocalBackend();
        ScreenDataTest::TearDown();
    }

    MemoryStore m_store;
};
} // namespace datatest
