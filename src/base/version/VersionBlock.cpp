#include "base/version/VersionBlock.h"

#include "base/version/Utf16.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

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

// Eight bytes at a time: the walk asks this of every wanted key.
bool IsAscii(std::string_view text)
{
    constexpr std::uint64_t kHighBits = 0x8080808080808080u;
    std::size_t i = 0;
    for (; i + sizeof(std::uint64_t) <= text.size(); i += sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + i, sizeof word);
        if ((word & kHighBits) != 0)
            return false;
    }
    for (; i < text.size(); ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80)
            return false;
    return true;
}

// Four bytes of ASCII as the four UTF-16 units Utf16FourUnitsAt gives of
// them, each byte spread to 16 bits; nothing when one is beyond ASCII.
std::optional<std::uint64_t> WidenedAscii(const char* four)
{
    std::uint32_t bytes = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&bytes, four, sizeof bytes);
    } else {
        for (int i = 3; i >= 0; --i)
            bytes = (bytes << 8) | static_cast<std::uint8_t>(four[i]);
    }
    if ((bytes & 0x80808080u) != 0)
        return std::nullopt;
    std::uint64_t units = bytes;
    units = (units | (units << 16)) & 0x0000FFFF0000FFFFu;
    return (units | (units << 8)) & 0x00FF00FF00FF00FFu;
}

// Whether a node's key, unit by unit, is the ASCII text `wanted`, ignoring
// case; the key has as many units as `wanted` has bytes.
// The rest of that comparison from unit `from` on, unit by unit.
bool AsciiKeyEqualsFrom(const std::uint8_t* key, std::string_view wanted, std::size_t from)
{
    std::size_t i = from;
    while (i < wanted.size() && static_cast<std::uint8_t>(wanted[i]) < 0x80 &&
           Utf16UnitAt(key + 2 * i) == static_cast<std::uint8_t>(wanted[i]))
        ++i;
    for (; i < wanted.size(); ++i) {
        if (key[2 * i + 1] != 0 || key[2 * i] >= 0x80 ||
            FoldAscii(static_cast<char>(key[2 * i])) != FoldAscii(wanted[i]))
            return false;
    }
    return true;
}

bool AsciiKeyEquals(ByteView block, const VersionNode& node, std::string_view wanted)
{
    const std::uint8_t* key = block.data() + node.keyOffset; // the node's key lies inside the block
    std::size_t i = 0;
    // Keys are usually stored in the case asked for: the units that are the
    // wanted bytes exactly are passed over without folding, four at a time
    // while the wanted bytes are ASCII.
    for (; i + 4 <= wanted.size(); i += 4) {
        const auto units = WidenedAscii(wanted.data() + i);
        if (!units || Utf16FourUnitsAt(key + 2 * i) != *units)
            break;
    }
    return AsciiKeyEqualsFrom(key, wanted, i);
}

// The same for a listed key, whose units, four at a time, the lists hold.
bool ListedKeyEquals(ByteView block, const VersionNode& node, std::string_view wanted, const std::uint64_t* units)
{
    const std::uint8_t* key = block.data() + node.keyOffset;
    std::size_t i = 0;
    for (; i + 4 <= wanted.size() && Utf16FourUnitsAt(key + 2 * i) == *units; i += 4)
        ++units;
    // The units after the last four: the key's last four units, which the
    // lists hold after its fours, taken at once.
    if (i != wanted.size() && i >= 4 && i + 4 > wanted.size() &&
        Utf16FourUnitsAt(key + 2 * (wanted.size() - 4)) == *units)
        return true;
    return AsciiKeyEqualsFrom(key, wanted, i);
}

// Whether a node's key is `wanted`, ignoring ASCII case. ASCII keys (all
// that real resources use) are compared unit by unit, without converting;
// a key of more units than `wanted` has bytes cannot be it.
bool KeyEquals(ByteView block, const VersionNode& node, std::string_view wanted)
{
    if (node.keyUnits > wanted.size())
        return false;
    if (node.keyUnits == wanted.size() && AsciiKeyEquals(block, node, wanted))
        return true;
    return !IsAscii(wanted) && EqualIgnoringAsciiCase(VersionNodeKey(block, node), wanted);
}

