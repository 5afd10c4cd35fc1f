/*
 * Maps a result code to a fixed English sentence through a linear search of one table, with a
 * general sentence for numbers the table lacks.
 */
#include "media/mci/error_text.h"

#include <array>
#include <utility>

namespace naipera::media::mci {

namespace {

using enum ResultCode;

// The size is written out by hand: a surplus row does not compile, while a missing one leaves a
// zero-filled pair at the end, without text. A new ResultCode needs a row here and a larger size,
// or its number gets the general sentence.
constexpr std::array<std::pair<ResultCode, std::string_view>, 21> kTexts{{
    {Success, "The command was carried out."},
    {UnknownCommand, "The media layer does not know this command."},
    {UnknownOption, "The command contains a word that this command does not take."},
    {MissingDeviceName, "The command names no device or alias."},
    {UnknownDevice, "No device is open under this name or alias."},
    {AliasInUse, "This alias already names an open device; choose another alias."},
    {FileNotFound, "The file to open cannot be found."},
    {CannotReadFile, "The file exists but the device cannot read or play it."},
    {MissingFileName, "The open command names no file."},
    {UnknownDeviceType, "No device of this type is installed."},
    {MissingDeviceType, "The open command gives no device type."},
    {MissingNumber, "A number is missing after one of the words of the command."},
    {BadNumber, "A number in the command is not a valid whole number."},
    {OutOfRange, "A value in the command is outside the range the device accepts."},
    {MissingParameter, "The command does not say what to set or to report."},
    {ConflictingOptions, "The command gives options that cannot be used together."},
    {CommandTooLong, "The command text is too long."},
    {ReplyTooSmall, "The reply does not fit in the space given for it."},
    {UnsupportedByDevice, "This device cannot carry out this command."},
    {UnterminatedQuote, "A quoted name in the command has no closing quote."},
    {DeviceFailure, "The device reported a failure."},
}};

}  // namespace

std::string_view errorText(int code) {
  for (const auto& [known, text] : kTexts) {
    // Codes arrive as plain integers, so the table's side is converted and an unknown number never
    // has to be cast to the enum.
    if (static_cast<int>(known) == code) return text;
  }
  return "The media layer has no text for this error number.";
}

}  // namespace naipera::media::mci
