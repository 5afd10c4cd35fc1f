#pragma once
// The one table of error texts of the media-command layer.

#include <string_view>

#include "media/mci/result_code.h"

namespace naipera::media::mci {

// The English text for `code`; a number that is no ResultCode gets a text
// that says so.
std::string_view errorText(int code);

}  // namespace naipera::media::mci
