#pragma once

#include "base/types/TColor.h"

#include <string>

namespace tintara {

// The one current colour of the program and every text derived from it.
// The setters neither clamp nor mask: callers pass 0..255.
class TColorPackage {
public:
    TColor Color = 0;

    int GetRed() const;
    int GetGreen() const;
    int GetBlue() const;

    void SetRed(int value);
    void SetGreen(int value);
    void SetBlue(int value);

    std::string GetRedHex() const;
    std::string GetGreenHex() const;
    std::string GetBlueHex() const;

    std::string GetHTMLCode() const;   // #RRGGBB
    std::string GetVBCode() const;     // &H00BBGGRR&
    std::string GetDelphiCode() const; // $00BBGGRR
};

} // namespace tintara
