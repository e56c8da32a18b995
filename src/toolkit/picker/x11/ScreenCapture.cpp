#include "toolkit/picker/x11/ScreenCapture.h"

#include "toolkit/picker/x11/X11Connection.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWindow>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>

#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

namespace tintara {
namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

// The root window of the X screen a QScreen lies on: that of a native window
// made there, never shown. With several X screens (DISPLAY=:0 has :0.0 and
// :0.1) each QScreen is on its own.
xcb_window_t RootOf(xcb_connection_t* connection, QScreen* screen)
{
    QWindow probe;
    probe.setScreen(screen);
    probe.create();
    const ReplyPtr<xcb_get_geometry_reply_t> reply(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, xcb_window_t(probe.winId())), nullptr));
    return reply ? reply->root : XCB_NONE;
}

const xcb_screen_t* XScreenOf(xcb_connection_t* connection, xcb_window_t root)
{
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(connection)); it.rem; xcb_screen_next(&it))
        if (it.data->root == root)
            return it.data;
    return nullptr;
}

// Whether the server's 24-bit pixels arrive as Format_RGB32 does them: 32
// bits each, least significant byte first.
bool PixelsFit(xcb_connection_t* connection, const xcb_screen_t* screen)
{
    const xcb_setup_t* setup = xcb_get_setup(connection);
    if (screen->root_depth != 24 || setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
        return false;
    for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it))
        if (it.data->depth == 24)
            return it.data->bits_per_pixel == 32;
    return false;
}

// The screen's rectangle in device pixels on its root window. Qt keeps a
// screen's top-left corner the same in logical and device pixels and divides
// only its size; a screen alone on its X screen is the whole root window.
QRect DeviceRect(QScreen* screen, QSize root)
{
    const QRect all(QPoint(0, 0), root);
    if (screen->virtualSiblings().size() == 1)
        return all;
    return QRect(screen->geometry().topLeft(), DeviceSize(screen)) & all;
}

// A shared memory segment, gone once neither side has it attached.
struct Segment {
    int id = -1;
    void* data = nullptr;
};

Segment NewSegment(std::size_t bytes)
{
    Segment segment;
    segment.id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (segment.id < 0)
        return segment;
    segment.data = shmat(segment.id, nullptr, 0);
    // shmat fails with (void*)-1: compared as a number rather than made into a pointer.
    if (reinterpret_cast<std::intptr_t>(segment.data) == -1) {
        segment.data = nullptr;
        shmctl(segment.id, IPC_RMID, nullptr);
    }
    return segment;
}

QImage ReadShared(xcb_connection_t* connection, const xcb_screen_t* root, QRect rect)
{
    const auto bytes = std::size_t(rect.width()) * std::size_t(rect.height()) * 4;
    const Segment segment = NewSegment(bytes);
    if (!segment.data)
        return QImage();
    const xcb_shm_seg_t seg = xcb_generate_id(connection);
    ReplyPtr<xcb_generic_error_t> attachError(
        xcb_request_check(connection, xcb_shm_attach_checked(connection, seg, std::uint32_t(segment.id), 0)));
    // Marked for removal only now: the server has attached it or failed to.
    shmctl(segment.id, IPC_RMID, nullptr);
    if (attachError) {
        shmdt(segment.data);
        return QImage();
    }
    const auto cookie = xcb_shm_get_image(connection, root->root, std::int16_t(rect.x()), std::int16_t(rect.y()),
                                          std::uint16_t(rect.width()), std::uint16_t(rect.height()), ~0U,
                                          XCB_IMAGE_FORMAT_Z_PIXMAP, seg, 0);
    const ReplyPtr<xcb_shm_get_image_reply_t> reply(xcb_shm_get_image_reply(connection, cookie, nullptr));
    xcb_shm_detach(connection, seg);
    xcb_flush(connection);
    if (!reply || reply->depth != 24) {
        shmdt(segment.data);
        return QImage();
    }
    return QImage(
        static_cast<uchar*>(segment.data), rect.width(), rect.height(), qsizetype(rect.width()) * 4,
        QImage::Format_RGB32, [](void* data) { shmdt(data); }, segment.data);
}

QImage ReadShared(xcb_connection_t* connection, const xcb_screen_t* root)
{
    if (!connection || !root || !xcb_get_extension_data(connection, &xcb_shm_id)->present ||
        !PixelsFit(connection, root))
        return QImage();
    return ReadShared(connection, root, QRect(0, 0, root->width_in_pixels, root->height_in_pixels));
}

QImage AsPicture(QImage image)
{
    if (!image.isNull() && image.format() != QImage::Format_RGB32)
        image.convertTo(QImage::Format_RGB32);
    image.setDevicePixelRatio(1);
    return image;
}

// Without shared memory: Qt reads the screen alone.
TScreenPicture ReadByQt(QScreen* screen)
{
    const QImage image = AsPicture(screen->grabWindow(0).toImage());
    return {screen, image, image.rect(), QRegion(image.rect())};
}

} // namespace

std::vector<TScreenPicture> ReadScreens()
{
    xcb_connection_t* connection = X11Connection();
    std::vector<TScreenPicture> pictures;
    std::map<xcb_window_t, QImage> roots; // each X screen read once
    for (QScreen* screen : QGuiApplication::screens()) {
        const xcb_window_t root = connection ? RootOf(connection, screen) : XCB_NONE;
        const xcb_screen_t* xscreen = connection ? XScreenOf(connection, root) : nullptr;
        if (!xscreen) {
            pictures.push_back(ReadByQt(screen));
        } else {
            auto [it, fresh] = roots.try_emplace(root);
            if (fresh)
                it->second = ReadShared(connection, xscreen);
            if (it->second.isNull())
                pictures.push_back(ReadByQt(screen));
            else
                pictures.push_back({screen, it->second, DeviceRect(screen, it->second.size()), {}});
        }
        if (pictures.back().Picture.isNull())
            return {};
    }
    // What of each picture lies on some screen; the rest is off-screen.
    for (TScreenPicture& picture : pictures)
        if (picture.Shown.isEmpty())
            for (const TScreenPicture& other : pictures)
                if (other.Picture.constBits() == picture.Picture.constBits())
                    picture.Shown |= other.Area;
    return pictures;
}

} // namespace tintara
