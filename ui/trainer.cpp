/*
 * Coaches the player from the odds of the dealt hand. The table calls followDrawState after its
 * steps, which passes bet, hand and marks on through situationChanged. Around a draw it must call
 * drawStarting before the cards change and drawEnded after the payment, since the second works
 * from what the first stored in pending_. Advice and warnings both rank the choices with
 * oddsOfHand and bestChoice.
 */
#include "ui/trainer.h"

#include <vector>

#include "core/game_statistics.h"
#include "core/number_text.h"
#include "core/strategy_card.h"
#include "ui/spanish_text.h"

namespace naipera::ui {

std::string mistakeMessage(const core::ChoiceOdds& best, const core::ChoiceOdds& chosen, int bet) {
  // An empty mask needs its own wording, as there are no positions to list. Both forms are
  // infinitives, so they fit after "era" and after "Al".
  auto cards = [](core::ChangeMask change) {
    return change == 0 ? std::string("no cambiar ninguna carta") : "cambiar " + cardPositionsText(change);
  };
  auto credits = [bet](const core::ChoiceOdds& choice) { return spanishDecimal(choice.expectedReturn(bet), 3) + " créditos"; };
  return "Lo mejor era " + cards(best.change) + ": se esperaban " + credits(best) + ".\nAl " + cards(chosen.change) +
         " se esperaban " + credits(chosen) + ".";
}

std::string strategyLineMessage(const std::array<int, 5>& dealt, int bet) {
  const core::StrategyCard& card = core::strategyCardForBet(bet);
  const std::optional<core::CardDecision> decision = core::followCard(card, dealt);
  if (!decision) return {};
  // Two lookups: decision->line is an index into this card's lines, and the value there is an
  // index into the shared patterns. The player sees the line counted from 1.
  const core::StrategyPattern& pattern =
      core::strategyPatterns()[static_cast<std::size_t>(card.lines[static_cast<std::size_t>(decision->line)])];
  return "La tabla de estrategia dice: línea " + std::to_string(decision->line + 1) + ", «" +
         std::string(pattern.text) + "»: guardar " + cardPositionsText(decision->keep) + ".";
}

Trainer::Trainer(TrainedTable& table, TableServices& services) : table_(table), services_(services) {
  // Both handlers capture this, so the trainer must stay at its address for as long as the entries
  // can be clicked.
  table_.adviceEntry().onClick = [this] { advise(); };
  table_.warnEntry().onClick = [this] {
    auto& item = table_.warnEntry();
    item.setChecked(!item.checked());
  };
}

void Trainer::followDrawState() {
  const bool waiting = table_.waitingForDraw();
  table_.adviceEntry().setEnabled(waiting);
  const std::int64_t bet = table_.bet();
  situation_.bet = bet >= 1 && bet <= 5 ? static_cast<int>(bet) : 0;
  // Keeps the last valid bet: after a bet of 3 goes back to 0, bet is 0 and lastBet still 3.
  if (situation_.bet != 0) situation_.lastBet = situation_.bet;
  situation_.waitingHand = waiting ? table_.dealtHand() : std::nullopt;
  // Rebuilt from nothing on each call: marks on positions 1 and 3 give 1 | 4 = 5, and without a
  // waiting hand it stays 0.
  situation_.marks = 0;
  for (int i = 1; i <= 5 && waiting; ++i) {
    if (table_.marked(i)) situation_.marks |= 1u << (i - 1);
  }
  services_.situationChanged(situation_);
}

// The bet of the hand; a text that is no bet gives the odds of bet 1, whose
// best play is that of bets 2 to 4 as well.
int Trainer::betForOdds() const {
  const std::int64_t bet = table_.bet();
  return bet >= 1 && bet <= 5 ? static_cast<int>(bet) : 1;
}

void Trainer::advise() {
  const auto dealt = table_.dealtHand();
  if (!dealt) return;
  const core::HandOdds odds = core::oddsOfHand(*dealt);
  const core::ChoiceOdds& best = core::bestChoice(odds, betForOdds());
  // As if the blue buttons shown were pressed, then the plain ones of the best
  // cards; a card already marked as advised is left alone, so that a screen
  // reader hears of the marks that change only.
  for (int i = 1; i <= 5; ++i) {
    const bool advised = (best.change & (1u << (i - 1))) != 0;
    const bool marked = table_.unmarkShown(i) && table_.marked(i);
    if (advised && marked) continue;
    // Either sign of a mark is enough to clear the card, so one that has only half of the marked
    // state is reset before it is marked again.
    if (table_.unmarkShown(i) || table_.marked(i)) table_.unmarkCard(i);
    if (advised) table_.markCard(i);
  }
  table_.announceMarks();
}

void Trainer::drawStarting() {
  pending_.dealt = table_.dealtHand();
  pending_.changed = 0;
  for (int i = 1; i <= 5; ++i) {
    if (table_.marked(i)) pending_.changed |= 1u << (i - 1);
  }
  pending_.creditBefore = table_.credit();
}

void Trainer::drawEnded() {
  const std::int64_t creditAfter = table_.credit();
  // The second value is the change in credit since drawStarting: 95 before and 120 after gives 25.
  // The report goes out whether or not warnings are on.
  services_.handPlayed({static_cast<int>(table_.bet()), creditAfter - pending_.creditBefore,
                        table_.outcome(),
                        creditAfter});
  if (table_.warnEntry().checked() && pending_.dealt) warnOfMistake(*pending_.dealt, pending_.changed);
}

void Trainer::warnOfMistake(const std::array<int, 5>& dealt, core::ChangeMask changed) {
  const std::int64_t bet = table_.bet();
  if (bet < 1 || bet > 5) return;  // nothing is paid, so no choice was worse
  const core::HandOdds odds = core::oddsOfHand(dealt);
  const int b = static_cast<int>(bet);
  const core::ChoiceOdds& best = core::bestChoice(odds, b);
  for (const core::ChoiceOdds& chosen : odds) {
    // Finds the player's own choice by its mask; one that pays as much as the best brings no
    // warning.
    if (chosen.change == changed && core::paysMore(best, chosen, b)) {
      table_.tellPlayer(mistakeMessage(best, chosen, b) + "\n" + strategyLineMessage(dealt, b));
    }
  }
}

}  // namespace naipera::ui
