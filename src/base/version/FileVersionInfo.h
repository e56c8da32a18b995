#pragma once

#include "base/version/VersionKeys.h"

#include <array>
#include <string>

namespace tintara {

// Reads the twelve standard text values of one file's version resource (from
// its Japanese string table, code page 932) and builds a display form of the
// file version. A value that cannot be read is empty; nothing is reported.
// Values are UTF-8.
class TFileVersionInfo {
public:
    TFileVersionInfo();
    virtual ~TFileVersionInfo();

    const std::string& FullPath() const;
    // Stores the path, then reads every value afresh (also when the path is
    // the one already set) and rebuilds VersionText.
    void SetFullPath(const std::string& path);

    // One value read afresh from the file FullPath names; empty on any failure.
    std::string GetVersionValue(const std::string& key) const;
    // The display form of FileVersion (3.2.4.23 gives 3.02.04.0023); also
    // rewrites the four pieces. Never throws; on failure all are empty.
    std::string GetFormattedVersion();

    const std::string& Comments() const;
    const std::string& CompanyName() const;
    const std::string& FileVersion() const;
    const std::string& FileDescription() const;
    const std::string& InternalName() const;
    const std::string& LegalTrademarks() const;
    const std::string& LegalCopyright() const;
    const std::string& OriginalFilename() const;
    const std::string& PrivateBuild() const;
    const std::string& ProductName() const;
    const std::string& ProductVersion() const;
    const std::string& SpecialBuild() const;

    const std::string& MajorVersion() const;
    const std::string& MinorVersion() const;
    const std::string& ReleaseNumber() const;
    const std::string& BuildNumber() const;
    const std::string& VersionText() const;

private:
    const std::string& Value(VersionKey key) const;
    void ClearPieces();

    std::string fullPath_;
    std::array<std::string, kVersionKeys.size()> values_; // in key-table order
    std::string majorVersion_;
    std::string minorVersion_;
    std::string releaseNumber_;
    std::string buildNumber_;
    std::string versionText_;
};

} // namespace tintara
