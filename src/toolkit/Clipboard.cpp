/*
 * Sends text to the clipboard through one replaceable writer shared by the whole process, and
 * turns its false into an exception.
 */
#include "toolkit/Clipboard.h"

#include "toolkit/Events.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace tintara {
namespace {

// Qt cannot report a refused clipboard directly, so the text is read back.
bool WriteSystemClipboard(const QString& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    clipboard->setText(text, QClipboard::Clipboard);
    // A text that reads back different counts as refused.
    return clipboard->text(QClipboard::Clipboard) == text;
}

TClipboard::Writer& CurrentWriter()
{
    static TClipboard::Writer writer = WriteSystemClipboard;
    return writer;
}

} // namespace

void TClipboard::SetAsText(const QString& text)
{
    if (!CurrentWriter()(text))
        throw Exception(QStringLiteral("クリップボードを開くことができません"));
}

TClipboard::Writer TClipboard::SetWriter(Writer writer)
{
    // After the swap the parameter holds the old writer, which the caller can pass back later to
    // restore it.
    std::swap(CurrentWriter(), writer);
    return writer;
}

} // namespace tintara
