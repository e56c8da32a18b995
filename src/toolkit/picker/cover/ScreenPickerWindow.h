#pragma once

#include "toolkit/picker/cover/Loupe.h"
#include "toolkit/picker/cover/ScreenPicture.h"

#include <QPointer>
#include <QWidget>

#include <optional>

namespace tintara {

class TScreenPickerSession;

// One screen as it was when the pick started, drawn 1:1 in device pixels over
// the whole screen, with a cross-hair and a loupe beside the pointer. Tells
// its session what the user does; all positions are device pixels of its
// screen, counted from its top-left corner.
class TScreenPickerWindow : public QWidget {
public:
    TScreenPickerWindow(TScreenPickerSession& session, TScreenPicture view);

    QPoint Centre() const { return centre_; }
    bool Covers(QPoint pixel) const { return Bounds().contains(pixel); }
    const TScreenPicture& View() const { return view_; }
    QRgb CentrePixel() const;
    bool Ready() const; // shown, with the keyboard and pointer held
    // Where the loupe is drawn; none while the pointer is on another screen.
    std::optional<TLoupeLayout> Loupe() const { return loupe_; }

    // The pixel the loupe shows; moves the pointer there too when asked.
    void SetCentre(QPoint pixel, bool movePointer);
    void Step(QPoint delta); // by device pixels, kept on the screen
    void HideLoupe();
    // Shows the window over its whole screen.
    void Cover();
    // Lets go of the picture once the pick is over.
    void Dismiss();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRect Bounds() const { return QRect(QPoint(0, 0), view_.Area.size()); }
    QPoint PixelAt(QPointF position) const;
    QRect Logical(QRect device) const;
    void UpdateLoupe();

    QPointer<TScreenPickerSession> session_;
    TScreenPicture view_;
    QPoint centre_;
    QPointF precise_; // the last mouse event's position, unrounded
    std::optional<TLoupeLayout> loupe_;
    bool exposed_ = false;
    Qt::MouseButtons pressed_;
};

} // namespace tintara
