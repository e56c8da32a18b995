/*
 * Calls event handlers and passes what they throw to Application().ShowException; an empty handler
 * is skipped.
 */
#include "toolkit/Events.h"

#include "toolkit/Application.h"

#include <exception>

namespace tintara {

void Guarded(const std::function<void()>& work)
{
    // Exception derives from std::exception, so it must be caught first; its text is UTF-8, while
    // other what() texts are read in the local encoding.
    try {
        work();
    } catch (const Exception& error) {
        Application().ShowException(error.Message());
    } catch (const std::exception& error) {
        Application().ShowException(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        Application().ShowException(QStringLiteral("Unknown error"));
    }
}

void Fire(const TNotifyEvent& handler, QObject* sender)
{
    if (handler)
        Guarded([&] { handler(sender); });
}

} // namespace tintara
