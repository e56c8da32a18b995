/*
 * Declares the toolkit's cursor values and the functions that apply and read them.
 */
#pragma once

class QWidget;

namespace tintara {

enum TCursor { crDefault = 0, crArrow = -2, crHandPoint = -21 };

void SetCursor(QWidget* widget, TCursor cursor);
TCursor CursorOf(const QWidget* widget);

} // namespace tintara
