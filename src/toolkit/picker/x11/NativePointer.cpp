/*
 * Reads and sets the pointer in a window's device pixels, over XCB where there is an X11
 * connection and through QCursor otherwise.
 */
#include "toolkit/picker/x11/NativePointer.h"

#include "toolkit/picker/x11/X11Connection.h"

#include <QCursor>
#include <QWindow>

#include <cmath>
#include <cstdlib>
#include <memory>

#include <xcb/xcb.h>

namespace tintara {
namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

QPoint ToDevice(QWindow* window, QPointF logical)
{
    const qreal ratio = window->devicePixelRatio();
    // Floor, not truncation: -0.5 becomes -1 and stays outside the window instead of landing on
    // pixel 0.
    return QPoint(int(std::floor(logical.x() * ratio)), int(std::floor(logical.y() * ratio)));
}

} // namespace

std::optional<QPoint> PointerIn(QWindow* window)
{
    xcb_connection_t* connection = X11Connection();
    if (!connection)
        return ToDevice(window, window->mapFromGlobal(QCursor::pos()));
    const auto id = xcb_window_t(window->winId());
    std::unique_ptr<xcb_query_pointer_reply_t, FreeReply> reply(
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, id), nullptr));
    // On another X screen the pointer has no position relative to this window.
    if (!reply || !reply->same_screen)
        return std::nullopt;
    return QPoint(reply->win_x, reply->win_y);
}

void MovePointerTo(QWindow* window, QPoint at)
{
    xcb_connection_t* connection = X11Connection();
    if (!connection) {
        const qreal ratio = window->devicePixelRatio();
        // Rounding to logical pixels loses odd ones: at ratio 2, device pixel 5 is 2.5, rounds to
        // 3 and lands on 6.
        QCursor::setPos(window->screen(), window->mapToGlobal(QPointF(at) / ratio).toPoint());
        return;
    }
    xcb_warp_pointer(connection, XCB_NONE, xcb_window_t(window->winId()), 0, 0, 0, 0, qint16(at.x()), qint16(at.y()));
    // A warp has no reply to wait for, so unflushed it could stay in the output buffer.
    xcb_flush(connection);
}

} // namespace tintara
