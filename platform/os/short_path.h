#pragma once
// The short form of a file's path, as the media commands need it.
//
// The platform the program was first written for gave every file a short
// name without blanks, so a path could stand unquoted in a command text.
// Linux has no short names, and the program folder may contain blanks and
// non-ASCII letters ("/home/ana/Mis juegos/año"). So shortPath() gives the
// path itself, byte for byte, and wraps it in double quotes when it holds a
// blank, a tab or a quote (a quote or backslash inside the quotes is written
// \" or \\). The media-command layer reads such a quoted word as one file
// name. A path to nothing that exists gives an empty text, as the original
// call gave no characters for a missing file.

#include <string>

namespace naipera::platform::os {

std::string shortPath(const std::string& path);

}  // namespace naipera::platform::os
