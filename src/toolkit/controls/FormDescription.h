#pragma once

// A form's static description as one table: one row per control, in the
// order the controls are created (later rows lie above earlier ones).
// BuildForm creates each control under its parent, stores it into the form's
// field and wires its events to the form's handlers.
//
// A row states only what differs from the control's own defaults: a setting
// left out is not applied, so the control keeps its default. The builder is
// strict, because a description is data that no compiler checks: a parent
// that does not exist yet, a name used twice or a setting the control does not
// have raises EFormDescription while the form is built, never a silent default.

#include "toolkit/controls/Bevel.h"
#include "toolkit/controls/BitBtn.h"
#include "toolkit/controls/Cursors.h"
#include "toolkit/controls/Fonts.h"
#include "toolkit/controls/Image.h"
#include "toolkit/controls/Label.h"
#include "toolkit/controls/Panel.h"
#include "toolkit/controls/ScrollBar.h"
#include "toolkit/controls/StatusBar.h"
#include "toolkit/controls/Tags.h"
#include "toolkit/core/Events.h"

#include <QPushButton>

#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <variant>

namespace tintara {

// A form description that cannot be built as written.
class EFormDescription : public Exception {
public:
    using Exception::Exception;
};

template <class Form>
struct ControlDesc {
    using Handler = void (Form::*)(QObject* sender);
    using Field = std::variant<TPanel * Form::*, TLabel * Form::*, TScrollBar * Form::*, TBitBtn * Form::*,
                               TStatusBar * Form::*, TBevel * Form::*, TImage * Form::*, QPushButton * Form::*>;

    // Every control.
    const char* name;
    Field field;
    const char* parent = nullptr; // a control created earlier; none: the client area
    int left = 0, top = 0, width = 0, height = 0;
    int tabOrder = -1; // -1: the control takes no place in the tab order
    const char* hint = nullptr;
    const char* accessibleName = nullptr; // none: the control names itself (caption, hint or text)
    const TFont* font = nullptr;          // none: the parent's font
    int tag = 0;

    // Only where the control has the setting; see FormSetting below.
    std::optional<TColor> color = std::nullopt;
    std::optional<TAlignment> alignment = std::nullopt;
    std::optional<TTextLayout> layout = std::nullopt;
    std::optional<bool> wordWrap = std::nullopt; // line breaks in the text start new lines
    std::optional<bool> autoSize = std::nullopt;
    std::optional<TBevelCut> bevelOuter = std::nullopt;
    std::optional<int> bevelWidth = std::nullopt;
    std::optional<TBevelShape> shape = std::nullopt;
    const char* caption = nullptr;
    std::optional<TAlign> align = std::nullopt;
    std::optional<int> max = std::nullopt;
    std::optional<int> smallChange = std::nullopt;
    std::optional<int> largeChange = std::nullopt;
    const char* glyph = nullptr;
    Handler onClick = nullptr;
    Handler onChange = nullptr;
};

// The control-specific settings of a row, as bits, so that the builder can
// check each row's settings against what its control has.
enum FormSetting : unsigned {
    dsColor = 1u << 0,
    dsAlignment = 1u << 1,
    dsLayout = 1u << 2,
    dsWordWrap = 1u << 3,
    dsAutoSize = 1u << 4,
    dsBevelOuter = 1u << 5,
    dsBevelWidth = 1u << 6,
    dsShape = 1u << 7,
    dsCaption = 1u << 8,
    dsAlignTo = 1u << 9,
    dsMax = 1u << 10,
    dsSmallChange = 1u << 11,
    dsLargeChange = 1u << 12,
    dsGlyph = 1u << 13,
    dsOnClick = 1u << 14,
    dsOnChange = 1u << 15,
};

// Builds forms from their descriptions. Everything but BuildForm is the
// builder's own business.
template <class Form>
class FormBuilder {
public:
    using Row = ControlDesc<Form>;

    FormBuilder(Form& form, QWidget* client) : form_(form), client_(client) {}

