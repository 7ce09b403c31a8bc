// The game's one gateway to the engine's audio module: preloaded effects, one-shot effects with
// a flood limit, looping effects shared and counted by name, the background track and its
// queue, fades, and the player's music and effects switches.
#pragma once

#include <memory>
#include <string>
#include <vector>

class CResource;

// Record of a started effect. In m_looping it counts the callers sharing one sound; in m_oneShots
// it is just a mark for the flood limit, and uses stays at 1.
struct TSoundRef
{
    std::string name; // without folder or extension
    int uses = 1;
    unsigned int id = 0;
};

class CSoundMgr
{
public:
    // The cast of -1 wraps to the largest unsigned value, so 0 is not treated as a failure.
    static constexpr unsigned int INVALID_SOUND_ID = static_cast<unsigned int>(-1);
    static const char* const EXTENSION_FX; // ".wav"
    static const char* const EXTENSION_BG; // ".ogg"

    static const char* const MUS_01;
    static const char* const MUS_02;
    static const char* const MUS_03;
    static const char* const MUS_04;
    static const char* const FX_MATCH_AMBIENTLOOP;
    static const char* const FX_CONSTRUCTION;
    static const char* const FX_DEMOLITION;
    static const char* const FX_STADIUM;
    static const char* const FX_IN;
    static const char* const FX_OUT;
    static const char* const FX_BUTTON_001;
    static const char* const FX_TAB;
    static const char* const FX_DIAMONDS_001;
    static const char* const FX_DIAMONDS_002;
    static const char* const FX_PAG;
    static const char* const FX_BOOSTER_IN;
    static const char* const FX_OPENCARDS;
    static const char* const FX_OPENCARDS_END;
    static const char* const FX_BOOSTER_OUT;
    static const char* const FX_CARDFLOW;
    static const char* const FX_CARDTHROW;
    static const char* const FX_BUY_CARD;
    static const char* const PLAYER_CHANGE_FX;
    static const char* const FX_TUTO_GREEN_BOX;
    static const char* const FX_MATCH_GOAL;
    static const char* const FX_MATCH_NEARGOAL;
    static const char* const FX_MATCH_ANGRY;
    static const char* const FX_BOO;
    static const char* const FX_APPLAUSE;
    static const char* const FX_MATCH_MEG;
    static const char* const FX_MATCH_GENWHISTLE;
    static const char* const FX_MATCH_ENDWHISTLE;
    static const char* const FX_MATCH_GOOFF;
    static const char* const FX_MATCH_GODEF;
    static const char* const FX_MATCH_GONORMAL;
    static const char* const FX_MATCH_CARDBATTLE_001;
    static const char* const FX_MATCH_CARDBATTLE_002;
    static const char* const FX_MATCH_CARDBATTLE_003;
    static const char* const FX_MATCH_CARDSKILLS;
    static const char* const FX_MATCH_COUNTER;
    static const char* const FX_MATCH_CARDBATTLE_WIN;
    static const char* const FX_MATCH_CARDBATTLE_LOSE;
    static const char* const FX_MATCH_TIMEOUT_1;
    static const char* const FX_MATCH_TIMEOUT_2;
    static const char* const FX_QUEST_COLLECT;
    static const char* const FX_BALL_KICK;
    static const char* const FX_DING;
    static const char* const FX_LEVELUP;
    static const char* const FX_REWARD;
    static const char* const FX_ENERGYDRINK;
    static const char* const FX_SUITCASE;
    static const char* const FX_SUITCASE_PRIZE;
    static const char* const FX_SUITCASE_OTHERS;
    static const char* const FX_LEAGUE_END_GOOD;
    static const char* const FX_LEAGUE_END_BAD;
    static const char* const FX_LEAGUE_PRIZE;
    static const char* const FX_LEAGUE_POINTS_NEG;
    static const char* const FX_LEAGUE_POINTS_POS;
    static const char* const FX_OPENCARDS_IDLE;
    static const char* const FX_OPENCARDS_FALL;
    static const char* const FX_OPENCARDS_FLASH;
    static const char* const FX_STAR_1;
    static const char* const FX_STAR_2;
    static const char* const FX_STAR_3;

    // The 59 effects in the order they are preloaded.
    static const std::vector<const char*>& GetEffectNames();

