#pragma once

// The rows 色の情報 has one of for each threshold that offers a passing
// colour and for each colour-vision deficiency: the dialog's form builds
// them by these names, and the dialog fills them in.

#include "base/color/ColorSpaces.h"
#include "base/color/VisionSimulation.h"

namespace tintara::colorinfo {

struct Threshold {
    const char* name;    // in object names
    const char* caption; // as written
    double minimum;
};

struct VisionRow {
    Vision vision;
    const char* name;
    const char* caption;
};

// clang-format off
inline constexpr Threshold kThresholds[] = {
    {"AA",  "AA (4.5 : 1)", kAaNormal},
    {"AAA", "AAA (7 : 1)",  kAaaNormal},
};

inline constexpr VisionRow kVisionRows[] = {
    {Vision::Protanopia,    "Protanopia",    "1 型 2 色覚 (P 型)"},
    {Vision::Deuteranopia,  "Deuteranopia",  "2 型 2 色覚 (D 型)"},
    {Vision::Tritanopia,    "Tritanopia",    "3 型 2 色覚 (T 型)"},
    {Vision::Achromatopsia, "Achromatopsia", "1 色覚 (全色盲)"},
};
// clang-format on

} // namespace tintara::colorinfo
