#include "toolkit/window/OwnFrame.h"

#include "toolkit/window/OwnWindowMenu.h"
#include "toolkit/window/WaylandDecorations.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>
#include <QWidget>
#include <QWindow>

namespace tintara {
namespace {

constexpr int kTitleBarHeight = 30;
constexpr int kIconSize = 20;
constexpr const char* kDisableQtFrames = "QT_WAYLAND_DISABLE_WINDOWDECORATION";

// The title bar: drawn above the window's own contents, moved with the window
// when dragged; its icon, a right click on it and Alt+Space open the window
// menu.
class TOwnTitleBar : public QWidget {
public:
    TOwnTitleBar(QWidget* window, bool minimisable)
        : QWidget(window), window_(window), menu_(new TOwnWindowMenu(window, minimisable, this))
    {
        setObjectName(QString::fromLatin1(kOwnTitleBarName));
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::Button);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(3, 0, 4, 0);
        row->setSpacing(4);
        icon_ = Button(kOwnWindowMenuButtonName, QIcon(), "ウィンドウ メニュー", [this] { menu_->OpenBelow(icon_); });
        icon_->setIconSize(QSize(kIconSize, kIconSize));
        title_ = new QLabel(this);
        title_->setAlignment(Qt::AlignCenter);
        row->addWidget(icon_);
        row->addWidget(title_, 1);
        if (minimisable)
            row->addWidget(Button("OwnMinimizeButton", Glyph(QStyle::SP_TitleBarMinButton), "最小化",
                                  [window] { window->showMinimized(); }));
        row->addWidget(
            Button("OwnCloseButton", Glyph(QStyle::SP_TitleBarCloseButton), "閉じる", [window] { window->close(); }));
        auto* altSpace = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), window);
        altSpace->setContext(Qt::WindowShortcut);
        connect(altSpace, &QShortcut::activated, this, [this] { menu_->OpenBelow(icon_); });
        window->installEventFilter(this);
        Update();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_) {
            switch (event->type()) {
            case QEvent::Resize: setGeometry(0, 0, window_->width(), kTitleBarHeight); break;
            case QEvent::WindowTitleChange:
            case QEvent::WindowIconChange:
            case QEvent::ActivationChange: Update(); break;
            default: break;
            }
        }
        return false;
    }

    // A drag on the bar moves the window: on Wayland only the compositor can.
    // A right click opens the window menu where it was made.
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && window_->windowHandle())
            window_->windowHandle()->startSystemMove();
        else if (event->button() == Qt::RightButton)
            menu_->popup(event->globalPosition().toPoint());
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Button));
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawLine(0, height() - 1, width() - 1, height() - 1);
    }

private:
    QIcon Glyph(QStyle::StandardPixmap glyph) const { return style()->standardIcon(glyph, nullptr, this); }

    template <typename Action>
    QToolButton* Button(const char* name, const QIcon& icon, const char* tip, Action action)
    {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(name));
        button->setIcon(icon);
        button->setToolTip(QString::fromUtf8(tip));
        button->setAccessibleName(QString::fromUtf8(tip));
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedSize(kTitleBarHeight - 6, kTitleBarHeight - 6);
        connect(button, &QToolButton::clicked, this, action);
        return button;
    }

    void Update()
    {
        icon_->setIcon(window_->windowIcon());
        title_->setText(window_->windowTitle());
        title_->setForegroundRole(window_->isActiveWindow() ? QPalette::ButtonText : QPalette::PlaceholderText);
    }

    QWidget* window_;
    TOwnWindowMenu* menu_;
    QToolButton* icon_ = nullptr;
    QLabel* title_ = nullptr;
};

bool OnWayland()
{
    return QGuiApplication::platformName() == QLatin1String("wayland");
}

// Where the compositor draws frames (KDE's KWin), it draws them with its own
// window menu, and for a window of fixed size without a maximise button; the
// program's own bar is for the compositors that leave the frame to it.
bool NeedsOwnFrame()
{
    return OnWayland() && !CompositorDecoratesWindows();
}

// Room for the bar above what the window shows: a layout keeps to the
// contents margins; controls placed by position move down, and a fixed size
// grows by the bar.
void MakeRoomForBar(QWidget* window)
{
    if (window->layout()) {
        QMargins margins = window->contentsMargins();
        margins.setTop(margins.top() + kTitleBarHeight);
        window->setContentsMargins(margins);
        return;
    }
    for (QWidget* child : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (!child->isWindow())
            child->move(child->x(), child->y() + kTitleBarHeight);
    if (window->minimumSize() == window->maximumSize())
        window->setFixedSize(window->width(), window->height() + kTitleBarHeight);
}

void AddOwnFrame(QWidget* window, Qt::WindowType type, bool minimisable)
{
    // Qt drops the frameless hint while any title-bar button is asked for.
    window->setWindowFlags(type | Qt::FramelessWindowHint);
    MakeRoomForBar(window);
    auto* bar = new TOwnTitleBar(window, minimisable);
    bar->setGeometry(0, 0, window->width(), kTitleBarHeight);
    bar->raise();
}

} // namespace

void UseOwnFrameOnWayland(QWidget* window)
{
    if (NeedsOwnFrame())
        AddOwnFrame(window, Qt::Window, true);
}

void UseOwnDialogFrameOnWayland(QWidget* dialog)
{
    if (OnWayland())
        AddOwnFrame(dialog, Qt::Dialog, false);
}

QtWaylandFramesOff::QtWaylandFramesOff()
{
    if (!OnWayland() || qEnvironmentVariableIsSet(kDisableQtFrames))
        return;
    qputenv(kDisableQtFrames, "1");
    set_ = true;
}

void QtWaylandFramesOff::FirstWindowShown()
{
    if (set_)
        qunsetenv(kDisableQtFrames);
    set_ = false;
}

} // namespace tintara
