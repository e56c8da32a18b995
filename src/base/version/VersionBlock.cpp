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

bool IsAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Whether a node's key is `wanted`, ignoring ASCII case. ASCII keys (all
// that real resources use) are compared unit by unit, without converting.
bool KeyEquals(ByteView block, const VersionNode& node, std::string_view wanted)
{
    if (!IsAscii(wanted))
        return EqualIgnoringAsciiCase(VersionNodeKey(block, node), wanted);
    if (node.keyUnits != wanted.size())
        return false;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        const std::uint16_t unit = block.u16(node.keyOffset + 2 * i).value_or(0);
        if (unit >= 0x80 || FoldAscii(static_cast<char>(unit)) != FoldAscii(wanted[i]))
            return false;
    }
    return true;
}

std::optional<std::uint64_t> KeyUnits(ByteView block, std::uint64_t keyOffset, std::uint64_t end)
{
    for (std::uint64_t units = 0; keyOffset + 2 * units + 2 <= end; ++units)
        if (block.u16(keyOffset + 2 * units) == 0)
            return units;
    return std::nullopt;
}

constexpr std::string_view kStringFileInfo = "StringFileInfo";
constexpr int kStringValueDepth = 3; // root, StringFileInfo, table, value

// Where a node lies in the tree, as far as telling string values apart needs.
struct Place {
    int depth = 0;
    bool underStrings = false; // inside \StringFileInfo
};

// The place of `child`, a child of a node placed at `parent`; a string value
// is marked as such.
Place PlaceChild(ByteView block, VersionNode& child, Place parent)
{
    Place place{parent.depth + 1, parent.underStrings};
    if (parent.depth == 0)
        place.underStrings = KeyEquals(block, child, kStringFileInfo);
    if (place.underStrings && place.depth == kStringValueDepth) {
        child.stringValue = true;
        child.childrenOffset = child.end;
    }
    return place;
}

void CollectTexts(ByteView block, const VersionNode& node, Place place, std::vector<VersionText>& out)
{
    if (node.isText())
        out.push_back({static_cast<std::uint32_t>(node.offset), VersionNodeText(block, node)});
    if (place.depth >= kMaxDepth)
        return;
    ForEachVersionChild(block, node, [&](VersionNode child) {
        const Place childPlace = PlaceChild(block, child, place);
        CollectTexts(block, child, childPlace, out);
        return true;
    });
}

std::optional<VersionNode> FindChild(ByteView block, const VersionNode& parent, std::string_view key)
{
    std::optional<VersionNode> found;
    ForEachVersionChild(block, parent, [&](const VersionNode& child) {
        if (KeyEquals(block, child, key))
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

std::optional<std::uint64_t> VersionChildLength(ByteView block, std::uint64_t offset, std::uint64_t limit)
{
    const auto length = block.u16(offset);
    if (!length || *length < kNodeHeaderSize || offset + *length > limit || offset + *length > block.size())
        return std::nullopt;
    return *length;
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
    const std::uint64_t end = node.stringValue ? node.end : node.valueEnd;
    return Utf16ToUtf8(block, node.valueOffset, (end - node.valueOffset) / 2);
}

namespace {

struct PlacedNode {
    VersionNode node;
    Place place;
};

std::optional<PlacedNode> FindPlacedNode(ByteView block, std::string_view path)
{
    auto node = ReadVersionRoot(block);
    Place place;
    while (node && !path.empty()) {
        const std::size_t separator = path.find('\\');
        const std::string_view part = path.substr(0, separator);
        path = separator == std::string_view::npos ? std::string_view() : path.substr(separator + 1);
        if (part.empty())
            continue;
        node = FindChild(block, *node, part);
        if (node)
            place = PlaceChild(block, *node, place);
    }
    if (!node)
        return std::nullopt;
    return PlacedNode{*node, place};
}

} // namespace

bool IsSingleVersionKey(std::string_view key)
{
    return !key.empty() && key.find('\\') == std::string_view::npos;
}

std::optional<VersionNode> FindVersionNode(ByteView block, std::string_view path)
{
    const auto placed = FindPlacedNode(block, path);
    return placed ? std::optional<VersionNode>(placed->node) : std::nullopt;
}

std::vector<std::optional<VersionNode>> FindVersionChildren(ByteView block, std::string_view parentPath,
                                                            std::span<const std::string_view> keys)
{
    std::vector<std::optional<VersionNode>> found(keys.size());
    const auto parent = FindPlacedNode(block, parentPath);
    if (!parent)
        return found;
    std::size_t missing = static_cast<std::size_t>(std::count_if(keys.begin(), keys.end(), IsSingleVersionKey));
    ForEachVersionChild(block, parent->node, [&](VersionNode child) {
        PlaceChild(block, child, parent->place);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (!found[i] && IsSingleVersionKey(keys[i]) && KeyEquals(block, child, keys[i])) {
                found[i] = child;
                --missing;
            }
        }
        return missing != 0;
    });
    return found;
}

std::vector<VersionText> CollectVersionTexts(ByteView block)
{
    std::vector<VersionText> texts;
    if (const auto root = ReadVersionRoot(block))
        CollectTexts(block, *root, Place{}, texts);
    return texts;
}

} // namespace tintara
