#pragma once
// The rules: a start page (GameRules) with the four aces and a link, and four
// pages behind it (GameRules2, GameRules1a, GameRules1b, GameRules1c) that show
// each hand with example cards, a sentence and its odds. The pages are one
// class built from the data of each page.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/form.h"

namespace naipera::ui {

class RulesStartForm : public platform::Form {
 public:
  // The link opens `firstPage`; `table` is shown again as the window closes.
  RulesStartForm(platform::Application& app, platform::FormSlotBase& firstPage, platform::FormSlotBase& table);

  platform::Image& Image(int n) { return *aces_.at(static_cast<std::size_t>(n - 1)); }
  platform::Label Label2;  // the link to page 1
  platform::Button Command1;

 private:
  std::vector<std::unique_ptr<platform::Image>> aces_;
};

struct RulesCard {
  int rank;  // 1 ace .. 13 king
  int suit;  // 1 clubs, 2 diamonds, 3 hearts, 4 spades
};

struct RulesRow {
  const char* heading;
  int blanksAfterHeading;
  const char* sentence;
  int blanksAfterSentence;  // unused without odds
  const char* odds;         // nullptr for none
  std::array<RulesCard, 5> cards;
};

struct RulesPage {
  const char* window;
  int clientWidth, clientHeight;
  platform::FormStyle style;
  int firstSeparatorY;
  std::vector<RulesRow> rows;
  const char* closingText;  // below the only row of the last page, or nullptr
  const char* forwardCaption;
};

// The four pages, in order: GameRules2, GameRules1a, GameRules1b, GameRules1c.
const std::array<RulesPage, 4>& rulesPages();

// A row label's caption: heading, blanks, sentence, blanks, odds. The runs of
// blanks make the word wrap start the sentence and the odds on lines of their own.
std::string rowCaption(const RulesRow& row);

class RulesPageForm : public platform::Form {
 public:
  RulesPageForm(platform::Application& app, const RulesPage& page, std::function<void(RulesPageForm&)> back,
                std::function<void(RulesPageForm&)> forward);

  platform::Image& card(int row, int position) {
    return *cards_.at(static_cast<std::size_t>((row - 1) * 5 + position - 1));
  }
  platform::Label& rowLabel(int row) { return *rowLabels_.at(static_cast<std::size_t>(row - 1)); }
  std::size_t rowCount() const { return rowLabels_.size(); }
  platform::Label* closingLabel() { return closing_.get(); }
  const std::vector<std::unique_ptr<platform::Line>>& lines() const { return lines_; }

  platform::Button Retroceder;
  platform::Button Avanzar;  // "Fin" on the last page

 private:
  std::vector<std::unique_ptr<platform::Image>> cards_;
  std::vector<std::unique_ptr<platform::Label>> rowLabels_;
  std::unique_ptr<platform::Label> closing_;
  std::vector<std::unique_ptr<platform::Line>> lines_;
};

}  // namespace naipera::ui
