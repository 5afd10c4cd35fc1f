/*
 * Turns the written cards into cards whose lines are indexes into strategyPatterns(), and plays a
 * hand by trying those lines from the top until one matches. strategyCards() converts both cards
 * on first use and keeps them, so an unknown code throws there and not while a hand is read. The
 * order of a card's lines alone decides which of several matching patterns wins.
 */
#include "core/strategy_card.h"

#include <stdexcept>
#include <string>

#include "core/dealt_families.h"

namespace naipera::core {

double StrategyCard::returnPercent() const { return returnPercentOfUnits(returnUnits, firstBet).toDouble(); }
double StrategyCard::perfectPercent() const { return returnPercentOfUnits(perfectUnits, firstBet).toDouble(); }
// The units are subtracted as integers before the conversion, so the small gap between two large
// totals is not lost to rounding.
double StrategyCard::lossPoints() const {
  return returnPercentOfUnits(perfectUnits - returnUnits, firstBet).toDouble();
}

StrategyCard cardFromWriting(const WrittenCard& written) {
  StrategyCard card{written.firstBet, written.lastBet, {}, written.returnUnits, written.perfectUnits};
  for (std::string_view code : written.codes) {
    const std::optional<int> id = patternIdOf(code);
    if (!id) throw std::invalid_argument("unknown strategy pattern: " + std::string(code));
    card.lines.push_back(*id);
  }
  return card;
}

const std::array<StrategyCard, 2>& strategyCards() {
  static const std::array<StrategyCard, 2> cards{cardFromWriting(writtenStrategyCards()[0]),
                                                 cardFromWriting(writtenStrategyCards()[1])};
  return cards;
}

const StrategyCard& strategyCardForBet(int bet) {
  for (const StrategyCard& card : strategyCards()) {
    if (card.covers(bet)) return card;
  }
  throw std::out_of_range("no strategy card for bet " + std::to_string(bet));
}

std::optional<CardDecision> followCard(const StrategyCard& card, const std::array<int, 5>& hand) {
  const HandReading reading(hand);
  const auto patterns = strategyPatterns();
  for (std::size_t line = 0; line < card.lines.size(); ++line) {
    if (const auto keep = reading.match(patterns[static_cast<std::size_t>(card.lines[line])])) {
      // The result carries the position within this card, not the pattern id.
      return CardDecision{static_cast<int>(line), *keep};
    }
  }
  return std::nullopt;
}

}  // namespace naipera::core
