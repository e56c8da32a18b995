/*
 * Reads the clipboard's plain text through a process-wide function that SetReader can swap, so
 * AsText follows the latest replacement.
 */
#include "toolkit/ClipboardReader.h"

#include <QClipboard>
#include <QGuiApplication>

namespace tintara {
namespace {

QString ReadSystemClipboard()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    // Without a clipboard object the result is a null QString, which isEmpty() treats like no
    // text.
    return clipboard ? clipboard->text(QClipboard::Clipboard) : QString();
}

TClipboardReader::Reader& CurrentReader()
{
    static TClipboardReader::Reader reader = ReadSystemClipboard;
    return reader;
}

} // namespace

QString TClipboardReader::AsText()
{
    return CurrentReader()();
}

TClipboardReader::Reader TClipboardReader::SetReader(Reader reader)
{
    std::swap(CurrentReader(), reader);
    return reader;
}

} // namespace tintara
