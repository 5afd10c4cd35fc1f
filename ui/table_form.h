#pragma once
// The table window: the whole game. Its controls hold the state of a hand
// (cards as shared pictures in image slots, ranks, suits, bet and credit as
// text), and its handlers run the hand from the bet to the next one.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/draw_odds.h"
#include "core/shuffle.h"
#include "core/table_fields.h"
#include "platform/form.h"
#include "ui/table_services.h"

namespace naipera::ui {

// What "Avisar de errores" says after a draw that changed the cards `chosen`
// when `best` expected more, at the bet: the best cards to change and the
// credits each choice expected.
std::string mistakeMessage(const core::ChoiceOdds& best, const core::ChoiceOdds& chosen, int bet);

class TableForm : public platform::Form, public core::TableFields, public core::WinEffects {
 public:
  TableForm(platform::Application& app, TableServices services);
  ~TableForm() override;

  // The client area, in twips.
  static constexpr int kClientWidth = 8100;
  static constexpr int kClientHeight = 6330;

  // --- controls, by the names the game uses ---
  platform::Button cmd1, cmd2, cmd3, cmd4;
  platform::Button& Bet(int n) { return *bet_.at(static_cast<std::size_t>(n - 1)); }
  platform::Button& Change(int i) { return *change_.at(static_cast<std::size_t>(i - 1)); }
  platform::Button& NewChange(int i) { return *newChange_.at(static_cast<std::size_t>(i - 1)); }
  platform::Image& Player(int i) { return *player_.at(static_cast<std::size_t>(i)); }
  platform::Image& Deck1(int k) { return *deck1_.at(static_cast<std::size_t>(k)); }
  platform::Image& Image1(int i) { return *image1_.at(static_cast<std::size_t>(i)); }
  platform::Image imgAnim;
  platform::TextField PlayerMoney, PlayerHand, PlayTotal, PlayTotal2, TextBet, Easter;
  platform::TextField& Play(int i) { return *play_.at(static_cast<std::size_t>(i - 1)); }
  platform::TextField& PlayerSuit(int i) { return *suit_.at(static_cast<std::size_t>(i - 1)); }

  platform::Timer Timer1, timermoney, EasterTimer, tmrSound, tmrSound2, tmrSoundEnd, tmrSoundEnd2, tmrAnim, tmrAnimend;

  platform::MenuItem& menuItem(const std::string& name);

  // --- window variables ---
  core::Deck& deck() { return deck_; }
  int AnimFrame() const { return animFrame_; }
  const std::string& AliasName() const { return aliasName_; }

  // --- procedures ---
  void StartHand();
  void Shuffle();
  void DealCard();
  void IdentifyHand();
  void StartMusic();

  // The CardIndex of the card that a Player slot shows, 0 for none.
  int cardShownIn(int slot);

  // --- core::TableFields and core::WinEffects ---
  const std::string& text(core::Field field) const override;
  void setText(core::Field field, const std::string& value) override;
  void startSmallWin() override;
  void startBigWin() override;

  static constexpr const char* kTitle = "Naipera";

 private:
  void buildLayout();
  void connectHandlers();
  platform::TextField& field(core::Field field) const;
  void placeBet(int amount);
  void deal();
  void mark(int position);
  void unmark(int position);
  // Each card's two "Cambiar" buttons name the card and tell whether it is marked.
  void describeCardButtons();
  void draw();
  void resetMarks();
  void nextHand();
  void checkCredit();
  void newGame();
  void closeTable();
  void identifyCard(int slot, int position);
  void playCoinSound(const char* fileName, platform::Timer& endTimer);
  void showNextAnimationFrame();
  void hideAnimation();
  void descriptionKeyDown(int keyCode, int shift);
  void counterKeyDown(int keyCode, int shift);
  void watchGesture();
  // The trainer: advice, warnings after a poor draw, and the hands reported.
  void advise();
  void followDrawState();
  int betForOdds();
  void warnOfMistake(const std::array<int, 5>& dealt, core::ChangeMask changed);

  TableServices services_;
  std::vector<std::unique_ptr<platform::Image>> backgrounds_;
  std::vector<std::unique_ptr<platform::Line>> lines_;
  std::vector<std::unique_ptr<platform::Button>> bet_, change_, newChange_;
  std::vector<std::unique_ptr<platform::Image>> player_, deck1_, image1_;
  std::vector<std::unique_ptr<platform::TextField>> play_, suit_;
  core::Deck deck_;
  core::ClockSeededRandom random_;
  int animFrame_ = 0;
  std::string aliasName_;
};

}  // namespace naipera::ui
