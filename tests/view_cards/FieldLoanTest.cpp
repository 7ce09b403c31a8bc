// The association's loans before a match and the field's loan mode: which reserved loans are
// offered (active, valid for the team, one per card), the game's premium loan and its club look,
// and a hire: paid, then started, then lined up in the match team; a start that fails gives the
// payment back and lines nothing up.
#include "CardScreenFixture.h"

#include "content/CardDefs.h"
#include "content/GameContentMgr.h"
#include "data/AssociationMgrData.h"
#include "data/EventData.h"
#include "data/EventMgrData.h"
#include "data/PlayerStats.h"
#include "data/TeamData.h"
#include "data/TransferCardData.h"
#include "logic/AssociationMgr.h"
#include "logic/Team.h"
#include "logic/TeamPlayer.h"
#include "logic/match/MatchTeam.h"
#include "server/VexaStorageMgr.h"
#include "support/LoanRecords.h"
#include "view/gui/BasicPopups.h"
#include "view/gui/CommonPopups.h"
#include "view/gui/Labels.h"
#include "view/gui/ListPopUp.h"
#include "view/screens/cards/CardPickerSupport.h"
#include "view/screens/cards/Field.h"
#include "view/screens/cards/FieldPlayerSlot.h"
#include "view/screens/cards/TeamCardsLayer.h"
#include "view/screens/profile/ProfileNode.h"


#include <cjson/cJSON.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kPremiumCost = 3;
constexpr int kCoinCost = 500;

class FieldLoanTest : public CardScreenTest
{
protected:
    std::map<std::string, std::string> ExtraTables() const override
    {
        std::map<std::string, std::string> tables = CardScreenTest::ExtraTables();
        tables["AssocTransfers.json"] =
            R"([{"ID": 8901, "label": "loan_0", "minQuality": 0, "cost": 500, "premiumCost": 3}])";
        // The game's premium card is drawn by rarity among the cards the team may field: every
        // card may be drawn, and two of each position one category above the team's are nobody's.
        cJSON* cards = cJSON_Parse(PlayerTables()["CardDefs.json"].c_str());
        cJSON* card = nullptr;
        cJSON_ArrayForEach(card, cards)
            cJSON_AddNumberToObject(card, "rarity", 1);
        for (int n = 0; n < 8; ++n)
        {
            const int type = n % 4;
            const std::string id = std::to_string(3020 + n);
            cJSON_AddItemToArray(cards, cJSON_Parse(("{\"ID\": " + id + ", \"label\": \"spare_" + id + "\", \"type\": " +
                                                     std::to_string(type) + ", \"category\": 1, \"name\": \"Spare\", " +
                                                     "\"surname\": \"Ondo\", \"country\": \"ESP\", \"skill_1\": 40, " +
                                                     "\"skill_2\": 30, \"skill_3\": 20, \"maxSkill_1\": 70, \"maxSkill_2\": " +
                                                     "50, \"maxSkill_3\": 30, \"rarity\": 1}").c_str()));
        }
        char* text = cJSON_PrintUnformatted(cards);
        tables["CardDefs.json"] = text;
        cJSON_free(text);
        cJSON_Delete(cards);
        return tables;
    }
    void SetUp() override
    {
        CardScreenTest::SetUp();
        m_server->RegisterEntityType(CTransferCardData::kEntityType, true, false);
        m_team = m_facade->GetSelectedTeam();
        ASSERT_NE(m_team, nullptr);
        ASSERT_FALSE(m_team->GetLineUp().empty());
        ASSERT_TRUE(m_matchTeam.Init(CMatchTeam::TInitInfo(m_team->GetTeamData(), nullptr, "Harbour Rovers")));
        m_associations = m_world->GetAssociationMgr();
        ASSERT_NE(m_associations, nullptr);
        m_hiredLink.Link(CField::m_events.loanLinedUp, this, &FieldLoanTest::OnHired);
    }
    void TearDown() override
    {
        m_hiredLink.Unlink();
        m_screen.Stop();
        m_matchTeam.End();
        CardScreenTest::TearDown();
    }
    void OnHired(CGameObjectData* card) { m_hired.push_back(card); }

