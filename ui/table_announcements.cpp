#include "ui/table_announcements.h"

#include <string>
#include <vector>

#include "core/cards.h"
#include "ui/table_form.h"

namespace naipera::ui {

TableAnnouncements::TableAnnouncements(TableForm& table) : table_(table) {
  table_.PlayerMoney.setAccessibleName("Crédito");
  table_.PlayerHand.setAccessibleName("Mano");
  // The card buttons stand for their marks from the start, so that a screen
  // reader never sees them change kind.
  describeCardButtons();
}

void TableAnnouncements::cardDealt(platform::Image& slot, int card) { slot.setAccessibleName(core::spanishCardName(card)); }

void TableAnnouncements::describeCardButtons() {
  TableForm& t = table_;
  for (int i = 1; i <= 5; ++i) {
    const platform::Image* shown = t.Player(i).visible() ? &t.Player(i) : t.Player(i + 5).visible() ? &t.Player(i + 5) : nullptr;
    const std::string name =
        shown && shown->picture() ? "Cambiar " + shown->accessibleName() : std::string("Cambiar");
    // Marked is what the card's border says, whichever of the two buttons shows.
    const bool marked = t.Player(i).visible() && t.Player(i).borderStyle() == 1;
    for (platform::Button* button : {&t.Change(i), &t.NewChange(i)}) {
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

void TableAnnouncements::announceOutcome() {
  std::vector<const platform::Image*> drawn;
  for (int i = 6; i <= 10; ++i) {
    if (table_.Player(i).visible()) drawn.push_back(&table_.Player(i));
  }
  const std::string cards = drawn.empty() ? std::string() : "Cartas nuevas: " + listOfNames(drawn) + ". ";
  table_.cmd1.setAccessibleDescription(cards + table_.PlayerHand.text() + ". Crédito: " + table_.PlayerMoney.text());
}

void TableAnnouncements::clearOutcome() {
  table_.cmd1.setAccessibleDescription("");
  table_.cmd2.setAccessibleDescription("");
}

void TableAnnouncements::betPlaced() { table_.cmd2.setAccessibleDescription("Crédito: " + table_.PlayerMoney.text()); }

void TableAnnouncements::announceMarks() {
  TableForm& t = table_;
  std::vector<const platform::Image*> marked;
  for (int i = 1; i <= 5; ++i) {
    if (t.Player(i).visible() && t.Player(i).borderStyle() == 1) marked.push_back(&t.Player(i));
  }
  t.announce(marked.empty() ? std::string("Ninguna carta marcada") : "Marcadas: " + listOfNames(marked));
}

}  // namespace naipera::ui
