/*
 * Runs the odds command inside the test process, with an argument list in place of a shell and
 * string streams in place of standard output and error. The helper run() gathers what comes back:
 * exit code, both texts, and how often the machine's return was asked for. The tests then go
 * through card parsing, refused command lines, help and version, and the three orders hand,
 * strategy and return. Strategy output is compared with the tables in core, so those tests follow
 * a change of the tables; the other expected texts are written out here.
 */
#include "tools/odds/odds_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <sstream>

#include "core/cards.h"
#include "core/strategy_card.h"

namespace naipera::tools {
namespace {

// Filled by run() once the command has ended. machineCalls lets a test prove that an order
// answered without asking for the machine's return.
struct CommandRun {
  int code;
  std::string out;
  std::string err;
  int machineCalls;
};

// The machine's return is a stand-in here: these tests look at the command
// line and the format, the figures are tested with the odds themselves.
CommandRun run(std::vector<std::string> args) {
  std::ostringstream out, err;
  int calls = 0;
  // The callback holds calls by reference, and the count is read only after the command has
  // returned, so the command has to make its calls before that.
  const int code = runOddsCommand(args, out, err, [&calls] {
    ++calls;
    core::MachineReturn r;
    for (std::size_t b = 0; b < 5; ++b) {
      // A different figure for each bet, 98.25 for bet 1 up to 102.25 for bet 5, so a mixed-up
      // index shows in the output. Quarters are exact in binary, so six decimals print without
      // rounding noise.
      r.returnPercent[b] = 98.25 + static_cast<double>(b);
      // Eleven outcomes with equal chances, which add up to one.
      r.probability[b].fill(1.0 / 11.0);
    }
    return r;
  });
  return {code, out.str(), err.str(), calls};
}

// A card is its rank, 1 to 13, followed by one suit letter: t, d, c and p are suits 1 to 4.
TEST(OddsCommand, ParsesCardsByRankAndSuitLetter) {
  EXPECT_EQ(parseCard("1t"), core::cardIndexOf(1, 1));
  EXPECT_EQ(parseCard("13d"), core::cardIndexOf(13, 2));
  EXPECT_EQ(parseCard("10c"), core::cardIndexOf(10, 3));
  EXPECT_EQ(parseCard("11p"), core::cardIndexOf(11, 4));
  // The whole text must be a card: a leading zero, a sign, a space, a capital letter or a second
  // letter is refused, as are ranks 0, 14 and 100.
  for (const char* bad : {"", "p", "1", "0p", "14p", "01p", "1x", "1P", "1pp", "-1p", "100p", "a1p", " 1p"}) {
    EXPECT_EQ(parseCard(bad), std::nullopt) << "«" << bad << "»";
  }
}

TEST(OddsCommand, RefusesABadCommandLineWithCodeTwo) {
  const struct {
    std::vector<std::string> args;
    const char* says;
  } kBad[] = {
      {{}, "falta la orden"},
      {{"odds"}, "orden desconocida"},
      {{"return", "5"}, "no lleva más argumentos"},
      {{"hand", "5", "1p", "13p", "12p", "11p"}, "cinco cartas"},
      {{"hand", "5", "1p", "13p", "12p", "11p", "2c", "3c"}, "cinco cartas"},
      {{"hand", "0", "1p", "13p", "12p", "11p", "2c"}, "apuesta no válida: «0»"},
      {{"hand", "6", "1p", "13p", "12p", "11p", "2c"}, "apuesta no válida: «6»"},
      {{"hand", "05", "1p", "13p", "12p", "11p", "2c"}, "apuesta no válida"},
      {{"hand", "x", "1p", "13p", "12p", "11p", "2c"}, "apuesta no válida"},
      {{"hand", "5", "1p", "13p", "12p", "14p", "2c"}, "carta no válida: «14p»"},
      {{"hand", "5", "1p", "13p", "12p", "11q", "2c"}, "carta no válida: «11q»"},
      {{"hand", "5", "1p", "13p", "12p", "11p", "13p"}, "carta repetida: «13p»"},
      {{"strategy"}, "«strategy» lleva la apuesta"},
      {{"strategy", "5", "1p", "13p"}, "«strategy» lleva la apuesta"},
      {{"strategy", "6"}, "apuesta no válida: «6»"},
      {{"strategy", "0", "1p", "13p", "12p", "11p", "2c"}, "apuesta no válida: «0»"},
      {{"strategy", "5", "1p", "13p", "12p", "14p", "2c"}, "carta no válida: «14p»"},
      {{"strategy", "5", "1p", "13p", "12p", "11p", "13p"}, "carta repetida: «13p»"},
  };
  // The message is searched for a fragment, as some rows give only its beginning. The usage text
  // must come with it, and standard output stays empty so that a script reading it gets no half
  // answer.
  for (const auto& bad : kBad) {
    const CommandRun r = run(bad.args);
    EXPECT_EQ(r.code, kBadInput) << bad.says;
    EXPECT_TRUE(r.out.empty()) << bad.says;
    EXPECT_NE(r.err.find(bad.says), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("uso: naipera-odds"), std::string::npos);
    // Holds for "return 5" too: the extra argument is refused before the machine's return is asked
    // for.
    EXPECT_EQ(r.machineCalls, 0);
  }
}

// A bad argument is quoted cut to a sensible length and with its
// unprintable bytes escaped, so that the message stays one readable line.
TEST(OddsCommand, HelpAndVersionAnswerOnStandardOutputWithCodeZero) {
  const struct {
    const char* option;
    const char* says;
  } kCases[] = {
      {"--help", "uso: naipera-odds return\n"},
      {"-h", "  -v, --version  muestra la versión y termina\n"},
      {"--version", "naipera-odds " NAIPERA_TEST_VERSION "\n"},
      {"-v", "naipera-odds " NAIPERA_TEST_VERSION "\n"},
  };
  for (const auto& c : kCases) {
    const CommandRun r = run({c.option});
    EXPECT_EQ(r.code, 0) << c.option;
    EXPECT_TRUE(r.err.empty()) << c.option << ": " << r.err;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.option << ": " << r.out;
    EXPECT_EQ(r.machineCalls, 0);
  }
  // The loop above only looks for a fragment; this compares the whole output.
  EXPECT_EQ(run({"--version"}).out, "naipera-odds " NAIPERA_TEST_VERSION "\n") << "one line, nothing else";
  // An option takes nothing after it, and one it does not know is no order.
  for (const std::vector<std::string>& bad : {std::vector<std::string>{"--help", "hand"}, {"-v", "-h"}, {"--bogus"}}) {
    const CommandRun r = run(bad);
    EXPECT_EQ(r.code, kBadInput) << bad[0];
    EXPECT_TRUE(r.out.empty()) << bad[0];
    EXPECT_NE(r.err.find("uso: naipera-odds"), std::string::npos) << r.err;
  }
}

TEST(OddsCommand, QuotesABadArgumentCutAndEscaped) {
  // 128 KiB of sevens, of which the message may show 64 followed by an ellipsis.
  const std::string huge(128 * 1024, '7');
  const struct {
    std::vector<std::string> args;
    std::string says;
  } kBad[] = {
      {{"hand", "5", "1p", huge, "12p", "11p", "2c"}, "carta no válida: «" + std::string(64, '7') + "…»"},
      {{"hand", "5", "1p", "13p", "12p", "11p", "2c\x1b[2J"}, "carta no válida: «2c\\x1b[2J»"},
      {{"hand", "5\r", "1p", "13p", "12p", "11p", "2c"}, "apuesta no válida: «5\\x0d» (debe ser de 1 a 5)"},
      {{"odds\xff\xfe\n"}, "orden desconocida: «odds\\xff\\xfe\\x0a»"},
      {{"reyes, sí"}, "orden desconocida: «reyes, sí»"},
  };
  // An escaped byte becomes four visible characters, as 0x1b turns into \x1b, while well-formed
  // accented text such as "sí" passes unchanged.
  for (const auto& bad : kBad) {
    const CommandRun r = run(bad.args);
    EXPECT_EQ(r.code, kBadInput) << bad.says;
    // Only the first line is compared, since the usage follows it. A newline inside the argument
    // is escaped, so the first real one ends the message.
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), "naipera-odds: " + bad.says);
  }
}

