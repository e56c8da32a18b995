#pragma once

#include <QString>

#include <functional>

class QMimeData;

namespace tintara {

// The plain text of what the clipboard or a drop offers: its text, or where
// it offers only HTML (a copy from a web page, a rich-text editor), the text
// that HTML shows.
QString PlainTextOf(const QMimeData& data);

// The system clipboard's plain text. Putting text there replaces what was
// there and raises Exception("クリップボードを開くことができません") when the
// clipboard cannot be taken; reading cannot fail: a clipboard without text
// (nor HTML, see PlainTextOf) simply gives no text.
class TClipboard {
public:
    // Sets the text; returns false when the clipboard could not be taken.
    using Writer = std::function<bool(const QString& text)>;
    using Reader = std::function<QString()>;

    static void SetAsText(const QString& text);
    static QString AsText();

    // Tests replace the writer or the reader; each returns the previous one.
    static Writer SetWriter(Writer writer);
    static Reader SetReader(Reader reader);
};

} // namespace tintara
