#pragma once

#include <QString>

#include <functional>

namespace tintara {

// Starts a program with no arguments; nobody waits for it and a failed start
// is not reported.
class TProcess {
public:
    using Starter = std::function<void(const QString& program)>;

    static void Start(const QString& program);

    // Tests replace the starter; returns the previous one.
    static Starter SetStarter(Starter starter);
};

} // namespace tintara
