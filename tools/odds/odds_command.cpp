/*
 * Answers questions about the machine's odds as plain text, from the words of a command line.
 * runOddsCommand looks at the first word and passes control to the printing function for it, whose
 * result is the exit code. Answers go to `out`; complaints go to `err` with the usage text and
 * kBadInput. "hand" and "strategy" both check the number of arguments first and then share
 * parseBetAndHand, which relies on that check. No state is kept between calls.
 */
#include "tools/odds/odds_command.h"

#include <array>
#include <cstdio>
#include <ostream>
#include <stdexcept>
#include <string_view>
#include <variant>

#include "core/cards.h"
#include "core/draw_odds.h"
#include "core/strategy_card.h"
#include "naipera_version.h"
#include "platform/os/shown_argument.h"

namespace naipera::tools {

namespace {

constexpr std::string_view kUsage =
    "uso: naipera-odds return\n"
    "     naipera-odds hand <apuesta 1-5> <carta> <carta> <carta> <carta> <carta>\n"
    "     naipera-odds strategy <apuesta 1-5> [<carta> <carta> <carta> <carta> <carta>]\n"
    "una carta es su valor 1-13 (as 1, jota 11, reina 12, rey 13) y su palo:\n"
    "t (tréboles), d (diamantes), c (corazones), p (picas); por ejemplo 1p 13p 12p 11p 2c\n";

// snprintf stops at the buffer's size, so a very long number is cut at 63 characters instead of
// running past the end.
std::string fixed(double value, int decimals) {
  std::array<char, 64> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "%.*f", decimals, value);
  return buffer.data();
}

// An argument as the messages quote it: «text», cut and escaped.
std::string quoted(const std::string& argument) {
  std::string text = "«";
  text += platform::os::shownArgument(argument);
  text += "»";
  return text;
}

constexpr std::string_view kOptions =
    "opciones:\n"
    "  -h, --help     muestra esta ayuda y termina\n"
    "  -v, --version  muestra la versión y termina\n";

int printHelp(std::ostream& out) {
  out << "naipera-odds: las probabilidades exactas de la máquina de naipera.\n\n" << kUsage << '\n' << kOptions;
  return 0;
}

int printVersion(std::ostream& out) {
  out << "naipera-odds " << naipera::kVersion << '\n';
  return 0;
}

// Returning the code lets a caller report and leave in one statement; in parseBetAndHand the same
// int becomes the failure side of the variant.
int usageError(std::ostream& err, const std::string& message) {
  err << "naipera-odds: " << message << '\n' << kUsage;
  return kBadInput;
}

int printReturn(std::ostream& out, const core::MachineReturn& result) {
  for (int bet = 1; bet <= core::kBetCount; ++bet) {
    out << "bet " << bet << " return " << fixed(result.returnPercent[static_cast<std::size_t>(bet - 1)], 6) << '\n';
  }
  for (int o = 0; o < core::kOutcomeCount; ++o) {
    out << "outcome " << core::outcomeKey(static_cast<core::Outcome>(o));
    // The table is indexed by bet first, but a printed row holds one outcome across the bets,
    // hence the swapped loops.
    for (int bet = 1; bet <= core::kBetCount; ++bet) {
      out << ' ' << fixed(result.probability[static_cast<std::size_t>(bet - 1)][static_cast<std::size_t>(o)], 12);
    }
    out << '\n';
  }
  return 0;
}

// The bet and the five cards from args[first] on, or the exit code of the
// message printed.
struct BetAndHand {
  int bet = 0;
  std::array<int, 5> hand{};
  // With 0 cards `hand` keeps its initial zeros, which are not cards that were given, so this must
  // be tested before reading it.
  std::size_t cards = 0;  // cards given: 0 or 5
};
// The caller must have made sure that args holds 2 or 7 items: args[1] is read unchecked, and a
// larger count would write past the five places of `hand`.
std::variant<BetAndHand, int> parseBetAndHand(const std::vector<std::string>& args, std::ostream& err) {
  BetAndHand parsed;
  const std::string& betText = args[1];
  // Just one character is accepted, so "10" and "05" are refused as well as "6".
  if (betText.size() != 1 || betText[0] < '1' || betText[0] > '5') {
    return usageError(err, "apuesta no válida: " + quoted(betText) + " (debe ser de 1 a 5)");
  }
  parsed.bet = betText[0] - '0';
  parsed.cards = args.size() - 2;
  for (std::size_t i = 0; i < parsed.cards; ++i) {
    const std::string& text = args[i + 2];
    const std::optional<int> card = parseCard(text);
    if (!card) return usageError(err, "carta no válida: " + quoted(text));
    // Only the i places already filled are compared; the later ones still hold 0 instead of a
    // parsed card.
    for (std::size_t j = 0; j < i; ++j) {
      if (parsed.hand[j] == *card) return usageError(err, "carta repetida: " + quoted(text));
    }
    parsed.hand[i] = *card;
  }
  return parsed;
}

int printHand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 7) return usageError(err, "«hand» lleva la apuesta y cinco cartas");
  const auto parsed = parseBetAndHand(args, err);
  if (const int* code = std::get_if<int>(&parsed)) return *code;
  const auto& [bet, hand, cards] = std::get<BetAndHand>(parsed);
  const core::HandOdds odds = core::oddsOfHand(hand);
  const core::ChangeMask all = 0x1f;
  for (const core::ChoiceOdds& choice : core::rankedChoices(odds, bet)) {
    const std::string changed = core::positionsText(choice.change);
    // A mask has one bit per card, and `all` drops the high bits that ~ sets: changing 0b00010
    // keeps 0b11101.
    const std::string kept = core::positionsText(all & ~choice.change);
    // An empty list is written as "-", so that the field never vanishes from the line.
    out << "keep " << (kept.empty() ? "-" : kept) << " change " << (changed.empty() ? "-" : changed) << " ev "
        << fixed(choice.expectedReturn(bet), 6) << '\n';
  }
  return 0;
}

