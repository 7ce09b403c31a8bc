/*
 * Fires events at listeners that write their name and the received value into a journal, so one
 * comparison of the journal checks who was called, in what order and how often. A listener can
 * also unlink, destroy or link another one from inside its handler, which is how changes during a
 * firing are tested. Each listener owns its link, so the tests can end either side first, event or
 * subscriber, and look at what the other side still holds. The exception tests use the same links
 * on a static event that outlives every test.
 */
#include "system/core/VexaEvent.h"
#include "system/core/VexaException.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
struct SSubject
{
    int value = 0;
};

typedef TVexaEvent<SSubject> TSubjectEvent;

// A subscriber that records its calls into a shared journal and can act on other subscribers.
struct CListener
{
    // The journal is kept by reference, so it must outlive the listener.
    CListener(std::vector<std::string>& journal, const char* name) : journal(journal), name(name) {}

    void OnEvent(SSubject* s)
    {
        // The entry is written before any of the actions below, so a call shows in the journal
        // even if the listener then unlinks itself. A null subject is written as -1.
        journal.push_back(name + ":" + std::to_string(s ? s->value : -1));
        if (unlinkSelf)
            link.Unlink();
        if (unlinkOther != nullptr)
            unlinkOther->link.Unlink();
        // This runs the other listener's destructor, and with it that of its link, in the middle
        // of the firing. It must not point at the owner of this listener, since the lines below
        // still read members.
        if (destroyOther != nullptr)
            destroyOther->reset();
        if (linkOther != nullptr && linkTo != nullptr)
            linkOther->link.Link(*linkTo, linkOther, &CListener::OnEvent);
    }

    std::vector<std::string>& journal;
    std::string name;
    // Being a member, the link dies with its listener, which is what takes a destroyed subscriber
    // out of the event.
    TSubjectEvent::TLink link;
    bool unlinkSelf = false;
    CListener* unlinkOther = nullptr;
    CListener* linkOther = nullptr;
    TSubjectEvent* linkTo = nullptr;
    std::unique_ptr<CListener>* destroyOther = nullptr;
};

class EventFiring : public ::testing::Test
{
protected:
    // The order of declaration matters: members are destroyed in reverse, so the listeners and
    // their links go while the event and the journal still exist.
    std::vector<std::string> journal;
    TSubjectEvent event;
    SSubject subject;
    CListener a{journal, "a"};
    CListener b{journal, "b"};
    CListener c{journal, "c"};

    void LinkAll()
    {
        a.link.Link(event, &a, &CListener::OnEvent);
        b.link.Link(event, &b, &CListener::OnEvent);
        c.link.Link(event, &c, &CListener::OnEvent);
    }
    void Fire(int value)
    {
        subject.value = value;
        event(&subject);
    }
};

TEST_F(EventFiring, CallsSubscribersInLinkOrderWithTheSubject)
{
    LinkAll();
    Fire(7);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:7", "b:7", "c:7"}));
}

TEST_F(EventFiring, HandlerUnlinkingItselfRunsOnceAndOthersStillRun)
{
    LinkAll();
    b.unlinkSelf = true;
    Fire(1);
    Fire(2);
    // The second firing has no entry for b, while c, linked behind it, is called in both.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:1", "b:1", "c:1", "a:2", "c:2"}));
    EXPECT_FALSE(b.link.IsLinked());
}

