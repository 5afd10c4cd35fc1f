#pragma once
// The textual entry point of the media layer, as the multimedia module sees
// it: send one command text, get a result code and a reply; ask the text of
// a code. The program uses CommandLayer; tests may wrap it to record texts.

#include <cstddef>
#include <string>
#include <string_view>

namespace naipera::media::mci {

struct SendResult {
  int code = 0;       // 0 success, else a ResultCode
  std::string reply;  // empty unless the command answers and the code is 0
};

class CommandInterface {
 public:
  virtual ~CommandInterface() = default;
  // `replyCapacity` is the size of the caller's reply buffer, terminating
  // zero included: 0 means "no reply wanted"; a reply that does not fit
  // fails with ReplyTooSmall.
  virtual SendResult sendString(std::string_view command, std::size_t replyCapacity) = 0;
  virtual std::string errorString(int code) const = 0;
};

}  // namespace naipera::media::mci
