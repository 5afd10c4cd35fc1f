#include "core/machine_return.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "core/draw_odds.h"
#include "core/subset_tally.h"

namespace naipera::core {
namespace {

const MachineCounts& known() { return knownMachineCounts(); }

// The figures as fractions in lowest terms. Bets 1 to 4 pay in proportion,
// so their best play and their return are the same; at bet 5 the royal
// flush's 5,000 draws to more royal flushes and returns more.
TEST(MachineReturn, ReturnsTheKnownFractionsAtEveryBet) {
  const struct {
    int bet;
    const char* percent;
  } kCases[] = {
      {1, "37974431200/386302917"}, {2, "37974431200/386302917"}, {3, "37974431200/386302917"},
      {4, "37974431200/386302917"}, {5, "38627741494/386302917"},
  };
  for (const auto& c : kCases) EXPECT_EQ(known().returnPercent(c.bet).text(), c.percent) << "bet " << c.bet;
  const auto royal = [](int bet) { return known().probability(bet, Outcome::RoyalFlush); };
  EXPECT_EQ(royal(1).text(), "68077/3511844700");
  EXPECT_EQ(royal(5).text(), "360127/12876763900");
  for (int bet = 1; bet <= kBetCount; ++bet) {
    std::int64_t all = 0;
    for (std::int64_t count : known().outcomes[static_cast<std::size_t>(bet - 1)]) all += count;
    EXPECT_EQ(all, MachineCounts::kAllDraws) << "bet " << bet;
  }
}

// Each figure is divided once from its fraction: bets 1 to 4 show the same
// digits to the last one, and the documented rounding holds.
TEST(MachineReturn, FiguresAreTheFractionsDividedOnce) {
  const MachineReturn& figures = builtInMachineReturn();
  const auto digits = [](double value) {
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), "%.17g", value);
    return std::string(text.data());
  };
  for (std::size_t b = 0; b < 4; ++b) {
    EXPECT_EQ(digits(figures.returnPercent[b]), "98.302211888293868") << "bet " << b + 1;
    EXPECT_EQ(figures.probability[b], figures.probability[0]) << "bet " << b + 1;
  }
  EXPECT_EQ(digits(figures.returnPercent[4]), "99.993398429347096");
  EXPECT_EQ(figures.probability[4][static_cast<std::size_t>(Outcome::Nothing)],
            124105289676.0 / static_cast<double>(MachineCounts::kAllDraws));
}

// The tally gives the known counts, here on three threads (the game's tools
// use two): whole numbers add up the same whatever thread takes which hand.
TEST(MachineReturn, TallyCountsTheKnownFigures) { EXPECT_EQ(countMachineReturn(3), known()); }

// A count that shares nothing with the tally: every dealt hand's odds from
// the draw-odds engine, families of hands found by trying the 24 renamings of
// the suits, best choices picked here. Hand by hand, the engine and the tally
// must agree; the sum must give the known counts.
struct Representative {
  std::array<int, 5> hand;
  int weight;
};

// Hands that no renaming of the suits turns into a smaller sorted hand, each
// with how many different hands its renamings make.
std::vector<Representative> suitFamilies() {
  std::array<std::array<int, 4>, 24> renamings{};
  std::array<int, 4> order{0, 1, 2, 3};
  for (auto& r : renamings) {
    r = order;
    std::next_permutation(order.begin(), order.end());
  }
  std::vector<Representative> families;
  std::array<int, 5> hand{};
  for (hand[0] = 1; hand[0] <= 48; ++hand[0]) {
    for (hand[1] = hand[0] + 1; hand[1] <= 49; ++hand[1]) {
      for (hand[2] = hand[1] + 1; hand[2] <= 50; ++hand[2]) {
        for (hand[3] = hand[2] + 1; hand[3] <= 51; ++hand[3]) {
          for (hand[4] = hand[3] + 1; hand[4] <= 52; ++hand[4]) {
            int same = 0;
            bool smallest = true;
            for (const auto& r : renamings) {
              std::array<int, 5> renamed{};
              for (std::size_t i = 0; i < 5; ++i) {
                const int c = hand[i] - 1;
                renamed[i] = r[static_cast<std::size_t>(c / 13)] * 13 + c % 13 + 1;
              }
              std::sort(renamed.begin(), renamed.end());
              if (renamed < hand) {
                smallest = false;
                break;
              }
              same += renamed == hand ? 1 : 0;
            }
            if (smallest) families.push_back({hand, 24 / same});
          }
        }
      }
    }
  }
  return families;
}

TEST(MachineReturn, DrawOddsEngineAndTallyAgreeOnEveryDealtHand) {
  const std::vector<Representative> families = suitFamilies();
  std::int64_t hands = 0;
  for (const auto& f : families) hands += f.weight;
  ASSERT_EQ(families.size(), 134459u);
  ASSERT_EQ(hands, MachineCounts::kDealtHands);

  const SubsetTally tally(2);
  constexpr int kThreads = 2;
  std::array<MachineCounts, kThreads> sums{};
  std::array<std::vector<std::array<int, 5>>, kThreads> disagreements;
  auto run = [&](int thread) {
    auto& sum = sums[static_cast<std::size_t>(thread)];
    for (std::size_t i = static_cast<std::size_t>(thread); i < families.size(); i += kThreads) {
      const Representative& f = families[i];
      const HandOdds engine = oddsOfHand(f.hand);
      const HandOdds tallied = tally.oddsOf(f.hand);
      for (std::size_t c = 0; c < engine.size(); ++c) {
        if (engine[c].counts != tallied[c].counts || engine[c].change != tallied[c].change) {
          disagreements[static_cast<std::size_t>(thread)].push_back(f.hand);
          break;
        }
      }
      for (int bet = 1; bet <= kBetCount; ++bet) {
        // The first choice of the fixed order whose credits per draw no
        // later choice beats.
        const auto& amounts = outcomeAmounts()[static_cast<std::size_t>(bet - 1)];
        const ChoiceOdds* best = nullptr;
        std::int64_t bestCredits = 0;
        for (const ChoiceOdds& choice : engine) {
          std::int64_t credits = 0;
          for (std::size_t o = 0; o < kOutcomeCount; ++o) credits += choice.counts[o] * amounts[o];
          credits *= kCommonDraws / choice.draws;
          if (best == nullptr || credits > bestCredits) {
            best = &choice;
            bestCredits = credits;
          }
        }
        auto& row = sum.outcomes[static_cast<std::size_t>(bet - 1)];
        for (std::size_t o = 0; o < kOutcomeCount; ++o) {
          row[o] += f.weight * best->counts[o] * (kCommonDraws / best->draws);
        }
      }
    }
  };
  std::thread helper(run, 1);
  run(0);
  helper.join();

  MachineCounts total;
  for (const auto& sum : sums) {
    for (std::size_t b = 0; b < kBetCount; ++b) {
      for (std::size_t o = 0; o < kOutcomeCount; ++o) total.outcomes[b][o] += sum.outcomes[b][o];
    }
  }
  for (const auto& found : disagreements) {
    EXPECT_TRUE(found.empty()) << found.size() << " hands differ, the first " << found.front()[0] << ' '
                               << found.front()[1] << ' ' << found.front()[2] << ' ' << found.front()[3] << ' '
                               << found.front()[4];
  }
  EXPECT_EQ(total, known());
}

}  // namespace
}  // namespace naipera::core
