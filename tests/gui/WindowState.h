/*
 * Reads the main window's widgets into a plain value, so a test can take it before and after an
 * action and compare the two with a single ==.
 */
#pragma once

#include "gui/MainUnit.h"
#include "toolkit/controls/Panel.h"

#include <QString>
#include <QStringList>

namespace tintara {

// Everything the window shows of the colour and of the last copy.
struct WindowState {
    TColor preview;
    int red, green, blue;
    QStringList captions;
    QString status0, status1;

    bool operator==(const WindowState&) const = default;
};

inline WindowState WindowShown(const TMainForm& form)
{
    QStringList captions;
    // Each name must be the objectName of a TPanel in the form, because the pointer found is used
    // at once.
    for (const char* name : {"LabelREDInt", "LabelGRNInt", "LabelBLUInt", "LabelREDHex", "LabelGRNHex", "LabelBLUHex"})
        captions << form.findChild<TPanel*>(QString::fromLatin1(name))->Caption();
    captions << form.LabelHTML->Caption() << form.LabelVB->Caption() << form.LabelDelphi->Caption();
    return {form.MainPanel->Color(),
            form.ScrollBarRED->Position(),
            form.ScrollBarGRN->Position(),
            form.ScrollBarBLU->Position(),
            captions,
            form.StatusBar->PanelText(0),
            form.StatusBar->PanelText(1)};
}

} // namespace tintara
