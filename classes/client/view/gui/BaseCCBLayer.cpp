/*
 * Carries a layer read from a layout through its use: members are bound by name, PreInitialize
 * gives the class name, Init and End frame each use, and the last release offers a pooled layer
 * back to the view director. The animation manager drives the timelines, with a sound and a
 * one-time callback tied to a run. Init saves position and visibility and End puts them back, so a
 * layer can serve again. The helpers at the end take a layer by class, pick a scene and push the
 * layer on it after its Init.
 */
#include "view/gui/BaseCCBLayer.h"

#include "view/gui/CustomButton.h"
#include "view/gui/GameScene.h"
#include "view/gui/GameViewDirector.h"

#include "system/SoundMgr.h"
#include "system/Utils.h"
#include "system/core/VexaLogger.h"

#include <cstdlib>
#include <algorithm>
#include <cstring>

CBaseCCBLayer::CBaseCCBLayer() = default;

CBaseCCBLayer::~CBaseCCBLayer()
{
    // Inside a destructor this calls the End of this class, so a derived class with work in its
    // own End must call it from its own destructor.
    End();
    if (m_animationMgr != nullptr)
    {
        m_animationMgr->stopAnimations();
        if (m_animationMgr->getDelegate() == this)
            m_animationMgr->setDelegate(nullptr);
        // Other holders may keep the manager after this layer is gone, so its pointers back to the
        // layer are cut before the reference is dropped.
        m_animationMgr->setRootNode(nullptr);
        m_animationMgr->release();
        m_animationMgr = nullptr;
    }
}

bool CBaseCCBLayer::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CSceneLayer::Init(info))
        return false;
    m_savedPosition = getPosition();
    m_savedVisible = isVisible();
    m_completionTarget = nullptr;
    m_completion = nullptr;
    if (m_animationMgr != nullptr)
    {
        const std::string& autoPlay = m_animationMgr->getAutoPlayName();
        if (!autoPlay.empty() && m_animationMgr->getRunningSequenceName() != autoPlay)
            m_animationMgr->runAnimationsForSequenceNamed(autoPlay.c_str());
    }
    return IsInitialised();
}

void CBaseCCBLayer::End()
{
    if (!IsInitialised())
        return;
    // The sound events come from the layout, read once: they stay for the next use.
    StopAnimation();
    std::vector<CSlideButton*> slides;
    slides.swap(m_slideButtons);
    for (CSlideButton* slide : slides)
    {
        slide->End();
        slide->release();
    }
    CSceneLayer::End();
    setPosition(m_savedPosition);
    setVisible(m_savedVisible);
}

void CBaseCCBLayer::release()
{
    CGameViewDirector* director = CGameViewDirector::GetInstance();
    // Only the last release of a pooled layer takes this way. The count goes from 1 to 2 for the
    // call, so a release made inside it does not take it again; after a refusal it falls to 1 and
    // then 0. The calls name kengine::Object because a plain release would enter this method
    // again.
    if (m_pooled && retainCount() == 1 && director != nullptr)
    {
        // Hold the layer while the director decides; a refused layer dies with the last release.
        kengine::Object::retain();
        if (!director->_PushCCBLayerByClass(this, m_className))
            End();
        kengine::Object::release();
    }
    kengine::Object::release();
}

void CBaseCCBLayer::onEnter()
{
    CSceneLayer::onEnter();
}

void CBaseCCBLayer::onExit()
{
    CSceneLayer::onExit();
}

void CBaseCCBLayer::ReleaseCCBLayer()
{
    if (CGameViewDirector* director = CGameViewDirector::GetInstance())
    {
        director->ReleaseCCBLayer(this);
        return;
    }
    // Shutting down without a view director: no cache keeps the layer, so its parent lets it go.
    End();
    if (getParent() != nullptr)
        removeFromParentAndCleanup(true);
}

void CBaseCCBLayer::PreInitialize(const char* className)
{
    m_className = className != nullptr ? className : "";
}

