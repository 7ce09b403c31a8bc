// A big club's saved game reads back whole: loading the generated game at 1, 10 and 40 times
// its size and saving it again gives the same text, and every card, item, task and list entry
// is there after the load.
#include "support/BigGame.h"

#include "content/ItemDefs.h"
#include "data/CardData.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace
{
// The counter grows by one per load (the mailbox takes a new id first): the rest must match.
const char kCounter[] = "\"nextDataID\":";

// Where the counter's digits start and end in the text (npos when it has none).
std::pair<std::size_t, std::size_t> CounterDigits(const std::string& text)
{
    const std::size_t at = text.find(kCounter);
    if (at == std::string::npos)
        return {std::string::npos, std::string::npos};
    const std::size_t start = at + sizeof kCounter - 1;
    return {start, text.find_first_not_of("0123456789", start)};
}

std::string WithoutCounter(const std::string& text)
{
    const auto digits = CounterDigits(text);
    return digits.first == std::string::npos ? text : text.substr(0, digits.first) + "_" + text.substr(digits.second);
}

int Counter(const std::string& text)
{
    const auto digits = CounterDigits(text);
    return digits.first == std::string::npos ? -1 : std::stoi(text.substr(digits.first, digits.second - digits.first));
}

class BigGameRoundTrip : public ::testing::TestWithParam<int>
{
};

TEST_P(BigGameRoundTrip, LoadSaveLoadKeepsTheText)
{
    testsupport::CBigGame game(GetParam());
    ASSERT_TRUE(game.Ok());
    const std::string& text = game.Text();

    ASSERT_TRUE(game.Load(text));
    const CGamePlayerData* player = game.Manager().GetGameWorldData()->GetPlayerData();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetCards().size(), static_cast<size_t>(24 * GetParam()));
    const CCardData* last = player->GetCard(testsupport::kBigGameCardIds + 24 * (GetParam() - 1) - 1);
    EXPECT_EQ(last != nullptr, GetParam() > 1);
    const int lastItem = testsupport::kBigGameItemIds + testsupport::kBigGameItemsPerStep * GetParam() - 1;
    EXPECT_EQ(player->GetItemAmount(game.Content().FindDefinition<CItemDef>(lastItem)),
              1 + (testsupport::kBigGameItemsPerStep * GetParam() - 1) % 7);
    const CMainData* main = game.Manager().GetMainData();
    const int lastEntry = testsupport::kBigGameListPerStep * GetParam() - 1;
    EXPECT_EQ(main->GetBlockedUsers().size(), static_cast<size_t>(lastEntry + 1));
    EXPECT_EQ(main->GetPropInt("counter_" + std::to_string(lastEntry)), lastEntry * 37);
    // The generated tasks are in the buildings' saved tasks.
    EXPECT_EQ(text.find(std::to_string(testsupport::kBigGameTaskIds)) != std::string::npos, GetParam() > 1);

    const std::string saved = game.Save();
    ASSERT_TRUE(game.Load(saved));
    const std::string again = game.Save();
    EXPECT_EQ(WithoutCounter(saved), WithoutCounter(text));
    EXPECT_EQ(WithoutCounter(again), WithoutCounter(saved));
    EXPECT_EQ(Counter(again), Counter(saved) + 1);
}

INSTANTIATE_TEST_SUITE_P(Scales, BigGameRoundTrip, ::testing::Values(1, 10, 40));
} // namespace
