#include "gui/LinkLabel.h"

#include "toolkit/controls/Cursors.h"
#include "toolkit/core/Application.h"
#include "toolkit/core/Shell.h"

namespace tintara {

namespace {
// The toolkit's default font; the link keeps it rather than its parent's.
const TFont kDefaultFont{QStringLiteral("ＭＳ Ｐゴシック"), 12, 0, clNavy};
} // namespace

TLinkLabel::TLinkLabel(QWidget* owner) : TLabel(owner)
{
    executable_ = true; // the cursor follows below
    setFont(MakeQFont(kDefaultFont));
    SetFontColor(clNavy);
    hoverColor_ = kInitialHoverColor;
    SetCursor(this, crHandPoint);
    fileName_.clear();
    SetShowHint(true);
}

void TLinkLabel::SetExecutable(bool executable)
{
    executable_ = executable;
    SetCursor(this, executable ? crHandPoint : crArrow);
}

void TLinkLabel::MouseEnter()
{
    TLabel::MouseEnter();
    if (!executable_)
        return;
    savedFontColor_ = FontColor();
    SetFontColor(hoverColor_);
    SetHint(fileName_.isEmpty() ? Caption() : fileName_);
    update();
}

void TLinkLabel::MouseLeave()
{
    TLabel::MouseLeave();
    if (!executable_)
        return;
    SetFontColor(savedFontColor_);
    update();
}

QString TLinkLabel::FailureText(const QString& fileName)
{
    return QStringLiteral("ファイルが見つかりません，または開くことができません。\r") + fileName;
}

// The label's own click handling (and so OnClick) never runs: a click opens
// the link and does nothing else.
void TLinkLabel::Click()
{
    if (!executable_)
        return;
    const QString target = fileName_.isEmpty() ? Caption() : fileName_;
    if (!TShell::Open(target))
        Application().MessageBox(FailureText(fileName_), Application().Title(), MB_OK);
}

} // namespace tintara