    void Build(std::span<const Row> rows)
    {
        for (const Row& row : rows)
            std::visit([&](auto field) { Create(row, field); }, row.field);
    }

private:
    template <class Control>
    void Create(const Row& row, Control* Form::*field)
    {
        const QString name = QString::fromUtf8(row.name);
        CheckSettings(row, SettingsOf(static_cast<Control*>(nullptr)));
        if (client_->findChild<QObject*>(name))
            Fail(row, "the name is used twice");
        auto* control = new Control(ParentOf(row));
        form_.*field = control;
        control->setObjectName(name);
        if (row.font)
            control->setFont(MakeQFont(*row.font));
        if (row.hint)
            control->setToolTip(QString::fromUtf8(row.hint));
        if (row.accessibleName)
            control->setAccessibleName(QString::fromUtf8(row.accessibleName));
        control->setGeometry(row.left, row.top, row.width, row.height); // after the font: it may resize
        SetTag(control, row.tag);
        SetTabOrder(control, row.tabOrder);
        Configure(*control, row);
    }

    QWidget* ParentOf(const Row& row) const
    {
        if (!row.parent)
            return client_;
        auto* parent = client_->findChild<QWidget*>(QString::fromUtf8(row.parent));
        if (!parent)
            Fail(row, "its parent does not exist (yet)");
        return parent;
    }

    static unsigned SettingsOf(const Row& row)
    {
        unsigned set = 0;
        const auto mark = [&set](bool given, FormSetting setting) {
            if (given)
                set |= setting;
        };
        mark(row.color.has_value(), dsColor);
        mark(row.alignment.has_value(), dsAlignment);
        mark(row.layout.has_value(), dsLayout);
        mark(row.wordWrap.has_value(), dsWordWrap);
        mark(row.autoSize.has_value(), dsAutoSize);
        mark(row.bevelOuter.has_value(), dsBevelOuter);
        mark(row.bevelWidth.has_value(), dsBevelWidth);
        mark(row.shape.has_value(), dsShape);
        mark(row.caption != nullptr, dsCaption);
        mark(row.align.has_value(), dsAlignTo);
        mark(row.max.has_value(), dsMax);
        mark(row.smallChange.has_value(), dsSmallChange);
        mark(row.largeChange.has_value(), dsLargeChange);
        mark(row.glyph != nullptr, dsGlyph);
        mark(row.onClick != nullptr, dsOnClick);
        mark(row.onChange != nullptr, dsOnChange);
        return set;
    }

    static void CheckSettings(const Row& row, unsigned applicable)
    {
        if (const unsigned stray = SettingsOf(row) & ~applicable)
            Fail(row, "this kind of control has no " + SettingNames(stray));
    }

    // The settings as a row names them: "color", "onClick and onChange".
    static std::string SettingNames(unsigned settings)
    {
        static const char* const kNames[] = {
            "color",   "alignment", "layout", "wordWrap",    "autoSize",    "bevelOuter", "bevelWidth", "shape",
            "caption", "align",     "max",    "smallChange", "largeChange", "glyph",      "onClick",    "onChange"};
        std::string names;
        for (unsigned bit = 0; bit < std::size(kNames); ++bit)
            if (settings & (1u << bit))
                names += (names.empty() ? "" : " and ") + std::string(kNames[bit]);
        return names;
    }

    [[noreturn]] static void Fail(const Row& row, const std::string& why)
    {
        throw EFormDescription(QStringLiteral("Form description, control %1: %2")
                                   .arg(QString::fromUtf8(row.name), QString::fromStdString(why)));
    }

