#include "ui/table_form.h"

#include "core/cards.h"
#include "core/game_statistics.h"
#include "core/hand_evaluation.h"
#include "core/number_text.h"
#include "core/payout.h"
#include "platform/application.h"
#include "ui/noted_effects.h"

namespace naipera::ui {

using platform::Image;
using platform::TextField;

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
      arrays_(buildTableLayout(
          *this, {cmd2, imgAnim, PlayerMoney, PlayerHand, PlayTotal, PlayTotal2, TextBet, Easter})),
      menu(buildTableMenus(*this)),
      services_(notingEffects(app, std::move(services))),
      random_(services_.clock),
      announcements_(announcedTable()),
      trainer_(*this, services_),
      gesture_(PlayerHand, Easter, EasterTimer, [this] { services_.showWindow(TableWindow::EasterForm); }) {
  connectHandlers();
}

TableForm::~TableForm() = default;

TableAnnouncements::Table TableForm::announcedTable() {
  TableAnnouncements::Table table{*this, PlayerMoney, PlayerHand, cmd1, cmd2, {}, {}, {}};
  for (int i = 1; i <= 10; ++i) table.cardSlots.at(static_cast<std::size_t>(i - 1)) = &Player(i);
  for (int i = 1; i <= 5; ++i) {
    table.mark.at(static_cast<std::size_t>(i - 1)) = &Change(i);
    table.unmark.at(static_cast<std::size_t>(i - 1)) = &NewChange(i);
  }
  return table;
}

std::int64_t TableForm::bet() const { return core::numberFromText(TextBet.text()); }

std::int64_t TableForm::credit() const { return core::numberFromText(PlayerMoney.text()); }

core::Outcome TableForm::outcome() const {
  return core::outcomeOfCategory(core::numberFromText(PlayTotal.text()), core::numberFromText(PlayTotal2.text()));
}

std::optional<std::array<int, 5>> TableForm::dealtHand() const { return core::dealtHand(deck_); }

bool TableForm::marked(int position) const {
  return arrays_.player.at(static_cast<std::size_t>(position))->borderStyle() == 1;
}

bool TableForm::unmarkShown(int position) const {
  return arrays_.newChange.at(static_cast<std::size_t>(position - 1))->visible();
}

void TableForm::tellPlayer(const std::string& text) { app().messageBox(this, text, kTitle); }

void TableForm::connectHandlers() {
  onLoad = [this] {
    // The first key press bets; it never reaches "Salir". The focus is given
    // before the window shows, so that it lands on the bet at once.
    Bet(1).setFocus();
    StartHand();
    StartMusic();
  };
  onQueryUnload = [this] { services_.stopMusic(); };
  onUnload = [this] { app().endProgram(); };

  for (int n = 1; n <= 5; ++n) {
    Bet(n).onClick = [this, n] { placeBet(n); };
    Change(n).onClick = [this, n] { markCard(n); };
    NewChange(n).onClick = [this, n] { unmarkCard(n); };
  }
  cmd2.onClick = [this] { deal(); };
  cmd3.onClick = [this] { draw(); };
  cmd1.onClick = [this] { nextHand(); };
  cmd4.onClick = [this] { closeTable(); };
  Timer1.onTick = [this] { resetMarks(); };
  timermoney.onTick = [this] { checkCredit(); };
  timermoney.readsOnly({&PlayerMoney});

  menu.NewGame.onClick = [this] { newGame(); };
  menu.Exit.onClick = [this] { closeTable(); };
  menu.BackSound.onClick = [this] {
    menu.BackSound.setChecked(!menu.BackSound.checked());
    if (menu.BackSound.checked()) {
      StartMusic();
    } else {
      services_.stopMusic();
    }
  };
  menu.Reglasz.onClick = [this] { services_.showWindow(TableWindow::GameRules); };
  menu.Rules.onClick = [this] { services_.showWindow(TableWindow::Form3); };
  menu.Thanx.onClick = [this] { services_.showWindow(TableWindow::frmThanx); };
  menu.About.onClick = [this] { services_.showWindow(TableWindow::Form2); };
  menu.Statistics.onClick = [this] { services_.showWindow(TableWindow::frmStats); };
  menu.Strategy.onClick = [this] { services_.showWindow(TableWindow::frmStrategy); };
  menu.Analysis.onClick = [this] { services_.showWindow(TableWindow::frmAnalysis); };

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
}

// ---------------------------------------------------------------- procedures

void TableForm::StartHand() {
  show();
  app().doEvents();
  Shuffle();
  cmd1.setEnabled(false);
  cmd3.setEnabled(false);
  trainer_.followDrawState();
}

void TableForm::Shuffle() { core::shuffleDeck(deck_, random_); }

void TableForm::DealCard() {
  const int card = core::takeNextCard(deck_);
  // takeNextCard has moved on: the slot is the deck position just dealt.
  Image& slot = Player(deck_.dealIndex - 1);
  slot.setPicture(Deck1(card).picture());
  announcements_.cardDealt(slot, card);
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
  announcements_.betPlaced();
  // The focus moves before the bets are disabled, so that it goes straight there.
  cmd2.setFocus();
  for (int n = 1; n <= 5; ++n) Bet(n).setEnabled(false);
  trainer_.followDrawState();
}

void TableForm::deal() {
  // The cards are dealt before their slots show, so that each slot shows up
  // with its card's name rather than the last hand's.
  for (int n = 0; n < 10; ++n) DealCard();
  for (int i = 1; i <= 5; ++i) {
    Player(i).setVisible(true);
    Player(i).setBorderStyle(0);
  }
  for (int i = 1; i <= 5; ++i) {
    NewChange(i).setVisible(false);
    Change(i).setVisible(true);
  }
  Change(1).setEnabled(true);
  announcements_.describeCardButtons();
  // The first card takes the focus, named, before "Repartir" gives it up and
  // before the other buttons open: a screen reader hears of it first.
  Change(1).setFocus();
  for (int i = 2; i <= 5; ++i) Change(i).setEnabled(true);
  cmd3.setEnabled(true);
  cmd2.setEnabled(false);
  trainer_.followDrawState();
}

void TableForm::announceMarks() { announcements_.announceMarks(); }

void TableForm::markCard(int position) {
  const bool focused = Change(position).hasFocus();
  Player(position).setBorderStyle(1);
  Change(position).setVisible(false);
  NewChange(position).setVisible(true);
  announcements_.describeCardButtons();
  // The button that takes the place of the pressed one takes its focus too.
  if (focused) NewChange(position).setFocus();
  trainer_.followDrawState();
}

void TableForm::unmarkCard(int position) {
  const bool focused = NewChange(position).hasFocus();
  Change(position).setVisible(true);
  NewChange(position).setVisible(false);
  Player(position).setBorderStyle(0);
  announcements_.describeCardButtons();
  if (focused) Change(position).setFocus();
  trainer_.followDrawState();
}

void TableForm::draw() {
  bool allMarked = true;
  for (int i = 1; i <= 5; ++i) allMarked = allMarked && Player(i).borderStyle() == 1;
  if (allMarked) {
    app().messageBox(this, "Sólo 4 cartas por juego", kTitle);
    Timer1.setEnabled(true);
    return;
  }
  trainer_.drawStarting();
  for (int i = 1; i <= 5; ++i) {
    NewChange(i).setVisible(false);
    Change(i).setVisible(true);
  }
  for (int i = 1; i <= 5; ++i) {
    if (Player(i).borderStyle() == 1) {
      Player(i).setVisible(false);
      Player(i + 5).setVisible(true);
    }
  }
  IdentifyHand();
  core::RunEvaluationChain(*this);
  core::PayByBetText(*this, *this);
  announcements_.describeCardButtons();
  announcements_.announceOutcome();
  // "Aceptar", telling the outcome, takes the focus before the draw button
  // and the cards' buttons go: a screen reader hears of it first.
  cmd1.setEnabled(true);
  cmd1.setFocus();
  for (int i = 1; i <= 5; ++i) Change(i).setEnabled(false);
  cmd2.setEnabled(false);
  cmd3.setEnabled(false);
  trainer_.followDrawState();
  trainer_.drawEnded();
}

void TableForm::resetMarks() {
  Timer1.setEnabled(false);
  for (int i = 1; i <= 5; ++i) Player(i).setBorderStyle(0);
  for (int i = 1; i <= 5; ++i) {
    Player(i).setVisible(true);
    Player(i + 5).setVisible(false);
    Change(i).setEnabled(true);
  }
  announcements_.describeCardButtons();
  announcements_.announceMarks();
  trainer_.followDrawState();
}

void TableForm::nextHand() {
  // The first bet opens and takes the focus before the other bets open,
  // "Aceptar" is disabled and the cards go: a screen reader hears of the
  // focus first.
  Bet(1).setEnabled(true);
  Bet(1).setFocus();
  for (int n = 2; n <= 5; ++n) Bet(n).setEnabled(true);
  for (int i = 1; i <= 10; ++i) Player(i).setVisible(false);
  StartHand();
  PlayerHand.setText("");
  TextBet.setText("0");
  tmrAnimend.setEnabled(false);
  timermoney.setEnabled(true);
  announcements_.describeCardButtons();
  announcements_.clearOutcome();
  // The bet is cleared only now: the other windows see the table as it is.
  trainer_.followDrawState();
}

void TableForm::checkCredit() {
  if (core::numberFromText(PlayerMoney.text()) >= 0) return;
  app().messageBox(this, "Lo siento, ya no tienes credito", kTitle);
  // Only "Salir" is left enabled; the focus rests on the credit instead,
  // moved there before the bets are disabled.
  PlayerMoney.setFocus();
  cmd2.setEnabled(false);
  cmd3.setEnabled(false);
  for (int n = 1; n <= 5; ++n) Bet(n).setEnabled(false);
  timermoney.setEnabled(false);
  trainer_.followDrawState();
}

void TableForm::newGame() {
  // The window-load steps again, then a fresh game in the betting state
  // whatever state the hand was in, so that play can always go on. The bets
  // open and take the focus first, so that it never passes another control.
  for (int n = 1; n <= 5; ++n) Bet(n).setEnabled(true);
  Bet(1).setFocus();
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
  cmd2.setEnabled(false);
  Timer1.setEnabled(false);
  timermoney.setEnabled(false);
  announcements_.describeCardButtons();
  announcements_.clearOutcome();
  // The bet is cleared only now: the other windows see the table as it is.
  trainer_.followDrawState();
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
