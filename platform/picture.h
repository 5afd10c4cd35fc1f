#pragma once
// A picture is a shared, immutable image. Controls that show the same picture
// share one object, and its handle (the pointer) is its identity: the table
// recognises a card by comparing handles, never by looking at pixels.

#include <memory>
#include <string>

namespace naipera::platform {

struct Picture {
  std::string resource;  // name of the image in the program's picture store
  int width = 0;         // logical pixels
  int height = 0;
};

using PictureHandle = std::shared_ptr<const Picture>;

inline PictureHandle makePicture(std::string resource, int width, int height) {
  return std::make_shared<const Picture>(Picture{std::move(resource), width, height});
}

}  // namespace naipera::platform
