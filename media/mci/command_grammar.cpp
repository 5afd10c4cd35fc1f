/*
 * Turns one command text into a ParsedCommand by walking its words against constant tables, so
 * most of the grammar lives in data. parseCommand splits the text, picks the verb row and takes
 * the name. It then repeats two steps until the words run out: longestMatch picks the option row,
 * and readArgument consumes what that row says must follow. One index into the words, which only
 * grows, links the steps. The result copies its strings and points into tables that last as long
 * as the program, so it can outlive the text.
 */
#include "media/mci/command_grammar.h"

#include <array>
#include <limits>

namespace naipera::media::mci {

namespace {

using enum Option;
constexpr int kOn = 1;
constexpr int kOff = 0;
constexpr int kFrames = static_cast<int>(TimeFormat::Frames);
constexpr int kMs = static_cast<int>(TimeFormat::Milliseconds);

constexpr std::array<OptionSpec, 4> kOpenOptions{{
    {"type", Type, ArgKind::Word},
    {"alias", Alias, ArgKind::Word},
    {"parent", Parent, ArgKind::Handle},
    {"style", Style, ArgKind::Number},
}};

constexpr std::array<OptionSpec, 2> kPlayOptions{{
    {"from", From, ArgKind::Number},
    {"to", To, ArgKind::Number},
}};

// All rows carry the same Option value and differ in detail, so one command can name just one
// target. For "to start" the first row matches one word and the second two, so the second wins; if
// "to" were chosen, "start" would be read as a number and fail with BadNumber.
constexpr std::array<OptionSpec, 3> kSeekOptions{{
    {"to", To, ArgKind::Number, Channel::Both, static_cast<int>(SeekPlace::Number)},
    {"to start", To, ArgKind::None, Channel::Both, static_cast<int>(SeekPlace::Start)},
    {"to end", To, ArgKind::None, Channel::Both, static_cast<int>(SeekPlace::End)},
}};

// The six audio rows share one Option value, so "audio left off audio right off" in a single
// command is refused with ConflictingOptions. A speed and a time format can be combined, since
// their Option values differ.
constexpr std::array<OptionSpec, 10> kSetOptions{{
    {"time format frames", TimeFormat, ArgKind::None, Channel::Both, kFrames},
    {"time format ms", TimeFormat, ArgKind::None, Channel::Both, kMs},
    {"time format milliseconds", TimeFormat, ArgKind::None, Channel::Both, kMs},
    {"speed", Speed, ArgKind::Number},
    {"audio all on", Audio, ArgKind::None, Channel::Both, kOn},
    {"audio all off", Audio, ArgKind::None, Channel::Both, kOff},
    {"audio left on", Audio, ArgKind::None, Channel::Left, kOn},
    {"audio left off", Audio, ArgKind::None, Channel::Left, kOff},
    {"audio right on", Audio, ArgKind::None, Channel::Right, kOn},
    {"audio right off", Audio, ArgKind::None, Channel::Right, kOff},
}};

constexpr std::array<OptionSpec, 3> kSetAudioOptions{{
    {"volume to", Volume, ArgKind::Number, Channel::Both},
    {"left volume to", Volume, ArgKind::Number, Channel::Left},
    {"right volume to", Volume, ArgKind::Number, Channel::Right},
}};

// A status command asks exactly one of these; the layer refuses more.
constexpr std::array<OptionSpec, 9> kStatusOptions{{
    {"position", Position, ArgKind::None},
    {"length", Length, ArgKind::None},
    {"mode", Mode, ArgKind::None},
    {"speed", Speed, ArgKind::None},
    {"volume", Volume, ArgKind::None, Channel::Both},
    {"left volume", Volume, ArgKind::None, Channel::Left},
    {"right volume", Volume, ArgKind::None, Channel::Right},
    {"time format", TimeFormat, ArgKind::None},
    {"ready", Ready, ArgKind::None},
}};

constexpr std::array<OptionSpec, 1> kWhereOptions{{{"destination", Destination, ArgKind::None}}};
constexpr std::array<OptionSpec, 1> kPutOptions{{{"window at", WindowAt, ArgKind::Rect}}};

// The rows hold spans over the arrays above, so those arrays need static storage, which constexpr
// at namespace scope gives them. An empty span makes any word after the name an UnknownOption.
constexpr std::array<VerbSpec, 12> kVerbs{{
    {"open", Verb::Open, NameKind::FileName, kOpenOptions},
    {"close", Verb::Close, NameKind::Alias, {}},
    {"play", Verb::Play, NameKind::Alias, kPlayOptions},
    {"stop", Verb::Stop, NameKind::Alias, {}},
    {"pause", Verb::Pause, NameKind::Alias, {}},
    {"resume", Verb::Resume, NameKind::Alias, {}},
    {"seek", Verb::Seek, NameKind::Alias, kSeekOptions},
    {"set", Verb::Set, NameKind::Alias, kSetOptions},
    {"setaudio", Verb::SetAudio, NameKind::Alias, kSetAudioOptions},
    {"status", Verb::Status, NameKind::Alias, kStatusOptions},
    {"where", Verb::Where, NameKind::Alias, kWhereOptions},
    {"put", Verb::Put, NameKind::Alias, kPutOptions},
}};

// Number of words of `phrase` that match `words` from `at`, or 0.
std::size_t matchPhrase(std::string_view phrase, const std::vector<CommandWord>& words,
                        std::size_t at) {
  std::size_t count = 0;
  while (!phrase.empty()) {
    const std::size_t blank = phrase.find(' ');
    const std::string_view part = phrase.substr(0, blank);
    phrase = blank == std::string_view::npos ? std::string_view{} : phrase.substr(blank + 1);
    // Running out of words fails the whole phrase: "time format ms" against a command that ends in
    // "time format" gives 0, not 2.
    if (at + count >= words.size()) return 0;
    const CommandWord& word = words[at + count];
    if (word.quoted || !sameWord(word.text, part)) return 0;
    ++count;
  }
  return count;
}

const OptionSpec* longestMatch(std::span<const OptionSpec> options,
                               const std::vector<CommandWord>& words, std::size_t at,
                               std::size_t& length) {
  const OptionSpec* best = nullptr;
  length = 0;
  for (const OptionSpec& spec : options) {
    const std::size_t n = matchPhrase(spec.phrase, words, at);
    if (n > length) {
      length = n;
      best = &spec;
    }
  }
  return best;
}

// A plain decimal (with a '-' only when `low` is negative) within low..high.
ResultCode readNumber(const CommandWord& word, std::int64_t low, std::int64_t high,
                      std::int64_t& value) {
  std::string_view text = word.text;
  bool negative = false;
  if (low < 0 && !text.empty() && text[0] == '-') {
    negative = true;
    text.remove_prefix(1);
  }
  // Eighteen digits stay below 10^18, well within 64 bits, so the loop cannot overflow. Leading
  // zeros count towards the limit, and a lone '-' is refused as empty.
  if (text.empty() || text.size() > 18) return ResultCode::BadNumber;
  std::int64_t v = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return ResultCode::BadNumber;
    v = v * 10 + (c - '0');
  }
  if (negative) v = -v;
  if (v < low || v > high) return ResultCode::BadNumber;
  value = v;
  return ResultCode::Success;
}

ResultCode readArgument(const std::vector<CommandWord>& words, std::size_t& at,
                        ParsedOption& out) {
  switch (out.spec->arg) {
    case ArgKind::None:
      return ResultCode::Success;
    case ArgKind::Word:
      if (at >= words.size()) return ResultCode::MissingParameter;
      out.word = words[at++].text;
      return ResultCode::Success;
    case ArgKind::Number:
      if (at >= words.size()) return ResultCode::MissingNumber;
      return readNumber(words[at++], 0, std::numeric_limits<std::uint32_t>::max(), out.number);
    case ArgKind::Handle:
      if (at >= words.size()) return ResultCode::MissingNumber;
      // The limit works out to 922337203685477580, itself 18 digits long, so the digit cap in
      // readNumber cuts off no handle in range that is written without leading zeros.
      return readNumber(words[at++], 0, std::numeric_limits<std::int64_t>::max() / 10,
                        out.number);
    case ArgKind::Rect: {
      std::int64_t* parts[] = {&out.rect.left, &out.rect.top, &out.rect.width, &out.rect.height};
      for (std::int64_t* part : parts) {
        if (at >= words.size()) return ResultCode::MissingNumber;
        const ResultCode r = readNumber(words[at++], std::numeric_limits<std::int32_t>::min(),
                                        std::numeric_limits<std::int32_t>::max(), *part);
        if (r != ResultCode::Success) {
          return r;
        }
      }
      return ResultCode::Success;
    }
  }
  return ResultCode::UnknownOption;
}

}  // namespace

