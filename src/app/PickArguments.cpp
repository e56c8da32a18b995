/*
 * Turns the command line into one PickArguments value in a single pass from left to right. An
 * option with a value moves the index over it, so the value is not read as an option itself. The
 * first bad argument ends the pass with a fresh Wrong result, dropping what was read before it.
 * The usage and the format errors take their ids from the same format table.
 */
#include "app/PickArguments.h"

namespace tintara {
namespace {

PickArguments Wrong(std::string error)
{
    PickArguments wrong;
    wrong.mode = PickArguments::Wrong;
    wrong.error = std::move(error);
    return wrong;
}

std::string FormatIds()
{
    std::string ids;
    for (const ColorFormat& format : ColorFormats()) {
        if (!ids.empty())
            ids += ", ";
        ids += format.id;
    }
    return ids;
}

} // namespace

PickArguments ReadPickArguments(std::span<const std::string_view> arguments)
{
    PickArguments read;
    read.format = FormatOfId("html");
    constexpr std::string_view kFormatIs = "--format=";
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        std::string_view id;
        if (argument == "--help" || argument == "-h") {
            // Reading goes on: a later unknown argument still makes the result Wrong, and a later
            // --hold-clipboard replaces this mode.
            read.mode = PickArguments::Help;
        } else if (argument == "--copy") {
            read.copy = true;
        } else if (argument == "--hold-clipboard" && i + 1 < arguments.size()) {
            // As the last argument, without a text, the option fails the test above and ends as
            // unknown. The text may itself begin with dashes.
            read.mode = PickArguments::Hold;
            read.text = std::string(arguments[++i]);
        } else if (argument == "--ready-fd" && i + 1 < arguments.size()) {
            const std::string_view fd = arguments[++i];
            // One digit from 3 to 9 passes; 0 to 2, the standard streams, and longer numbers such
            // as 12 are refused.
            if (fd.size() != 1 || fd[0] < '3' || fd[0] > '9')
                return Wrong("--ready-fd takes 3 to 9");
            read.readyFd = fd[0] - '0';
        } else if (argument == "--format" || argument.starts_with(kFormatIs)) {
            if (argument == "--format" && i + 1 == arguments.size())
                return Wrong("--format needs a format (" + FormatIds() + ")");
            id = argument == "--format" ? arguments[++i] : argument.substr(kFormatIs.size());
            read.format = FormatOfId(id);
            if (!read.format)
                return Wrong("unknown format '" + std::string(id) + "' (" + FormatIds() + ")");
        } else {
            return Wrong("unknown argument '" + std::string(argument) + "' (see --help)");
        }
    }
    return read;
}

std::string PickUsage()
{
    return "usage: tinra-pick [--format FORMAT] [--copy]\n"
           "Takes one colour off the screen and prints its code.\n"
           "  --format FORMAT  the code to print: " +
        FormatIds() +
        " (default html)\n"
        "  --copy           also put the code on the clipboard, held in the background\n"
        "                   until another program takes the clipboard\n"
        "Exit status: 0 taken, 1 cancelled (nothing printed), 2 failed (one line on stderr).\n";
}

} // namespace tintara
