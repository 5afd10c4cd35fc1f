/*
 * Holds the table of patterns and finds which cards of a dealt hand a pattern keeps. The
 * HandReading constructor works out the facts of each non-empty set of hand positions once and
 * sorts the sets of each size by preference. After that match() walks the list of the pattern's
 * size and returns the first set that fits() accepts, so the sorting settles ties and fits() only
 * answers yes or no. Made hands skip the lists, as they depend on the outcome of the whole hand.
 */
#include "core/strategy_patterns.h"

#include <algorithm>
#include <bit>
#include <initializer_list>

#include "core/cards.h"

namespace naipera::core {

namespace {

using Kind = StrategyPattern::Kind;

// Rank r sets bit r - 1, so {1, 10, 11, 12, 13} gives bit 0 and bits 9 to 12, 0x1E01. Ranks must
// lie in 1..13.
constexpr unsigned rankBitsOf(std::initializer_list<int> ranks) {
  unsigned bits = 0;
  for (int r : ranks) bits |= 1u << (r - 1);
  return bits;
}

constexpr unsigned kAnyRank = (1u << 13) - 1;
constexpr unsigned kHighRanks = rankBitsOf({1, 11, 12, 13});
constexpr unsigned kLowRanks = kAnyRank & ~kHighRanks;
constexpr unsigned kRoyalRanks = rankBitsOf({1, 10, 11, 12, 13});
constexpr unsigned kAce = rankBitsOf({1});
constexpr unsigned kTen = rankBitsOf({10});

// The ten straights as rank bits, from ace-to-five up to ten-to-ace.
constexpr std::array<unsigned, 10> kStraights = [] {
  std::array<unsigned, 10> straights{};
  for (int low = 1; low <= 10; ++low) {
    unsigned bits = 0;
    // The remainder brings rank 14 back to the ace: for low = 10 the last r is 14, and (14 - 1) %
    // 13 is bit 0. The ace thus closes the top straight as well as opening the bottom one.
    for (int r = low; r < low + 5; ++r) bits |= 1u << ((r - 1) % 13);
    straights[static_cast<std::size_t>(low - 1)] = bits;
  }
  return straights;
}();

constexpr StrategyPattern made(std::string_view code, std::string_view text, Outcome outcome) {
  return {.code = code, .text = text, .kind = Kind::Made, .size = 5, .outcome = outcome, .upTo = outcome};
}
// The range is tested with >= and <= on Outcome, so it relies on the enumerators standing in
// rising order of value.
constexpr StrategyPattern made(std::string_view code, std::string_view text, Outcome lowest, Outcome highest) {
  return {.code = code, .text = text, .kind = Kind::Made, .size = 5, .outcome = lowest, .upTo = highest};
}
// The defaults of -1 leave windows, highs and points untested, which makes a plain flush draw: 4FL
// accepts four suited cards even when no straight holds them.
constexpr StrategyPattern suited(std::string_view code, std::string_view text, int size, unsigned ranks,
                                 unsigned required, int windows = -1, int highs = -1, int points = -1) {
  return {.code = code,
          .text = text,
          .kind = Kind::Suited,
          .size = size,
          .ranks = ranks,
          .required = required,
          .windows = windows,
          .highs = highs,
          .points = points};
}
// Four different ranks lie in two straights at most. 5-6-7-8 lies in 4-8 and 5-9, so windows is 2;
// 5-6-8-9 lies only in 5-9, so it is 1. J-Q-K-A also counts 1, having no gap but room at one end
// only.
constexpr StrategyPattern straight(std::string_view code, std::string_view text, int windows, int highs) {
  return {.code = code,
          .text = text,
          .kind = Kind::Straight,
          .size = 4,
          .ranks = kAnyRank,
          .windows = windows,
          .highs = highs};
}
// Setting both ranks and required to the same bits demands exactly these ranks, and the number of
// bits gives the number of cards kept.
constexpr StrategyPattern ranks(std::string_view code, std::string_view text, unsigned bits, bool oneSuit) {
  return {.code = code,
          .text = text,
          .kind = Kind::Ranks,
          .size = std::popcount(bits),
          .ranks = bits,
          .required = bits,
          .suited = oneSuit};
}

// Ranks as bits for the pairs of high cards and tens.
constexpr unsigned A = rankBitsOf({1}), K = rankBitsOf({13}), Q = rankBitsOf({12}), J = rankBitsOf({11}),
                   T = rankBitsOf({10});

// A pattern's id is its index here, so moving an entry changes ids; the cards are unaffected
// because they look their codes up at run time. Each code must be unique, since patternIdOf()
// returns the first match. Patterns may overlap: 3RF also accepts what 3RF-noA accepts, so a card
// that uses both needs the narrower one higher up.
constexpr std::array kPatterns{
    made("FH+", "Full o más, hecho", Outcome::Full, Outcome::RoyalFlush),
    made("FL/ST", "Color o Escalera Sucia, hecha", Outcome::Straight, Outcome::Flush),
    made("RF", "Escalera Real hecha", Outcome::RoyalFlush),
    made("SF", "Escalera Color hecha", Outcome::StraightFlush),
    StrategyPattern{
        .code = "4K", .text = "Poker: las cuatro cartas", .kind = Kind::SameRank, .size = 4, .ranks = kAnyRank},
    made("FH", "Full hecho", Outcome::Full),
    made("FL", "Color hecho", Outcome::Flush),
    made("ST", "Escalera Sucia hecha", Outcome::Straight),
    StrategyPattern{.code = "3K", .text = "Trio", .kind = Kind::SameRank, .size = 3, .ranks = kAnyRank},
    StrategyPattern{.code = "2P", .text = "Dos Pares", .kind = Kind::TwoPairs, .size = 4},
    StrategyPattern{.code = "HP", .text = "Par de jotas o más", .kind = Kind::SameRank, .size = 2, .ranks = kHighRanks},
    StrategyPattern{
        .code = "LP", .text = "Par bajo, del 2 al 10", .kind = Kind::SameRank, .size = 2, .ranks = kLowRanks},
    suited("4RF", "4 a Escalera Real", 4, kRoyalRanks, 0),
    suited("3RF-AT", "3 a Escalera Real con As y 10", 3, kRoyalRanks, kAce | kTen),
    suited("3RF-A", "3 a Escalera Real con As, sin 10", 3, kRoyalRanks & ~kTen, kAce),
    suited("3RF-T", "3 a Escalera Real con 10, sin As", 3, kRoyalRanks & ~kAce, kTen),
    suited("3RF-KQJ", "3 a Escalera Real: Rey, Reina y Jota", 3, K | Q | J, 0),
    suited("4SF", "4 a Escalera Color", 4, kAnyRank, 0, -2),
    suited("3RF", "3 a Escalera Real", 3, kRoyalRanks, 0),
    suited("3RF-noA", "3 a Escalera Real sin As", 3, kRoyalRanks & ~kAce, 0),
    suited("3RF-wA", "3 a Escalera Real con As", 3, kRoyalRanks, kAce),
    suited("3SF-5", "3 a Escalera Color de 5 puntos", 3, kAnyRank, 0, -2, -1, 5),
    suited("3SF-4", "3 a Escalera Color de 4 puntos", 3, kAnyRank, 0, -2, -1, 4),
    suited("3SF-3", "3 a Escalera Color de 3 puntos", 3, kAnyRank, 0, -2, -1, 3),
    suited("3SF-2", "3 a Escalera Color de 2 puntos", 3, kAnyRank, 0, -2, -1, 2),
    suited("3SF-1", "3 a Escalera Color de 1 punto", 3, kAnyRank, 0, -2, -1, 1),
    suited("4SF-O", "4 a Escalera Color abierta", 4, kAnyRank, 0, 2),
    suited("4SF-I", "4 a Escalera Color con hueco", 4, kAnyRank, 0, 1),
    suited("3SF-3H2", "3 a Escalera Color con 2 altas, en 3 escaleras", 3, kAnyRank, 0, 3, 2),
    suited("3SF-3H1", "3 a Escalera Color con 1 alta, en 3 escaleras", 3, kAnyRank, 0, 3, 1),
    suited("3SF-3H0", "3 a Escalera Color sin altas, en 3 escaleras", 3, kAnyRank, 0, 3, 0),
    suited("3SF-2H2", "3 a Escalera Color con 2 altas, en 2 escaleras", 3, kAnyRank, 0, 2, 2),
    suited("3SF-2H1", "3 a Escalera Color con 1 alta, en 2 escaleras", 3, kAnyRank, 0, 2, 1),
    suited("3SF-2H0", "3 a Escalera Color sin altas, en 2 escaleras", 3, kAnyRank, 0, 2, 0),
    suited("3SF-1H2", "3 a Escalera Color con 2 altas, en 1 escalera", 3, kAnyRank, 0, 1, 2),
    suited("3SF-1H1", "3 a Escalera Color con 1 alta, en 1 escalera", 3, kAnyRank, 0, 1, 1),
    suited("3SF-1H0", "3 a Escalera Color sin altas, en 1 escalera", 3, kAnyRank, 0, 1, 0),
    suited("4FL", "4 a Color", 4, kAnyRank, 0),
    suited("3FL-2H", "3 a Color con 2 altas", 3, kAnyRank, 0, -1, 2),
    suited("3FL-1H", "3 a Color con 1 alta", 3, kAnyRank, 0, -1, 1),
    suited("3FL", "3 a Color", 3, kAnyRank, 0),
    suited("2SF-4", "2 a Escalera Color, en 4 escaleras o más", 2, kLowRanks, 0, -3),
    suited("2SF", "2 a Escalera Color sin altas", 2, kLowRanks, 0, -2),
    straight("4ST-O", "4 a Escalera abierta", 2, -1),
    straight("4ST-I", "4 a Escalera con hueco", 1, -1),
    straight("4ST-O3", "4 a Escalera abierta: 10, Jota, Reina y Rey", 2, 3),
    straight("4ST-O2", "4 a Escalera abierta con 2 altas", 2, 2),
    straight("4ST-O1", "4 a Escalera abierta con 1 alta", 2, 1),
    straight("4ST-O0", "4 a Escalera abierta sin altas", 2, 0),
    straight("4ST-I4", "4 a Escalera con hueco: As, Rey, Reina y Jota", 1, 4),
    straight("4ST-I3", "4 a Escalera con hueco con 3 altas", 1, 3),
    straight("4ST-I2", "4 a Escalera con hueco con 2 altas", 1, 2),
    straight("4ST-I1", "4 a Escalera con hueco con 1 alta", 1, 1),
    straight("4ST-I0", "4 a Escalera con hueco sin altas", 1, 0),
    ranks("KQJ", "Rey, Reina y Jota", K | Q | J, false),
    suited("2Hs", "2 altas del mismo palo", 2, kHighRanks, 0),
    suited("Axs", "As y otra alta del mismo palo", 2, kHighRanks, kAce),
    suited("Kxs", "Rey y Reina o Jota del mismo palo", 2, K | Q | J, K),
    StrategyPattern{
        .code = "Kx", .text = "Rey y Reina o Jota", .kind = Kind::Ranks, .size = 2, .ranks = K | Q | J, .required = K},
    StrategyPattern{
        .code = "Ax", .text = "As y otra alta", .kind = Kind::Ranks, .size = 2, .ranks = kHighRanks, .required = kAce},
    StrategyPattern{
        .code = "J/Q/K", .text = "una Jota, Reina o Rey", .kind = Kind::Ranks, .size = 1, .ranks = J | Q | K},
    suited("Tx", "10 y una alta del mismo palo", 2, kRoyalRanks, kTen),
    ranks("AKs", "As y Rey del mismo palo", A | K, true),
    ranks("AQs", "As y Reina del mismo palo", A | Q, true),
    ranks("AJs", "As y Jota del mismo palo", A | J, true),
    ranks("KQs", "Rey y Reina del mismo palo", K | Q, true),
    ranks("KJs", "Rey y Jota del mismo palo", K | J, true),
    ranks("QJs", "Reina y Jota del mismo palo", Q | J, true),
    ranks("ATs", "As y 10 del mismo palo", A | T, true),
    ranks("KTs", "Rey y 10 del mismo palo", K | T, true),
    ranks("QTs", "Reina y 10 del mismo palo", Q | T, true),
    ranks("JTs", "Jota y 10 del mismo palo", J | T, true),
    ranks("AK", "As y Rey", A | K, false),
    ranks("AQ", "As y Reina", A | Q, false),
    ranks("AJ", "As y Jota", A | J, false),
    ranks("KQ", "Rey y Reina", K | Q, false),
    ranks("KJ", "Rey y Jota", K | J, false),
    ranks("QJ", "Reina y Jota", Q | J, false),
    ranks("A", "un As", A, false),
    ranks("K", "un Rey", K, false),
    ranks("Q", "una Reina", Q, false),
    ranks("J", "una Jota", J, false),
    ranks("T", "un 10", T, false),
    StrategyPattern{.code = "LO", .text = "la carta más baja", .kind = Kind::Lowest, .size = 1},
    StrategyPattern{.code = "HI", .text = "la carta más alta", .kind = Kind::Highest, .size = 1},
};

// Rank with the ace above the king, for "highest" and for settling ties.
int highRank(int card) {
  const int rank = cardRank(card);
  return rank == 1 ? 14 : rank;
}

}  // namespace

std::span<const StrategyPattern> strategyPatterns() { return kPatterns; }

std::optional<int> patternIdOf(std::string_view code) {
  for (std::size_t i = 0; i < kPatterns.size(); ++i) {
    if (kPatterns[i].code == code) return static_cast<int>(i);
  }
  return std::nullopt;
}

// Cards must be 1..52 and all different. There are 5, 10, 10, 5 and 1 sets of one to five cards,
// which is why ten places per size in bySize_ are enough.
HandReading::HandReading(const std::array<int, 5>& hand) : hand_(hand), outcome_(classifyCards(hand)) {
  // The sort key of a set: its ranks from the highest down (ace high), so
  // that comparing keys compares the sets' cards from the top.
  std::array<std::array<int, 5>, 32> keys{};
  // Mask 0 is left out because a pattern keeps at least one card; fits() also needs a set bit to
  // find the card of a one-card mask.
  for (KeepMask mask = 1; mask < 32; ++mask) {
    Facts& f = facts_[mask];
    unsigned suits = 0;
    std::array<int, 13> perRank{};
    for (std::size_t p = 0; p < 5; ++p) {
      if (!(mask & (1u << p))) continue;
      const int card = hand[p];
      f.rankBits |= 1u << (cardRank(card) - 1);
      suits |= 1u << (cardSuit(card) - 1);
      ++perRank[static_cast<std::size_t>(cardRank(card) - 1)];
      // f.size is still the number of cards seen before this one, so it serves as the next free
      // place in the key and must be raised only afterwards.
      keys[mask][static_cast<std::size_t>(f.size)] = highRank(card);
      ++f.size;
    }
    // Unused places hold 0, below the lowest rank of 2, so they sink to the end and the real ranks
    // stand first.
    std::sort(keys[mask].begin(), keys[mask].end(), std::greater<>());
    // Cards of equal rank share one bit, so the bit count falls below the card count as soon as a
    // rank repeats.
    f.distinct = std::popcount(f.rankBits) == f.size;
    f.oneSuit = std::popcount(suits) == 1;
    f.oneRank = std::popcount(f.rankBits) == 1;
    f.mostOfOneRank = *std::max_element(perRank.begin(), perRank.end());
    // This counts ranks, so a pair of kings adds one. straightShape() reads it only together with
    // distinct, where ranks and cards are equal in number.
    f.highs = std::popcount(f.rankBits & kHighRanks);
    // A straight holds the set when no rank bit falls outside it. For 10-J-Q-K that is true of 9-K
    // and 10-A, giving 2; for 2-9 it is true of none.
    for (unsigned s : kStraights) f.windows += (f.rankBits & ~s) == 0 ? 1 : 0;
    const auto size = static_cast<std::size_t>(f.size);
    bySize_[size][static_cast<std::size_t>(countBySize_[size]++)] = mask;
  }
  for (std::size_t size = 1; size <= 5; ++size) {
    auto* first = bySize_[size].data();
    std::stable_sort(first, first + countBySize_[size], [&keys](KeepMask a, KeepMask b) {
      // Arrays compare from the first element on, so K-Q comes before K-J, and A-2 before both,
      // the ace counting 14.
      if (keys[a] != keys[b]) return keys[a] > keys[b];
      // Earlier positions first: the set whose lowest differing position is in it.
      const KeepMask differ = a ^ b;
      // differ & (~differ + 1) isolates the lowest differing bit. With a = 00101 and b = 00110,
      // differ is 00011 and its lowest bit is 1, which a holds, so a goes first. Two different
      // sets always differ somewhere, so no tie remains.
      return (a & differ & (~differ + 1)) != 0;
    });
  }
}

// The mask must hold pattern.size cards: most kinds do not check the count and rely on match() to
// pass sets of that size only.
bool HandReading::fits(const StrategyPattern& pattern, KeepMask mask) const {
  const Facts& f = facts_[mask];
  const auto withinRanks = [&] {
    // The first test refuses ranks outside the allowed ones, the second demands the required ones.
    // For Kx, K-J passes, K-A fails the first test and Q-J the second.
    return (f.rankBits & ~pattern.ranks) == 0 && (f.rankBits & pattern.required) == pattern.required;
  };
  const auto straightShape = [&] {
    // With -3, two cards must lie in four straights: 5-6 does (2-6, 3-7, 4-8, 5-9), while 5-7 has
    // three and 2-3 only two. Plain -1 accepts even a set that no straight holds.
    const bool windows = pattern.windows == -2   ? f.windows > 0
                         : pattern.windows == -3 ? f.windows >= 4
                                                 : pattern.windows < 0 || f.windows == pattern.windows;
    // Points add straights and high cards: 9-10-J lies in 7-J, 8-Q and 9-K and has one high card,
    // so it scores 4. A set that no straight holds scores nothing, however many high cards it has.
    return f.distinct && windows && (pattern.highs < 0 || f.highs == pattern.highs) &&
           (pattern.points < 0 || (f.windows > 0 && f.windows + f.highs == pattern.points));
  };
  switch (pattern.kind) {
    case Kind::Made:
      return outcome_ >= pattern.outcome && outcome_ <= pattern.upTo;
    case Kind::SameRank:
      // A trio contains pairs, so HP or LP accepts two of its cards; a card must list 3K above
      // them to keep all three.
      return f.oneRank && withinRanks();
    // Two and two, not three and one.
    case Kind::TwoPairs:
      return f.size == 4 && std::popcount(f.rankBits) == 2 && f.mostOfOneRank == 2;
    case Kind::Suited:
      return f.oneSuit && straightShape() && withinRanks();
    case Kind::Straight:
      // Suits are not tested, so four to a straight flush fits as well and its line has to stand
      // higher on a card.
      return straightShape() && f.windows > 0;
    case Kind::Ranks:
      return f.distinct && withinRanks() && (!pattern.suited || f.oneSuit);
    case Kind::Highest:
    case Kind::Lowest: {
      // The starting values lie outside the ranks 2..14 of highRank(), so the first card always
      // replaces them.
      int extreme = pattern.kind == Kind::Highest ? 0 : 15;
      for (int card : hand_) {
        extreme = pattern.kind == Kind::Highest ? std::max(extreme, highRank(card)) : std::min(extreme, highRank(card));
      }
      // The mask has a single bit here, whose index is the card's position. When two cards share
      // the extreme rank both fit, and the sorted list offers the earlier position first.
      return highRank(hand_[static_cast<std::size_t>(std::countr_zero(mask))]) == extreme;
    }
  }
  return false;
}

std::optional<KeepMask> HandReading::match(const StrategyPattern& pattern) const {
  const auto size = static_cast<std::size_t>(pattern.size);
  if (pattern.kind == StrategyPattern::Kind::Made) {
    return fits(pattern, 0x1f) ? std::optional<KeepMask>(0x1f) : std::nullopt;
  }
  // The list is already in order of preference, so the first fit is the answer: for J/Q/K in a
  // hand with a jack and a king, the king's set comes first and is kept.
  for (int i = 0; i < countBySize_[size]; ++i) {
    const KeepMask mask = bySize_[size][static_cast<std::size_t>(i)];
    if (fits(pattern, mask)) return mask;
  }
  return std::nullopt;
}

}  // namespace naipera::core
