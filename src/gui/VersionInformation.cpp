#include "gui/VersionInformation.h"

#include "gui/FormVersionDialog.h"
#include "gui/LinkLabel.h"
#include "toolkit/core/Application.h"

#include <QFile>
#include <QStringList>

#include <functional>

namespace tintara {
namespace {

// The seven steps that configure one text label from its settings.
void ConfigureLabel(TLabel& label, const TPropertyList& settings, const std::function<QString()>& autoText)
{
    label.SetCaption(settings.AutoFilling ? autoText() : settings.Caption);
    label.setFont(MakeQFont(
        TFont{settings.FontName, PointsToPixels(settings.FontSize), settings.FontStyles, settings.FontColor}));
    label.SetFontColor(settings.FontColor);
    label.SetAlignment(settings.Alignment);
    label.SetLayout(settings.Layout);
}

void ConfigureLink(TLinkLabel& link, const THotLink& settings)
{
    link.setVisible(!settings.FileName.isEmpty());
    link.SetCaption(settings.Caption);
    link.SetFileName(settings.FileName);
}

} // namespace

TVersionInformation::TVersionInformation()
{
    SetFullPath(Application().ExeName());
    dialogProductName_ = std::make_unique<TPropertyList>();
    dialogProductName_->FontSize = 18;
    dialogProductName_->FontColor = clNavy;
    dialogProductName_->FontStyles = fsBold;
    dialogVersion_ = std::make_unique<TPropertyList>();
    dialogCopyright_ = std::make_unique<TPropertyList>();
    dialogCopyright_->FontStyles = fsUnderline;
    dialogCopyright_->Alignment = taCenter;
    dialogComments_ = std::make_unique<TPropertyList>();
    hotLink1_ = std::make_unique<THotLink>();
    hotLink2_ = std::make_unique<THotLink>();
}

TVersionInformation::~TVersionInformation() = default;

void TVersionInformation::SetFullPath(const QString& path)
{
    TFileVersionInfo::SetFullPath(QFile::encodeName(path).toStdString());
}

bool TVersionInformation::Execute()
{
    // The dialog lives only for this call and goes on every path out of it.
    auto dialog = std::make_unique<TFormVersionDialog>(Application().MainWindow());
    ConfigureLabel(*dialog->LabelProductName, DialogProductName(),
                   [this] { return QString::fromStdString(GetVersionValue("ProductName")); });
    ConfigureLabel(*dialog->LabelVersion, DialogVersion(),
                   [this] { return QStringLiteral("version ") + QString::fromStdString(GetFormattedVersion()); });
    ConfigureLabel(*dialog->LabelCopyright, DialogCopyright(),
                   [this] { return QString::fromStdString(GetVersionValue("LegalCopyright")); });
    ConfigureLabel(*dialog->LabelComments, DialogComments(),
                   [this] { return QString::fromStdString(GetVersionValue("Comments")); });
    ConfigureLink(*dialog->LinkLabel1, HotLink1());
    ConfigureLink(*dialog->LinkLabel2, HotLink2());
    // Screen readers read a dialog's labels of three words or more as it
    // opens (Orca does); the name and version are shorter, so the dialog's
    // name carries them after its title.
    dialog->setAccessibleName(QStringList{dialog->windowTitle(), dialog->LabelProductName->accessibleName(),
                                          dialog->LabelVersion->accessibleName()}
                                  .join(QLatin1Char(' '))
                                  .simplified());
    return dialog->exec() == TFormVersionDialog::mrOk;
}

} // namespace tintara
