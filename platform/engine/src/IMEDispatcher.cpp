#include "kengine/IMEDispatcher.h"

namespace kengine
{
IMEDelegate::~IMEDelegate()
{
    IMEDispatcher::sharedDispatcher()->removeDelegate(this);
}

IMEDispatcher* IMEDispatcher::sharedDispatcher()
{
    static IMEDispatcher dispatcher;
    return &dispatcher;
}

bool IMEDispatcher::attachDelegateWithIME(IMEDelegate* delegate)
{
    if (delegate == nullptr)
        return false;
    if (delegate == m_attached)
        return true;
    if (!delegate->canAttachWithIME())
        return false;
    if (m_attached != nullptr)
    {
        if (!m_attached->canDetachWithIME())
            return false;
        IMEDelegate* previous = m_attached;
        m_attached = nullptr;
        previous->didDetachWithIME();
    }
    m_attached = delegate;
    delegate->didAttachWithIME();
    return true;
}

bool IMEDispatcher::detachDelegateWithIME(IMEDelegate* delegate)
{
    if (delegate == nullptr || delegate != m_attached || !delegate->canDetachWithIME())
        return false;
    m_attached = nullptr;
    delegate->didDetachWithIME();
    return true;
}

void IMEDispatcher::removeDelegate(IMEDelegate* delegate)
{
    if (delegate == m_attached)
        m_attached = nullptr;
}

bool IMEDispatcher::dispatchInsertText(const std::string& text)
{
    if (m_attached == nullptr)
        return false;
    m_attached->insertText(text.c_str(), static_cast<int>(text.size()));
    return true;
}

bool IMEDispatcher::dispatchDeleteBackward()
{
    if (m_attached == nullptr)
        return false;
    m_attached->deleteBackward();
    return true;
}
} // namespace kengine
