// The sound manager over the engine's audio recorder: preloads, the flood limit, counted
// looping effects, the background track and its queue, fades and the two switches.
#include "MediaTestSupport.h"
#include "support/LogCapture.h"

#include <kengine/AudioEngine.h>
#include <kengine/Director.h>

#include <string>

namespace
{
using testsupport::LogCapture;

// Runs a real sound manager against the engine's audio module, which records events instead of
// being heard. The manager starts after the media support and ends before it, because Init
// registers its effects with the resource manager.
class Sound : public mediatest::MediaTest
{
protected:
    void SetUp() override
    {
        MediaTest::SetUp();
        ASSERT_TRUE(sound.Init());
    }
    void TearDown() override
    {
        sound.End();
        MediaTest::TearDown();
    }
    static kengine::AudioEngine* audio() { return kengine::AudioEngine::getInstance(); }
    // Effects are .wav files and background tracks .ogg files in the same folder, so one name can
    // exist as both. These helpers give the full path that the audio module records.
    static std::string Fx(const std::string& name) { return Full("sound/" + name + ".wav"); }
    static std::string Track(const std::string& name) { return Full("sound/" + name + ".ogg"); }

    CSoundMgr sound;
};

TEST_F(Sound, InitPreloadsEveryEffectInOrderAsSoundResources)
{
    const auto& names = CSoundMgr::GetEffectNames();
    ASSERT_EQ(names.size(), 59u);
    EXPECT_STREQ(names.front(), "FX_CONSTRUCTION");
    EXPECT_STREQ(names[17], "Player_change");
    EXPECT_STREQ(names.back(), "FX_STAR_3");
    std::vector<std::string> preloaded;
    // Only preload events are kept, so other events recorded during Init do not disturb the count
    // or the order.
    for (const kengine::AudioEvent& e : audio()->events())
        if (e.kind == kengine::AudioEvent::PreloadEffect)
            preloaded.push_back(e.path);
    ASSERT_EQ(preloaded.size(), 59u);
    EXPECT_EQ(preloaded.front(), Fx("FX_CONSTRUCTION"));
    EXPECT_EQ(preloaded.back(), Fx("FX_STAR_3"));
    EXPECT_EQ(resources.GetNumResources(CResource::eSound), 59u);
    // The resource is registered under the bare effect name, without the folder and extension that
    // the audio module sees.
    CResource* tab = resources.GetResource("FX_TAB", CResource::eSound);
    ASSERT_NE(tab, nullptr);
    EXPECT_TRUE(tab->IsLoaded());
    // A purge does not take preloaded effects out of the audio module.
    resources.UnloadResources();
    EXPECT_TRUE(audio()->isEffectPreloaded(Fx("FX_TAB")));
}

TEST_F(Sound, AtMostThreeStartsOfOneEffectPerWindow)
{
    sound.Update(0.0f); // the first update opens a window of 0.5 s
    unsigned int ids[4];
    // The first three starts get an id and the fourth is refused, since the limit is three per
    // effect and window.
    for (unsigned int& id : ids)
        id = sound.PlayEffectSound(CSoundMgr::FX_TAB, false);
    EXPECT_NE(ids[0], CSoundMgr::INVALID_SOUND_ID);
    EXPECT_NE(ids[2], CSoundMgr::INVALID_SOUND_ID);
    EXPECT_EQ(ids[3], CSoundMgr::INVALID_SOUND_ID);
    // The failure value has all bits set, so 0 must not be taken for a failed start.
    EXPECT_EQ(CSoundMgr::INVALID_SOUND_ID, 0xFFFFFFFFu);
    EXPECT_NE(sound.PlayEffectSound(CSoundMgr::FX_DING, false), CSoundMgr::INVALID_SOUND_ID) << "per name";
    EXPECT_EQ(audio()->effectPath(ids[0]), Fx("FX_TAB"));
    // Only 0.25 s of the 0.5 s window have passed, so the effect is still refused; the next 0.25 s
    // complete the window and clear the count. Both values are exact in binary, so the sum is
    // exactly 0.5.
    sound.Update(0.25f);
    EXPECT_EQ(sound.PlayEffectSound(CSoundMgr::FX_TAB, false), CSoundMgr::INVALID_SOUND_ID);
    sound.Update(0.25f);
    EXPECT_NE(sound.PlayEffectSound(CSoundMgr::FX_TAB, false), CSoundMgr::INVALID_SOUND_ID) << "a new window";
}

TEST_F(Sound, LoopingEffectIsSharedAndStopsAtItsLastUse)
{
    // The second start of a looping effect returns the running id and raises its use count to 2.
    // Each start therefore needs its own StopEffect: the first brings the count to 1, the second
    // to 0, and only then does the sound end.
    const unsigned int first = sound.PlayEffectSound(CSoundMgr::FX_MATCH_AMBIENTLOOP, true);
    const unsigned int second = sound.PlayEffectSound(CSoundMgr::FX_MATCH_AMBIENTLOOP, true);
    EXPECT_EQ(first, second);
    EXPECT_EQ(audio()->playingEffects().size(), 1u);
    sound.StopEffect(first);
    EXPECT_TRUE(audio()->isEffectPlaying(first));
    sound.StopEffect(first);
    EXPECT_FALSE(audio()->isEffectPlaying(first));
    EXPECT_EQ(sound.GetNumLooping(), 0u);

    LogCapture log;
    // The id was forgotten with its last use, so one stop too many is logged and otherwise
    // ignored.
    sound.StopEffect(first);
    EXPECT_TRUE(log.Contains("SoungMgr::StopEffect"));
    EXPECT_TRUE(log.Contains("not found"));
}

// Switching effects off must not leave a looping effect running that nothing can stop.
TEST_F(Sound, EffectsOffStopsEveryEffectAndStoppingIsNeverGated)
{
    const unsigned int loop = sound.PlayEffectSound(CSoundMgr::FX_OPENCARDS_IDLE, true);
    const unsigned int shot = sound.PlayEffectSound(CSoundMgr::FX_TAB, false);
    // Switching off does three things: it stops what plays, sets the effects volume to 0 and
    // clears the director's flag. New starts then return the invalid id, for looping effects as
    // well.
    sound.EnableSound(false);
    EXPECT_FALSE(audio()->isEffectPlaying(loop));
    EXPECT_FALSE(audio()->isEffectPlaying(shot));
    EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), 0.0f);
    EXPECT_FALSE(kengine::Director::getInstance()->isSoundEnabled());
    EXPECT_EQ(sound.PlayEffectSound(CSoundMgr::FX_TAB, false), CSoundMgr::INVALID_SOUND_ID);
    EXPECT_EQ(sound.PlayEffectSound(CSoundMgr::FX_OPENCARDS_IDLE, true), CSoundMgr::INVALID_SOUND_ID);

    sound.EnableSound(true);
    const unsigned int again = sound.PlayEffectSound(CSoundMgr::FX_OPENCARDS_IDLE, true);
    EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), 1.0f);
    EXPECT_TRUE(kengine::Director::getInstance()->isSoundEnabled());
    // The switch goes off between play and stop: the stop still reaches the audio module.
    sound.EnableMusic(false);
    sound.StopEffect(again);
    EXPECT_FALSE(audio()->isEffectPlaying(again));
}

