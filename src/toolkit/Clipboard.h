#pragma once

#include <QString>

#include <functional>

namespace tintara {

// Puts plain text on the system clipboard, replacing what was there.
// Raises Exception("クリップボードを開くことができません") when the clipboard cannot
// be taken.
class TClipboard {
public:
    // Sets the text; returns false when the clipboard could not be taken.
    using Writer = std::function<bool(const QString& text)>;

    static void SetAsText(const QString& text);

    // Tests replace the writer; returns the previous one.
    static Writer SetWriter(Writer writer);
};

} // namespace tintara