TEST_F(EventFiring, HandlerUnlinkingALaterSubscriberSkipsIt)
{
    LinkAll();
    // When the firing starts c is still linked; a, called first, unlinks it before its turn comes.
    a.unlinkOther = &c;
    Fire(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:1", "b:1"}));
}

TEST_F(EventFiring, SubscriberLinkedDuringFiringIsCalledFromTheNextFiring)
{
    a.link.Link(event, &a, &CListener::OnEvent);
    a.linkOther = &b;
    a.linkTo = &event;
    Fire(1);
    // Without this, a would link b anew during the second firing as well, and the test would no
    // longer show a plain call of a link made earlier.
    a.linkOther = nullptr;
    Fire(2);
    // There is no "b:1": b joined while value 1 was being fired and gets its first call with value
    // 2.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:1", "a:2", "b:2"}));
}

TEST_F(EventFiring, SubscriberDestroyedByAnEarlierHandlerIsSkipped)
{
    auto doomed = std::make_unique<CListener>(journal, "doomed");
    a.link.Link(event, &a, &CListener::OnEvent);
    doomed->link.Link(event, doomed.get(), &CListener::OnEvent);
    c.link.Link(event, &c, &CListener::OnEvent);
    // The handler of a resets this pointer, so the listener is freed after the firing has begun
    // and before its own turn.
    a.destroyOther = &doomed;
    Fire(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:1", "c:1"}));
    // Three were linked; the destroyed one has taken its link along, leaving a and c.
    EXPECT_EQ(event.GetNumLinks(), 2u);
}

TEST_F(EventFiring, OneShotLinkIsRemovedAfterItsCall)
{
    LinkAll();
    b.link.SetRemoveAfterCall(true);
    Fire(1);
    Fire(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:1", "b:1", "c:1", "a:2", "c:2"}));
    EXPECT_FALSE(b.link.IsLinked());
    // Linking again clears the one-shot flag.
    b.link.Link(event, &b, &CListener::OnEvent);
    EXPECT_FALSE(b.link.GetRemoveAfterCall());
}

TEST_F(EventFiring, FiringWithoutSubscribersDoesNothing)
{
    Fire(1);
    EXPECT_TRUE(journal.empty());
}

TEST(EventLink, RelinkMovesTheLinkToTheNewEvent)
{
    std::vector<std::string> journal;
    TSubjectEvent first;
    TSubjectEvent second;
    CListener a(journal, "a");
    a.link.Link(first, &a, &CListener::OnEvent);
    // Linking the same link to the same event again replaces the first link instead of adding a
    // second, so the count stays at 1.
    a.link.Link(first, &a, &CListener::OnEvent);
    EXPECT_EQ(first.GetNumLinks(), 1u);
    a.link.Link(second, &a, &CListener::OnEvent);
    EXPECT_EQ(first.GetNumLinks(), 0u);
    EXPECT_EQ(second.GetNumLinks(), 1u);
    EXPECT_EQ(a.link.GetEvent(), &second);
    SSubject s;
    // The old event must have dropped the link entirely: firing it leaves the journal empty, and
    // only the firing of the second event adds an entry.
    first(&s);
    EXPECT_TRUE(journal.empty());
    second(&s);
    EXPECT_EQ(journal.size(), 1u);
}

TEST(EventLink, DestroyedEventLeavesItsLinksUnlinked)
{
    std::vector<std::string> journal;
    CListener a(journal, "a");
    {
        TSubjectEvent event;
        a.link.Link(event, &a, &CListener::OnEvent);
        // Checked while the event still lives, so that the unlinked state found after the scope
        // can only come from the event's destruction.
        ASSERT_TRUE(a.link.IsLinked());
    }
    EXPECT_FALSE(a.link.IsLinked());
    a.link.Unlink(); // must not touch the freed event
    a.link.Unlink();
}

TEST(EventLink, DestroyedSubscriberLeavesTheEvent)
{
    std::vector<std::string> journal;
    TSubjectEvent event;
    {
        // The listener is declared inside the scope and the event outside it, so here the
        // subscriber goes first.
        CListener a(journal, "a");
        a.link.Link(event, &a, &CListener::OnEvent);
        EXPECT_EQ(event.GetNumLinks(), 1u);
    }
    EXPECT_EQ(event.GetNumLinks(), 0u);
    SSubject s;
    event(&s);
    EXPECT_TRUE(journal.empty());
}

TEST(EventLink, ClearDetachesEveryLink)
{
    std::vector<std::string> journal;
    TSubjectEvent event;
    CListener a(journal, "a");
    CListener b(journal, "b");
    a.link.Link(event, &a, &CListener::OnEvent);
    b.link.Link(event, &b, &CListener::OnEvent);
    event.Clear();
    EXPECT_FALSE(a.link.IsLinked());
    EXPECT_FALSE(b.link.IsLinked());
    EXPECT_TRUE(event.IsEmpty());
}

struct CVoidListener
{
    void OnEvent(void* arg)
    {
        ++calls;
        lastArg = arg;
    }
    int calls = 0;
    // Starts as a non-null address, so a null found after the firing proves that the handler
    // received it and is not just the start value.
    void* lastArg = this;
    TVexaEvent<void>::TLink link;
};

TEST(EventLink, VoidEventFiresWithNull)
{
    TVexaEvent<void> event;
    CVoidListener l;
    l.link.Link(event, &l, &CVoidListener::OnEvent);
    event();
    EXPECT_EQ(l.calls, 1);
    EXPECT_EQ(l.lastArg, nullptr);
}

// Delegates bound through a base class pointer reach the derived override.
struct CBaseHandler
{
    virtual ~CBaseHandler() = default;
    virtual void OnEvent(SSubject* s) { s->value = 1; }
};
struct CDerivedHandler : CBaseHandler
{
    void OnEvent(SSubject* s) override { s->value = 2; }
};

TEST(EventLink, VirtualHandlerDispatchesToTheOverride)
{
    TSubjectEvent event;
    CDerivedHandler h;
    TSubjectEvent::TLink link;
    // The pointer to member names the base function, but calling a virtual function through it
    // still picks the override, so the value becomes 2 and not 1.
    link.Link(event, &h, &CBaseHandler::OnEvent);
    SSubject s;
    event(&s);
    EXPECT_EQ(s.value, 2);
}

// Exceptions.
struct CExceptionListener
{
    void OnException(CVexaException* e)
    {
        messages.push_back(e->what());
        texts.push_back(e->GetText());
        types.push_back(e->GetType());
    }
    std::vector<std::string> messages;
    std::vector<std::string> texts;
    std::vector<int> types;
    TVexaEvent<CVexaException>::TLink link;
};

TEST(VexaException, RaisingFiresTheStaticEventOnceWithTheExactMessageAndReturns)
{
    CExceptionListener first;
    CExceptionListener second;
    // The event is static and shared by every test in the program. The links are locals and leave
    // it when the test ends, which the test for raising without subscribers relies on.
    first.link.Link(CVexaException::ms_eOnException, &first, &CExceptionListener::OnException);
    second.link.Link(CVexaException::ms_eOnException, &second, &CExceptionListener::OnException);

    bool returned = false;
    CVexaException::ThrowException("CDataSnapshot::LoadKeyObject", 6);
    // Reached only if the call above comes back normally; a C++ exception thrown there would leave
    // the test before this line.
    returned = true;

    EXPECT_TRUE(returned);
    for (const CExceptionListener* l : {&first, &second})
    {
        ASSERT_EQ(l->messages.size(), 1u);
        EXPECT_EQ(l->messages[0], "EXCEPTION: Error en:\n CDataSnapshot::LoadKeyObject\n tipo: 6");
        EXPECT_EQ(l->texts[0], "CDataSnapshot::LoadKeyObject");
        EXPECT_EQ(l->types[0], 6);
    }
}

struct SMessageCase
{
    const char* name;
    const char* text;
    int type;
    const char* message;
};

// GoogleTest finds this function by argument type and uses it to show a case by its name when a
// test fails.
void PrintTo(const SMessageCase& c, std::ostream* os)
{
    *os << c.name;
}

class VexaExceptionMessage : public ::testing::TestWithParam<SMessageCase>
{
};

// The number is written in decimal with its sign, so -1 ends the message as "tipo: -1". An empty
// text still leaves its line, with the single leading space, between the heading and the type.
TEST_P(VexaExceptionMessage, IsBuiltFromTextAndDecimalType)
{
    CVexaException e;
    e.Init(GetParam().text, GetParam().type);
    EXPECT_STREQ(e.what(), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VexaExceptionMessage,
    ::testing::Values(
        SMessageCase{"Negative", "CDataSnapshot::CDataItemHandler::GetValueArray", -1,
                     "EXCEPTION: Error en:\n CDataSnapshot::CDataItemHandler::GetValueArray\n tipo: -1"},
        SMessageCase{"Registry", "CGameDataMgr::RegisterObject", 7,
                     "EXCEPTION: Error en:\n CGameDataMgr::RegisterObject\n tipo: 7"},
        SMessageCase{"EmptyText", "", 0, "EXCEPTION: Error en:\n \n tipo: 0"}),
    [](const ::testing::TestParamInfo<SMessageCase>& info) { return std::string(info.param.name); });

TEST(VexaException, RaisingWithoutSubscribersJustReturns)
{
    // Guards the premise: a link left behind by another test would make this one check something
    // else.
    ASSERT_TRUE(CVexaException::ms_eOnException.IsEmpty());
    CVexaException::ThrowException("Nobody::Listens", 1);
}
} // namespace
