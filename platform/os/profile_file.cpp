#include "platform/os/profile_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>
#include <system_error>
#include <vector>

namespace naipera::platform::os {

namespace fs = std::filesystem;

namespace {

std::string_view trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The section name of a "[name]" line.
std::optional<std::string_view> sectionOf(std::string_view line) {
  line = trim(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  const auto close = line.find(']');
  return trim(line.substr(1, close == std::string_view::npos ? line.npos : close - 1));
}

bool isComment(std::string_view line) {
  line = trim(line);
  return !line.empty() && line.front() == ';';
}

// The key of a "key=value" line, and where its value starts.
std::optional<std::string_view> keyOf(std::string_view line, std::size_t& valueAt) {
  if (isComment(line) || sectionOf(line)) return std::nullopt;
  const auto equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  valueAt = equals + 1;
  return trim(line.substr(0, equals));
}

// Joins pieces by appending into one buffer. (GCC 12 at -O3 reports a false
// -Wrestrict overlap inside `"literal" + std::string&&`, which this avoids.)
std::string joined(std::initializer_list<std::string_view> pieces) {
  std::size_t size = 0;
  for (const std::string_view piece : pieces) size += piece.size();
  std::string text;
  text.reserve(size);
  for (const std::string_view piece : pieces) text.append(piece);
  return text;
}

bool hasBreakOrZero(std::string_view text) {
  return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// Follows a chain of symbolic links to the file they name, so that a write
// replaces that file and keeps the link. Gives up after as many links as the
// system itself follows.
fs::path linkTarget(fs::path path) {
  for (int links = 0; links < 40; ++links) {
    std::error_code error;
    if (!fs::is_symlink(path, error)) return path;
    const fs::path next = fs::read_symlink(path, error);
    if (error) return path;
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  return path;
}

// A line of the file as it is: its text and the bytes that end it ("\n",
// "\r\n", or none for a last line without one), so that a write gives every
// line it does not change back byte for byte.
struct Line {
  std::string text;
  std::string ending;
};

// Reads the file's lines; false when it exists but cannot be read, or is not
// a regular file of a sane size (a pipe or a device would block or never end).
bool readLines(const std::string& file, std::vector<Line>& lines) {
  lines.clear();
  std::error_code error;
  const fs::file_status status = fs::status(fs::path(file), error);
  if (status.type() == fs::file_type::not_found) return true;
  if (error || status.type() != fs::file_type::regular) return false;
  const auto size = fs::file_size(fs::path(file), error);
  if (error || size > kMaxProfileFileBytes) return false;
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::string text;
  while (std::getline(in, text)) {
    const bool ended = !in.eof();
    const bool carriageReturn = !text.empty() && text.back() == '\r';
    if (carriageReturn) text.pop_back();
    lines.push_back({std::move(text), carriageReturn ? (ended ? "\r\n" : "\r") : (ended ? "\n" : "")});
  }
  return !in.bad();
}

bool writeAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Temporary files are named ".<file>.<pid>.<random>" beside the file.
std::string tempPrefix(const fs::path& target) { return joined({".", target.filename().string(), "."}); }

// Removes the temporary files that a writer killed before its rename left
// behind: those whose process no longer runs.
void removeLeftovers(const fs::path& folder, const fs::path& target) {
  const std::string prefix = tempPrefix(target);
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string rest = name.substr(prefix.size());
    const auto dot = rest.find('.');
    if (dot == 0 || dot == std::string::npos || rest.find_first_not_of("0123456789") != dot) continue;
    const long pid = std::strtol(rest.substr(0, dot).c_str(), nullptr, 10);
    if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
      std::error_code ignored;
      fs::remove(it->path(), ignored);
    }
  }
}

// A new file beside `target` that has no name yet where the system allows it
// (so a writer killed now leaves nothing behind), else a named temporary one.
// `named` is set to the temporary name when the file has one.
int createTemporary(const fs::path& folder, const fs::path& target, mode_t mode, std::string& named) {
  named.clear();
  const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
  if (fd >= 0) return fd;
  named = (folder / joined({tempPrefix(target), std::to_string(::getpid()), ".XXXXXX"})).string();
  return ::mkostemp(named.data(), O_CLOEXEC);
}

// Writes `text` to a temporary file beside `file` (beside the file that a
// symbolic link names, when it is one), flushes it and renames it over the
// file; on any failure the old file stays and the temporary goes. The new
// file takes the old one's permissions.
bool replaceFile(const std::string& file, const std::string& text) {
  const fs::path target = linkTarget(fs::path(file));
  const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) return false;
  removeLeftovers(folder, target);

  struct stat old {};
  const mode_t mode = ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
  std::string temp;
  const int fd = createTemporary(folder, target, mode, temp);
  if (fd < 0) return false;
  bool ok = ::fchmod(fd, mode) == 0 && writeAll(fd, text) && ::fsync(fd) == 0;
  if (ok && temp.empty()) {
    // Give the unnamed file a name just before the rename; a kill between
    // the two leaves a file that the next write removes.
    temp = (folder / joined({tempPrefix(target), std::to_string(::getpid()), ".linked"})).string();
    ::unlink(temp.c_str());
    const std::string self = joined({"/proc/self/fd/", std::to_string(fd)});
    ok = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) == 0;
    if (!ok) temp.clear();
  }
  ok = (::close(fd) == 0) && ok;
  if (ok) ok = ::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) {
    if (!temp.empty()) ::unlink(temp.c_str());
    return false;
  }
  // Make the rename itself durable.
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

bool absolute(const std::string& file) { return !file.empty() && file.front() == '/'; }

}  // namespace

