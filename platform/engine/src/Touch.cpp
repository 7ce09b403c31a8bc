#include "kengine/Touch.h"

#include "kengine/Director.h"

#include <algorithm>

namespace kengine
{
Point Touch::getLocationInView() const
{
    return Director::getInstance()->convertToUI(m_point);
}

Point Touch::getPreviousLocationInView() const
{
    return Director::getInstance()->convertToUI(m_previousPoint);
}

Point Touch::getStartLocationInView() const
{
    return Director::getInstance()->convertToUI(m_startPoint);
}

void Touch::setTouchInfo(int id, const Point& glLocation)
{
    m_id = id;
    m_previousPoint = m_started ? m_point : glLocation;
    m_point = glLocation;
    if (!m_started)
    {
        m_startPoint = glLocation;
        m_started = true;
    }
}

TouchDelegate::~TouchDelegate()
{
    TouchDispatcher::getInstance()->removeDelegate(this);
}

bool TouchDelegate::ccTouchBegan(Touch*, Event*)
{
    return false;
}
void TouchDelegate::ccTouchMoved(Touch*, Event*) {}
void TouchDelegate::ccTouchEnded(Touch*, Event*) {}
void TouchDelegate::ccTouchCancelled(Touch*, Event*) {}

TouchDispatcher* TouchDispatcher::getInstance()
{
    static TouchDispatcher dispatcher;
    return &dispatcher;
}

TouchDispatcher::Handler* TouchDispatcher::findHandler(const TouchDelegate* delegate)
{
    for (Handler& handler : m_handlers)
        if (!handler.dead && handler.delegate == delegate)
            return &handler;
    for (Handler& handler : m_pendingAdds)
        if (!handler.dead && handler.delegate == delegate)
            return &handler;
    return nullptr;
}

const TouchDispatcher::Handler* TouchDispatcher::findHandler(const TouchDelegate* delegate) const
{
    return const_cast<TouchDispatcher*>(this)->findHandler(delegate);
}

void TouchDispatcher::insertHandler(Handler handler)
{
    if (m_dispatching > 0)
    {
        m_pendingAdds.push_back(std::move(handler));
        return;
    }
    // Before every handler of the same or a higher priority: the latest comes first.
    auto pos = std::find_if(m_handlers.begin(), m_handlers.end(),
                            [&](const Handler& h) { return h.priority >= handler.priority; });
    m_handlers.insert(pos, std::move(handler));
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches)
{
    if (delegate == nullptr)
        return;
    Handler handler;
    if (Handler* existing = findHandler(delegate))
    {
        handler.claimed = existing->claimed;
        existing->dead = true;
    }
    handler.delegate = delegate;
    handler.priority = priority;
    handler.swallows = swallowsTouches;
    if (m_dispatching == 0)
        m_handlers.erase(
            std::remove_if(m_handlers.begin(), m_handlers.end(), [](const Handler& h) { return h.dead; }),
            m_handlers.end());
    insertHandler(std::move(handler));
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate)
{
    std::replace(m_lastBeganClaimers.begin(), m_lastBeganClaimers.end(), delegate,
                 static_cast<TouchDelegate*>(nullptr));
    for (Handler& handler : m_handlers)
        if (handler.delegate == delegate)
            handler.dead = true;
    for (Handler& handler : m_pendingAdds)
        if (handler.delegate == delegate)
            handler.dead = true;
    if (m_dispatching == 0)
        m_handlers.erase(
            std::remove_if(m_handlers.begin(), m_handlers.end(), [](const Handler& h) { return h.dead; }),
            m_handlers.end());
}

void TouchDispatcher::removeAllDelegates()
{
    for (Handler& handler : m_handlers)
        handler.dead = true;
    m_pendingAdds.clear();
    m_lastBeganClaimers.clear();
    if (m_dispatching == 0)
        m_handlers.clear();
}

void TouchDispatcher::setPriority(int priority, TouchDelegate* delegate)
{
    Handler* handler = findHandler(delegate);
    if (handler == nullptr || handler->priority == priority)
        return;
    addTargetedDelegate(delegate, priority, handler->swallows);
}

bool TouchDispatcher::isRegistered(const TouchDelegate* delegate) const
{
    return findHandler(delegate) != nullptr;
}

int TouchDispatcher::getPriority(const TouchDelegate* delegate) const
{
    const Handler* handler = findHandler(delegate);
    return handler != nullptr ? handler->priority : 0;
}

std::size_t TouchDispatcher::delegateCount() const
{
    std::size_t count = 0;
    for (const Handler& handler : m_handlers)
        count += handler.dead ? 0 : 1;
    for (const Handler& handler : m_pendingAdds)
        count += handler.dead ? 0 : 1;
    return count;
}

void TouchDispatcher::touchesBegan(const std::vector<Touch*>& touches)
{
    dispatch(Phase::Began, touches);
}
void TouchDispatcher::touchesMoved(const std::vector<Touch*>& touches)
{
    dispatch(Phase::Moved, touches);
}
void TouchDispatcher::touchesEnded(const std::vector<Touch*>& touches)
{
    dispatch(Phase::Ended, touches);
}
void TouchDispatcher::touchesCancelled(const std::vector<Touch*>& touches)
{
    dispatch(Phase::Cancelled, touches);
}

void TouchDispatcher::dispatch(Phase phase, const std::vector<Touch*>& touches)
{
    if (!m_dispatchEvents)
        return;
    Event event;
    if (phase == Phase::Began)
    {
        m_lastBeganClaims = 0;
        m_lastBeganClaimers.clear();
    }
    ++m_dispatching;
    // The handler list keeps its size while dispatching: removals only mark, additions wait.
    for (Touch* touch : touches)
    {
        touch->retain();
        for (std::size_t i = 0; i < m_handlers.size(); ++i)
        {
            if (m_handlers[i].dead)
                continue;
            TouchDelegate* delegate = m_handlers[i].delegate;
            bool swallows = m_handlers[i].swallows;
            if (phase == Phase::Began)
            {
                if (delegate->ccTouchBegan(touch, &event))
                {
                    ++m_lastBeganClaims;
                    m_lastBeganClaimers.push_back(delegate);
                    if (!m_handlers[i].dead)
                        m_handlers[i].claimed.insert(touch);
                    if (swallows)
                        break;
                }
                continue;
            }
            auto claim = m_handlers[i].claimed.find(touch);
            if (claim == m_handlers[i].claimed.end())
                continue;
            if (phase == Phase::Moved)
                delegate->ccTouchMoved(touch, &event);
            else
            {
                m_handlers[i].claimed.erase(claim);
                if (phase == Phase::Ended)
                    delegate->ccTouchEnded(touch, &event);
                else
                    delegate->ccTouchCancelled(touch, &event);
            }
            if (swallows)
                break;
        }
        touch->release();
    }
    if (--m_dispatching == 0)
    {
        m_handlers.erase(
            std::remove_if(m_handlers.begin(), m_handlers.end(), [](const Handler& h) { return h.dead; }),
            m_handlers.end());
        std::vector<Handler> adds;
        adds.swap(m_pendingAdds);
        for (Handler& handler : adds)
            if (!handler.dead)
                insertHandler(std::move(handler));
    }
}

KeypadDelegate::~KeypadDelegate()
{
    KeypadDispatcher::getInstance()->removeDelegate(this);
}

KeypadDispatcher* KeypadDispatcher::getInstance()
{
    static KeypadDispatcher dispatcher;
    return &dispatcher;
}

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate)
{
    if (delegate != nullptr &&
        std::find(m_delegates.begin(), m_delegates.end(), delegate) == m_delegates.end())
        m_delegates.push_back(delegate);
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate)
{
    m_delegates.erase(std::remove(m_delegates.begin(), m_delegates.end(), delegate), m_delegates.end());
}

void KeypadDispatcher::dispatchBackClicked()
{
    std::vector<KeypadDelegate*> delegates = m_delegates;
    for (KeypadDelegate* delegate : delegates)
        if (std::find(m_delegates.begin(), m_delegates.end(), delegate) != m_delegates.end())
            delegate->keyBackClicked();
}

void KeypadDispatcher::dispatchMenuClicked()
{
    std::vector<KeypadDelegate*> delegates = m_delegates;
    for (KeypadDelegate* delegate : delegates)
        if (std::find(m_delegates.begin(), m_delegates.end(), delegate) != m_delegates.end())
            delegate->keyMenuClicked();
}

std::size_t KeypadDispatcher::delegateCount() const
{
    return m_delegates.size();
}
} // namespace kengine
