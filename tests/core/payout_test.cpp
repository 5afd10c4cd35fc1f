/*
 * Checks what a hand pays at each bet and which win effect it starts. The pay table is first
 * compared with figures written out here; the Payout tests then put category, pair value and
 * credit into the fixture's FieldStore as text, pay through PayoutForBet or PayByBetText, and read
 * the new credit back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/field_store.h"
#include "core/pay_table.h"
#include "core/payout.h"

namespace naipera::core {
namespace {

class RecordingEffects final : public WinEffects {
 public:
  void startSmallWin() override { started.push_back("small"); }
  void startBigWin() override { started.push_back("big"); }
  // Holds one entry per start, in call order, so a missing, repeated or wrong effect shows up in a
  // comparison.
  std::vector<std::string> started;
};

class Payout : public ::testing::Test {
 protected:
  // The table after a hand: its category, pair value and credit.
  void setHand(const std::string& total, const std::string& total2, const std::string& money = "100") {
    fields.setText(Field::PlayTotal, total);
    fields.setText(Field::PlayTotal2, total2);
    fields.setText(Field::PlayerMoney, money);
  }
  std::string money() const { return fields.text(Field::PlayerMoney); }

  FieldStore fields;
  RecordingEffects effects;
};

TEST(PayTable, AmountsAreTheBetTimesTheFirstColumnButTheTopRoyalFlush) {
  // The entries run from category 2, a pair, to 10, the royal flush. By the general rule a royal
  // flush at bet 5 would pay 5 * 250 = 1250; the table has 5000.
  const int firstColumn[] = {1, 2, 3, 4, 6, 9, 25, 50, 250};
  ASSERT_EQ(payTable().size(), 9u);
  for (std::size_t r = 0; r < payTable().size(); ++r) {
    const PayRow& row = payTable()[r];
    EXPECT_EQ(row.category, static_cast<int>(r) + 2);
    for (int bet = 1; bet <= 5; ++bet) {
      const int expected = row.category == 10 && bet == 5 ? 5000 : bet * firstColumn[r];
      EXPECT_EQ(row.bets[static_cast<std::size_t>(bet - 1)].amount, expected) << "category " << row.category << " bet " << bet;
    }
  }
}

TEST(PayTable, SmallWinsReachUpToAFixedCategoryPerBet) {
  // The limits do not fall steadily with the bet: at bet 3 a flush (6) is already a big win, at
  // bet 4 it is still a small one.
  const int highestSmall[] = {8, 7, 5, 6, 5};  // bets 1..5
  for (const PayRow& row : payTable()) {
    for (int bet = 1; bet <= 5; ++bet) {
      const WinSize expected = row.category <= highestSmall[bet - 1] ? WinSize::Small : WinSize::Big;
      EXPECT_EQ(row.bets[static_cast<std::size_t>(bet - 1)].effect, expected) << "category " << row.category << " bet " << bet;
    }
  }
}

TEST_F(Payout, PaysEveryCellOfThePayTable) {
  for (const PayRow& row : payTable()) {
    for (int bet = 1; bet <= 5; ++bet) {
      const PayCell& cell = row.bets[static_cast<std::size_t>(bet - 1)];
      // A pair pays only from value 11 up, so the pair row gets a 12; the other rows must pay
      // without one.
      setHand(std::to_string(row.category), row.category == 2 ? "12" : "0");
      // The fixture lives for the whole test, so the effects of the previous cell have to be
      // cleared first.
      effects.started.clear();
      PayoutForBet(bet, fields, effects);
      EXPECT_EQ(money(), std::to_string(100 + cell.amount)) << "category " << row.category << " bet " << bet;
      const std::vector<std::string> expected{cell.effect == WinSize::Small ? "small" : "big"};
      EXPECT_EQ(effects.started, expected) << "category " << row.category << " bet " << bet;
    }
  }
}

TEST_F(Payout, HandsOutsideThePayTableChangeNothing) {
  struct Case {
    const char* total;
    const char* total2;
  };
  const Case cases[] = {
      {"1", "15"}, {"2", "10"}, {"2", "2"}, {"0", "0"}, {"11", "0"}, {"", ""}, {"-3", "0"},
  };
  for (const auto& c : cases) {
    for (int bet = 1; bet <= 5; ++bet) {
      setHand(c.total, c.total2, "57");
      PayoutForBet(bet, fields, effects);
      EXPECT_EQ(money(), "57") << c.total << "/" << c.total2 << " bet " << bet;
    }
  }
  EXPECT_TRUE(effects.started.empty());
}

TEST_F(Payout, PaysPairsFromJacksUpIncludingAces) {
  struct Case {
    const char* total2;
    const char* money;
  };
  const Case cases[] = {{"10", "100"}, {"11", "105"}, {"13", "105"}, {"15", "105"}};
  for (const auto& c : cases) {
    setHand("2", c.total2);
    PayoutForBet(5, fields, effects);
    EXPECT_EQ(money(), c.money) << "pair value " << c.total2;
  }
}

TEST_F(Payout, ReadsThePairValueOnlyForAPair) {
  setHand("8", "13");  // a poker after a paid pair of kings
  PayoutForBet(1, fields, effects);
  EXPECT_EQ(money(), "125");
  // Two pairs at bet 2 pay 2 * 2 = 4. A pair value of 4 would be too low for a single pair, yet it
  // must not stop this payment.
  setHand("3", "4");
  PayoutForBet(2, fields, effects);
  EXPECT_EQ(money(), "104");
}

TEST_F(Payout, CreditArithmetic) {
  struct Case {
    const char* before;
    const char* total;
    int bet;
    const char* after;
  };
  const Case cases[] = {
      {"99", "2", 1, "100"},                              // a pair of queens gives back the stake
      {"-3", "3", 1, "-1"},                               // a negative credit
      {"9999", "10", 5, "14999"},                         // the cheat's credit plus a royal flush
      {"9223372036854775807", "10", 5, "9223372036854775807"},  // the credit saturates
  };
  for (const auto& c : cases) {
    // The 12 matters to the category 2 case, where it makes the pair high enough to pay.
    setHand(c.total, "12", c.before);
    PayoutForBet(c.bet, fields, effects);
    EXPECT_EQ(money(), c.after) << c.before;
  }
}

TEST_F(Payout, TheBetTextChoosesTheColumn) {
  struct Case {
    const char* bet;
    const char* money;
  };
  // A royal flush on a credit of 100 gives each bet its own result, from 350 to 5100. The bet text
  // has to match exactly: "01" and " 1" pay nothing, although numberFromText would read both as 1.
  const Case cases[] = {
      {"1", "350"}, {"2", "600"}, {"3", "850"}, {"4", "1100"}, {"5", "5100"},
      {"0", "100"}, {"6", "100"}, {"", "100"},  {"01", "100"}, {" 1", "100"}, {"1 ", "100"},
  };
  for (const auto& c : cases) {
    setHand("10", "0");
    fields.setText(Field::TextBet, c.bet);
    PayByBetText(fields, effects);
    EXPECT_EQ(money(), c.money) << '"' << c.bet << '"';
  }
}

}  // namespace
}  // namespace naipera::core
