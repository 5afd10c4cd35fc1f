#pragma once
// naipera-odds: the exact odds of the machine from the command line.
//   naipera-odds return                  the return at each bet under the best play
//   naipera-odds hand <bet> <5 cards>    the 31 choices of a dealt hand, best first
//   naipera-odds strategy <bet>          the strategy card of the bet, with its return
//   naipera-odds strategy <bet> <5 cards>  the card's line that the hand follows
//   naipera-odds --help | --version      what it takes, its version

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "core/machine_return.h"

namespace naipera::tools {

// Exit codes: 0 done, 2 bad command line.
inline constexpr int kBadInput = 2;

// A card as the command line writes it: rank 1..13 and a suit letter, t
// (tréboles), d (diamantes), c (corazones) or p (picas): "1p", "13t". The
// CardIndex, or nothing when the text is no card.
std::optional<int> parseCard(const std::string& text);

// Runs the command with its arguments (without the program name). The
// machine's return is asked of `machineReturn` only by "return".
int runOddsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   const std::function<core::MachineReturn()>& machineReturn);

}  // namespace naipera::tools
