#include "tools/strategy/card_derivation.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <optional>

#include "core/dealt_families.h"
#include "core/subset_tally.h"

namespace naipera::tools {

namespace {

constexpr std::int64_t kUnmatched = std::numeric_limits<std::int64_t>::min();

constexpr int kNowhere = std::numeric_limits<int>::max();

// The exact return of an order of patterns, where each family of hands is
// decided by the first pattern of the order that it matches, and what moving
// or taking off one pattern would change. Every pattern keeps its place in
// the order; the card is made of those that decide some hand.
class OrderScore {
 public:
  OrderScore(const PatternValues& values, std::size_t which) : values_(values), which_(which) {
    familiesOf_.resize(core::strategyPatterns().size());
    const auto& families = values.families();
    for (std::uint32_t f = 0; f < families.size(); ++f) {
      for (std::uint32_t m = families[f].first; m < families[f].first + families[f].count; ++m) {
        familiesOf_[values.matches()[m].pattern].emplace_back(f, m);
      }
    }
  }

  // The total, or kUnmatched when some hand matches no pattern of the order.
  std::int64_t total(const std::vector<int>& order) const {
    const std::vector<int> place = placesOf(order);
    std::int64_t sum = 0;
    for (const auto& family : values_.families()) {
      const auto [at, value] = firstMatch(family, place, -1);
      if (at == kNowhere) return kUnmatched;
      sum += family.weight * value;
    }
    return sum;
  }

  // The pattern at `from` placed anew: for each place `to` in the order
  // without it (0..size - 1), the change of the total. Only the hands it
  // matches can change: it decides those whose first other match comes at
  // `to` or after.
  std::vector<std::int64_t> moveGains(const std::vector<int>& order, std::size_t from) const {
    const int pattern = order[from];
    std::vector<int> rest = order;
    rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(from));
    const std::vector<int> place = placesOf(rest);
    std::vector<std::int64_t> gainFrom(rest.size() + 1, 0);  // by the place of the first other match
    for (const auto& [f, m] : familiesOf_[static_cast<std::size_t>(pattern)]) {
      const auto& family = values_.families()[f];
      const auto [at, value] = firstMatch(family, place, pattern);
      const std::size_t slot = at == kNowhere ? rest.size() : static_cast<std::size_t>(at);
      // Where nothing else matches, the hand is this pattern's wherever it goes.
      const std::int64_t other = at == kNowhere ? 0 : value;
      gainFrom[slot] += family.weight * (values_.matches()[m].value[which_] - other);
    }
    // Placed at `to`, it decides the hands whose first other match is at `to` or later.
    std::vector<std::int64_t> gains(rest.size() + 1, 0);
    std::int64_t suffix = 0;
    for (std::size_t to = rest.size() + 1; to-- > 0;) {
      suffix += gainFrom[to];
      gains[to] = suffix;
    }
    return gains;
  }

  // What taking off the pattern at `at` would lose, or nothing when some
  // hand would then match no line.
  std::optional<std::int64_t> removalLoss(const std::vector<int>& order, std::size_t at) const {
    const std::vector<std::int64_t> moves = moveGains(order, at);
    const int pattern = order[at];
    std::vector<int> rest = order;
    rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(at));
    const std::vector<int> place = placesOf(rest);
    for (const auto& [f, m] : familiesOf_[static_cast<std::size_t>(pattern)]) {
      if (firstMatch(values_.families()[f], place, pattern).first == kNowhere) return std::nullopt;
    }
    return moves[at];
  }

  // How many hands each line decides.
  std::vector<std::int64_t> decided(const std::vector<int>& order) const {
    const std::vector<int> place = placesOf(order);
    std::vector<std::int64_t> hands(order.size(), 0);
    for (const auto& family : values_.families()) {
      const int at = firstMatch(family, place, -1).first;
      if (at != kNowhere) hands[static_cast<std::size_t>(at)] += family.weight;
    }
    return hands;
  }

 private:
  static std::vector<int> placesOf(const std::vector<int>& order) {
    std::vector<int> place(core::strategyPatterns().size(), kNowhere);
    for (std::size_t i = 0; i < order.size(); ++i) place[static_cast<std::size_t>(order[i])] = static_cast<int>(i);
    return place;
  }