// The key's length in units, without its NUL, which must lie before `end`.
std::optional<std::uint64_t> KeyUnits(ByteView block, std::uint64_t keyOffset, std::uint64_t end)
{
    const std::uint8_t* data = block.data(); // `end` lies inside the block
    std::uint64_t at = keyOffset;
    // Four units at a time while they lie before `end`.
    for (; at + 8 <= end; at += 8)
        if (const std::uint64_t nuls = Utf16NulUnits(Utf16FourUnitsAt(data + at)); nuls != 0)
            return (at - keyOffset) / 2 + static_cast<std::uint64_t>(std::countr_zero(nuls)) / 16;
    for (; at + 2 <= end; at += 2)
        if (Utf16UnitAt(data + at) == 0)
            return (at - keyOffset) / 2;
    return std::nullopt;
}

constexpr std::string_view kStringFileInfo = "StringFileInfo";
// As many texts as a usual version block holds (twelve values, some of them
// twice): small enough for the allocator's per-thread cache of small blocks.
constexpr std::size_t kTypicalTextCount = 16;
constexpr int kStringValueDepth = 3; // root, StringFileInfo, table, value

// Whether a node's key is `wanted`, which is known to be ASCII (or not).
bool WantedKeyEquals(ByteView block, const VersionNode& node, std::string_view wanted, bool ascii)
{
    return ascii ? node.keyUnits == wanted.size() && AsciiKeyEquals(block, node, wanted)
                 : KeyEquals(block, node, wanted);
}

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
        place.underStrings = WantedKeyEquals(block, child, kStringFileInfo, true);
    if (place.underStrings && place.depth == kStringValueDepth) {
        child.stringValue = true;
        child.childrenOffset = child.end;
    }
    return place;
}

constexpr std::string_view kVarFileInfo = "VarFileInfo";
constexpr std::string_view kTranslation = "Translation";

// What a node is to the walk: the root, the first StringFileInfo (whose
// children are the string tables), one of those tables, the first
// VarFileInfo (whose first Translation is the translation list), or anything
// else. Only the first of each is looked in, as FindVersionNode finds it.
enum class Role : std::uint8_t { Root, Strings, Table, Vars, Other };

// The walk that collects every text value, and on the way notes the string
// tables, finds in each the children whose keys are wanted (the first child
// with each key, as FindVersionNode would), lists their strings when asked,
// and notes where the translation list lies.
struct TextWalk {
    ByteView block;
    const WantedKeyLists& lists;
    TextWork work = TextWork::Convert;
    bool listStrings = false;
    VersionTexts& result;
    bool stringsMet = false; // the first StringFileInfo was met
    bool varsMet = false;    // the first VarFileInfo was met
    std::size_t keyBase = 0; // the current table's first entry in keyTexts and keyFound

    bool converts() const { return work == TextWork::Convert; }
};

// Marks key `i` of the current table found at `child`; true when it takes
// the child's text, which is the next one collected.
bool TakeChild(TextWalk& walk, const VersionNode& child, std::size_t i)
{
    walk.result.keyFound[walk.keyBase + i] = 1;
    if (!child.isText())
        return false;
    walk.result.keyTexts[walk.keyBase + i] = walk.result.texts.size();
    return true;
}

// Marks `child` of the current table for each wanted key not yet found there
// that is its key. True when a key takes the child's text.
bool MatchKeys(TextWalk& walk, const VersionNode& child)
{
    bool taken = false;
    const WantedKeyLists& lists = walk.lists;
    const std::uint8_t* found = walk.result.keyFound.data() + walk.keyBase;
    // An ASCII key can only be a child's whose first unit is ASCII.
    const char32_t first = child.keyUnits != 0 ? Utf16UnitAt(walk.block.data() + child.keyOffset) : 0x80;
    if (first < 0x80) {
        const std::size_t list = WantedKeyLists::ListOf(child.keyUnits, FoldAscii(static_cast<char>(first)));
        for (std::size_t i = lists.ofLetter[list]; i != WantedKeyLists::kNoKey; i = lists.next[i])
            if (!found[i] && lists.keys[i].size() == child.keyUnits &&
                ListedKeyEquals(walk.block, child, lists.keys[i], lists.units.data() + lists.firstUnits[i]))
                taken = TakeChild(walk, child, i) || taken;
    }
    for (std::size_t i = lists.others; i != WantedKeyLists::kNoKey; i = lists.next[i])
        if (!found[i] && KeyEquals(walk.block, child, lists.keys[i]))
            taken = TakeChild(walk, child, i) || taken;
    return taken;
}

