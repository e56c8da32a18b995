/*
 * Builds the dark palette from a few fixed colours, deriving the bevel and field shades from the
 * window grey.
 */
#include "toolkit/theme/DarkPalette.h"

#include <QColor>

namespace tintara {

QPalette DarkFusionPalette()
{
    const QColor text(240, 240, 240);
    const QColor window(50, 50, 50);
    // A factor of 150 divides the brightness by 1.5, so 50 becomes 33; mid comes to 38, and
    // shadow, taken from dark, to 24.
    const QColor dark = window.darker(150);
    const QColor mid = window.darker(130);
    const QColor shadow = dark.darker(135);
    const QColor highlight(48, 140, 198);
    const QColor disabledText(130, 130, 130);

    // Fills all colour groups alike; the last argument is the base, about 35, slightly darker than
    // the window.
    QPalette palette(text, window, window.lighter(150), dark, mid, text, window.darker(140));
    palette.setBrush(QPalette::Midlight, mid.lighter(110));
    palette.setBrush(QPalette::Button, window);
    palette.setBrush(QPalette::Shadow, shadow);
    palette.setBrush(QPalette::HighlightedText, text);
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        palette.setBrush(QPalette::Disabled, role, disabledText);
    palette.setBrush(QPalette::Disabled, QPalette::Base, window);
    palette.setBrush(QPalette::Disabled, QPalette::Dark, QColor(209, 209, 209).darker(110));
    // Has to follow the general Shadow brush above, which writes the Disabled group too.
    palette.setBrush(QPalette::Disabled, QPalette::Shadow, shadow.lighter(150));
    palette.setBrush(QPalette::Active, QPalette::Highlight, highlight);
    palette.setBrush(QPalette::Inactive, QPalette::Highlight, highlight);
    palette.setBrush(QPalette::Disabled, QPalette::Highlight, QColor(145, 145, 145));
    QColor placeholder = text;
    // 128 of 255 is about half opacity.
    placeholder.setAlpha(128);
    palette.setBrush(QPalette::PlaceholderText, placeholder);
    // Qt's blue links are hard to read on a dark ground.
    palette.setBrush(QPalette::Link, highlight);
    return palette;
}

} // namespace tintara
