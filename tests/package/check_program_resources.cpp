// Checks that a built or installed program file carries its identity: the
// version values the About box shows and the 32-pixel application icon.
// Usage: check_program_resources FILE; exit status 0 when all is there.

#include "base/version/FileVersionInfo.h"
#include "base/version/resources/IconResource.h"

#include <cstdio>
#include <string>

namespace {

bool Expect(const char* what, const std::string& actual, const std::string& expected)
{
    if (actual == expected)
        return true;
    std::fprintf(stderr, "%s: \"%s\", expected \"%s\"\n", what, actual.c_str(), expected.c_str());
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fputs("usage: check_program_resources FILE\n", stderr);
        return 2;
    }
    tintara::TFileVersionInfo info;
    info.SetFullPath(argv[1]);
    bool ok = Expect("ProductName", info.ProductName(), "Tintara");
    ok = Expect("VersionText", info.VersionText(), "3.02.04.0023") && ok;
    const auto icon = tintara::LoadIconGroupImage(argv[1], u"MAINICON", 0x0411);
    if (!icon || icon->width != 32 || icon->height != 32) {
        std::fputs("MAINICON: missing or not 32 by 32\n", stderr);
        ok = false;
    }
    return ok ? 0 : 1;
}
