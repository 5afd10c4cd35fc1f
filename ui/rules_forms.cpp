/*
 * Builds the rules windows: a start window with fanned aces and a link, and pages laid out by one
 * constructor from the table in rulesPages(). A page turns each row of data into five overlapping
 * cards and one label, then adds any closing text, the separators and the button handlers. Those
 * buttons only call the functions passed in, so the caller decides which window comes next and
 * whether the page is hidden or unloaded.
 */
#include "ui/rules_forms.h"

#include "core/cards.h"
#include "ui/pictures.h"

namespace naipera::ui {

namespace {

// Rows are 1800 apart and a card is 1440 tall, which leaves 360 between rows for a separator.
// Three tops allow three rows at most.
constexpr std::array<int, 3> kRowTop{120, 1920, 3720};
// Each step of 240 is the strip of a card left visible by the next one; the fifth ends at 1080 +
// 1065 = 2145, clear of the label at 2520.
constexpr std::array<int, 5> kCardLeft{120, 360, 600, 840, 1080};

// Every rules window has the window colour, is centred and stays out of the taskbar.
void frame(platform::Form& form, const std::string& caption, int width, int height, platform::FormStyle style) {
  form.setCaption(caption);
  form.setClientSize(width, height);
  form.setBackColor(platform::kWindowBlue);
  // style is a copy, so these two override the caller's values without touching the shared page
  // data.
  style.showInTaskbar = false;
  style.centred = true;
  form.setStyle(style);
}

}  // namespace

RulesStartForm::RulesStartForm(platform::Application& app, platform::FormSlotBase& firstPage,
                               platform::FormSlotBase& table)
    : Form(app, "GameRules"),
      Label2(*this, "Label2", {2640, 960, 4335, 495}, "Reglas y Valores de las cartas"),
      Command1(*this, "Command1", {5760, 2400, 1215, 495}, "Salir") {
  frame(*this, "Reglas y Ayuda", 7200, 2970,
        {.border = platform::BorderStyle::Fixed, .controlBox = true, .minButton = false, .maxButton = false});
  setIcon(rulesIcon(app));

  // Fanned: each ace lies on the one before it.
  for (int suit = 1; suit <= 4; ++suit) {
    // The shift is 240 across and half that down: suit 4 has offset 720 and lands at 840, 480.
    const int offset = (suit - 1) * 240;
    auto ace = std::make_unique<platform::Image>(*this, "Image" + std::to_string(suit),
                                                 platform::Rect{120 + offset, 120 + offset / 2, kCardWidth, kCardHeight});
    ace->setPicture(cardFace(app, core::cardIndexOf(1, suit)));
    ace->setStretch(true);
    aces_.push_back(std::move(ace));
  }
  Label2.setFont({.points = 13.5, .underline = true});
  Label2.setColors(kLinkBlue, platform::kWindowBlue);
  Label2.setMousePointer(linkPointer(app));
  Command1.setFont({.points = 9.75});

  onLoad = [this] { show(); };
  // Hidden, not unloaded, so that this same window can come back when the pages are left.
  Label2.onClick = [this, &firstPage] {
    hide();
    firstPage.show();
  };
  // Enter and Escape both close the window, as its button does.
  setDefaultButton(&Command1);
  setCancelButton(&Command1);
  Command1.onClick = [this, &table] {
    unload();
    table.show();
  };
}

// Built once, on the first call, and kept for the rest of the run, so references to a page stay
// valid. A page's position counts, since the slots pick their page by index.
const std::array<RulesPage, 4>& rulesPages() {
  using platform::BorderStyle;
  static const platform::FormStyle kFixed{.border = BorderStyle::Fixed, .controlBox = false};
  static const platform::FormStyle kSizable{.border = BorderStyle::Sizable, .controlBox = false};
  static const std::array<RulesPage, 4> pages{{
      {"GameRules2", 6855, 6120, kFixed, 1680,
       {{"Escalera Real:", 83, "Vence a todas las escaleras.", 7, "1 en 650,000.",
         {{{1, 1}, {13, 1}, {12, 1}, {11, 1}, {10, 1}}}},
        {"Escalera de Color:", 76, "Solo es vencida por la escalera real.", 44, "1 en 65,000.",
         {{{6, 2}, {7, 2}, {8, 2}, {9, 2}, {10, 2}}}},
        {"Poker:", 96, "El Poker de ases vence a los demás poker.", 31, "1 en 4,000.",
         {{{11, 1}, {11, 2}, {11, 3}, {11, 4}, {2, 3}}}}},
       nullptr, "Avanzar"},
      {"GameRules1a", 6825, 6090, kSizable, 1800,
       {{"Full:", 100, "La mano con las tres cartas mayores gana.", 30, "1 en 700.",
         {{{10, 1}, {10, 3}, {10, 4}, {5, 2}, {5, 4}}}},
        {"Color:", 97, "Del mismo palo, diferentes valores.", 41, "1 en 500.",
         {{{5, 1}, {7, 1}, {1, 1}, {11, 1}, {3, 1}}}},
        {"Escalera Sucia:", 81, "Gana quien sume mas puntos.", 5, "1 en 250.",
         {{{7, 1}, {8, 2}, {9, 4}, {10, 3}, {11, 3}}}}},
       nullptr, "Avanzar"},
      {"GameRules1b", 6825, 6090, kSizable, 1800,
       {{"Trio:", 99, "Gana el que tenga las 3 cartas mayores.", 39, "1 en 50.",
         {{{1, 1}, {1, 2}, {1, 4}, {5, 4}, {8, 2}}}},
        {"Dos Pares:", 88, "Gana el que tenga los pares mayores.", 37, "1 en 20.",
         {{{12, 2}, {12, 3}, {10, 3}, {10, 4}, {9, 3}}}},
        {"Un Par:", 94, "Gana el par mayor.", 75, "1 en 2 1/3.", {{{5, 2}, {5, 4}, {8, 4}, {11, 1}, {7, 3}}}}},
       nullptr, "Avanzar"},
      {"GameRules1c", 6825, 6090, kSizable, 1800,
       {{"Nada:", 96, "Vence quien sume mas puntos.", 0, nullptr, {{{1, 1}, {12, 3}, {13, 3}, {8, 1}, {4, 2}}}}},
       "El jugador primero debará realizar su apuesta. Luego le serán entregadas 5 cartas. Sólo podrán ser "
       "cambiadas 5 por juego. Las ganancias dependen de la apuesta y de la mano que posea.",
       "Fin"},
  }};
  return pages;
}

std::string rowCaption(const RulesRow& row) {
  // For "Un Par:" the heading's 7 characters and 94 blanks put the sentence at offset 101.
  std::string caption = row.heading + std::string(static_cast<std::size_t>(row.blanksAfterHeading), ' ') +
                        row.sentence;
  // A row without odds ends at its sentence; appending a null pointer to a string would be
  // undefined.
  if (row.odds) caption += std::string(static_cast<std::size_t>(row.blanksAfterSentence), ' ') + row.odds;
  return caption;
}

RulesPageForm::RulesPageForm(platform::Application& app, const RulesPage& page,
                             std::function<void(RulesPageForm&)> back, std::function<void(RulesPageForm&)> forward)
    : Form(app, page.window),
      Retroceder(*this, "Command1", {120, 5520, 1215, 495}, "Retroceder"),
      Avanzar(*this, "Command2", {5520, 5520, 1215, 495}, page.forwardCaption) {
  frame(*this, "Reglas y Valores de las cartas", page.clientWidth, page.clientHeight, page.style);

  for (std::size_t r = 0; r < page.rows.size(); ++r) {
    const RulesRow& row = page.rows[r];
    const int top = kRowTop[r];
    // Left to right, each card on the one before it: the fifth shows whole.
    for (std::size_t c = 0; c < row.cards.size(); ++c) {
      // card() and rowLabel() find controls by position, so the loops must add them row by row,
      // left to right: the first card of row 2 is Card6, at index 5.
      auto image = std::make_unique<platform::Image>(*this, "Card" + std::to_string(r * 5 + c + 1),
                                                     platform::Rect{kCardLeft[c], top, kCardWidth, kCardHeight});
      image->setPicture(cardFace(app, core::cardIndexOf(row.cards[c].rank, row.cards[c].suit)));
      image->setStretch(true);
      cards_.push_back(std::move(image));
    }
    auto label = std::make_unique<platform::Label>(*this, "Label" + std::to_string(r + 1),
                                                   platform::Rect{2520, top, 3975, 1455}, rowCaption(row));
    // Where the runs of blanks wrap depends on this font and the label's width of 3975, so a
    // change to either may call for new counts in the table.
    label->setFont({.points = 12});
    label->setColors(std::nullopt, platform::kWindowBlue);
    rowLabels_.push_back(std::move(label));
  }
  if (page.closingText) {
    // The top of 1920 is that of a second row, so closing text fits only a page with a single row.
    closing_ = std::make_unique<platform::Label>(*this, "Label4", platform::Rect{120, 1920, 6495, 3255},
                                                 std::string(142, ' ') + page.closingText);
    closing_->setFont({.points = 13.5});
    closing_->setColors(std::nullopt, platform::kWindowBlue);
  }

  // One line goes below the first row, one at 3600 between rows 2 and 3, and one at 5400 above the
  // buttons. A page with one row skips the middle one, so the last page gets 1800 and 5400.
  std::vector<int> separators{page.firstSeparatorY};
  if (page.rows.size() > 1) separators.push_back(3600);
  separators.push_back(5400);
  for (int y : separators) {
    lines_.push_back(std::make_unique<platform::Line>(*this, "Line" + std::to_string(lines_.size() + 1), 0, y,
                                                      page.clientWidth, y, 2));
  }

  Retroceder.setFont({.points = 8.25});
  Avanzar.setFont({.points = 8.25});
  onLoad = [this] { show(); };
  // Enter goes on, Escape goes back: the way out of a page that has no close box.
  setDefaultButton(&Avanzar);
  setCancelButton(&Retroceder);
  // Each handler passes this page along, since the functions were made before the page existed.
  Retroceder.onClick = [this, back = std::move(back)] { back(*this); };
  Avanzar.onClick = [this, forward = std::move(forward)] { forward(*this); };
}

}  // namespace naipera::ui
