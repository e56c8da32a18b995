#include "gui/MainUnit.h"

#include "base/color/ColorCodeParser.h"
#include "base/color/ColorFormats.h"
#include "gui/StatusMessages.h"
#include "toolkit/controls/Menus.h"
#include "toolkit/controls/Tags.h"
#include "toolkit/controls/TimeText.h"
#include "toolkit/core/Application.h"
#include "toolkit/core/Clipboard.h"
#include "toolkit/core/Pictures.h"
#include "toolkit/core/Process.h"
#include "toolkit/picker/ScreenPicker.h"
#include "toolkit/window/OwnFrame.h"
#include "toolkit/window/WindowPosition.h"

#include <QGuiApplication>
#include <QIcon>
#include <QLayout>
#include <QScreen>

#include <optional>

namespace tintara {

TMainForm* MainForm = nullptr;

namespace {

// Counts the runs of Indicate and how deep they nest, also when one throws.
class IndicateScope {
public:
    explicit IndicateScope(IndicateTrace& trace) : trace_(trace)
    {
        ++trace_.runs;
        trace_.maxDepth = std::max(trace_.maxDepth, ++trace_.depth);
    }
    ~IndicateScope() { --trace_.depth; }
    IndicateScope(const IndicateScope&) = delete;
    IndicateScope& operator=(const IndicateScope&) = delete;

private:
    IndicateTrace& trace_;
};

QIcon FormIcon()
{
    QIcon icon;
    icon.addPixmap(ReadPixmap(QStringLiteral(":/pictures/form-icon.png")));
    // The icon picks among its drawings by pixel size: the larger one counts
    // as 64 pixels, not as a 32-pixel drawing for scale 2, as its name says.
    QPixmap large = ReadPixmap(QStringLiteral(":/pictures/form-icon@2x.png"));
    large.setDevicePixelRatio(1.0);
    icon.addPixmap(large);
    return icon;
}

} // namespace

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Tintara"));
    setWindowIcon(FormIcon());
    // A fixed frame with window menu, minimise and close boxes, no maximise box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    LoadFormDescription();
    UseOwnFrameOnWayland(this);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    CentreFrameOnFirstShow(this, [] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? screen->availableGeometry() : QRect();
    });
    KeepModalWindowsReachable(this);
    AddMenuBarKey(this, MainMenu);
    ScrollBarRED->setFocus();
    FormCreate(this);
}

TMainForm::~TMainForm() = default;

void TMainForm::FormCreate(QObject*)
{
    VI->SetFullPath(Application().ExeName());
    Package_ = std::make_unique<TColorPackage>();
    Package_->SetRed(128);
    Package_->SetGreen(128);
    Package_->SetBlue(128);
    Indicate();
    BitBtnOpenColorDialog->SetCaption(QStringLiteral("COLOR\rDIALOG\rBOX"));
}

// Writes the package's colour into every display control, reading the package
// afresh at each step. Moving a slider raises its OnChange at once, whose
// handler writes back the value the channel already has and runs Indicate
// again, nested; so a pass nests once for each slider that has to move.
void TMainForm::Indicate()
{
    IndicateScope scope(trace_);
    MainPanel->SetColor(Package_->Color);
    ScrollBarRED->SetPosition(Package_->GetRed());
    ScrollBarGRN->SetPosition(Package_->GetGreen());
    ScrollBarBLU->SetPosition(Package_->GetBlue());
    LabelREDInt->SetCaption(QString::number(Package_->GetRed()));
    LabelGRNInt->SetCaption(QString::number(Package_->GetGreen()));
    LabelBLUInt->SetCaption(QString::number(Package_->GetBlue()));
    LabelREDHex->SetCaption(QString::fromStdString(Package_->GetRedHex()));
    LabelGRNHex->SetCaption(QString::fromStdString(Package_->GetGreenHex()));
    LabelBLUHex->SetCaption(QString::fromStdString(Package_->GetBlueHex()));
    LabelHTML->SetCaption(QStringLiteral("=    ") + QString::fromStdString(Package_->GetHTMLCode()));
    // The label shows "&&" as one "&", so the code's ampersands are doubled here.
    LabelVB->SetCaption(QStringLiteral("= &") + QString::fromStdString(Package_->GetVBCode()) + QStringLiteral("&"));
    LabelDelphi->SetCaption(QStringLiteral("=  ") + QString::fromStdString(Package_->GetDelphiCode()));
}

void TMainForm::ScrollBarREDChange(QObject*)
{
    Package_->SetRed(ScrollBarRED->Position());
    Indicate();
}

void TMainForm::ScrollBarGRNChange(QObject*)
{
    Package_->SetGreen(ScrollBarGRN->Position());
    Indicate();
}

void TMainForm::ScrollBarBLUChange(QObject*)
{
    Package_->SetBlue(ScrollBarBLU->Position());
    Indicate();
}

