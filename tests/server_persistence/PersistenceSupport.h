// Shared chunks of the persistence tests: an exception recorder, a scratch data directory and
// small storable objects with invented data.
#pragma once

#include "server/DataSnapshot.h"
#include "server/VexaStorageMgr.h"
#include "system/core/VexaException.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace persistence_test
{
// Records every raised CVexaException while it lives.
class ExceptionRecorder
{
public:
    // The text is copied into a string of its own, so a record does not depend on the exception
    // object after the handler returns.
    struct Raised
    {
        std::string text;
        int type;
    };

    // The link is given this object's address, so a recorder must stay where it was built for as
    // long as it is linked.
    ExceptionRecorder()
    {
        m_link.Link(CVexaException::ms_eOnException, this, &ExceptionRecorder::OnException);
    }

    void OnException(CVexaException* e) { m_raised.push_back({e->GetText(), e->GetType()}); }

    const std::vector<Raised>& All() const { return m_raised; }
    // Types in the order they were raised, so a test can compare the whole sequence with one list.
    std::vector<int> Types() const
    {
        std::vector<int> types;
        for (const Raised& r : m_raised)
            types.push_back(r.type);
        return types;
    }
    bool Empty() const { return m_raised.empty(); }
    void Clear() { m_raised.clear(); }

private:
    TVexaEvent<CVexaException>::TLink m_link;
    std::vector<Raised> m_raised;
};

// Sets the current data version for one test and puts it back.
class DataVersionScope
{
public:
    // The old version is read in the initialiser, before the body overwrites it. Scopes can nest,
    // as each puts back the value it found. Use a named local: a temporary would restore the
    // version at the end of its own statement.
    explicit DataVersionScope(int version) : m_old(CVexaStorageMgr::ms_nDataVersion)
    {
        CVexaStorageMgr::ms_nDataVersion = version;
    }
    ~DataVersionScope() { CVexaStorageMgr::ms_nDataVersion = m_old; }

private:
    int m_old;
};

// Reads in binary mode so that bytes and line ends arrive unchanged. A file that cannot be opened
// gives an empty string and no failure, so a test that needs content should check for it.
inline std::string ReadFixture(const std::string& name)
{
    std::ifstream in(std::string(KESTROVA_FIXTURES_DIR) + "/persistence/" + name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The printed text is allocated by cJSON and belongs to the caller, so it is copied before being
// freed. A failed print gives null, which becomes an empty string.
inline std::string Print(const cJSON* node)
{
    char* text = cJSON_PrintUnformatted(node);
    std::string out = text != nullptr ? text : "";
    cJSON_free(text);
    return out;
}

// A card: an inner object of type 101.
class TestCard : public IStorableObject
{
public:
    int GetStorableObjType() const override { return 101; }
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& h) const override
    {
        h.SaveProperty("cardId", id);
        h.SaveProperty("nick", nick);
        return true;
    }
    // Passes -1 for cardId, which differs from the member's initial 0, so a card loaded without an
    // id can be told from one that was never loaded. The property names must match those used in
    // saving.
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& h) override
    {
        h.LoadProperty("cardId", id, -1);
        h.LoadProperty("nick", nick, std::string());
        return true;
    }
    int id = 0;
    std::string nick;
};

// The keyed root record "mainData" of type 100.
class TestMainData : public IStorableObject
{
public:
    int GetStorableObjType() const override { return type; }
    const char* GetStorageKey() const override { return key; }
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& h) const override
    {
        // Fails before the first property is saved, so the handler receives nothing from this
        // object.
        if (failSave)
            return false;
        h.SaveProperty("teamName", teamName);
        h.SaveProperty("level", level);
        h.SaveProperty("coins", coins);
        h.SaveProperty("active", active);
        h.SaveProperty("favourite", favourite);
        // The array is requested even when there are no cards, so the record has the same shape
        // with zero cards as with many.
        CDataSnapshot::CArrayItemHandler list = h.SaveInnerArray("cards", nullptr);
        for (const TestCard& card : cards)
            list.SaveElement(card);
        return true;
    }
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& h) override
    {
        // Counted before anything is read, so loads that end in failure are included.
        ++loads;
        // The fallbacks differ from the initial member values ("?" against "Quenbrook Larks", -1
        // against 7, 0 against 4000000000, false against true), so a missing property is
        // distinguishable from an untouched field.
        h.LoadProperty("teamName", teamName, std::string("?"));
        h.LoadProperty("level", level, -1);
        h.LoadProperty("coins", coins, 0u);
        h.LoadProperty("active", active, false);
        h.LoadProperty("favourite", favourite);
        // Without this, loading twice into the same object would append the cards a second time.
        cards.clear();
        CDataSnapshot::CArrayItemHandler list = h.LoadInnerArray("cards");
        // IsEmpty is asked first, so Length is not called on an empty list and the loop simply
        // does not run.
        for (int i = 0; !list.IsEmpty() && i < list.Length(); ++i)
        {
            TestCard card;
            list.LoadElement(i, card);
            cards.push_back(card);
        }
        // A requested failure is reported only after the fields have been read, so the object
        // holds loaded values although the result is false.
        return !failLoad;
    }
    // Notes the owner and then takes the ordinary load path, so these loads are counted too and
    // obey failLoad.
    bool LoadFromOwner(const std::string& owner, const CDataSnapshot::CObjectItemHandler& h) override
    {
        lastOwner = owner;
        return LoadFromSnapshot(h);
    }

    const char* key = "mainData";
    int type = 100;
    bool failSave = false;
    bool failLoad = false;
    std::string teamName = "Quenbrook Larks";
    int level = 7;
    // Above the int maximum of 2147483647, so passing it through a signed value would show.
    unsigned coins = 4000000000u;
    bool active = true;
    TestCard favourite;
    std::vector<TestCard> cards;
    int loads = 0;
    std::string lastOwner;
};

// The factory the data manager would register: 100 and 101, nothing else.
class TestFactory
{
public:
    // Returns a new object that the caller must own, or null for an unknown type. Requests for
    // unknown types are counted as well.
    IStorableObject* Make(int type)
    {
        ++calls;
        if (type == 100)
            return new TestMainData();
        if (type == 101)
            return new TestCard();
        return nullptr;
    }
    int calls = 0;
};
} // namespace persistence_test