// Five cards can be kept or changed in 32 ways; changing all five is not allowed, which leaves 31.
TEST(OddsCommand, HandPrintsTheThirtyOneChoicesBestFirst) {
  const CommandRun r = run({"hand", "5", "1p", "13p", "12p", "11p", "2c"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(r.err.empty());
  EXPECT_EQ(r.machineCalls, 0);
  std::istringstream lines(r.out);
  // Positions are written in rising order, and "-" stands for no card. The pattern alone would let
  // a position be missing or appear on both sides, so the joined text is checked below.
  const std::regex format(R"(keep (-|1?2?3?4?5?) change (-|1?2?3?4?5?) ev (\d+\.\d{6}))");
  std::set<std::string> seen;
  double previous = 1e9;
  int count = 0;
  for (std::string line; std::getline(lines, line); ++count) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(line, m, format)) << line;
    const std::string kept = m[1] == "-" ? "" : m[1].str();
    const std::string changed = m[2] == "-" ? "" : m[2].str();
    std::string all = kept + changed;
    // Sorted together, kept and changed must give each position once: "1234" and "5" make "12345".
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, "12345") << line;
    EXPECT_LE(changed.size(), 4u) << line;
    // Inserting fails on a repeated choice. With at most four cards changed and a count of 31,
    // this proves that no choice is missing.
    EXPECT_TRUE(seen.insert(changed).second) << line;
    const double ev = std::stod(m[3]);
    // Equal values may follow one another, as choices can tie; the starting value lies far above
    // any payout.
    EXPECT_LE(ev, previous) << line;
    previous = ev;
  }
  EXPECT_EQ(count, 31);
  // Ace, king, queen and jack of spades at bet 5: 5360 credits over 47 draws.
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "keep 1234 change 5 ev 114.042553");
  // Keeping all five leaves four high spades and a two of hearts, which pay nothing.
  EXPECT_NE(r.out.find("keep 12345 change - ev 0.000000\n"), std::string::npos);
}

