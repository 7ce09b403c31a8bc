/*
 * Turns bare sound names into file paths and drives the engine's audio module with them, keeping
 * its own record of what was started. An effect start passes the effects switch, then either joins
 * a running loop of the same name or counts against a short window. Background music is held as
 * one current path, which survives a switch being turned off so that turning it on can start the
 * track again. Update has to run regularly, because it moves the fade, empties the window and
 * starts the queued track once no music is playing. Init resets this state and preloads the
 * effects; End stops the sound and shuts the audio module down.
 */
#include "system/SoundMgr.h"

#include "system/ResourceMgr.h"
#include "system/core/VexaLogger.h"

#include <kengine/AudioEngine.h>
#include <kengine/Director.h>
#include <kengine/FileUtils.h>

const char* const CSoundMgr::EXTENSION_FX = ".wav";
const char* const CSoundMgr::EXTENSION_BG = ".ogg";
const char* const CSoundMgr::MUS_01 = "MUS_001";
const char* const CSoundMgr::MUS_02 = "MUS_002";
const char* const CSoundMgr::MUS_03 = "MUS_003";
const char* const CSoundMgr::MUS_04 = "MUS_004";
const char* const CSoundMgr::FX_MATCH_AMBIENTLOOP = "FX_MATCH_AMBIENTLOOP";
const char* const CSoundMgr::FX_CONSTRUCTION = "FX_CONSTRUCTION";
const char* const CSoundMgr::FX_DEMOLITION = "FX_DEMOLITION";
const char* const CSoundMgr::FX_STADIUM = "FX_STADIUM";
const char* const CSoundMgr::FX_IN = "FX_IN";
const char* const CSoundMgr::FX_OUT = "FX_OUT";
const char* const CSoundMgr::FX_BUTTON_001 = "FX_BUTTON_001";
const char* const CSoundMgr::FX_TAB = "FX_TAB";
const char* const CSoundMgr::FX_DIAMONDS_001 = "FX_DIAMONDS_001";
const char* const CSoundMgr::FX_DIAMONDS_002 = "FX_DIAMONDS_002";
const char* const CSoundMgr::FX_PAG = "FX_PAG";
const char* const CSoundMgr::FX_BOOSTER_IN = "FX_BOOSTER_IN";
const char* const CSoundMgr::FX_OPENCARDS = "FX_OPENCARDS";
const char* const CSoundMgr::FX_OPENCARDS_END = "FX_OPENCARDS_END";
const char* const CSoundMgr::FX_BOOSTER_OUT = "FX_BOOSTER_OUT";
const char* const CSoundMgr::FX_CARDFLOW = "FX_CARDFLOW";
const char* const CSoundMgr::FX_CARDTHROW = "FX_CARDTHROW";
const char* const CSoundMgr::FX_BUY_CARD = "FX_BUY_CARD";
const char* const CSoundMgr::PLAYER_CHANGE_FX = "Player_change";
const char* const CSoundMgr::FX_TUTO_GREEN_BOX = "FX_TUTO_GREEN_BOX";
const char* const CSoundMgr::FX_MATCH_GOAL = "FX_MATCH_GOAL";
const char* const CSoundMgr::FX_MATCH_NEARGOAL = "FX_MATCH_NEARGOAL";
const char* const CSoundMgr::FX_MATCH_ANGRY = "FX_MATCH_ANGRY";
const char* const CSoundMgr::FX_BOO = "FX_BOO";
const char* const CSoundMgr::FX_APPLAUSE = "FX_APPLAUSE";
const char* const CSoundMgr::FX_MATCH_MEG = "FX_MATCH_MEG";
const char* const CSoundMgr::FX_MATCH_GENWHISTLE = "FX_MATCH_GENWHISTLE";
const char* const CSoundMgr::FX_MATCH_ENDWHISTLE = "FX_MATCH_ENDWHISTLE";
const char* const CSoundMgr::FX_MATCH_GOOFF = "FX_MATCH_GOOFF";
const char* const CSoundMgr::FX_MATCH_GODEF = "FX_MATCH_GODEF";
const char* const CSoundMgr::FX_MATCH_GONORMAL = "FX_MATCH_GONORMAL";
const char* const CSoundMgr::FX_MATCH_CARDBATTLE_001 = "FX_MATCH_CARDBATTLE_001";
const char* const CSoundMgr::FX_MATCH_CARDBATTLE_002 = "FX_MATCH_CARDBATTLE_002";
const char* const CSoundMgr::FX_MATCH_CARDBATTLE_003 = "FX_MATCH_CARDBATTLE_003";
const char* const CSoundMgr::FX_MATCH_CARDSKILLS = "FX_MATCH_CARDSKILLS";
const char* const CSoundMgr::FX_MATCH_COUNTER = "FX_MATCH_COUNTER";
const char* const CSoundMgr::FX_MATCH_CARDBATTLE_WIN = "FX_MATCH_CARDBATTLE_WIN";
const char* const CSoundMgr::FX_MATCH_CARDBATTLE_LOSE = "FX_MATCH_CARDBATTLE_LOSE";
const char* const CSoundMgr::FX_MATCH_TIMEOUT_1 = "FX_MATCH_TIMEOUT_1";
const char* const CSoundMgr::FX_MATCH_TIMEOUT_2 = "FX_MATCH_TIMEOUT_2";
const char* const CSoundMgr::FX_QUEST_COLLECT = "FX_QUEST_COLLECT";
const char* const CSoundMgr::FX_BALL_KICK = "FX_BALL_KICK";
const char* const CSoundMgr::FX_DING = "FX_DING";
const char* const CSoundMgr::FX_LEVELUP = "FX_LEVELUP";
const char* const CSoundMgr::FX_REWARD = "FX_REWARD";
const char* const CSoundMgr::FX_ENERGYDRINK = "FX_ENERGYDRINK";
const char* const CSoundMgr::FX_SUITCASE = "FX_SUITCASE";
const char* const CSoundMgr::FX_SUITCASE_PRIZE = "FX_SUITCASE_PRIZE";
const char* const CSoundMgr::FX_SUITCASE_OTHERS = "FX_SUITCASE_OTHERS";
const char* const CSoundMgr::FX_LEAGUE_END_GOOD = "FX_LEAGUE_END_GOOD";
const char* const CSoundMgr::FX_LEAGUE_END_BAD = "FX_LEAGUE_END_BAD";
const char* const CSoundMgr::FX_LEAGUE_PRIZE = "FX_LEAGUE_PRIZE";
const char* const CSoundMgr::FX_LEAGUE_POINTS_NEG = "FX_LEAGUE_POINTS_NEG";
const char* const CSoundMgr::FX_LEAGUE_POINTS_POS = "FX_LEAGUE_POINTS_POS";
const char* const CSoundMgr::FX_OPENCARDS_IDLE = "FX_OPENCARDS_IDLE";
const char* const CSoundMgr::FX_OPENCARDS_FALL = "FX_OPENCARDS_FALL";
const char* const CSoundMgr::FX_OPENCARDS_FLASH = "FX_OPENCARDS_FLASH";
const char* const CSoundMgr::FX_STAR_1 = "FX_STAR_1";
const char* const CSoundMgr::FX_STAR_2 = "FX_STAR_2";
const char* const CSoundMgr::FX_STAR_3 = "FX_STAR_3";

