#pragma once

#include "toolkit/controls/Label.h"

namespace tintara {

// A label that works as a hyperlink: navy text, the hover colour and the
// link's target as hint while the pointer rests on it, and a click hands the
// target to the desktop. A link that is not Executable is a plain label.
class TLinkLabel : public TLabel {
    Q_OBJECT
public:
    explicit TLinkLabel(QWidget* owner);

    static constexpr TColor kInitialHoverColor = 0x008000FF;

    bool Executable() const { return executable_; }
    // Stores the value and sets the cursor; changes nothing else.
    void SetExecutable(bool executable);

    QString FileName() const { return fileName_; }
    void SetFileName(const QString& fileName) { fileName_ = fileName; }

    TColor HoverColor() const { return hoverColor_; }
    void SetHoverColor(TColor color) { hoverColor_ = color; }

    TColor SavedFontColor() const { return savedFontColor_; }

    // The text of the box that reports a target the desktop could not open.
    static QString FailureText(const QString& fileName);

    void Click() override;

protected:
    void MouseEnter() override;
    void MouseLeave() override;

private:
    bool executable_ = false;
    QString fileName_;
    TColor savedFontColor_ = 0;
    TColor hoverColor_ = 0;
};

} // namespace tintara
