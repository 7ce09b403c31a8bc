// Touches and their targeted dispatch: delegates by priority (lower first), claiming and
// swallowing.
#pragma once

#include "kengine/Geometry.h"
#include "kengine/Object.h"

#include <set>
#include <vector>

namespace kengine
{
// One finger. Locations are in GL space (points, y up); "in view" ones are the screen's
// (points of the design area, y down).
class Touch : public Object
{
public:
    int getID() const { return m_id; }
    Point getLocation() const { return m_point; }
    Point getPreviousLocation() const { return m_previousPoint; }
    Point getStartLocation() const { return m_startPoint; }
    Point getDelta() const { return m_point - m_previousPoint; }
    Point getLocationInView() const;
    Point getPreviousLocationInView() const;
    Point getStartLocationInView() const;

    // Sets the GL location; the first call is also the start.
    void setTouchInfo(int id, const Point& glLocation);

private:
    int m_id = 0;
    bool m_started = false;
    Point m_point;
    Point m_previousPoint;
    Point m_startPoint;
};

class Event
{
};

class Node;

class TouchDelegate
{
public:
    virtual ~TouchDelegate();
    // The node this delegate takes touches for when it stands in for another (a stand-in laid
    // over a button that hands the touch on); null when it takes them for itself.
    virtual Node* getTouchTarget() const { return nullptr; }
    // Answer true to claim the touch: only a claimer gets its later moves and its end.
    virtual bool ccTouchBegan(Touch* touch, Event* event);
    virtual void ccTouchMoved(Touch* touch, Event* event);
    virtual void ccTouchEnded(Touch* touch, Event* event);
    virtual void ccTouchCancelled(Touch* touch, Event* event);
};

class TouchDispatcher
{
public:
    static TouchDispatcher* getInstance();

    // Lower priorities are asked first; among equal ones the latest registered first. A
    // delegate registered again gets the new priority and swallow flag.
    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    void setPriority(int priority, TouchDelegate* delegate);
    bool isRegistered(const TouchDelegate* delegate) const;
    int getPriority(const TouchDelegate* delegate) const;
    std::size_t delegateCount() const;
    void setDispatchEvents(bool dispatch) { m_dispatchEvents = dispatch; }
    bool isDispatchEvents() const { return m_dispatchEvents; }

    // How many delegates claimed the touches of the last began.
    std::size_t getLastBeganClaimCount() const { return m_lastBeganClaims; }
    // The delegates that claimed them, in the order they were asked; one removed since is null.
    const std::vector<TouchDelegate*>& getLastBeganClaimers() const { return m_lastBeganClaimers; }

    void touchesBegan(const std::vector<Touch*>& touches);
    void touchesMoved(const std::vector<Touch*>& touches);
    void touchesEnded(const std::vector<Touch*>& touches);
    void touchesCancelled(const std::vector<Touch*>& touches);

private:
    enum class Phase
    {
        Began,
        Moved,
        Ended,
        Cancelled
    };
    struct Handler
    {
        TouchDelegate* delegate = nullptr;
        int priority = 0;
        bool swallows = true;
        bool dead = false;
        std::set<const Touch*> claimed;
    };

    void dispatch(Phase phase, const std::vector<Touch*>& touches);
    void insertHandler(Handler handler);
    Handler* findHandler(const TouchDelegate* delegate);
    const Handler* findHandler(const TouchDelegate* delegate) const;

    std::vector<Handler> m_handlers;
    std::vector<Handler> m_pendingAdds;
    int m_dispatching = 0;
    bool m_dispatchEvents = true;
    std::size_t m_lastBeganClaims = 0;
    std::vector<TouchDelegate*> m_lastBeganClaimers;
};

// The keypad's keys that Android has: back and menu.
class KeypadDelegate
{
public:
    virtual ~KeypadDelegate();
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

class KeypadDispatcher
{
public:
    static KeypadDispatcher* getInstance();

    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    // Every delegate, in the order they were added, gets the key.
    void dispatchBackClicked();
    void dispatchMenuClicked();
    std::size_t delegateCount() const;

private:
    std::vector<KeypadDelegate*> m_delegates;
};
} // namespace kengine
