// Member-function callbacks used by actions, menus and notifications.
#pragma once

namespace kengine
{
// Casts member functions of derived classes to pointers on Object, so that callers can store
// callbacks of unrelated classes in one type. T must derive from Object, and the pointer may only
// be called on an object that really is a T.
class Object;
class Node;

using SEL_CallFunc = void (Object::*)();
using SEL_CallFuncN = void (Object::*)(Node*);
using SEL_CallFuncO = void (Object::*)(Object*);
using SEL_MenuHandler = void (Object::*)(Object*);

template <class T> SEL_CallFunc callfunc_selector(void (T::*selector)())
{
    return static_cast<SEL_CallFunc>(selector);
}

template <class T> SEL_CallFuncN callfuncN_selector(void (T::*selector)(Node*))
{
    return static_cast<SEL_CallFuncN>(selector);
}

template <class T> SEL_CallFuncO callfuncO_selector(void (T::*selector)(Object*))
{
    return static_cast<SEL_CallFuncO>(selector);
}

// Gives the same type as callfuncO_selector, so the compiler accepts either in place of the other.
template <class T> SEL_MenuHandler menu_selector(void (T::*selector)(Object*))
{
    return static_cast<SEL_MenuHandler>(selector);
}
} // namespace kengine