    // The body of a loan of the card, reserved by the player for `secondsLeft` more seconds.
    std::string LoanText(int defId, int slot, int secondsLeft, const char* id) const
    {
        testsupport::SLoanText loan;
        loan.id = id;
        loan.defId = defId;
        loan.slot = slot;
        loan.reserveTS = Now() + secondsLeft;
        loan.reserveUserID = m_user;
        return testsupport::LoanText(loan);
    }
    // A loan the player holds reserved.
    CTransferCardData* Reserve(int defId, int secondsLeft, int slot = 2, const char* id = "loan-1")
    {
        auto* loan = new CTransferCardData();
        EXPECT_TRUE(CVexaStorageMgr::LoadObjectFromText(*loan, CGameObjectData::kTransientOwner,
                                                        LoanText(defId, slot, secondsLeft, id)));
        m_associations->GetAssociationMgrData()->AddReservedTransfer(loan);
        return loan;
    }
    std::vector<int> OfferedDefs() const
    {
        std::vector<int> defs;
        for (const CTransferCardData* loan : m_associations->GetMatchTransfers())
            defs.push_back(loan->GetCard()->GetDefID());
        return defs;
    }
    const CAssociationMgr::TTransferList& Search()
    {
        TVexaLatentResult<const CAssociationMgr::TTransferList*>* found =
            m_associations->FindMatchTransfers(&m_matchTeam);
        EXPECT_TRUE(found->IsSucceeded());
        return m_associations->GetMatchTransfers();
    }
    const CTransferCardData* Premium() const
    {
        for (const CTransferCardData* loan : m_associations->GetMatchTransfers())
            if (loan->GetSlot() == -1)
                return loan;
        return nullptr;
    }

    // The loans' pitch over the player's own team, or over the match team (the kick-off's).
    CField* LoanField(CTeam* team = nullptr)
    {
        CField::TFieldInitInfo info;
        info.team = team != nullptr ? team : m_team;
        info.assocTransfer = true;
        auto* field = CBaseCCBLayer::CreateAndInit<CField>(m_scene, info);
        if (field != nullptr && field->getParent() == nullptr)
            m_scene->addChild(field);
        return field;
    }
    // The pitch button of a slot whose position is the card's, so no formation question comes.
    static CFieldButton* ButtonFor(const CCardData* card)
    {
        for (CFieldButton* button : CField::ms_vPlayerSlots)
            if (CField::ms_pTeamFormation != nullptr && card->GetCardDef() != nullptr &&
                CField::ms_pTeamFormation->GetSlotType(static_cast<CTeamDef::ETeamSlot>(button->GetSlot())) ==
                    card->GetCardDef()->GetType())
                return button;
        return nullptr;
    }
    // Presses the button, picks the loan's card in the browser and accepts the price.
    void Hire(CField* field, CFieldButton* button, const CTransferCardData* loan)
    {
        field->OnSlotPressed(button);
        Run(5);
        auto* browser = Top<CTeamCardsLayer>();
        ASSERT_NE(browser, nullptr) << "the loan browser opens";
        CCard* pick = nullptr;
        for (CCard* card : field->GetLoanCards())
            if (card->GetCardData() == loan->GetCard())
                pick = card;
        ASSERT_NE(pick, nullptr);
        // The browser answers with the card the player picked up, as its carousel's pick-up does.
        ASSERT_TRUE(cardpickers::ResolvePick(CTeamCardsLayer::ms_selectLResult, pick, browser));
        // The question comes 0.5 s later, once the browser has left.
        Run(60);
        auto* question = Top<CConfirmationPopup>();
        ASSERT_NE(question, nullptr) << "the price is asked after 0.5 s";
        question->OnAccept(nullptr, 32);
        Run(30);
    }
    void Run(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            Step(1);
            Frames(1);
        }
    }
    const CCardData* MatchCard(int slot) const
    {
        const CTeamPlayer* player = m_matchTeam.GetTeamPlayer(slot);
        return player != nullptr ? player->GetCardData() : nullptr;
    }
    // The error popup shows its text over the scene.
    bool ErrorShown() const
    {
        return kengine::TestDriver::findByLabelText(m_scene, Localized("##IDS_ERROR_GARRAFAL##")) != nullptr;
    }


    CTeam* m_team = nullptr;
    CMatchTeam m_matchTeam;
    CAssociationMgr* m_associations = nullptr;
    std::vector<CGameObjectData*> m_hired;
    TVexaEvent<CGameObjectData>::TLink m_hiredLink;
};

// Definitions the new player's team does not hold: 3013, 3014 and 3016 (basic) and 3015 (diamond).
struct SOfferCase
{
    const char* name;
    std::vector<std::pair<int, int>> reserved; // definition, seconds left
    std::vector<int> offered;
};

class MatchTransfersTest : public FieldLoanTest, public ::testing::WithParamInterface<SOfferCase>
{
};

