// The About dialog's form description and its two handlers.

#include "FormVersionDialog.h"

#include "Application.h"
#include "Events.h"

#include <QKeyEvent>

namespace tintara {
namespace {

const TFont kDialogFont{QStringLiteral("ＭＳ Ｐゴシック"), 12, 0, clWindowText};

struct LabelRow {
    TLabel* TFormVersionDialog::*field;
    const char* name;
    QRect bounds;
    bool multiLine;
};

const LabelRow kLabels[] = {
    {&TFormVersionDialog::LabelProductName, "LabelProductName", QRect(88, 24, 233, 33), false},
    {&TFormVersionDialog::LabelVersion, "LabelVersion", QRect(88, 56, 241, 17), false},
    {&TFormVersionDialog::LabelCopyright, "LabelCopyright", QRect(16, 88, 313, 17), false},
    {&TFormVersionDialog::LabelComments, "LabelComments", QRect(16, 112, 313, 49), true},
};

template <class Control>
Control* Create(QWidget* parent, const char* name, QRect bounds)
{
    auto* control = new Control(parent);
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(bounds);
    return control;
}

} // namespace

TFormVersionDialog::TFormVersionDialog(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FormVersionDialog"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(MakeQFont(kDialogFont));
    setFixedSize(344, 209);
    LoadFormDescription();
    FormCreate(this);
}

TFormVersionDialog::~TFormVersionDialog() = default;

void TFormVersionDialog::LoadFormDescription()
{
    Bevel1 = Create<TBevel>(this, "Bevel1", QRect(8, 8, 329, 161));
    Bevel1->SetShape(bsFrame);
    for (const LabelRow& row : kLabels) {
        TLabel* label = Create<TLabel>(this, row.name, row.bounds);
        label->SetAutoSize(false);
        label->SetWordWrap(row.multiLine);
        label->SetColor(clBtnFace);
        label->setGeometry(row.bounds);
        this->*row.field = label;
    }
    Bevel2 = Create<TBevel>(this, "Bevel2", QRect(16, 65, 313, 16));
    Bevel2->SetShape(bsBottomLine);
    PanelIcon = Create<TPanel>(this, "PanelIcon", QRect(24, 24, 49, 49));
    PanelIcon->SetBevel(bvRaised, 3);
    Image = Create<TImage>(PanelIcon, "Image", QRect(0, 0, 41, 41));
    PanelHotLink = Create<TPanel>(this, "PanelHotLink", QRect(16, 176, 257, 33));
    PanelHotLink->SetBevel(bvNone, 1);
    ButtonOK = Create<QPushButton>(this, "ButtonOK", QRect(280, 176, 51, 25));
    ButtonOK->setText(QStringLiteral("OK"));
    ButtonOK->setDefault(false);
    ButtonOK->setFocus();
    connect(ButtonOK, &QPushButton::clicked, this, [this] { Fire([this](QObject* s) { ButtonOKClick(s); }, ButtonOK); });
}

void TFormVersionDialog::FormCreate(QObject*)
{
    setWindowTitle(QStringLiteral("バージョン情報"));
    Image->SetPicture(Application().Icon(), QSize(32, 32));
    Image->move(8, 8);
    LinkLabel1 = new TLinkLabel(PanelHotLink);
    LinkLabel1->setObjectName(QStringLiteral("LinkLabel1"));
    LinkLabel1->move(0, 0);
    LinkLabel2 = new TLinkLabel(PanelHotLink);
    LinkLabel2->setObjectName(QStringLiteral("LinkLabel2"));
    LinkLabel2->move(0, 14);
}

void TFormVersionDialog::ButtonOKClick(QObject*)
{
    done(mrOk);
}

void TFormVersionDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace tintara
