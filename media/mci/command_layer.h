#pragma once
// The media-command layer: takes command texts, parses them against the
// grammar table, and runs them on the devices it has opened, each known by
// its alias (or, without one, by the file name it was opened with). Device
// types are registered by name with a factory; names of types and aliases
// are matched without regard to case.
//
// Usage by the program:
//   CommandLayer layer;
//   layer.registerDeviceType("MPEGVideo", [&] { return makeMidiDevice(...); });
//   layer.registerDeviceType("sequencer", ...same factory...);
//   auto [code, reply] = layer.sendString("status BackMusic mode", 128);
//
// Single-threaded: call it from the thread that owns the devices.

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "media/mci/command_interface.h"
#include "media/mci/device.h"

namespace naipera::media::mci {

struct ParsedCommand;

using DeviceFactory = std::function<std::unique_ptr<Device>()>;

class CommandLayer : public CommandInterface {
 public:
  // Longer command texts are refused with CommandTooLong.
  // Room for a file name as long as Linux allows (4096 bytes, quoted and
  // escaped) and the rest of an open command.
  static constexpr std::size_t kMaxCommandLength = 10240;

  CommandLayer();
  ~CommandLayer() override;
  CommandLayer(const CommandLayer&) = delete;
  CommandLayer& operator=(const CommandLayer&) = delete;

  // Replaces any factory registered under the same type name.
  void registerDeviceType(std::string_view type, DeviceFactory factory);

  SendResult sendString(std::string_view command, std::size_t replyCapacity) override;
  std::string errorString(int code) const override;

  std::size_t openDeviceCount() const { return devices_.size(); }

 private:
  ResultCode run(const ParsedCommand& command, std::string& reply);
  ResultCode open(const ParsedCommand& command);
  ResultCode status(const ParsedCommand& command, Device& device, std::string& reply);
  ResultCode set(const ParsedCommand& command, Device& device);
  ResultCode play(const ParsedCommand& command, Device& device);
  ResultCode seek(const ParsedCommand& command, Device& device);

  std::map<std::string, DeviceFactory> factories_;        // by lower-case type
  std::map<std::string, std::unique_ptr<Device>> devices_;  // by lower-case alias
};

}  // namespace naipera::media::mci
