// Sets the engine up for the device's screen (resource folder, content scale, design resolution,
// frame rate) and keeps the game's list of running game scenes next to the engine's scene stack,
// so that the current game scene can always be reached. It also owns the back stage: a game scene
// that is never shown, where layers that must stay alive off screen are parked.
#pragma once

#include "kengine/Geometry.h"
#include "kengine/Object.h"

#include <list>
#include <string>

class CGameScene;

class CSceneDirector : public kengine::Object
{
public:
    // The init record; it carries nothing here.
    class TInitInfo
    {
    public:
        virtual ~TInitInfo() = default;
    };

    CSceneDirector();
    ~CSceneDirector() override;

    // Configures the engine director and parks the back stage on the engine's scene stack,
    // below every scene the game starts later.
    virtual bool Init(const TInitInfo& info);
    // Pops every scene of the list, then gives up the back stage.
    virtual void End();
    // The scene becomes the engine's first scene and the only one of the list.
    virtual void Start(CGameScene* scene);
    virtual void PushScene(CGameScene* scene);
    // Ends the current scene and lets the engine replace it.
    virtual void ReplaceScene(CGameScene* scene);
    virtual void PopScene();
    virtual void PopToRootScene();

    // Picks the resource set (small "sd" or medium "hd"), content scale and design resolution
    // for the GL view's frame.
    void InitResourceDir();
    // Whether a frame of that size takes the ultra-high-definition art: false for every size.
    static bool IsUltraHD(const kengine::Size& frameSize);

    CGameScene* GetBackStage() const { return m_backStage; }
    // The front of the scene list, null when it is empty.
    CGameScene* GetCurrentScene() const;
    const std::list<CGameScene*>& GetScenes() const { return m_scenes; }
    bool IsInitialised() const { return m_initialised; }
    // The effects folder of the chosen resource set, for the resource manager.
    const std::string& GetEffectsFolder() const { return m_effectsFolder; }

    // The director initialised last and not ended since, or null.
    static CSceneDirector* GetCurrent() { return ms_current; }

private:
    bool m_initialised = false;
    std::list<CGameScene*> m_scenes;
    CGameScene* m_backStage = nullptr;
    std::string m_effectsFolder;

    static CSceneDirector* ms_current;
};
