#pragma once

// The program's own pictures (glyphs, icons), read in the format their names
// end with.
//
// Asked for a picture by name, Qt first loads every image-format plugin
// installed (GIF, ICO, JPEG, and on many desktops SVG, TIFF, WebP and more,
// each with its library) to ask whether it reads that format better than Qt
// itself does. The program's pictures are PNG and BMP files, which Qt reads
// itself: here no plugin is loaded for them.

#include <QImage>
#include <QPixmap>
#include <QString>

namespace tintara {

// The picture, or a null image when it is missing or cannot be read.
QImage ReadPicture(const QString& fileName);
QPixmap ReadPixmap(const QString& fileName);

} // namespace tintara
