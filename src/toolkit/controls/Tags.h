#pragma once

class QObject;
class QWidget;

namespace tintara {

// Every control and menu item carries an integer Tag that shared handlers
// read from the sender.
void SetTag(QObject* object, int tag);
int TagOf(const QObject* object);

// A control's place in the keyboard's tab order; -1 for none.
void SetTabOrder(QWidget* control, int tabOrder);
int TabOrderOf(const QWidget* control);

// Chains the focusable children of a client area by their tab order, so that
// Tab and Shift+Tab visit them in that order and wrap around.
void ApplyTabOrder(QWidget* client);

} // namespace tintara
