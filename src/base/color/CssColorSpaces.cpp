/*
 * Converts colours between packed 8-bit values, unit sRGB channels, linear light, Oklab, CIE Lab
 * under D50, their polar forms and HWB. Linear light is the hub: a packed colour is split into
 * channels, the transfer curve is undone, and a matrix leads to cone responses or D50 XYZ, from
 * which the Lab forms are made; the way back runs these steps in reverse. HWB bypasses the hub and
 * works on the encoded channels. Results stay unclamped until ColorOfRgb packs them, so callers
 * can still see that a colour lies outside sRGB. The only state is a table filled on first use.
 */
#include "base/color/CssColorSpaces.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace tintara {
namespace {

using Vector = std::array<double, 3>;
using Matrix = std::array<Vector, 3>;

constexpr Matrix Product(const Matrix& left, const Matrix& right)
{
    // The braces zero the matrix, which the loops need because they add into it.
    Matrix product{};
    for (std::size_t row = 0; row < 3; ++row)
        for (std::size_t column = 0; column < 3; ++column)
            for (std::size_t k = 0; k < 3; ++k)
                product[row][column] += left[row][k] * right[k][column];
    return product;
}

constexpr Vector Apply(const Matrix& matrix, const Vector& v)
{
    return {matrix[0][0] * v[0] + matrix[0][1] * v[1] + matrix[0][2] * v[2],
            matrix[1][0] * v[0] + matrix[1][1] * v[1] + matrix[1][2] * v[2],
            matrix[2][0] * v[0] + matrix[2][1] * v[1] + matrix[2][2] * v[2]};
}

// clang-format off
// Linear-light sRGB to CIE XYZ under D65 and back, as rational numbers.
constexpr Matrix kLinearToXyz = {{
    {506752.0 / 1228815.0,  87881.0 / 245763.0,   12673.0 /   70218.0},
    { 87098.0 /  409605.0, 175762.0 / 245763.0,   12673.0 /  175545.0},
    {  7918.0 /  409605.0,  87881.0 / 737289.0, 1001167.0 / 1053270.0},
}};
// Inverse of kLinearToXyz. A change to one needs the matching change to the other, or colours
// drift on the way there and back.
constexpr Matrix kXyzToLinear = {{
    {   12831.0 /   3959.0,    -329.0 /    214.0, -1974.0 /   3959.0},
    { -851781.0 / 878810.0, 1648619.0 / 878810.0, 36519.0 / 878810.0},
    {     705.0 /  12673.0,   -2585.0 /  12673.0,   705.0 /    667.0},
}};
// The Bradford adaptation between D65 and D50.
constexpr Matrix kD65ToD50 = {{
    { 1.0479297925449969,   0.022946870601609652, -0.05019226628920524 },
    { 0.02962780877005599,  0.9904344267538799,   -0.017073799063418826},
    {-0.009243040646204504, 0.015055191490298152,  0.7518742814281371  },
}};
constexpr Matrix kD50ToD65 = {{
    { 0.955473421488075,    -0.02309845494876471,  0.06325924320057072 },
    {-0.0283697093338637,    1.0099953980813041,   0.021041441191917323},
    { 0.012314014864481998, -0.020507649298898964, 1.330365926242124   },
}};
// Oklab: XYZ (D65) to cone responses, and their cube roots to Oklab.
constexpr Matrix kXyzToLms = {{
    {0.8190224379967030, 0.3619062600528904, -0.1288737815209879},
    {0.0329836539323885, 0.9292868615863434,  0.0361446663506424},
    {0.0481771893596242, 0.2642395317527308,  0.6335478284694309},
}};
constexpr Matrix kLmsToXyz = {{
    { 1.2268798758459243, -0.5578149944602171,  0.2813910456659647},
    {-0.0405757452148008,  1.1122868032803170, -0.0717110580655164},
    {-0.0763729366746601, -0.4214933324022432,  1.5869240198367816},
}};
// Applied after the cube roots. Up to rounding, the first row adds up to 1 and the other two to 0,
// so three equal roots r give lightness r with a and b at 0, which keeps greys neutral.
constexpr Matrix kLmsToOklab = {{
    {0.2104542683093140,  0.7936177747023054, -0.0040720430116193},
    {1.9779985324311684, -2.4285922420485799,  0.4505937096174110},
    {0.0259040424655478,  0.7827717124575296, -0.8086757549230774},
}};
// With a and b at 0, the column of ones makes all three roots equal to the lightness, the
// counterpart of the row sums in kLmsToOklab.
constexpr Matrix kOklabToLms = {{
    {1.0000000000000000,  0.3963377773761749,  0.2158037573099136},
    {1.0000000000000000, -0.1055613458156586, -0.0638541728258133},
    {1.0000000000000000, -0.0894841775298119, -1.2914855480194092},
}};
// clang-format on

constexpr Matrix kLinearToLms = Product(kXyzToLms, kLinearToXyz);
// The right-hand factor acts first, so swapping the arguments of Product would give a wrong
// conversion. Fusing the pairs at compile time leaves one matrix to apply instead of two.
constexpr Matrix kLmsToLinear = Product(kXyzToLinear, kLmsToXyz);
constexpr Matrix kLinearToXyzD50 = Product(kD65ToD50, kLinearToXyz);
constexpr Matrix kXyzD50ToLinear = Product(kXyzToLinear, kD50ToD65);

// D50 from its CIE x, y chromaticity, as CSS defines it.
constexpr Vector kD50White = {0.3457 / 0.3585, 1.0, (1.0 - 0.3457 - 0.3585) / 0.3585};
// The two branches of LabCurve meet here: the cube root of 216/24389 is 6/29, and (kKappa *
// kEpsilon + 16) / 116 is 24/116, the same value.
constexpr double kEpsilon = 216.0 / 24389.0;
constexpr double kKappa = 24389.0 / 27.0;

double EncodedChannel(double linear)
{
    // The curve works on the magnitude and puts the sign back afterwards, because std::pow of a
    // negative base with a fractional exponent is NaN. Linear 0.5 becomes 1.055 * 0.749 - 0.055,
    // about 0.735.
    const double magnitude = std::fabs(linear);
    if (magnitude <= 0.0031308)
        return 12.92 * linear;
    return std::copysign(1.055 * std::pow(magnitude, 1.0 / 2.4) - 0.055, linear);
}

double LinearChannel(double encoded)
{
    const double magnitude = std::fabs(encoded);
    // 0.04045 is about 12.92 * 0.0031308, so both directions change branch at the same point of
    // the curve.
    if (magnitude <= 0.04045)
        return encoded / 12.92;
    return std::copysign(std::pow((magnitude + 0.055) / 1.055, 2.4), encoded);
}

// The 256 channel values, linearized once.
const std::array<double, 256>& LinearTable()
{
    // A function-local static is initialized on the first call, and just once even when several
    // threads arrive together.
    static const std::array<double, 256> table = [] {
        std::array<double, 256> values{};
        for (std::size_t i = 0; i < values.size(); ++i)
            values[i] = LinearChannel(static_cast<double>(i) / 255.0);
        return values;
    }();
    return table;
}

double LabCurve(double t)
{
    return t > kEpsilon ? std::cbrt(t) : (kKappa * t + 16.0) / 116.0;
}

double Degrees(double radians)
{
    return NormalizedHue(radians * 180.0 / std::numbers::pi);
}

double Radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

int ChannelOfUnit(double unit)
{
    // Clamping comes first so that std::lround gets a value in 0..255. Halves round away from
    // zero: 0.5 gives 127.5 and then 128.
    return static_cast<int>(std::lround(std::clamp(unit, 0.0, 1.0) * 255.0));
}

// The hue of an sRGB value, 0 for greys, as HSL and HWB share it.
double HueOfRgb(const Rgb& rgb)
{
    const double max = std::max({rgb.red, rgb.green, rgb.blue});
    const double min = std::min({rgb.red, rgb.green, rgb.blue});
    const double delta = max - min;
    // Equal channels leave before the divisions by delta below.
    if (delta <= 0)
        return 0;
    double sector = 0;
    // The exact comparison works because max is a copy of one of the channels. Adding 6 keeps hues
    // between magenta and red from going negative: (1, 0, 0.5) gives -0.5 + 6 = 5.5 sectors, hue
    // 330.
    if (max == rgb.red)
        sector = (rgb.green - rgb.blue) / delta + (rgb.green < rgb.blue ? 6.0 : 0.0);
    else if (max == rgb.green)
        sector = (rgb.blue - rgb.red) / delta + 2.0;
    else
        sector = (rgb.red - rgb.green) / delta + 4.0;
    return NormalizedHue(sector * 60.0);
}

// Oklab of cone responses: their cube roots, mixed.
Oklab OklabOfLms(const Vector& lms)
{
    const Vector lab = Apply(kLmsToOklab, {std::cbrt(lms[0]), std::cbrt(lms[1]), std::cbrt(lms[2])});
    return {lab[0], lab[1], lab[2]};
}

// The polar form of lightness, a and b (Oklab's or CIE Lab's): chroma and
// hue in degrees; and back.
template <typename Polar, typename Lab>
Polar PolarOf(const Lab& lab)
{
    // Degrees shifts the negative half of std::atan2's range up by 360: a = 0 and b = -0.1 give
    // chroma 0.1 and hue 270. The braces fill the fields by position, so Polar must declare
    // lightness, chroma and hue in this order.
    return {lab.l, std::hypot(lab.a, lab.b), Degrees(std::atan2(lab.b, lab.a))};
}

template <typename Lab, typename Polar>
Lab CartesianOf(const Polar& lch)
{
    return {lch.l, lch.c * std::cos(Radians(lch.h)), lch.c * std::sin(Radians(lch.h))};
}

// The fully saturated colour of a hue (HSL with saturation 100%, lightness 50%).
Rgb PureHue(double hue)
{
    const auto channel = [hue](double n) {
        // The three channels share one curve, shifted by n twelfths of the circle. At hue 30, k is
        // 1 for red, 9 for green and 5 for blue, giving 1, 0.5 and 0. The hue must not be
        // negative, since std::fmod could then return a negative k.
        const double k = std::fmod(n + hue / 30.0, 12.0);
        return 0.5 - 0.5 * std::max(-1.0, std::min({k - 3.0, 9.0 - k, 1.0}));
    };
    return {channel(0), channel(8), channel(4)};
}

} // namespace

