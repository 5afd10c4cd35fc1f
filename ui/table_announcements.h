#pragma once
// What the table window tells a screen reader beyond its captions: the
// names of the credit and description fields, the card each slot shows,
// what each card's "Cambiar" buttons stand for, and the outcome of a draw.

#include <array>

#include "platform/control.h"
#include "platform/form.h"

namespace naipera::ui {

class TableAnnouncements {
 public:
  // The part of the table that it tells of: the window, the credit and the
  // hand's description, "Aceptar" and "Repartir", the ten card slots
  // (Player 1..10) and each card's plain and blue "Cambiar".
  struct Table {
    platform::Form& window;
    platform::TextField& credit;
    platform::TextField& hand;
    platform::Button& accept;
    platform::Button& deal;
    std::array<platform::Image*, 10> cardSlots;
    std::array<platform::Button*, 5> mark;
    std::array<platform::Button*, 5> unmark;
    platform::Image& slot(int i) const { return *cardSlots.at(static_cast<std::size_t>(i - 1)); }
  };

  // Names the credit and the hand's description.
  explicit TableAnnouncements(const Table& table);

  // A bet has been placed: "Repartir", which takes the focus, tells the credit left.
  void betPlaced();
  // A slot has been dealt this card.
  void cardDealt(platform::Image& slot, int card);
  // Each card's two "Cambiar" buttons name the card and tell whether it is marked.
  void describeCardButtons();
  // "Aceptar", which takes the focus after a draw, carries the cards drawn,
  // the hand and the new credit, so that a screen reader tells them without
  // the player moving.
  void announceOutcome();
  void clearOutcome();
  // Marks changed with no click on a card ("Consejo", a fifth mark refused):
  // the screen reader is told which cards are marked now.
  void announceMarks();

 private:
  Table table_;
};

}  // namespace naipera::ui
