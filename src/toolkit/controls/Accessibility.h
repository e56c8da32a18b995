#pragma once

namespace tintara {

// What a screen reader is told each control is: a label's text is a label
// (static text), the status bar a status bar whose panels are labels, and a
// note the status bar raises a notification. Controls call this when they are
// created; it takes effect once.
void UseToolkitAccessibility();

} // namespace tintara
