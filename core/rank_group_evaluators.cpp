// The evaluators of repeated ranks. Each tries its arrangements (see
// rank_arrangement.h); the arrangements of one evaluator exclude each other,
// so the first that the hand follows is the only one. The rank texts are read
// from the fields again when a description is built.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "core/hand_evaluation.h"
#include "core/number_text.h"
#include "core/rank_arrangement.h"

namespace naipera::core {

namespace {

constexpr std::string_view kBlanks = "  ";

// A pair 'p'; the lead text and ending of the description depend on where it lies.
struct PairArrangement {
  Arrangement ranks;
  std::string_view lead;
  std::string_view ending;
};

constexpr std::array<PairArrangement, 10> kPairArrangements{{
    {"ppabc", "Tienes un par de:", ""},
    {"papbc", "Tienes un par de:", "'s"},
    {"pabpc", "Tienes un par de:", "'s"},
    {"pabcp", "Tienes un par de:", "'s"},
    {"appbc", "Tiene un par de:", "'s"},
    {"apbpc", "Tienes un par de:", "'s"},
    {"apbcp", "Tienes un par de:", "'s"},
    {"abppc", "Tienes un par de:", "'s"},
    {"abpcp", "Tienes un par de:", "'s"},
    {"abcpp", "Tienes un par de:", "'s"},
}};

// Pairs 'p' and 'q', 'p' holding the lower first position, and a kicker 'k'.
constexpr std::array<Arrangement, 15> kTwoPairArrangements{
    "kppqq", "kpqpq", "kpqqp",  // kicker on position 1
    "pkpqq", "pkqpq", "pkqqp",  // 2
    "ppkqq", "pqkpq", "pqkqp",  // 3
    "ppqkq", "pqpkq", "pqqkp",  // 4
    "ppqqk", "pqpqk", "pqqpk",  // 5
};

// A trio 't' with two other different ranks.
constexpr std::array<Arrangement, 10> kTrioArrangements{
    "tttab", "ttatb", "ttabt", "tattb", "tatbt", "tabtt", "atttb", "attbt", "atbtt", "abttt",
};

// A trio 't' with a pair 'p' on the other two positions.
constexpr std::array<Arrangement, 10> kFullArrangements{
    "tttpp", "ttptp", "ttppt", "tpttp", "tptpt", "tpptt", "ptttp", "pttpt", "ptptt", "ppttt",
};

// Four 'q' and the odd card 'k'.
constexpr std::array<Arrangement, 5> kPokerArrangements{"kqqqq", "qkqqq", "qqkqq", "qqqkq", "qqqqk"};

// A shape named by the rank of one of its groups.
struct NamedShape {
  std::span<const Arrangement> arrangements;
  char namedGroup;
  std::string_view lead;
  std::string_view ending;
  const char* category;
};

constexpr NamedShape kTrio{kTrioArrangements, 't', "Tienes un trio de:", "'s", "4"};
constexpr NamedShape kFull{kFullArrangements, 't', "Tienes Full de:", "", "7"};
constexpr NamedShape kPoker{kPokerArrangements, 'q', "Tienes un poker de:", "", "8"};

void evaluateNamedShape(TableFields& fields, const NamedShape& shape) {
  const EqualRanks hand = equalRanksOf(fields);
  for (const Arrangement& arrangement : shape.arrangements) {
    if (!arrangement.followedBy(hand)) continue;
    const std::string& rank = rankAt(fields, arrangement.firstPositionOf(shape.namedGroup));
    fields.setText(Field::PlayerHand, std::string(shape.lead).append(kBlanks).append(rank).append(shape.ending));
    fields.setText(Field::PlayTotal, shape.category);
    return;
  }
}

}  // namespace

void EvalTrio(TableFields& fields) { evaluateNamedShape(fields, kTrio); }
void EvalFull(TableFields& fields) { evaluateNamedShape(fields, kFull); }
void EvalPoker(TableFields& fields) { evaluateNamedShape(fields, kPoker); }

void EvalTwoPairs(TableFields& fields) {
  const EqualRanks hand = equalRanksOf(fields);
  for (const Arrangement& arrangement : kTwoPairArrangements) {
    if (!arrangement.followedBy(hand)) continue;
    const std::string& first = rankAt(fields, arrangement.firstPositionOf('p'));
    const std::string& second = rankAt(fields, arrangement.firstPositionOf('q'));
    fields.setText(Field::PlayerHand, "Tienes dos pares de:" + std::string(kBlanks) + first + "'s y " + second + "'s");
    fields.setText(Field::PlayTotal, "3");
    return;
  }
}

void EvalPair(TableFields& fields) {
  const EqualRanks hand = equalRanksOf(fields);
  for (const PairArrangement& pair : kPairArrangements) {
    if (!pair.ranks.followedBy(hand)) continue;
    const int position = pair.ranks.firstPositionOf('p');
    const std::string rank = rankAt(fields, position);  // a copy: the fields are written below
    fields.setText(Field::PlayerHand, std::string(pair.lead).append(kBlanks).append(rank).append(pair.ending));
    fields.setText(Field::PlayTotal, "2");
    fields.setText(Field::PlayTotal2, rank);
    AceScore(fields, position);
    return;
  }
}

void AceScore(TableFields& fields, int position) {
  if (fields.text(rankField(position)) != "1") return;
  fields.setText(Field::PlayTotal2, textFromNumber(saturatingAdd(numberFromText(fields.text(Field::PlayTotal)), 13)));
}

}  // namespace naipera::core