TEST_P(MatchTransfersTest, OffersTheActiveValidLoansOncePerCardThenThePremiumLoan)
{
    const char* ids[] = {"loan-1", "loan-2", "loan-3"};
    int n = 0;
    for (const auto& loan : GetParam().reserved)
        Reserve(loan.first, loan.second, 2, ids[n++]);
    const CAssociationMgr::TTransferList& offered = Search();
    ASSERT_FALSE(offered.empty());
    EXPECT_EQ(offered.back()->GetSlot(), -1) << "the premium loan comes last";
    std::vector<int> defs = OfferedDefs();
    defs.pop_back();
    std::sort(defs.begin(), defs.end());
    EXPECT_EQ(defs, GetParam().offered);
}

INSTANTIATE_TEST_SUITE_P(
    Reserved, MatchTransfersTest,
    ::testing::Values(SOfferCase{"TwoActiveLoans", {{3013, 600}, {3014, 600}}, {3013, 3014}},
                      SOfferCase{"SameCardTwice", {{3013, 600}, {3013, 900}}, {3013}},
                      SOfferCase{"ReservationEndingNow", {{3013, 0}, {3014, 600}}, {3014}},
                      SOfferCase{"CategoryAboveTheLeague", {{3015, 600}}, {}},
                      SOfferCase{"CardTheTeamHolds", {{3001, 600}}, {}}),
    [](const ::testing::TestParamInfo<SOfferCase>& info) { return info.param.name; });

// A challenge event lists the card categories its team may field ("limitValues", none: every
// one); a loan into its team keeps to them, the player's own team does not. Reserved: 3013
// (basic) and 3020 (category 1); the game's premium card is one category above the team's
// basic players.
struct SEventLoanCase
{
    const char* name;
    const char* limitValues; // null: the key is absent
    bool eventTeam;
    std::vector<int> offered;
    bool premium;
};

class EventTeamLoanTest : public FieldLoanTest, public ::testing::WithParamInterface<SEventLoanCase>
{
protected:
    std::map<std::string, std::string> ExtraTables() const override
    {
        std::map<std::string, std::string> tables = FieldLoanTest::ExtraTables();
        std::string event = R"({"ID": 8711, "label": "cup_week", "type": 0, "duration": 604800)";
        if (GetParam().limitValues != nullptr)
            event += std::string(", \"limitValues\": ") + GetParam().limitValues;
        tables["Events.json"] = "[" + event + "}]";
        return tables;
    }
    void SetUp() override
    {
        FieldLoanTest::SetUp();
        CEventData::TEDInitInfo info(8711, true);
        info.eventID = "evt-cup-01";
        auto* record = new CEventData();
        ASSERT_TRUE(record->Init(info));
        ASSERT_TRUE(CEventMgrData::GetInstance()->AddEventData(record));
        CTeamData* team = record->GetEventTeam();
        ASSERT_NE(team, nullptr);
        // The event's team fields the player's own basic cards.
        for (const auto& entry : m_team->GetTeamData()->GetLineUp())
            team->LineUpCard(entry.second, entry.first, false);
        ASSERT_TRUE(m_eventMatchTeam.Init(CMatchTeam::TInitInfo(team, nullptr, "Harbour Rovers")));
    }
    void TearDown() override
    {
        m_eventMatchTeam.End();
        FieldLoanTest::TearDown();
    }
    CMatchTeam m_eventMatchTeam;
};

TEST_P(EventTeamLoanTest, AnEventTeamBorrowsOnlyTheCategoriesOfItsOwnEvent)
{
    Reserve(3013, 600, 2, "loan-1");
    Reserve(3020, 600, 2, "loan-2");
    CMatchTeam& team = GetParam().eventTeam ? m_eventMatchTeam : m_matchTeam;
    TVexaLatentResult<const CAssociationMgr::TTransferList*>* found = m_associations->FindMatchTransfers(&team);
    ASSERT_TRUE(found->IsSucceeded());
    std::vector<int> reserved;
    const CTransferCardData* premium = nullptr;
    for (const CTransferCardData* loan : m_associations->GetMatchTransfers())
    {
        EXPECT_TRUE(team.IsValidTransfer(loan->GetCard()->GetCardDef())) << loan->GetCard()->GetDefID();
        if (loan->GetSlot() == -1)
            premium = loan;
        else
            reserved.push_back(loan->GetCard()->GetDefID());
    }
    std::sort(reserved.begin(), reserved.end());
    EXPECT_EQ(reserved, GetParam().offered);
    EXPECT_EQ(premium != nullptr, GetParam().premium);
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    for (int def : {3013, 3020})
        EXPECT_EQ(team.IsValidTransfer(content->FindDefinition<CCardDef>(def)),
                  std::find(GetParam().offered.begin(), GetParam().offered.end(), def) != GetParam().offered.end())
            << def;
}

