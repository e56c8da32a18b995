#include "base/version/VersionBlock.h"

#include "base/version/Utf16.h"

#include <algorithm>

namespace tintara {
namespace {

constexpr std::uint64_t kNodeHeaderSize = 6; // length, value length, type
// Deeper than any real version resource (root, table list, table, string).
constexpr int kMaxDepth = 8;

char FoldAscii(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return FoldAscii(x) == FoldAscii(y); });
}

std::optional<std::uint64_t> KeyUnits(ByteView block, std::uint64_t keyOffset, std::uint64_t end)
{
    for (std::uint64_t units = 0; keyOffset + 2 * units + 2 <= end; ++units)
        if (block.u16(keyOffset + 2 * units) == 0)
            return units;
    return std::nullopt;
}

void CollectTexts(ByteView block, const VersionNode& node, int depth, std::vector<VersionText>& out)
{
    if (node.isText())
        out.push_back({static_cast<std::uint32_t>(node.offset), VersionNodeText(block, node)});
    if (depth >= kMaxDepth)
        return;
    ForEachVersionChild(block, node, [&](const VersionNode& child) {
        CollectTexts(block, child, depth + 1, out);
        return true;
    });
}

std::optional<VersionNode> FindChild(ByteView block, const VersionNode& parent, std::string_view key)
{
    std::optional<VersionNode> found;
    ForEachVersionChild(block, parent, [&](const VersionNode& child) {
        if (EqualIgnoringAsciiCase(VersionNodeKey(block, child), key))
            found = child;
        return !found;
    });
    return found;
}

} // namespace

std::optional<VersionNode> ReadVersionNode(ByteView block, std::uint64_t offset, std::uint64_t limit)
{
    ByteReader header(block, offset);
    const std::uint16_t length = header.u16();
    const std::uint16_t valueLength = header.u16();
    const std::uint16_t type = header.u16();
    const std::uint64_t end = offset + length;
    if (!header.ok() || length < kNodeHeaderSize || end > limit || end > block.size())
        return std::nullopt;
    VersionNode node;
    node.offset = offset;
    node.end = end;
    node.type = type;
    node.keyOffset = offset + kNodeHeaderSize;
    const auto keyUnits = KeyUnits(block, node.keyOffset, end);
    if (!keyUnits)
        return std::nullopt;
    node.keyUnits = *keyUnits;
    node.valueOffset = std::min(AlignUp4(node.keyOffset + 2 * node.keyUnits + 2), end);
    const std::uint64_t valueBytes = std::uint64_t{valueLength} * (node.isText() ? 2 : 1);
    node.valueEnd = std::min(node.valueOffset + valueBytes, end);
    node.childrenOffset = AlignUp4(node.valueEnd);
    return node;
}

std::optional<VersionNode> ReadVersionRoot(ByteView block)
{
    return ReadVersionNode(block, 0, block.size());
}

std::string VersionNodeKey(ByteView block, const VersionNode& node)
{
    return Utf16ToUtf8(block, node.keyOffset, node.keyUnits);
}

std::string VersionNodeText(ByteView block, const VersionNode& node)
{
    return Utf16ToUtf8(block, node.valueOffset, (node.valueEnd - node.valueOffset) / 2);
}

std::optional<VersionNode> FindVersionNode(ByteView block, std::string_view path)
{
    auto node = ReadVersionRoot(block);
    while (node && !path.empty()) {
        const std::size_t separator = path.find('\\');
        const std::string_view part = path.substr(0, separator);
        path = separator == std::string_view::npos ? std::string_view() : path.substr(separator + 1);
        if (!part.empty())
            node = FindChild(block, *node, part);
    }
    return node;
}

std::vector<VersionText> CollectVersionTexts(ByteView block)
{
    std::vector<VersionText> texts;
    if (const auto root = ReadVersionRoot(block))
        CollectTexts(block, *root, 0, texts);
    return texts;
}

} // namespace tintara
