#pragma once
// Settings files in INI form:
//
//   [section]
//   key=value
//
// Section and key names are matched without regard to ASCII case; blanks
// around names and values are not part of them, for the reader and the
// writer alike; lines starting with ';' are comments. Writing keeps every
// other line of the file byte for byte, its line ending included; new lines
// end as the file's first line does.
//
// A write replaces the file whole or not at all: the new content goes to a
// temporary file in the same folder, is flushed to disk, and is then renamed
// over the old file, whose permissions it keeps. Where the system allows it
// the temporary file has no name until just before the rename, so a writer
// killed halfway leaves nothing behind; what a writer killed in that last
// instant leaves, the next write removes. A symbolic link stays a link: the
// file it names is the one replaced.
//
// Only absolute paths are taken (a relative one would depend on the folder
// the program was started from), and only regular files of at most
// kMaxProfileFileBytes are read. Names and values that could break the form are refused,
// not escaped, so that what is read back is always what was written:
//   - a section name with a line break, a zero character or ']';
//   - a key that is empty, starts with ';' or '[', or holds '=', a line break
//     or a zero character;
//   - a value with a line break or a zero character.
// Failures come back as a result; nothing throws.

#include <cstdint>
#include <string>

namespace naipera::platform::os {

inline constexpr std::uintmax_t kMaxProfileFileBytes = 1u << 20;

enum class ProfileWriteResult {
  Written,
  InvalidName,   // section or key refused, file untouched
  InvalidValue,  // value refused, file untouched
  CannotRead,    // the file exists but cannot be read, is no regular file or is too
                 // large, so it is not rewritten
  CannotWrite,   // relative path, the folder cannot be created or written, or the disk failed
  TooLarge,      // the file would grow beyond kMaxProfileFileBytes, which the reader
                 // refuses; it is left as it was
};

// The value of `key` in `section`, or `defaultValue` when the file, the
// section or the key is missing, or the file cannot be read.
std::string readProfileString(const std::string& section, const std::string& key,
                              const std::string& defaultValue, const std::string& file);

// Sets `key` to `value` in `section`, creating the file, the missing folders
// above it, the section or the key as needed.
ProfileWriteResult writeProfileString(const std::string& section, const std::string& key,
                                      const std::string& value, const std::string& file);

}  // namespace naipera::platform::os
