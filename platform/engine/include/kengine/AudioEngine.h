// The audio module: background music and sound effects. Nothing is heard; every call is recorded
// and the state it leaves (current track, playing effects, volumes) can be read.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace kengine
{
struct AudioEvent
{
    enum Kind
    {
        PreloadMusic,
        PlayMusic,
        StopMusic,
        PauseMusic,
        ResumeMusic,
        RewindMusic,
        PreloadEffect,
        UnloadEffect,
        PlayEffect,
        StopEffect,
        PauseEffect,
        ResumeEffect,
        StopAllEffects,
        PauseAllEffects,
        ResumeAllEffects,
        End,
    };
    Kind kind;
    std::string path;
    unsigned int id = 0;
    bool loop = false;
};

class AudioEngine
{
public:
    static AudioEngine* getInstance();

    void preloadBackgroundMusic(const std::string& path);
    void playBackgroundMusic(const std::string& path, bool loop = false);
    // releaseData also forgets the preloaded track.
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool isBackgroundMusicPlaying() const { return !m_music.empty() && !m_musicPaused; }
    const std::string& getCurrentMusic() const { return m_music; }
    bool isMusicLooping() const { return m_musicLoop; }
    bool isMusicPaused() const { return m_musicPaused; }
    // A track that does not loop reaches its end (there is no clock to end it by itself).
    void finishBackgroundMusic();
    float getBackgroundMusicVolume() const { return m_musicVolume; }
    void setBackgroundMusicVolume(float volume);

    // Effect ids count up from 1; an effect plays until it is stopped or finished.
    unsigned int playEffect(const std::string& path, bool loop = false);
    void pauseEffect(unsigned int id);
    void resumeEffect(unsigned int id);
    void stopEffect(unsigned int id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    // A one-shot effect reaches its end.
    void finishEffect(unsigned int id);
    void preloadEffect(const std::string& path);
    void unloadEffect(const std::string& path);
    bool isEffectPreloaded(const std::string& path) const { return m_preloaded.count(path) != 0; }
    bool isEffectPlaying(unsigned int id) const;
    bool isEffectPaused(unsigned int id) const;
    std::vector<unsigned int> playingEffects() const;
    const std::string& effectPath(unsigned int id) const;
    float getEffectsVolume() const { return m_effectsVolume; }
    void setEffectsVolume(float volume);
    // Stops everything and shuts the module down.
    void end();

    // A stable 32-bit hash of a sound's name (FNV-1a).
    static unsigned int hashName(const std::string& name);

    const std::vector<AudioEvent>& events() const { return m_events; }
    void clearEvents() { m_events.clear(); }
    // Back to the first state (tests).
    void reset();

private:
    struct Effect
    {
        std::string path;
        bool loop = false;
        bool paused = false;
    };
    void record(AudioEvent::Kind kind, const std::string& path, unsigned int id = 0, bool loop = false);

    std::string m_music;
    std::string m_preloadedMusic;
    bool m_musicLoop = false;
    bool m_musicPaused = false;
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
    unsigned int m_nextEffectId = 1;
    std::map<unsigned int, Effect> m_effects;
    std::set<std::string> m_preloaded;
    std::vector<AudioEvent> m_events;
};
} // namespace kengine
