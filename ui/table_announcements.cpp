#include "ui/table_announcements.h"

#include <string>

#include "core/cards.h"
#include "ui/table_form.h"

namespace naipera::ui {

TableAnnouncements::TableAnnouncements(TableForm& table) : table_(table) {
  table_.PlayerMoney.setAccessibleName("Crédito");
  table_.PlayerHand.setAccessibleName("Mano");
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

void TableAnnouncements::announceOutcome() {
  table_.cmd1.setAccessibleDescription(table_.PlayerHand.text() + ". Crédito: " + table_.PlayerMoney.text());
}

void TableAnnouncements::clearOutcome() { table_.cmd1.setAccessibleDescription(""); }

}  // namespace naipera::ui
