#pragma once

#include "base/version/FileVersionInfo.h"
#include "toolkit/controls/Fonts.h"
#include "toolkit/core/TextPlacement.h"

#include <QString>

#include <memory>

namespace tintara {

// The settings of one text label of the About dialog.
class TPropertyList {
public:
    QString Caption;
    QString FontName = QStringLiteral("ＭＳ Ｐゴシック");
    int FontSize = 9; // points
    TColor FontColor = clBlack;
    TFontStyles FontStyles = 0;
    TAlignment Alignment = taLeftJustify;
    TTextLayout Layout = tlTop;
    bool AutoFilling = true; // true: the text comes from the version resource
};

// One hyperlink of the About dialog; hidden while FileName is empty.
class THotLink {
public:
    QString Caption;
    QString FileName;
};

// The version reader with the settings of the About box it builds.
class TVersionInformation : public TFileVersionInfo {
public:
    // Reads the program's own file at once.
    TVersionInformation();
    ~TVersionInformation() override;

    TPropertyList& DialogProductName() { return *dialogProductName_; }
    TPropertyList& DialogVersion() { return *dialogVersion_; }
    TPropertyList& DialogCopyright() { return *dialogCopyright_; }
    TPropertyList& DialogComments() { return *dialogComments_; }
    THotLink& HotLink1() { return *hotLink1_; }
    THotLink& HotLink2() { return *hotLink2_; }

    // Builds the About dialog from the settings and the version resource,
    // shows it modally and destroys it. True when it was closed with OK.
    bool Execute();

    using TFileVersionInfo::SetFullPath;
    // A path as Qt holds it, in the file system's encoding.
    void SetFullPath(const QString& path);

private:
    std::unique_ptr<TPropertyList> dialogProductName_;
    std::unique_ptr<TPropertyList> dialogVersion_;
    std::unique_ptr<TPropertyList> dialogCopyright_;
    std::unique_ptr<TPropertyList> dialogComments_;
    std::unique_ptr<THotLink> hotLink1_;
    std::unique_ptr<THotLink> hotLink2_;
};

} // namespace tintara
