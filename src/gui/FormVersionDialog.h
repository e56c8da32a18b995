#pragma once

#include "gui/LinkLabel.h"
#include "toolkit/controls/Bevel.h"
#include "toolkit/controls/Image.h"
#include "toolkit/controls/Label.h"
#include "toolkit/controls/Panel.h"

#include <QDialog>
#include <QPushButton>

namespace tintara {

// The About dialog, built afresh by each TVersionInformation::Execute.
class TFormVersionDialog : public QDialog {
    Q_OBJECT
public:
    enum ModalResult { mrNone = 0, mrOk = 1, mrCancel = 2 };

    explicit TFormVersionDialog(QWidget* owner);
    ~TFormVersionDialog() override;

    TLabel* LabelProductName = nullptr;
    TLabel* LabelVersion = nullptr;
    TLabel* LabelCopyright = nullptr;
    TLabel* LabelComments = nullptr;
    TPanel* PanelIcon = nullptr;
    TPanel* PanelHotLink = nullptr;
    TImage* Image = nullptr;
    QPushButton* ButtonOK = nullptr;
    TBevel* Bevel1 = nullptr;
    TBevel* Bevel2 = nullptr;
    TLinkLabel* LinkLabel1 = nullptr;
    TLinkLabel* LinkLabel2 = nullptr;

    void FormCreate(QObject* sender);
    void ButtonOKClick(QObject* sender);

protected:
    // Neither OK nor any other control is the cancel button: Escape does not
    // close the dialog. Only OK and the close box do.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void LoadFormDescription();
    void CentreOverOwner(QWidget* owner);
};

} // namespace tintara