void CBaseCCBLayer::SetCCBAnimationMgr(kengine::LayoutAnimationManager* manager)
{
    if (m_animationMgr != nullptr)
    {
        // Keeps the layer alive should the end of the old manager drop references to it.
        kengine::Object::retain();
        if (m_animationMgr->getDelegate() == this)
            m_animationMgr->setDelegate(nullptr);
        m_animationMgr->release();
        m_animationMgr = nullptr;
        kengine::Object::release();
    }
    if (manager != nullptr && (manager->getRootNode() == nullptr || manager->getRootNode() == this))
    {
        manager->retain();
        m_animationMgr = manager;
    }
}

void CBaseCCBLayer::RunAnimation(const char* name, kengine::Object* target, kengine::SEL_CallFunc callback)
{
    if (m_animationMgr == nullptr || name == nullptr)
        return;
    // The layer listens for the end only when there is someone to tell. The target is not retained
    // here, so it must live until the animation ends or the next Init clears it.
    m_animationMgr->setDelegate(target != nullptr ? this : nullptr);
    m_completionTarget = target;
    m_completion = callback;
    m_currentAnimation = name;
    m_animationMgr->runAnimationsForSequenceNamed(name);
    for (const TSoundEvent& event : m_soundEvents)
    {
        if (event.timeline != name)
            continue;
        if (!event.sound.empty())
            if (CSoundMgr* sound = CSoundMgr::GetInstance())
                sound->PlayEffectSound(event.sound, false);
        break;
    }
}

void CBaseCCBLayer::StopAnimation()
{
    if (m_animationMgr == nullptr)
        return;
    m_currentAnimation.clear();
    m_animationMgr->stopAnimations();
}

void CBaseCCBLayer::completedAnimationSequenceNamed(const char*)
{
    m_currentAnimation.clear();
    if (m_animationMgr != nullptr)
        m_animationMgr->setDelegate(nullptr);
    // The callback is taken out and cleared before it is called: it may run another animation with
    // a callback of its own, which clearing afterwards would wipe out.
    kengine::Object* target = m_completionTarget;
    kengine::SEL_CallFunc completion = m_completion;
    m_completionTarget = nullptr;
    m_completion = nullptr;
    if (target != nullptr && completion != nullptr)
        (target->*completion)();
}

bool CBaseCCBLayer::HandleCustomStringProp(const char* name, const char* value)
{
    if (std::strstr(name, "soundEvent") != nullptr)
    {
        // The value "open,0.5,click" becomes the timeline "open", the number 0.5 and the sound
        // "click"; a value with fewer than three parts is ignored.
        const std::vector<std::string> parts = Utils::SplitString(value, ',');
        if (parts.size() >= 3)
            m_soundEvents.push_back(
                TSoundEvent{parts[0], static_cast<float>(std::atof(parts[1].c_str())), parts[2]});
    }
    return true;
}

void CBaseCCBLayer::InitButton(kengine::ControlButton* button, const char* title, kengine::Layer* scrollLayer)
{
    if (button == nullptr)
        return;
    if (title != nullptr && title[0] != '\0')
        Utils::SetTitleToButton(button, title);
    if (scrollLayer != nullptr)
        AddSlideButton(button, scrollLayer);
}

CSlideButton* CBaseCCBLayer::AddSlideButton(kengine::Layer* button, kengine::Layer* scrollLayer)
{
    if (button == nullptr || scrollLayer == nullptr)
        return nullptr;
    // A button has at most one slide button in the list, so an earlier one is ended first. The
    // loop must stop after the erase, which leaves its iterator invalid.
    for (auto it = m_slideButtons.begin(); it != m_slideButtons.end(); ++it)
        if ((*it)->getTouchTarget() == button)
        {
            CSlideButton* old = *it;
            m_slideButtons.erase(it);
            old->End();
            old->release();
            break;
        }
    CSlideButton::TSlideBtnInfo info;
    info.button = button;
    info.scrollLayer = scrollLayer;
    auto* slide = new CSlideButton();
    slide->Init(info);
    // The count goes from 1 to 2 here and back to 1 when the autorelease pool drains; the one left
    // belongs to m_slideButtons and is released by End.
    slide->retain();
    slide->autorelease();
    m_slideButtons.push_back(slide);
    return slide;
}

