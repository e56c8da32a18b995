// The main window's further colour commands: the codes beyond the three
// buttons, Ctrl+C, the colours taken in this window and the colour's details.

#include "gui/MainUnit.h"

#include "base/color/ColorFormats.h"
#include "gui/ColorInfoDialog.h"
#include "gui/SwatchIcon.h"
#include "toolkit/controls/FormDescription.h"
#include "toolkit/controls/Menus.h"
#include "toolkit/controls/Tags.h"
#include "toolkit/core/Events.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

namespace tintara {
namespace {

QString NameOfFormat(std::size_t index)
{
    return QStringLiteral("MnuCode%1").arg(index + 1);
}

} // namespace

void TMainForm::CreateCodeMenu()
{
    const TNotifyEvent copy = BindHandler(*this, &TMainForm::BitBtnCopyClick);
    MnuSeparateCodes = AddMenuItem(MnuCopy, QStringLiteral("MnuSeparateCodes"), QStringLiteral("-"), 0, {});
    const auto formats = ColorFormats();
    for (std::size_t i = kButtonFormatCount; i < formats.size(); ++i)
        MnuCodes.push_back(AddMenuItem(MnuCopy, NameOfFormat(i), QString::fromUtf8(formats[i].caption),
                                       static_cast<int>(i + 1), copy));

    // A window shortcut, not a menu item's: the specified items show none.
    ActionCopyAgain = new QAction(this);
    ActionCopyAgain->setObjectName(QStringLiteral("ActionCopyAgain"));
    ActionCopyAgain->setShortcuts(QKeySequence::Copy);
    ActionCopyAgain->setShortcutContext(Qt::WindowShortcut);
    SetTag(ActionCopyAgain, 1); // HTML until another copy command is used
    addAction(ActionCopyAgain);
    connect(ActionCopyAgain, &QAction::triggered, this, [this, copy] { Fire(copy, ActionCopyAgain); });
    FillRecentMenu();
}

void TMainForm::RememberColor(TColor color)
{
    history_.Remember(color);
    FillRecentMenu();
}

void TMainForm::FillRecentMenu()
{
    // Later, not now: this may run in the triggered handler of one of them.
    for (QAction* action : MnuRecent->actions()) {
        MnuRecent->removeAction(action);
        action->deleteLater();
    }
    if (history_.Colors().empty()) {
        QAction* none = MnuRecent->addAction(QStringLiteral("(まだありません)"));
        none->setObjectName(QStringLiteral("MnuRecentNone"));
        none->setEnabled(false);
        return;
    }
    const TNotifyEvent choose = BindHandler(*this, &TMainForm::MnuRecentClick);
    int n = 0;
    for (TColor color : history_.Colors()) {
        QAction* item =
            AddMenuItem(MnuRecent, QStringLiteral("MnuRecent%1").arg(++n),
                        QString::fromStdString(FormatOfTag(1)->write(color)), static_cast<int>(color), choose);
        item->setIcon(SwatchIcon(color));
    }
}

// As a swatch click: the item's tag is its colour.
void TMainForm::MnuRecentClick(QObject* sender)
{
    Package_->Color = static_cast<TColor>(TagOf(sender));
    Indicate();
    RememberColor(Package_->Color);
}

// The dialog's choices (a passing colour, a shade, a swap) make a colour
// current exactly as a swatch click does.
void TMainForm::MnuColorInfoClick(QObject*)
{
    TColorInfoHost host;
    host.RecentColors = [this] { return history_.Colors(); };
    host.TakeColor = [this](TColor color) {
        Package_->Color = color;
        Indicate();
        RememberColor(Package_->Color);
    };
    TColorInfoDialog dialog(this, Package_->Color, std::move(host));
    dialog.exec();
}

} // namespace tintara