Rgb RgbOfColor(TColor color)
{
    // Red sits in the lowest byte, then green, then blue: 0x0000FF is pure red. Bits above the
    // third byte are masked away.
    return {static_cast<double>(color & 0xFFu) / 255.0, static_cast<double>((color >> 8) & 0xFFu) / 255.0,
            static_cast<double>((color >> 16) & 0xFFu) / 255.0};
}

TColor ColorOfRgb(const Rgb& rgb)
{
    return static_cast<TColor>(ChannelOfUnit(rgb.red)) | (static_cast<TColor>(ChannelOfUnit(rgb.green)) << 8) |
        (static_cast<TColor>(ChannelOfUnit(rgb.blue)) << 16);
}

LinearRgb Linearized(const Rgb& rgb)
{
    return {LinearChannel(rgb.red), LinearChannel(rgb.green), LinearChannel(rgb.blue)};
}

Rgb Encoded(const LinearRgb& linear)
{
    return {EncodedChannel(linear.red), EncodedChannel(linear.green), EncodedChannel(linear.blue)};
}

Oklab OklabOfLinear(const LinearRgb& linear)
{
    return OklabOfLms(Apply(kLinearToLms, {linear.red, linear.green, linear.blue}));
}

Oklab OklabOfXyzD65(double x, double y, double z)
{
    return OklabOfLms(Apply(kXyzToLms, {x, y, z}));
}

