#pragma once
// The model's texts are UTF-8 std::strings; Qt's widgets take QStrings.

#include <QString>
#include <string>

namespace naipera::platform::qt {

inline QString qs(const std::string& s) { return QString::fromStdString(s); }

}  // namespace naipera::platform::qt
