#pragma once

#include "base/color/ColorFormats.h"

#include <span>
#include <string>
#include <string_view>

namespace tintara {

// What tinra-pick was asked to do.
struct PickArguments {
    enum Mode { Pick, Help, Hold, Wrong } mode = Pick; // Hold: holds the clipboard in the background
    const ColorFormat* format = nullptr;               // html unless --format names another
    bool copy = false;
    std::string text;  // Hold: the text to hold
    int readyFd = -1;  // Hold: where to say that it holds it
    std::string error; // Wrong: what was wrong, as one line
};

// Reads tinra-pick's arguments (without the program's name):
//   --format ID (or --format=ID), --copy, --help; and the mode in which it
//   holds the clipboard in the background, --hold-clipboard TEXT [--ready-fd N].
PickArguments ReadPickArguments(std::span<const std::string_view> arguments);

// The usage, several lines.
std::string PickUsage();

} // namespace tintara