CSoundMgr* CSoundMgr::ms_pInstance = nullptr;

namespace
{
// At most this many starts of one effect per window.
const size_t kMaxOneShotsPerWindow = 3;

kengine::AudioEngine* Audio()
{
    return kengine::AudioEngine::getInstance();
}

std::string FullPath(const std::string& path)
{
    return kengine::FileUtils::getInstance()->fullPathForFilename(path);
}
} // namespace

const std::vector<const char*>& CSoundMgr::GetEffectNames()
{
    // Built on the first call and shared by later ones. The MUS_ tracks and FX_MATCH_AMBIENTLOOP
    // are not listed, so PreloadEffects does not load them; a new effect constant needs an entry
    // here to be preloaded.
    static const std::vector<const char*> names = {FX_CONSTRUCTION,
                                                   FX_DEMOLITION,
                                                   FX_STADIUM,
                                                   FX_IN,
                                                   FX_OUT,
                                                   FX_BUTTON_001,
                                                   FX_TAB,
                                                   FX_DIAMONDS_001,
                                                   FX_DIAMONDS_002,
                                                   FX_PAG,
                                                   FX_BOOSTER_IN,
                                                   FX_OPENCARDS,
                                                   FX_OPENCARDS_END,
                                                   FX_BOOSTER_OUT,
                                                   FX_CARDFLOW,
                                                   FX_CARDTHROW,
                                                   FX_BUY_CARD,
                                                   PLAYER_CHANGE_FX,
                                                   FX_TUTO_GREEN_BOX,
                                                   FX_MATCH_GOAL,
                                                   FX_MATCH_NEARGOAL,
                                                   FX_MATCH_ANGRY,
                                                   FX_BOO,
                                                   FX_APPLAUSE,
                                                   FX_MATCH_MEG,
                                                   FX_MATCH_GENWHISTLE,
                                                   FX_MATCH_ENDWHISTLE,
                                                   FX_MATCH_GOOFF,
                                                   FX_MATCH_GODEF,
                                                   FX_MATCH_GONORMAL,
                                                   FX_MATCH_CARDBATTLE_001,
                                                   FX_MATCH_CARDBATTLE_002,
                                                   FX_MATCH_CARDBATTLE_003,
                                                   FX_MATCH_CARDSKILLS,
                                                   FX_MATCH_COUNTER,
                                                   FX_MATCH_CARDBATTLE_WIN,
                                                   FX_MATCH_CARDBATTLE_LOSE,
                                                   FX_MATCH_TIMEOUT_1,
                                                   FX_MATCH_TIMEOUT_2,
                                                   FX_QUEST_COLLECT,
                                                   FX_BALL_KICK,
                                                   FX_DING,
                                                   FX_LEVELUP,
                                                   FX_REWARD,
                                                   FX_ENERGYDRINK,
                                                   FX_SUITCASE,
                                                   FX_SUITCASE_PRIZE,
                                                   FX_SUITCASE_OTHERS,
                                                   FX_LEAGUE_END_GOOD,
                                                   FX_LEAGUE_END_BAD,
                                                   FX_LEAGUE_PRIZE,
                                                   FX_LEAGUE_POINTS_NEG,
                                                   FX_LEAGUE_POINTS_POS,
                                                   FX_OPENCARDS_IDLE,
                                                   FX_OPENCARDS_FALL,
                                                   FX_OPENCARDS_FLASH,
                                                   FX_STAR_1,
                                                   FX_STAR_2,
                                                   FX_STAR_3};
    return names;
}

