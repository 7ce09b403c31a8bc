// The game's versions of engine nodes placed in layout files: the TrueType label (registered
// in place of the reader's own, it raises small font sizes in Chinese), the particle system
// that restarts from nothing when a timeline shows it again, the sound event a timeline plays by
// showing it, and a menu whose touches follow its layer's priority.
#pragma once

#include "view/gui/BaseCCBLayer.h"
#include "view/gui/GenericLoader.h"

#include "kengine/Label.h"
#include "kengine/LayoutReader.h"
#include "kengine/Menu.h"
#include "kengine/ParticleSystem.h"

#include <string>

class CCustomLabelTTF : public kengine::LabelTTF
{
public:
    static constexpr const char* kCCBClassName = "CCLabelTTF";
    // Below this size fonts are raised to it in Chinese.
    static constexpr float kChineseMinFontSize = 9.0f;

    void Init()
    {
        End();
        m_initialised = true;
    }
    void End() { m_initialised = false; }
    bool IsInitialised() const { return m_initialised; }
    void setFontSize(float size) override;

private:
    bool m_initialised = false;
};

class CCustomParticleSystem : public kengine::ParticleSystemQuad
{
public:
    static constexpr const char* kCCBClassName = "customParticleSystem";

    CCustomParticleSystem();
    ~CCustomParticleSystem() override;

    // The first time, the layout's visibility becomes the initial one; applies it and updates
    // every frame.
    void Init();
    // Stops emitting and updating.
    void End();
    // Shown again: emits anew from nothing. Hidden: stops at once and drops its particles.
    void setVisible(bool visible) override;
    // Shown and emitting.
    bool isVisible() const override;

    bool IsInitialised() const { return m_initialised; }
    bool GetInitialVisibility() const { return m_initialVisible; }

private:
    bool m_initialised = false;
    bool m_initialVisibilityRecorded = false;
    bool m_currentVisible = true;
    bool m_initialVisible = true;
};

class CCustomSoundEvent : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "customSoundEvent";
    static constexpr const char* kCCBFile = "";

    ~CCustomSoundEvent() override;

    // Stops a looping sound it started.
    void End() override;
    // Shown: plays the sound once; hidden: stops it.
    void setVisible(bool visible) override;
    bool isVisible() const override;
    // "soundName": the effect to play.
    bool HandleCustomStringProp(const char* name, const char* value) override;

    const std::string& GetSoundName() const { return m_soundName; }
    unsigned int GetPlayingHandle() const { return m_handle; }

private:
    bool m_visibleFlag = true;
    std::string m_soundName;
    unsigned int m_handle = 0;
};

class CMenu : public kengine::Menu
{
public:
    // A null-terminated list of items; autoreleased, null when the menu cannot be made.
    static CMenu* CreateAndInit(kengine::MenuItem* first, ...);
    // Targeted at the layer's own priority and swallowing, like a plain layer.
    void registerWithTouchDispatcher() override;
};

// Loaders of the three layout classes above.
class CCustomLabelTTFLoader : public kengine::NodeLoader
{
public:
    static CCustomLabelTTFLoader* loader() { return kengine::createAutoreleased(new CCustomLabelTTFLoader()); }
    kengine::Node* createCCNode(kengine::Node* parent, kengine::LayoutReader* reader) override;
    void onNodeLoaded(kengine::Node* node, kengine::NodeLoader* loader) override;
};

class CCustomParticleSystemLoader : public kengine::NodeLoader
{
public:
    static CCustomParticleSystemLoader* loader()
    {
        return kengine::createAutoreleased(new CCustomParticleSystemLoader());
    }
    kengine::Node* createCCNode(kengine::Node* parent, kengine::LayoutReader* reader) override;
    // "plistFile" (string): the particle property list.
    void onHandlePropTypeString(kengine::Node* node, kengine::Node* parent, const char* name, const char* value,
                                kengine::LayoutReader* reader) override;
    void onNodeLoaded(kengine::Node* node, kengine::NodeLoader* loader) override;
};

class CCustomSoundEventLoader : public CGenericLoader<CCustomSoundEvent>
{
public:
    static CCustomSoundEventLoader* loader() { return kengine::createAutoreleased(new CCustomSoundEventLoader()); }
    // Made and initialised at once, so that the timeline's first hide is heard.
    kengine::Node* createCCNode(kengine::Node* parent, kengine::LayoutReader* reader) override;
};
