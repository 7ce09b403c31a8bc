// Publisher-owned events. A subscriber keeps a TLink (usually a member), links it in Init and
// unlinks it in End. Firing works on a copy of the subscriber list, so handlers may link and
// unlink while it runs.
//
//   TVexaEvent<CSystemMgr> eOnBackground;              // publisher
//   TVexaEvent<CSystemMgr>::TLink m_bgLink;            // subscriber
//   m_bgLink.Link(eOnBackground, this, &CMyMgr::OnBackgroundCB);
//   eOnBackground(this);                               // fire
//
// Handlers take a T* (TVexaEvent<void> handlers take a void*, fired with null).
#pragma once

#include "system/core/VexaDelegate.h"

#include <algorithm>
#include <cstddef>
#include <vector>

template <typename T> class TVexaEvent
{
public:
    using TDelegate = TVexaDelegate<void(T*)>;

    class TLink
    {
    public:
        TLink() = default;
        ~TLink() { Unlink(); }
        TLink(const TLink&) = delete;
        TLink& operator=(const TLink&) = delete;

        // Moves the link when it is already linked; clears the remove-after-call flag.
        void Link(TVexaEvent& event, const TDelegate& delegate)
        {
            Unlink();
            m_event = &event;
            m_delegate = delegate;
            m_removeAfterCall = false;
            event.m_links.push_back(this);
        }
        void Link(TVexaEvent* event, const TDelegate& delegate)
        {
            if (event != nullptr)
                Link(*event, delegate);
            else
                Unlink();
        }
        template <class O, class C> void Link(TVexaEvent& event, O* object, void (C::*fn)(T*))
        {
            Link(event, TDelegate(object, fn));
        }
        template <class O, class C> void Link(TVexaEvent* event, O* object, void (C::*fn)(T*))
        {
            Link(event, TDelegate(object, fn));
        }

        void Unlink()
        {
            if (m_event == nullptr)
                return;
            m_event->_Remove(this);
            _Detach();
        }

        // One-shot: the firing unlinks the link after calling it.
        void SetRemoveAfterCall(bool on) { m_removeAfterCall = on; }
        bool GetRemoveAfterCall() const { return m_removeAfterCall; }

        bool IsLinked() const { return m_event != nullptr; }
        TVexaEvent* GetEvent() const { return m_event; }

    private:
        friend class TVexaEvent;

        void _Detach()
        {
            m_event = nullptr;
            m_delegate.Reset();
        }

        TVexaEvent* m_event = nullptr;
        TDelegate m_delegate;
        bool m_removeAfterCall = false;
    };

    TVexaEvent() = default;
    TVexaEvent(const TVexaEvent&) = delete;
    TVexaEvent& operator=(const TVexaEvent&) = delete;

    // Links still in the list become unlinked, so their later Unlink does nothing.
    ~TVexaEvent() { Clear(); }

    void operator()(T* subject = nullptr)
    {
        if (m_links.empty())
            return;
        const std::vector<TLink*> copy = m_links;
        const unsigned removalsBefore = m_removals;
        for (TLink* link : copy)
        {
            // Skip links unlinked (or destroyed) by an earlier handler of this firing. Only a
            // removal can take a link out, so the lookup is needed only after one.
            if (m_removals != removalsBefore && !_Contains(link))
                continue;
            const TDelegate delegate = link->m_delegate;
            if (delegate.IsBound())
                delegate(subject);
            if ((m_removals == removalsBefore || _Contains(link)) && link->m_removeAfterCall)
            {
                _Remove(link);
                link->_Detach();
            }
        }
    }

    // Detaches every link.
    void Clear()
    {
        std::vector<TLink*> links;
        links.swap(m_links);
        ++m_removals;
        for (TLink* link : links)
        {
            if (link->m_event == this)
                link->_Detach();
        }
    }

    std::size_t GetNumLinks() const { return m_links.size(); }
    bool IsEmpty() const { return m_links.empty(); }

private:
    void _Remove(TLink* link)
    {
        m_links.erase(std::remove(m_links.begin(), m_links.end(), link), m_links.end());
        ++m_removals;
    }

    // Looks a link up without touching it: a handler may have destroyed it.
    bool _Contains(const TLink* link) const
    {
        return std::find(m_links.begin(), m_links.end(), link) != m_links.end();
    }

    std::vector<TLink*> m_links;
    unsigned m_removals = 0; // counts removals, so a firing knows when to look links up
};
