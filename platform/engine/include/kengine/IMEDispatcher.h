// The keyboard's side of text input: a text field attaches itself as the delegate that receives
// what the keyboard types, and detaches when it loses focus. One delegate has the keyboard at a
// time; the platform (or the test driver) sends text and backspaces to it.
#pragma once

#include <string>

namespace kengine
{
class IMEDelegate
{
public:
    virtual ~IMEDelegate();

    virtual bool canAttachWithIME() { return true; }
    virtual void didAttachWithIME() {}
    virtual bool canDetachWithIME() { return true; }
    virtual void didDetachWithIME() {}
    // UTF-8 text, as typed.
    virtual void insertText(const char* text, int length) = 0;
    virtual void deleteBackward() = 0;
};

class IMEDispatcher
{
public:
    static IMEDispatcher* sharedDispatcher();

    // False when the delegate refuses, or the current one refuses to let go.
    bool attachDelegateWithIME(IMEDelegate* delegate);
    bool detachDelegateWithIME(IMEDelegate* delegate);
    // A delegate being destroyed leaves without being asked.
    void removeDelegate(IMEDelegate* delegate);
    IMEDelegate* getAttachedDelegate() const { return m_attached; }

    // False when no delegate has the keyboard.
    bool dispatchInsertText(const std::string& text);
    bool dispatchDeleteBackward();

private:
    IMEDelegate* m_attached = nullptr;
};
} // namespace kengine