CSoundMgr::CSoundMgr()
{
    // The newest instance becomes the one GetInstance returns, replacing an earlier one.
    ms_pInstance = this;
}

CSoundMgr::~CSoundMgr()
{
    End();
    // An older instance must not clear the pointer once a newer one has taken it over.
    if (ms_pInstance == this)
        ms_pInstance = nullptr;
}

bool CSoundMgr::Init()
{
    // Makes Init repeatable: a running session is shut down first, while on a first call End finds
    // the flag false and leaves the audio module alone.
    End();
    m_bInitialised = true;
    m_fWindowLength = 0.5f;
    m_fWindowTimer = 0.0f;
    // No track of an earlier run restarts when the switches are set.
    m_strCurrentTrack.clear();
    m_bCurrentFollowsEffects = false;
    // With the track path empty, these two calls set the flags and the effects volume but start no
    // music.
    EnableMusic(true);
    EnableSound(true);
    m_bFading = false;
    m_fFadeVolume = 1.0f;
    m_strQueuedName.clear();
    m_bQueuedLoop = false;
    m_bQueuedFlag = false;
    m_bQueued = false;
    PreloadEffects();
    return m_bInitialised;
}

void CSoundMgr::End()
{
    // Read before the reset, so that a second End, such as the destructor's after an explicit
    // call, clears the lists but does not touch the audio module again.
    const bool wasInitialised = m_bInitialised;
    m_bInitialised = false;
    m_oneShots.clear();
    m_looping.clear();
    if (!wasInitialised)
        return;
    Audio()->stopAllEffects();
    Audio()->stopBackgroundMusic(false);
    Audio()->end();
}

// FX_IN becomes the sound folder followed by "FX_IN.wav". Nothing is put between folder and name,
// so the folder constant has to bring its own separator.
std::string CSoundMgr::_EffectPath(const std::string& name)
{
    return std::string(CResourceMgr::SOUND_RESOURCES_PATH) + name + EXTENSION_FX;
}

std::string CSoundMgr::_TrackPath(const std::string& name)
{
    return std::string(CResourceMgr::SOUND_RESOURCES_PATH) + name + EXTENSION_BG;
}

void CSoundMgr::PreloadEffects()
{
    CResourceMgr* resources = CResourceMgr::GetInstance();
    for (const char* name : GetEffectNames())
    {
        // Without a resource manager, or when it returns no resource, the file is preloaded
        // directly, so no effect is skipped for lack of a resource object.
        CResource* resource =
            resources != nullptr ? resources->CreateResource(name, CResource::eSound) : nullptr;
        if (resource != nullptr)
            PreloadSoundEntity(resource, false);
        else
            Audio()->preloadEffect(FullPath(_EffectPath(name)));
    }
}

