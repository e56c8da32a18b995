#pragma once

#include "base/color/ColorHistory.h"
#include "base/color/ColorPackage.h"
#include "gui/VersionInformation.h"
#include "toolkit/controls/BitBtn.h"
#include "toolkit/controls/ColorDialog.h"
#include "toolkit/controls/Label.h"
#include "toolkit/controls/Panel.h"
#include "toolkit/controls/ScrollBar.h"
#include "toolkit/controls/StatusBar.h"
#include "toolkit/picker/PickResult.h"

#include <QMainWindow>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;

namespace tintara {

struct TStatusMessage;

// How Indicate ran: re-entry through the sliders nests it.
struct IndicateTrace {
    int runs = 0;
    int depth = 0;
    int maxDepth = 0;
};

// The main window: one colour package, one display routine (Indicate) and
// the handlers that change the colour or copy its codes.
class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    static constexpr int kSwatchCount = 48;

    // Controls, as the form description creates them.
    TPanel* MainPanel = nullptr;
    TPanel* LabelREDInt = nullptr;
    TPanel* LabelREDHex = nullptr;
    TPanel* LabelGRNInt = nullptr;
    TPanel* LabelGRNHex = nullptr;
    TPanel* LabelBLUInt = nullptr;
    TPanel* LabelBLUHex = nullptr;
    TPanel* PanelHTML = nullptr;
    TPanel* PanelVB = nullptr;
    TPanel* PanelDelphi = nullptr;
    TScrollBar* ScrollBarRED = nullptr;
    TScrollBar* ScrollBarGRN = nullptr;
    TScrollBar* ScrollBarBLU = nullptr;
    TBitBtn* BitBtnCopyHTML = nullptr;
    TBitBtn* BitBtnCopyVB = nullptr;
    TBitBtn* BitBtnCopyDelphi = nullptr;
    TLabel* LabelHTMLIndex = nullptr;
    TLabel* LabelHTML = nullptr;
    TLabel* LabelVBIndex = nullptr;
    TLabel* LabelVB = nullptr;
    TLabel* LabelDelphiIndex = nullptr;
    TLabel* LabelDelphi = nullptr;
    std::array<TPanel*, kSwatchCount> Swatches{}; // Panel1 to Panel48
    TBitBtn* BitBtnOpenColorDialog = nullptr;
    std::unique_ptr<TColorDialog> ColorDialog;
    TStatusBar* StatusBar = nullptr;
    QMenuBar* MainMenu = nullptr;
    QMenu* MnuFile = nullptr;
    QAction* MnuNew = nullptr;
    QAction* MnuSeparate = nullptr;
    QAction* MnuClose = nullptr;
    QMenu* MnuEdit = nullptr;
    QMenu* MnuCopy = nullptr;
    QAction* MnuColorDialogBox = nullptr;
    QAction* MnuHTML = nullptr;
    QAction* MnuVB = nullptr;
    QAction* MnuDelphi = nullptr;
    QMenu* MnuHelp = nullptr;
    QAction* MnuAbout = nullptr;
    QAction* MnuSeparatePaste = nullptr; // in MnuEdit, after MnuColorDialogBox
    QAction* MnuPaste = nullptr;
    // More codes to copy, after MnuDelphi: a separator, then one item per
    // further format of ColorFormats, tagged 4 on.
    QAction* MnuSeparateCodes = nullptr;
    std::vector<QAction*> MnuCodes;
    // Ctrl+C: a window shortcut that copies in the last copy's language.
    QAction* ActionCopyAgain = nullptr;
    QMenu* MnuRecent = nullptr; // in MnuEdit: the colours taken in this window
    QAction* MnuColorInfo = nullptr;
    QAction* MnuScreenColor = nullptr; // in MnuEdit, after MnuPaste
    std::unique_ptr<TVersionInformation> VI;

    void FormCreate(QObject* sender);
    void Indicate();
    void ScrollBarREDChange(QObject* sender);
    void ScrollBarGRNChange(QObject* sender);
    void ScrollBarBLUChange(QObject* sender);
    void BitBtnCopyClick(QObject* sender);
    void PanelClick(QObject* sender);
    void OpenColorDialog(QObject* sender);
    void MnuCloseClick(QObject* sender);
    void MnuAboutClick(QObject* sender);
    void MnuNewClick(QObject* sender);
    void MnuPasteClick(QObject* sender);
    void FormTextDrop(QObject* sender, const QString& text);
    void FormColorDrop(QObject* sender, std::optional<TColor> color);
    void MnuRecentClick(QObject* sender);
    void MnuColorInfoClick(QObject* sender);
    void MnuScreenColorClick(QObject* sender);

    // Every path that takes a colour (copy, paste, drop, swatch, colour
    // dialog, screen pick) calls this once, after Indicate.
    void RememberColor(TColor color);
    const TColorHistory& History() const { return history_; }

    const TColorPackage& Package() const { return *Package_; }
    IndicateTrace& Trace() { return trace_; }
    bool Picking() const { return picking_; }

    // The client area: everything below the menu bar.
    QWidget* Client() const { return centralWidget(); }

private:
    void LoadFormDescription();
    void CreateSwatches();
    void CreateMenu();
    void PasteColorCode(const QString& text);
    void TakeColor(std::optional<TColor> color, const QString& shown, const QString& spoken = {});
    void CreateCodeMenu();
    void FillRecentMenu();
    void ScreenColorPicked(const TPickResult& result);
    void ShowStatusMessage(const TStatusMessage& message);

    std::unique_ptr<TColorPackage> Package_;
    IndicateTrace trace_;
    TColorHistory history_;
    bool picking_ = false; // a screen pick is under way
};

// The one main window of the program.
extern TMainForm* MainForm;

} // namespace tintara
