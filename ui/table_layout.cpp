/*
 * Sets up the look of the table window. One function sizes and styles the window, creates the
 * pictures, lines, buttons and hidden fields that come in numbered rows, and returns them in a
 * TableArrays that owns them; controls made elsewhere come in by reference and only get their
 * start state. The other adds the menus and returns references to their entries. No click handler
 * is set here.
 */
#include "ui/table_layout.h"

#include <array>
#include <string>

#include "platform/application.h"
#include "ui/pictures.h"
#include "ui/table_form.h"

namespace naipera::ui {

using platform::Button;
using platform::Color;
using platform::Font;
using platform::Image;
using platform::Layer;
using platform::Rect;
using platform::TextField;

namespace {
// Left edges of the five card positions, 1200 units apart, shared by the cards, both change
// buttons and the Play fields. kBetLeft lies 240 to the left of these and kSuitLeft 720 to the
// right, as separate numbers, so moving a column means editing all three.
constexpr std::array<int, 5> kHandLeft{480, 1680, 2880, 4080, 5280};
constexpr std::array<int, 5> kBetLeft{240, 1440, 2640, 3840, 5040};
constexpr std::array<int, 5> kSuitLeft{1200, 2400, 3600, 4800, 6000};
constexpr Color kBlueFace{0, 0, 255};

std::unique_ptr<TextField> hiddenField(platform::Form& form, std::string name, Rect place, std::string text) {
  auto f = std::make_unique<TextField>(form, std::move(name), place, std::move(text));
  f->setVisible(false);
  f->setLocked(true);
  return f;
}
}  // namespace

TableArrays buildTableLayout(platform::Form& table, const LaidOutControls& named) {
  platform::Application& app = table.app();
  table.setCaption(TableForm::kTitle);
  table.setClientSize(TableForm::kClientWidth, TableForm::kClientHeight);
  table.setBackColor(platform::kWindowBlue);
  table.setStyle({.border = platform::BorderStyle::Fixed, .controlBox = true, .minButton = true, .maxButton = false,
                  .showInTaskbar = true, .centred = true});
  table.setIcon(programIcon(app));

  TableArrays a;
  auto background = [&](const char* name, Rect place, const platform::PictureHandle& texture) {
    auto image = std::make_unique<Image>(table, name, place, Layer::Background);
    image->setStretch(true);
    image->setPicture(texture);
    a.backgrounds.push_back(std::move(image));
  };
  const auto wood = woodTexture(app);
  // Neighbouring pictures overlap by 15 units: Image2 ends at 3135 and Image3 starts at 3120. The
  // lines below run along these seams, so a changed edge needs its line moved too.
  background("Image2", {0, 0, 8175, 3135}, wood);
  background("Image3", {0, 3120, 8175, 855}, wood);
  background("Image4", {0, 3960, 2415, 2415}, wood);
  background("Image5", {5880, 3960, 2295, 2415}, wood);
  background("Image6", {2400, 3960, 3495, 2415}, greyTexture(app));

  a.lines.push_back(std::make_unique<platform::Line>(table, "Line1", 0, 3120, 8160, 3120, 3));
  a.lines.push_back(std::make_unique<platform::Line>(table, "Line2", 0, 3960, 8160, 3960, 3));
  a.lines.push_back(std::make_unique<platform::Line>(table, "Line3", 2400, 3960, 2400, 6360, 3));
  a.lines.push_back(std::make_unique<platform::Line>(table, "Line4", 5880, 3960, 5880, 6360, 3));

  for (int i = 0; i <= 10; ++i) {
    // Slot 0 sits where the deck pictures do, outside the hand. Slots 6 to 10 fall on the columns
    // of 1 to 5: i = 7 gives (7 - 1) % 5 = 1, left edge 1680, the same as i = 2.
    const Rect place = (i >= 1) ? Rect{kHandLeft[static_cast<std::size_t>((i - 1) % 5)], 480, kCardWidth, kCardHeight}
                                : Rect{6360, 360, kCardWidth, kCardHeight};
    auto slot = std::make_unique<Image>(table, "Player(" + std::to_string(i) + ")", place);
    slot->setStretch(true);
    slot->setVisible(i >= 1 && i <= 5);
    a.player.push_back(std::move(slot));
  }
  for (int k = 0; k <= 52; ++k) {
    auto face = std::make_unique<Image>(table, "Deck1(" + std::to_string(k) + ")", Rect{6360, 360, kCardWidth, kCardHeight});
    face->setVisible(false);
    // Index 0 gets no picture, which keeps deck1[k] equal to card number k for 1 to 52.
    if (k >= 1) face->setPicture(cardFace(app, k));
    a.deck1.push_back(std::move(face));
  }
  named.imgAnim.setVisible(false);
  const std::array<Rect, 5> framePlaces{Rect{4800, 5280, 3450, 2220}, Rect{4440, 4920, 3450, 2220},
                                        Rect{4320, 4440, 3450, 2220}, Rect{2400, 4080, 3450, 2220},
                                        Rect{4800, 5040, 3450, 2220}};
  for (int i = 0; i < 5; ++i) {
    auto frame = std::make_unique<Image>(table, "Image1(" + std::to_string(i) + ")", framePlaces[static_cast<std::size_t>(i)]);
    frame->setStretch(true);
    frame->setVisible(false);
    frame->setPicture(coinFrame(app, i));
    a.image1.push_back(std::move(frame));
  }

  for (int n = 1; n <= 5; ++n) {
    // Names count from 1 but these vectors from 0: Bet3 is bet[2], whereas Player(3) above is
    // player[3], because its row has a slot 0.
    const auto x = static_cast<std::size_t>(n - 1);
    a.bet.push_back(std::make_unique<Button>(table, "Bet" + std::to_string(n), Rect{kBetLeft[x], 3360, 615, 375},
                                             std::to_string(n)));
    auto change = std::make_unique<Button>(table, "Change" + std::to_string(n), Rect{kHandLeft[x], 2040, 1095, 375}, "Cambiar");
    change->setEnabled(false);
    // Has the same place as the plain button and starts hidden, so at first only the plain one
    // shows.
    auto blue = std::make_unique<Button>(table, "NewChange" + std::to_string(n), Rect{kHandLeft[x], 2040, 1095, 375}, "Cambiar");
    blue->setColors(std::nullopt, kBlueFace);
    blue->setVisible(false);
    // The plain button marks, the blue one unmarks: to a player they are one
    // card button whose mark comes and goes.
    blue->pairWith(*change);
    // The pairing has to come before these moves, which leave both local pointers empty. The
    // buttons keep their heap addresses, so references to them stay valid.
    a.change.push_back(std::move(change));
    a.newChange.push_back(std::move(blue));
    a.play.push_back(hiddenField(table, "Play" + std::to_string(n), {kHandLeft[x], 120, 585, 285}, "0"));
    a.suit.push_back(hiddenField(table, "Player" + std::to_string(n) + "Suit", {kSuitLeft[x], 120, 225, 285}, "0"));
  }
  named.cmd2.setEnabled(false);

  named.PlayerMoney.setLocked(true);
  named.PlayerMoney.setFont(Font{"MS Sans Serif", 18, true});
  named.PlayerHand.setLocked(true);
  named.PlayerHand.setFont(Font{"MS Sans Serif", 9.75, true});
  // These exist already as named controls, so they are given here the hidden and locked state that
  // hiddenField gives to new ones.
  for (TextField* f : {&named.PlayTotal, &named.PlayTotal2, &named.TextBet}) {
    f->setVisible(false);
    f->setLocked(true);
  }
  // The gesture counter lies below the client area in the window's colours:
  // out of sight, yet able to take the focus.
  named.Easter.setBorder(false);
  named.Easter.setColors(platform::kWindowBlue, platform::kWindowBlue);
  named.Easter.setConcealed(true);
  return a;
}

TableMenus buildTableMenus(platform::Form& table) {
  // Each menu and entry opens with a letter of its caption; F1 opens the
  // rules and Ctrl+Q ends the game, as desktop programs do.
  auto& game = table.addMenu("Game", "Juego").setMnemonic('J');
  auto& newGame = game.add("NewGame", "Juego Nuevo", platform::Shortcut::F2).setMnemonic('N');
  auto& exit = game.add("Exit", "Salir", platform::Shortcut::CtrlX).addShortcut(platform::Shortcut::CtrlQ).setMnemonic('S');
  auto& music = table.addMenu("Music", "Música").setMnemonic('M');
  auto& backSound = music.add("BackSound", "Music de Fondo").setMnemonic('F');
  backSound.setChecked(true);
  auto& help = table.addMenu("Help", "Ayuda").setMnemonic('A');
  // Mind the names: Reglasz is the entry captioned Reglas, while the member called Rules is the
  // one captioned Ganacias.
  auto& rulesPages = help.add("Reglasz", "Reglas", platform::Shortcut::F1).setMnemonic('R');
  auto& payTable = help.add("Rules", "Ganacias").setMnemonic('G');
  auto& thanks = help.add("Thanx", "Agradecimientos").setMnemonic('d');
  auto& about = help.add("About", "Acerca de").setMnemonic('A');
  // The trainer, apart from the items above.
  help.addSeparator();
  auto& advice = help.add("Advice", "Consejo", platform::Shortcut::F3);
  // Starts off; Trainer::followDrawState switches it on while a hand waits for its draw.
  advice.setEnabled(false);
  auto& warn = help.add("WarnMistakes", "Avisar de errores");
  warn.setCheckable(true);
  auto& statistics = help.add("Statistics", "Estadísticas");
  auto& strategy = help.add("Strategy", "Estrategia");
  auto& analysis = help.add("Analysis", "Análisis");
  // The members are references of one type bound by position, so swapping two here still compiles
  // but ties a name to the wrong entry. Keep the order of TableMenus.
  return {game,  newGame, exit, music, backSound, help,       rulesPages, payTable,
          thanks, about,  advice, warn, statistics, strategy,  analysis};
}

}  // namespace naipera::ui