void TMainForm::BitBtnCopyClick(QObject* sender)
{
    std::string code;
    switch (TagOf(sender)) {
    case 1: code = Package_->GetHTMLCode(); break;
    case 2: code = Package_->GetVBCode(); break;
    case 3: code = Package_->GetDelphiCode(); break;
    default: // the further formats; an unknown tag copies the empty text
        if (const ColorFormat* format = FormatOfTag(TagOf(sender)))
            code = format->write(Package_->Color);
        break;
    }
    const QString text = QString::fromStdString(code);
    TClipboard::SetAsText(text); // raises when the clipboard cannot be taken; the status bar stays
    StatusBar->SetPanelText(0, text);
    StatusBar->SetPanelTime(1, QTime::currentTime(), QLocale::system());
    if (FormatOfTag(TagOf(sender)))
        SetTag(ActionCopyAgain, TagOf(sender)); // Ctrl+C copies in this language from now on
    RememberColor(Package_->Color);
}

void TMainForm::PanelClick(QObject* sender)
{
    const auto* swatch = qobject_cast<const TPanel*>(sender);
    if (!swatch)
        return;
    Package_->Color = swatch->Color();
    Indicate();
    RememberColor(Package_->Color);
}

void TMainForm::OpenColorDialog(QObject*)
{
    if (!ColorDialog->Execute())
        return;
    Package_->Color = ColorDialog->Color();
    Indicate();
    RememberColor(Package_->Color);
}

void TMainForm::MnuNewClick(QObject*)
{
    TProcess::Start(Application().ExeName());
}

void TMainForm::MnuCloseClick(QObject*)
{
    MainForm->close();
}

void TMainForm::MnuAboutClick(QObject*)
{
    VI->Execute();
}

void TMainForm::MnuPasteClick(QObject*)
{
    PasteColorCode(TClipboard::AsText());
}

void TMainForm::FormTextDrop(QObject*, const QString& text)
{
    PasteColorCode(text);
}

// A code read from the clipboard or dropped on the window becomes the current
// colour as a swatch click does; the status bar shows it as read, like a
// copy. A text that is no colour code changes nothing but that note.
// A code for a colour outside sRGB (easy to write in oklch()) shows the
// colour it was brought to, and says so.
void TMainForm::PasteColorCode(const QString& text)
{
    const std::string utf8 = text.toStdString();
    const auto reading = ReadColorCode(utf8);
    if (reading && reading->gamutMapped) {
        const QString html = QString::fromStdString(FormatOfTag(1)->write(reading->color));
        TakeColor(reading->color, QString::fromUtf8(kGamutMapped.Shown).arg(html),
                  QString::fromUtf8(kGamutMapped.Spoken).arg(html));
        return;
    }
    TakeColor(reading ? std::optional(reading->color) : std::nullopt,
              QString::fromStdString(std::string(TrimCodeBlanks(utf8))));
}

void TMainForm::FormColorDrop(QObject*, std::optional<TColor> color)
{
    TakeColor(color, color ? QString::fromStdString(FormatOfTag(1)->write(*color)) : QString());
}

void TMainForm::TakeColor(std::optional<TColor> color, const QString& shown, const QString& spoken)
{
    if (color) {
        Package_->Color = *color;
        Indicate();
        RememberColor(Package_->Color);
    }
    if (color)
        StatusBar->SetPanelText(0, shown, spoken);
    else
        ShowStatusMessage(kCannotRead);
    StatusBar->SetPanelTime(1, QTime::currentTime(), QLocale::system());
}

// Takes a colour off the screen. The pick runs on while the window goes on
// answering; a second command meanwhile does nothing.
void TMainForm::MnuScreenColorClick(QObject*)
{
    if (picking_)
        return;
    picking_ = true;
    StartScreenColorPick(this, [this](const TPickResult& result) {
        picking_ = false;
        ScreenColorPicked(result);
    });
}

// A taken colour becomes the current one as a swatch click does, and the
// status bar shows its HTML code and the time, as a copy does. A cancel
// changes nothing; a failure is only a note in the status bar.
void TMainForm::ScreenColorPicked(const TPickResult& result)
{
    if (result.Outcome == TPickOutcome::Cancelled)
        return;
    if (result.Outcome == TPickOutcome::Taken) {
        Package_->Color = result.Color;
        Indicate();
        RememberColor(Package_->Color);
    }
    if (result.Outcome == TPickOutcome::Taken)
        StatusBar->SetPanelText(0, QString::fromStdString(Package_->GetHTMLCode()));
    else
        ShowStatusMessage(kCannotPick);
    StatusBar->SetPanelTime(1, QTime::currentTime(), QLocale::system());
}

void TMainForm::ShowStatusMessage(const TStatusMessage& message)
{
    StatusBar->SetPanelText(0, QString::fromUtf8(message.Shown), QString::fromUtf8(message.Spoken));
}

} // namespace tintara