const ParsedOption* ParsedCommand::find(Option option) const {
  for (const ParsedOption& o : options) {
    if (o.spec->option == option) return &o;
  }
  return nullptr;
}

ResultCode parseCommand(std::string_view command, ParsedCommand& parsed) {
  parsed = ParsedCommand{};
  std::vector<CommandWord> words;
  if (const ResultCode r = splitCommandWords(command, words); r != ResultCode::Success) return r;
  if (words.empty() || words[0].quoted) return ResultCode::UnknownCommand;
  for (const VerbSpec& verb : kVerbs) {
    if (sameWord(words[0].text, verb.verb)) parsed.verb = &verb;
  }
  if (parsed.verb == nullptr) return ResultCode::UnknownCommand;

  std::size_t at = 1;
  std::size_t matched = 0;
  // The file of open is left out when the next word is already an option
  // keyword, as when the file's path came back empty.
  if (at < words.size() &&
      (parsed.verb->name == NameKind::Alias ||
       longestMatch(parsed.verb->options, words, at, matched) == nullptr)) {
    // A verb that takes an alias claims the next word whatever it is: "status mode" makes "mode"
    // the alias and leaves no option. For open, a quoted file named "type" still counts as the
    // file, because matchPhrase refuses quoted words.
    parsed.hasName = true;
    parsed.name = words[at++].text;
  }
  while (at < words.size()) {
    const OptionSpec* spec = longestMatch(parsed.verb->options, words, at, matched);
    if (spec == nullptr) return ResultCode::UnknownOption;
    // Compared by Option value, not by phrase: "seek m to 5 to end" fails here at the second "to".
    if (parsed.find(spec->option) != nullptr) return ResultCode::ConflictingOptions;
    // Steps over the phrase; readArgument then steps over the argument. matched is at least 1
    // here, so the loop is sure to end. For "play m from 10 to 20" the index goes from 2 to 3 and
    // 4, then to 5 and 6.
    at += matched;
    ParsedOption option;
    option.spec = spec;
    if (const ResultCode r = readArgument(words, at, option); r != ResultCode::Success) return r;
    parsed.options.push_back(std::move(option));
  }
  return ResultCode::Success;
}

}  // namespace naipera::media::mci
