#include "toolkit/core/Pictures.h"

#include <QFileInfo>
#include <QImageReader>

namespace tintara {

QImage ReadPicture(const QString& fileName)
{
    QImageReader reader(fileName, QFileInfo(fileName).suffix().toLatin1());
    // Only the reader for the named format: no plugin is asked first.
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QPixmap ReadPixmap(const QString& fileName)
{
    return QPixmap::fromImage(ReadPicture(fileName));
}

} // namespace tintara
