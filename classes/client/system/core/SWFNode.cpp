/*
 * Keeps one shared, user-counted list of loaded exports and plays label ranges from them on scene
 * nodes. A name is looked up in the list and read on a miss, and the resulting loader is handed to
 * a node as a plain pointer. playLabel then sets the range and starting position, and each update
 * draws the current frame into a container child before advancing. Nodes add no user of their own,
 * so the loader must stay loaded for as long as a node plays it.
 */
#include "system/core/SWFLoader.h"

#include "system/core/VexaLogger.h"

#include <algorithm>
#include <cmath>

// ---------------------------------------------------------------- SWFManager

std::vector<SWFManager::TEntry>& SWFManager::Entries()
{
    // Lives as long as the process: a process that exits without the system manager's end (the
    // host) keeps its loaded animations reachable instead of destroying the list under them.
    static auto* entries = new std::vector<TEntry>();
    return *entries;
}

SWFLoader* SWFManager::Load(const std::string& name)
{
    for (TEntry& entry : Entries())
        if (entry.name == name)
        {
            ++entry.users;
            return entry.loader;
        }
    SWFLoader* loader = SWFLoader::CreateSWFLoader(name);
    // A failed read leaves no entry, so the next call for that name tries the file again.
    if (loader == nullptr)
        return nullptr;
    Entries().push_back(TEntry{loader, 1, name});
    return loader;
}

SWFLoader* SWFManager::GetLoader(const std::string& name)
{
    for (const TEntry& entry : Entries())
        if (entry.name == name)
            return entry.loader;
    return nullptr;
}

int SWFManager::GetUserCount(const std::string& name)
{
    for (const TEntry& entry : Entries())
        if (entry.name == name)
            return entry.users;
    return 0;
}

void SWFManager::UnloadAt(std::size_t index)
{
    std::vector<TEntry>& entries = Entries();
    // With two users the first call only lowers the count to 1; the second reaches 0 and deletes
    // the loader.
    if (--entries[index].users > 0)
        return;
    SWFLoader* loader = entries[index].loader;
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(index));
    delete loader;
}

void SWFManager::Unload(const std::string& name)
{
    std::vector<TEntry>& entries = Entries();
    // Returning straight after UnloadAt matters: it may erase the entry, which shifts the indexes
    // this loop relies on.
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].name == name)
            return UnloadAt(i);
}

void SWFManager::Unload(const SWFLoader* loader)
{
    std::vector<TEntry>& entries = Entries();
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].loader == loader)
            return UnloadAt(i);
}

void SWFManager::UnloadAll()
{
    // Swapping first empties the shared list before any loader is deleted; user counts are ignored
    // here.
    std::vector<TEntry> entries;
    entries.swap(Entries());
    for (TEntry& entry : entries)
        delete entry.loader;
}

// ---------------------------------------------------------------- SWFNode

SWFNode* SWFNode::CreateNode(const std::string& name, kengine::Node* parent, int zOrder)
{
    SWFLoader* loader = SWFManager::GetLoader(name);
    if (loader == nullptr)
    {
        VexaLogger("WARN", "SWFNode::CreateNode - swfLoader %s, not found in manager. pre load It", name.c_str());
        loader = SWFManager::Load(name);
    }
    if (loader == nullptr)
        return nullptr;
    return CreateNode(loader, parent, &zOrder);
}

// A null zOrder adds the child with the engine's default order; a null parent leaves the node
// unattached.
SWFNode* SWFNode::CreateNode(SWFLoader* loader, kengine::Node* parent, const int* zOrder)
{
    if (loader == nullptr)
        return nullptr;
    auto* node = kengine::createAutoreleased(new SWFNode());
    node->Init(loader);
    if (parent != nullptr)
    {
        if (zOrder != nullptr)
            parent->addChild(node, *zOrder);
        else
            parent->addChild(node);
    }
    return node;
}

void SWFNode::DestroyNode(SWFNode* node)
{
    if (node == nullptr)
        return;
    node->unscheduleUpdate();
    node->removeFromParentAndCleanup(true);
}

bool SWFNode::Init(SWFLoader* loader)
{
    End();
    m_loader = loader;
    // A repeated Init keeps the existing container and only changes the loader.
    if (m_container == nullptr)
    {
        m_container = kengine::Node::create();
        addChild(m_container);
    }
    scheduleUpdate();
    m_stopped = true;
    m_options.additive = false;
    m_initialised = true;
    return true;
}

void SWFNode::End()
{
    m_initialised = false;
}

int SWFNode::getFps() const
{
    return m_loader != nullptr ? m_loader->GetFps() : 0;
}

const SWFLabel* SWFNode::FindLabel(const char* name) const
{
    return m_loader != nullptr ? m_loader->FindLabel(name) : nullptr;
}

void SWFNode::playLabel(const char* name, bool loop, bool hideAtEnd)
{
    const SWFLabel* label = FindLabel(name);
    if (label == nullptr)
        return;
    // Held by value, so update reads the range without going back to the loader's label list.
    m_label = *label;
    m_position = static_cast<float>(label->firstFrame);
    m_stopped = false;
    m_loop = loop;
    m_hideAtEnd = hideAtEnd;
    setVisible(true);
}

void SWFNode::setVisible(bool visible)
{
    // Hiding stops playback, but showing again does not resume it; that takes another playLabel.
    if (!visible && m_initialised)
        m_stopped = true;
    kengine::Node::setVisible(visible);
}

void SWFNode::update(float dt)
{
    if (m_stopped || m_loader == nullptr || m_container == nullptr)
        return;
    m_container->removeAllChildrenWithCleanup(true);
    m_loader->renderFrame(m_container, static_cast<int>(std::floor(m_position)), m_options);
    // Long engine frames count as 0.05 s at most: at 30 fps one update advances by no more than
    // 1.5 frames.
    m_position += std::min(dt, 0.05f) * static_cast<float>(m_loader->GetFps());
    // endFrame is exclusive: a label from 10 to 20 draws 19 last.
    if (m_position < static_cast<float>(m_label.endFrame))
        return;
    if (m_loop)
    {
        const float length = static_cast<float>(m_label.endFrame - m_label.firstFrame);
        // A label of no length would loop without moving: it plays once instead.
        if (length > 0)
        {
            // Subtracting the length keeps the overshoot, so with a 10 to 20 label, 20.5 continues
            // at 10.5.
            m_position -= length;
            return;
        }
    }
    // Hiding also stops playback through setVisible; otherwise the last drawn frame stays on
    // screen.
    if (m_hideAtEnd)
        setVisible(false);
    else
        m_stopped = true;
}
