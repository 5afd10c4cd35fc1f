/*
 * Turns the state of the table's controls into accessible names and descriptions, keeping no game
 * state of its own. The name that cardDealt() gives a slot is the source for the button names, the
 * list of marks and the cards drawn, so it has to be set before those are built.
 */
#include "ui/table_announcements.h"

#include <string>
#include <vector>

#include "core/cards.h"

namespace naipera::ui {

TableAnnouncements::TableAnnouncements(const Table& table) : table_(table) {
  table_.credit.setAccessibleName("Crédito");
  table_.hand.setAccessibleName("Mano");
  // The card buttons stand for their marks from the start, so that a screen
  // reader never sees them change kind.
  describeCardButtons();
}

void TableAnnouncements::cardDealt(platform::Image& slot, int card) { slot.setAccessibleName(core::spanishCardName(card)); }

void TableAnnouncements::describeCardButtons() {
  const Table& t = table_;
  for (int i = 1; i <= 5; ++i) {
    // Slot i holds the dealt card and slot i + 5 its replacement; with neither visible, the
    // buttons are plain "Cambiar".
    const platform::Image* shown = t.slot(i).visible() ? &t.slot(i) : t.slot(i + 5).visible() ? &t.slot(i + 5) : nullptr;
    const std::string name =
        shown && shown->picture() ? "Cambiar " + shown->accessibleName() : std::string("Cambiar");
    // Marked is what the card's border says, whichever of the two buttons shows.
    const bool marked = t.slot(i).visible() && t.slot(i).borderStyle() == 1;
    const auto at = static_cast<std::size_t>(i - 1);
    for (platform::Button* button : {t.mark[at], t.unmark[at]}) {
      button->setAccessibleName(name);
      button->setToggleState(marked);
    }
  }
}

namespace {

// The names of the cards, "As de picas, 7 de corazones".
std::string listOfNames(const std::vector<const platform::Image*>& cards) {
  std::string list;
  for (const platform::Image* card : cards) list += (list.empty() ? "" : ", ") + card->accessibleName();
  return list;
}

}  // namespace

// Runs after the hand is paid, since it reads the hand's description and the credit from their
// fields. With no card drawn, the "Cartas nuevas" part is left out.
void TableAnnouncements::announceOutcome() {
  std::vector<const platform::Image*> drawn;
  for (int i = 6; i <= 10; ++i) {
    if (table_.slot(i).visible()) drawn.push_back(&table_.slot(i));
  }
  const std::string cards = drawn.empty() ? std::string() : "Cartas nuevas: " + listOfNames(drawn) + ". ";
  table_.accept.setAccessibleDescription(cards + table_.hand.text() + ". Crédito: " + table_.credit.text());
}

void TableAnnouncements::clearOutcome() {
  table_.accept.setAccessibleDescription("");
  table_.deal.setAccessibleDescription("");
}

// Reads the credit after the bet is taken off: 100 less a bet of 3 gives "Crédito: 97".
void TableAnnouncements::betPlaced() { table_.deal.setAccessibleDescription("Crédito: " + table_.credit.text()); }

void TableAnnouncements::announceMarks() {
  const Table& t = table_;
  std::vector<const platform::Image*> marked;
  for (int i = 1; i <= 5; ++i) {
    if (t.slot(i).visible() && t.slot(i).borderStyle() == 1) marked.push_back(&t.slot(i));
  }
  t.window.announce(marked.empty() ? std::string("Ninguna carta marcada") : "Marcadas: " + listOfNames(marked));
}

}  // namespace naipera::ui