// Counts the text of `node`; keeps it when `keep` (a key's text, or any
// text when converting).
void AddText(TextWalk& walk, const VersionNode& node, bool keep)
{
    ++walk.result.count;
    const std::uint64_t units = VersionNodeTextUnits(node);
    if (!walk.converts() && !keep) {
        // Only measured: no text is made of it.
        walk.result.paddedUtf8Size += AlignUp4(Utf8Length(walk.block, node.valueOffset, units) + 1);
        return;
    }
    // Made in place: a text that is only measured has an empty string, which
    // is then never copied.
    VersionText& text = walk.result.texts.emplace_back();
    text.nodeOffset = static_cast<std::uint32_t>(node.offset);
    text.value = Utf16Text{node.valueOffset, units};
    if (walk.converts()) {
        text.utf8 = Utf16ToUtf8(walk.block, node.valueOffset, units);
        text.utf8Size = text.utf8.size();
    } else if (walk.work == TextWork::Measure) {
        text.utf8Size = Utf8Length(walk.block, node.valueOffset, units);
    }
    if (walk.work != TextWork::MeasureAllButKeys)
        walk.result.paddedUtf8Size += AlignUp4(text.utf8Size + 1);
}

// A table of the first StringFileInfo begins: it gets its entries for the
// wanted keys, none found yet.
void BeginTable(TextWalk& walk, const VersionNode& table)
{
    VersionTexts& result = walk.result;
    walk.keyBase = result.keyTexts.size();
    result.tables.push_back({table.offset, {table.keyOffset, table.keyUnits}, result.strings.size(), 0});
    result.keyTexts.resize(walk.keyBase + walk.lists.keys.size());
    // A key that is a path of its own names no child: it counts as found.
    result.keyFound.insert(result.keyFound.end(), walk.lists.namesNone.begin(), walk.lists.namesNone.end());
}

void ListString(TextWalk& walk, const VersionNode& value)
{
    VersionTexts& result = walk.result;
    result.strings.push_back({{value.keyOffset, value.keyUnits}, {value.valueOffset, VersionNodeTextUnits(value)}});
    ++result.tables.back().stringCount;
}

// What `child` of a node in `role` is, once it is placed; notes a table and
// the translation list where they begin.
Role RoleOfChild(TextWalk& walk, Role role, const VersionNode& child, Place childPlace)
{
    switch (role) {
    case Role::Root:
        if (childPlace.underStrings && !walk.stringsMet) {
            walk.stringsMet = true;
            return Role::Strings;
        }
        if (!walk.varsMet && WantedKeyEquals(walk.block, child, kVarFileInfo, true)) {
            walk.varsMet = true;
            return Role::Vars;
        }
        return Role::Other;
    case Role::Strings: BeginTable(walk, child); return Role::Table;
    case Role::Vars:
        if (!walk.result.translations && WantedKeyEquals(walk.block, child, kTranslation, true))
            walk.result.translations = BlockRange{child.valueOffset, child.valueEnd - child.valueOffset};
        return Role::Other;
    case Role::Table:
    case Role::Other: break;
    }
    return Role::Other;
}

