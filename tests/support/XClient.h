#pragma once

#include <QPoint>
#include <QRgb>
#include <QSize>
#include <QtGui/qwindowdefs.h>

// The test's own connection to the X server: another client, as any other
// program on the desktop would be. Keeps Xlib's macros out of the tests.
class XClient {
public:
    XClient();
    ~XClient();
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;

    bool Open() const { return display_ != nullptr; }
    // X screens are numbered from 0; -1 is DISPLAY's own.
    int Screens() const;
    QSize ScreenSize(int screen = -1) const;

    // Makes `pattern` the root window's background, so the server redraws it
    // whenever a window that covered it goes.
    void PaintRoot(QRgb (*pattern)(int x, int y), int screen = -1);
    QRgb ScreenPixel(QPoint at, int screen = -1); // what the screen shows there

    // Input through XTest, the server's own path for a mouse and keyboard.
    enum Key { Left, Right, Up, Down, Return, KeypadEnter, Space, Escape };
    void MovePointer(QPoint to, int screen = -1);
    QPoint Pointer();
    void Press(Key key, bool shift = false);
    void Click(unsigned button);

    // Whether another program gets the pointer or keyboard now; a grab it
    // got is given back at once.
    bool CanGrabPointer();
    bool CanGrabKeyboard();
    // Holds the pointer until ReleasePointer.
    bool HoldPointer();
    void ReleasePointer();

    void Unmap(WId window);

    // Takes the clipboard (the CLIPBOARD selection) for a window of its own,
    // as another program copying something would; false when refused.
    bool TakeClipboard();

private:
    int Screen(int screen) const;
    struct _XDisplay* display_; // NOLINT(bugprone-reserved-identifier): Xlib's own name for Display
};
