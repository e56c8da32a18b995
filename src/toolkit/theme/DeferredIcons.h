#pragma once

// The style's standard icons, made when first drawn rather than when asked
// for.
//
// Qt's menu bar asks the style for the icon of its overflow button as it is
// made, and reading that picture makes Qt load every image-format plugin
// installed (GIF, ICO, JPEG, and on many desktops SVG, TIFF, WebP and more,
// each with its library) to ask each whether it reads PNG better than Qt. A
// fixed-size window's menu bar never overflows. Wrapped in this style, the
// application's style hands out icons that read their pictures only once
// they are drawn; everything else is the application style's own, and a
// style the user names in QT_STYLE_OVERRIDE stays the style.

namespace tintara {

// Once the application object exists, before the first window is made.
void DeferStandardIcons();

} // namespace tintara
