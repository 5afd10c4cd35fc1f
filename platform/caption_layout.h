#pragma once
// Several captions of the program put their parts on lines of their own with
// long runs of blanks ("Escalera           Sucia"): on the desktop the captions
// were drawn for, the word wrap of the label broke the line inside such a
// run. Fonts that stand in for the original have other widths, so a label
// shows such a run as the line break it stood for. The caption text itself
// stays as it is.

#include <string>

namespace naipera::platform {

// Runs of at least this many blanks between two words end a line.
inline constexpr int kLineBreakingBlanks = 5;

// The caption as a word-wrapped label shows it: each run of
// kLineBreakingBlanks or more blanks between two words becomes a line break;
// blanks at the start and the end, and shorter runs, stay as they are.
std::string wrappedCaption(const std::string& caption);

}  // namespace naipera::platform
