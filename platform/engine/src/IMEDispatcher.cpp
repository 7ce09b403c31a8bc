/*
 * Passes keyboard input to the one attached delegate and tells the registered delegates when the
 * keyboard appears or goes. Delegates register in their constructor and leave in their destructor,
 * so the list holds plain pointers and owns nothing. Moving the attachment from one delegate to
 * another keeps the keyboard up and sends no notice.
 */
#include "kengine/IMEDispatcher.h"

#include "kengine/Director.h"

#include <algorithm>

namespace kengine
{
IMEDelegate::IMEDelegate()
{
    IMEDispatcher::sharedDispatcher()->addDelegate(this);
}

IMEDelegate::~IMEDelegate()
{
    IMEDispatcher::sharedDispatcher()->removeDelegate(this);
}

IMEDispatcher* IMEDispatcher::sharedDispatcher()
{
    // Built on first use, so delegates constructed during static initialisation already find it.
    static IMEDispatcher dispatcher;
    return &dispatcher;
}

void IMEDispatcher::addDelegate(IMEDelegate* delegate)
{
    m_delegates.push_back(delegate);
}

void IMEDispatcher::removeDelegate(IMEDelegate* delegate)
{
    // Called while the delegate is being destroyed: the attachment is cleared without a didDetach
    // call or a keyboard notice.
    m_delegates.erase(std::remove(m_delegates.begin(), m_delegates.end(), delegate), m_delegates.end());
    if (delegate == m_attached)
        m_attached = nullptr;
}

Rect IMEDispatcher::keyboardRect() const
{
    return Rect(0, 0, Director::getInstance()->getWinSize().width, m_keyboardHeight);
}

void IMEDispatcher::notifyKeyboard(bool show)
{
    IMEKeyboardNotificationInfo info;
    const Rect shown = keyboardRect();
    // The same rectangle moved just below the screen: a height of 200 gives y = -200.
    const Rect hidden(0, -shown.size.height, shown.size.width, shown.size.height);
    info.begin = show ? hidden : shown;
    info.end = show ? shown : hidden;
    info.duration = 0.25f;
    // A listener may create or destroy delegates: walk a copy, skipping the ones gone since.
    const std::vector<IMEDelegate*> listeners = m_delegates;
    // Two passes, so the "will" calls are all made before the first "did" call.
    for (int stage = 0; stage < 2; ++stage)
        for (IMEDelegate* d : listeners)
        {
            if (std::find(m_delegates.begin(), m_delegates.end(), d) == m_delegates.end())
                continue;
            if (show)
                stage == 0 ? d->keyboardWillShow(info) : d->keyboardDidShow(info);
            else
                stage == 0 ? d->keyboardWillHide(info) : d->keyboardDidHide(info);
        }
}

bool IMEDispatcher::attachDelegateWithIME(IMEDelegate* delegate)
{
    if (delegate == nullptr)
        return false;
    // Already attached counts as success, with no question asked and no callback sent.
    if (delegate == m_attached)
        return true;
    if (!delegate->canAttachWithIME())
        return false;
    const bool wasShown = m_attached != nullptr;
    if (m_attached != nullptr)
    {
        // A delegate that refuses to let go keeps the attachment, and the new one has had no
        // callback beyond canAttachWithIME.
        if (!m_attached->canDetachWithIME())
            return false;
        IMEDelegate* previous = m_attached;
        // Cleared before the callback, which then sees no attached delegate.
        m_attached = nullptr;
        previous->didDetachWithIME();
    }
    m_attached = delegate;
    delegate->didAttachWithIME();
    // didAttachWithIME may have detached the delegate again, in which case the keyboard is not
    // announced.
    if (!wasShown && m_attached == delegate)
        notifyKeyboard(true);
    return true;
}

bool IMEDispatcher::detachDelegateWithIME(IMEDelegate* delegate)
{
    if (delegate == nullptr || delegate != m_attached || !delegate->canDetachWithIME())
        return false;
    m_attached = nullptr;
    delegate->didDetachWithIME();
    // If didDetachWithIME attached another delegate, that call has announced the keyboard as
    // shown, and a hide notice must not follow it.
    if (m_attached == nullptr)
        notifyKeyboard(false);
    return true;
}

void IMEDispatcher::closeKeyboard()
{
    // The delegate may refuse, and then it stays attached.
    if (m_attached != nullptr)
        detachDelegateWithIME(m_attached);
}

bool IMEDispatcher::dispatchInsertText(const std::string& text)
{
    if (m_attached == nullptr)
        return false;
    // The length is in bytes, so a multi-byte character counts more than once.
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
