#pragma once

#include "base/color/ColorPackage.h"

#include <optional>
#include <string_view>

namespace tintara {

// Reads one colour code back into a colour: the codes the program writes and
// the other ways HTML/CSS, Visual Basic and Delphi sources spell a colour.
// Blanks (space, tab, line breaks) around the code and the case of letters
// do not matter. Anything else gives no colour; nothing is ever guessed.
//
// Accepted, with R, G, B the channels:
//   #RRGGBB, #RGB                      hex digits; #RGB repeats each digit
//   rgb(R, G, B), rgb(R G B)           integers 0..255, or all three integer
//                                      percentages 0%..100%, each giving
//                                      p * 255 / 100 rounded to nearest,
//                                      halves up (10% is 26); also RGB(...)
//   the 148 CSS colour names           aliceblue .. yellowgreen
//   &HBBGGRR&, &H00BBGGRR&             1 to 8 hex digits, trailing & optional,
//                                      top byte 00 (no system colours)
//   $BBGGRR, $00BBGGRR                 the same rules
//   clBlack .. clWhite                 the 16 standard Delphi colours
//   R, G, B  or  R G B                 integers 0..255
// Inside rgb(...) and the bare three numbers, blanks may stand around each
// number and comma; either every separator is a comma or none is.
std::optional<TColor> ParseColorCode(std::string_view text);

// The text without the blanks ParseColorCode ignores around a code.
std::string_view TrimCodeBlanks(std::string_view text);

} // namespace tintara
