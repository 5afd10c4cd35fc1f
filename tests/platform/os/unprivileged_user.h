#pragma once
// Runs a piece of a test as a user whom file permissions bind. Root reads
// and writes through any mode bits, and CI runs as root; so under root the
// work runs in a forked child that has dropped to the user "nobody", and
// what it returns comes back through a pipe. Under any other user it runs
// in place.

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace naipera::testing {

inline std::string asUnprivilegedUser(const std::function<std::string()>& work) {
  if (::geteuid() != 0) return work();

  const passwd* nobody = ::getpwnam("nobody");
  const uid_t uid = nobody ? nobody->pw_uid : 65534;
  const gid_t gid = nobody ? nobody->pw_gid : 65534;
  int channel[2];
  if (::pipe(channel) != 0) return "pipe failed";
  const pid_t child = ::fork();
  if (child < 0) return "fork failed";
  if (child == 0) {
    ::close(channel[0]);
    std::string outcome = "could not drop root";
    if (::setgroups(0, nullptr) == 0 && ::setgid(gid) == 0 && ::setuid(uid) == 0) {
      outcome = work();
    }
    for (std::size_t done = 0; done < outcome.size();) {
      const ssize_t n = ::write(channel[1], outcome.data() + done, outcome.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    // No destructors, no test framework teardown: the parent owns all that.
    ::_exit(0);
  }
  ::close(channel[1]);
  std::string outcome;
  char buffer[256];
  for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;) {
    outcome.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(channel[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "child failed: " + outcome;
  return outcome;
}

}  // namespace naipera::testing