bool CBaseCCBLayer::onAssignCCBMemberVariable(kengine::Object*, const char* name, kengine::Node* node)
{
    const TMemberTable* table = GetMemberTable();
    if (table == nullptr)
        return true;
    // Members are bound before the class's name is known: the faults are logged by
    // CheckLayoutMembers once the layout is read.
    const std::string key = name != nullptr ? name : "";
    for (const TMember& member : *table)
    {
        if (member.name != key)
            continue;
        if (!member.bind(this, node))
        {
            m_unboundMembers.emplace_back(key, "is not of the kind the class binds");
            return false;
        }
        m_members[key] = node;
        return true;
    }
    m_unboundMembers.emplace_back(key, "is named by the layout; the class does not bind it");
    return false;
}

kengine::Node* CBaseCCBLayer::GetMember(const std::string& name) const
{
    auto it = m_members.find(name);
    return it != m_members.end() ? it->second : nullptr;
}

std::vector<std::string> CBaseCCBLayer::GetMissingMembers() const
{
    std::vector<std::string> missing;
    // Names already recorded as faults are left out, so a member of the wrong kind is logged once
    // and not again as missing.
    if (const TMemberTable* table = GetMemberTable())
        for (const TMember& member : *table)
            if ((member.flags & TMember::eOptional) == 0 && m_members.count(member.name) == 0 &&
                std::none_of(m_unboundMembers.begin(), m_unboundMembers.end(),
                             [&member](const std::pair<std::string, std::string>& fault) {
                                 return fault.first == member.name;
                             }))
                missing.push_back(member.name);
    return missing;
}

void CBaseCCBLayer::CheckLayoutMembers() const
{
    for (const auto& fault : m_unboundMembers)
        VexaLogger("ERROR", "%s: layout member \"%s\" %s", m_className.c_str(), fault.first.c_str(),
                   fault.second.c_str());
    for (const std::string& name : GetMissingMembers())
        VexaLogger("ERROR", "%s: layout member \"%s\" is missing; the class needs it", m_className.c_str(),
                   name.c_str());
}

CBaseCCBLayer* CBaseCCBLayer::TakeLayerOf(const char* className, const char* file)
{
    CGameViewDirector* director = CGameViewDirector::GetInstance();
    if (director == nullptr || className == nullptr)
        return nullptr;
    // The pool comes first; without a file name only a pooled layer can be had, else the result is
    // null. Init is left to the caller.
    CBaseCCBLayer* layer = director->_PullCCBLayerByClass(className);
    if (layer == nullptr && file != nullptr && file[0] != '\0')
        layer = director->_LoadCCBByFile(file, className, nullptr);
    return layer;
}

CGameScene* CBaseCCBLayer::OpeningScene(EOpenOn on)
{
    // Searches from the last scene to the first, so the hub nearest the end of the list wins; with
    // no hub the current scene is used.
    if (on == eOnHub)
        if (CGameViewDirector* director = CGameViewDirector::GetInstance())
            for (auto it = director->GetScenes().rbegin(); it != director->GetScenes().rend(); ++it)
                if (*it != nullptr && (*it)->IsHub())
                    return *it;
    CSceneDirector* director = CSceneDirector::GetCurrent();
    return director != nullptr ? director->GetCurrentScene() : nullptr;
}

bool CBaseCCBLayer::_PushOpened(CGameScene* scene, CBaseCCBLayer* layer, const CSceneLayer::TInitInfo& info,
                                const char* className)
{
    // The test runs left to right: Init is called only with a scene and a layer present, and
    // PushLayer only after Init succeeded. The message below tells the cases apart in the same
    // order.
    if (scene == nullptr || layer == nullptr || !layer->Init(info))
    {
        VexaLogger("ERROR", "%s: cannot be opened (%s)", className,
                   scene == nullptr ? "no scene" : layer == nullptr ? "no layer" : "its Init failed");
        return false;
    }
    scene->PushLayer(layer, false);
    VexaLogger("INFO", "%s: opened on the %s", className, scene->IsHub() ? "hub" : "current scene");
    return true;
}