void CSoundMgr::PreloadSoundEntity(CResource* resource, bool)
{
    if (resource == nullptr)
        return;
    Audio()->preloadEffect(FullPath(_EffectPath(resource->GetName())));
    // A sound has no texture to hand over, so the resource is told of its load with a null
    // pointer.
    resource->OnResourceLoaded(nullptr);
}

unsigned int CSoundMgr::PlayEffectSound(const std::string& name, bool loop)
{
    // With effects off nothing starts and nothing is recorded, so a loop asked for now does not
    // begin by itself when the switch comes back on.
    if (!m_bEffectsOn)
        return INVALID_SOUND_ID;
    if (loop)
    {
        // Looping requests for one name share one sound: the first stores uses 1, the second
        // raises it to 2 and gets the same id, so two StopEffect calls are needed to silence it.
        for (auto& ref : m_looping)
            if (ref->name == name)
            {
                ++ref->uses;
                return ref->id;
            }
        const unsigned int id = Audio()->playEffect(FullPath(_EffectPath(name)), true);
        m_looping.push_back(std::make_unique<TSoundRef>(TSoundRef{name, 1, id}));
        return id;
    }
    // Counts this name's starts still in the list. With three FX_DING entries a fourth request is
    // refused, while FX_IN can still start. An entry stays until the list is cleared, even if its
    // sound ended sooner.
    size_t started = 0;
    for (auto& ref : m_oneShots)
        started += ref->name == name ? 1 : 0;
    if (started >= kMaxOneShotsPerWindow)
        return INVALID_SOUND_ID;
    const unsigned int id = Audio()->playEffect(FullPath(_EffectPath(name)), false);
    m_oneShots.push_back(std::make_unique<TSoundRef>(TSoundRef{name, 1, id}));
    return id;
}

void CSoundMgr::StopEffect(unsigned int id)
{
    // Not gated on the effects switch: a looping effect must always be stoppable.
    for (auto it = m_looping.begin(); it != m_looping.end(); ++it)
    {
        if ((*it)->id != id)
            continue;
        // With uses at 2, the first call leaves 1 and the sound runs on; the second reaches 0 and
        // goes on to the stop.
        if (--(*it)->uses > 0)
            return;
        Audio()->stopEffect(id);
        // Erasing invalidates the iterator, so the loop has to be left at once.
        m_looping.erase(it);
        return;
    }
    // Reached for an id that is not in m_looping, such as a one-shot's or that of a loop already
    // dropped by StopAllEffects.
    VexaLogger("WARN", "SoungMgr::StopEffect %i not found", static_cast<int>(id));
}

void CSoundMgr::PauseEffectSound(unsigned int id)
{
    // Goes straight to the audio module without consulting the lists. A looping id may be shared,
    // so pausing it silences the loop for every caller that joined it.
    Audio()->pauseEffect(id);
}

void CSoundMgr::ResumeEffectSound(unsigned int id)
{
    Audio()->resumeEffect(id);
}

// Drops the use counts together with the sounds, so loop ids handed out earlier are no longer
// known to StopEffect. The flood limit also starts afresh.
void CSoundMgr::StopAllEffects()
{
    Audio()->stopAllEffects();
    m_oneShots.clear();
    m_looping.clear();
}

void CSoundMgr::FadeOutAllEffects(float seconds)
{
    // The negated comparison also sends a NaN into this branch, since NaN > 0 is false.
    if (!(seconds > 0.0f))
    {
        // Nothing to fade over: stop at once rather than divide by zero.
        StopAllEffects();
        m_bFading = false;
        // An earlier fade may have left the volume low, so it is put back to the level the switch
        // calls for.
        m_fFadeVolume = m_bEffectsOn ? 1.0f : 0.0f;
        Audio()->setEffectsVolume(m_fFadeVolume);
        return;
    }
    m_bFading = true;
    m_fFadeVolume = 1.0f;
    // Volume lost per second: a fade over 2 seconds gives 0.5, so an Update with dt 0.1 lowers the
    // volume by 0.05.
    m_fFadeRate = 1.0f / seconds;
}

void CSoundMgr::_StartCurrentTrack(bool loop)
{
    // An empty path means that no track is chosen, and turning a switch on then starts nothing.
    if (!m_strCurrentTrack.empty())
        Audio()->playBackgroundMusic(FullPath(m_strCurrentTrack), loop);
}

