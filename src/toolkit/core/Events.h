#pragma once

#include <QString>

#include <functional>
#include <stdexcept>
#include <string>

class QObject;

namespace tintara {

// An event handler gets the object that raised the event.
using TNotifyEvent = std::function<void(QObject* sender)>;

// The program's errors: a message for the user, held as UTF-8.
class Exception : public std::runtime_error {
public:
    explicit Exception(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromUtf8(what()); }
};

// Raises an event. Nothing thrown by a handler may cross Qt's event dispatch,
// so this is where every escaping exception is caught and shown in the
// application's error box; the program then carries on.
void Fire(const TNotifyEvent& handler, QObject* sender);

// Runs any piece of work at the same boundary.
void RunReportingErrors(const std::function<void()>& work);

} // namespace tintara
