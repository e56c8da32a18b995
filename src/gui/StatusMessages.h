#pragma once

#include <span>

namespace tintara {

// A note the main window writes into the status bar's first panel: short
// enough to show whole there (96 pixels of text in the window's face), with
// the whole sentence for a screen reader.
struct TStatusMessage {
    const char* Shown;
    const char* Spoken;
};

// A pick that found no way to read the screen.
inline constexpr TStatusMessage kCannotPick{"取得できません", "画面の色を取得できません"};
// A pasted or dropped text that is no colour code.
inline constexpr TStatusMessage kCannotRead{"読み取れません", "色コードとして読めません"};

// A pasted or dropped code for a colour outside sRGB, brought into it; the
// colour's HTML code stands in place of %1.
inline constexpr TStatusMessage kGamutMapped{"補正 %1", "sRGB の範囲外の色を %1 に補正しました"};

// Every note that says something failed, for the test that measures them
// (kGamutMapped is measured with the widest code).
inline constexpr TStatusMessage kStatusMessages[] = {kCannotPick, kCannotRead};

inline std::span<const TStatusMessage> StatusMessages()
{
    return kStatusMessages;
}

} // namespace tintara