TEST_F(Sound, StopAllEffectsAlwaysReachesTheAudioModule)
{
    const unsigned int id = sound.PlayEffectSound(CSoundMgr::FX_STADIUM, true);
    sound.StopAllEffects();
    EXPECT_FALSE(audio()->isEffectPlaying(id));
    // The manager's own lists must be emptied together with the audio module. A leftover entry for
    // a looping effect would make the next start count up a sound that no longer plays.
    EXPECT_EQ(sound.GetNumLooping(), 0u);
    EXPECT_EQ(sound.GetNumOneShots(), 0u);
}

TEST_F(Sound, BackgroundTrackIsNotRestartedAndWaitsForTheMusicSwitch)
{
    sound.PlayBackground(CSoundMgr::MUS_01, true, false);
    EXPECT_EQ(audio()->getCurrentMusic(), Track("MUS_001"));
    // The events are cleared so that an empty list proves that the second call did not reach the
    // audio module at all.
    audio()->clearEvents();
    sound.PlayBackground(CSoundMgr::MUS_01, true, false);
    EXPECT_TRUE(audio()->events().empty()) << "the current track is not restarted";

    sound.EnableMusic(false);
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    // With music off the track is only remembered, together with its loop flag. EnableMusic(true)
    // then starts it, which is why MUS_002 plays and loops below without another PlayBackground.
    sound.PlayBackground(CSoundMgr::MUS_02, true, false);
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    EXPECT_EQ(sound.GetCurrentTrack(), "sound/MUS_002.ogg");
    sound.EnableMusic(true);
    EXPECT_EQ(audio()->getCurrentMusic(), Track("MUS_002"));
    EXPECT_TRUE(audio()->isMusicLooping());
}

