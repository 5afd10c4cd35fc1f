#pragma once
// The program's pictures: their names and their sizes in logical pixels.
// Each one is embedded as ":/pictures/<name>.png" and drawn at kPictureScale
// times its logical size, so that it stays sharp on a display scaled by two;
// give the loaded image that device pixel ratio (see pictures.h).

#include <array>
#include <string>
#include <string_view>

namespace naipera::assets {

inline constexpr int kPictureScale = 2;

struct PictureSpec {
  std::string_view name;
  int width;  // logical pixels
  int height;
};

inline constexpr int kCardFaceCount = 52;
inline constexpr int kCoinFrameCount = 4;

namespace detail {

// "card01".."card52" and "coin1".."coin4" live here so that the specs can
// point into static storage.
inline constexpr auto kCardFaceNames = [] {
  std::array<std::array<char, 7>, kCardFaceCount> names{};
  for (int i = 0; i < kCardFaceCount; ++i) {
    const int number = i + 1;
    names[static_cast<std::size_t>(i)] = {'c', 'a', 'r', 'd', static_cast<char>('0' + number / 10),
                                          static_cast<char>('0' + number % 10), '\0'};
  }
  return names;
}();

inline constexpr auto kCoinFrameNames = [] {
  std::array<std::array<char, 6>, kCoinFrameCount> names{};
  for (int i = 0; i < kCoinFrameCount; ++i) {
    names[static_cast<std::size_t>(i)] = {'c', 'o', 'i', 'n', static_cast<char>('1' + i), '\0'};
  }
  return names;
}();

}  // namespace detail

// The face of the card with this CardIndex (1..52).
inline constexpr PictureSpec kCardFace(int cardIndex) {
  return {std::string_view(detail::kCardFaceNames[static_cast<std::size_t>(cardIndex - 1)].data(), 6), 71, 96};
}

// One frame (1..4) of the coin animation; cycling them looks like tumbling coins.
inline constexpr PictureSpec kCoinFrame(int frame) {
  return {std::string_view(detail::kCoinFrameNames[static_cast<std::size_t>(frame - 1)].data(), 5), 230, 180};
}

// Wood texture behind the table's cards, buttons and side panels (stretched).
inline constexpr PictureSpec kWood{"wood", 545, 209};
// Felt-like grey texture behind the coin animation (stretched).
inline constexpr PictureSpec kGrey{"grey", 233, 161};
// The program's icon: a fan of cards with a gold coin.
inline constexpr PictureSpec kIcon{"icon", 64, 64};
// The maker's logo: "Corvisto games design" in an oval.
inline constexpr PictureSpec kLogo{"logo", 80, 64};
// The maker's portrait, a drawn bust.
inline constexpr PictureSpec kPortrait{"portrait", 113, 123};
// The rules start page's own window icon.
inline constexpr PictureSpec kRulesIcon{"rules_icon", 32, 32};
// The pointing hand shown over the rules link; transparent around the hand.
inline constexpr PictureSpec kLinkPointer{"link_pointer", 32, 32};
// Where the link pointer points: the tip of the index finger, in logical pixels.
inline constexpr int kLinkPointerHotspotX = 11;
inline constexpr int kLinkPointerHotspotY = 1;
// Wood-grain background of the splash and portrait windows (stretched).
inline constexpr PictureSpec kSplashWood{"splash_wood", 401, 193};

// Every embedded picture, card faces first.
inline constexpr auto kAllPictures = [] {
  std::array<PictureSpec, kCardFaceCount + kCoinFrameCount + 8> all{};
  std::size_t n = 0;
  for (int i = 1; i <= kCardFaceCount; ++i) all[n++] = kCardFace(i);
  for (int i = 1; i <= kCoinFrameCount; ++i) all[n++] = kCoinFrame(i);
  for (const PictureSpec& spec : {kWood, kGrey, kIcon, kLogo, kPortrait, kRulesIcon, kLinkPointer, kSplashWood}) {
    all[n++] = spec;
  }
  return all;
}();

// Square sizes in pixels of the program's icon for a desktop icon theme; the
// generator writes them as hicolor/<n>x<n>/naipera.png, not embedded.
inline constexpr std::array<int, 6> kIconThemeSizes{16, 32, 48, 64, 128, 256};

inline std::string pictureFileName(const PictureSpec& spec) { return std::string(spec.name) + ".png"; }

inline std::string pictureResourcePath(const PictureSpec& spec) { return ":/pictures/" + pictureFileName(spec); }

}  // namespace naipera::assets