LinearRgb LinearOfOklab(const Oklab& lab)
{
    // Undoes OklabOfLms: the matrix gives back the cube roots, and the plain products cube them
    // with their sign kept.
    const Vector roots = Apply(kOklabToLms, {lab.l, lab.a, lab.b});
    const Vector rgb = Apply(
        kLmsToLinear, {roots[0] * roots[0] * roots[0], roots[1] * roots[1] * roots[1], roots[2] * roots[2] * roots[2]});
    return {rgb[0], rgb[1], rgb[2]};
}

LabD50 LabD50OfLinear(const LinearRgb& linear)
{
    const Vector xyz = Apply(kLinearToXyzD50, {linear.red, linear.green, linear.blue});
    // Dividing by the white point brings white to about 1 on all three axes, so it comes out near
    // L = 116 - 16 = 100 with a and b near 0.
    const double fx = LabCurve(xyz[0] / kD50White[0]);
    const double fy = LabCurve(xyz[1] / kD50White[1]);
    const double fz = LabCurve(xyz[2] / kD50White[2]);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

LinearRgb LinearOfLabD50(const LabD50& lab)
{
    const double fy = (lab.l + 16.0) / 116.0;
    const double fx = lab.a / 500.0 + fy;
    const double fz = fy - lab.b / 200.0;
    const auto inverse = [](double f) { return f * f * f > kEpsilon ? f * f * f : (116.0 * f - 16.0) / kKappa; };
    // kKappa * kEpsilon is 8, the lightness where LabCurve changes branch. L = 50 gives fy =
    // 66/116, about 0.569, and y about 0.184; L = 4 takes the straight part, 4 / kKappa, about
    // 0.0044.
    const double y = lab.l > kKappa * kEpsilon ? fy * fy * fy : lab.l / kKappa;
    const Vector rgb =
        Apply(kXyzD50ToLinear, {inverse(fx) * kD50White[0], y * kD50White[1], inverse(fz) * kD50White[2]});
    return {rgb[0], rgb[1], rgb[2]};
}

Oklch OklchOfOklab(const Oklab& lab)
{
    return PolarOf<Oklch>(lab);
}

Oklab OklabOfOklch(const Oklch& lch)
{
    return CartesianOf<Oklab>(lch);
}

LchD50 LchOfLab(const LabD50& lab)
{
    return PolarOf<LchD50>(lab);
}

LabD50 LabOfLch(const LchD50& lch)
{
    return CartesianOf<LabD50>(lch);
}

Oklch OklchOfColor(TColor color)
{
    const auto& table = LinearTable();
    // Equals Linearized(RgbOfColor(color)), but looks the channels up instead of calling std::pow
    // for them.
    const LinearRgb linear{table[color & 0xFFu], table[(color >> 8) & 0xFFu], table[(color >> 16) & 0xFFu]};
    return OklchOfOklab(OklabOfLinear(linear));
}

Rgb RgbOfOklch(const Oklch& lch)
{
    return Encoded(LinearOfOklab(OklabOfOklch(lch)));
}

Hwb HwbOfRgb(const Rgb& rgb)
{
    const double white = std::min({rgb.red, rgb.green, rgb.blue});
    const double black = 1.0 - std::max({rgb.red, rgb.green, rgb.blue});
    return {HueOfRgb(rgb), white * 100.0, black * 100.0};
}

Rgb RgbOfHwb(const Hwb& hwb)
{
    const double white = hwb.w / 100.0;
    const double black = hwb.b / 100.0;
    if (white + black >= 1.0) {
        // Whiteness and blackness of 75 each give 0.75 / 1.5, a grey of 0.5. Returning here also
        // keeps the scale below above zero.
        const double grey = white / (white + black);
        return {grey, grey, grey};
    }
    const Rgb pure = PureHue(NormalizedHue(hwb.h));
    const double scale = 1.0 - white - black;
    // Squeezes the pure hue into the range from white to 1 - black: with 20 and 20, a channel of 0
    // becomes 0.2 and one of 1 becomes 0.8.
    return {pure.red * scale + white, pure.green * scale + white, pure.blue * scale + white};
}

double DeltaEOK(const Oklab& first, const Oklab& second)
{
    const double dl = first.l - second.l, da = first.a - second.a, db = first.b - second.b;
    return std::sqrt(dl * dl + da * da + db * db);
}

double NormalizedHue(double degrees)
{
    // std::fmod keeps the sign of its argument, so -30 stays -30 and needs 360 added to become
    // 330.
    double hue = std::fmod(degrees, 360.0);
    if (hue < 0)
        hue += 360.0;
    // A tiny negative remainder such as -1e-20 plus 360 rounds to exactly 360.0, which must become
    // 0 to keep the result below 360.
    return hue >= 360.0 ? 0.0 : hue;
}

} // namespace tintara
