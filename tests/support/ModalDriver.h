#pragma once

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// Runs an action on the next modal window as soon as it is shown, so a test
// can drive a modal dialog without blocking.
//
// A test must never hang: when no such window shows up within the time
// limit, or the window is still open that long after the action ran, the
// driver records a failure and rejects the window, so exec() returns and the
// test fails in seconds instead of waiting for the watchdog.
template <class Dialog>
void WhenModal(std::function<void(Dialog*)> action, int limitMs = 5000)
{
    constexpr int kPollMs = 10;
    auto* timer = new QTimer;
    timer->setInterval(kPollMs);
    auto waitedMs = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, action, waitedMs, limitMs] {
        *waitedMs += kPollMs;
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (dialog) {
            timer->stop();
            timer->deleteLater();
            QPointer<QWidget> window(dialog);
            action(dialog);
            QTimer::singleShot(limitMs, [window] {
                if (!window || !window->isVisible())
                    return;
                QTest::qFail("the modal window was still open after the test's action", __FILE__, __LINE__);
                if (auto* box = qobject_cast<QDialog*>(window.data()))
                    box->reject();
                else
                    window->close();
            });
        } else if (*waitedMs >= limitMs) {
            timer->stop();
            timer->deleteLater();
            QTest::qFail("no modal window was shown", __FILE__, __LINE__);
        }
    });
    timer->start();
}
