// naipera-odds: prints the machine's exact return, or the expected return of
// every choice of cards to change for a dealt hand.

#include <iostream>
#include <string>
#include <vector>

#include "core/machine_return.h"
#include "platform/os/standard_output.h"
#include "tools/odds/odds_command.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const int code =
      naipera::tools::runOddsCommand(args, std::cout, std::cerr, [] { return naipera::core::computeMachineReturn(2); });
  return naipera::platform::os::finishStandardOutput("naipera-odds", code);
}
