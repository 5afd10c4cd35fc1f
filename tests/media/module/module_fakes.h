#pragma once
// Test doubles around the multimedia module: a layer wrapper that records
// every command text with its reply capacity, a layer that answers from a
// script, and window services with timers a test can fire.

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "media/mci/command_layer.h"
#include "media/module/window_services.h"

namespace naipera::media::testing {

struct SentCommand {
  std::string text;
  std::size_t capacity = 0;
  bool operator==(const SentCommand&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const SentCommand& c) {
  return out << '"' << c.text << "\" (" << c.text.size() << " chars, reply " << c.capacity << ')';
}

// `text` blank-filled to `size` characters, as the module sends fixed texts.
inline std::string padded(std::string text, std::size_t size) {
  text.resize(size, ' ');
  return text;
}

class RecordingLayer : public mci::CommandInterface {
 public:
  explicit RecordingLayer(mci::CommandInterface& inner) : inner_(inner) {}
  mci::SendResult sendString(std::string_view command, std::size_t capacity) override {
    sent.push_back({std::string(command), capacity});
    return inner_.sendString(command, capacity);
  }
  std::string errorString(int code) const override { return inner_.errorString(code); }

  std::vector<SentCommand> sent;

 private:
  mci::CommandInterface& inner_;
};

// Answers every command with the next scripted result (success with an
// empty reply once the script runs out).
class ScriptedLayer : public mci::CommandInterface {
 public:
  mci::SendResult sendString(std::string_view command, std::size_t) override {
    sent.emplace_back(command);
    if (results.empty()) return {};
    mci::SendResult next = results.front();
    results.pop_front();
    return next;
  }
  std::string errorString(int code) const override {
    return errorText.empty() ? "error " + std::to_string(code) : errorText;
  }

  std::deque<mci::SendResult> results;
  std::vector<std::string> sent;
  std::string errorText;
};

class FakeWindows : public WindowServices {
 public:
  struct Timer {
    int intervalMs = 0;
    std::function<void()> tick;
  };

  bool setTimer(WindowHandle window, int id, int intervalMs, std::function<void()> tick) override {
    if (!timersWork) return false;
    timers[{window, id}] = {intervalMs, std::move(tick)};
    return true;
  }
  bool killTimer(WindowHandle window, int id) override {
    ++kills;
    return timers.erase({window, id}) > 0;
  }
  std::optional<WindowRectangle> windowRect(WindowHandle window) const override {
    const auto found = rects.find(window);
    if (found == rects.end()) return std::nullopt;
    return found->second;
  }

  bool has(WindowHandle window, int id) const { return timers.contains({window, id}); }
  void fire(WindowHandle window, int id) {
    // Copy: the tick may kill its own timer.
    const std::function<void()> tick = timers.at({window, id}).tick;
    tick();
  }

  bool timersWork = true;
  int kills = 0;
  std::map<std::pair<WindowHandle, int>, Timer> timers;
  std::map<WindowHandle, WindowRectangle> rects;
};

}  // namespace naipera::media::testing
