// A thousand local commands through the command manager, one frame each, with the autosaves
// they trigger (every tenth asks for a save, and game time passes a second a frame), against a
// baseline making the same changes and the same saves directly.
#include "logic/GameCmdMgr.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
const int kCommands = 1000;
long g_value = 0;

class CAddCmd : public CGameCommand
{
public:
    void DoExecute() override
    {
        ++g_value;
        CGameCommand::DoExecute();
    }
};

// Saves answer at once, as the local-only save of the game does within its frame.
class CInstantHost : public CGameCmdMgr::ISaveHost
{
public:
    bool IsLoggedIn() const override { return true; }
    bool IsSaveAllowed() const override { return true; }
    CVexaLatentResult* SaveGameData(bool) override
    {
        ++saves;
        m_result.End();
        m_result.Init();
        m_result.Resolve(true);
        lastSave = now;
        return &m_result;
    }
    float GetLastSaveTime() const override { return lastSave; }
    float GetGameTime() const override { return now; }

    float now = 0.0f;
    float lastSave = 0.0f;
    long saves = 0;

private:
    CVexaLatentResult m_result;
};
} // namespace

static void BM_CommandsThroughManager(benchmark::State& state)
{
    for (auto _ : state)
    {
        CInstantHost host;
        CGameCmdMgr mgr;
        CGameCmdMgr::TInitInfo info;
        info.host = &host;
        mgr.Init(info);
        mgr.Start();
        for (int i = 0; i < kCommands; ++i)
        {
            CGameCommand::TInitInfoBase cmdInfo;
            cmdInfo.saveMode = i % 10 == 9 ? 1 : 0;
            mgr.RunCommand<CAddCmd>(cmdInfo);
            host.now += 1.0f;
            mgr.Update();
        }
        benchmark::DoNotOptimize(host.saves);
    }
    state.SetItemsProcessed(state.iterations() * kCommands);
}
BENCHMARK(BM_CommandsThroughManager);

static void BM_DirectChangesBaseline(benchmark::State& state)
{
    for (auto _ : state)
    {
        CInstantHost host;
        for (int i = 0; i < kCommands; ++i)
        {
            ++g_value;
            host.now += 1.0f;
            if (i % 10 == 9)
                host.SaveGameData(false);
        }
        benchmark::DoNotOptimize(host.saves);
    }
    state.SetItemsProcessed(state.iterations() * kCommands);
}
BENCHMARK(BM_DirectChangesBaseline);