  // The place and value of the family's first match in the order, leaving
  // out one pattern.
  std::pair<int, std::int64_t> firstMatch(const PatternValues::Family& family, const std::vector<int>& place,
                                          int leaveOut) const {
    int first = kNowhere;
    std::int64_t value = 0;
    for (std::uint32_t m = family.first; m < family.first + family.count; ++m) {
      const auto& match = values_.matches()[m];
      if (match.pattern == leaveOut) continue;
      const int at = place[match.pattern];
      if (at < first) {
        first = at;
        value = match.value[which_];
      }
    }
    return {first, value};
  }

  const PatternValues& values_;
  std::size_t which_;
  std::vector<std::vector<std::pair<std::uint32_t, std::uint32_t>>> familiesOf_;  // (family, match) by pattern
};

// Moves single lines to the place that raises the return most, line after
// line, until no move raises it. Ties keep the order as it is, so the result
// depends on nothing but the values.
void improve(std::vector<int>& order, const OrderScore& score) {
  for (bool moved = true; moved;) {
    moved = false;
    for (std::size_t from = 0; from < order.size(); ++from) {
      const std::vector<std::int64_t> gains = score.moveGains(order, from);
      std::size_t bestPlace = from;
      for (std::size_t to = 0; to < gains.size(); ++to) {
        if (gains[to] > gains[bestPlace]) bestPlace = to;
      }
      if (bestPlace != from) {
        const int pattern = order[from];
        order.erase(order.begin() + static_cast<std::ptrdiff_t>(from));
        order.insert(order.begin() + static_cast<std::ptrdiff_t>(bestPlace), pattern);
        moved = true;
      }
    }
  }
}

// The lines that decide some hand.
std::vector<int> decidingLines(const std::vector<int>& order, const OrderScore& score) {
  const std::vector<std::int64_t> hands = score.decided(order);
  std::vector<int> kept;
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (hands[i] > 0) kept.push_back(order[i]);
  }
  return kept;
}

}  // namespace

PatternValues::PatternValues(const std::vector<int>& bets, int threads) {
  const core::SubsetTally tally(threads);
  struct Local {
    std::vector<std::pair<std::array<int, 5>, Family>> families;
    std::vector<Match> matches;
  };
  std::vector<Local> local(static_cast<std::size_t>(std::max(1, threads)));
  const auto patterns = core::strategyPatterns();
  core::forEachDealtFamily(tally, threads,
                           [&](int thread, const std::array<int, 5>& hand, int weight, const core::HandOdds& odds) {
                             Local& mine = local[static_cast<std::size_t>(thread)];
                             Family family{weight, {}, static_cast<std::uint32_t>(mine.matches.size()), 0};
                             for (std::size_t b = 0; b < bets.size(); ++b)
                               family.best[b] = core::expectedUnits(core::bestChoice(odds, bets[b]), bets[b]);
                             const core::HandReading reading(hand);
                             for (std::size_t p = 0; p < patterns.size(); ++p) {
                               const auto keep = reading.match(patterns[p]);
                               if (!keep) continue;
                               const core::ChangeMask change = 0x1f & ~*keep;
                               Match match{static_cast<std::uint16_t>(p), {}};
                               for (const core::ChoiceOdds& choice : odds) {
                                 if (choice.change != change) continue;
                                 for (std::size_t b = 0; b < bets.size(); ++b)
                                   match.value[b] = core::expectedUnits(choice, bets[b]);
                               }
                               mine.matches.push_back(match);
                               ++family.count;
                             }
                             mine.families.emplace_back(hand, family);
                           });
  // The same families in the same order whichever thread counted them.
  std::vector<std::pair<std::array<int, 5>, Family>> all;
  for (Local& mine : local) {
    for (auto& [hand, family] : mine.families) {
      Family moved = family;
      const std::uint32_t start = static_cast<std::uint32_t>(matches_.size());
      matches_.insert(matches_.end(), mine.matches.begin() + family.first,
                      mine.matches.begin() + family.first + family.count);
      moved.first = start;
      all.emplace_back(hand, moved);
    }
  }
  std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [hand, family] : all) families_.push_back(family);
}

