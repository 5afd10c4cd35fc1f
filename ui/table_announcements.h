#pragma once
// What the table window tells a screen reader beyond its captions: the
// names of the credit and description fields, the card each slot shows,
// what each card's "Cambiar" buttons stand for, and the outcome of a draw.

namespace naipera::platform {
class Image;
}

namespace naipera::ui {

class TableForm;

class TableAnnouncements {
 public:
  // Names the credit and the hand's description.
  explicit TableAnnouncements(TableForm& table);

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
  TableForm& table_;
};

}  // namespace naipera::ui
