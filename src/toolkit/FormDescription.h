/*
 * Turns a table of rows into live child widgets. For each row in turn, BuildForm finds the parent
 * by object name, creates the control class that the row's field pointer names and stores it in
 * the form. ApplyCommon then sets what all controls share, and the Configure overload for that
 * class sets the rest. Event handlers keep a reference to the form, so the form must outlive any
 * event its controls can still send.
 */
#pragma once

// A form's static description as one table: one row per control, in the
// order the controls are created (later rows lie above earlier ones).
// BuildForm creates each control under its parent, stores it into the form's
// field and wires its events to the form's handlers.

#include "toolkit/Bevel.h"
#include "toolkit/BitBtn.h"
#include "toolkit/Cursors.h"
#include "toolkit/Fonts.h"
#include "toolkit/Image.h"
#include "toolkit/Label.h"
#include "toolkit/Panel.h"
#include "toolkit/ScrollBar.h"
#include "toolkit/StatusBar.h"
#include "toolkit/Tags.h"

#include <QPushButton>

#include <optional>
#include <span>
#include <variant>

namespace tintara {

// One row serves every kind of control, so a member that the control's Configure overload does not
// read has no effect, such as a caption on a scroll bar.
template <class Form>
struct ControlDesc {
    using Handler = void (Form::*)(QObject* sender);
    using Field = std::variant<TPanel* Form::*, TLabel* Form::*, TScrollBar* Form::*, TBitBtn* Form::*,
                               TStatusBar* Form::*, TBevel* Form::*, TImage* Form::*, QPushButton* Form::*>;

    const char* name;
    // Also decides which class is created: a row holding a TLabel* member pointer makes a TLabel.
    Field field;
    const char* parent = nullptr; // a control created earlier; none: the client area
    int left = 0, top = 0, width = 0, height = 0;
    int tabOrder = -1; // -1: the control takes no place in the tab order
    const char* hint = nullptr;
    const TFont* font = nullptr; // none: the parent's font
    // None: panels and labels take clBtnFace.
    std::optional<TColor> color = std::nullopt;
    // Read for panels; labels are set to taLeftJustify whatever stands here.
    TAlignment alignment = taCenter;
    TTextLayout layout = tlTop;
    bool multiLine = false;     // labels: line breaks in the text start new lines
    TBevelCut bevelOuter = bvLowered; // panels
    int bevelWidth = 2;
    TBevelShape shape = bsFrame; // bevels
    const char* caption = "";
    int tag = 0;
    TAlign align = alNone;
    const char* glyph = nullptr;
    Handler onClick = nullptr;
    Handler onChange = nullptr;
};

namespace detail {

// The object name set here is what later rows' parent lookup searches for, so it has to be set
// before the next row is built.
inline void ApplyCommon(QWidget* widget, const char* name, QRect bounds, const char* hint, const TFont* font)
{
    widget->setObjectName(QString::fromUtf8(name));
    if (font)
        widget->setFont(MakeQFont(*font));
    if (hint)
        widget->setToolTip(QString::fromUtf8(hint));
    widget->setGeometry(bounds); // last: a font change may resize a self-sizing control
}

// Ties a member function to its form as a plain event. A null handler gives an empty event instead
// of one that would call through a null pointer.
template <class Form>
TNotifyEvent Bind(Form& form, typename ControlDesc<Form>::Handler handler)
{
    if (!handler)
        return {};
    return [&form, handler](QObject* sender) { (form.*handler)(sender); };
}

template <class Form>
void Configure(TPanel& panel, const ControlDesc<Form>& row, Form& form)
{
    panel.SetBevel(row.bevelOuter, row.bevelWidth);
    panel.SetColor(row.color.value_or(clBtnFace));
    panel.SetAlignment(row.alignment);
    panel.SetCaption(QString::fromUtf8(row.caption));
    if (row.font)
        panel.SetFontColor(row.font->Color);
    panel.OnClick = Bind(form, row.onClick);
}

template <class Form>
void Configure(TLabel& label, const ControlDesc<Form>& row, Form&)
{
    // Turned off before the caption is set, so that the text does not change the size given in the
    // table.
    label.SetAutoSize(false);
    label.SetColor(row.color.value_or(clBtnFace));
    label.SetAlignment(taLeftJustify);
    label.SetLayout(row.layout);
    label.SetWordWrap(row.multiLine);
    label.SetCaption(QString::fromUtf8(row.caption));
    if (row.font)
        label.SetFontColor(row.font->Color);
    label.SetAlign(row.align);
}

template <class Form>
void Configure(TScrollBar& slider, const ControlDesc<Form>& row, Form& form)
{
    slider.SetChanges(1, 16);
    slider.OnChange = Bind(form, row.onChange);
}

template <class Form>
void Configure(TBitBtn& button, const ControlDesc<Form>& row, Form& form)
{
    button.SetCaption(QString::fromUtf8(row.caption));
    if (row.glyph)
        button.SetGlyph(QString::fromUtf8(row.glyph));
    button.OnClick = Bind(form, row.onClick);
}

// A status bar needs nothing from the row beyond the common settings; the empty overload lets
// BuildForm treat it like the others.
template <class Form>
void Configure(TStatusBar&, const ControlDesc<Form>&, Form&)
{
}

template <class Form>
void Configure(TBevel& bevel, const ControlDesc<Form>& row, Form&)
{
    bevel.SetShape(row.shape);
}

template <class Form>
void Configure(TImage&, const ControlDesc<Form>&, Form&)
{
}

template <class Form>
void Configure(QPushButton& button, const ControlDesc<Form>& row, Form& form)
{
    button.setText(QString::fromUtf8(row.caption));
    // The button is the connection's context object, so the connection ends with the button. The
    // bound event is copied into the lambda because row need not outlive BuildForm.
    QObject::connect(&button, &QPushButton::clicked, &button,
                     [&button, onClick = Bind(form, row.onClick)] { Fire(onClick, &button); });
}

} // namespace detail

// The rows must be ordered so that a parent comes before its children, and a name used as a parent
// should be unique under client, because the lookup takes a single match.
template <class Form>
void BuildForm(Form& form, QWidget* client, std::span<const ControlDesc<Form>> rows)
{
    for (const ControlDesc<Form>& row : rows) {
        // The search covers the descendants of client at every depth, but not client itself; a row
        // directly on the client area leaves parent null.
        QWidget* parent = row.parent ? client->findChild<QWidget*>(QString::fromUtf8(row.parent)) : client;
        // The lambda is compiled once for each alternative of Field, so the control's type is
        // known inside it and picks the Configure overload. A new kind of control needs both an
        // alternative in Field and an overload.
        std::visit(
            [&](auto field) {
                using Control = std::remove_pointer_t<std::remove_reference_t<decltype(form.*field)>>;
                // The Qt parent owns the control; the form's field is a plain pointer that must
                // not be deleted through.
                auto* control = new Control(parent);
                form.*field = control;
                detail::ApplyCommon(control, row.name, QRect(row.left, row.top, row.width, row.height), row.hint,
                                    row.font);
                SetTag(control, row.tag);
                SetTabOrder(control, row.tabOrder);
                detail::Configure(*control, row, form);
            },
            row.field);
    }
}

} // namespace tintara