core::StrategyCard deriveCard(const PatternValues& values, std::size_t which, int firstBet, int lastBet, int maxLines) {
  const OrderScore score(values, which);
  const std::size_t patternCount = core::strategyPatterns().size();
  // Greedy start: the patterns by the mean value of what they keep where they
  // fit, highest first.
  std::vector<double> sum(patternCount, 0.0), weight(patternCount, 0.0);
  for (const auto& family : values.families()) {
    for (std::uint32_t m = family.first; m < family.first + family.count; ++m) {
      const auto& match = values.matches()[m];
      sum[match.pattern] += static_cast<double>(family.weight) * static_cast<double>(match.value[which]);
      weight[match.pattern] += static_cast<double>(family.weight);
    }
  }
  std::vector<int> order(patternCount);
  std::iota(order.begin(), order.end(), 0);
  auto mean = [&](int p) {
    return weight[static_cast<std::size_t>(p)] > 0
               ? sum[static_cast<std::size_t>(p)] / weight[static_cast<std::size_t>(p)]
               : 0.0;
  };
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return mean(a) > mean(b); });

  improve(order, score);
  // Too many lines: take off the one that loses least, then improve again.
  while (static_cast<int>(decidingLines(order, score).size()) > maxLines) {
    order = decidingLines(order, score);
    std::size_t cheapest = order.size();
    std::int64_t leastLoss = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
      const std::optional<std::int64_t> loss = score.removalLoss(order, i);
      if (loss && (cheapest == order.size() || *loss < leastLoss)) {
        leastLoss = *loss;
        cheapest = i;
      }
    }
    if (cheapest == order.size()) break;  // every line is the only one of some hand
    order.erase(order.begin() + static_cast<std::ptrdiff_t>(cheapest));
    improve(order, score);
  }
  order = decidingLines(order, score);
  // Lines that another line covers at no cost go, the narrowest first: a
  // straight flush under "full or more", for one.
  for (bool dropped = true; dropped;) {
    dropped = false;
    const std::vector<std::int64_t> hands = score.decided(order);
    std::size_t narrowest = order.size();
    for (std::size_t i = 0; i < order.size(); ++i) {
      const std::optional<std::int64_t> loss = score.removalLoss(order, i);
      if (loss && *loss <= 0 && (narrowest == order.size() || hands[i] < hands[narrowest])) narrowest = i;
    }
    if (narrowest != order.size()) {
      order.erase(order.begin() + static_cast<std::ptrdiff_t>(narrowest));
      order = decidingLines(order, score);
      dropped = true;
    }
  }
  const std::int64_t total = score.total(order);
  core::StrategyCard card{firstBet, lastBet, order, total, 0};
  for (const auto& family : values.families()) card.perfectUnits += family.weight * family.best[which];
  return card;
}

std::vector<std::int64_t> lossByLine(const PatternValues& values, std::size_t which, const core::StrategyCard& card) {
  std::vector<int> place(core::strategyPatterns().size(), kNowhere);
  for (std::size_t i = 0; i < card.lines.size(); ++i)
    place[static_cast<std::size_t>(card.lines[i])] = static_cast<int>(i);
  std::vector<std::int64_t> loss(card.lines.size(), 0);
  for (const auto& family : values.families()) {
    int first = kNowhere;
    std::int64_t value = 0;
    for (std::uint32_t m = family.first; m < family.first + family.count; ++m) {
      const auto& match = values.matches()[m];
      if (place[match.pattern] < first) {
        first = place[match.pattern];
        value = match.value[which];
      }
    }
    if (first != kNowhere) loss[static_cast<std::size_t>(first)] += family.weight * (family.best[which] - value);
  }
  return loss;
}

std::string cardSource(const std::array<core::StrategyCard, 2>& cards) {
  std::string text =
      "// Written by naipera-derive-strategy, which derives the strategy cards from\n"
      "// the exact odds; run it again to get this file byte for byte.\n"
      "#include \"core/strategy_card.h\"\n\nnamespace naipera::core {\n\n"
      "const std::array<WrittenCard, 2>& writtenStrategyCards() {\n"
      "  static const std::array<WrittenCard, 2> cards{{\n";
  const auto patterns = core::strategyPatterns();
  for (const core::StrategyCard& card : cards) {
    text += "      {" + std::to_string(card.firstBet) + ", " + std::to_string(card.lastBet) + ",\n       {";
    std::string row;
    for (std::size_t i = 0; i < card.lines.size(); ++i) {
      const std::string item = "\"" + std::string(patterns[static_cast<std::size_t>(card.lines[i])].code) + "\"" +
                               (i + 1 < card.lines.size() ? "," : "");
      if (row.size() + item.size() + 1 > 90) {
        text += row + "\n        ";
        row.clear();
      }
      row += (row.empty() ? "" : " ") + item;
    }
    text += row + "},\n       " + std::to_string(card.returnUnits) + ", " + std::to_string(card.perfectUnits) + "},\n";
  }
  text += "  }};\n  return cards;\n}\n\n}  // namespace naipera::core\n";
  return text;
}

}  // namespace naipera::tools
