/*
 * Checks how CDataSnapshot keeps records as cJSON trees under string keys, brings old ones up to
 * version 21 and turns them back into objects. The fixture registers an object factory and a data
 * fix for type 100 through static calls, so both have to be withdrawn after a test. The tests
 * store an object, a tree or text under a key, read it back, and compare return values, printed
 * trees, log lines and the list of raised exception types. That list grows until it is cleared, so
 * the order of the checks matters.
 */
#include "PersistenceSupport.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace persistence_test;

namespace
{
// The data manager's main-data fix as the data-objects code has it: step fixes for 16..20 walked
// in ascending order, success only when the version reaches 21.
class TestMainDataFixes
{
public:
    // Each step that matches raises the version by one, so the next key of the ordered map matches
    // in turn. From 20 only Fix20 runs and the result is 21; from 15 no key ever matches, the
    // version stays 15 and the fix fails.
    bool FixMainDataVersion(int version, CDataSnapshot::CObjectItemHandler& h)
    {
        bool ok = true;
        for (const auto& step : m_steps)
        {
            if (step.first != version)
                continue;
            // The step stands left of && so that it still runs after an earlier one has failed; ok
            // then stays false to the end.
            ok = (this->*step.second)(h) && ok;
            ++version;
        }
        return ok && version == 21;
    }

    // Moves the three top-level members under a new "worldData" object. It ignores failAt and
    // writes no "fixLog" entry, so that log starts at 17.
    bool Fix16(CDataSnapshot::CObjectItemHandler& h)
    {
        called.push_back(16);
        cJSON* world = cJSON_CreateObject();
        for (const char* name : {"cityData", "playerData", "nextDataID"})
        {
            // Detaching hands the node over without freeing it, so it can be added to the new
            // parent. A member the record lacks is skipped.
            cJSON* item = cJSON_DetachItemFromObject(h.GetNode(), name);
            if (item != nullptr)
                cJSON_AddItemToObject(world, name, item);
        }
        h.SaveInnerObject("worldData", world, -1);
        return true;
    }
    // The version is written to the tree before failure is reported, so even a failing step leaves
    // a change that the snapshot has to keep out of the stored record.
    bool Step(CDataSnapshot::CObjectItemHandler& h, int version)
    {
        called.push_back(version);
        h.EditInnerArray("fixLog").SaveElement(version);
        return version != failAt;
    }
    bool Fix17(CDataSnapshot::CObjectItemHandler& h) { return Step(h, 17); }
    bool Fix18(CDataSnapshot::CObjectItemHandler& h) { return Step(h, 18); }
    bool Fix19(CDataSnapshot::CObjectItemHandler& h) { return Step(h, 19); }
    bool Fix20(CDataSnapshot::CObjectItemHandler& h) { return Step(h, 20); }

    // Versions of the steps run, in order. It stays empty when the fix is called with a version
    // that matches no step, such as 21.
    std::vector<int> called;
    // Zero makes no step fail, since Step only ever sees 17 to 20.
    int failAt = 0;

private:
    using TStep = bool (TestMainDataFixes::*)(CDataSnapshot::CObjectItemHandler&);
    // The loop in FixMainDataVersion relies on std::map walking its keys in ascending order.
    std::map<int, TStep> m_steps = {{16, &TestMainDataFixes::Fix16},
                                    {17, &TestMainDataFixes::Fix17},
                                    {18, &TestMainDataFixes::Fix18},
                                    {19, &TestMainDataFixes::Fix19},
                                    {20, &TestMainDataFixes::Fix20}};
};

// Shared setup for the tests: current version 21, a factory, a fix for type 100 and an empty
// snapshot.
class Snapshot : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CDataSnapshot::RegisterObjFactory(CDataSnapshot::TObjFactory(&factory, &TestFactory::Make));
        CDataSnapshot::RegisterDataFix(
            100, CDataSnapshot::TDataFix(&fixes, &TestMainDataFixes::FixMainDataVersion));
    }
    // The registrations are static and point at members of this fixture, so they must go before
    // the fixture is destroyed.
    void TearDown() override
    {
        CDataSnapshot::UnRegisterAllDataFixes();
        CDataSnapshot::RegisterObjFactory(CDataSnapshot::TObjFactory());
    }

    // Sets only the nested cards. Team name, level 7 and coins 4000000000 come from the defaults
    // of TestMainData; that coin count does not fit a signed 32-bit integer.
    TestMainData Sample()
    {
        TestMainData data;
        data.favourite.id = 9;
        data.favourite.nick = "Zeta";
        TestCard card;
        card.id = 1;
        card.nick = "Bolo";
        data.cards.push_back(card);
        return data;
    }

    DataVersionScope version{21};
    TestFactory factory;
    TestMainDataFixes fixes;
    ExceptionRecorder raised;
    // Declared last and so destroyed first, while the version scope and the recorder still exist.
    CDataSnapshot snapshot;
};

