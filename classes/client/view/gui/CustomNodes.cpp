/*
 * Adapts engine nodes so that layout files can create them and timelines can drive them through
 * visibility. The label and the particle system are initialised once loaded, the sound event
 * already on creation. From then on setVisible is the control: it compares the new value with the
 * last one remembered, starts or stops particles or sound on a change, and then passes the flag to
 * the base class. The menu stands apart, built in code from a variable list of items.
 */
#include "view/gui/CustomNodes.h"

#include "system/LocalizationMgr.h"
#include "system/SoundMgr.h"
#include "system/core/VexaLogger.h"

#include "kengine/Touch.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <vector>

namespace
{
bool IsChinese()
{
    CLocalizationMgr* localization = CLocalizationMgr::GetInstance();
    return localization != nullptr && localization->GetCurrentLanguage() == CLocalizationMgr::eLangChinese;
}
} // namespace

// ---------------------------------------------------------------- TrueType label

void CCustomLabelTTF::setFontSize(float size)
{
    // In Chinese a size of 7 becomes 9 while 12 stays 12; without a localization manager sizes
    // pass unchanged.
    if (IsChinese())
        size = std::max(size, kChineseMinFontSize);
    kengine::LabelTTF::setFontSize(size);
}

kengine::Node* CCustomLabelTTFLoader::createCCNode(kengine::Node*, kengine::LayoutReader*)
{
    auto* label = new CCustomLabelTTF();
    label->initWithString("", "Helvetica", 12.0f, kengine::Size(), kengine::kTextAlignmentLeft,
                          kengine::kVerticalTextAlignmentTop);
    return kengine::createAutoreleased(label);
}

void CCustomLabelTTFLoader::onNodeLoaded(kengine::Node* node, kengine::NodeLoader*)
{
    if (auto* label = dynamic_cast<CCustomLabelTTF*>(node))
        label->Init();
}

// ---------------------------------------------------------------- particle system

CCustomParticleSystem::CCustomParticleSystem()
{
    initWithTotalParticles(0);
}

CCustomParticleSystem::~CCustomParticleSystem()
{
    End();
}

void CCustomParticleSystem::Init()
{
    End();
    // Recorded on the first Init only: if a node loaded visible has since been hidden, a second
    // Init shows it again instead of taking the hidden state for the initial one.
    if (!m_initialVisibilityRecorded)
    {
        m_initialVisible = kengine::Node::isVisible();
        m_initialVisibilityRecorded = true;
    }
    scheduleUpdateWithPriority(1);
    m_currentVisible = m_initialVisible;
    // Shown, it emits from the start; hidden, not at all.
    resetSystem();
    if (!m_initialVisible)
        stopSystem();
    kengine::Node::setVisible(m_initialVisible);
    m_initialised = true;
}

void CCustomParticleSystem::End()
{
    stopSystem();
    unscheduleUpdate();
    m_initialised = false;
}

void CCustomParticleSystem::setVisible(bool visible)
{
    // Before Init only the base flag changes, and that is what Init then records. Afterwards a
    // repeated value leaves a running emission alone.
    if (m_initialised && visible != m_currentVisible)
    {
        // A fresh emission when shown; nothing left over when hidden.
        resetSystem();
        // The stop must follow the reset, which starts the emission again.
        if (!visible)
            stopSystem();
        m_currentVisible = visible;
    }
    kengine::Node::setVisible(visible);
}

bool CCustomParticleSystem::isVisible() const
{
    // False for a shown node whose emission has ended, so setVisible has to compare with
    // m_currentVisible and not with this result.
    return kengine::Node::isVisible() && isActive();
}

kengine::Node* CCustomParticleSystemLoader::createCCNode(kengine::Node*, kengine::LayoutReader*)
{
    return kengine::createAutoreleased(new CCustomParticleSystem());
}

