// A card loan's record: what its snapshot writes and reads back (a lent card becomes the
// record's own), and when its reservation still holds.
#include "PlayerTestSupport.h"

#include "data/CardData.h"
#include "data/TransferCardData.h"
#include "server/VexaStorageMgr.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <string>

using namespace datatest;

namespace
{
// Writes loans to text, loads them back and compares the two sides, since what a record holds
// after a load differs from what it was given. A new loan only points to the lender's card, while
// a loaded one makes a card of its own. Text is the shared way out and LoadObjectFromText the way
// back. The parameterised fixtures below build on this to check the reservation's end and which
// card is written for whom.
class TransferCardDataTest : public PlayerDataTest
{
protected:
    static std::string Text(const CTransferCardData& loan)
    {
        CDataSnapshot::CObjectItemHandler handler(loan);
        char* text = cJSON_PrintUnformatted(handler.GetNode());
        // Printing gives null when it fails, and a string must not be made from that, so the
        // result is then empty.
        std::string out = text != nullptr ? text : "";
        // The printed text belongs to the caller. It is copied into the string first and then
        // given back through the library's own free.
        cJSON_free(text);
        return out;
    }
};

TEST_F(TransferCardDataTest, SnapshotLeavesOutEmptyFieldsAndReadsTheCardBackAsItsOwn)
{
    CCardData card;
    ASSERT_TRUE(card.Init(CCardData::TCDInitInfo(3004, true, false)));
    CTransferCardData loan;
    CTransferCardData::TTransferInitInfo info;
    info.transient = true;
    info.assocID = "assoc-7";
    info.ownerUserID = "user-ana";
    info.profile.teamName = "Harbour Rovers";
    info.card = &card;
    // Slot 0 is the value that is left out of the snapshot, and a missing slot reads back as 0, so
    // nothing is lost.
    info.slot = 0;
    ASSERT_TRUE(loan.Init(info));
    const std::string text = Text(loan);
    cJSON* saved = cJSON_Parse(text.c_str());
    ASSERT_NE(saved, nullptr);
    for (const char* absent : {"XP", "slot", "reserveUserID", "hirerUserID", "hirerUserDataID"})
        EXPECT_EQ(cJSON_GetObjectItem(saved, absent), nullptr) << absent;
    // These keys are written although the test never sets a random value or a reservation time, so
    // they do not follow the rule of leaving out empty fields.
    for (const char* present : {"assocID", "ownerUserID", "profile", "random", "reserveTS", "card"})
        EXPECT_NE(cJSON_GetObjectItem(saved, present), nullptr) << present;
    cJSON_Delete(saved);
    EXPECT_FALSE(loan.OwnsCard());

    CTransferCardData copy;
    ASSERT_TRUE(CVexaStorageMgr::LoadObjectFromText(copy, CGameObjectData::kTransientOwner, text));
    EXPECT_EQ(copy.GetXP(), 0);
    EXPECT_EQ(copy.GetSlot(), 0);
    EXPECT_EQ(copy.GetOwnerUserID(), "user-ana");
    EXPECT_EQ(copy.GetProfile().teamName, "Harbour Rovers");
    ASSERT_NE(copy.GetCard(), nullptr);
    // A card at the same address would mean that the copy still leaned on the lender's object.
    EXPECT_NE(copy.GetCard(), &card);
    EXPECT_EQ(copy.GetCard()->GetDefID(), 3004);
    EXPECT_TRUE(copy.OwnsCard());
    // The loan ends before the card, because it points to a card it does not own.
    loan.End();
    card.End();
}

struct SReserveCase
{
    const char* name;
    // Counted from the moment the test runs, as the table is filled before the clock of a test is
    // known. Negative means already over.
    int secondsLeft;
    bool hired;
    bool active;
};

class LoanReserveTest : public TransferCardDataTest, public ::testing::WithParamInterface<SReserveCase>
{
};

TEST_P(LoanReserveTest, ReservationHoldsUntilItsEndAndNeverOnceTheCardWasUsed)
{
    const SReserveCase& c = GetParam();
    // The hirer is added only when the case asks for one, as an unused loan has no such key.
    std::string text = R"({"assocID": "assoc-7", "ownerUserID": "user-ana", "reserveTS": )" +
                       std::to_string(Now() + c.secondsLeft) + (c.hired ? R"(, "hirerUserID": "user-ben")" : "") +
                       "}";
    CTransferCardData loan;
    ASSERT_TRUE(CVexaStorageMgr::LoadObjectFromText(loan, CGameObjectData::kTransientOwner, text));
    // The end itself no longer counts: with 1 second left the reservation holds, with 0 it does
    // not. A hirer ends it even with 600 seconds to go.
    EXPECT_EQ(loan.IsReserveActive(), c.active);
}

INSTANTIATE_TEST_SUITE_P(Reservations, LoanReserveTest,
                         ::testing::Values(SReserveCase{"StillToCome", 1, false, true},
                                           SReserveCase{"EndingNow", 0, false, false},
                                           SReserveCase{"Ended", -60, false, false},
                                           SReserveCase{"UsedByAMember", 600, true, false}),
                         [](const ::testing::TestParamInfo<SReserveCase>& info) { return info.param.name; });
} // namespace