// The outer object gets its version and type after its members, whereas each nested card starts
// with its OBJTYPE.
TEST_F(Snapshot, KeyedRecordPutsVersionAndTypeAfterMembers)
{
    ASSERT_TRUE(snapshot.SaveKeyObject(Sample()));
    const CDataSnapshot::SDataRecord* record = snapshot.GetStorageItem("mainData");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(
        Print(record->GetNode()),
        "{\"teamName\":\"Quenbrook Larks\",\"level\":7,\"coins\":4000000000,\"active\":true,"
        "\"favourite\":{\"OBJTYPE\":101,\"cardId\":9,\"nick\":\"Zeta\"},"
        "\"cards\":[{\"OBJTYPE\":101,\"cardId\":1,\"nick\":\"Bolo\"}],\"VERSION_DATA\":21,\"OBJTYPE\":100}");
    // A record set from a tree is not inspected.
    EXPECT_EQ(record->m_dataVersion, -1);
    EXPECT_EQ(record->m_objType, -1);
    EXPECT_TRUE(raised.Empty());
}

// A type of -1 means that no OBJTYPE is written, and a record without one reads back as -1.
TEST_F(Snapshot, UntypedObjectWritesNoTypeAndLoadsBackFromText)
{
    TestMainData data = Sample();
    data.type = -1;
    ASSERT_TRUE(snapshot.SaveKeyObject(&data));
    std::string text = Print(snapshot.GetStorageItem("mainData")->GetNode());
    // The search includes the number because the nested cards still carry OBJTYPE 101. The closing
    // brace in the next check proves that the version is the last member.
    EXPECT_EQ(text.find("OBJTYPE\":100"), std::string::npos);
    EXPECT_NE(text.find("\"VERSION_DATA\":21}"), std::string::npos);

    CDataSnapshot loaded;
    ASSERT_TRUE(loaded.SetStorageItem("mainData", text));
    EXPECT_EQ(loaded.GetStorageItem("mainData")->m_objType, -1);
    TestMainData back;
    // The object has to expect -1 as well, to agree with the untyped record. The name is cleared
    // because the default equals the saved one and would hide a load that did nothing.
    back.type = -1;
    back.teamName.clear();
    EXPECT_TRUE(loaded.LoadKeyObject(back, "user-1"));
    EXPECT_EQ(back.teamName, "Quenbrook Larks");
    EXPECT_TRUE(raised.Empty());
}

TEST_F(Snapshot, RoundTripThroughTextKeepsEveryValue)
{
    TestMainData data = Sample();
    ASSERT_TRUE(snapshot.SaveKeyObject(data));
    CDataSnapshot loaded;
    loaded.SetStorageItem("mainData", Print(snapshot.GetStorageItem("mainData")->GetNode()));

    TestMainData back;
    // Overwrites the defaults, which equal the saved values, so that the checks below can pass
    // only on loaded data.
    back.teamName = "";
    back.level = 0;
    back.coins = 0;
    back.active = false;
    ASSERT_TRUE(loaded.LoadKeyObject(back, "TRANSIENT"));
    EXPECT_EQ(back.lastOwner, "TRANSIENT");
    EXPECT_EQ(back.teamName, data.teamName);
    EXPECT_EQ(back.level, 7);
    EXPECT_EQ(back.coins, 4000000000u);
    EXPECT_TRUE(back.active);
    EXPECT_EQ(back.favourite.id, 9);
    EXPECT_EQ(back.favourite.nick, "Zeta");
    ASSERT_EQ(back.cards.size(), 1u);
    EXPECT_EQ(back.cards[0].nick, "Bolo");
    EXPECT_TRUE(fixes.called.empty());
    EXPECT_TRUE(raised.Empty());
}

