#pragma once
// Result codes of the media-command layer. 0 is success; every other code has
// one English text in the table of error texts (error_text.cpp).

namespace naipera::media::mci {

enum class ResultCode : int {
  Success = 0,
  UnknownCommand,        // the first word is no verb of the grammar
  UnknownOption,         // a word the verb does not take
  MissingDeviceName,     // the verb needs an alias and there is none
  UnknownDevice,         // no device is open under that alias
  AliasInUse,            // open with an alias that is already taken
  FileNotFound,          // open of a file that does not exist
  CannotReadFile,        // the file exists but the device cannot play it
  MissingFileName,       // open without a file name
  UnknownDeviceType,     // open with a type no factory is registered for
  MissingDeviceType,     // open without "type"
  MissingNumber,         // an option that takes a number has none
  BadNumber,             // the number is not a plain unsigned decimal
  OutOfRange,            // the number is outside what the device accepts
  MissingParameter,      // e.g. "set A" or "status A" with nothing to do
  ConflictingOptions,    // two options that cannot go together, or twice
  CommandTooLong,        // the command text is longer than the layer takes
  ReplyTooSmall,         // the reply does not fit the caller's buffer
  UnsupportedByDevice,   // the device type cannot do this (a window on music)
  UnterminatedQuote,     // a quoted word without its closing quote
  DeviceFailure,         // the device failed for a reason of its own
};

}  // namespace naipera::media::mci