INSTANTIATE_TEST_SUITE_P(
    Categories, EventTeamLoanTest,
    ::testing::Values(SEventLoanCase{"NoListTakesEvery", nullptr, true, {3013, 3020}, true},
                      SEventLoanCase{"EmptyListTakesEvery", "[]", true, {3013, 3020}, true},
                      SEventLoanCase{"CategoryOne", "[1]", true, {3020}, true},
                      SEventLoanCase{"BasicOnly", "[0]", true, {3013}, false},
                      SEventLoanCase{"OwnTeamIsNotLimited", "[0]", false, {3013, 3020}, true}),
    [](const ::testing::TestParamInfo<SEventLoanCase>& info) { return info.param.name; });

// Saves that succeed at once, so that commands run with a save mode resolve.
class CSavedAtOnce : public CGameCmdMgr::ISaveHost
{
public:
    CSavedAtOnce()
    {
        m_saved.Init();
        m_saved.Resolve(true);
    }
    bool IsLoggedIn() const override { return true; }
    bool IsSaveAllowed() const override { return true; }
    CVexaLatentResult* SaveGameData(bool) override { return &m_saved; }
    float GetLastSaveTime() const override { return 0.0f; }
    float GetGameTime() const override { return 0.0f; }

private:
    CVexaLatentResult m_saved;
};

TEST_F(FieldLoanTest, TooFewReservedLoansReserveMoreAndTheSearchGoesOnOverThem)
{
    CSavedAtOnce saves;
    m_cmds.End();
    CGameCmdMgr::TInitInfo commands;
    commands.host = &saves;
    ASSERT_TRUE(m_cmds.Init(commands));
    m_cmds.Start();
    // In an association whose members lend six cards the team may field.
    m_associations->GetAssociationMgrData()->SetPlayerAssocID("assoc-7");
    m_server->m_plain = true;
    const char* ids[] = {"lent-0", "lent-1", "lent-2", "lent-3", "lent-4", "lent-5"};
    for (int n = 0; n < 6; ++n)
    {
        testsupport::SLoanText loan;
        loan.id = ids[n];
        loan.owner = "user-ben";
        loan.defId = 3020 + n;
        loan.reserveTS = 0;
        ASSERT_TRUE(Settle(m_server->CreateEntity(CTransferCardData::kEntityType, testsupport::LoanText(loan), nullptr)));
    }
    Reserve(3013, 600, 2, "loan-1");
    Reserve(3014, 600, 2, "loan-2");
    TVexaLatentResult<const CAssociationMgr::TTransferList*>* found = m_associations->FindMatchTransfers(&m_matchTeam);
    EXPECT_TRUE(found->IsPending()) << "two of five places: the reservation runs";
    for (int i = 0; i < 200 && found->IsPending(); ++i)
    {
        Frames(1);
        Step(1);
    }
    ASSERT_TRUE(found->IsSucceeded()) << found->GetStatus() << " " << found->GetErrorCode();
    // The two held, five of the six reserved now, and the game's own card.
    EXPECT_EQ(m_associations->GetMatchTransfers().size(), 2u + 5u + 1u);
    EXPECT_EQ(m_associations->GetAssociationMgrData()->GetReservedTransfers().size(), 2u + 6u);
    EXPECT_EQ(m_associations->GetMatchTransfers().back()->GetSlot(), -1);
    m_cmds.End();
}

TEST_F(FieldLoanTest, PremiumLoanIsTheGamesOwnCardInItsClubLookAndASearchReplacesIt)
{
    Search();
    const CTransferCardData* premium = Premium();
    ASSERT_NE(premium, nullptr);
    EXPECT_EQ(premium->GetProfile().teamName, "Kestrova");
    EXPECT_EQ(premium->GetProfile().shieldItems[0].itemId, 17112);
    EXPECT_EQ(premium->GetProfile().shirt.itemId, 17113);
    EXPECT_EQ(premium->GetOwnerUserID(), m_user);
    ASSERT_NE(premium->GetCard(), nullptr);
    ASSERT_NE(premium->GetCard()->GetCardDef(), nullptr);
    // A player without a league may borrow up to category 1.
    EXPECT_LE(premium->GetCard()->GetCardDef()->GetCategory(), 1);
    Search();
    EXPECT_EQ(m_associations->GetPremiumTransfers().size(), 1u) << "the last search's premium loan is gone";
}

