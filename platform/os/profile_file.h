#pragma once
// Settings files in INI form:
//
//   [section]
//   key=value
//
// Section and key names are matched without regard to ASCII case; blanks
// around names and values are not part of them; lines starting with ';' are
// comments. Writing keeps every other line of the file as it was.
//
// A write replaces the file whole or not at all: the new content goes to a
// temporary file in the same folder, is flushed to disk, and is then renamed
// over the old file. Names and values that could break the form are refused,
// not escaped, so that what is read back is always what was written:
//   - a section name with a line break, a zero character or ']';
//   - a key that is empty, starts with ';' or '[', or holds '=', a line break
//     or a zero character;
//   - a value with a line break or a zero character.
// Failures come back as a result; nothing throws.

#include <string>

namespace naipera::platform::os {

enum class ProfileWriteResult {
  Written,
  InvalidName,   // section or key refused, file untouched
  InvalidValue,  // value refused, file untouched
  CannotRead,    // the file exists but cannot be read, so it is not rewritten
  CannotWrite,   // the folder cannot be created or written, or the disk failed
};

// The value of `key` in `section`, or `defaultValue` when the file, the
// section or the key is missing.
std::string readProfileString(const std::string& section, const std::string& key,
                              const std::string& defaultValue, const std::string& file);

// Sets `key` to `value` in `section`, creating the file, the missing folders
// above it, the section or the key as needed.
ProfileWriteResult writeProfileString(const std::string& section, const std::string& key,
                                      const std::string& value, const std::string& file);

}  // namespace naipera::platform::os
