/*
 * Drives and inspects an X server over a connection of its own: it paints root windows, reads
 * pixels, injects input through XTest and tests whether grabs and the clipboard can be had.
 * Methods that take a screen number resolve it through Screen(), and all but the destructor need
 * the display to have opened. Xlib queues requests, so those without a reply are followed by
 * XSync, which waits until the server has processed them.
 */
#include "XClient.h"

#include <cstdlib>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

KeySym SymOf(XClient::Key key)
{
    switch (key) {
    case XClient::Left: return XK_Left;
    case XClient::Right: return XK_Right;
    case XClient::Up: return XK_Up;
    case XClient::Down: return XK_Down;
    case XClient::Return: return XK_Return;
    case XClient::KeypadEnter: return XK_KP_Enter;
    case XClient::Space: return XK_space;
    case XClient::Escape: return XK_Escape;
    }
    return XK_Escape;
}

} // namespace

XClient::XClient() : display_(XOpenDisplay(nullptr))
{}

XClient::~XClient()
{
    if (display_)
        XCloseDisplay(display_);
}

// A negative number selects the display's default screen; other numbers pass through unchecked.
int XClient::Screen(int screen) const
{
    return screen < 0 ? DefaultScreen(display_) : screen;
}

int XClient::Screens() const
{
    return ScreenCount(display_);
}

QSize XClient::ScreenSize(int screen) const
{
    return QSize(DisplayWidth(display_, Screen(screen)), DisplayHeight(display_, Screen(screen)));
}

void XClient::PaintRoot(QRgb (*pattern)(int x, int y), int number)
{
    const int screen = Screen(number);
    const QSize size = ScreenSize(screen);
    const Window root = RootWindow(display_, screen);
    const int depth = DefaultDepth(display_, screen);
    XImage* image = XCreateImage(display_, DefaultVisual(display_, screen), unsigned(depth), ZPixmap, 0, nullptr,
                                 unsigned(size.width()), unsigned(size.height()), 32, 0);
    // The image was created without data and with a stride of 0, so Xlib worked out bytes_per_line
    // itself. At 32 bits per pixel, a 1024-pixel row takes 4096 bytes. The buffer comes from
    // malloc because XDestroyImage releases it with free.
    image->data = static_cast<char*>(std::malloc(std::size_t(image->bytes_per_line) * std::size_t(size.height())));
    // The mask drops Qt's alpha byte: 0xFF336699 is stored as 0x336699.
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            XPutPixel(image, x, y, pattern(x, y) & 0xFFFFFF);
    const Pixmap pixmap =
        XCreatePixmap(display_, root, unsigned(size.width()), unsigned(size.height()), unsigned(depth));
    GC gc = XCreateGC(display_, pixmap, 0, nullptr);
    XPutImage(display_, pixmap, gc, image, 0, 0, 0, 0, unsigned(size.width()), unsigned(size.height()));
    XFreeGC(display_, gc);
    XDestroyImage(image);
    // The server keeps the pixmap's contents while the root uses it as background, so the id can
    // be freed at once. Setting a background repaints nothing by itself; XClearWindow makes it
    // show.
    XSetWindowBackgroundPixmap(display_, root, pixmap);
    XFreePixmap(display_, pixmap);
    XClearWindow(display_, root);
    XSync(display_, False);
}

QRgb XClient::ScreenPixel(QPoint at, int screen)
{
    XImage* image = XGetImage(display_, RootWindow(display_, Screen(screen)), at.x(), at.y(), 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return 0;
    const auto pixel = QRgb(XGetPixel(image, 0, 0));
    XDestroyImage(image);
    // Rebuilding through qRgb sets alpha to 255, so 0x336699 comes back as 0xFF336699. A failed
    // read returns plain 0, which therefore differs from black, 0xFF000000.
    return qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

void XClient::MovePointer(QPoint to, int screen)
{
    // XTest alone does not take the pointer to another X screen; a warp does.
    XWarpPointer(display_, None, RootWindow(display_, Screen(screen)), 0, 0, 0, 0, to.x(), to.y());
    XTestFakeMotionEvent(display_, Screen(screen), to.x(), to.y(), CurrentTime);
    XSync(display_, False);
}

QPoint XClient::Pointer()
{
    Window root = 0;
    Window child = 0;
    int x = 0;
    int y = 0;
    int windowX = 0;
    int windowY = 0;
    unsigned mask = 0;
    // The position is relative to the root of the screen the pointer is on, even when that is not
    // the default root passed in.
    XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &x, &y, &windowX, &windowY, &mask);
    return QPoint(x, y);
}

void XClient::Press(Key key, bool shift)
{
    // XTest takes key codes, so the symbols are looked up in the server's current keyboard
    // mapping. Shift goes down before the key and comes up after it, leaving no key held.
    const KeyCode shiftCode = XKeysymToKeycode(display_, XK_Shift_L);
    const KeyCode code = XKeysymToKeycode(display_, SymOf(key));
    if (shift)
        XTestFakeKeyEvent(display_, shiftCode, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    if (shift)
        XTestFakeKeyEvent(display_, shiftCode, False, CurrentTime);
    XSync(display_, False);
}

void XClient::Click(unsigned button)
{
    XTestFakeButtonEvent(display_, button, True, CurrentTime);
    XTestFakeButtonEvent(display_, button, False, CurrentTime);
    XSync(display_, False);
}

bool XClient::CanGrabPointer()
{
    // Success depends on no other client holding the pointer; a grab obtained here is given back
    // at once.
    const bool got = HoldPointer();
    if (got)
        ReleasePointer();
    return got;
}

bool XClient::CanGrabKeyboard()
{
    const bool got = XGrabKeyboard(display_, DefaultRootWindow(display_), False, GrabModeAsync, GrabModeAsync,
                                   CurrentTime) == GrabSuccess;
    if (got)
        XUngrabKeyboard(display_, CurrentTime);
    XSync(display_, False);
    return got;
}

bool XClient::HoldPointer()
{
    // On success the grab lasts until ReleasePointer() or the end of the connection, and meanwhile
    // other clients cannot grab the pointer.
    return XGrabPointer(display_, DefaultRootWindow(display_), False, ButtonPressMask, GrabModeAsync, GrabModeAsync,
                        None, None, CurrentTime) == GrabSuccess;
}

void XClient::ReleasePointer()
{
    XUngrabPointer(display_, CurrentTime);
    XSync(display_, False);
}

void XClient::Unmap(WId window)
{
    XUnmapWindow(display_, Window(window));
    XSync(display_, False);
}

bool XClient::TakeClipboard()
{
    // A selection needs a window as owner; this one is never mapped and lives until the connection
    // closes. Asking for the owner afterwards confirms that the server accepted the claim.
    const Window owner = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
    const Atom clipboard = XInternAtom(display_, "CLIPBOARD", False);
    XSetSelectionOwner(display_, clipboard, owner, CurrentTime);
    XSync(display_, False);
    return XGetSelectionOwner(display_, clipboard) == owner;
}
