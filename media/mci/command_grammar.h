#pragma once
// The grammar of the media commands, kept as data: each verb with the kind of
// name that follows it and the option phrases it takes. One generic parser
// reads any command against this table; the layer then runs the result.
//
//   open <file> type <t> [alias <a>] [parent <n>] [style <n>]
//   close <a>|all    stop <a>    pause <a>    resume <a>
//   play <a> [from <n>] [to <n>]
//   seek <a> to <n>|start|end
//   set <a> [time format frames|ms|milliseconds] [speed <n>]
//           [audio all|left|right on|off]
//   setaudio <a> [left|right] volume to <n>
//   status <a> position|length|mode|speed|volume|left volume|right volume|
//              time format|ready
//   where <a> destination
//   put <a> window at <l> <t> <w> <h>
//
// Verbs and keywords are matched without regard to case; where two phrases
// start alike the longer one that matches wins ("to start" before "to").

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "media/mci/command_words.h"
#include "media/mci/device.h"
#include "media/mci/result_code.h"

namespace naipera::media::mci {

enum class Verb { Open, Close, Play, Stop, Pause, Resume, Seek, Set, SetAudio, Status, Where, Put };

// What the word after the verb is.
enum class NameKind { Alias, FileName };

enum class ArgKind {
  None,
  Number,  // one unsigned decimal of at most 32 bits
  Handle,  // one unsigned decimal below 2^63 / 10 (a window handle)
  Word,    // one word, kept as written
  Rect,    // four signed 32-bit decimals
};

// Options with the same Option value exclude each other in one command.
enum class Option {
  Type, Alias, Parent, Style,            // open
  From, To,                              // play; To also seek
  TimeFormat, Speed, Audio,              // set; Speed also status
  Volume,                                // setaudio and status
  Position, Length, Mode, Ready,         // status
  Destination, WindowAt,                 // where, put
};

enum class SeekPlace { Number, Start, End };

struct OptionSpec {
  std::string_view phrase;  // blank-separated words
  Option option;
  ArgKind arg;
  Channel channel = Channel::Both;  // Audio, Volume
  int detail = 0;  // TimeFormat: a TimeFormat; Audio: 1 on, 0 off; To: a SeekPlace
};

struct VerbSpec {
  std::string_view verb;
  Verb id;
  NameKind name;
  std::span<const OptionSpec> options;
};

struct ParsedOption {
  const OptionSpec* spec = nullptr;
  std::int64_t number = 0;
  std::string word;
  WindowRect rect;
};

struct ParsedCommand {
  const VerbSpec* verb = nullptr;
  bool hasName = false;
  std::string name;  // the alias, or the file for open
  std::vector<ParsedOption> options;

  const ParsedOption* find(Option option) const;
};

// Reads `command` against the grammar table.
ResultCode parseCommand(std::string_view command, ParsedCommand& parsed);

}  // namespace naipera::media::mci