    // Creates nothing: null until a CSoundMgr has been constructed, and null again after the
    // current one is destroyed.
    static CSoundMgr* GetInstance() { return ms_pInstance; }

    CSoundMgr();
    virtual ~CSoundMgr();
    CSoundMgr(const CSoundMgr&) = delete;
    CSoundMgr& operator=(const CSoundMgr&) = delete;

    // Can be called again to start over. It turns both switches on, so a player's saved settings
    // have to be applied after it.
    bool Init();
    // Repeated calls are harmless to the audio module, which is shut down only if Init ran since
    // the last End.
    void End();

    void PreloadEffects();
    // Preloads the effect file of the resource's name and marks the resource loaded.
    void PreloadSoundEntity(CResource* resource, bool async);

    // The audio module's id, or INVALID_SOUND_ID when nothing was started.
    unsigned int PlayEffectSound(const std::string& name, bool loop);
    // Releases one use of a looping effect; the last use stops it.
    void StopEffect(unsigned int id);
    void PauseEffectSound(unsigned int id);
    void ResumeEffectSound(unsigned int id);
    void StopAllEffects();
    // Seconds of 0 or less stop the effects at once.
    void FadeOutAllEffects(float seconds);

    // With followEffects the track may also play while only the effects switch is on, and it stops
    // when that switch goes off.
    void PlayBackground(const std::string& name, bool loop, bool followEffects);
    void PreloadBackground(const std::string& name);
    void QueueBackground(const std::string& name, bool loop, bool flag);
    void StopBackground();

    // Turning music on starts the remembered track, if there is one.
    void EnableMusic(bool on);
    // Turning effects off also stops running loops and ends a fade; turning them on does not bring
    // those loops back.
    void EnableSound(bool on);
    bool IsMusicEnabled() const { return m_bMusicOn; }
    bool IsSoundEnabled() const { return m_bEffectsOn; }

    void OnGamePaused();
    void OnGameResumed();

    // Hashes the name as given, adding no folder or extension, and needs no instance.
    static unsigned int GetSoundId(const std::string& name);

    // Takes the seconds since the last call. Fades, the one-shot window and the queue move only
    // here, so without it a name stays refused after three starts.
    void Update(float dt);

    // A path with folder and extension, unlike GetQueuedTrack, which gives the bare name. It can
    // be set while music is off, so it does not prove that anything is playing.
    const std::string& GetCurrentTrack() const { return m_strCurrentTrack; }
    const std::string& GetQueuedTrack() const { return m_strQueuedName; }
    bool IsFading() const { return m_bFading; }
    // Counts starts in the current window, not sounds still being heard.
    size_t GetNumOneShots() const { return m_oneShots.size(); }
    size_t GetNumLooping() const { return m_looping.size(); }

private:
    static std::string _EffectPath(const std::string& name);
    static std::string _TrackPath(const std::string& name);
    void _StartCurrentTrack(bool loop);

    // Emptied by Update at the end of each window, and whenever all effects are stopped.
    std::vector<std::unique_ptr<TSoundRef>> m_oneShots;
    // Holds at most one entry per name, since a repeated request raises the uses of the existing
    // one.
    std::vector<std::unique_ptr<TSoundRef>> m_looping;
    // Empty when nothing waits; Update tests this to decide whether there is a track to start.
    std::string m_strQueuedName;
    bool m_bQueuedLoop = false;
    bool m_bQueuedFlag = false;
    // Empty when no track is chosen. It is kept while the switches are off, so that the track can
    // be started again.
    std::string m_strCurrentTrack;
    float m_fWindowLength = 0.5f;
    // Counts down in seconds. It begins at 0, so the first Update opens a full window.
    float m_fWindowTimer = 0.0f;
    // Runs from 1 down to 0 during a fade and is sent to the engine after each step.
    float m_fFadeVolume = 1.0f;
    float m_fFadeRate = 0.0f;
    bool m_bFading = false;
    bool m_bEffectsOn = true;
    bool m_bMusicOn = true;
    bool m_bQueued = false;
    // Makes EnableSound stop and start the current track along with the effects.
    bool m_bCurrentFollowsEffects = false;
    // Tells End whether there is an audio session to shut down.
    bool m_bInitialised = false;

    static CSoundMgr* ms_pInstance;
};
