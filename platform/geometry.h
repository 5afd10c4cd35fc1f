#pragma once
// Places, sizes, colours and fonts of windows and controls. Places and sizes
// are in twips (15 to a pixel at 96 dots per inch); only the Qt backend turns
// them into pixels.

#include <optional>
#include <string>

namespace naipera::platform {

constexpr int kTwipsPerPixel = 15;

struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct Color {
  unsigned char r = 0, g = 0, b = 0;
  friend bool operator==(const Color&, const Color&) = default;
};

// The common background of the program's windows.
inline constexpr Color kWindowBlue{138, 195, 239};

struct Font {
  std::string family = "MS Sans Serif";
  double points = 8.25;
  bool bold = true;
  bool underline = false;
  friend bool operator==(const Font&, const Font&) = default;
};

enum class Alignment { Left, Center, Right };

}  // namespace naipera::platform
