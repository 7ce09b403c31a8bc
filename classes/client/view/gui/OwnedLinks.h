// Event links an object keeps for one use: each handler stays linked until the object unlinks
// its group, or all of them at the end of the use. Screens get it through their base layer;
// parts that are not layers (a scroll layer, a list model, a footer page) hold one themselves.
#pragma once

#include "system/core/VexaEvent.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

class COwnedLinks
{
public:
    // Links one of the object's handlers to an event. A link of a group other than 0 also goes
    // with StopListening(group), for links remade while the object is in use.
    template <class T, class O, class C>
    void Listen(TVexaEvent<T>& event, O* object, void (C::*handler)(T*), int group = 0)
    {
        auto link = std::make_unique<TOwnedLink<T>>();
        link->group = group;
        link->link.Link(event, object, handler);
        m_links.push_back(std::move(link));
    }
    // The group's links replaced by this one, as a member link's Link moves it.
    template <class T, class O, class C>
    void Relisten(TVexaEvent<T>& event, O* object, void (C::*handler)(T*), int group)
    {
        StopListening(group);
        Listen(event, object, handler, group);
    }
    // Group 0 goes only with UnlinkAll. Safe from inside one of the group's own handlers.
    void StopListening(int group)
    {
        if (group == 0)
            return;
        m_links.erase(std::remove_if(m_links.begin(), m_links.end(),
                                     [group](const std::unique_ptr<IOwnedLink>& link) { return link->group == group; }),
                      m_links.end());
    }
    bool IsListening(int group) const
    {
        return std::any_of(m_links.begin(), m_links.end(),
                           [group](const std::unique_ptr<IOwnedLink>& link) { return link->group == group; });
    }
    std::size_t GetNumOwnedLinks() const { return m_links.size(); }
    void UnlinkAll() { m_links.clear(); }

private:
    struct IOwnedLink
    {
        virtual ~IOwnedLink() = default;
        int group = 0;
    };
    template <class T> struct TOwnedLink : IOwnedLink
    {
        typename TVexaEvent<T>::TLink link;
    };

    std::vector<std::unique_ptr<IOwnedLink>> m_links;
};