TEST_F(Sound, TrackFollowingTheEffectsSwitch)
{
    sound.EnableMusic(false);
    // The last argument ties the track to the effects switch instead of the music switch, so it
    // plays although music is off, and EnableSound stops and restarts it.
    sound.PlayBackground(CSoundMgr::FX_MATCH_AMBIENTLOOP, true, true);
    EXPECT_EQ(audio()->getCurrentMusic(), Track("FX_MATCH_AMBIENTLOOP"));
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    sound.EnableSound(false);
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    sound.EnableSound(true);
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
}

TEST_F(Sound, QueuedTrackStartsWhenTheCurrentOneEndsEvenWithEffectsOff)
{
    // The first track must not loop, because a looping one would never end and the queue would
    // wait forever.
    sound.PlayBackground(CSoundMgr::MUS_04, false, false);
    sound.QueueBackground(CSoundMgr::MUS_01, true, false);
    sound.Update(0.1f);
    EXPECT_EQ(audio()->getCurrentMusic(), Track("MUS_004")) << "still playing";
    sound.EnableSound(false);
    // Imitates the track reaching its end. The manager notices this only in the next Update, which
    // starts the queued track and empties the queue.
    audio()->finishBackgroundMusic();
    sound.Update(0.1f);
    EXPECT_EQ(sound.GetQueuedTrack(), "");
    EXPECT_EQ(audio()->getCurrentMusic(), Track("MUS_001"));
    EXPECT_TRUE(audio()->isMusicLooping());
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
}

TEST_F(Sound, QueuedTrackWaitsWhileMusicIsOff)
{
    sound.PlayBackground(CSoundMgr::MUS_04, false, false);
    sound.QueueBackground(CSoundMgr::MUS_01, true, false);
    sound.EnableMusic(false);
    sound.Update(0.1f);
    // Updates while music is off must neither start the queued track nor lose it, however often
    // they run.
    sound.Update(0.1f);
    EXPECT_EQ(sound.GetQueuedTrack(), "MUS_001");
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    // Clears the remembered track but not the queue. Without it EnableMusic(true) would start
    // MUS_004 again, and the queued track would have to go on waiting.
    sound.StopBackground();
    sound.EnableMusic(true);
    sound.Update(0.1f);
    EXPECT_EQ(sound.GetQueuedTrack(), "");
    EXPECT_EQ(audio()->getCurrentMusic(), Track("MUS_001"));
}

// One fade: its length, the state of the effects switch, the time per Update, the number of
// updates that must still find it running, and the volume expected once it is over.
struct FadeCase
{
    const char* label;
    float seconds;
    bool effectsOn;
    float step;
    int stepsBeforeStop;
    float volumeAfter;
};