    // What each kind of control has, and how a row's settings reach it.
    static unsigned SettingsOf(TPanel*)
    {
        return dsColor | dsAlignment | dsBevelOuter | dsBevelWidth | dsCaption | dsOnClick;
    }
    void Configure(TPanel& panel, const Row& row)
    {
        if (row.bevelOuter || row.bevelWidth)
            panel.SetBevel(row.bevelOuter.value_or(panel.BevelOuter()), row.bevelWidth.value_or(panel.BevelWidth()));
        if (row.color)
            panel.SetColor(*row.color);
        if (row.alignment)
            panel.SetAlignment(*row.alignment);
        if (row.caption)
            panel.SetCaption(QString::fromUtf8(row.caption));
        if (row.font)
            panel.SetFontColor(row.font->Color);
        panel.OnClick = Bind(row.onClick);
    }

    static unsigned SettingsOf(TLabel*)
    {
        return dsColor | dsAlignment | dsLayout | dsWordWrap | dsAutoSize | dsCaption | dsAlignTo | dsOnClick;
    }
    void Configure(TLabel& label, const Row& row)
    {
        if (row.autoSize)
            label.SetAutoSize(*row.autoSize);
        if (row.color)
            label.SetColor(*row.color);
        if (row.alignment)
            label.SetAlignment(*row.alignment);
        if (row.layout)
            label.SetLayout(*row.layout);
        if (row.wordWrap)
            label.SetWordWrap(*row.wordWrap);
        if (row.caption)
            label.SetCaption(QString::fromUtf8(row.caption));
        if (row.font)
            label.SetFontColor(row.font->Color);
        if (row.align)
            label.SetAlign(*row.align);
        label.OnClick = Bind(row.onClick);
    }

    static unsigned SettingsOf(TScrollBar*) { return dsMax | dsSmallChange | dsLargeChange | dsOnChange; }
    void Configure(TScrollBar& slider, const Row& row)
    {
        if (row.max)
            slider.setMaximum(*row.max);
        if (row.smallChange || row.largeChange)
            slider.SetChanges(row.smallChange.value_or(slider.SmallChange()),
                              row.largeChange.value_or(slider.LargeChange()));
        slider.OnChange = Bind(row.onChange);
    }

    static unsigned SettingsOf(TBitBtn*) { return dsCaption | dsGlyph | dsOnClick; }
    void Configure(TBitBtn& button, const Row& row)
    {
        if (row.caption)
            button.SetCaption(QString::fromUtf8(row.caption));
        if (row.glyph)
            button.SetGlyph(QString::fromUtf8(row.glyph));
        button.OnClick = Bind(row.onClick);
    }

    static unsigned SettingsOf(TStatusBar*) { return 0; }
    void Configure(TStatusBar&, const Row&) {}

    static unsigned SettingsOf(TBevel*) { return dsShape; }
    void Configure(TBevel& bevel, const Row& row)
    {
        if (row.shape)
            bevel.SetShape(*row.shape);
    }

    static unsigned SettingsOf(TImage*) { return 0; }
    void Configure(TImage&, const Row&) {}

    static unsigned SettingsOf(QPushButton*) { return dsCaption | dsOnClick; }
    void Configure(QPushButton& button, const Row& row)
    {
        if (row.caption)
            button.setText(QString::fromUtf8(row.caption));
        QObject::connect(&button, &QPushButton::clicked, &button,
                         [&button, onClick = Bind(row.onClick)] { Fire(onClick, &button); });
    }

public:
    // The form's handler as an event; none when the row names none.
    TNotifyEvent Bind(typename Row::Handler handler) const
    {
        if (!handler)
            return {};
        return [&form = form_, handler](QObject* sender) { (form.*handler)(sender); };
    }

private:
    Form& form_;
    QWidget* client_;
};

// Creates the described controls in the form's client area, in row order.
template <class Form>
void BuildForm(Form& form, QWidget* client, std::span<const ControlDesc<Form>> rows)
{
    FormBuilder<Form>(form, client).Build(rows);
}

// A form's handler as an event, for controls the form creates itself.
template <class Form>
TNotifyEvent BindHandler(Form& form, void (Form::*handler)(QObject*))
{
    return FormBuilder<Form>(form, nullptr).Bind(handler);
}

} // namespace tintara
