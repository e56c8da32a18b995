/*
 * Starts programs detached through a replaceable starter held in a function-local static.
 */
#include "toolkit/core/Process.h"

#include <QProcess>

namespace tintara {
namespace {

TProcess::Starter& CurrentStarter()
{
    static TProcess::Starter starter = [](const QString& program) { QProcess::startDetached(program, {}); };
    return starter;
}

} // namespace

void TProcess::Start(const QString& program)
{
    CurrentStarter()(program);
}

TProcess::Starter TProcess::SetStarter(Starter starter)
{
    // Swapping through the reference installs the new starter and leaves the previous one in the
    // parameter.
    std::swap(CurrentStarter(), starter);
    return starter;
}

} // namespace tintara
