#pragma once

#include <QString>

#include <functional>

namespace tintara {

// The system clipboard's plain text. Putting text there replaces what was
// there and raises Exception("クリップボードを開くことができません") when the
// clipboard cannot be taken; reading cannot fail: a clipboard without text
// simply gives no text.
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
