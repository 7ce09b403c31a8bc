// The keyboard's side of text input: a text field attaches itself as the delegate that receives
// what the keyboard types, and detaches when it loses focus. One delegate has the keyboard at a
// time; the platform (or the test driver) sends text and backspaces to it. Every delegate alive
// hears when the on-screen keyboard shows and hides, with the keyboard's rectangle.
#pragma once

#include "kengine/Geometry.h"

#include <string>
#include <vector>

namespace kengine
{
struct IMEKeyboardNotificationInfo
{
    Rect begin;
    Rect end;
    float duration = 0.0f;
};

class IMEDelegate
{
public:
    IMEDelegate();
    virtual ~IMEDelegate();
    IMEDelegate(const IMEDelegate&) = delete;
    IMEDelegate& operator=(const IMEDelegate&) = delete;

    virtual bool canAttachWithIME() { return true; }
    virtual void didAttachWithIME() {}
    virtual bool canDetachWithIME() { return true; }
    virtual void didDetachWithIME() {}
    // UTF-8 text, as typed: one key, or a whole piece (a paste, a committed word).
    virtual void insertText(const char* text, int length) = 0;
    virtual void deleteBackward() = 0;

    virtual void keyboardWillShow(IMEKeyboardNotificationInfo&) {}
    virtual void keyboardDidShow(IMEKeyboardNotificationInfo&) {}
    virtual void keyboardWillHide(IMEKeyboardNotificationInfo&) {}
    virtual void keyboardDidHide(IMEKeyboardNotificationInfo&) {}
};

class IMEDispatcher
{
public:
    static IMEDispatcher* sharedDispatcher();

    // False when the delegate refuses, or the current one refuses to let go. The keyboard shows
    // when the first delegate attaches.
    bool attachDelegateWithIME(IMEDelegate* delegate);
    // The keyboard hides when its delegate leaves.
    bool detachDelegateWithIME(IMEDelegate* delegate);
    // Closes the on-screen keyboard: the delegate that has it detaches (asked as usual).
    void closeKeyboard();
    IMEDelegate* getAttachedDelegate() const { return m_attached; }
    bool isKeyboardShown() const { return m_attached != nullptr; }

    // False when no delegate has the keyboard.
    bool dispatchInsertText(const std::string& text);
    bool dispatchDeleteBackward();

    // The keyboard's height in points (its width is the design width); 216 by default.
    void setKeyboardHeight(float height) { m_keyboardHeight = height; }
    Rect keyboardRect() const;

private:
    friend class IMEDelegate;
    void addDelegate(IMEDelegate* delegate);
    // A delegate being destroyed leaves without being asked.
    void removeDelegate(IMEDelegate* delegate);
    void notifyKeyboard(bool show);

    IMEDelegate* m_attached = nullptr;
    std::vector<IMEDelegate*> m_delegates;
    float m_keyboardHeight = 216.0f;
};
} // namespace kengine
