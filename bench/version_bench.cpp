// How long one GetVersionValue takes on the program's own file, on the 18 KB
// Windows test program and on a 60 MB copy of it whose resource section lies
// after the first 60 MB. The reader reads only the byte ranges the headers
// name, so the small and the large PE file should cost about the same.

#include "base/version/FileVersionInfo.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::uint64_t kPadding = std::uint64_t{60} * 1024 * 1024;

std::uint32_t Get32(const std::vector<char>& bytes, std::size_t offset)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<std::uint8_t>(bytes.at(offset + static_cast<std::size_t>(i)));
    return value;
}

void Put32(std::vector<char>& bytes, std::size_t offset, std::uint64_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.at(offset + static_cast<std::size_t>(i)) = static_cast<char>(value >> (8 * i));
}

// Copies a small PE file with 60 MB of padding put in front of its resource
// section (and every section stored after it); the section table follows.
bool MakeLargePe(const std::string& small, const std::string& large)
{
    std::ifstream in(small, std::ios::binary);
    std::vector<char> bytes(std::istreambuf_iterator<char>(in), {});
    if (bytes.size() < 0x40)
        return false;
    const std::size_t coff = Get32(bytes, 0x3C) + 4;
    const std::size_t sections = Get32(bytes, coff) >> 16;
    const std::size_t optional = coff + 20;
    const std::size_t table = optional + (Get32(bytes, coff + 16) & 0xFFFF);
    const bool wide = (Get32(bytes, optional) & 0xFFFF) == 0x20B;
    const std::uint32_t resourceRva = Get32(bytes, optional + (wide ? 112 : 96) + 16);
    std::uint64_t rsrcRaw = 0;
    for (std::size_t i = 0; i < sections; ++i)
        if (Get32(bytes, table + 40 * i + 12) == resourceRva)
            rsrcRaw = Get32(bytes, table + 40 * i + 20);
    if (rsrcRaw == 0)
        return false;
    for (std::size_t i = 0; i < sections; ++i) {
        const std::size_t rawField = table + 40 * i + 20;
        if (Get32(bytes, rawField) >= rsrcRaw)
            Put32(bytes, rawField, Get32(bytes, rawField) + kPadding);
    }
    std::ofstream out(large, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(rsrcRaw));
    const std::vector<char> zeros(std::size_t{1024} * 1024, 0);
    for (std::uint64_t written = 0; written < kPadding; written += zeros.size())
        out.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
    out.write(bytes.data() + rsrcRaw, static_cast<std::streamsize>(bytes.size() - rsrcRaw));
    return static_cast<bool>(out);
}

void GetVersionValue(benchmark::State& state, const std::string& file)
{
    tintara::TFileVersionInfo info;
    info.SetFullPath(file);
    if (info.GetVersionValue("ProductName") != "Tintara") {
        state.SkipWithError(("no product name in " + file).c_str());
        return;
    }
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(file)) / (1024.0 * 1024.0);
    for (auto _ : state)
        benchmark::DoNotOptimize(info.GetVersionValue("ProductName"));
}

} // namespace

int main(int argc, char** argv)
{
    const std::string ownFile = TINTARA_PROGRAM_FILE;
    const std::string smallPe = TINTARA_SMALL_PE;
    const std::string largePe =
        (std::filesystem::temp_directory_path() / ("tintara-large-" + std::to_string(::getpid()) + ".exe")).string();

    benchmark::RegisterBenchmark("GetVersionValue/own_file", GetVersionValue, ownFile);
    const bool haveLarge = !smallPe.empty() && MakeLargePe(smallPe, largePe);
    if (haveLarge) {
        benchmark::RegisterBenchmark("GetVersionValue/small_pe", GetVersionValue, smallPe);
        benchmark::RegisterBenchmark("GetVersionValue/large_pe", GetVersionValue, largePe);
    } else
        std::cerr << "version_bench: no large PE file (needs the test fixtures)\n";

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (haveLarge)
        std::filesystem::remove(largePe);
    return 0;
}
