/*
 * Checks base64_encode and base64_decode against fixed pairs, malformed or cut-off input and a
 * round trip over all byte values. The two parameterised suites run one test per table row, named
 * after the row's name field. The decoder is expected to keep what it has decoded when it meets a
 * character outside the alphabet, and not to fail.
 */
#include "system/Base64.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct Vector
{
    const char* name;
    const char* plain;
    const char* encoded;
};

// RFC 4648, section 10.
const Vector kRfcVectors[] = {
    {"Empty", "", ""},
    {"F", "f", "Zg=="},
    {"Fo", "fo", "Zm8="},
    {"Foo", "foo", "Zm9v"},
    {"Foob", "foob", "Zm9vYg=="},
    {"Fooba", "fooba", "Zm9vYmE="},
    {"Foobar", "foobar", "Zm9vYmFy"},
};

class Base64Rfc : public ::testing::TestWithParam<Vector>
{
};

TEST_P(Base64Rfc, EncodesAndDecodes)
{
    const Vector& v = GetParam();
    std::string plain = v.plain;
    EXPECT_EQ(base64_encode(reinterpret_cast<const unsigned char*>(plain.data()), unsigned(plain.size())),
              v.encoded);
    EXPECT_EQ(base64_decode(v.encoded), plain);
}

INSTANTIATE_TEST_SUITE_P(Rfc4648, Base64Rfc, ::testing::ValuesIn(kRfcVectors),
                         [](const ::testing::TestParamInfo<Vector>& info)
                         { return std::string(info.param.name); });

struct DecodeCase
{
    const char* name;
    // A std::string and not a C string, since one case carries a NUL inside the text and needs its
    // explicit length of 9.
    std::string encoded;
    std::string plain;
};

class Base64Decode : public ::testing::TestWithParam<DecodeCase>
{
};

TEST_P(Base64Decode, StopsWhereTheAlphabetEnds)
{
    EXPECT_EQ(base64_decode(GetParam().encoded), GetParam().plain);
}

// Each character carries 6 bits. "Zm8" has 18, enough for the two bytes of "fo", but the lone "Y"
// after "Zm9v" has only 6, less than a byte, so it adds nothing.
INSTANTIATE_TEST_SUITE_P(Edges, Base64Decode,
                         ::testing::Values(DecodeCase{"UnpaddedPair", "Zm8", "fo"},
                                           DecodeCase{"UnpaddedSingle", "Zg", "f"},
                                           DecodeCase{"LoneCharacterGivesNothing", "Zm9vY", "foo"},
                                           DecodeCase{"FirstPadEndsTheText", "Zm8=Zm9v", "fo"},
                                           DecodeCase{"LineBreakEndsTheText", "Zm9v\nYmFy", "foo"},
                                           DecodeCase{"HighByteEndsTheText", "Zm9v\xC3\xA9YmFy", "foo"},
                                           DecodeCase{"NulEndsTheText", std::string("Zm9v\0YmFy", 9), "foo"}),
                         [](const ::testing::TestParamInfo<DecodeCase>& info)
                         { return std::string(info.param.name); });

TEST(Base64, EveryByteValueRoundTrips)
{
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(255 - i);
    // Dropping 0 to 6 bytes from the end gives lengths 256 down to 250, so every remainder modulo
    // 3, and with it each form of padding, is met at least twice.
    for (std::size_t len = 0; len <= 6; ++len)
    {
        std::string chunk = bytes.substr(0, bytes.size() - len);
        std::string encoded =
            base64_encode(reinterpret_cast<const unsigned char*>(chunk.data()), unsigned(chunk.size()));
        // Every started group of 3 bytes gives 4 characters: 256 bytes make (256 + 2) / 3 = 86
        // groups, so 344 characters.
        EXPECT_EQ(encoded.size(), (chunk.size() + 2) / 3 * 4);
        EXPECT_EQ(base64_decode(encoded), chunk) << "length " << chunk.size();
    }
}

TEST(Base64, NullDataEncodesToNothing)
{
    // The length is 4 on purpose: the null pointer alone must be enough to give an empty result.
    EXPECT_EQ(base64_encode(nullptr, 4), "");
}
} // namespace
