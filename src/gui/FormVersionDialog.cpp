// The About dialog's form description and its two handlers.

#include "gui/FormVersionDialog.h"

#include "toolkit/controls/FormDescription.h"
#include "toolkit/core/Application.h"
#include "toolkit/core/Events.h"
#include "toolkit/window/OwnFrame.h"
#include "toolkit/window/WindowPosition.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>

namespace tintara {
namespace {

// Set on the dialog itself, from which child widgets without a font of their own inherit it.
const TFont kDialogFont{QStringLiteral("ＭＳ Ｐゴシック"), 12, 0, clWindowText};

using D = TFormVersionDialog;
using Row = ControlDesc<TFormVersionDialog>;

// clang-format off
// Created in this order; the labels' texts and fonts are set by Execute.
const Row kControls[] = {
    {.name = "Bevel1", .field = &D::Bevel1, .left = 8, .top = 8, .width = 329, .height = 161, .shape = bsFrame},
    {.name = "LabelProductName", .field = &D::LabelProductName, .left = 88, .top = 24, .width = 233, .height = 33, .autoSize = false},
    {.name = "LabelVersion", .field = &D::LabelVersion, .left = 88, .top = 56, .width = 241, .height = 17, .autoSize = false},
    {.name = "LabelCopyright", .field = &D::LabelCopyright, .left = 16, .top = 88, .width = 313, .height = 17, .autoSize = false},
    {.name = "LabelComments", .field = &D::LabelComments, .left = 16, .top = 112, .width = 313, .height = 49,
     .wordWrap = true, .autoSize = false},
    {.name = "Bevel2", .field = &D::Bevel2, .left = 16, .top = 65, .width = 313, .height = 16,
     .shape = bsBottomLine},
    {.name = "PanelIcon", .field = &D::PanelIcon, .left = 24, .top = 24, .width = 49, .height = 49,
     .tabOrder = 0, .bevelOuter = bvRaised, .bevelWidth = 3},
    {.name = "Image", .field = &D::Image, .parent = "PanelIcon", .left = 0, .top = 0, .width = 41, .height = 41},
    {.name = "PanelHotLink", .field = &D::PanelHotLink, .left = 16, .top = 176, .width = 257, .height = 33,
     .tabOrder = 1, .bevelOuter = bvNone},
    {.name = "ButtonOK", .field = &D::ButtonOK, .left = 280, .top = 176, .width = 51, .height = 25, .tabOrder = 2,
     .caption = "OK", .onClick = &D::ButtonOKClick},
};
// clang-format on

} // namespace

// The order matters. The font is set before the controls exist, so they are created under it;
// LoadFormDescription makes the controls; FormCreate comes last because it uses Image and
// PanelHotLink, which are null until then.
TFormVersionDialog::TFormVersionDialog(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FormVersionDialog"));
    // CustomizeWindowHint turns off the default title bar buttons, so the frame has just the title
    // and the close box named here.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(MakeQFont(kDialogFont));
    // The height is that of the lowest control: PanelHotLink starts at 176 and is 33 high, which
    // ends at 209.
    setFixedSize(344, 209);
    LoadFormDescription();
    UseOwnDialogFrameOnWayland(this);
    CentreOverOwner(owner);
    FormCreate(this);
}

// Centred over the main window's frame; its own frame is expected to be as
// wide around it as the main window's is.
void TFormVersionDialog::CentreOverOwner(QWidget* owner)
{
    // The callbacks below are kept until the first show, by which time the owner may be gone.
    // QPointer turns null in that case, and also covers a dialog made without an owner.
    QPointer<QWidget> over(owner);
    CentreFrameOnFirstShow(
        this,
        [over] {
            if (over)
                return over->frameGeometry();
            // With no owner left, the dialog is centred on the free area of the primary screen;
            // with no screen either, an empty rectangle is returned.
            const QScreen* screen = QGuiApplication::primaryScreen();
            return screen ? screen->availableGeometry() : QRect();
        },
        [over] { return over ? FrameMargins(over) : QMargins(); });
}

TFormVersionDialog::~TFormVersionDialog() = default;

void TFormVersionDialog::LoadFormDescription()
{
    // Creates the controls of the table and stores them through the member pointers in its field
    // column, which is why ButtonOK can be used just below.
    BuildForm<TFormVersionDialog>(*this, this, kControls);
    // Neither the default nor the cancel button: Enter presses OK only while
    // it has the focus, which it has when the dialog opens.
    ButtonOK->setAutoDefault(true);
    ButtonOK->setDefault(false);
    ButtonOK->setFocus();
}

// Adds what the table does not describe. It should run once per dialog: a second call would make
// another pair of link labels on top of the first, which the panel would keep.
void TFormVersionDialog::FormCreate(QObject*)
{
    setWindowTitle(QStringLiteral("バージョン情報"));
    Image->SetPicture(Application().Icon(), QSize(32, 32));
    // Replaces the position 0, 0 from the table: a picture of 32 pixels placed at 8 sits about in
    // the middle of the panel, which is 49 wide.
    Image->move(8, 8);
    // The panel is the parent of both labels and deletes them. They get no caption or target here;
    // a TLinkLabel without a file name opens its caption, so setting the caption can be enough.
    // The second sits 14 pixels below the first.
    LinkLabel1 = new TLinkLabel(PanelHotLink);
    LinkLabel1->setObjectName(QStringLiteral("LinkLabel1"));
    LinkLabel1->move(0, 0);
    LinkLabel2 = new TLinkLabel(PanelHotLink);
    LinkLabel2->setObjectName(QStringLiteral("LinkLabel2"));
    LinkLabel2->move(0, 14);
}

void TFormVersionDialog::ButtonOKClick(QObject*)
{
    // Ends the dialog with 1, the value of both mrOk and QDialog::Accepted. The close box goes
    // through QDialog::reject() instead and gives 0, which equals mrNone here, not mrCancel.
    done(mrOk);
}

void TFormVersionDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // Returns before the base class sees the key, because QDialog::keyPressEvent would reject
        // the dialog on Escape. Other keys go on to it, Enter among them, which it needs to press
        // the focused OK button.
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace tintara
