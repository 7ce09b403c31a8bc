/*
 * Binds delegates to member functions of small handler structs, calls them, and reads the return
 * value or the fields the handler wrote to see what was reached. Comparison is tested on delegates
 * alone, with no call made. The two event tests reach their handler through an event and a link
 * instead of a direct call; there the link is declared after the event and so is destroyed first.
 */
#include "system/core/VexaDelegate.h"
#include "system/core/VexaEvent.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct CFixer
{
    // Both the result and the write through the pointer reach the caller: with limit 20, 19 gives
    // true and 21 gives false, yet both are appended.
    bool ApplyFix(int version, std::string* text)
    {
        *text += "v" + std::to_string(version);
        return version < limit;
    }
    bool OtherFix(int, std::string*) { return false; }
    int Peek(int add) const { return limit + add; }
    int limit = 20;
};

// Two bases, so the second base's subobject does not start at the object's address.
struct CPadding
{
    virtual ~CPadding() = default;
    long pad = 0;
};
struct CHandlerBase
{
    virtual ~CHandlerBase() = default;
    virtual void OnValue(const int* v) { seen = *v; }
    int seen = 0;
};
struct CMultiHandler : CPadding, CHandlerBase
{
    // The factor tells this override from the base version: 4 is stored as 40 here and as 4 there.
    void OnValue(const int* v) override { seen = *v * 10; }
};

TEST(Delegate, TwoArgumentsAndAResult)
{
    CFixer fixer;
    TVexaDelegate<bool(int, std::string*)> d(&fixer, &CFixer::ApplyFix);
    std::string text;
    EXPECT_TRUE(d(19, &text));
    EXPECT_FALSE(d(21, &text));
    EXPECT_EQ(text, "v19v21");

    TVexaDelegate<int(int)> peek(&fixer, &CFixer::Peek);
    EXPECT_EQ(peek(2), 22);
}

TEST(Delegate, EqualOnlyForTheSameObjectAndFunction)
{
    CFixer a;
    CFixer b;
    typedef TVexaDelegate<bool(int, std::string*)> TFix;
    const TFix d(&a, &CFixer::ApplyFix);
    const TFix copy = d;
    EXPECT_EQ(d, copy);
    EXPECT_NE(d, TFix(&b, &CFixer::ApplyFix));
    EXPECT_NE(d, TFix(&a, &CFixer::OtherFix));
    EXPECT_NE(d, TFix());
    EXPECT_EQ(TFix(), TFix());
    EXPECT_FALSE(TFix().IsBound());
}

TEST(Delegate, DerivedObjectWithSeveralBasesReachesTheRightSubobject)
{
    CMultiHandler h;
    TVexaEvent<const int> event;
    TVexaEvent<const int>::TLink link;
    // The handler is named through the second base but the object is given as the derived type, so
    // its address must be shifted to the CHandlerBase part before the call.
    link.Link(event, &h, &CHandlerBase::OnValue);
    const int value = 4;
    event(&value);
    EXPECT_EQ(h.seen, 40);
}

struct CTextListener
{
    void OnText(std::string* text) { received = *text; }
    std::string received;
};

TEST(Delegate, TextEventPassesTheText)
{
    TVexaEvent<std::string> event;
    CTextListener l;
    TVexaEvent<std::string>::TLink link;
    // The event goes in by address here and by reference in the test above; both forms have to
    // compile.
    link.Link(&event, &l, &CTextListener::OnText);
    std::string id = "entity-42";
    event(&id);
    EXPECT_EQ(l.received, "entity-42");
}
} // namespace
