/*
 * Builds command texts, sends them through the media-command layer and reduces each outcome to a
 * short text or a number. Actions end in textResult, and numeric queries go through numberQuery,
 * where kFailed marks a refusal. The device keeps its time format between commands: mmGetLength
 * switches it to frames and leaves it there, so the order of queries matters. The Repeat fields
 * and one timer form the repeat feature: mmSetRepeat arms it, repeatTick polls and replays, mmPlay
 * refreshes its range and mmClose ends it.
 */
#include "media/module/module_multimedia.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "core/number_text.h"
#include "media/mci/command_words.h"
#include "platform/os/folders.h"
#include "platform/os/profile_file.h"
#include "platform/os/short_path.h"

namespace naipera::media {

namespace {

constexpr std::int32_t kFailed = -1;
constexpr std::int64_t kChildWindowStyle = 1073741824;

// A command placed in a text of exactly `size` characters: cut or blank-filled.
std::string fixedSize(std::string command, std::size_t size) {
  command.resize(size, ' ');
  return command;
}

bool isLeftOrRight(const std::string& channel) {
  return mci::sameWord(channel, "left") || mci::sameWord(channel, "right");
}

// Saturates instead of wrapping: 3000000000 becomes 2147483647.
std::int32_t clampTo32(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::int32_t readNumber(std::string_view text) { return clampTo32(core::numberFromText(text)); }

// numerator / denominator rounded to the nearest whole number, halves to the
// even neighbour; nothing when the quotient has no value or leaves 32 bits.
std::optional<std::int32_t> roundedQuotient(std::int64_t numerator, std::int64_t denominator) {
  if (denominator == 0) return std::nullopt;
  std::int64_t quotient = numerator / denominator;
  const std::int64_t remainder = numerator % denominator;
  const std::int64_t twice = 2 * (remainder < 0 ? -remainder : remainder);
  const std::int64_t size = denominator < 0 ? -denominator : denominator;
  if (twice > size || (twice == size && quotient % 2 != 0)) {
    // Division truncates toward zero, so rounding steps away from zero. The direction comes from
    // the operands because the quotient may have lost its sign: -7 / 10 truncates to 0 and must
    // become -1.
    quotient += ((numerator < 0) != (denominator < 0)) ? -1 : 1;
  }
  if (quotient < std::numeric_limits<std::int32_t>::min() ||
      quotient > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(quotient);
}

// A number as the repeat tick writes it: a leading blank when not negative.
std::string blankSignedText(std::int32_t value) {
  // Appended rather than `" " + std::to_string(...)`, which GCC 12 at -O3
  // wrongly reports as an overlapping copy (-Wrestrict).
  std::string text = value < 0 ? "" : " ";
  text += std::to_string(value);
  return text;
}

}  // namespace

ModuleMultimedia::ModuleMultimedia(mci::CommandInterface& layer, WindowServices& windows,
                                   std::string windowsFolder)
    : layer_(layer), windows_(windows), windowsFolder_(std::move(windowsFolder)) {
  if (windowsFolder_.empty()) windowsFolder_ = platform::os::windowsFolder();
}

ModuleMultimedia::~ModuleMultimedia() {
  if (repeatTimerSet_) windows_.killTimer(RepeatWindow, kRepeatTimerId);
}

mci::SendResult ModuleMultimedia::send(const std::string& command, std::size_t replyCapacity) {
  return layer_.sendString(command, replyCapacity);
}

std::string ModuleMultimedia::textResult(const mci::SendResult& result) const {
  // repeatTick compares against this exact text, so changing it here alone would make each
  // successful replay look like a failure and stop the repeat.
  if (result.code == 0) return "Success";
  std::string text = layer_.errorString(result.code);
  if (text.size() > kErrorTextSize - 1) text.resize(kErrorTextSize - 1);
  return text;
}

// A refusal gives kFailed, while an accepted reply without a number reads as 0. Callers that
// calculate with the result must test for kFailed first.
std::int32_t ModuleMultimedia::numberQuery(const std::string& command) {
  const mci::SendResult result = send(command, kReplySize);
  if (result.code != 0) return kFailed;
  return readNumber(result.reply);
}

// The path is shortened before the command is built, and no reply is requested. The result is the
// text for the open itself.
std::string ModuleMultimedia::mmOpen(WindowHandle window, const std::string& alias,
                                     const std::string& fileName, const std::string& deviceType) {
  const std::string path = platform::os::shortPath(fileName);
  const std::string command = "open " + path + " type " + deviceType + " Alias " + alias +
                              " parent " + std::to_string(window) + " Style " +
                              std::to_string(kChildWindowStyle);
  // The file name does not count against the 255 characters: Linux has no
  // short names, and a program folder may be far longer than a short path
  // ever was. A command that fits is sent exactly as before.
  const std::size_t size = std::max(kOpenCommandSize, std::min(command.size(), kOpenCommandSize + path.size()));
  return textResult(send(fixedSize(command, size), 0));
}

// An empty `from` means 0. An empty `to` asks mmGetLength, which also puts the device into frames,
// so both ends of the command are then read as frames; with an explicit `to` the current format
// stays.
std::string ModuleMultimedia::mmPlay(const std::string& alias, const std::string& from,
                                     const std::string& to) {
  const std::string start = from.empty() ? "0" : from;
  const std::string end = to.empty() ? std::to_string(mmGetLength(alias)) : to;
  // Playing the repeated alias moves the repeat range along, so the next replay covers the stretch
  // played last. Replays from repeatTick come through here too and store the same numbers again.
  if (alias == RepeatAlias) {
    RepeatFrom = readNumber(start);
    RepeatTo = readNumber(end);
  }
  const std::string command = "play " + alias + " from " + start + " to " + end;
  return textResult(send(fixedSize(command, kCommandSize), 0));
}

std::string ModuleMultimedia::mmClose(const std::string& alias) {
  const mci::SendResult result = send("Close " + alias, 0);
  // A refused close leaves the timer running, because the device may still be open and repeating.
  if (result.code == 0 && alias == RepeatAlias) {
    windows_.killTimer(RepeatWindow, kRepeatTimerId);
    repeatTimerSet_ = false;
  }
  return textResult(result);
}

std::string ModuleMultimedia::mmCloseAll() { return textResult(send("Close All", 0)); }
std::string ModuleMultimedia::mmPause(const std::string& alias) {
  return textResult(send("Pause " + alias, 0));
}
std::string ModuleMultimedia::mmResume(const std::string& alias) {
  return textResult(send("Resume " + alias, 0));
}
std::string ModuleMultimedia::mmStop(const std::string& alias) {
  return textResult(send("Stop " + alias, 0));
}

// Starts playing from the new position: the play carries no range, so the device picks its own
// start and end. The play is sent even when the seek was refused, and only the outcome of the seek
// is returned.
std::string ModuleMultimedia::mmSeek(const std::string& alias, std::int32_t position) {
  const mci::SendResult seek = send("seek " + alias + " to " + std::to_string(position), 0);
  send("Play " + alias, 0);
  return textResult(seek);
}

std::string ModuleMultimedia::mmPutWindow(WindowHandle window, const std::string& alias,
                                          std::int32_t left, std::int32_t top,
                                          std::int32_t& width, std::int32_t& height) {
  // One zero is enough to replace both sizes with those of the window, and the caller's variables
  // receive them. A window without a rectangle gives 0 by 0.
  if (width == 0 || height == 0) {
    const WindowRectangle rect = windows_.windowRect(window).value_or(WindowRectangle{});
    width = clampTo32(rect.right - rect.left);
    height = clampTo32(rect.bottom - rect.top);
  }
  const std::string command = "put " + alias + " window at " + std::to_string(left) + " " +
                              std::to_string(top) + " " + std::to_string(width) + " " +
                              std::to_string(height);
  return textResult(send(command, 0));
}

std::string ModuleMultimedia::mmSetAudio(const std::string& alias, const std::string& channel,
                                         const std::string& state) {
  const std::string command = "set " + alias + " audio " + channel + " " + state;
  return textResult(send(fixedSize(command, kCommandSize), 0));
}

std::string ModuleMultimedia::mmSetVolume(const std::string& alias, const std::string& channel,
                                          std::int32_t volume) {
  // Percent becomes thousandths, so 75 is sent as 750. A channel other than left or right is left
  // out of the command, which then addresses no particular side.
  if (volume < 0 || volume > 100) return "out of volume";
  const std::string level = std::to_string(volume * 10);
  const std::string command = isLeftOrRight(channel)
                                  ? "setaudio " + alias + " " + channel + " Volume to " + level
                                  : "setaudio " + alias + " Volume to " + level;
  return textResult(send(fixedSize(command, kCommandSize), 0));
}

std::string ModuleMultimedia::mmSetSpeed(const std::string& alias, std::int32_t rate) {
  // The rate is in percent as well: 100 is sent as 1000, and the highest accepted rate, 200, as
  // 2000.
  if (rate < 0 || rate > 200) return "out of rate";
  const std::string command = "set " + alias + " speed " + std::to_string(rate * 10);
  return textResult(send(fixedSize(command, kCommandSize), 0));
}

std::int32_t ModuleMultimedia::mmGetPosition(const std::string& alias) {
  return numberQuery("status " + alias + " position");
}

// Sets frames before asking, since the reply is in whatever format the device has. The format
// stays in frames afterwards, and a later mmGetPosition relies on that to be comparable.
std::int32_t ModuleMultimedia::mmGetLength(const std::string& alias) {
  send("set " + alias + " time format frames", kReplySize);
  return numberQuery("status " + alias + " length");
}

std::int32_t ModuleMultimedia::mmGetLengthMs(const std::string& alias) {
  send("set " + alias + " time format ms", 0);
  const std::int32_t length = numberQuery("status " + alias + " length");
  // Goes back to frames even after a failed query; otherwise the next mmGetPosition would answer
  // in milliseconds.
  send("set " + alias + " time format frames", 0);
  return length;
}

std::int32_t ModuleMultimedia::mmGetSpeed(const std::string& alias) {
  const std::int32_t speed = numberQuery(fixedSize("status " + alias + " speed", kCommandSize));
  // Tested before dividing, because -1 / 10 rounds to 0 and a refusal would look like speed 0. A
  // reply of 1005 gives 100 and 1015 gives 102, as halves go to the even neighbour.
  if (speed == kFailed) return kFailed;
  return roundedQuotient(speed, 10).value_or(0);
}

std::int32_t ModuleMultimedia::mmGetVolume(const std::string& alias, const std::string& channel) {
  const std::string command = isLeftOrRight(channel)
                                  ? "status " + alias + " " + channel + " Volume"
                                  : "status " + alias + " Volume";
  const std::int32_t volume = numberQuery(fixedSize(command, kCommandSize));
  if (volume == kFailed) return kFailed;
  return roundedQuotient(volume, 10).value_or(0);
}

std::string ModuleMultimedia::mmGetMode(const std::string& alias) {
  const mci::SendResult result = send("status " + alias + " mode", kReplySize);
  if (result.code != 0) return "ERROR";
  // Keeps the text before the first null character, or the whole reply when it has none.
  return result.reply.substr(0, result.reply.find('\0'));
}

std::int32_t ModuleMultimedia::mmGetWindowSize(const std::string& alias,
                                               const std::string& which) {
  // Index of the wanted number in the reply, counted from 0; a name other than cx or cy is refused
  // before any command is sent.
  std::size_t index = 0;
  if (mci::sameWord(which, "cx")) {
    index = 2;
  } else if (mci::sameWord(which, "cy")) {
    index = 3;
  } else {
    return kFailed;
  }
  const mci::SendResult result = send("Where " + alias + " destination", kReplySize);
  if (result.code != 0) return kFailed;
  // The reply is "left top width height".
  std::string_view rest = result.reply;
  // Each pass drops one word and keeps the blank after it. For "10 20 300 200" and cx, two passes
  // leave " 300 200", from which readNumber takes 300. A reply with too few words leaves nothing
  // and reads as 0.
  for (std::size_t i = 0; i < index; ++i) {
    const auto start = rest.find_first_not_of(' ');
    const auto blank = start == std::string_view::npos ? rest.npos : rest.find(' ', start);
    rest = blank == std::string_view::npos ? std::string_view{} : rest.substr(blank);
  }
  return readNumber(rest);
}

std::int32_t ModuleMultimedia::mmGetPercent(const std::string& alias) {
  // The length comes first because it switches the device to frames, which puts the position in
  // the same unit.
  const std::int32_t length = mmGetLength(alias);
  const std::int32_t position = mmGetPosition(alias);
  if (length == kFailed || position == kFailed) return kFailed;
  // Multiplies in 64 bits, as a large position times 100 would overflow 32. Position 960 of 1920
  // gives 50, and a length of 0 gives 0.
  return roundedQuotient(std::int64_t{position} * 100, length).value_or(0);
}

std::int32_t ModuleMultimedia::mmGetFrameRate(const std::string& alias) {
  const std::int32_t ms = mmGetLengthMs(alias);
  const std::int32_t frames = mmGetLength(alias);
  if (ms == kFailed || frames == kFailed) return kFailed;
  // Frames per second: 2880 frames in 1500 ms give 1920.
  return roundedQuotient(std::int64_t{frames} * 1000, ms).value_or(0);
}

// A `length` of 0 is looked up and stored for the caller, so a polling loop can pass the same
// variable again and save the query. A length passed in must be in the device's current time
// format, since nothing is switched then.
bool ModuleMultimedia::mmIsAtEnd(const std::string& alias, std::int32_t& length) {
  if (length == 0) length = mmGetLength(alias);
  const std::int32_t position = mmGetPosition(alias);
  if (length == kFailed || position == kFailed) return false;
  return position >= length;
}

// Only arms or disarms the watch; it does not start playing. The range and window are stored in
// both cases. The result tells whether the timer was set, or, when switching off, whether there
// was one to kill.
bool ModuleMultimedia::mmSetRepeat(WindowHandle window, const std::string& alias,
                                   const std::string& from, const std::string& to, bool on) {
  const std::string start = from.empty() ? "0" : from;
  const std::string end = to.empty() ? std::to_string(mmGetLength(alias)) : to;
  RepeatFrom = readNumber(start);
  RepeatTo = readNumber(end);
  RepeatWindow = window;
  if (on) {
    RepeatAlias = alias;
    repeatTimerSet_ =
        windows_.setTimer(window, kRepeatTimerId, kRepeatIntervalMs, [this] { repeatTick(); });
    return repeatTimerSet_;
  }
  RepeatAlias.clear();
  repeatTimerSet_ = false;
  return windows_.killTimer(window, kRepeatTimerId);
}

// Waits until the position reaches RepeatTo, then plays the range again. A refused position query
// skips this tick and keeps the timer, while a refused play kills it, so a failing command is not
// resent at each interval.
void ModuleMultimedia::repeatTick() {
  const std::int32_t position = mmGetPosition(RepeatAlias);
  if (position == kFailed || position < RepeatTo) return;
  if (mmPlay(RepeatAlias, blankSignedText(RepeatFrom), blankSignedText(RepeatTo)) != "Success") {
    windows_.killTimer(RepeatWindow, kRepeatTimerId);
    repeatTimerSet_ = false;
  }
}

// No folder (HOME unset): no file, and the profile calls refuse the empty name.
std::string ModuleMultimedia::profileFile() const {
  return windowsFolder_.empty() ? std::string() : windowsFolder_ + "/system.ini";
}

std::string ModuleMultimedia::mmReadMciEntry(const std::string& key) {
  std::string value = platform::os::readProfileString("MCI", key, "None", profileFile());
  // Cuts the value to at most 254 characters.
  if (value.size() > kProfileValueSize - 1) value.resize(kProfileValueSize - 1);
  return value;
}

void ModuleMultimedia::mmWriteMciEntry(const std::string& key, const std::string& value) {
  platform::os::writeProfileString("MCI", key, value, profileFile());
}

}  // namespace naipera::media
