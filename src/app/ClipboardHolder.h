#pragma once

#include <string>

namespace tintara {

// Starts a copy of this program in the background, in a session of its own
// and with its standard streams on /dev/null, that puts `text` on the
// clipboard and holds it until another program takes the clipboard. Returns
// once that copy holds it (true), or has given up (false).
bool HoldClipboardInBackground(const std::string& text);

// That copy: puts `text` on the clipboard, says so on `readyFd` (when it is
// not -1) and runs until another program owns the clipboard. The exit status
// is 0, or 2 when the clipboard could not be taken.
int HoldClipboard(const std::string& text, int readyFd, char* name);

} // namespace tintara
