/*
 * Turns each picture's role into the name and size the application is asked for, so that a window
 * names a role and not a resource. Most functions are one fixed request; cardFace and coinFrame
 * build the name from an index, which they do not check.
 */
#include "ui/pictures.h"

#include <array>
#include <cstdio>

namespace naipera::ui {

platform::PictureHandle cardFace(platform::Application& app, int cardIndex) {
  // Index 5 asks for card05.
  std::array<char, 16> name{};
  std::snprintf(name.data(), name.size(), "card%02d", cardIndex);
  // 71 by 96 is kCardWidth by kCardHeight at 15 twips to the pixel: 1065 / 15 and 1440 / 15.
  return app.picture(name.data(), 71, 96);
}

platform::PictureHandle woodTexture(platform::Application& app) { return app.picture("wood", 545, 209); }

platform::PictureHandle greyTexture(platform::Application& app) { return app.picture("grey", 233, 161); }

// The index must be 0..4; 0 and 1 both ask for coin1, 4 for coin4.
platform::PictureHandle coinFrame(platform::Application& app, int index) {
  static constexpr std::array<int, 5> kFrameOfImage{1, 1, 2, 3, 4};
  const int frame = kFrameOfImage[static_cast<std::size_t>(index)];
  return app.picture("coin" + std::to_string(frame), 230, 180);
}

platform::PictureHandle programIcon(platform::Application& app) { return app.picture("icon", 64, 64); }

platform::PictureHandle makerLogo(platform::Application& app) { return app.picture("logo", 80, 64); }

platform::PictureHandle makerPortrait(platform::Application& app) { return app.picture("portrait", 113, 123); }

platform::PictureHandle rulesIcon(platform::Application& app) { return app.picture("rules_icon", 32, 32); }

platform::PictureHandle linkPointer(platform::Application& app) { return app.picture("link_pointer", 32, 32); }

platform::PictureHandle splashWood(platform::Application& app) { return app.picture("splash_wood", 401, 193); }

}  // namespace naipera::ui