TEST_F(FieldLoanTest, ThePremiumCardIsOfTheTopCategoryTheTeamReachesAndFullyTrained)
{
    Search();
    const CTransferCardData* premium = Premium();
    ASSERT_NE(premium, nullptr);
    const CCardData* card = premium->GetCard();
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->GetCardDef(), nullptr);
    // Without a league the top category is 1: modelled on a lined-up player of category 0 or 1,
    // the card is one category above it, capped at 1.
    EXPECT_EQ(card->GetCardDef()->GetCategory(), 1);
    EXPECT_TRUE(m_matchTeam.IsValidTransfer(card->GetCardDef()));
    for (int skill = 0; skill < 3; ++skill)
        EXPECT_EQ(card->GetSkill(skill), card->GetMaxSkill(skill)) << "trained to the full, skill " << skill;
}

TEST_F(FieldLoanTest, PremiumCardHiredIntoTheTeamOutlivesTheNextSearch)
{
    Search();
    const CTransferCardData* premium = Premium();
    ASSERT_NE(premium, nullptr);
    CCardData* card = premium->GetCard();
    ASSERT_TRUE(m_matchTeam.LineUpTransfer(card, 1));
    // The pre-match screen shown again searches again.
    Search();
    EXPECT_EQ(MatchCard(1), card);
    EXPECT_EQ(m_matchTeam.GetTeamPlayer(1)->GetCardData()->GetDefID(), card->GetDefID());
    EXPECT_TRUE(m_matchTeam.HoldsTransfer(card));
    EXPECT_EQ(m_associations->GetPremiumTransfers().size(), 2u);
}

TEST_F(FieldLoanTest, PremiumHireIsPaidStartedAndLinedUpInTheMatchTeam)
{
    m_player->AddPremiumCoins(10, -1, "");
    Search();
    const CTransferCardData* premium = Premium();
    ASSERT_NE(premium, nullptr);
    CField* field = LoanField();
    ASSERT_NE(field, nullptr);
    CFieldButton* button = ButtonFor(premium->GetCard());
    ASSERT_NE(button, nullptr);
    const int slot = button->GetSlot();
    const CCardData* own = m_team->GetTeamPlayer(slot)->GetCardData();
    const int premiumBefore = m_player->GetPremium();
    const int category = premium->GetCard()->GetCardDef()->GetCategory();
    const int hires = m_player->GetStats().GetPlayerHires(category);
    Hire(field, button, premium);
    EXPECT_FALSE(ErrorShown());
    EXPECT_EQ(m_player->GetPremium(), premiumBefore - kPremiumCost);
    EXPECT_EQ(m_player->GetStats().GetPlayerHires(category), hires + 1);
    EXPECT_EQ(MatchCard(slot), premium->GetCard());
    EXPECT_TRUE(m_matchTeam.HoldsTransfer(premium->GetCard()));
    ASSERT_EQ(m_hired.size(), 1u);
    EXPECT_EQ(m_hired[0], premium->GetCard());
    // The player's own team keeps its card; the field shows it.
    EXPECT_EQ(m_team->GetTeamPlayer(slot)->GetCardData(), own);
    EXPECT_EQ(button->GetPlayerSlot()->GetTeamPlayer()->GetCardData(), own);
    EXPECT_EQ(field->GetChosenLoan(), nullptr);
}

// On the kick-off's pitch the shown team is the match team: the hired loan replaces the slot's
// player there, and the slot shows the loan's player, never the one it replaced (deleted).
TEST_F(FieldLoanTest, AHireOnTheMatchTeamsPitchShowsTheHiredPlayerInItsSlot)
{
    m_player->AddPremiumCoins(10, -1, "");
    Search();
    const CTransferCardData* premium = Premium();
    ASSERT_NE(premium, nullptr);
    CField* field = LoanField(&m_matchTeam);
    ASSERT_NE(field, nullptr);
    CFieldButton* button = ButtonFor(premium->GetCard());
    ASSERT_NE(button, nullptr);
    const int slot = button->GetSlot();
    Hire(field, button, premium);
    EXPECT_FALSE(ErrorShown());
    EXPECT_EQ(MatchCard(slot), premium->GetCard());
    ASSERT_NE(button->GetPlayerSlot(), nullptr);
    EXPECT_EQ(button->GetPlayerSlot()->GetTeamPlayer(), m_matchTeam.GetTeamPlayer(slot));
    // The slot's status follows its player on the clock's ticks.
    Run(120);
    EXPECT_EQ(button->GetPlayerSlot()->GetTeamPlayer()->GetCardData(), premium->GetCard());
}

