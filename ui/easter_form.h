#pragma once
// EasterForm, the hidden cheat dialog that the table's key gesture opens.
// "Cobre" sets the credit to 9999; "Gente" shows the maker's portrait.

#include "platform/form.h"

namespace naipera::ui {

class Program;

// What the dialog changes on the table: the credit, the gesture's counter,
// and the hand's description, which gets the focus back.
struct CheatedTable {
  platform::TextField &PlayerMoney, &Easter, &PlayerHand;
};

class CheatForm : public platform::Form {
 public:
  // Compared exactly: same letters, same case, no blanks.
  static constexpr const char* kCreditWord = "Cobre";
  static constexpr const char* kPortraitWord = "Gente";
  static constexpr const char* kCheatCredit = "9999";

  CheatForm(platform::Application& app, Program& program);

  platform::Label Label1, Label2;
  platform::TextField TxtEaster;
  platform::Button Command1, Command2;

 private:
  void checkWord();
  void cancel();

  Program& program_;
};

}  // namespace naipera::ui
