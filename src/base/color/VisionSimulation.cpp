/*
 * Decodes a colour to linear light, multiplies it by the 3x3 matrix chosen for the vision, and
 * encodes the result again. The matrices apply to linear values, so decoding must come before the
 * product and encoding after it.
 */
#include "base/color/VisionSimulation.h"

#include "base/color/CssColorSpaces.h"

#include <algorithm>

namespace tintara {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// clang-format off
// Machado, Oliveira and Fernandes (2009), table 1, severity 1.0.
constexpr Matrix kProtanopia = {{
    { 0.152286,  1.052583, -0.204868},
    { 0.114503,  0.786281,  0.099216},
    {-0.003882, -0.048116,  1.051998},
}};
constexpr Matrix kDeuteranopia = {{
    { 0.367322,  0.860646, -0.227968},
    { 0.280085,  0.672501,  0.047413},
    {-0.011820,  0.042940,  0.968881},
}};
constexpr Matrix kTritanopia = {{
    { 1.255528, -0.076749, -0.178779},
    {-0.078411,  0.930809,  0.147602},
    { 0.004733,  0.691367,  0.303900},
}};
// Luminance alone (the WCAG weights of linear sRGB) in every channel.
constexpr Matrix kAchromatopsia = {{
    {0.2126, 0.7152, 0.0722},
    {0.2126, 0.7152, 0.0722},
    {0.2126, 0.7152, 0.0722},
}};
// clang-format on

const Matrix& MatrixOf(Vision vision)
{
    switch (vision) {
    case Vision::Protanopia: return kProtanopia;
    case Vision::Deuteranopia: return kDeuteranopia;
    case Vision::Tritanopia: return kTritanopia;
    // Leaves the switch to share the final return, which also covers a value outside the
    // enumeration.
    case Vision::Achromatopsia: break;
    }
    return kAchromatopsia;
}

// Products can leave the range: full linear green under protanopia gives red 1.052583, cut to 1,
// and blue -0.048116, raised to 0.
double Unit(double value)
{
    return std::clamp(value, 0.0, 1.0);
}

} // namespace

TColor SimulatedColor(TColor color, Vision vision)
{
    const LinearRgb in = Linearized(RgbOfColor(color));
    const Matrix& m = MatrixOf(vision);
    // Each matrix row sums to 1 within rounding, so equal channels stay equal and greys keep their
    // shade.
    const LinearRgb out{Unit(m[0][0] * in.red + m[0][1] * in.green + m[0][2] * in.blue),
                        Unit(m[1][0] * in.red + m[1][1] * in.green + m[1][2] * in.blue),
                        Unit(m[2][0] * in.red + m[2][1] * in.green + m[2][2] * in.blue)};
    return ColorOfRgb(Encoded(out));
}

} // namespace tintara
