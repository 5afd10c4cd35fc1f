#include "ui/table_form.h"

#include <stdexcept>

#include "core/cards.h"
#include "core/game_statistics.h"
#include "core/hand_evaluation.h"
#include "core/payout.h"
#include "core/number_text.h"
#include "platform/application.h"
#include "ui/pictures.h"
#include "ui/spanish_text.h"

namespace naipera::ui {

using platform::Button;
using platform::Color;
using platform::Font;
using platform::Image;
using platform::Layer;
using platform::Rect;
using platform::TextField;

namespace {
constexpr std::array<int, 5> kHandLeft{480, 1680, 2880, 4080, 5280};
constexpr std::array<int, 5> kBetLeft{240, 1440, 2640, 3840, 5040};
constexpr std::array<int, 5> kSuitLeft{1200, 2400, 3600, 4800, 6000};
constexpr Color kBlueFace{0, 0, 255};
constexpr int kKeyS = 83;
constexpr int kKeyP = 80;
constexpr int kShiftCtrl = 2;

std::unique_ptr<TextField> hiddenField(TableForm& form, std::string name, Rect place, std::string text) {
  auto f = std::make_unique<TextField>(form, std::move(name), place, std::move(text));
  f->setVisible(false);
  f->setLocked(true);
  return f;
}
}  // namespace

TableForm::TableForm(platform::Application& app, TableServices services)
    : Form(app, "Form1"),
      cmd1(*this, "cmd1", {6720, 240, 1215, 495}, "Aceptar"),
      cmd2(*this, "cmd2", {6720, 840, 1215, 495}, "Repartir"),
      cmd3(*this, "cmd3", {6720, 1440, 1215, 495}, "Cambiar"),
      cmd4(*this, "cmd4", {6720, 2040, 1215, 495}, "Salir"),
      imgAnim(*this, "imgAnim", {2400, 4080, 3450, 2220}),
      PlayerMoney(*this, "PlayerMoney", {6120, 3240, 1815, 615}, "100"),
      PlayerHand(*this, "PlayerHand", {480, 2520, 5895, 375}),
      PlayTotal(*this, "PlayTotal", {6480, 2520, 975, 375}, "0"),
      PlayTotal2(*this, "PlayTotal2", {7080, 2640, 975, 375}, "0"),
      TextBet(*this, "TextBet", {840, 3360, 615, 375}, "0"),
      Easter(*this, "Easter", {-600, 6360, 735, 375}),
      Timer1(*this, "Timer1", 1, false),
      timermoney(*this, "timermoney", 1, false),
      EasterTimer(*this, "EasterTimer", 100, true),
      tmrSound(*this, "tmrSound", 1, false),
      tmrSound2(*this, "tmrSound2", 1, false),
      tmrSoundEnd(*this, "tmrSoundEnd", 500, false),
      tmrSoundEnd2(*this, "tmrSoundEnd2", 500, false),
      tmrAnim(*this, "tmrAnim", 1, false),
      tmrAnimend(*this, "tmrAnimend", 1200, false),
      services_(std::move(services)),
      random_(services_.clock) {
  buildLayout();
  connectHandlers();
}

TableForm::~TableForm() = default;

void TableForm::buildLayout() {
  setCaption(kTitle);
  setClientSize(kClientWidth, kClientHeight);
  setBackColor(platform::kWindowBlue);
  setStyle({.border = platform::BorderStyle::Fixed, .controlBox = true, .minButton = true, .maxButton = false,
            .showInTaskbar = true, .centred = true});
  setIcon(programIcon(app()));

  auto background = [&](const char* name, Rect place, const platform::PictureHandle& texture) {
    auto image = std::make_unique<Image>(*this, name, place, Layer::Background);
    image->setStretch(true);
    image->setPicture(texture);
    backgrounds_.push_back(std::move(image));
  };
  const auto wood = woodTexture(app());
  background("Image2", {0, 0, 8175, 3135}, wood);
  background("Image3", {0, 3120, 8175, 855}, wood);
  background("Image4", {0, 3960, 2415, 2415}, wood);
  background("Image5", {5880, 3960, 2295, 2415}, wood);
  background("Image6", {2400, 3960, 3495, 2415}, greyTexture(app()));

  lines_.push_back(std::make_unique<platform::Line>(*this, "Line1", 0, 3120, 8160, 3120, 3));
  lines_.push_back(std::make_unique<platform::Line>(*this, "Line2", 0, 3960, 8160, 3960, 3));
  lines_.push_back(std::make_unique<platform::Line>(*this, "Line3", 2400, 3960, 2400, 6360, 3));
  lines_.push_back(std::make_unique<platform::Line>(*this, "Line4", 5880, 3960, 5880, 6360, 3));

  for (int i = 0; i <= 10; ++i) {
    const Rect place = (i >= 1) ? Rect{kHandLeft[static_cast<std::size_t>((i - 1) % 5)], 480, kCardWidth, kCardHeight}
                                : Rect{6360, 360, kCardWidth, kCardHeight};
    auto slot = std::make_unique<Image>(*this, "Player(" + std::to_string(i) + ")", place);
    slot->setStretch(true);
    slot->setVisible(i >= 1 && i <= 5);
    player_.push_back(std::move(slot));
  }
  for (int k = 0; k <= 52; ++k) {
    auto face = std::make_unique<Image>(*this, "Deck1(" + std::to_string(k) + ")", Rect{6360, 360, kCardWidth, kCardHeight});
    face->setVisible(false);
    if (k >= 1) face->setPicture(cardFace(app(), k));
    deck1_.push_back(std::move(face));
  }
  imgAnim.setVisible(false);
  const std::array<Rect, 5> framePlaces{Rect{4800, 5280, 3450, 2220}, Rect{4440, 4920, 3450, 2220},
                                        Rect{4320, 4440, 3450, 2220}, Rect{2400, 4080, 3450, 2220},
                                        Rect{4800, 5040, 3450, 2220}};
  for (int i = 0; i < 5; ++i) {
    auto frame = std::make_unique<Image>(*this, "Image1(" + std::to_string(i) + ")", framePlaces[static_cast<std::size_t>(i)]);
    frame->setStretch(true);
    frame->setVisible(false);
    frame->setPicture(coinFrame(app(), i));
    image1_.push_back(std::move(frame));
  }

  for (int n = 1; n <= 5; ++n) {
    const auto x = static_cast<std::size_t>(n - 1);
    bet_.push_back(std::make_unique<Button>(*this, "Bet" + std::to_string(n), Rect{kBetLeft[x], 3360, 615, 375},
                                            std::to_string(n)));
    auto change = std::make_unique<Button>(*this, "Change" + std::to_string(n), Rect{kHandLeft[x], 2040, 1095, 375}, "Cambiar");
    change->setEnabled(false);
    change_.push_back(std::move(change));
    auto blue = std::make_unique<Button>(*this, "NewChange" + std::to_string(n), Rect{kHandLeft[x], 2040, 1095, 375}, "Cambiar");
    blue->setColors(std::nullopt, kBlueFace);
    blue->setVisible(false);
    newChange_.push_back(std::move(blue));
    play_.push_back(hiddenField(*this, "Play" + std::to_string(n), {kHandLeft[x], 120, 585, 285}, "0"));
    suit_.push_back(hiddenField(*this, "Player" + std::to_string(n) + "Suit", {kSuitLeft[x], 120, 225, 285}, "0"));
  }
  cmd2.setEnabled(false);

  PlayerMoney.setLocked(true);
  PlayerMoney.setFont(Font{"MS Sans Serif", 18, true});
  PlayerMoney.setAccessibleName("Crédito");
  PlayerHand.setLocked(true);
  PlayerHand.setFont(Font{"MS Sans Serif", 9.75, true});
  PlayerHand.setAccessibleName("Mano");
  for (TextField* f : {&PlayTotal, &PlayTotal2, &TextBet}) {
    f->setVisible(false);
    f->setLocked(true);
  }
  // The gesture counter lies below the client area in the window's colours:
  // out of sight, yet able to take the focus.
  Easter.setBorder(false);
  Easter.setColors(platform::kWindowBlue, platform::kWindowBlue);
  Easter.setConcealed(true);

  // Each menu and entry opens with a letter of its caption; F1 opens the
  // rules and Ctrl+Q ends the game, as desktop programs do.
  auto& game = addMenu("Game", "Juego").setMnemonic('J');
  game.add("NewGame", "Juego Nuevo", platform::Shortcut::F2).setMnemonic('N');
  game.add("Exit", "Salir", platform::Shortcut::CtrlX).addShortcut(platform::Shortcut::CtrlQ).setMnemonic('S');
  auto& music = addMenu("Music", "Música").setMnemonic('M');
  auto& backSound = music.add("BackSound", "Music de Fondo").setMnemonic('F');
  backSound.setChecked(true);
  auto& help = addMenu("Help", "Ayuda").setMnemonic('A');
  help.add("Reglasz", "Reglas", platform::Shortcut::F1).setMnemonic('R');
  help.add("Rules", "Ganacias").setMnemonic('G');
  help.add("Thanx", "Agradecimientos").setMnemonic('d');
  help.add("About", "Acerca de").setMnemonic('A');
  // The trainer, apart from the items above.
  help.addSeparator();
  help.add("Advice", "Consejo", platform::Shortcut::F3).setEnabled(false);
  help.add("WarnMistakes", "Avisar de errores").setCheckable(true);
  help.add("Statistics", "Estadísticas");
}

void TableForm::connectHandlers() {
  onLoad = [this] {
    StartHand();
    StartMusic();
    // The first key press bets; it never reaches "Salir".
    Bet(1).setFocus();
  };
  onQueryUnload = [this] { services_.stopMusic(); };
  onUnload = [this] { app().endProgram(); };

  for (int n = 1; n <= 5; ++n) {
    Bet(n).onClick = [this, n] { placeBet(n); };
    Change(n).onClick = [this, n] { mark(n); };
    NewChange(n).onClick = [this, n] { unmark(n); };
  }
  cmd2.onClick = [this] { deal(); };
  cmd3.onClick = [this] { draw(); };
  cmd1.onClick = [this] { nextHand(); };
  cmd4.onClick = [this] { closeTable(); };
  Timer1.onTick = [this] { resetMarks(); };
  timermoney.onTick = [this] { checkCredit(); };
  timermoney.readsOnly({&PlayerMoney});

  menuItem("NewGame").onClick = [this] { newGame(); };
  menuItem("Exit").onClick = [this] { closeTable(); };
  menuItem("BackSound").onClick = [this] {
    auto& item = menuItem("BackSound");
    item.setChecked(!item.checked());
    if (item.checked()) {
      StartMusic();
    } else {
      services_.stopMusic();
    }
  };
  menuItem("Reglasz").onClick = [this] { services_.showWindow("GameRules"); };
  menuItem("Rules").onClick = [this] { services_.showWindow("Form3"); };
  menuItem("Thanx").onClick = [this] { services_.showWindow("frmThanx"); };
  menuItem("About").onClick = [this] { services_.showWindow("Form2"); };
  menuItem("Advice").onClick = [this] { advise(); };
  menuItem("WarnMistakes").onClick = [this] {
    auto& item = menuItem("WarnMistakes");
    item.setChecked(!item.checked());
  };
  menuItem("Statistics").onClick = [this] { services_.showWindow("frmStats"); };

  tmrSound.onTick = [this] { playCoinSound("cointosspoker.wav", tmrSoundEnd); };
  tmrSound2.onTick = [this] { playCoinSound("cointosspoker2.wav", tmrSoundEnd2); };
  // Each end timer stops its sound and itself, so that every win, not only
  // the first of its kind, repeats its sound for the whole half second.
  tmrSoundEnd.onTick = [this] {
    tmrSound.setEnabled(false);
    tmrSoundEnd.setEnabled(false);
  };
  tmrSoundEnd2.onTick = [this] {
    tmrSound2.setEnabled(false);
    tmrSoundEnd2.setEnabled(false);
  };
  tmrAnim.onTick = [this] { showNextAnimationFrame(); };
  tmrAnimend.onTick = [this] { hideAnimation(); };
  tmrAnimend.readsOnly({&imgAnim}, {&tmrAnim});

  PlayerHand.onKeyDown = [this](int key, int shift) { descriptionKeyDown(key, shift); };
  Easter.onKeyDown = [this](int key, int shift) { counterKeyDown(key, shift); };
  EasterTimer.onTick = [this] { watchGesture(); };
  EasterTimer.readsOnly({&Easter});
}

platform::MenuItem& TableForm::menuItem(const std::string& name) {
  platform::MenuItem* item = findMenuItem(name);
  if (!item) throw std::logic_error("no menu item " + name);
  return *item;
}

// ---------------------------------------------------------------- procedures

void TableForm::StartHand() {
  show();
  app().doEvents();
  Shuffle();
  cmd1.setEnabled(false);
  cmd3.setEnabled(false);
  followDrawState();
}

void TableForm::Shuffle() { core::shuffleDeck(deck_, random_); }

void TableForm::DealCard() {
  const int card = core::takeNextCard(deck_);
  // takeNextCard has moved on: the slot is the deck position just dealt.
  Image& slot = Player(deck_.dealIndex - 1);
  slot.setPicture(Deck1(card).picture());
  slot.setAccessibleName(core::spanishCardName(card));
}

void TableForm::StartMusic() {
  aliasName_ = "BackMusic";
  services_.startMusic();
}

void TableForm::IdentifyHand() {
  for (int i = 1; i <= 5; ++i) identifyCard(Player(i).visible() ? i : i + 5, i);
}

void TableForm::identifyCard(int slot, int position) {
  const int k = cardShownIn(slot);
  if (k == 0) return;
  Play(position).setText(core::textFromNumber(core::cardRank(k)));
  PlayerSuit(position).setText(core::textFromNumber(core::cardSuit(k)));
}

int TableForm::cardShownIn(int slot) {
  const platform::PictureHandle& shown = Player(slot).picture();
  for (int k = 1; k <= 52; ++k) {
    if (shown && shown == Deck1(k).picture()) return k;
  }
  return 0;
}

// ------------------------------------------------------------------ handlers

void TableForm::placeBet(int amount) {
  PlayerMoney.setText(core::textFromNumber(core::saturatingAdd(core::numberFromText(PlayerMoney.text()), -amount)));
  TextBet.setText(core::textFromNumber(core::saturatingAdd(core::numberFromText(TextBet.text()), amount)));
  cmd2.setEnabled(true);
  for (int n = 1; n <= 5; ++n) Bet(n).setEnabled(false);
  cmd2.setFocus();
}

void TableForm::deal() {
  for (int i = 1; i <= 5; ++i) {
    Player(i).setVisible(true);
    Player(i).setBorderStyle(0);
  }
  for (int i = 1; i <= 5; ++i) {
    NewChange(i).setVisible(false);
    Change(i).setVisible(true);
    Change(i).setEnabled(true);
  }
  cmd2.setEnabled(false);
  cmd3.setEnabled(true);
  for (int n = 0; n < 10; ++n) DealCard();
  followDrawState();
  describeCardButtons();
  Change(1).setFocus();
}

void TableForm::mark(int position) {
  const bool focused = Change(position).hasFocus();
  Player(position).setBorderStyle(1);
  Change(position).setVisible(false);
  NewChange(position).setVisible(true);
  describeCardButtons();
  // The button that takes the place of the pressed one takes its focus too.
  if (focused) NewChange(position).setFocus();
}

void TableForm::unmark(int position) {
  const bool focused = NewChange(position).hasFocus();
  Change(position).setVisible(true);
  NewChange(position).setVisible(false);
  Player(position).setBorderStyle(0);
  describeCardButtons();
  if (focused) Change(position).setFocus();
}

void TableForm::describeCardButtons() {
  for (int i = 1; i <= 5; ++i) {
    const Image* shown = Player(i).visible() ? &Player(i) : Player(i + 5).visible() ? &Player(i + 5) : nullptr;
    const std::string name =
        shown && shown->picture() ? "Cambiar " + shown->accessibleName() : std::string("Cambiar");
    // Marked is what the card's border says, whichever of the two buttons shows.
    const bool marked = Player(i).visible() && Player(i).borderStyle() == 1;
    for (Button* button : {&Change(i), &NewChange(i)}) {
      button->setAccessibleName(name);
      button->setToggleState(marked);
    }
  }
}

void TableForm::draw() {
  bool allMarked = true;
  for (int i = 1; i <= 5; ++i) allMarked = allMarked && Player(i).borderStyle() == 1;
  if (allMarked) {
    app().messageBox(this, "Sólo 4 cartas por juego", kTitle);
    Timer1.setEnabled(true);
    return;
  }
  // The hand as dealt and the cards changed, for the statistics and the warning.
  std::array<int, 5> dealt{};
  core::ChangeMask changed = 0;
  for (int i = 1; i <= 5; ++i) {
    dealt[static_cast<std::size_t>(i - 1)] = cardShownIn(i);
    if (Player(i).borderStyle() == 1) changed |= 1u << (i - 1);
  }
  for (int i = 1; i <= 5; ++i) {
    NewChange(i).setVisible(false);
    Change(i).setVisible(true);
    Change(i).setEnabled(false);
  }
  for (int i = 1; i <= 5; ++i) {
    if (Player(i).borderStyle() == 1) {
      Player(i).setVisible(false);
      Player(i + 5).setVisible(true);
    }
  }
  IdentifyHand();
  core::RunEvaluationChain(*this);
  cmd2.setEnabled(false);
  cmd3.setEnabled(false);
  cmd1.setEnabled(true);
  followDrawState();
  const std::int64_t creditBefore = core::numberFromText(PlayerMoney.text());
  core::PayByBetText(*this, *this);
  const std::int64_t creditAfter = core::numberFromText(PlayerMoney.text());
  services_.handPlayed({static_cast<int>(core::numberFromText(TextBet.text())), creditAfter - creditBefore,
                        core::outcomeOfCategory(core::numberFromText(PlayTotal.text()), core::numberFromText(PlayTotal2.text())),
                        creditAfter});
  describeCardButtons();
  // The focus goes to "Aceptar", which carries the outcome, so that a screen
  // reader tells the hand and the new credit without the player moving.
  cmd1.setAccessibleDescription(PlayerHand.text() + ". Crédito: " + PlayerMoney.text());
  cmd1.setFocus();
  if (menuItem("WarnMistakes").checked()) warnOfMistake(dealt, changed);
}

void TableForm::resetMarks() {
  Timer1.setEnabled(false);
  for (int i = 1; i <= 5; ++i) Player(i).setBorderStyle(0);
  for (int i = 1; i <= 5; ++i) {
    Player(i).setVisible(true);
    Player(i + 5).setVisible(false);
    Change(i).setEnabled(true);
  }
  describeCardButtons();
}

void TableForm::nextHand() {
  for (int i = 1; i <= 10; ++i) Player(i).setVisible(false);
  StartHand();
  PlayerHand.setText("");
  for (int n = 1; n <= 5; ++n) Bet(n).setEnabled(true);
  TextBet.setText("0");
  tmrAnimend.setEnabled(false);
  timermoney.setEnabled(true);
  describeCardButtons();
  cmd1.setAccessibleDescription("");
  Bet(1).setFocus();
}

void TableForm::checkCredit() {
  if (core::numberFromText(PlayerMoney.text()) >= 0) return;
  app().messageBox(this, "Lo siento, ya no tienes credito", kTitle);
  cmd2.setEnabled(false);
  cmd3.setEnabled(false);
  for (int n = 1; n <= 5; ++n) Bet(n).setEnabled(false);
  timermoney.setEnabled(false);
  followDrawState();
  // Only "Salir" is left enabled; the focus rests on the credit instead.
  PlayerMoney.setFocus();
}

void TableForm::newGame() {
  // The window-load steps again, then a fresh game in the betting state
  // whatever state the hand was in, so that play can always go on.
  StartHand();
  StartMusic();
  PlayerMoney.setText("100");
  for (int i = 1; i <= 10; ++i) Player(i).setVisible(false);
  for (int i = 1; i <= 5; ++i) {
    Player(i).setBorderStyle(0);
    NewChange(i).setVisible(false);
    Change(i).setVisible(true);
    Change(i).setEnabled(false);
  }
  PlayerHand.setText("");
  TextBet.setText("0");
  for (int n = 1; n <= 5; ++n) Bet(n).setEnabled(true);
  cmd2.setEnabled(false);
  Timer1.setEnabled(false);
  timermoney.setEnabled(false);
  describeCardButtons();
  cmd1.setAccessibleDescription("");
  Bet(1).setFocus();
}

void TableForm::closeTable() { unload(); }

// --------------------------------------------------------------- win effects

void TableForm::startSmallWin() {
  tmrSound2.setEnabled(true);
  tmrAnim.setEnabled(true);
  tmrAnim.setInterval(100);
}

void TableForm::startBigWin() {
  tmrSound.setEnabled(true);
  tmrAnim.setEnabled(true);
}

void TableForm::playCoinSound(const char* fileName, platform::Timer& endTimer) {
  services_.playSound(services_.programFolder + "/" + fileName);
  endTimer.setEnabled(true);
}

void TableForm::showNextAnimationFrame() {
  imgAnim.setVisible(true);
  ++animFrame_;
  if (animFrame_ > 4) animFrame_ = 1;
  imgAnim.setPicture(Image1(animFrame_ - 1).picture());
  tmrAnimend.setEnabled(true);
}

void TableForm::hideAnimation() {
  imgAnim.setVisible(false);
  tmrAnim.setEnabled(false);
}

// ------------------------------------------------------------ hidden gesture

void TableForm::descriptionKeyDown(int keyCode, int shift) {
  if (keyCode == kKeyS && shift == kShiftCtrl) {
    Easter.setText("1");
    Easter.setFocus();
  }
}

void TableForm::counterKeyDown(int keyCode, int shift) {
  if (keyCode != kKeyP || shift != kShiftCtrl) return;
  // The counter field can take typed text: text that is no number counts
  // from 0, and a number too large saturates instead of overflowing.
  std::string counted = core::textFromNumber(core::saturatingAdd(core::numberFromText(Easter.text()), 1));
  Easter.setFocus();
  // The cap compares texts, not numbers: "10" stays below "2".
  if (counted > std::string("2")) counted = "2";
  Easter.setText(counted);
}

void TableForm::watchGesture() {
  if (Easter.text() == "2") services_.showWindow("EasterForm");
}

// ------------------------------------------------------------------- trainer

std::string mistakeMessage(const core::ChoiceOdds& best, const core::ChoiceOdds& chosen, int bet) {
  auto cards = [](core::ChangeMask change) {
    std::vector<std::string> positions;
    for (char p : core::positionsText(change)) positions.emplace_back(1, p);
    if (positions.empty()) return std::string("no cambiar ninguna carta");
    return std::string(positions.size() == 1 ? "cambiar la carta " : "cambiar las cartas ") + spanishList(positions);
  };
  auto credits = [bet](const core::ChoiceOdds& choice) { return spanishDecimal(choice.expectedReturn(bet), 3) + " créditos"; };
  return "Lo mejor era " + cards(best.change) + ": se esperaban " + credits(best) + ".\nAl " + cards(chosen.change) +
         " se esperaban " + credits(chosen) + ".";
}

// "Consejo" is offered exactly while a dealt hand waits for its draw.
void TableForm::followDrawState() { menuItem("Advice").setEnabled(cmd3.enabled()); }

// The bet of the hand; a text that is no bet gives the odds of bet 1, whose
// best play is that of bets 2 to 4 as well.
int TableForm::betForOdds() {
  const std::int64_t bet = core::numberFromText(TextBet.text());
  return bet >= 1 && bet <= 5 ? static_cast<int>(bet) : 1;
}

void TableForm::advise() {
  std::array<int, 5> dealt{};
  for (int i = 1; i <= 5; ++i) {
    dealt[static_cast<std::size_t>(i - 1)] = cardShownIn(i);
    if (dealt[static_cast<std::size_t>(i - 1)] == 0) return;
  }
  const core::HandOdds odds = core::oddsOfHand(dealt);
  const core::ChoiceOdds& best = core::bestChoice(odds, betForOdds());
  // As if the blue buttons shown were pressed, then the plain ones of the best cards.
  for (int i = 1; i <= 5; ++i) {
    if (NewChange(i).visible() || Player(i).borderStyle() == 1) unmark(i);
  }
  for (int i = 1; i <= 5; ++i) {
    if (best.change & (1u << (i - 1))) mark(i);
  }
}

void TableForm::warnOfMistake(const std::array<int, 5>& dealt, core::ChangeMask changed) {
  for (int card : dealt) {
    if (card == 0) return;
  }
  const std::int64_t bet = core::numberFromText(TextBet.text());
  if (bet < 1 || bet > 5) return;  // nothing is paid, so no choice was worse
  const core::HandOdds odds = core::oddsOfHand(dealt);
  const int b = static_cast<int>(bet);
  const core::ChoiceOdds& best = core::bestChoice(odds, b);
  for (const core::ChoiceOdds& chosen : odds) {
    if (chosen.change == changed && core::paysMore(best, chosen, b)) {
      app().messageBox(this, mistakeMessage(best, chosen, b), kTitle);
    }
  }
}

// ------------------------------------------------------------- table fields

TextField& TableForm::field(core::Field f) const {
  auto* self = const_cast<TableForm*>(this);
  switch (f) {
    case core::Field::Play1: case core::Field::Play2: case core::Field::Play3: case core::Field::Play4:
    case core::Field::Play5:
      return self->Play(static_cast<int>(f) - static_cast<int>(core::Field::Play1) + 1);
    case core::Field::Player1Suit: case core::Field::Player2Suit: case core::Field::Player3Suit:
    case core::Field::Player4Suit: case core::Field::Player5Suit:
      return self->PlayerSuit(static_cast<int>(f) - static_cast<int>(core::Field::Player1Suit) + 1);
    case core::Field::PlayTotal: return self->PlayTotal;
    case core::Field::PlayTotal2: return self->PlayTotal2;
    case core::Field::PlayerHand: return self->PlayerHand;
    case core::Field::PlayerMoney: return self->PlayerMoney;
    case core::Field::TextBet: return self->TextBet;
  }
  return self->PlayerHand;
}

const std::string& TableForm::text(core::Field f) const { return field(f).text(); }

void TableForm::setText(core::Field f, const std::string& value) { field(f).setText(value); }

}  // namespace naipera::ui