// A save that the object itself refuses must not leave a half-written record under the key.
TEST_F(Snapshot, FailedSaveStoresNothing)
{
    TestMainData data = Sample();
    data.failSave = true;
    EXPECT_FALSE(snapshot.SaveKeyObject(data));
    EXPECT_EQ(snapshot.GetStorageItem("mainData"), nullptr);
    EXPECT_FALSE(snapshot.SaveKeyObject(static_cast<const IStorableObject*>(nullptr)));
}

TEST_F(Snapshot, OldRecordIsFixedStepByStepBeforeLoading)
{
    snapshot.SetStorageItem("mainData", ReadFixture("main_data_v16.json"));
    // Storing text reads the version at once, unlike storing a finished tree, which leaves it at
    // -1.
    EXPECT_EQ(snapshot.GetStorageItem("mainData")->m_dataVersion, 16);
    TestMainData data;
    ASSERT_TRUE(snapshot.LoadKeyObject(data, "user-1"));
    EXPECT_EQ(fixes.called, (std::vector<int>{16, 17, 18, 19, 20}));
    const CDataSnapshot::SDataRecord* record = snapshot.GetStorageItem("mainData");
    // The record itself is upgraded, not just the loaded object, which is why the second load
    // below has nothing to fix.
    EXPECT_EQ(record->m_dataVersion, 21);
    CDataSnapshot::CObjectItemHandler tree = record->GetValueObject();
    EXPECT_EQ(Print(tree.LoadInnerObject("worldData").GetNode()),
              "{\"cityData\":{\"slots\":3},\"playerData\":{\"nick\":\"Capitan Brisa\"},\"nextDataID\":42}");
    EXPECT_EQ(Print(tree.LoadInnerArray("fixLog").GetNode()), "[17,18,19,20]");
    EXPECT_EQ(data.teamName, "Quenbrook Larks");

    // Fixed once: a second load runs no fix.
    fixes.called.clear();
    EXPECT_TRUE(snapshot.LoadKeyObject(data, "user-1"));
    EXPECT_TRUE(fixes.called.empty());
    EXPECT_TRUE(raised.Empty());
}

// One way for a fix to fail: the fixture to load, the step that reports failure (0 for none) and
// the version that must remain in the record and appear in the log.
struct FailedFixCase
{
    const char* name;
    const char* fixture;
    int failAt;
    int version;
};

class SnapshotFailedFix : public Snapshot, public ::testing::WithParamInterface<FailedFixCase>
{
};

// A fix that fails must leave the record as it was, although steps may have changed the tree they
// were given.
TEST_P(SnapshotFailedFix, LeavesVersionAndTreeAsTheyWere)
{
    const FailedFixCase& c = GetParam();
    fixes.failAt = c.failAt;
    const std::string text = ReadFixture(c.fixture);
    snapshot.SetStorageItem("mainData", text);
    const std::string before = Print(snapshot.GetStorageItem("mainData")->GetNode());

    // The second attempt must fail in the same way, which shows that the first left no partly
    // fixed tree or raised version behind.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        testsupport::LogCapture log;
        raised.Clear();
        TestMainData data;
        EXPECT_FALSE(snapshot.LoadKeyObject(data, "user-1"));
        // The object is never asked to load from a record that could not be fixed.
        EXPECT_EQ(data.loads, 0);
        EXPECT_EQ(raised.Types(), (std::vector<int>{6, -1}));
        EXPECT_TRUE(log.Contains("Unable to fix old data version[" + std::to_string(c.version) +
                                 "] for data key[mainData]"));
        ASSERT_FALSE(log.Lines().empty());
        EXPECT_EQ(log.Lines()[0].priority, 7); // FATAL
        const CDataSnapshot::SDataRecord* record = snapshot.GetStorageItem("mainData");
        EXPECT_EQ(record->m_dataVersion, c.version) << "attempt " << attempt;
        EXPECT_EQ(Print(record->GetNode()), before);
    }
}

// Version 15 matches no step. With failAt 18 all the steps from 16 to 20 run and the version does
// reach 21, but the failure at 18 makes the result false. The names become part of the test names,
// so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, SnapshotFailedFix,
                         ::testing::Values(FailedFixCase{"TooOldToFix", "main_data_v15.json", 0, 15},
                                           FailedFixCase{"StepFailsHalfway", "main_data_v16.json", 18, 16}),
                         [](const ::testing::TestParamInfo<FailedFixCase>& info) { return info.param.name; });

