/*
 * Steps the unpaused actions of each target node and holds references to both actions and nodes.
 * Elements sit in m_elements in the order they were made, with m_byTarget as the lookup for the
 * live ones. Removal has two stages: dropAction and dropElement empty slots, mark elements dead
 * and queue releases, then purge closes the gaps and releases the objects. While update runs,
 * m_inUpdate holds purge back, so the loops' indexes stay valid when a step adds or removes
 * actions.
 */
#include "kengine/ActionManager.h"

#include "kengine/Action.h"
#include "kengine/Node.h"

#include <algorithm>

namespace kengine
{
ActionManager::ActionManager() = default;

ActionManager::~ActionManager()
{
    removeAllActions();
}

ActionManager::Element* ActionManager::find(const Node* target) const
{
    auto it = m_byTarget.find(target);
    return it == m_byTarget.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (action == nullptr || target == nullptr)
        return;
    Element* element = find(target);
    if (element == nullptr)
    {
        auto created = std::make_unique<Element>();
        created->target = target;
        // Counts only for a new element; a target that already has one keeps its paused state.
        created->paused = paused;
        // One reference per element, however many actions it holds; dropElement queues the
        // matching release.
        target->retain();
        element = created.get();
        m_elements.push_back(std::move(created));
        m_byTarget[target] = element;
    }
    action->retain();
    element->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::dropAction(Element* element, std::size_t index)
{
    Action* action = element->actions[index];
    if (action == nullptr)
        return;
    // The slot is emptied, not erased, so update's indexes hold, and emptied before stop, so a
    // removal made from inside stop finds null and cannot queue a second release.
    element->actions[index] = nullptr;
    if (action->getTarget() != nullptr)
        action->stop();
    // Deferred because the action may be the one whose step is still on the call stack.
    m_deferredReleases.push_back(action);
}

void ActionManager::dropElement(Element* element)
{
    if (element->dead)
        return;
    for (std::size_t i = 0; i < element->actions.size(); ++i)
        dropAction(element, i);
    element->dead = true;
    // The dead element stays in m_elements until purge, but leaving the map now lets addAction
    // start a fresh element for the same target in the same pass.
    m_byTarget.erase(element->target);
    m_deferredReleases.push_back(element->target);
}

void ActionManager::removeAllActions()
{
    for (auto& element : m_elements)
        dropElement(element.get());
    if (!m_inUpdate)
        purge();
}

void ActionManager::removeAllActionsFromTarget(const Node* target)
{
    Element* element = find(target);
    if (element == nullptr)
        return;
    dropElement(element);
    if (!m_inUpdate)
        purge();
}

void ActionManager::removeAction(Action* action)
{
    if (action == nullptr)
        return;
    // The base stop clears the target but not the original one, so the lookup still works for an
    // action that has already stopped.
    Element* element = find(action->getOriginalTarget());
    if (element == nullptr)
        return;
    for (std::size_t i = 0; i < element->actions.size(); ++i)
    {
        if (element->actions[i] == action)
        {
            dropAction(element, i);
            break;
        }
    }
    if (!m_inUpdate)
        purge();
}

void ActionManager::removeActionByTag(int tag, const Node* target)
{
    Element* element = find(target);
    if (element == nullptr)
        return;
    for (std::size_t i = 0; i < element->actions.size(); ++i)
    {
        if (element->actions[i] != nullptr && element->actions[i]->getTag() == tag)
        {
            dropAction(element, i);
            break;
        }
    }
    if (!m_inUpdate)
        purge();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    Element* element = find(target);
    if (element == nullptr)
        return nullptr;
    for (Action* action : element->actions)
        if (action != nullptr && action->getTag() == tag)
            return action;
    return nullptr;
}

unsigned int ActionManager::numberOfRunningActionsInTarget(const Node* target) const
{
    Element* element = find(target);
    if (element == nullptr)
        return 0;
    return static_cast<unsigned int>(std::count_if(element->actions.begin(), element->actions.end(),
                                                   [](Action* a) { return a != nullptr; }));
}

void ActionManager::pauseTarget(const Node* target)
{
    if (Element* element = find(target))
        element->paused = true;
}

void ActionManager::resumeTarget(const Node* target)
{
    if (Element* element = find(target))
        element->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const
{
    Element* element = find(target);
    return element != nullptr && element->paused;
}

std::vector<Node*> ActionManager::pauseAllRunningActions()
{
    std::vector<Node*> paused;
    for (auto& element : m_elements)
    {
        // Targets paused before are left out of the result, so handing it to resumeTargets does
        // not wake them.
        if (element->dead || element->paused)
            continue;
        element->paused = true;
        paused.push_back(element->target);
    }
    return paused;
}

void ActionManager::resumeTargets(const std::vector<Node*>& targets)
{
    for (Node* target : targets)
        resumeTarget(target);
}

void ActionManager::update(float dt)
{
    m_inUpdate = true;
    // Actions started during this pass take their first step in the next frame.
    std::size_t elementCount = m_elements.size();
    for (std::size_t i = 0; i < elementCount; ++i)
    {
        // The plain pointer survives growth of m_elements, since the vector moves only the
        // unique_ptrs and not the elements.
        Element* element = m_elements[i].get();
        std::size_t actionCount = element->actions.size();
        for (std::size_t j = 0; j < actionCount; ++j)
        {
            // Checked before each action, since the previous step may have removed or paused the
            // whole target.
            if (element->dead || element->paused)
                break;
            Action* action = element->actions[j];
            if (action == nullptr)
                continue;
            action->step(dt);
            // The step may have removed its own action; the slot is then null and must not be
            // dropped again.
            if (!element->dead && element->actions[j] == action && action->isDone())
                dropAction(element, j);
        }
        if (!element->dead && std::all_of(element->actions.begin(), element->actions.end(),
                                          [](Action* a) { return a == nullptr; }))
            dropElement(element);
    }
    m_inUpdate = false;
    purge();
}

void ActionManager::purge()
{
    for (auto& element : m_elements)
        element->actions.erase(std::remove(element->actions.begin(), element->actions.end(), nullptr),
                               element->actions.end());
    m_elements.erase(std::remove_if(m_elements.begin(), m_elements.end(),
                                    [](const std::unique_ptr<Element>& e) { return e->dead; }),
                     m_elements.end());
    // Swapped out first, because a release can run a destructor that removes further actions,
    // which appends to m_deferredReleases or enters purge again.
    std::vector<Object*> releases;
    releases.swap(m_deferredReleases);
    for (Object* object : releases)
        object->release();
    // The list keeps its room for the next frame (unless a release dropped more meanwhile).
    releases.clear();
    if (m_deferredReleases.empty())
        m_deferredReleases.swap(releases);
}
} // namespace kengine
