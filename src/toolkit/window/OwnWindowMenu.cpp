#include "toolkit/window/OwnWindowMenu.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <vector>

namespace tintara {

// Armed by 移動: the next press of the left button on the window hands the
// window to the compositor to move, as a drag on the title bar does.
class TMoveOnNextPress : public QObject {
public:
    TMoveOnNextPress(QWidget* window, QObject* parent) : QObject(parent), window_(window) {}
    ~TMoveOnNextPress() override { Disarm(); }
    TMoveOnNextPress(const TMoveOnNextPress&) = delete;
    TMoveOnNextPress& operator=(const TMoveOnNextPress&) = delete;

    void Arm()
    {
        if (armed_)
            return;
        armed_ = true;
        QApplication::setOverrideCursor(Qt::SizeAllCursor);
        qApp->installEventFilter(this);
    }

    void Disarm()
    {
        if (!armed_)
            return;
        armed_ = false;
        qApp->removeEventFilter(this);
        QApplication::restoreOverrideCursor();
    }

    bool Armed() const { return armed_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto* widget = qobject_cast<QWidget*>(watched);
            if (!widget || widget->window() != window_)
                return false;
            const bool left = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
            Disarm();
            if (left && window_->windowHandle())
                window_->windowHandle()->startSystemMove();
            return true; // the press moves the window, nothing under it takes it
        }
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
                Disarm();
                return true;
            }
            return false;
        default: return false;
        }
    }

private:
    QWidget* window_;
    bool armed_ = false;
};

TOwnWindowMenu::TOwnWindowMenu(QWidget* window, bool minimisable, QWidget* parent)
    : QMenu(parent), move_(new TMoveOnNextPress(window, this))
{
    setObjectName(QString::fromLatin1(kOwnWindowMenuName));
    setAccessibleName(QStringLiteral("ウィンドウ メニュー"));
    struct Item {
        const char* name;
        const char* text;
        std::function<void()> action;
    };
    std::vector<Item> items = {{kOwnMenuMoveName, "移動(&M)", [this] { move_->Arm(); }}};
    if (minimisable)
        items.push_back({kOwnMenuMinimizeName, "最小化(&N)", [window] { window->showMinimized(); }});
    items.push_back({kOwnMenuCloseName, "閉じる(&C)", [window] { window->close(); }});
    for (const Item& item : items) {
        QAction* action = addAction(QString::fromUtf8(item.text));
        action->setObjectName(QString::fromLatin1(item.name));
        // Queued: the menu closes before the window is minimised or closed.
        connect(action, &QAction::triggered, this, item.action, Qt::QueuedConnection);
    }
}

void TOwnWindowMenu::OpenBelow(const QWidget* anchor)
{
    popup(anchor->mapToGlobal(QPoint(0, anchor->height())));
    if (QAction* first = actions().value(0))
        setActiveAction(first); // so that the keyboard starts in it
}

bool TOwnWindowMenu::MoveArmed() const
{
    return move_->Armed();
}

} // namespace tintara