// With no version member the record is taken to be at 21, so no fix runs on it.
TEST_F(Snapshot, RecordWithoutVersionCountsAsCurrent)
{
    snapshot.SetStorageItem("mainData", ReadFixture("main_data_no_version.json"));
    EXPECT_EQ(snapshot.GetStorageItem("mainData")->m_dataVersion, 21);
    TestMainData data;
    EXPECT_TRUE(snapshot.LoadKeyObject(data, "user-1"));
    EXPECT_EQ(data.level, 3);
    EXPECT_TRUE(fixes.called.empty());
}

// The type is compared before the object reads anything, so a mismatch leaves the object's load
// count at 0.
TEST_F(Snapshot, TypeMismatchIsRefused)
{
    testsupport::LogCapture log;
    snapshot.SetStorageItem("mainData", ReadFixture("main_data_wrong_type.json"));
    TestMainData data;
    EXPECT_FALSE(snapshot.LoadKeyObject(data, "user-1"));
    EXPECT_EQ(data.loads, 0);
    EXPECT_EQ(raised.Types(), (std::vector<int>{2, -1}));
    // The record holds 101; the object reads 100.
    EXPECT_TRUE(log.Contains("Invalid type [101] for data key[mainData], expected [100]"));
}

TEST_F(Snapshot, VersionOrTypeThatIsNotANumberRaisesType2)
{
    snapshot.SetStorageItem("mainData", ReadFixture("main_data_bad_version.json"));
    // Raised while the text is being stored, not by the load that follows. The version then falls
    // back to 21 and the record stays loadable.
    EXPECT_EQ(raised.Types(), (std::vector<int>{2}));
    EXPECT_EQ(snapshot.GetStorageItem("mainData")->m_dataVersion, 21);
    TestMainData data;
    EXPECT_TRUE(snapshot.LoadKeyObject(data, "user-1"));
    EXPECT_EQ(data.level, 0); // "high" is not a number
}

// Nothing is stored here, so the first case fails for want of a record. A null object raises 5
// alone, without the -1 that ends the other two lists.
TEST_F(Snapshot, LoadKeyObjectFailures)
{
    struct Case
    {
        const char* name;
        const char* key;
        bool nullObject;
        std::vector<int> types;
    } cases[] = {
        {"NoRecord", "mainData", false, {-1}},
        {"ObjectWithoutKey", nullptr, false, {1, -1}},
        {"NullObject", "mainData", true, {5}},
    };
    for (const Case& c : cases)
    {
        raised.Clear();
        TestMainData data;
        data.key = c.key;
        EXPECT_FALSE(snapshot.LoadKeyObject(c.nullObject ? nullptr : &data, "user-1")) << c.name;
        EXPECT_EQ(raised.Types(), c.types) << c.name;
    }
}

// The record is found and acceptable; the failure comes from the object's own load, and only -1 is
// raised.
TEST_F(Snapshot, ObjectThatRefusesToLoadFails)
{
    snapshot.SetStorageItem("mainData", ReadFixture("main_data_no_version.json"));
    TestMainData data;
    data.failLoad = true;
    EXPECT_FALSE(snapshot.LoadKeyObject(data, "user-1"));
    EXPECT_EQ(raised.Types(), (std::vector<int>{-1}));
}

// The object is made from the type held in the record, after the same fixes a load would run. The
// caller owns the result and deletes it.
TEST_F(Snapshot, InstanceKeyObjectUsesTheFactory)
{
    snapshot.SetStorageItem("mainData", ReadFixture("main_data_v16.json"));
    IStorableObject* object = snapshot.InstanceKeyObject("mainData");
    ASSERT_NE(object, nullptr);
    auto* data = dynamic_cast<TestMainData*>(object);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->teamName, "Quenbrook Larks");
    EXPECT_EQ(fixes.called, (std::vector<int>{16, 17, 18, 19, 20}));
    delete object;

    // An absent key is an ordinary miss and raises nothing, while a null key raises 5. The empty
    // check has to come between the two calls.
    EXPECT_EQ(snapshot.InstanceKeyObject("absent"), nullptr);
    EXPECT_TRUE(raised.Empty());
    EXPECT_EQ(snapshot.InstanceKeyObject(nullptr), nullptr);
    EXPECT_EQ(raised.Types(), (std::vector<int>{5}));
}