// The card of the bet, or the line of the card that a hand follows.
int printStrategy(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 2 && args.size() != 7) {
    return usageError(err, "«strategy» lleva la apuesta y, si se quiere, cinco cartas");
  }
  const auto parsed = parseBetAndHand(args, err);
  if (const int* code = std::get_if<int>(&parsed)) return *code;
  const auto& [bet, hand, cards] = std::get<BetAndHand>(parsed);
  const core::StrategyCard& card = core::strategyCardForBet(bet);
  const auto patterns = core::strategyPatterns();
  if (cards == 0) {
    for (std::size_t i = 0; i < card.lines.size(); ++i) {
      // A card's lines are indices into the patterns, in the order in which they are tried.
      const core::StrategyPattern& pattern = patterns[static_cast<std::size_t>(card.lines[i])];
      out << "line " << i + 1 << ' ' << pattern.code << ' ' << pattern.text << '\n';
    }
    out << "strategy " << bet << " lines " << card.lines.size() << " return " << fixed(card.returnPercent(), 6)
        << " perfect " << fixed(card.perfectPercent(), 6) << " loss " << fixed(card.lossPoints(), 6) << '\n';
    return 0;
  }
  const std::optional<core::CardDecision> decision = core::followCard(card, hand);
  // No match means a broken strategy card and not bad input, so it leaves as an exception that
  // nothing here catches.
  if (!decision) throw std::logic_error("the strategy card's last line matches every hand");
  const std::string kept = core::positionsText(decision->keep);
  // decision->line counts from 0 within the card, so it takes two lookups to reach the pattern:
  // line to card.lines, then to patterns.
  out << "line " << decision->line + 1 << ' '
      << patterns[static_cast<std::size_t>(card.lines[static_cast<std::size_t>(decision->line)])].code << " keep "
      << (kept.empty() ? "-" : kept) << '\n';
  return 0;
}

}  // namespace

// The last character is the suit and the one or two before it the rank. "13t" gives rank 1, then 1
// * 10 + 3 = 13, and suit 1.
std::optional<int> parseCard(const std::string& text) {
  if (text.size() < 2 || text.size() > 3) return std::nullopt;
  const std::string_view digits(text.data(), text.size() - 1);
  // Refusing a leading zero leaves each card a single spelling: "1p" is read, "01p" is not.
  if (digits.front() == '0') return std::nullopt;
  int rank = 0;
  for (char d : digits) {
    if (d < '0' || d > '9') return std::nullopt;
    rank = rank * 10 + (d - '0');
  }
  if (rank < 1 || rank > 13) return std::nullopt;
  constexpr std::string_view kSuits = "tdcp";
  // The order of the letters in kSuits sets the suit numbers: t 1, d 2, c 3, p 4.
  const auto suit = kSuits.find(text.back());
  if (suit == std::string_view::npos) return std::nullopt;
  return core::cardIndexOf(rank, static_cast<int>(suit) + 1);
}

int runOddsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   const std::function<core::MachineReturn()>& machineReturn) {
  // Must come first, since everything below reads args[0].
  if (args.empty()) return usageError(err, "falta la orden");
  // Help and version as every command on the system answers them.
  const bool help = args[0] == "--help" || args[0] == "-h";
  if (help || args[0] == "--version" || args[0] == "-v") {
    if (args.size() != 1) return usageError(err, quoted(args[0]) + " no lleva más argumentos");
    return help ? printHelp(out) : printVersion(out);
  }
  if (args[0] == "return") {
    if (args.size() != 1) return usageError(err, "«return» no lleva más argumentos");
    // machineReturn is called only once the arguments are accepted, so a mistaken line never waits
    // for the figures.
    return printReturn(out, machineReturn());
  }
  if (args[0] == "hand") return printHand(args, out, err);
  if (args[0] == "strategy") return printStrategy(args, out, err);
  return usageError(err, "orden desconocida: " + quoted(args[0]));
}

}  // namespace naipera::tools