void CollectTexts(TextWalk& walk, const VersionNode& node, Place place, Role role, bool keep)
{
    if (node.isText())
        AddText(walk, node, keep);
    if (place.depth >= kMaxDepth)
        return;
    ForEachVersionChild(walk.block, node, [&](VersionNode& child) {
        const Place childPlace = PlaceChild(walk.block, child, place);
        const Role childRole = RoleOfChild(walk, role, child, childPlace);
        bool keepChild = walk.converts();
        if (role == Role::Table) {
            keepChild = MatchKeys(walk, child) || keepChild;
            if (walk.listStrings)
                ListString(walk, child);
        }
        if (child.stringValue)
            AddText(walk, child, keepChild); // a value of a string table has no children
        else
            CollectTexts(walk, child, childPlace, childRole, keepChild);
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
    if (!block.contains(offset, kNodeHeaderSize))
        return std::nullopt;
    // The header lies inside the block: its three fields are read in place.
    const std::uint8_t* header = block.data() + offset;
    const auto length = static_cast<std::uint16_t>(Utf16UnitAt(header));
    const auto valueLength = static_cast<std::uint16_t>(Utf16UnitAt(header + 2));
    const auto type = static_cast<std::uint16_t>(Utf16UnitAt(header + 4));
    // A node that claims to run past its parent ends with it, as Windows
    // reads it: only where a child starts is bounded by its parent.
    const std::uint64_t end = std::min({offset + length, limit, block.size()});
    if (length < kNodeHeaderSize || end < offset + kNodeHeaderSize)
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
    const std::uint64_t end = std::min({offset + length.value_or(0), limit, block.size()});
    if (!length || *length < kNodeHeaderSize || end < offset + kNodeHeaderSize)
        return std::nullopt;
    return end - offset;
}

std::optional<VersionNode> ReadVersionRoot(ByteView block)
{
    return ReadVersionNode(block, 0, block.size());
}

std::string VersionNodeKey(ByteView block, const VersionNode& node)
{
    return Utf16ToUtf8(block, node.keyOffset, node.keyUnits);
}

std::uint64_t VersionNodeTextUnits(const VersionNode& node)
{
    const std::uint64_t end = node.stringValue ? node.end : node.valueEnd;
    return (end - node.valueOffset) / 2;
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

bool VersionKeyIs(ByteView block, std::uint64_t keyOffset, std::uint64_t keyUnits, std::string_view wanted)
{
    if (!block.contains(keyOffset, 2 * keyUnits))
        return false;
    VersionNode node;
    node.keyOffset = keyOffset;
    node.keyUnits = keyUnits;
    return KeyEquals(block, node, wanted);
}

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
    // What each key is, worked out once rather than for every child.
    enum class Wanted : std::uint8_t { No, Ascii, Other };
    std::vector<Wanted> wanted(keys.size());
    std::size_t missing = 0;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        wanted[i] = !IsSingleVersionKey(keys[i]) ? Wanted::No : IsAscii(keys[i]) ? Wanted::Ascii : Wanted::Other;
        missing += wanted[i] != Wanted::No ? 1 : 0;
    }
    ForEachVersionChild(block, parent->node, [&](VersionNode& child) {
        PlaceChild(block, child, parent->place);
        for (std::size_t i = 0; i < keys.size() && missing != 0; ++i) {
            const bool equal = wanted[i] == Wanted::Ascii
                ? child.keyUnits == keys[i].size() && AsciiKeyEquals(block, child, keys[i])
                : wanted[i] == Wanted::Other && KeyEquals(block, child, keys[i]);
            if (equal) {
                found[i] = child;
                wanted[i] = Wanted::No;
                --missing;
            }
        }
        return missing != 0;
    });
    return found;
}

WantedKeyLists::WantedKeyLists(std::span<const std::string_view> wanted)
    : keys(wanted.begin(), wanted.end()),
      next(wanted.size(), kNoKey),
      namesNone(wanted.size(), 0),
      firstUnits(wanted.size(), 0)
{
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        firstUnits[i] = units.size();
        for (std::size_t at = 0; at + 4 <= wanted[i].size(); at += 4)
            if (const auto four = WidenedAscii(wanted[i].data() + at))
                units.push_back(*four);
        if (wanted[i].size() > 4 && wanted[i].size() % 4 != 0)
            if (const auto last = WidenedAscii(wanted[i].data() + wanted[i].size() - 4))
                units.push_back(*last);
    }
    for (std::size_t i = wanted.size(); i-- > 0;) {
        namesNone[i] = IsSingleVersionKey(wanted[i]) ? 0 : 1;
        if (namesNone[i])
            continue;
        const bool listed = IsAscii(wanted[i]); // and not empty: it names a child
        std::size_t& first = listed ? ofLetter[ListOf(wanted[i].size(), FoldAscii(wanted[i][0]))] : others;
        next[i] = first;
        first = i;
    }
}

VersionTexts CollectVersionTexts(ByteView block)
{
    VersionTexts texts;
    texts.texts.reserve(kTypicalTextCount);
    CollectVersionTexts(block, WantedKeyLists(), TextWork::Convert, false, texts);
    return texts;
}

void CollectVersionTexts(ByteView block, const WantedKeyLists& keys, TextWork work, bool listStrings,
                         VersionTexts& into)
{
    into.texts.clear();
    into.count = 0;
    into.paddedUtf8Size = 0;
    into.keyTexts.clear();
    into.keyFound.clear();
    into.tables.clear();
    into.strings.clear();
    into.fixedInfo.reset();
    into.translations.reset();
    TextWalk walk{block, keys, work, listStrings, into};
    if (const auto root = ReadVersionRoot(block)) {
        into.fixedInfo = BlockRange{root->valueOffset, root->valueEnd - root->valueOffset};
        CollectTexts(walk, *root, Place{}, Role::Root, walk.converts());
    }
}

} // namespace tintara
