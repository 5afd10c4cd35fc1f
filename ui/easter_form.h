#pragma once
// EasterForm, the hidden cheat dialog that the table's key gesture opens.
// "Cobre" sets the credit to 9999; "Gente" shows the maker's portrait.

#include <functional>
#include <optional>

#include "platform/form.h"

namespace naipera::ui {

// What the dialog changes on the table: the credit, the gesture's counter,
// and the hand's description, which gets the focus back.
struct CheatedTable {
  platform::TextField &PlayerMoney, &Easter, &PlayerHand;
};

// What the dialog reaches outside itself: the table, while it is loaded,
// and the maker's portrait.
struct CheatReach {
  std::function<std::optional<CheatedTable>()> table;
  std::function<void()> showPortrait;
};

class CheatForm : public platform::Form {
 public:
  // Compared exactly: same letters, same case, no blanks.
  static constexpr const char* kCreditWord = "Cobre";
  static constexpr const char* kPortraitWord = "Gente";
  static constexpr const char* kCheatCredit = "9999";

  CheatForm(platform::Application& app, CheatReach reach);

  platform::Label Label1, Label2;
  platform::TextField TxtEaster;
  platform::Button Command1, Command2;

 private:
  void checkWord();
  void cancel();

  CheatReach reach_;
};

}  // namespace naipera::ui
