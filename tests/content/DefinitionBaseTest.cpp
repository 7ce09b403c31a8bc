// The reading, writing and checking rules shared by every design definition.
#include "ContentTestSupport.h"

#include "content/GameObjectDef.h"

#include <gtest/gtest.h>

#include <memory>

using contenttest::ExceptionRecorder;

namespace
{
// Owns one parsed tree for the length of a scope. Text that does not parse leaves root null, which
// cJSON_Delete accepts, so the destructor needs no check.
struct JsonTree
{
    explicit JsonTree(const char* text) : root(cJSON_Parse(text)) {}
    ~JsonTree() { cJSON_Delete(root); }
    cJSON* root;
};

// Takes over the object it is given, so the result of SaveToJSON can be passed straight in and
// must not be used afterwards. The printed text is a separate allocation, copied into the string
// before it is freed.
std::string Print(cJSON* object)
{
    char* text = cJSON_PrintUnformatted(object);
    std::string result = text;
    cJSON_free(text);
    cJSON_Delete(object);
    return result;
}

struct BaseCase
{
    // Becomes the last part of the test's name, so it has to be unique within the table and hold
    // only letters, digits and underscores.
    const char* name;
    const char* row;
    int id;
    const char* label;
    const char* saved;
};

// The id falls back to -1 only when its key is absent. A key of the wrong kind is still converted,
// so the string "5" gives 0, not 5 or -1. A label that is not a string reads as empty, and an
// empty label is left out on saving.
const BaseCase kBaseCases[] = {
    {"NoIdIsMinusOne", R"({"label":"kite"})", -1, "kite", R"({"ID":-1,"label":"kite"})"},
    {"NoLabelIsEmptyAndNotWritten", R"({"ID":12})", 12, "", R"({"ID":12})"},
    {"LabelNotAStringReadsEmpty", R"({"ID":3,"label":42})", 3, "", R"({"ID":3})"},
    {"RealIdTruncates", R"({"ID":7.9,"label":"x"})", 7, "x", R"({"ID":7,"label":"x"})"},
    {"IdTrueReadsOne", R"({"ID":true})", 1, "", R"({"ID":1})"},
    {"IdStringReadsZero", R"({"ID":"5"})", 0, "", R"({"ID":0})"},
    {"KeysIgnoreLetterCase", R"({"id":4,"LABEL":"lower"})", 4, "lower", R"({"ID":4,"label":"lower"})"},
};

class DefinitionBase : public ::testing::TestWithParam<BaseCase>
{
};

TEST_P(DefinitionBase, ReadsAndWritesIdAndLabel)
{
    const BaseCase& c = GetParam();
    JsonTree row(c.row);
    CGameObjectDef def;
    EXPECT_TRUE(def.LoadFromJSON(row.root));
    EXPECT_EQ(def.GetID(), c.id);
    EXPECT_EQ(def.GetLabel(), c.label);
    // Compares the printed text, so the order of the keys and the omission of an empty label count
    // as well as the values.
    EXPECT_EQ(Print(def.SaveToJSON()), c.saved);
}

INSTANTIATE_TEST_SUITE_P(Rows, DefinitionBase, ::testing::ValuesIn(kBaseCases),
                         [](const ::testing::TestParamInfo<BaseCase>& info) { return info.param.name; });

// An array and a null pointer are both turned away by the return value, and the id keeps the -1 it
// had before loading.
TEST(DefinitionBaseRow, ARowThatIsNotAnObjectIsRefused)
{
    JsonTree row("[1, 2]");
    CGameObjectDef def;
    EXPECT_FALSE(def.LoadFromJSON(row.root));
    EXPECT_FALSE(def.LoadFromJSON(nullptr));
    EXPECT_EQ(def.GetID(), -1);
}

// How each JSON kind reads into each kind of key.
struct ScalarCase
{
    const char* name;
    const char* value; // JSON text of the member "k"; null for an absent key
    int asInt;
    float asFloat;
    bool asBool;
    const char* asText;
    unsigned asUnsigned;
};

const ScalarCase kScalarCases[] = {
    {"Absent", nullptr, 77, 7.5f, true, "dflt", 4294967295u},
    {"Integer", "2", 2, 2.0f, false, "dflt", 2u},
    {"RealTruncatesTowardZero", "2.9", 2, 2.9f, false, "dflt", 2u},
    {"NegativeRealTruncatesTowardZero", "-2.9", -2, -2.9f, false, "dflt", 4294967294u},
    {"True", "true", 1, 0.0f, true, "dflt", 1u},
    {"False", "false", 0, 0.0f, false, "dflt", 0u},
    {"NumberOneIsNotTrue", "1", 1, 1.0f, false, "dflt", 1u},
    {"String", "\"word\"", 0, 0.0f, false, "word", 0u},
    {"NumberInATextKeyGivesTheDefault", "12", 12, 12.0f, false, "dflt", 12u},
    {"Null", "null", 0, 0.0f, false, "dflt", 0u},
    {"Array", "[1]", 0, 0.0f, false, "dflt", 0u},
};

class DefinitionScalars : public ::testing::TestWithParam<ScalarCase>
{
};

TEST_P(DefinitionScalars, FollowTheTableRules)
{
    const ScalarCase& c = GetParam();
    // A null pointer leaves the member out altogether, whereas the text "null" writes a member
    // that is present and holds JSON null. The two read differently: 77 against 0 for the integer.
    std::string text = c.value ? std::string("{\"k\":") + c.value + "}" : "{}";
    JsonTree row(text.c_str());
    ASSERT_NE(row.root, nullptr);
    CDataSnapshot::CObjectItemHandler reader = CGameObjectDef::RowOf(row.root);
    // No row expects -5, so a load that left the integer or the float untouched would fail the
    // comparison.
    int i = -5;
    float f = -5.0f;
    bool b = false;
    std::string s;
    unsigned u = 0;
    reader.LoadProperty("k", i, 77);
    reader.LoadProperty("k", f, 7.5f);
    reader.LoadProperty("k", b, true);
    reader.LoadProperty("k", s, std::string("dflt"));
    reader.LoadProperty("k", u, 4294967295u);
    EXPECT_EQ(i, c.asInt);
    EXPECT_FLOAT_EQ(f, c.asFloat);
    EXPECT_EQ(b, c.asBool);
    EXPECT_EQ(s, c.asText);
    EXPECT_EQ(u, c.asUnsigned);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DefinitionScalars, ::testing::ValuesIn(kScalarCases),
                         [](const ::testing::TestParamInfo<ScalarCase>& info) { return info.param.name; });

// A member of the wrong kind and an absent one both act as an empty array. The two reads together
// raise a single exception, and its text is the name of Length.
TEST(DefinitionArrays, AMissingRequiredArrayRaisesAndReadsEmpty)
{
    JsonTree row(R"({"list":"not an array"})");
    CDataSnapshot::CObjectItemHandler reader = CGameObjectDef::RowOf(row.root);
    ExceptionRecorder exceptions;
    EXPECT_TRUE(reader.LoadInnerArray("list").IsEmpty());
    EXPECT_EQ(reader.LoadInnerArray("missing").Length(), 0);
    ASSERT_EQ(exceptions.Texts().size(), 1u);
    EXPECT_EQ(exceptions.Texts()[0], "CDataSnapshot::CArrayItemHandler::Length");
}

// The chain can go on after the missing object: the last call still replaces 9 with its default 3,
// and the whole chain raises one exception, not one per step.
TEST(DefinitionArrays, ReadingFromAMissingObjectRaises)
{
    JsonTree row(R"({})");
    ExceptionRecorder exceptions;
    int value = 9;
    CGameObjectDef::RowOf(row.root).LoadInnerObject("params").LoadProperty("n", value, 3);
    EXPECT_EQ(value, 3);
    EXPECT_EQ(exceptions.Texts().size(), 1u);
}

// Three outcomes are kept apart here. An index past the end gives the default silently, a nested
// array converts to 0 silently, and a string read as a number or a number read as a string gives
// the default and raises. Only the last two reads of the test raise, hence the final count of 2.
TEST(DefinitionArrays, ElementsPastTheEndGiveTheDefaultAndWrongKindsRaise)
{
    JsonTree row(R"({"a":[4, "five", [6], 7.8]})");
    CDataSnapshot::CArrayItemHandler array = CGameObjectDef::RowOf(row.root).LoadInnerArray("a");
    ASSERT_EQ(array.Length(), 4);
    ExceptionRecorder exceptions;
    int value = 0;
    array.LoadElement(0, value, -1);
    EXPECT_EQ(value, 4);
    array.LoadElement(9, value, -1);
    EXPECT_EQ(value, -1);
    EXPECT_TRUE(exceptions.Texts().empty());
    array.LoadElement(2, value, -1);
    EXPECT_EQ(value, 0) << "a nested array reads 0 without an exception";
    EXPECT_TRUE(exceptions.Texts().empty());
    array.LoadElement(3, value, -1);
    EXPECT_EQ(value, 7);
    array.LoadElement(1, value, -1);
    EXPECT_EQ(value, -1);
    std::string text;
    array.LoadElement(0, text, std::string("none"));
    EXPECT_EQ(text, "none");
    EXPECT_EQ(exceptions.Texts().size(), 2u);
}

// Always fails and appends its message, so a test can tell whether this override ran and whether
// earlier text survived.
class CStrictDef : public CGameObjectDef
{
public:
    bool Validate(std::string& errors) const override
    {
        errors += "Prueba " + std::to_string(m_id) + ": incompleta\n";
        return false;
    }
};

// The text starts out filled to show that a passing definition leaves it alone. The strict one
// never loads a row, so its message carries the id -1.
TEST(DefinitionValidation, FullValidateRunsTheMostDerivedValidate)
{
    std::string errors = "earlier\n";
    CGameObjectDef plain;
    EXPECT_TRUE(plain.FullValidate(errors));
    EXPECT_EQ(errors, "earlier\n");
    CStrictDef strict;
    EXPECT_FALSE(strict.FullValidate(errors));
    EXPECT_EQ(errors, "earlier\nPrueba -1: incompleta\n") << "messages are appended to the collected text";
}
} // namespace