void CCustomParticleSystemLoader::onHandlePropTypeString(kengine::Node* node, kengine::Node* parent, const char* name,
                                                         const char* value, kengine::LayoutReader* reader)
{
    auto* system = dynamic_cast<CCustomParticleSystem*>(node);
    if (system == nullptr || std::strcmp(name, "plistFile") != 0)
    {
        kengine::NodeLoader::onHandlePropTypeString(node, parent, name, value, reader);
        return;
    }
    if (!system->initWithFile(value))
        VexaLogger("ERROR", "CCustomParticleSystem: particles \"%s\" cannot be read", value);
}

void CCustomParticleSystemLoader::onNodeLoaded(kengine::Node* node, kengine::NodeLoader*)
{
    if (auto* system = dynamic_cast<CCustomParticleSystem*>(node))
        system->Init();
}

// ---------------------------------------------------------------- sound event

CCustomSoundEvent::~CCustomSoundEvent()
{
    End();
}

bool CCustomSoundEvent::HandleCustomStringProp(const char* name, const char* value)
{
    if (std::strcmp(name, "soundName") != 0)
        return CBaseCCBLayer::HandleCustomStringProp(name, value);
    m_soundName = value != nullptr ? value : "";
    return true;
}

void CCustomSoundEvent::End()
{
    if (!IsInitialised())
        return;
    if (m_handle != 0)
    {
        if (CSoundMgr* sound = CSoundMgr::GetInstance())
            sound->StopEffect(m_handle);
        m_handle = 0;
    }
    CBaseCCBLayer::End();
}

void CCustomSoundEvent::setVisible(bool visible)
{
    // m_visibleFlag starts as true, so a sound needs a hide before the show: false sets the flag,
    // the next true plays, a further true does nothing.
    if (IsInitialised() && visible != m_visibleFlag)
    {
        CSoundMgr* sound = CSoundMgr::GetInstance();
        if (visible)
        {
            const unsigned int handle =
                sound != nullptr && !m_soundName.empty() ? sound->PlayEffectSound(m_soundName, false)
                                                         : CSoundMgr::INVALID_SOUND_ID;
            // Zero stands for no sound, so a missing manager, an unset name and a failed play end
            // in one value that End and the hide branch can test.
            m_handle = handle != CSoundMgr::INVALID_SOUND_ID ? handle : 0;
        }
        else if (m_handle != 0)
        {
            if (sound != nullptr)
                sound->StopEffect(m_handle);
            m_handle = 0;
        }
        m_visibleFlag = visible;
    }
    CBaseCCBLayer::setVisible(visible);
}

bool CCustomSoundEvent::isVisible() const
{
    return CBaseCCBLayer::isVisible() && m_visibleFlag;
}

kengine::Node* CCustomSoundEventLoader::createCCNode(kengine::Node* parent, kengine::LayoutReader* reader)
{
    kengine::Node* node = CGenericLoader<CCustomSoundEvent>::createCCNode(parent, reader);
    // Without Init here, a hide would pass through setVisible without changing m_visibleFlag, and
    // the show after it would look like no change and stay silent.
    if (auto* event = dynamic_cast<CCustomSoundEvent*>(node); event != nullptr && !event->IsInitialised())
        event->Init(CBaseCCBLayer::TCCBInitInfo());
    return node;
}

// ---------------------------------------------------------------- menu

CMenu* CMenu::CreateAndInit(kengine::MenuItem* first, ...)
{
    std::vector<kengine::MenuItem*> items;
    va_list args;
    va_start(args, first);
    // Reads up to a null pointer, so the caller must end the list with one; a null first item
    // gives an empty array.
    for (kengine::MenuItem* item = first; item != nullptr; item = va_arg(args, kengine::MenuItem*))
        items.push_back(item);
    va_end(args);
    auto* menu = new CMenu();
    if (!menu->initWithArray(items))
    {
        menu->release();
        return nullptr;
    }
    menu->setTouchMode(kengine::kTouchesOneByOne);
    return kengine::createAutoreleased(menu);
}

void CMenu::registerWithTouchDispatcher()
{
    kengine::TouchDispatcher::getInstance()->addTargetedDelegate(this, getTouchPriority(), true);
}