std::string readProfileString(const std::string& section, const std::string& key,
                              const std::string& defaultValue, const std::string& file) {
  std::vector<Line> lines;
  if (!absolute(file) || !readLines(file, lines)) return defaultValue;
  // Names are trimmed as the writer trims them.
  const std::string_view wantedSection = trim(section);
  const std::string_view wantedKey = trim(key);
  bool inSection = false;
  for (const Line& line : lines) {
    if (const auto name = sectionOf(line.text)) {
      inSection = sameName(*name, wantedSection);
      continue;
    }
    std::size_t valueAt = 0;
    const auto lineKey = keyOf(line.text, valueAt);
    if (inSection && lineKey && sameName(*lineKey, wantedKey)) {
      return std::string(trim(std::string_view(line.text).substr(valueAt)));
    }
  }
  return defaultValue;
}

ProfileWriteResult writeProfileString(const std::string& section, const std::string& key,
                                      const std::string& value, const std::string& file) {
  const std::string_view name = trim(section);
  const std::string_view cleanKey = trim(key);
  if (name.empty() || hasBreakOrZero(section) || section.find(']') != std::string::npos ||
      cleanKey.empty() || hasBreakOrZero(key) || key.find('=') != std::string::npos ||
      cleanKey.front() == ';' || cleanKey.front() == '[') {
    return ProfileWriteResult::InvalidName;
  }
  if (hasBreakOrZero(value)) return ProfileWriteResult::InvalidValue;
  if (!absolute(file)) return ProfileWriteResult::CannotWrite;

  std::vector<Line> lines;
  if (!readLines(file, lines)) return ProfileWriteResult::CannotRead;

  // New lines end as the file's first line does.
  const std::string ending = lines.empty() || lines.front().ending.empty() ? "\n" : lines.front().ending;
  const std::string entry = joined({cleanKey, "=", value});
  bool inSection = false;
  bool done = false;
  std::optional<std::size_t> insertAt;  // after the last entry of the section
  for (std::size_t i = 0; i < lines.size() && !done; ++i) {
    if (const auto found = sectionOf(lines[i].text)) {
      if (inSection) break;
      inSection = sameName(*found, name);
      if (inSection) insertAt = i + 1;
      continue;
    }
    if (!inSection) continue;
    std::size_t valueAt = 0;
    const auto lineKey = keyOf(lines[i].text, valueAt);
    if (lineKey && sameName(*lineKey, cleanKey)) {
      lines[i].text = joined({*lineKey, "=", value});  // keeps the key as the file spells it
      done = true;
    } else if (!trim(lines[i].text).empty()) {
      insertAt = i + 1;
    }
  }
  if (!done) {
    if (insertAt) {
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*insertAt), Line{entry, ending});
    } else {
      if (!lines.empty() && !trim(lines.back().text).empty()) lines.push_back({"", ending});
      lines.push_back({joined({"[", name, "]"}), ending});
      lines.push_back({entry, ending});
    }
  }
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // A last line without an end gets one when another line follows it.
    const bool needsEnd = lines[i].ending.empty() && i + 1 < lines.size();
    text += lines[i].text;
    text += needsEnd ? ending : lines[i].ending;
  }
  // A file the reader would refuse is not written: every key in it would be
  // lost, and no later write could read it.
  if (text.size() > kMaxProfileFileBytes) return ProfileWriteResult::TooLarge;
  return replaceFile(file, text) ? ProfileWriteResult::Written : ProfileWriteResult::CannotWrite;
}

}  // namespace naipera::platform::os