TEST_F(Snapshot, InstanceKeyObjectFailures)
{
    {
        testsupport::LogCapture log;
        // Fixes are chosen by the record's type, not its key, so a record under "old" is refused
        // just as one under "mainData" is. Here the log line has priority 6, where LoadKeyObject
        // logs 7.
        snapshot.SetStorageItem("old", ReadFixture("main_data_v15.json"));
        EXPECT_EQ(snapshot.InstanceKeyObject("old"), nullptr);
        EXPECT_EQ(raised.Types(), (std::vector<int>{6, -1}));
        EXPECT_TRUE(log.Contains("Unable to fix old data version[15] for data key[old]"));
        EXPECT_EQ(log.Lines()[0].priority, 6); // ERROR
        EXPECT_EQ(snapshot.GetStorageItem("old")->m_dataVersion, 15);
    }
    raised.Clear();
    // This record has no version and needs no fix, so the failure comes from the factory, which
    // makes no object for type 555.
    snapshot.SetStorageItem("unknown", std::string("{\"OBJTYPE\":555}"));
    EXPECT_EQ(snapshot.InstanceKeyObject("unknown"), nullptr);
    EXPECT_EQ(raised.Types(), (std::vector<int>{5}));

    raised.Clear();
    // With an empty factory registered, even the known type 100 gives null and raises 5.
    CDataSnapshot::RegisterObjFactory(CDataSnapshot::TObjFactory());
    snapshot.SetStorageItem("typed", std::string("{\"OBJTYPE\":100}"));
    EXPECT_EQ(snapshot.InstanceKeyObject("typed"), nullptr);
    EXPECT_EQ(raised.Types(), (std::vector<int>{5}));
}

// On success the snapshot takes over the tree itself, not a copy, as the pointer comparison shows.
TEST_F(Snapshot, SetStorageItemReplacesAndRejectsNullKey)
{
    snapshot.SetStorageItem("k", cJSON_CreateNumber(1));
    cJSON* second = cJSON_CreateNumber(2);
    EXPECT_TRUE(snapshot.SetStorageItem("k", second)); // the first tree is deleted (ASan would see a leak)
    EXPECT_EQ(snapshot.GetStorageItem("k")->GetNode(), second);
    EXPECT_EQ(snapshot.GetRecords().size(), 1u);

    // A refused tree still belongs to the caller, so the test deletes it.
    cJSON* orphan = cJSON_CreateObject();
    EXPECT_FALSE(snapshot.SetStorageItem(nullptr, orphan));
    EXPECT_FALSE(snapshot.SetStorageItem(nullptr, std::string("{}")));
    EXPECT_EQ(raised.Types(), (std::vector<int>{1, 1}));
    cJSON_Delete(orphan);

    // Text that does not parse is still accepted: the record exists, but its node is null.
    EXPECT_TRUE(snapshot.SetStorageItem("broken", std::string("{\"a\":")));
    EXPECT_EQ(snapshot.GetStorageItem("broken")->GetNode(), nullptr);
    EXPECT_EQ(snapshot.GetStorageItem(nullptr), nullptr);
}

// Order follows unsigned byte values: A is 0x41, underscore 0x5F, a 0x61, b 0x62, and the accented
// key starts with 0xC3. Compared as signed chars, that last key would come first.
TEST_F(Snapshot, RecordsAreOrderedByBytes)
{
    for (const char* key : {"beta", "Alpha", "\xC3\xA9t\xC3\xA9", "alpha", "_x"})
        snapshot.SaveKeyData(key, 1);
    std::vector<std::string> keys;
    for (const auto& entry : snapshot.GetRecords())
        keys.push_back(entry.first);
    EXPECT_EQ(keys, (std::vector<std::string>{"Alpha", "_x", "alpha", "beta", "\xC3\xA9t\xC3\xA9"}));
}

