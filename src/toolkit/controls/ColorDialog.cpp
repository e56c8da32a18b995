/*
 * Shows a modal colour chooser that remembers its result between runs. Execute loads the
 * remembered custom colours into Qt's process-wide slots and runs the dialog; on acceptance it
 * copies the chosen colour and the slots back into the members.
 */
#include "toolkit/controls/ColorDialog.h"

#include "toolkit/window/OwnFrame.h"

#include <QColorDialog>

namespace tintara {
namespace {

void RestoreCustomColors(const std::array<QColor, TColorDialog::kCustomColors>& colors)
{
    for (int i = 0; i < TColorDialog::kCustomColors; ++i)
        QColorDialog::setCustomColor(i, colors[std::size_t(i)]);
}

} // namespace

std::array<QColor, TColorDialog::kCustomColors> TColorDialog::DefaultCustomColors()
{
    std::array<QColor, kCustomColors> colors;
    // A default-constructed QColor is invalid, so each slot gets a real colour.
    colors.fill(Qt::white);
    return colors;
}

bool TColorDialog::Execute()
{
    // Qt keeps custom colours for the whole process; ours are the ones last confirmed.
    RestoreCustomColors(customColors_);
    QColorDialog dialog(ToQColor(color_), owner_);
    dialog.setObjectName(QStringLiteral("ColorDialog"));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    UseOwnDialogFrameOnWayland(&dialog);
    const bool confirmed = dialog.exec() == QDialog::Accepted;
    if (confirmed) {
        color_ = FromQColor(dialog.selectedColor());
        for (int i = 0; i < kCustomColors; ++i)
            customColors_[std::size_t(i)] = QColorDialog::customColor(i);
    }
    // After a cancel this undoes edits made to Qt's shared slots; after a confirmation it writes
    // back the values just read.
    RestoreCustomColors(customColors_);
    return confirmed;
}

} // namespace tintara
