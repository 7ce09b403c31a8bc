/*
 * Keeps music and sound effects as plain state and writes what happens to them into an event list;
 * nothing here decodes or outputs sound. The play, pause, resume and stop calls change the state
 * and then append an event through record, while the queries read the same state back. One track
 * is current at a time, held as a path, and effects live in a map under the id that playEffect
 * returns. The two finish methods take in the natural end of a sound and leave no event.
 */
#include "kengine/AudioEngine.h"

#include <algorithm>

namespace kengine
{
AudioEngine* AudioEngine::getInstance()
{
    static AudioEngine engine;
    return &engine;
}

// Appends only. Nothing but reset empties the list, so it grows for as long as the engine is used,
// and end adds to it too.
void AudioEngine::record(AudioEvent::Kind kind, const std::string& path, unsigned int id, bool loop)
{
    m_events.push_back(AudioEvent{kind, path, id, loop});
}

void AudioEngine::preloadBackgroundMusic(const std::string& path)
{
    m_preloadedMusic = path;
    record(AudioEvent::PreloadMusic, path);
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop)
{
    m_music = path;
    m_musicLoop = loop;
    m_musicPaused = false;
    record(AudioEvent::PlayMusic, path, 0, loop);
}

void AudioEngine::stopBackgroundMusic(bool releaseData)
{
    // Logged before the path is cleared, because the event carries it. A stop with no music
    // playing is still logged, with an empty path.
    record(AudioEvent::StopMusic, m_music);
    m_music.clear();
    m_musicPaused = false;
    if (releaseData)
        m_preloadedMusic.clear();
}

void AudioEngine::pauseBackgroundMusic()
{
    if (m_music.empty())
        return;
    m_musicPaused = true;
    record(AudioEvent::PauseMusic, m_music);
}

void AudioEngine::resumeBackgroundMusic()
{
    // Only a paused track can resume, so a stray call leaves neither a state change nor an event.
    if (m_music.empty() || !m_musicPaused)
        return;
    m_musicPaused = false;
    record(AudioEvent::ResumeMusic, m_music);
}

void AudioEngine::rewindBackgroundMusic()
{
    record(AudioEvent::RewindMusic, m_music);
}

// A looping track has no natural end, so for it the call changes nothing and only
// stopBackgroundMusic clears the path.
void AudioEngine::finishBackgroundMusic()
{
    if (!m_musicLoop)
    {
        m_music.clear();
        m_musicPaused = false;
    }
}

void AudioEngine::setBackgroundMusicVolume(float volume)
{
    m_musicVolume = std::clamp(volume, 0.0f, 1.0f);
}

unsigned int AudioEngine::playEffect(const std::string& path, bool loop)
{
    // Ids count upwards and are not handed out again when an effect stops, so an old id cannot
    // reach a newer effect until reset starts the count over.
    unsigned int id = m_nextEffectId++;
    m_effects[id] = Effect{path, loop, false};
    record(AudioEvent::PlayEffect, path, id, loop);
    return id;
}

void AudioEngine::pauseEffect(unsigned int id)
{
    auto it = m_effects.find(id);
    if (it != m_effects.end())
        it->second.paused = true;
    // An unknown id is logged as well, with an empty path, so the list shows the request even when
    // no effect matched.
    record(AudioEvent::PauseEffect, it != m_effects.end() ? it->second.path : std::string(), id);
}

void AudioEngine::resumeEffect(unsigned int id)
{
    auto it = m_effects.find(id);
    if (it != m_effects.end())
        it->second.paused = false;
    record(AudioEvent::ResumeEffect, it != m_effects.end() ? it->second.path : std::string(), id);
}

void AudioEngine::stopEffect(unsigned int id)
{
    auto it = m_effects.find(id);
    // The path is read through the iterator, so the event has to be built before the erase.
    record(AudioEvent::StopEffect, it != m_effects.end() ? it->second.path : std::string(), id);
    if (it != m_effects.end())
        m_effects.erase(it);
}

void AudioEngine::pauseAllEffects()
{
    for (auto& entry : m_effects)
        entry.second.paused = true;
    record(AudioEvent::PauseAllEffects, std::string());
}

void AudioEngine::resumeAllEffects()
{
    for (auto& entry : m_effects)
        entry.second.paused = false;
    record(AudioEvent::ResumeAllEffects, std::string());
}

void AudioEngine::stopAllEffects()
{
    m_effects.clear();
    record(AudioEvent::StopAllEffects, std::string());
}

void AudioEngine::finishEffect(unsigned int id)
{
    auto it = m_effects.find(id);
    if (it != m_effects.end() && !it->second.loop)
        m_effects.erase(it);
}

void AudioEngine::preloadEffect(const std::string& path)
{
    m_preloaded.insert(path);
    record(AudioEvent::PreloadEffect, path);
}

void AudioEngine::unloadEffect(const std::string& path)
{
    m_preloaded.erase(path);
    record(AudioEvent::UnloadEffect, path);
}

bool AudioEngine::isEffectPlaying(unsigned int id) const
{
    auto it = m_effects.find(id);
    return it != m_effects.end() && !it->second.paused;
}

bool AudioEngine::isEffectPaused(unsigned int id) const
{
    auto it = m_effects.find(id);
    return it != m_effects.end() && it->second.paused;
}

// Paused effects are in the list too: an entry stays in the map until it is stopped or finishes.
// Use isEffectPlaying to tell them apart.
std::vector<unsigned int> AudioEngine::playingEffects() const
{
    std::vector<unsigned int> ids;
    for (const auto& entry : m_effects)
        ids.push_back(entry.first);
    return ids;
}

const std::string& AudioEngine::effectPath(unsigned int id) const
{
    // The method returns a reference, so an unknown id needs a string that outlives the call. For
    // a known id the reference lasts only as long as the map entry.
    static const std::string kNone;
    auto it = m_effects.find(id);
    return it != m_effects.end() ? it->second.path : kNone;
}

void AudioEngine::setEffectsVolume(float volume)
{
    m_effectsVolume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioEngine::end()
{
    // Volumes, the preloaded music path, the id counter and the event list survive this call;
    // reset replaces them all.
    m_effects.clear();
    m_music.clear();
    m_musicPaused = false;
    m_preloaded.clear();
    record(AudioEvent::End, std::string());
}

unsigned int AudioEngine::hashName(const std::string& name)
{
    // This is 32-bit FNV-1a: XOR the byte in, then multiply, relying on unsigned wrap-around.
    // Bytes are read as unsigned char so that values above 127 are not sign-extended, and an empty
    // name gives the start value 2166136261.
    unsigned int hash = 2166136261u;
    for (unsigned char c : name)
    {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

void AudioEngine::reset()
{
    *this = AudioEngine();
}
} // namespace kengine
