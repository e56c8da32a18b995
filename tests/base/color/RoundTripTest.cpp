// Every one of the 16,777,216 colours, written in each modern CSS function
// and pasted back, is itself again, never taken for a colour outside sRGB;
// and against white and black no shown ratio contradicts its verdict. The
// colours are shared out among the machine's threads.

#include "base/color/ColorCodeParser.h"
#include "base/color/ColorFormats.h"
#include "base/color/ColorSpaces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

using namespace tintara;

namespace {

constexpr TColor kColours = 1u << 24;

// Runs check on every colour, in as many threads as the machine has; the
// first colour that fails, or none.
template <class Check>
std::optional<TColor> FirstFailure(Check check)
{
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::atomic<TColor> first{kColours};
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            for (TColor color = t; color < kColours && color < first.load(); color += threads)
                if (!check(color)) {
                    TColor seen = first.load();
                    while (color < seen && !first.compare_exchange_weak(seen, color)) {}
                    return;
                }
        });
    for (std::thread& worker : workers)
        worker.join();
    return first.load() == kColours ? std::nullopt : std::optional(first.load());
}

class EveryColourTest : public testing::TestWithParam<std::size_t> {};

TEST_P(EveryColourTest, ReadsBackToItself)
{
    const ColorFormat& format = ColorFormats()[GetParam()];
    const auto failure = FirstFailure([&](TColor color) {
        const std::string code = format.write(color);
        const auto read = ReadColorCode(code);
        return read && read->color == color && !read->gamutMapped && format.write(read->color) == code;
    });
    EXPECT_EQ(failure, std::nullopt) << format.caption << ": " << format.write(failure.value_or(0));
}

// Their places in ColorFormats(), after the eleven older formats.
constexpr std::size_t kFirstModern = 11;
constexpr const char* kModernNames[] = {"Oklch", "Oklab", "Lab", "Lch", "Hwb"};

INSTANTIATE_TEST_SUITE_P(ModernCss, EveryColourTest, testing::Range(kFirstModern, kFirstModern + 5),
                         [](const testing::TestParamInfo<std::size_t>& row) {
                             return std::string(kModernNames[row.param - kFirstModern]);
                         });

TEST(EveryColour, ShownRatioNeverContradictsItsVerdict)
{
    const auto failure = FirstFailure([](TColor color) {
        for (TColor ground : {TColor(0xFFFFFF), TColor(0)}) {
            const double ratio = ContrastRatio(color, ground);
            const int shown = ContrastHundredths(ratio);
            const ContrastVerdict verdict = JudgeContrast(ratio);
            if (verdict.aaNormal != (shown >= 450) || verdict.aaLarge != (shown >= 300) ||
                verdict.aaaNormal != (shown >= 700))
                return false;
        }
        return true;
    });
    EXPECT_EQ(failure, std::nullopt);
}

} // namespace