TEST_F(FieldLoanTest, BrowserBadgeOfTheGamesOwnLoanOpensNoProfile)
{
    Search();
    CField* field = LoanField();
    ASSERT_NE(field, nullptr);
    field->OnSlotPressed(CField::ms_vPlayerSlots.front());
    Run(5);
    auto* browser = Top<CTeamCardsLayer>();
    ASSERT_NE(browser, nullptr);
    CProfileNode* badge = browser->GetShieldNode();
    ASSERT_NE(badge, nullptr);
    ASSERT_NE(browser->GetClubLabel(), nullptr);
    EXPECT_EQ(std::string(browser->GetClubLabel()->getString()), "Kestrova");
    EXPECT_TRUE(badge->GetID().empty());
    EXPECT_FALSE(badge->isTouchEnabled());
}

struct SStartCase
{
    const char* name;
    // Saves the backend refuses with a conflict before it accepts one.
    int conflicts;
    bool linedUp;
};

class LoanStartTest : public FieldLoanTest, public ::testing::WithParamInterface<SStartCase>
{
};

TEST_P(LoanStartTest, FailedStartGivesThePaymentBackAndLinesNothingUp)
{
    const SStartCase& c = GetParam();
    // The lender's loan on the backend; the player's copy is an older version, so the first
    // renewal meets a conflict and reloads it.
    Reserve(3013, 600, 2, "loan-9");
    m_server->Put(CTransferCardData::kEntityType, "loan-9", LoanText(3013, 2, 600, "loan-9"), 1);
    m_server->m_conflictsLeft = c.conflicts;
    m_player->AddCoins(kCoinCost, -1, "");
    Search();
    const CTransferCardData* loan = m_associations->GetMatchTransfers().front();
    ASSERT_EQ(loan->GetSlot(), 2);
    CField* field = LoanField();
    ASSERT_NE(field, nullptr);
    CFieldButton* button = ButtonFor(loan->GetCard());
    ASSERT_NE(button, nullptr);
    const int slot = button->GetSlot();
    const CCardData* own = MatchCard(slot);
    const int coins = m_player->GetCoins();
    Hire(field, button, loan);
    Run(30);
    loan = m_associations->GetMatchTransfers().front();
    if (c.linedUp)
    {
        EXPECT_FALSE(ErrorShown());
        EXPECT_EQ(m_player->GetCoins(), coins - kCoinCost);
        EXPECT_EQ(MatchCard(slot), loan->GetCard()) << "the reloaded loan's card plays";
        EXPECT_EQ(m_hired.size(), 1u);
    }
    else
    {
        EXPECT_TRUE(ErrorShown());
        EXPECT_EQ(m_player->GetCoins(), coins) << "the payment is given back";
        EXPECT_EQ(MatchCard(slot), own) << "nothing is lined up";
        EXPECT_TRUE(m_matchTeam.GetTransfers().empty());
        EXPECT_TRUE(m_hired.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Renewals, LoanStartTest,
                         ::testing::Values(SStartCase{"OneConflictThenAccepted", 0, true},
                                           SStartCase{"ConflictsBeyondTheRetries", 10, false}),
                         [](const ::testing::TestParamInfo<SStartCase>& info) { return info.param.name; });

TEST_F(FieldLoanTest, CoinLoanWithoutEnoughCoinsOpensTheCoinShopAndPaysNothing)
{
    Reserve(3014, 600);
    m_player->AddCoins(-m_player->GetCoins(), -1, "");
    m_player->AddCoins(kCoinCost - 1, -1, "");
    Search();
    const CTransferCardData* loan = m_associations->GetMatchTransfers().front();
    CField* field = LoanField();
    ASSERT_NE(field, nullptr);
    CFieldButton* button = ButtonFor(loan->GetCard());
    ASSERT_NE(button, nullptr);
    Hire(field, button, loan);
    EXPECT_EQ(m_player->GetCoins(), kCoinCost - 1);
    EXPECT_TRUE(m_matchTeam.GetTransfers().empty());
    EXPECT_NE(Top<CListPopUp>(), nullptr);
}
} // namespace