TEST(OddsCommand, StrategyPrintsTheCardOfTheBetThenItsReturn) {
  for (int bet : {1, 4, 5}) {
    const CommandRun r = run({"strategy", std::to_string(bet)});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(r.err.empty());
    EXPECT_EQ(r.machineCalls, 0);
    const core::StrategyCard& card = core::strategyCardForBet(bet);
    std::istringstream lines(r.out);
    std::string line;
    for (std::size_t n = 0; n < card.lines.size(); ++n) {
      ASSERT_TRUE(std::getline(lines, line));
      // The card holds indices into the shared list of patterns, so a line's text takes two
      // lookups. Printed line numbers start at 1, the indices at 0.
      const core::StrategyPattern& p = core::strategyPatterns()[static_cast<std::size_t>(card.lines[n])];
      EXPECT_EQ(line, "line " + std::to_string(n + 1) + " " + std::string(p.code) + " " + std::string(p.text));
    }
    ASSERT_TRUE(std::getline(lines, line));
    const std::regex summary(R"(strategy (\d) lines (\d+) return (\d+\.\d{6}) perfect (\d+\.\d{6}) loss (\d+\.\d{6}))");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(line, m, summary)) << line;
    EXPECT_EQ(std::stoi(m[1]), bet);
    EXPECT_EQ(std::stoul(m[2]), card.lines.size());
    // The loss is the perfect return less the card's own. The three figures are rounded separately
    // to six decimals, each off by up to 0.0000005, so their difference can miss by 0.0000015.
    EXPECT_NEAR(std::stod(m[4]) - std::stod(m[3]), std::stod(m[5]), 2e-6);
    // The summary is the last line.
    EXPECT_FALSE(std::getline(lines, line)) << line;
  }
  // The royal flush pays four times more per credit at bet 5: a higher return.
  EXPECT_NE(run({"strategy", "1"}).out, run({"strategy", "5"}).out);
}

TEST(OddsCommand, StrategyOfAHandPrintsItsLineAndTheKeptPositions) {
  const struct {
    std::vector<std::string> args;
    const char* out;
  } kCases[] = {
      // A paid pair of jacks beside three to a royal flush: the pair, unless the royal pays 1000 per credit.
      {{"strategy", "1", "13p", "12p", "11p", "11c", "2d"}, "HP keep 34\n"},
      {{"strategy", "5", "13p", "12p", "11p", "11c", "2d"}, "3RF-noA keep 123\n"},
      {{"strategy", "5", "2c", "1p", "13p", "12p", "11p"}, "4RF keep 2345\n"},
  };
  for (const auto& c : kCases) {
    const CommandRun r = run(c.args);
    ASSERT_EQ(r.code, 0) << r.err;
    // The line number is split off, so the expected texts need not change when the card's
    // numbering does; it is checked against the card below.
    const std::regex format(R"(line (\d+) (.*))");
    std::smatch m;
    const std::string firstLine = r.out.substr(0, r.out.find('\n'));
    ASSERT_TRUE(std::regex_match(firstLine, m, format)) << r.out;
    EXPECT_EQ(m[2].str() + "\n", c.out);
    // The bet is a single digit in these cases, so its character gives the number.
    const core::StrategyCard& card = core::strategyCardForBet(c.args[1][0] - '0');
    const int line = std::stoi(m[1]);
    // Must come before the lookup: a 0 less one would wrap to a huge index.
    ASSERT_GE(line, 1);
    // The pattern's code is the text before the first space, "HP" in "HP keep 34".
    EXPECT_EQ(core::strategyPatterns()[static_cast<std::size_t>(card.lines[static_cast<std::size_t>(line - 1)])].code,
              m[2].str().substr(0, m[2].str().find(' ')));
    // One line and its newline, nothing more: the full card is not printed when a hand is given.
    EXPECT_EQ(r.out.size(), firstLine.size() + 1);
  }
}

TEST(OddsCommand, ReturnPrintsEachBetThenEachOutcome) {
  const CommandRun r = run({"return"});
  ASSERT_EQ(r.code, 0);
  // One call has to serve the five bets and the outcomes alike.
  EXPECT_EQ(r.machineCalls, 1);
  EXPECT_EQ(r.out.substr(0, r.out.find("outcome")),
            "bet 1 return 98.250000\nbet 2 return 99.250000\nbet 3 return 100.250000\n"
            "bet 4 return 101.250000\nbet 5 return 102.250000\n");
  // The leading newline ties the match to the start of a line. The five columns are the bets, with
  // 1/11 written to twelve decimals.
  EXPECT_NE(r.out.find("\noutcome nothing 0.090909090909 0.090909090909 0.090909090909 0.090909090909 0.090909090909\n"),
            std::string::npos);
  EXPECT_NE(r.out.find("\noutcome royal-flush "), std::string::npos);
  // Five bets and eleven outcomes, with no heading or blank line.
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 5 + 11);
}

}  // namespace
}  // namespace naipera::tools
