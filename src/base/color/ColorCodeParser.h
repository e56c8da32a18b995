#pragma once

#include "base/color/ColorPackage.h"

#include <optional>
#include <string>
#include <string_view>

namespace tintara {

// Reads one colour code back into a colour: every code the program writes
// (ColorFormats) and the other ways sources spell a colour. Blanks around the
// code and the case of letters do not matter; full-width characters, as a
// Japanese input method types them, read as their ASCII forms. Anything else
// gives no colour; nothing is ever guessed.
//
// Accepted, with R, G, B the channels:
//   #RRGGBB, #RGB                      hex digits; #RGB repeats each digit;
//   #RRGGBBAA, #RGBA                   only when the alpha is FF or F
//   RRGGBB, 0xRRGGBB                   exactly six hex digits, red first
//   0xAARRGGBB                         ARGB as C#, Java and Android write
//                                      it, only with alpha FF
//   rgb(R, G, B), rgb(R G B), rgba()   integers 0..255, or all three
//                                      percentages 0%..100% (decimals
//                                      allowed), each giving p * 255 / 100
//                                      rounded to nearest, halves up (10% is
//                                      26, 11.8% is 30); an alpha only when
//                                      it is 1 or 100%
//   RGB(R, G, B)                       as Visual Basic and Win32 write it,
//                                      also with hex bytes (0x1E)
//   hsl(H, S%, L%), hsl(H S% L%), hsla()  the hue in degrees 0..360, bare or
//                                      with a unit (210deg, 0.5turn, 200grad,
//                                      3.1416rad); percents, decimals allowed
//   the 148 CSS colour names           aliceblue .. yellowgreen
//   &HBBGGRR&, &H00BBGGRR&             1 to 8 hex digits, trailing & optional,
//                                      top byte 00 (no system colours)
//   $BBGGRR, $00BBGGRR                 the same rules
//   clBlack .. clWhite                 the 16 standard Delphi colours, and
//                                      the VCL's clMoneyGreen, clSkyBlue,
//                                      clCream and clMedGray
//   Color.FromArgb(R, G, B)            also with alpha 255 first
//   QColor(R, G, B)                    also with alpha 255 last
//   QColor("#1E90FF")                  #RGB, #RRGGBB, #AARRGGBB with alpha
//                                      FF (Qt's order), or a CSS name
//   Color(0xFFRRGGBB)                  the alpha byte must be FF
//   Color.fromRGBO(R, G, B, 1.0)       the opacity must be 1
//   (R, G, B)                          a tuple
//   R, G, B  or  R G B                 integers 0..255
//   oklch(), oklab(), lab(), lch(), hwb()  as CSS Color 4 reads them
//                                      (ModernCssCodes.h); a colour outside
//                                      sRGB is gamut-mapped into it
// The calls of C#, Qt, Flutter, Python and Win32 take their numbers in
// decimal or as hex bytes (0x1E). Around any of these: one pair of quotes
// ("..." or '...'), then one trailing ";", or a "," after the quotes (an
// item of a list). Before a CSS value (hex, rgb, hsl, a name): a CSS
// property and ":", as in "color: #1E90FF;", and "!important" after it.
std::optional<TColor> ParseColorCode(std::string_view text);

// A colour read, and whether the code named one outside sRGB that reading
// brought into it.
struct CodeReading {
    TColor color = 0;
    bool gamutMapped = false;
};

// ParseColorCode, also telling whether the colour was gamut-mapped.
std::optional<CodeReading> ReadColorCode(std::string_view text);

// The text without the blanks ParseColorCode ignores around a code.
std::string_view TrimCodeBlanks(std::string_view text);

// The text with full-width ASCII (U+FF01..U+FF5E) as ASCII and the
// ideographic and no-break spaces as blanks: what Unicode NFKC does to them.
// Other characters stay as they are.
std::string FoldFullWidth(std::string_view utf8);

} // namespace tintara
