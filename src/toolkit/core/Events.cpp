/*
 * Runs handlers and other work so that whatever they throw ends in the application's error box.
 */
#include "toolkit/core/Events.h"

#include "toolkit/core/Application.h"

#include <exception>

namespace tintara {

void RunReportingErrors(const std::function<void()>& work)
{
    try {
        work();
    } catch (const Exception& error) {
        // Must precede std::exception, its base class, or the UTF-8 message would be decoded as
        // local 8-bit text.
        Application().ShowException(error.Message());
    } catch (const std::exception& error) {
        Application().ShowException(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        Application().ShowException(QStringLiteral("Unknown error"));
    }
}

void Fire(const TNotifyEvent& handler, QObject* sender)
{
    // An event without a handler is skipped; calling an empty function would throw.
    if (handler)
        RunReportingErrors([&] { handler(sender); });
}

} // namespace tintara
