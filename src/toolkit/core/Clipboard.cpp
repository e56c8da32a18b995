/*
 * Moves plain text to and from the system clipboard through a replaceable writer and reader. Each
 * is held in a function-local static that starts as the Qt version and is returned by reference,
 * so that the setters can swap it in place. A writer that returns false becomes an exception,
 * while a reader's text is passed on as it is.
 */
#include "toolkit/core/Clipboard.h"

#include "toolkit/core/Events.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTextDocumentFragment>

namespace tintara {
namespace {

// Qt cannot report a refused clipboard directly, so the text is read back.
bool WriteSystemClipboard(const QString& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    clipboard->setText(text, QClipboard::Clipboard);
    // True only if exactly the text just set comes back.
    return clipboard->text(QClipboard::Clipboard) == text;
}

QString ReadSystemClipboard()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    // Without a clipboard or data the result is an empty string, not an error.
    const QMimeData* data = clipboard ? clipboard->mimeData(QClipboard::Clipboard) : nullptr;
    return data ? PlainTextOf(*data) : QString();
}

TClipboard::Writer& CurrentWriter()
{
    static TClipboard::Writer writer = WriteSystemClipboard;
    return writer;
}

TClipboard::Reader& CurrentReader()
{
    static TClipboard::Reader reader = ReadSystemClipboard;
    return reader;
}

} // namespace

QString PlainTextOf(const QMimeData& data)
{
    // HTML is converted only when it is offered without plain text; with neither, text() gives an
    // empty string.
    if (data.hasText() || !data.hasHtml())
        return data.text();
    return QTextDocumentFragment::fromHtml(data.html()).toPlainText();
}

void TClipboard::SetAsText(const QString& text)
{
    if (!CurrentWriter()(text))
        throw Exception(QStringLiteral("クリップボードを開くことができません"));
}

QString TClipboard::AsText()
{
    return CurrentReader()();
}

TClipboard::Writer TClipboard::SetWriter(Writer writer)
{
    std::swap(CurrentWriter(), writer);
    return writer;
}

TClipboard::Reader TClipboard::SetReader(Reader reader)
{
    std::swap(CurrentReader(), reader);
    return reader;
}

} // namespace tintara
