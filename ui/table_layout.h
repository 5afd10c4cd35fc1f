#pragma once
// The table window's looks: where each control sits and how it looks at
// start, the controls that come in arrays, and the menus.

#include <memory>
#include <vector>

#include "platform/control.h"
#include "platform/form.h"
#include "platform/menu.h"

namespace naipera::ui {

// The menus of the table window, by the names the game uses; the trainer's
// items come after the game's own.
struct TableMenus {
  platform::MenuItem &Game, &NewGame, &Exit;
  platform::MenuItem &Music, &BackSound;
  platform::MenuItem &Help, &Reglasz, &Rules, &Thanx, &About;
  platform::MenuItem &Advice, &WarnMistakes, &Statistics, &Strategy, &Analysis;
};

// The controls that the table window holds in arrays, each indexed from 0.
struct TableArrays {
  std::vector<std::unique_ptr<platform::Image>> backgrounds;
  std::vector<std::unique_ptr<platform::Line>> lines;
  std::vector<std::unique_ptr<platform::Image>> player, deck1, image1;
  std::vector<std::unique_ptr<platform::Button>> bet, change, newChange;
  std::vector<std::unique_ptr<platform::TextField>> play, suit;
};

// The named controls whose start looks the layout sets.
struct LaidOutControls {
  platform::Button& cmd2;
  platform::Image& imgAnim;
  platform::TextField &PlayerMoney, &PlayerHand, &PlayTotal, &PlayTotal2, &TextBet, &Easter;
};

// Gives the window its caption, size and style, creates the arrays (after
// the named controls, which keeps the order the controls are visited in) and
// sets the start looks of the named controls.
TableArrays buildTableLayout(platform::Form& table, const LaidOutControls& named);

// Adds the window's menus with their captions, shortcuts and access letters.
TableMenus buildTableMenus(platform::Form& table);

}  // namespace naipera::ui
