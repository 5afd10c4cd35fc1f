#include "platform/os/standard_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace naipera::platform::os {

int finishStandardOutput(std::string_view program, int code) {
  errno = 0;
  std::cout.flush();
  bool written = !std::cout.bad();
  int error = errno;
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    written = false;
    if (error == 0) error = errno;
  }
  // Closing reports what only the close can tell (a file system that writes
  // late); a stream that is already broken is not closed, so that the error
  // above is the one told.
  if (written && std::fclose(stdout) != 0) {
    written = false;
    error = errno;
  }
  if (written) return code;
  std::fprintf(stderr, "%.*s: no se pudo escribir la salida: %s\n", static_cast<int>(program.size()),
               program.data(), error != 0 ? std::strerror(error) : "error de escritura");
  return 1;
}

}  // namespace naipera::platform::os
