#pragma once
// ModuleMultimedia: small procedures that drive media devices through
// command texts. Each builds one command (or a short fixed sequence), sends
// it to the media-command layer and turns the outcome into a plain result:
// "Success" or the layer's error text; -1 for a refused numeric query.
//
// Numbers in replies are read as the program reads all numbers: leading
// blanks skipped, reading stops at the first character that is not part of
// the number, no number reads as 0; quotients are rounded half to even.

#include <cstdint>
#include <string>

#include "media/mci/command_interface.h"
#include "media/module/window_services.h"

namespace naipera::media {

class ModuleMultimedia {
 public:
  static constexpr int kRepeatTimerId = 500;
  static constexpr int kRepeatIntervalMs = 100;
  static constexpr std::size_t kReplySize = 128;
  static constexpr std::size_t kErrorTextSize = 128;
  // The open command's size leaves out its file name (see mmOpen).
  static constexpr std::size_t kOpenCommandSize = 255;
  static constexpr std::size_t kCommandSize = 128;
  static constexpr std::size_t kProfileValueSize = 255;

  // `windowsFolder` is where "system.ini" lives (see platform/os/folders.h);
  // empty: the user's folder of the program.
  ModuleMultimedia(mci::CommandInterface& layer, WindowServices& windows,
                   std::string windowsFolder = {});
  // Kills the repeat timer if it is still running, since it calls back here.
  ~ModuleMultimedia();
  ModuleMultimedia(const ModuleMultimedia&) = delete;
  ModuleMultimedia& operator=(const ModuleMultimedia&) = delete;

  std::string mmOpen(WindowHandle window, const std::string& alias, const std::string& fileName,
                     const std::string& deviceType);
  std::string mmPlay(const std::string& alias, const std::string& from, const std::string& to);
  std::string mmClose(const std::string& alias);
  std::string mmCloseAll();
  std::string mmPause(const std::string& alias);
  std::string mmResume(const std::string& alias);
  std::string mmStop(const std::string& alias);
  std::string mmSeek(const std::string& alias, std::int32_t position);
  std::string mmPutWindow(WindowHandle window, const std::string& alias, std::int32_t left,
                          std::int32_t top, std::int32_t& width, std::int32_t& height);
  std::string mmSetAudio(const std::string& alias, const std::string& channel,
                         const std::string& state);
  std::string mmSetVolume(const std::string& alias, const std::string& channel,
                          std::int32_t volume);
  std::string mmSetSpeed(const std::string& alias, std::int32_t rate);

  std::int32_t mmGetPosition(const std::string& alias);
  std::int32_t mmGetLength(const std::string& alias);
  std::int32_t mmGetLengthMs(const std::string& alias);
  std::int32_t mmGetSpeed(const std::string& alias);
  std::int32_t mmGetVolume(const std::string& alias, const std::string& channel);
  std::string mmGetMode(const std::string& alias);
  std::int32_t mmGetWindowSize(const std::string& alias, const std::string& which);
  std::int32_t mmGetPercent(const std::string& alias);
  // 0 when the length in milliseconds is 0: a piece without duration has no
  // rate, and -1 stays reserved for a refused query.
  std::int32_t mmGetFrameRate(const std::string& alias);
  bool mmIsAtEnd(const std::string& alias, std::int32_t& length);
  bool mmSetRepeat(WindowHandle window, const std::string& alias, const std::string& from,
                   const std::string& to, bool on);

  std::string mmReadMciEntry(const std::string& key);
  void mmWriteMciEntry(const std::string& key, const std::string& value);

  // The procedure of the repeat timer; public so that a window system
  // without callbacks can call it.
  void repeatTick();

  const std::string& repeatAlias() const { return RepeatAlias; }
  std::int32_t repeatFrom() const { return RepeatFrom; }
  std::int32_t repeatTo() const { return RepeatTo; }
  WindowHandle repeatWindow() const { return RepeatWindow; }

 private:
  mci::SendResult send(const std::string& command, std::size_t replyCapacity);
  std::string textResult(const mci::SendResult& result) const;
  std::int32_t numberQuery(const std::string& command);
  std::string profileFile() const;

  mci::CommandInterface& layer_;
  WindowServices& windows_;
  std::string windowsFolder_;
  bool repeatTimerSet_ = false;

  std::string RepeatAlias;
  std::int32_t RepeatFrom = 0;
  std::int32_t RepeatTo = 0;
  WindowHandle RepeatWindow = 0;
};

}  // namespace naipera::media