namespace
{
// Whose loan it is decides which card is written: the owner writes his copy, anyone else the card
// as the record held it (the backend refuses a hirer's change of a loan's card).
struct TOwnerCase
{
    const char* name;
    bool ownLoan;
    bool writesChangedCard;
};

const TOwnerCase kOwners[] = {
    {"TheOwnerWritesHisCopy", true, true},
    {"AHirerWritesTheCardAsLoaded", false, false},
};

class LoanCardOwnerTest : public TransferCardDataTest, public ::testing::WithParamInterface<TOwnerCase>
{
};

TEST_P(LoanCardOwnerTest, DecidesWhichCardIsWritten)
{
    const TOwnerCase& c = GetParam();
    CCardData card;
    ASSERT_TRUE(card.Init(CCardData::TCDInitInfo(3004, true, false)));
    CTransferCardData lent;
    CTransferCardData::TTransferInitInfo info;
    info.transient = true;
    info.assocID = "assoc-7";
    // The current user as owner makes it his own loan; any other id makes him a hirer.
    info.ownerUserID = c.ownLoan ? m_user : "user-ana";
    info.card = &card;
    ASSERT_TRUE(lent.Init(info));
    CTransferCardData loan;
    // Going through text gives the loan a card of its own, together with a state as loaded that a
    // hirer's save can fall back on.
    ASSERT_TRUE(CVexaStorageMgr::LoadObjectFromText(loan, CGameObjectData::kTransientOwner, Text(lent)));
    ASSERT_NE(loan.GetCard(), nullptr);
    // Written before the XP is added, as the measure for the second text.
    const std::string stored = Text(loan);
    loan.GetCard()->AddXP(40);
    const std::string written = Text(loan);
    // Only the card's part is compared, so a difference elsewhere in the record cannot decide the
    // result. A missing card gives an empty string.
    auto cardOf = [](const std::string& text) {
        cJSON* json = cJSON_Parse(text.c_str());
        char* card = cJSON_PrintUnformatted(cJSON_GetObjectItem(json, "card"));
        std::string out = card != nullptr ? card : "";
        cJSON_free(card);
        cJSON_Delete(json);
        return out;
    };
    // The texts must differ for the owner, whose 40 XP are saved, and be equal for a hirer, whose
    // change stays in memory.
    EXPECT_EQ(cardOf(written) != cardOf(stored), c.writesChangedCard) << written;
}

INSTANTIATE_TEST_SUITE_P(Owners, LoanCardOwnerTest, ::testing::ValuesIn(kOwners),
                         [](const ::testing::TestParamInfo<TOwnerCase>& info) { return info.param.name; });
} // namespace