void CSoundMgr::PlayBackground(const std::string& name, bool loop, bool followEffects)
{
    VexaLogger("INFO", "CSoundMgr::PlayBackground %s", name.c_str());
    // Set before the same-track check, so repeating a request can change which switches govern a
    // track that is already current.
    m_bCurrentFollowsEffects = followEffects;
    const std::string path = _TrackPath(name);
    // The music switch alone is enough to play. With it off, a track that follows the effects can
    // still play while effects are on.
    if (m_bMusicOn || (followEffects && m_bEffectsOn))
    {
        // Asking again for the current track does not restart it, and the new loop value is not
        // applied.
        if (path == m_strCurrentTrack)
            return;
        m_strCurrentTrack = path;
        _StartCurrentTrack(loop);
    }
    else
    {
        // Only noted for now: EnableMusic(true) starts it later, as does EnableSound(true) if it
        // follows the effects.
        m_strCurrentTrack = path;
    }
}

void CSoundMgr::PreloadBackground(const std::string& name)
{
    Audio()->preloadBackgroundMusic(FullPath(_TrackPath(name)));
}

// Holds a single waiting track, which a later call replaces. Update starts it when no music is
// playing and the music switch is on, so a looping current track has to be stopped before the
// queue moves.
void CSoundMgr::QueueBackground(const std::string& name, bool loop, bool flag)
{
    m_strQueuedName = name;
    m_bQueuedLoop = loop;
    m_bQueuedFlag = flag;
    PreloadBackground(name);
    if (!m_strCurrentTrack.empty())
        m_bQueued = true;
}

void CSoundMgr::StopBackground()
{
    // Forgetting the path keeps a later switch change from starting the track again. A queued
    // track stays in place, so Update may start it next.
    m_strCurrentTrack.clear();
    Audio()->stopBackgroundMusic(true);
}

void CSoundMgr::EnableMusic(bool on)
{
    // The path is kept when music goes off, which is what lets the same track start again, looped,
    // when it comes back on.
    m_bMusicOn = on;
    if (!on)
        Audio()->stopBackgroundMusic(false);
    else
        _StartCurrentTrack(true);
}

void CSoundMgr::EnableSound(bool on)
{
    m_bEffectsOn = on;
    Audio()->setEffectsVolume(on ? 1.0f : 0.0f);
    if (!on)
    {
        // Silence is not enough: looping effects would keep running unstoppably.
        StopAllEffects();
        // While fading, Update writes the fade volume to the engine on each call, which would undo
        // the zero volume set above.
        m_bFading = false;
    }
    // A track that follows the effects stops and starts with this switch too; other tracks are
    // left alone.
    if (m_bCurrentFollowsEffects)
    {
        if (!on)
            Audio()->stopBackgroundMusic(false);
        else
            _StartCurrentTrack(true);
    }
    kengine::Director::getInstance()->setSoundEnabled(on);
}

void CSoundMgr::OnGamePaused()
{
    // Effects are stopped, not paused, so OnGameResumed does not bring loops back and their owners
    // have to start them again. Music is only paused.
    StopAllEffects();
    if (m_bMusicOn)
        Audio()->pauseBackgroundMusic();
}

void CSoundMgr::OnGameResumed()
{
    if (m_bMusicOn)
        Audio()->resumeBackgroundMusic();
}

unsigned int CSoundMgr::GetSoundId(const std::string& name)
{
    return kengine::AudioEngine::hashName(name);
}

void CSoundMgr::Update(float dt)
{
    if (m_bFading)
    {
        m_fFadeVolume -= dt * m_fFadeRate;
        if (m_fFadeVolume <= 0.0f)
        {
            // The stop comes before the volume is restored, or loops that had just faded out would
            // be heard again at full level.
            StopAllEffects();
            m_fFadeVolume = m_bEffectsOn ? 1.0f : 0.0f;
            m_bFading = false;
        }
        Audio()->setEffectsVolume(m_fFadeVolume);
    }
    m_fWindowTimer -= dt;
    // The window runs on its own clock, so three starts late in one window and three early in the
    // next can fall close together. Overshoot is dropped: with 0.1 left, a dt of 0.3 still begins
    // a full 0.5 window.
    if (m_fWindowTimer <= 0.0f)
    {
        m_fWindowTimer = m_fWindowLength;
        m_oneShots.clear();
    }
    // A queued track waits for the music switch (not the effects switch).
    if (!Audio()->isBackgroundMusicPlaying() && m_bMusicOn && !m_strQueuedName.empty())
    {
        // Copied because the queue's name is cleared before PlayBackground receives it.
        const std::string name = m_strQueuedName;
        const bool loop = m_bQueuedLoop;
        // Lets a track be queued behind itself; with the old path still set, PlayBackground would
        // find the two equal and return without starting it.
        m_strCurrentTrack.clear();
        m_strQueuedName.clear();
        m_bQueued = false;
        PlayBackground(name, loop, false);
    }
}
