#pragma once
// The program's pictures by role. Each is one shared object per program, so
// that every window showing a card shows the very picture of the deck.

#include "platform/application.h"
#include "platform/picture.h"

namespace naipera::ui {

// A card picture's size in twips, wherever a window shows one.
constexpr int kCardWidth = 1065;
constexpr int kCardHeight = 1440;
// The colour of the windows' links.
constexpr platform::Color kLinkBlue{0, 0, 255};

// The face of the card with index 1..52.
platform::PictureHandle cardFace(platform::Application& app, int cardIndex);
platform::PictureHandle woodTexture(platform::Application& app);
platform::PictureHandle greyTexture(platform::Application& app);
// Coin frames of the win animation, for Image1(0)..Image1(4); 0 and 1 share one picture.
platform::PictureHandle coinFrame(platform::Application& app, int index);
platform::PictureHandle programIcon(platform::Application& app);
platform::PictureHandle makerLogo(platform::Application& app);
platform::PictureHandle makerPortrait(platform::Application& app);
platform::PictureHandle rulesIcon(platform::Application& app);
// The mouse pointer over the rules link.
platform::PictureHandle linkPointer(platform::Application& app);
// Wood grain behind the splash and the portrait.
platform::PictureHandle splashWood(platform::Application& app);

}  // namespace naipera::ui
