// Runs the actions of every node, once per frame, ahead of all scheduled updates.
#pragma once

#include "kengine/Object.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace kengine
{
class Action;
class Node;

class ActionManager : public Object
{
public:
    ActionManager();
    ~ActionManager() override;

    // Starts the action on the target. The manager holds the action and the target until the
    // action is done or removed.
    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(const Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    unsigned int numberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    bool isTargetPaused(const Node* target) const;
    // Pauses every target with running actions and returns them for resumeTargets.
    std::vector<Node*> pauseAllRunningActions();
    void resumeTargets(const std::vector<Node*>& targets);

    void update(float dt) override;

private:
    struct Element
    {
        Node* target = nullptr;
        std::vector<Action*> actions;
        bool paused = false;
        bool dead = false;
    };

    Element* find(const Node* target) const;
    void dropAction(Element* element, std::size_t index);
    void dropElement(Element* element);
    void purge();

    std::vector<std::unique_ptr<Element>> m_elements;
    std::unordered_map<const Node*, Element*> m_byTarget;
    std::vector<Object*> m_deferredReleases;
    bool m_inUpdate = false;
};
} // namespace kengine
