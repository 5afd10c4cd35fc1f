#pragma once
// The table window: the whole game. Its controls hold the state of a hand
// (cards as shared pictures in image slots, ranks, suits, bet and credit as
// text), and its handlers run the hand from the bet to the next one. Its
// looks, the trainer, the hidden gesture and what it tells a screen reader
// are parts of their own.

#include <memory>
#include <string>
#include <vector>

#include "core/shuffle.h"
#include "core/table_fields.h"
#include "platform/form.h"
#include "ui/easter_form.h"
#include "ui/hidden_gesture.h"
#include "ui/table_announcements.h"
#include "ui/table_layout.h"
#include "ui/table_services.h"
#include "ui/trainer.h"

namespace naipera::ui {

class TableForm : public platform::Form, public core::TableFields, public core::WinEffects, private TrainedTable {
 public:
  TableForm(platform::Application& app, TableServices services);
  ~TableForm() override;

  // The client area, in twips.
  static constexpr int kClientWidth = 8100;
  static constexpr int kClientHeight = 6330;
  static constexpr const char* kTitle = "Naipera";

  // The table's controls by their names, for tests that look at them or use
  // them as a player would.
  struct Controls {
    platform::Button &cmd1, &cmd2, &cmd3, &cmd4;
    platform::Image& imgAnim;
    platform::TextField &PlayerMoney, &PlayerHand, &PlayTotal, &PlayTotal2, &TextBet, &Easter;
    TableMenus& menu;
    platform::Button& Bet(int n) const { return table.Bet(n); }
    platform::Button& Change(int i) const { return table.Change(i); }
    platform::Button& NewChange(int i) const { return table.NewChange(i); }
    platform::Image& Player(int i) const { return table.Player(i); }
    platform::Image& Deck1(int k) const { return table.Deck1(k); }
    platform::Image& Image1(int i) const { return table.Image1(i); }
    platform::TextField& Play(int i) const { return table.Play(i); }
    platform::TextField& PlayerSuit(int i) const { return table.PlayerSuit(i); }
    TableForm& table;
  };
  Controls controlsForTests() {
    return {cmd1, cmd2, cmd3, cmd4, imgAnim, PlayerMoney, PlayerHand, PlayTotal, PlayTotal2, TextBet, Easter, menu,
            *this};
  }

  // The timers by their names, for tests that look at them or run them.
  struct Timers {
    platform::Timer &Timer1, &timermoney, &EasterTimer, &tmrSound, &tmrSound2, &tmrSoundEnd, &tmrSoundEnd2, &tmrAnim,
        &tmrAnimend;
  };
  Timers timersForTests() {
    return {Timer1, timermoney, EasterTimer, tmrSound, tmrSound2, tmrSoundEnd, tmrSoundEnd2, tmrAnim, tmrAnimend};
  }

  // What the hidden dialog changes on the table.
  CheatedTable cheatedTable() { return {PlayerMoney, Easter, PlayerHand}; }

  // --- window variables ---
  core::Deck& deck() { return deck_; }
  int AnimFrame() const { return animFrame_; }
  const std::string& AliasName() const { return aliasName_; }

  // --- procedures ---
  void IdentifyHand();
  void StartMusic();

  // --- core::TableFields and core::WinEffects ---
  const std::string& text(core::Field field) const override;
  void setText(core::Field field, const std::string& value) override;
  void startSmallWin() override;
  void startBigWin() override;

 private:
  void Shuffle();
  void StartHand();
  void DealCard();

  // The handlers of a card's "Cambiar" buttons: mark it for the draw, or take
  // the mark back; the trainer's "Consejo" presses them too.
  void markCard(int position) override;
  void unmarkCard(int position) override;
  // Tells a screen reader which cards are marked after a change made for the player.
  void announceMarks() override;

  // --- TrainedTable: what the trainer sees of the table ---
  platform::MenuItem& adviceEntry() override { return menu.Advice; }
  platform::MenuItem& warnEntry() override { return menu.WarnMistakes; }
  bool waitingForDraw() const override { return cmd3.enabled(); }
  std::int64_t bet() const override;
  std::int64_t credit() const override;
  core::Outcome outcome() const override;
  std::optional<std::array<int, 5>> dealtHand() const override;
  bool marked(int position) const override;
  bool unmarkShown(int position) const override;
  void tellPlayer(const std::string& text) override;

  // What the announcements see of the table.
  TableAnnouncements::Table announcedTable();
  void connectHandlers();
  platform::TextField& field(core::Field field) const;
  // The CardIndex of the card that a Player slot shows, 0 for none.
  int cardShownIn(int slot);
  void identifyCard(int slot, int position);
  void placeBet(int amount);
  void deal();
  void draw();
  void resetMarks();
  void nextHand();
  void checkCredit();
  void newGame();
  void closeTable();
  void playCoinSound(const char* fileName, platform::Timer& endTimer);
  void showNextAnimationFrame();
  void hideAnimation();

  // --- controls, by the names the game uses; only the table works them ---
  platform::Button cmd1, cmd2, cmd3, cmd4;
  platform::Button& Bet(int n) { return *arrays_.bet.at(static_cast<std::size_t>(n - 1)); }
  platform::Button& Change(int i) { return *arrays_.change.at(static_cast<std::size_t>(i - 1)); }
  platform::Button& NewChange(int i) { return *arrays_.newChange.at(static_cast<std::size_t>(i - 1)); }
  platform::Image& Player(int i) { return *arrays_.player.at(static_cast<std::size_t>(i)); }
  platform::Image& Deck1(int k) { return *arrays_.deck1.at(static_cast<std::size_t>(k)); }
  platform::Image& Image1(int i) { return *arrays_.image1.at(static_cast<std::size_t>(i)); }
  platform::Image imgAnim;
  platform::TextField PlayerMoney, PlayerHand, PlayTotal, PlayTotal2, TextBet, Easter;
  platform::TextField& Play(int i) { return *arrays_.play.at(static_cast<std::size_t>(i - 1)); }
  platform::TextField& PlayerSuit(int i) { return *arrays_.suit.at(static_cast<std::size_t>(i - 1)); }

  // Nothing outside the table starts or stops its timers.
  platform::Timer Timer1, timermoney, EasterTimer, tmrSound, tmrSound2, tmrSoundEnd, tmrSoundEnd2, tmrAnim, tmrAnimend;
  // Built after every named control: the layout sets their looks.
  TableArrays arrays_;
  TableMenus menu;

  TableServices services_;
  core::Deck deck_;
  core::ClockSeededRandom random_;
  int animFrame_ = 0;
  std::string aliasName_;
  TableAnnouncements announcements_;
  Trainer trainer_;
  HiddenGesture gesture_;
};

}  // namespace naipera::ui
