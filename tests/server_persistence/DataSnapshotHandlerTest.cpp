#include "PersistenceSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

using namespace persistence_test;

namespace
{
const char kMembers[] =
    "{\"yes\":true,\"no\":false,\"n\":5,\"huge\":5e9,\"neg\":-1,\"half\":2.5,\"txt\":\"hola\","
    "\"obj\":{\"k\":1},\"arr\":[1],\"nul\":null}";

class Handler : public ::testing::Test
{
protected:
    Handler() { tree.DecodeData(kMembers, true); }
    CDataSnapshot::CObjectItemHandler Members() const { return tree.GetValueObject(); }

    DataVersionScope version{21};
    ExceptionRecorder raised;
    CDataSnapshot::CDataItemHandler tree;
};

struct MemberCase
{
    const char* name;
    const char* member;
    bool asBool;
    int asInt;
    unsigned asUnsigned;
    float asFloat;
    const char* asText;
};

class HandlerMemberReads : public Handler, public ::testing::WithParamInterface<MemberCase>
{
};

// Defaults used: bool true, int -7, unsigned 77, float -1.5, text "dflt".
TEST_P(HandlerMemberReads, FollowTheKindRules)
{
    const MemberCase& c = GetParam();
    CDataSnapshot::CObjectItemHandler h = Members();
    bool b = false;
    int i = 0;
    unsigned u = 0;
    float f = 0;
    std::string s;
    EXPECT_TRUE(h.LoadProperty(c.member, b, true));
    EXPECT_TRUE(h.LoadProperty(c.member, i, -7));
    EXPECT_TRUE(h.LoadProperty(c.member, u, 77u));
    EXPECT_TRUE(h.LoadProperty(c.member, f, -1.5f));
    EXPECT_TRUE(h.LoadProperty(c.member, s, std::string("dflt")));
    EXPECT_EQ(b, c.asBool);
    EXPECT_EQ(i, c.asInt);
    EXPECT_EQ(u, c.asUnsigned);
    EXPECT_FLOAT_EQ(f, c.asFloat);
    EXPECT_EQ(s, c.asText);
    EXPECT_TRUE(raised.Empty()) << "member reads never raise";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, HandlerMemberReads,
    ::testing::Values(MemberCase{"Missing", "absent", true, -7, 77u, -1.5f, "dflt"},
                      MemberCase{"True", "yes", true, 1, 1u, 0.0f, "dflt"},
                      MemberCase{"False", "no", false, 0, 0u, 0.0f, "dflt"},
                      MemberCase{"Number", "n", false, 5, 5u, 5.0f, "dflt"},
                      MemberCase{"CaseInsensitiveName", "N", false, 5, 5u, 5.0f, "dflt"},
                      MemberCase{"BeyondIntRange", "huge", false, INT_MAX, UINT_MAX, 5e9f, "dflt"},
                      MemberCase{"MinusOne", "neg", false, -1, 4294967295u, -1.0f, "dflt"},
                      MemberCase{"Fraction", "half", false, 2, 2u, 2.5f, "dflt"},
                      MemberCase{"Text", "txt", false, 0, 0u, 0.0f, "hola"},
                      MemberCase{"Object", "obj", false, 0, 0u, 0.0f, "dflt"},
                      MemberCase{"Array", "arr", false, 0, 0u, 0.0f, "dflt"},
                      MemberCase{"Null", "nul", false, 0, 0u, 0.0f, "dflt"}),
    [](const ::testing::TestParamInfo<MemberCase>& info) { return info.param.name; });

TEST_F(Handler, DoubleMemberRead)
{
    double d = 0;
    Members().LoadProperty("half", d, 9.0);
    EXPECT_DOUBLE_EQ(d, 2.5);
    Members().LoadProperty("txt", d, 9.0);
    EXPECT_DOUBLE_EQ(d, 0.0);
    Members().LoadProperty("absent", d, 9.0);
    EXPECT_DOUBLE_EQ(d, 9.0);
}

// Array [true, 3, "x", [], {}, 2.5]; defaults as above.
struct ElementCase
{
    const char* name;
    int index;
    bool asBool;
    int boolRaised; // -100: no exception
    int asInt;
    int intRaised;
    unsigned asUnsigned;
    int unsignedRaised;
    const char* asText;
    int textRaised;
};

class HandlerElementReads : public Handler, public ::testing::WithParamInterface<ElementCase>
{
};

TEST_P(HandlerElementReads, RaiseType2ForAnotherKind)
{
    const ElementCase& c = GetParam();
    CDataSnapshot::CDataItemHandler array;
    array.DecodeData("[true,3,\"x\",[],{},2.5]", true);
    CDataSnapshot::CArrayItemHandler h = array.GetValueArray();
    auto check = [&](int expected, const char* what)
    {
        if (expected == -100)
            EXPECT_TRUE(raised.Empty()) << what;
        else
            EXPECT_EQ(raised.Types(), (std::vector<int>{expected})) << what;
        raised.Clear();
    };
    bool b = false;
    h.LoadElement(c.index, b, true);
    EXPECT_EQ(b, c.asBool);
    check(c.boolRaised, "bool");
    int i = 0;
    h.LoadElement(c.index, i, -7);
    EXPECT_EQ(i, c.asInt);
    check(c.intRaised, "int");
    unsigned u = 0;
    h.LoadElement(c.index, u, 77u);
    EXPECT_EQ(u, c.asUnsigned);
    check(c.unsignedRaised, "unsigned");
    std::string s;
    h.LoadElement(c.index, s, std::string("dflt"));
    EXPECT_EQ(s, c.asText);
    check(c.textRaised, "text");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, HandlerElementReads,
    ::testing::Values(ElementCase{"Bool", 0, true, -100, -7, 2, 77u, 2, "dflt", 2},
                      ElementCase{"Number", 1, true, 2, 3, -100, 3u, -100, "dflt", 2},
                      ElementCase{"Text", 2, true, 2, -7, 2, 77u, 2, "x", -100},
                      ElementCase{"NestedArrayReadsAsZeroInt", 3, true, 2, 0, -100, 77u, 2, "dflt", 2},
                      ElementCase{"Object", 4, true, 2, -7, 2, 77u, 2, "dflt", 2},
                      ElementCase{"OutOfRange", 6, true, -100, -7, -100, 77u, -100, "dflt", -100},
                      ElementCase{"NegativeIndex", -1, true, -100, -7, -100, 77u, -100, "dflt", -100}),
    [](const ::testing::TestParamInfo<ElementCase>& info) { return info.param.name; });

TEST_F(Handler, EditValueRules)
{
    CDataSnapshot::CObjectItemHandler h = Members();
    EXPECT_FALSE(h.EditProperty("txt", 5)); // another kind: unchanged
    EXPECT_TRUE(h.EditProperty("n", 6));
    EXPECT_TRUE(h.EditProperty("half", 0.75f));
    EXPECT_TRUE(h.EditProperty("yes", false));
    EXPECT_FALSE(h.EditProperty("n", true));
    EXPECT_TRUE(h.EditProperty("TXT", "a much longer text than before"));
    EXPECT_FALSE(h.EditProperty("obj", "text"));
    EXPECT_TRUE(h.EditProperty("neg", 3000000000u));
    EXPECT_TRUE(h.EditProperty("added", 9));
    EXPECT_TRUE(h.EditProperty("addedText", std::string("nuevo")));
    EXPECT_EQ(Print(h.GetNode()),
              "{\"yes\":false,\"no\":false,\"n\":6,\"huge\":5000000000,\"neg\":3000000000,\"half\":0.75,"
              "\"txt\":\"a much longer text than before\",\"obj\":{\"k\":1},\"arr\":[1],\"nul\":null,"
              "\"added\":9,\"addedText\":\"nuevo\"}");
    EXPECT_TRUE(raised.Empty());
}

TEST_F(Handler, EditObjectReplacesTheMembersItWrites)
{
    CDataSnapshot::CObjectItemHandler h = Members();
    h.SaveInnerObject("card", cJSON_Parse("{\"CARDID\":1,\"nick\":\"Old\",\"keep\":true}"), -1);
    TestCard card;
    card.id = 2;
    card.nick = "Nuevo";
    for (int round = 0; round < 3; ++round)
        ASSERT_TRUE(h.EditProperty("card", card));
    EXPECT_EQ(Print(h.LoadInnerObject("card").GetNode()),
              "{\"cardId\":2,\"nick\":\"Nuevo\",\"keep\":true,\"OBJTYPE\":101}");
    TestCard back;
    ASSERT_TRUE(h.LoadProperty("card", back));
    EXPECT_EQ(back.id, 2);
    EXPECT_EQ(back.nick, "Nuevo");

    // A member of another kind gives way to the object; a missing one is appended.
    ASSERT_TRUE(h.EditProperty("txt", &card));
    ASSERT_TRUE(h.EditProperty("fresh", card));
    EXPECT_EQ(Print(h.LoadInnerObject("txt").GetNode()), "{\"OBJTYPE\":101,\"cardId\":2,\"nick\":\"Nuevo\"}");
    EXPECT_EQ(Print(h.LoadInnerObject("fresh").GetNode()),
              "{\"OBJTYPE\":101,\"cardId\":2,\"nick\":\"Nuevo\"}");
    EXPECT_FALSE(h.EditProperty("card", static_cast<const IStorableObject*>(nullptr)));
    EXPECT_TRUE(raised.Empty());
}

TEST_F(Handler, EditObjectThatFailsToSaveChangesNothing)
{
    CDataSnapshot::CObjectItemHandler h = Members();
    const std::string before = Print(h.GetNode());
    TestMainData broken;
    broken.failSave = true;
    EXPECT_FALSE(h.EditProperty("obj", broken));
    EXPECT_EQ(Print(h.GetNode()), before);
}

TEST_F(Handler, EditInnerObjectAndArray)
{
    CDataSnapshot::CObjectItemHandler h = Members();
    EXPECT_EQ(h.EditInnerObject("obj", 5).GetNode(), h.LoadInnerObject("obj").GetNode());
    h.EditInnerArray("arr").SaveElement(2);
    h.EditInnerArray("list").SaveElement("a");
    h.EditInnerObject("inner", 12).SaveProperty("x", 1);
    EXPECT_EQ(Print(h.LoadProperty("arr").GetNode()), "[1,2]");
    EXPECT_EQ(Print(h.LoadProperty("list").GetNode()), "[\"a\"]");
    EXPECT_EQ(Print(h.LoadProperty("inner").GetNode()), "{\"OBJTYPE\":12,\"x\":1}");
    // A value of another kind is replaced, so what is written next can be read back.
    h.EditInnerArray("n").SaveElement(8);
    EXPECT_EQ(Print(h.LoadInnerArray("n").GetNode()), "[8]");
}

TEST_F(Handler, SaveWritesInOrderWithTypes)
{
    CDataSnapshot::CObjectItemHandler h(nullptr, cJSON_CreateObject(), nullptr, true);
    h.SaveProperty("b", false);
    h.SaveProperty("i", -3);
    h.SaveProperty("u", 4000000000u);
    h.SaveProperty("f", 0.5f);
    h.SaveProperty("d", 0.125);
    h.SaveProperty("s", "t\"q\\\n");
    TestCard card;
    card.id = 3;
    h.SaveProperty("card", card);
    h.SaveInnerObject("typed", nullptr, 44);
    CDataSnapshot::CArrayItemHandler list = h.SaveInnerArray("list", nullptr);
    list.SaveElement(true);
    list.SaveElement(1);
    list.SaveElement(2u);
    list.SaveElement(1.5f);
    list.SaveElement(std::string("x"));
    list.SaveElement(card);
    list.SaveInnerObject(nullptr, 9);
    list.SaveInnerArray(nullptr);
    EXPECT_EQ(
        Print(h.GetNode()),
        "{\"b\":false,\"i\":-3,\"u\":4000000000,\"f\":0.5,\"d\":0.125,\"s\":\"t\\\"q\\\\\\n\","
        "\"card\":{\"OBJTYPE\":101,\"cardId\":3,\"nick\":\"\"},\"typed\":{\"OBJTYPE\":44},"
        "\"list\":[true,1,2,1.5,\"x\",{\"OBJTYPE\":101,\"cardId\":3,\"nick\":\"\"},{\"OBJTYPE\":9},[]]}");
    EXPECT_EQ(list.Length(), 8);
    EXPECT_TRUE(raised.Empty());
}

TEST_F(Handler, ObjectFromStorableIsOwnedAndCopiesAreNot)
{
    TestCard card;
    card.id = 11;
    card.nick = "Brisa";
    CDataSnapshot::CObjectItemHandler owner(card);
    EXPECT_TRUE(owner.IsOwned());
    EXPECT_EQ(Print(owner.GetNode()), "{\"cardId\":11,\"nick\":\"Brisa\"}");
    {
        CDataSnapshot::CObjectItemHandler copy = owner;
        CDataSnapshot::CDataItemHandler plain(owner);
        EXPECT_FALSE(copy.IsOwned());
        EXPECT_FALSE(plain.IsOwned());
    } // the copies leave the tree alone (ASan checks the rest)
    CDataSnapshot::CObjectItemHandler moved(std::move(owner));
    EXPECT_TRUE(moved.IsOwned());
    EXPECT_FALSE(owner.IsOwned());
    EXPECT_EQ(Print(moved.GetNode()), "{\"cardId\":11,\"nick\":\"Brisa\"}");
}

TEST_F(Handler, EmptyHandlerRaisesType0AndDoesNothing)
{
    CDataSnapshot::CObjectItemHandler none;
    CDataSnapshot::CArrayItemHandler noList;
    int i = 5;
    EXPECT_FALSE(none.LoadProperty("x", i, 3));
    EXPECT_EQ(i, 3);
    EXPECT_FALSE(none.SaveProperty("x", 1));
    EXPECT_FALSE(none.EditProperty("x", 1));
    EXPECT_EQ(none.GetObjType(), -1);
    EXPECT_EQ(none.GetDataVersion(), 21);
    EXPECT_TRUE(none.SaveInnerObject("x", nullptr, 1).IsEmpty());
    EXPECT_TRUE(none["x"].IsEmpty());
    EXPECT_EQ(noList.Length(), 0);
    EXPECT_FALSE(noList.SaveElement(1));
    EXPECT_FALSE(noList.LoadElement(0, i, 4));
    EXPECT_EQ(i, 4);
    EXPECT_EQ(raised.Types(), std::vector<int>(10, 0));
    EXPECT_EQ(raised.All()[0].text, "CDataSnapshot::CObjectItemHandler::LoadProperty");
}

TEST_F(Handler, MisuseTypes)
{
    struct Case
    {
        const char* name;
        std::function<void()> run;
        std::vector<int> types;
    };
    CDataSnapshot::CObjectItemHandler h = Members();
    CDataSnapshot::CDataItemHandler array;
    array.DecodeData("[{\"OBJTYPE\":101,\"cardId\":5},7,{\"OBJTYPE\":999}]", true);
    CDataSnapshot::CArrayItemHandler list = array.GetValueArray();
    TestCard card;
    const Case cases[] = {
        {"BoolWithNullName", [&] { h.SaveProperty(nullptr, true); }, {3}},
        {"IntWithNullNameAddsNothing", [&] { h.SaveProperty(nullptr, 1); }, {}},
        {"ObjectSeenAsArray", [&] { h.GetValueArray(); }, {1}},
        {"ArraySeenAsObject", [&] { array.GetValueObject(); }, {1}},
        {"ElementOutOfRange", [&] { list.LoadElement(9, card); }, {0}},
        {"ElementNotAnObject", [&] { list.LoadElement(1, card); }, {1}},
        {"ElementIntoNull", [&] { list.LoadElement(0, static_cast<IStorableObject*>(nullptr)); }, {5}},
        {"SaveNullElement", [&] { list.SaveElement(static_cast<const IStorableObject*>(nullptr)); }, {0}},
        {"InstanceMissingMember", [&] { EXPECT_EQ(h.InstanceInnerObject("absent"), nullptr); }, {1}},
        {"InstanceUnknownElementType", [&] { EXPECT_EQ(list.InstanceInnerObject(2), nullptr); }, {}},
    };
    for (const Case& c : cases)
    {
        raised.Clear();
        c.run();
        EXPECT_EQ(raised.Types(), c.types) << c.name;
    }
}

TEST_F(Handler, InstanceInnerObjectsThroughTheFactory)
{
    TestFactory factory;
    CDataSnapshot::RegisterObjFactory(CDataSnapshot::TObjFactory(&factory, &TestFactory::Make));
    CDataSnapshot::CDataItemHandler doc;
    doc.DecodeData("{\"fav\":{\"OBJTYPE\":101,\"cardId\":5,\"nick\":\"Lince\"},\"odd\":{\"OBJTYPE\":999},"
                   "\"list\":[{\"OBJTYPE\":101,\"cardId\":6}]}",
                   true);
    CDataSnapshot::CObjectItemHandler h = doc.GetValueObject();
    IStorableObject* fav = h.InstanceInnerObject("fav");
    ASSERT_NE(fav, nullptr);
    EXPECT_EQ(static_cast<TestCard*>(fav)->nick, "Lince");
    delete fav;
    IStorableObject* first = h.LoadInnerArray("list").InstanceInnerObject(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(static_cast<TestCard*>(first)->id, 6);
    delete first;
    EXPECT_TRUE(raised.Empty());
    EXPECT_EQ(h.InstanceInnerObject("odd"), nullptr);
    EXPECT_EQ(raised.Types(), (std::vector<int>{1}));
    CDataSnapshot::RegisterObjFactory(CDataSnapshot::TObjFactory());
}

TEST_F(Handler, KeysNamesAndDecoding)
{
    CDataSnapshot::CObjectItemHandler h = Members();
    EXPECT_EQ(h.GetDataKey(), nullptr);
    EXPECT_STREQ(h["obj"].GetDataKey(), "obj");
    EXPECT_EQ(h["obj"]["k"].GetNode()->valueint, 1);
    EXPECT_TRUE(h["absent"].IsEmpty());
    CDataSnapshot::CDataItemHandler keyed("mainData", nullptr, nullptr, false);
    EXPECT_STREQ(keyed.GetDataKey(), "mainData");
    EXPECT_FALSE(keyed.DecodeData("{\"a\":", true));
    EXPECT_TRUE(keyed.IsEmpty());
    EXPECT_TRUE(keyed.DecodeData("[1,2]", true));
    EXPECT_EQ(keyed.GetValueArray().Length(), 2);
    EXPECT_STREQ(keyed.GetValueArray().GetDataKey(), "mainData");
}

TEST_F(Handler, VersionAndTypeMembers)
{
    struct
    {
        const char* text;
        int version;
        int type;
        std::vector<int> raised;
    } cases[] = {
        {"{}", 21, -1, {}},
        {"{\"VERSION_DATA\":17,\"OBJTYPE\":100}", 17, 100, {}},
        {"{\"version_data\":18,\"objtype\":3}", 18, 3, {}},
        {"{\"VERSION_DATA\":\"17\",\"OBJTYPE\":[1]}", 21, -1, {2, 2}},
    };
    for (const auto& c : cases)
    {
        raised.Clear();
        CDataSnapshot::CDataItemHandler doc;
        doc.DecodeData(c.text, true);
        CDataSnapshot::CObjectItemHandler h = doc.GetValueObject();
        EXPECT_EQ(h.GetDataVersion(), c.version) << c.text;
        EXPECT_EQ(h.GetObjType(), c.type) << c.text;
        EXPECT_EQ(raised.Types(), c.raised) << c.text;
    }
}
} // namespace

namespace
{
// Reading elements by index in any order gives each one, whatever was read before: forwards,
// backwards, again, past the end, after an append, through a copy and after the node changed.
TEST(ArrayHandler, ElementsByIndexInAnyOrder)
{
    CDataSnapshot::CDataItemHandler tree;
    ASSERT_TRUE(tree.DecodeData("[10,11,12,13,14]", true));
    CDataSnapshot::CArrayItemHandler list = tree.GetValueArray();
    auto at = [&list](int index)
    {
        int value = -1;
        list.LoadElement(index, value, -1);
        return value;
    };
    const std::vector<std::pair<int, int>> reads = {{0, 10}, {1, 11}, {4, 14}, {2, 12}, {2, 12}, {5, -1},
                                                    {3, 13}, {0, 10}, {-1, -1}, {4, 14}};
    for (const auto& read : reads)
        EXPECT_EQ(at(read.first), read.second) << "element " << read.first;
    ASSERT_TRUE(list.SaveElement(15));
    EXPECT_EQ(at(5), 15);
    EXPECT_EQ(at(4), 14);
    const CDataSnapshot::CArrayItemHandler copy = list;
    int value = -1;
    copy.LoadElement(1, value, -1);
    EXPECT_EQ(value, 11);
    ASSERT_TRUE(tree.DecodeData("[20,21]", true));
    list = tree.GetValueArray();
    EXPECT_EQ(at(1), 21);
    EXPECT_EQ(at(4), -1);
}
} // namespace
