#pragma once

#include <QString>

#include <functional>

namespace tintara {

// Hands a file or an address to the desktop, which opens it with the program
// the user chose for it. The target is never run as a command line.
class TShell {
public:
    // Returns whether the desktop accepted the request.
    using Opener = std::function<bool(const QString& target)>;

    static bool Open(const QString& target);

    // Tests replace the opener; returns the previous one.
    static Opener SetOpener(Opener opener);
};

} // namespace tintara
