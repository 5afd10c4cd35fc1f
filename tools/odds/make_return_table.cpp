// naipera-make-return-table <file.cpp>: computes the machine's exact return
// and writes it as C++ source, so that the game has the figures without
// computing them at run time.

#include <cstdio>

#include "core/machine_return.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "uso: naipera-make-return-table <fichero.cpp>\n");
    return 2;
  }
  const naipera::core::MachineReturn result = naipera::core::computeMachineReturn(2);
  std::FILE* out = std::fopen(argv[1], "w");
  if (!out) {
    std::perror(argv[1]);
    return 1;
  }
  std::fprintf(out, "// Written by naipera-make-return-table when the program was built.\n");
  std::fprintf(out, "#include \"core/machine_return.h\"\n\nnamespace naipera::core {\n\n");
  std::fprintf(out, "const MachineReturn& builtInMachineReturn() {\n  static const MachineReturn figures{\n      {");
  for (double percent : result.returnPercent) std::fprintf(out, "%.17g, ", percent);
  std::fprintf(out, "},\n      {{\n");
  for (const auto& row : result.probability) {
    std::fprintf(out, "          {");
    for (double p : row) std::fprintf(out, "%.17g, ", p);
    std::fprintf(out, "},\n");
  }
  std::fprintf(out, "      }}};\n  return figures;\n}\n\n}  // namespace naipera::core\n");
  const bool written = std::fclose(out) == 0;
  return written ? 0 : 1;
}
