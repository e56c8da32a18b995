/*
 * Caches a file's version texts and splits its file version into pieces for display. Setting the
 * path drives the work: each key is looked up in the file, then the display text is built from the
 * cached FileVersion. The named accessors only return references to cached strings, whose contents
 * change when the path is set again.
 */
#include "base/version/FileVersionInfo.h"

#include "base/version/VersionApi.h"
#include "base/version/VersionSplit.h"

#include <algorithm>
#include <vector>

namespace tintara {

TFileVersionInfo::TFileVersionInfo() = default;
TFileVersionInfo::~TFileVersionInfo() = default;

const std::string& TFileVersionInfo::FullPath() const
{
    return fullPath_;
}

void TFileVersionInfo::SetFullPath(const std::string& path)
{
    // Stored first, because GetVersionValue reads the file that fullPath_ names.
    fullPath_ = path;
    // Each lookup loads the version data anew. The slot number must equal the VersionKey number,
    // since Value uses the key as an index.
    for (std::size_t i = 0; i < kVersionKeys.size(); ++i)
        values_[i] = GetVersionValue(std::string(kVersionKeys[i]));
    // Must follow the loop, as it formats the cached FileVersion. GetFormattedVersion sets the
    // pieces itself but only returns the text, so calling it alone leaves versionText_ as it was.
    versionText_ = GetFormattedVersion();
}

std::string TFileVersionInfo::GetVersionValue(const std::string& key) const
{
    try {
        const std::uint32_t size = GetFileVersionInfoSize(fullPath_);
        if (size == 0)
            return {};
        std::vector<std::uint8_t> buffer(size); // released on every way out
        if (!GetFileVersionInfo(fullPath_, buffer))
            return {};
        const void* value = nullptr;
        std::uint32_t length = 0; // not needed: the text ends at its NUL
        if (!VerQueryValue(buffer, std::string(kStringTablePath) + key, value, length))
            return {};
        const char* text = static_cast<const char*>(value);
        const char* bufferEnd = reinterpret_cast<const char*>(buffer.data() + buffer.size());
        // The search stops at the end of the buffer, so a text without a NUL is cut there. The
        // result is a copy, because the buffer is released on return.
        return std::string(text, std::find(text, bufferEnd, '\0'));
    } catch (...) {
        // Failures that throw, such as running out of memory for the buffer, end as an empty value
        // too.
        return {};
    }
}

std::string TFileVersionInfo::GetFormattedVersion()
{
    // Clearing first keeps pieces of an earlier version from surviving a failed format.
    ClearPieces();
    try {
        FormattedVersion formatted = FormatVersion(Value(VersionKey::FileVersion));
        majorVersion_ = std::move(formatted.major);
        minorVersion_ = std::move(formatted.minor);
        releaseNumber_ = std::move(formatted.release);
        buildNumber_ = std::move(formatted.build);
        // A member of a local is not moved out by a plain return, so without std::move the text
        // would be copied.
        return std::move(formatted.text);
    } catch (...) {
        ClearPieces();
        return {};
    }
}

void TFileVersionInfo::ClearPieces()
{
    majorVersion_.clear();
    minorVersion_.clear();
    releaseNumber_.clear();
    buildNumber_.clear();
}

const std::string& TFileVersionInfo::Value(VersionKey key) const
{
    return values_[static_cast<std::size_t>(key)];
}

const std::string& TFileVersionInfo::Comments() const { return Value(VersionKey::Comments); }
const std::string& TFileVersionInfo::CompanyName() const { return Value(VersionKey::CompanyName); }
const std::string& TFileVersionInfo::FileVersion() const { return Value(VersionKey::FileVersion); }
const std::string& TFileVersionInfo::FileDescription() const { return Value(VersionKey::FileDescription); }
const std::string& TFileVersionInfo::InternalName() const { return Value(VersionKey::InternalName); }
const std::string& TFileVersionInfo::LegalTrademarks() const { return Value(VersionKey::LegalTrademarks); }
const std::string& TFileVersionInfo::LegalCopyright() const { return Value(VersionKey::LegalCopyright); }
const std::string& TFileVersionInfo::OriginalFilename() const { return Value(VersionKey::OriginalFilename); }
const std::string& TFileVersionInfo::PrivateBuild() const { return Value(VersionKey::PrivateBuild); }
const std::string& TFileVersionInfo::ProductName() const { return Value(VersionKey::ProductName); }
const std::string& TFileVersionInfo::ProductVersion() const { return Value(VersionKey::ProductVersion); }
const std::string& TFileVersionInfo::SpecialBuild() const { return Value(VersionKey::SpecialBuild); }

const std::string& TFileVersionInfo::MajorVersion() const { return majorVersion_; }
const std::string& TFileVersionInfo::MinorVersion() const { return minorVersion_; }
const std::string& TFileVersionInfo::ReleaseNumber() const { return releaseNumber_; }
const std::string& TFileVersionInfo::BuildNumber() const { return buildNumber_; }
const std::string& TFileVersionInfo::VersionText() const { return versionText_; }

} // namespace tintara
