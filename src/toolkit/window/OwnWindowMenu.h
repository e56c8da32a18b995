#pragma once

#include <QMenu>

class QPoint;
class QWidget;

namespace tintara {

// The window menu of the program's own title bar (see OwnFrame.h), as a
// desktop's frame offers it: 移動, 最小化 where the window can be minimised,
// and 閉じる; nothing for what the window cannot do (it cannot be resized or
// maximised). Its items have access keys, and the menu is read by screen
// readers as any menu of the program is.
//
// On Wayland only the compositor moves a window, and only while a mouse
// button is held on it: 移動 makes the next press anywhere on the window
// start the move (the pointer shows the move cursor until then; Escape or
// another button gives up).
class TOwnWindowMenu : public QMenu {
public:
    TOwnWindowMenu(QWidget* window, bool minimisable, QWidget* parent);

    // Opens the menu under `anchor` (the bar's icon), as Alt+Space does.
    void OpenBelow(const QWidget* anchor);

    // Whether the next press on the window starts a move.
    bool MoveArmed() const;

private:
    class TMoveOnNextPress* move_;
};

// The object names of the menu and its items, for tests.
inline constexpr const char* kOwnWindowMenuName = "OwnWindowMenu";
inline constexpr const char* kOwnMenuMoveName = "OwnMenuMove";
inline constexpr const char* kOwnMenuMinimizeName = "OwnMenuMinimize";
inline constexpr const char* kOwnMenuCloseName = "OwnMenuClose";

} // namespace tintara