// A fade of 2 s in steps of 0.5 s is still running after three updates, at 1.5 s, and ends in the
// fourth. A length of zero or less ends within the call. Afterwards the volume goes back to what
// the switch asks for: 1 with effects on, 0 with effects off.
const FadeCase kFades[] = {
    {"TwoSecondsEffectsOn", 2.0f, true, 0.5f, 3, 1.0f},
    {"TwoSecondsEffectsOff", 2.0f, false, 0.5f, 3, 0.0f},
    {"ZeroSecondsStopsAtOnce", 0.0f, true, 0.5f, 0, 1.0f},
    {"NegativeSecondsStopAtOnce", -1.0f, true, 0.5f, 0, 1.0f},
};

class SoundFade : public Sound, public ::testing::WithParamInterface<FadeCase>
{
};

TEST_P(SoundFade, StopsEveryEffectWhenTheVolumeReachesZero)
{
    const FadeCase& c = GetParam();
    const unsigned int id = sound.PlayEffectSound(CSoundMgr::FX_APPLAUSE, true);
    // Switching off has to come after the start, as an effect started later would be refused and
    // give no usable id.
    if (!c.effectsOn)
        sound.EnableSound(false);
    sound.FadeOutAllEffects(c.seconds);
    for (int i = 0; i < c.stepsBeforeStop; ++i)
    {
        sound.Update(c.step);
        EXPECT_TRUE(sound.IsFading()) << "step " << i;
        EXPECT_LT(audio()->getEffectsVolume(), 1.0f);
    }
    // The immediate cases get no Update at all, so the checks below prove that the call itself
    // stopped the effects.
    if (c.stepsBeforeStop > 0)
        sound.Update(c.step);
    EXPECT_FALSE(sound.IsFading());
    EXPECT_FALSE(audio()->isEffectPlaying(id));
    EXPECT_TRUE(audio()->playingEffects().empty());
    EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), c.volumeAfter);
}

INSTANTIATE_TEST_SUITE_P(Fades, SoundFade, ::testing::ValuesIn(kFades),
                         [](const ::testing::TestParamInfo<FadeCase>& info)
                         { return std::string(info.param.label); });

TEST_F(Sound, PauseStopsEffectsAndPausesMusicResumeResumesIt)
{
    sound.PlayBackground(CSoundMgr::MUS_01, true, false);
    const unsigned int id = sound.PlayEffectSound(CSoundMgr::FX_BOO, true);
    // Effects are stopped for good, while the music is only paused so that it can go on after the
    // resume.
    sound.OnGamePaused();
    EXPECT_FALSE(audio()->isEffectPlaying(id));
    EXPECT_TRUE(audio()->isMusicPaused());
    sound.OnGameResumed();
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    sound.StopBackground();
    EXPECT_EQ(sound.GetCurrentTrack(), "");
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
}

TEST_F(Sound, PauseAndResumeOfOneEffectPassThrough)
{
    const unsigned int id = sound.PlayEffectSound(CSoundMgr::FX_OPENCARDS, false);
    sound.PauseEffectSound(id);
    EXPECT_TRUE(audio()->isEffectPaused(id));
    sound.ResumeEffectSound(id);
    EXPECT_FALSE(audio()->isEffectPaused(id));
    // This id is the engine's hash of the name and has nothing to do with the id that a started
    // effect returns.
    EXPECT_EQ(CSoundMgr::GetSoundId("FX_TAB"), kengine::AudioEngine::hashName("FX_TAB"));
}

TEST_F(Sound, EndShutsTheModuleDown)
{
    sound.PlayBackground(CSoundMgr::MUS_03, true, false);
    sound.PlayEffectSound(CSoundMgr::FX_PAG, true);
    sound.End();
    EXPECT_EQ(sound.GetNumLooping(), 0u);
    EXPECT_TRUE(audio()->playingEffects().empty());
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    // The End event must be the last one, after the music and the effects have been stopped.
    // TearDown calls End once more, so a second call has to be harmless.
    EXPECT_EQ(audio()->events().back().kind, kengine::AudioEvent::End);
}
} // namespace
