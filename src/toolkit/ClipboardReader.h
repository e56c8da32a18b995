#pragma once

#include <QString>

#include <functional>

namespace tintara {

// Reads the plain text on the system clipboard; empty when it holds none.
// Reading cannot fail: a clipboard without text simply gives no text.
class TClipboardReader {
public:
    using Reader = std::function<QString()>;

    static QString AsText();

    // Tests replace the reader; returns the previous one.
    static Reader SetReader(Reader reader);
};

} // namespace tintara
