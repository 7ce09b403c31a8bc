// An object pointer bound to one of its member functions, copied by value.
// TVexaDelegate<void(CVexaLatentObject*)> d(this, &CMyScreen::OnLoadedCB);
#pragma once

#include <type_traits>

template <typename Sig> class TVexaDelegate;

template <typename R, typename... Args> class TVexaDelegate<R(Args...)>
{
public:
    TVexaDelegate() = default;

    // O may be a class derived from the one that declares the member function.
    template <class O, class C> TVexaDelegate(O* object, R (C::*fn)(Args...))
    {
        static_assert(std::is_base_of<C, O>::value, "the object must be of the member function's class");
        _Bind<C>(static_cast<C*>(object), fn);
    }

    template <class O, class C> TVexaDelegate(O* object, R (C::*fn)(Args...) const)
    {
        static_assert(std::is_base_of<C, O>::value, "the object must be of the member function's class");
        _Bind<C>(static_cast<C*>(object), fn);
    }

    R operator()(Args... args) const { return m_ops->invoke(m_object, m_fn, args...); }

    bool IsBound() const { return m_ops != nullptr && m_object != nullptr; }
    const void* GetObject() const { return m_object; }
    void Reset() { *this = TVexaDelegate(); }

    // Same object and same member function.
    bool operator==(const TVexaDelegate& other) const
    {
        if (m_object != other.m_object || m_ops != other.m_ops)
            return false;
        return m_ops == nullptr || m_ops->equal(m_fn, other.m_fn);
    }
    bool operator!=(const TVexaDelegate& other) const { return !(*this == other); }

private:
    // Member function pointers are kept as pointers to a member of this placeholder class and cast
    // back to their own type before use (a round trip the language guarantees).
    struct TAnyClass
    {
    };
    typedef R (TAnyClass::*TAnyFn)(Args...);

    struct TOps
    {
        R (*invoke)(void* object, TAnyFn fn, Args... args);
        bool (*equal)(TAnyFn a, TAnyFn b);
    };

    template <class C, class M> static const TOps* _OpsFor()
    {
        static const TOps ops = {[](void* object, TAnyFn fn, Args... args) -> R
                                 { return (static_cast<C*>(object)->*reinterpret_cast<M>(fn))(args...); },
                                 [](TAnyFn a, TAnyFn b) -> bool
                                 { return reinterpret_cast<M>(a) == reinterpret_cast<M>(b); }};
        return &ops;
    }

    template <class C, class M> void _Bind(C* object, M fn)
    {
        m_object = const_cast<void*>(static_cast<const void*>(object));
        m_ops = _OpsFor<C, M>();
        m_fn = reinterpret_cast<TAnyFn>(fn);
    }

    void* m_object = nullptr;
    const TOps* m_ops = nullptr;
    TAnyFn m_fn = nullptr;
};
