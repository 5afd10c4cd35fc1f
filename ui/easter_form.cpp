#include "ui/easter_form.h"

namespace naipera::ui {

CheatForm::CheatForm(platform::Application& app, CheatReach reach)
    : Form(app, "EasterForm"),
      // The runs of blanks put the maker's name and "EasterEgg" on two lines.
      Label1(*this, "Label1", {0, 0, 4695, 735}, "       Corvisto games design                       EasterEgg"),
      Label2(*this, "Label2", {120, 1080, 4335, 255}, "     Escribe el truco que deseas realizar:"),
      TxtEaster(*this, "TxtEaster", {600, 1680, 3375, 375}),
      Command1(*this, "Command1", {840, 2280, 1095, 495}, "Aceptar"),
      Command2(*this, "Command2", {2760, 2280, 1095, 495}, "Cancelar"),
      reach_(std::move(reach)) {
  setCaption("Form5");
  setClientSize(4680, 3195);
  setBackColor({183, 195, 239});
  setStyle({.border = platform::BorderStyle::None, .controlBox = false, .minButton = false, .maxButton = false,
            .showInTaskbar = false, .centred = true});

  Label1.setColors(std::nullopt, platform::kWindowBlue);
  Label1.setFont({.points = 13.5});
  Label2.setFont({.points = 9.75});
  Command1.setFont({.points = 8.25});
  Command2.setFont({.points = 8.25});

  // Enter checks the word, Escape cancels.
  setDefaultButton(&Command1);
  setCancelButton(&Command2);
  Command1.onClick = [this] { checkWord(); };
  Command2.onClick = [this] { cancel(); };
}

void CheatForm::checkWord() {
  const std::optional<CheatedTable> table = reach_.table();
  const std::string word = TxtEaster.text();
  if (word == kCreditWord) {
    if (table) table->PlayerMoney.setText(kCheatCredit);
    // Discarded, so that the next opening starts with an empty word field.
    hide();
    unload();
    if (table) {
      table->Easter.setText("0");
      table->PlayerHand.setFocus();
    }
  } else if (word == kPortraitWord) {
    hide();  // keeps the word until the portrait closes
    reach_.showPortrait();
    if (table) table->Easter.setText("0");
  }
  // Any other word: the dialog stays, and the table's watcher keeps bringing it back.
}

void CheatForm::cancel() {
  unload();
  if (const std::optional<CheatedTable> table = reach_.table()) {
    table->Easter.setText("0");
    table->PlayerHand.setFocus();
  }
}

}  // namespace naipera::ui
