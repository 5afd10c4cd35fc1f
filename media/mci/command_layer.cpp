/*
 * Runs parsed media commands on the open devices and shapes the outcome into a code and a reply.
 * sendString checks the length, has parseCommand read the text and hands the result to run, which
 * looks up the alias for the verbs other than open. Checks that need only the command or the
 * device's length are made here; further refusals come from the device's own ResultCode. A device
 * enters devices_ only after its open succeeded, and lives until it is closed or the layer is
 * destroyed.
 */
#include "media/mci/command_layer.h"

#include <filesystem>
#include <system_error>

#include "media/mci/command_grammar.h"
#include "media/mci/error_text.h"

namespace naipera::media::mci {

namespace {

constexpr std::int64_t kMaxVolume = 1000;

std::string_view modeWord(DeviceMode mode) {
  switch (mode) {
    case DeviceMode::NotReady: return "not ready";
    case DeviceMode::Open: return "open";
    case DeviceMode::Stopped: return "stopped";
    case DeviceMode::Playing: return "playing";
    case DeviceMode::Paused: return "paused";
    case DeviceMode::Seeking: return "seeking";
  }
  return "not ready";
}

// Passing the error_code keeps filesystem errors from being thrown; a path that cannot be examined
// counts as missing, and so does a directory.
bool fileExists(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(std::filesystem::path(path), error);
}

}  // namespace

CommandLayer::CommandLayer() = default;
CommandLayer::~CommandLayer() = default;

void CommandLayer::registerDeviceType(std::string_view type, DeviceFactory factory) {
  factories_[lowerWord(type)] = std::move(factory);
}

std::string CommandLayer::errorString(int code) const { return std::string(errorText(code)); }

SendResult CommandLayer::sendString(std::string_view command, std::size_t replyCapacity) {
  SendResult result;
  // Cut before the length is measured, so text after a zero character does not count towards
  // kMaxCommandLength.
  command = command.substr(0, command.find('\0'));
  ResultCode code = ResultCode::Success;
  std::string reply;
  ParsedCommand parsed;
  if (command.size() > kMaxCommandLength) {
    code = ResultCode::CommandTooLong;
  } else {
    code = parseCommand(command, parsed);
    if (code == ResultCode::Success) code = run(parsed, reply);
  }
  if (code == ResultCode::Success && replyCapacity > 0) {
    // The added 1 is the terminating zero: "stopped" has 7 characters and needs a capacity of 8.
    // The command has already run by now, but only status and where fill a reply.
    if (reply.size() + 1 > replyCapacity) {
      code = ResultCode::ReplyTooSmall;
    } else {
      result.reply = std::move(reply);
    }
  }
  result.code = static_cast<int>(code);
  return result;
}

ResultCode CommandLayer::run(const ParsedCommand& command, std::string& reply) {
  const Verb verb = command.verb->id;
  if (verb == Verb::Open) return open(command);
  if (!command.hasName) return ResultCode::MissingDeviceName;
  // Tested before the lookup, so "all" closes every device even if one has that alias; with none
  // open it still succeeds.
  if (verb == Verb::Close && sameWord(command.name, "all")) {
    devices_.clear();
    return ResultCode::Success;
  }
  const auto found = devices_.find(lowerWord(command.name));
  if (found == devices_.end()) return ResultCode::UnknownDevice;
  Device& device = *found->second;

  switch (verb) {
    case Verb::Open:
      break;
    case Verb::Close:
      // Destroys the device, so the reference taken above must not be used after this.
      devices_.erase(found);
      return ResultCode::Success;
    case Verb::Play:
      return play(command, device);
    case Verb::Stop:
      return device.stop();
    case Verb::Pause:
      return device.pause();
    case Verb::Resume:
      return device.resume();
    case Verb::Seek:
      return seek(command, device);
    case Verb::Set:
      return set(command, device);
    case Verb::SetAudio: {
      if (command.options.empty()) return ResultCode::MissingParameter;
      // The setaudio phrases share one Option value, so the parser lets through at most one, and
      // the front option is the whole request. Its number is never negative, which leaves just the
      // upper limit to check.
      const ParsedOption& volume = command.options.front();
      if (volume.number > kMaxVolume) return ResultCode::OutOfRange;
      return device.setVolume(volume.spec->channel, volume.number);
    }
    case Verb::Status:
      return status(command, device, reply);
    case Verb::Where: {
      if (command.options.empty()) return ResultCode::MissingParameter;
      WindowRect rect;
      const ResultCode r = device.destination(rect);
      if (r == ResultCode::Success) {
        reply = std::to_string(rect.left) + ' ' + std::to_string(rect.top) + ' ' +
                std::to_string(rect.width) + ' ' + std::to_string(rect.height);
      }
      return r;
    }
    case Verb::Put:
      if (command.options.empty()) return ResultCode::MissingParameter;
      return device.putWindow(command.options.front().rect);
  }
  return ResultCode::UnknownCommand;
}

// The order of the checks decides which error a faulty command gets: type, then alias, then file.
// An alias already in use is thus reported even when the file does not exist either. The device is
// created only once all of them pass.
ResultCode CommandLayer::open(const ParsedCommand& command) {
  const ParsedOption* type = command.find(Option::Type);
  if (type == nullptr) return ResultCode::MissingDeviceType;
  const auto factory = factories_.find(lowerWord(type->word));
  if (factory == factories_.end()) return ResultCode::UnknownDeviceType;

  const ParsedOption* alias = command.find(Option::Alias);
  if (alias == nullptr && !command.hasName) return ResultCode::MissingFileName;
  const std::string key = lowerWord(alias != nullptr ? alias->word : command.name);
  if (devices_.contains(key)) return ResultCode::AliasInUse;
  if (!command.hasName || command.name.empty()) return ResultCode::MissingFileName;
  if (!fileExists(command.name)) return ResultCode::FileNotFound;

  OpenRequest request;
  request.path = command.name;
  request.type = type->word;
  if (const ParsedOption* parent = command.find(Option::Parent)) request.parentWindow = parent->number;
  if (const ParsedOption* style = command.find(Option::Style)) request.windowStyle = style->number;

  std::unique_ptr<Device> device = factory->second();
  if (!device) return ResultCode::DeviceFailure;
  // On failure the unique_ptr destroys the device here, and the alias stays free for another try.
  if (const ResultCode r = device->open(request); r != ResultCode::Success) return r;
  devices_.emplace(key, std::move(device));
  return ResultCode::Success;
}

ResultCode CommandLayer::play(const ParsedCommand& command, Device& device) {
  const ParsedOption* from = command.find(Option::From);
  const ParsedOption* to = command.find(Option::To);
  // length() counts in the device's current time format, so the numbers of the command are taken
  // in that unit too. The end itself is allowed: with a length of 500, from 500 passes and from
  // 501 is OutOfRange.
  const std::int64_t length = device.length();
  if (from != nullptr && from->number > length) return ResultCode::OutOfRange;
  if (to != nullptr && to->number > length) return ResultCode::OutOfRange;
  if (from != nullptr && to != nullptr && from->number > to->number) {
    return ResultCode::OutOfRange;
  }
  return device.play(from != nullptr, from ? from->number : 0, to != nullptr,
                     to ? to->number : 0);
}

ResultCode CommandLayer::seek(const ParsedCommand& command, Device& device) {
  const ParsedOption* to = command.find(Option::To);
  if (to == nullptr) return ResultCode::MissingParameter;
  switch (static_cast<SeekPlace>(to->spec->detail)) {
    case SeekPlace::Start:
      return device.seek(0);
    case SeekPlace::End:
      return device.seek(device.length());
    case SeekPlace::Number:
      break;
  }
  if (to->number > device.length()) return ResultCode::OutOfRange;
  return device.seek(to->number);
}

ResultCode CommandLayer::set(const ParsedCommand& command, Device& device) {
  if (command.options.empty()) return ResultCode::MissingParameter;
  // Options take effect in the order written, and the first failure ends the loop without undoing
  // the earlier ones: if "time format frames speed 500" fails at the speed, the format change is
  // not taken back.
  for (const ParsedOption& option : command.options) {
    ResultCode r = ResultCode::Success;
    switch (option.spec->option) {
      case Option::TimeFormat:
        r = device.setTimeFormat(static_cast<TimeFormat>(option.spec->detail));
        break;
      case Option::Speed:
        r = device.setSpeed(option.number);
        break;
      case Option::Audio:
        r = device.setAudio(option.spec->channel, option.spec->detail != 0);
        break;
      default:
        r = ResultCode::UnknownOption;
        break;
    }
    if (r != ResultCode::Success) return r;
  }
  return ResultCode::Success;
}

ResultCode CommandLayer::status(const ParsedCommand& command, Device& device,
                                std::string& reply) {
  if (command.options.empty()) return ResultCode::MissingParameter;
  // The parser refuses only repeated Option values, so "position length" gets this far and is
  // turned down here, while "volume left volume" has already failed in the parser.
  if (command.options.size() > 1) return ResultCode::ConflictingOptions;
  const OptionSpec& item = *command.options.front().spec;
  switch (item.option) {
    case Option::Position:
      reply = std::to_string(device.position());
      break;
    case Option::Length:
      reply = std::to_string(device.length());
      break;
    case Option::Mode:
      reply = modeWord(device.mode());
      break;
    case Option::Speed:
      reply = std::to_string(device.speed());
      break;
    case Option::Volume:
      reply = std::to_string(device.volume(item.channel));
      break;
    case Option::TimeFormat:
      reply = device.timeFormat() == TimeFormat::Frames ? "frames" : "milliseconds";
      break;
    case Option::Ready:
      reply = device.ready() ? "true" : "false";
      break;
    default:
      return ResultCode::UnknownOption;
  }
  return ResultCode::Success;
}

}  // namespace naipera::media::mci
