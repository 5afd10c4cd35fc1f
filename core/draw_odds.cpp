#include "core/draw_odds.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <vector>

#include "core/cards.h"

namespace naipera::core {

namespace {

constexpr int kUnseen = 47;

std::array<ChangeMask, kChoiceCount> buildChoiceOrder() {
  std::array<ChangeMask, kChoiceCount> order{};
  std::size_t n = 0;
  for (ChangeMask mask = 0; mask < 32; ++mask) {
    if (std::popcount(mask) <= 4) order[n++] = mask;
  }
  std::sort(order.begin(), order.end(), [](ChangeMask a, ChangeMask b) {
    if (std::popcount(a) != std::popcount(b)) return std::popcount(a) < std::popcount(b);
    return positionsText(a) < positionsText(b);
  });
  return order;
}

constexpr std::size_t outcomeIndex(Outcome outcome) { return static_cast<std::size_t>(outcome); }

// Hands containing a set of one or two cards depend only on the ranks and on
// whether the two share a suit, since renaming the suits changes no outcome.
// Counted once, for all ranks, by drawing the rest of the hand.
struct SmallSets {
  std::array<std::array<std::array<OutcomeCounts, 2>, 13>, 13> pair{};  // [rank][rank][same suit]
  std::array<OutcomeCounts, 13> single{};
  OutcomeCounts none{};
};

SmallSets countSmallSets() {
  SmallSets sets;
  for (int ra = 1; ra <= 13; ++ra) {
    for (int rb = ra; rb <= 13; ++rb) {
      for (int sameSuit = 0; sameSuit <= (ra == rb ? 0 : 1); ++sameSuit) {
        const int a = cardIndexOf(ra, 1);
        const int b = cardIndexOf(rb, sameSuit ? 1 : 2);
        const HandWords held = addCard(addCard({}, a), b);
        OutcomeCounts counts{};
        for (int x = 1; x <= 52; ++x) {
          if (x == a || x == b) continue;
          const HandWords hx = addCard(held, x);
          for (int y = x + 1; y <= 52; ++y) {
            if (y == a || y == b) continue;
            const HandWords hy = addCard(hx, y);
            for (int z = y + 1; z <= 52; ++z) {
              if (z == a || z == b) continue;
              ++counts[outcomeIndex(classify(addCard(hy, z)))];
            }
          }
        }
        sets.pair[static_cast<std::size_t>(ra - 1)][static_cast<std::size_t>(rb - 1)][static_cast<std::size_t>(sameSuit)] = counts;
        sets.pair[static_cast<std::size_t>(rb - 1)][static_cast<std::size_t>(ra - 1)][static_cast<std::size_t>(sameSuit)] = counts;
      }
    }
  }
  // A hand holding card c holds four other cards: each hand is counted four
  // times over the 51 pairs of c with another card.
  for (std::size_t r = 0; r < 13; ++r) {
    for (std::size_t o = 0; o < kOutcomeCount; ++o) {
      std::int64_t sum = 3 * sets.pair[r][r][0][o];
      for (std::size_t q = 0; q < 13; ++q) {
        if (q != r) sum += sets.pair[r][q][1][o] + 3 * sets.pair[r][q][0][o];
      }
      sets.single[r][o] = sum / 4;
      sets.none[o] += 4 * sets.single[r][o];
    }
  }
  for (auto& n : sets.none) n /= 5;
  return sets;
}

const SmallSets& smallSets() {
  static const SmallSets sets = countSmallSets();
  return sets;
}

// Hands containing three cards depend only on their ranks and on which of
// them share a suit. With the cards in order of rank, which share a suit is
// one of five patterns: none, the first two, the first and last, the last
// two, all three.
constexpr int kSuitPatterns = 5;
using Counts32 = std::array<std::int32_t, kOutcomeCount>;  // at most C(49, 2) hands

int suitPattern(int suitA, int suitB, int suitC) {
  if (suitA == suitB && suitB == suitC) return 4;
  if (suitA == suitB) return 1;
  if (suitA == suitC) return 2;
  if (suitB == suitC) return 3;
  return 0;
}

// [rank][rank][rank][pattern], ranks 0..12 in non-decreasing order; counted
// once, by drawing the other two cards, for every set of three cards that
// exists.
std::vector<Counts32> countThreeCardSets() {
  constexpr std::array<std::array<int, 3>, kSuitPatterns> kSuits{{{1, 2, 3}, {1, 1, 2}, {1, 2, 1}, {1, 2, 2}, {1, 1, 1}}};
  std::vector<Counts32> sets(13 * 13 * 13 * kSuitPatterns);
  for (int r0 = 0; r0 < 13; ++r0) {
    for (int r1 = r0; r1 < 13; ++r1) {
      for (int r2 = r1; r2 < 13; ++r2) {
        for (int pattern = 0; pattern < kSuitPatterns; ++pattern) {
          const auto& suits = kSuits[static_cast<std::size_t>(pattern)];
          const std::array<int, 3> cards{cardIndexOf(r0 + 1, suits[0]), cardIndexOf(r1 + 1, suits[1]),
                                         cardIndexOf(r2 + 1, suits[2])};
          if (cards[0] == cards[1] || cards[1] == cards[2] || cards[0] == cards[2]) continue;
          const HandWords held = addCard(addCard(addCard({}, cards[0]), cards[1]), cards[2]);
          Counts32& counts = sets[static_cast<std::size_t>(((r0 * 13 + r1) * 13 + r2) * kSuitPatterns + pattern)];
          for (int x = 1; x <= 52; ++x) {
            if (x == cards[0] || x == cards[1] || x == cards[2]) continue;
            const HandWords hx = addCard(held, x);
            for (int y = x + 1; y <= 52; ++y) {
              if (y != cards[0] && y != cards[1] && y != cards[2]) ++counts[outcomeIndex(classify(addCard(hx, y)))];
            }
          }
        }
      }
    }
  }
  return sets;
}

OutcomeCounts threeCardSet(std::array<int, 3> cards) {
  static const std::vector<Counts32> sets = countThreeCardSets();
  std::sort(cards.begin(), cards.end(), [](int a, int b) { return cardRank(a) < cardRank(b); });
  const int pattern = suitPattern(cardSuit(cards[0]), cardSuit(cards[1]), cardSuit(cards[2]));
  const int index = ((cardRank(cards[0]) - 1) * 13 + cardRank(cards[1]) - 1) * 13 + cardRank(cards[2]) - 1;
  const Counts32& counts = sets[static_cast<std::size_t>(index * kSuitPatterns + pattern)];
  OutcomeCounts result{};
  std::copy(counts.begin(), counts.end(), result.begin());
  return result;
}

// Hands containing four given cards: the fifth drawn from the deck.
OutcomeCounts countContaining(const std::array<int, 5>& dealt, unsigned set) {
  HandWords held;
  std::array<bool, 53> taken{};
  for (std::size_t p = 0; p < 5; ++p) {
    if (set & (1u << p)) {
      held = addCard(held, dealt[p]);
      taken[static_cast<std::size_t>(dealt[p])] = true;
    }
  }
  OutcomeCounts counts{};
  for (int x = 1; x <= 52; ++x) {
    if (!taken[static_cast<std::size_t>(x)]) ++counts[outcomeIndex(classify(addCard(held, x)))];
  }
  return counts;
}

}  // namespace

const std::array<ChangeMask, kChoiceCount>& choiceOrder() {
  static const auto order = buildChoiceOrder();
  return order;
}

std::int64_t binomial(int n, int k) {
  if (k < 0 || k > n) return 0;
  std::int64_t result = 1;
  for (int i = 1; i <= k; ++i) result = result * (n - k + i) / i;
  return result;
}

std::int64_t ChoiceOdds::totalReturn(int bet) const {
  const auto& amounts = outcomeAmounts()[static_cast<std::size_t>(bet - 1)];
  std::int64_t total = 0;
  for (std::size_t o = 0; o < counts.size(); ++o) total += counts[o] * amounts[o];
  return total;
}

OutcomeCounts ChoiceOdds::countsOverCommonDraws() const {
  const std::int64_t scale = kCommonDraws / draws;
  OutcomeCounts scaled{};
  for (std::size_t o = 0; o < counts.size(); ++o) scaled[o] = counts[o] * scale;
  return scaled;
}

double ChoiceOdds::expectedReturn(int bet) const {
  return static_cast<double>(totalReturn(bet)) / static_cast<double>(draws);
}

bool paysMore(const ChoiceOdds& a, const ChoiceOdds& b, int bet) {
  // a/da > b/db without division; the products stay far below 2^63.
  return a.totalReturn(bet) * b.draws > b.totalReturn(bet) * a.draws;
}

HandOdds oddsOfHand(const std::array<int, 5>& dealt) {
  std::array<bool, 53> inHand{};
  for (int card : dealt) {
    if (card < 1 || card > 52 || inHand[static_cast<std::size_t>(card)]) {
      throw std::invalid_argument("a hand needs five different cards 1..52");
    }
    inHand[static_cast<std::size_t>(card)] = true;
  }
  const SmallSets& small = smallSets();
  ContainingCounts containing{};
  for (unsigned set = 0; set < 32; ++set) {
    std::array<int, 5> cards{};
    int size = 0;
    for (std::size_t p = 0; p < 5; ++p) {
      if (set & (1u << p)) cards[static_cast<std::size_t>(size++)] = dealt[p];
    }
    auto rank = [&](int j) { return static_cast<std::size_t>(cardRank(cards[static_cast<std::size_t>(j)]) - 1); };
    switch (size) {
      case 0: containing[set] = small.none; break;
      case 1: containing[set] = small.single[rank(0)]; break;
      case 2: containing[set] = small.pair[rank(0)][rank(1)][cardSuit(cards[0]) == cardSuit(cards[1]) ? 1 : 0]; break;
      case 3: containing[set] = threeCardSet({cards[0], cards[1], cards[2]}); break;
      case 5: containing[set][outcomeIndex(classifyCards(dealt))] = 1; break;
      default: containing[set] = countContaining(dealt, set); break;  // four cards
    }
  }
  return oddsFromContaining(containing);
}

HandOdds oddsFromContaining(ContainingCounts containing) {
  // Bit by bit, take off the hands that also contain the card of that bit.
  for (unsigned bit = 1; bit < 32; bit <<= 1) {
    for (unsigned set = 0; set < 32; ++set) {
      if (set & bit) continue;
      for (std::size_t o = 0; o < kOutcomeCount; ++o) containing[set][o] -= containing[set | bit][o];
    }
  }
  HandOdds odds{};
  const auto& order = choiceOrder();
  for (std::size_t i = 0; i < order.size(); ++i) {
    odds[i].change = order[i];
    odds[i].counts = containing[0x1f & ~order[i]];
    odds[i].draws = binomial(kUnseen, std::popcount(order[i]));
  }
  return odds;
}

std::vector<ChoiceOdds> rankedChoices(const HandOdds& odds, int bet) {
  std::vector<ChoiceOdds> ranked(odds.begin(), odds.end());
  std::stable_sort(ranked.begin(), ranked.end(),
                   [bet](const ChoiceOdds& a, const ChoiceOdds& b) { return paysMore(a, b, bet); });
  return ranked;
}

const ChoiceOdds& bestChoice(const HandOdds& odds, int bet) {
  const ChoiceOdds* best = &odds.front();
  for (const ChoiceOdds& choice : odds) {
    if (paysMore(choice, *best, bet)) best = &choice;
  }
  return *best;
}

std::string positionsText(ChangeMask positions) {
  std::string text;
  for (int p = 0; p < 5; ++p) {
    if (positions & (1u << p)) text += static_cast<char>('1' + p);
  }
  return text;
}

}  // namespace naipera::core
