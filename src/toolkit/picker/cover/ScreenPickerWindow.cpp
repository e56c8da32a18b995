#include "toolkit/picker/cover/ScreenPickerWindow.h"

#include "toolkit/picker/cover/ScreenPickerSession.h"

#include <QCloseEvent>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace tintara {
namespace {

constexpr int kLongStep = 10; // device pixels per Shift+arrow

} // namespace

namespace {

Qt::WindowFlags FlagsFor(const TScreenPickerSession& session)
{
    Qt::WindowFlags flags = Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
    if (session.Input().HoldsDevices())
        flags |= Qt::BypassWindowManagerHint;
    return flags;
}

} // namespace

TScreenPickerWindow::TScreenPickerWindow(TScreenPickerSession& session, TScreenPicture view)
    : QWidget(nullptr, FlagsFor(session)), session_(&session), view_(std::move(view))
{
    setObjectName(QStringLiteral("ScreenPickerWindow"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // Holding the devices, the window gets the keyboard through the grab, and
    // the window the user was in keeps its focus for when the pick is over.
    if (session.Input().HoldsDevices())
        setAttribute(Qt::WA_ShowWithoutActivating);
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    // The screen after the geometry: with several X screens every screen's
    // geometry starts at (0, 0), and the geometry alone would put the window
    // on whichever screen lies there first.
    setGeometry(view_.Screen->geometry());
    setScreen(view_.Screen);
    centre_ = Bounds().center();
    winId(); // the native window, to watch it being shown and hidden
    windowHandle()->installEventFilter(this);
}

void TScreenPickerWindow::Cover()
{
    if (session_ && session_->Input().HoldsDevices()) {
        show();
        return;
    }
    // A managed window: only the window manager or compositor places it, as
    // full-screen on its own screen.
    showFullScreen();
    activateWindow();
}

QRgb TScreenPickerWindow::CentrePixel() const
{
    return LoupePixel(view_, centre_, 0, 0).value_or(qRgb(0, 0, 0));
}

bool TScreenPickerWindow::Ready() const
{
    return exposed_ && session_ && session_->Ready();
}

void TScreenPickerWindow::SetCentre(QPoint pixel, bool movePointer)
{
    if (view_.Picture.isNull() || !session_)
        return; // dismissed
    const QRect bounds = Bounds();
    pixel = QPoint(std::clamp(pixel.x(), bounds.left(), bounds.right()),
                   std::clamp(pixel.y(), bounds.top(), bounds.bottom()));
    if (movePointer)
        session_->Input().MovePointerTo(windowHandle(), pixel);
    if (pixel == centre_ && loupe_)
        return;
    centre_ = pixel;
    UpdateLoupe();
}

void TScreenPickerWindow::Step(QPoint delta)
{
    SetCentre(centre_ + delta, true);
}

void TScreenPickerWindow::HideLoupe()
{
    if (!loupe_)
        return;
    update(Logical(loupe_->Frame));
    loupe_.reset();
}

void TScreenPickerWindow::Dismiss()
{
    session_ = nullptr;
    hide();
    view_ = TScreenPicture{};
    loupe_.reset();
}

void TScreenPickerWindow::UpdateLoupe()
{
    if (loupe_)
        update(Logical(loupe_->Frame));
    loupe_ = PlaceLoupe(centre_, Bounds().size(), devicePixelRatioF());
    update(Logical(loupe_->Frame));
}

QRect TScreenPickerWindow::Logical(QRect device) const
{
    const qreal ratio = devicePixelRatioF();
    const QRectF logical(QPointF(device.topLeft()) / ratio, QSizeF(device.size()) / ratio);
    return logical.toAlignedRect().adjusted(-1, -1, 1, 1);
}

// Qt 6.4 rounds a widget's mouse positions to whole logical pixels, so at a
// scale of 2 it cannot tell an odd device pixel from the even one beside it.
// The X server knows the pointer to the device pixel; it is asked at each
// event. Elsewhere the window's own event (before Qt maps it to the widget)
// keeps the fraction Wayland sends; `position` is the widget's rounded one,
// which alone counts when no such event came with it.
QPoint TScreenPickerWindow::PixelAt(QPointF position) const
{
    if (session_)
        if (const std::optional<QPoint> native = session_->Input().PointerIn(windowHandle()))
            return *native;
    const QPointF exact = (precise_ - position).manhattanLength() <= 1 ? precise_ : position;
    const QPointF device = exact * devicePixelRatioF();
    return QPoint(int(std::floor(device.x())), int(std::floor(device.y())));
}

bool TScreenPickerWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == windowHandle()) {
        switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::Enter: precise_ = static_cast<QSinglePointEvent*>(event)->position(); break;
        default: break;
        }
    }
    // Unmapped by someone else, the window has lost the grab with it.
    if (watched == windowHandle() && event->type() == QEvent::Expose) {
        const bool exposed = windowHandle()->isExposed();
        if (exposed_ && !exposed && session_)
            session_->Lost();
        exposed_ = exposed;
        if (exposed && session_)
            session_->Exposed();
    }
    return QWidget::eventFilter(watched, event);
}

void TScreenPickerWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    if (session_)
        session_->Lost();
}

void TScreenPickerWindow::enterEvent(QEnterEvent* event)
{
    if (session_)
        session_->PointerAt(this, PixelAt(event->position()));
}

void TScreenPickerWindow::keyPressEvent(QKeyEvent* event)
{
    if (!session_)
        return;
    const int step = (event->modifiers() & Qt::ShiftModifier) ? kLongStep : 1;
    switch (event->key()) {
    case Qt::Key_Left: session_->Step(QPoint(-step, 0)); break;
    case Qt::Key_Right: session_->Step(QPoint(step, 0)); break;
    case Qt::Key_Up: session_->Step(QPoint(0, -step)); break;
    case Qt::Key_Down: session_->Step(QPoint(0, step)); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: session_->Take(); break;
    case Qt::Key_Escape: session_->Cancel(); break;
    default: break;
    }
}

void TScreenPickerWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (session_)
        session_->PointerAt(this, PixelAt(event->position()));
}

void TScreenPickerWindow::mousePressEvent(QMouseEvent* event)
{
    if (!session_)
        return;
    session_->PointerAt(this, PixelAt(event->position()));
    pressed_ |= event->button();
}

// A click acts on release, so that the release does not go on to whatever
// window lies below once the pointer is free; a release whose press came
// before the pick started does nothing.
void TScreenPickerWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (!session_ || !(pressed_ & event->button()))
        return;
    pressed_ &= ~event->button();
    session_->PointerAt(this, PixelAt(event->position()));
    if (event->button() == Qt::LeftButton)
        session_->Take();
    else if (event->button() == Qt::RightButton)
        session_->Cancel();
}

void TScreenPickerWindow::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    painter.setTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    const QRectF dirty(QPointF(event->rect().topLeft()) * ratio, QSizeF(event->rect().size()) * ratio);
    const QRect source = dirty.toAlignedRect() & Bounds();
    painter.drawImage(source.topLeft(), view_.Picture, source.translated(view_.Area.topLeft()));
    if (loupe_)
        PaintLoupe(painter, *loupe_, view_, centre_);
}

} // namespace tintara