TEST_F(Snapshot, KeyDataRoundTrips)
{
    snapshot.SaveKeyData("flag", true);
    snapshot.SaveKeyData("count", -42);
    snapshot.SaveKeyData("ratio", 0.25f);
    snapshot.SaveKeyData("nick", "Capitan Brisa");
    bool flag = false;
    int count = 0;
    float ratio = 0;
    std::string nick;
    EXPECT_TRUE(snapshot.LoadKeyData("flag", flag, false));
    EXPECT_TRUE(snapshot.LoadKeyData("count", count, 0));
    EXPECT_TRUE(snapshot.LoadKeyData("ratio", ratio, 0.0f));
    EXPECT_TRUE(snapshot.LoadKeyData("nick", nick, std::string()));
    EXPECT_TRUE(flag);
    EXPECT_EQ(count, -42);
    EXPECT_FLOAT_EQ(ratio, 0.25f);
    EXPECT_EQ(nick, "Capitan Brisa");

    // Missing keys give the default; a text read of a number gives the default.
    EXPECT_FALSE(snapshot.LoadKeyData("missing", count, 13));
    EXPECT_EQ(count, 13);
    // The result says whether the key exists, not whether the value had the wanted kind: reading
    // -42 as text succeeds yet yields the default.
    EXPECT_TRUE(snapshot.LoadKeyData("count", nick, std::string("dflt")));
    EXPECT_EQ(nick, "dflt");
    // Reading text as a bool yields false here even though the default is true.
    EXPECT_TRUE(snapshot.LoadKeyData("nick", flag, true));
    EXPECT_FALSE(flag);
}

// Version and type are written before the handler is returned, so they precede whatever the caller
// adds, the reverse of saving a whole object.
TEST_F(Snapshot, SaveKeyObjectByTypeStartsWithVersionAndType)
{
    CDataSnapshot::CObjectItemHandler h = snapshot.SaveKeyObject("settings", 7);
    // The handler does not own its tree but writes straight into the stored record, so no further
    // save is needed.
    h.SaveProperty("music", true);
    EXPECT_FALSE(h.IsOwned());
    EXPECT_STREQ(h.GetDataKey(), "settings");
    EXPECT_EQ(Print(snapshot.GetStorageItem("settings")->GetNode()),
              "{\"VERSION_DATA\":21,\"OBJTYPE\":7,\"music\":true}");
    EXPECT_EQ(Print(snapshot.SaveKeyObject("plain", -1).GetNode()), "{\"VERSION_DATA\":21}");
    // A null key gives an empty handler and raises 1.
    EXPECT_TRUE(snapshot.SaveKeyObject(nullptr, 3).IsEmpty());
    EXPECT_EQ(raised.Types(), (std::vector<int>{1}));
    EXPECT_EQ(Print(snapshot.LoadKeyObject("settings").GetNode()),
              Print(snapshot.GetStorageItem("settings")->GetNode()));
    EXPECT_TRUE(snapshot.LoadKeyObject("none").IsEmpty());
}

TEST_F(Snapshot, RegistrationPoints)
{
    // No fix for a type, or no fixes at all: nothing to do, success.
    CDataSnapshot::CObjectItemHandler none;
    EXPECT_TRUE(CDataSnapshot::FixObjectData(555, 3, none));
    CDataSnapshot::UnRegisterAllDataFixes();
    CDataSnapshot::CObjectItemHandler tree(nullptr, cJSON_CreateObject(), nullptr, true);
    // With the fix registered, version 15 would be refused; success shows that nothing was called.
    EXPECT_TRUE(CDataSnapshot::FixObjectData(100, 15, tree));
    EXPECT_TRUE(fixes.called.empty());

    // A later registration replaces the earlier one.
    TestMainDataFixes other;
    CDataSnapshot::RegisterDataFix(100,
                                   CDataSnapshot::TDataFix(&fixes, &TestMainDataFixes::FixMainDataVersion));
    CDataSnapshot::RegisterDataFix(100,
                                   CDataSnapshot::TDataFix(&other, &TestMainDataFixes::FixMainDataVersion));
    // Starting at 20, only Fix20 runs, and it runs on the object registered last.
    EXPECT_TRUE(CDataSnapshot::FixObjectData(100, 20, tree));
    EXPECT_TRUE(fixes.called.empty());
    EXPECT_EQ(other.called, (std::vector<int>{20}));

    TestFactory second;
    CDataSnapshot::RegisterObjFactory(CDataSnapshot::TObjFactory(&second, &TestFactory::Make));
    snapshot.SetStorageItem("card", std::string("{\"OBJTYPE\":101,\"cardId\":4}"));
    IStorableObject* card = snapshot.InstanceKeyObject("card");
    ASSERT_NE(card, nullptr);
    // The cast relies on the factory making a TestCard for type 101.
    EXPECT_EQ(static_cast<TestCard*>(card)->id, 4);
    delete card;
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(factory.calls, 0);
}
} // namespace
