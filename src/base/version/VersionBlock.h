#pragma once

#include "base/version/io/ByteView.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tintara {

// One node of a version resource: a length, a value length, a type, a
// NUL-terminated UTF-16 key, a value and child nodes, each part starting on a
// 32-bit boundary of the block.
struct VersionNode {
    std::uint64_t offset = 0;
    std::uint64_t end = 0;  // offset + the node's stored length, clipped to its parent's end
    std::uint16_t type = 0; // 0: the value is binary; any other: text
    std::uint64_t keyOffset = 0;
    std::uint64_t keyUnits = 0; // without the NUL
    std::uint64_t valueOffset = 0;
    std::uint64_t valueEnd = 0; // never beyond `end`
    std::uint64_t childrenOffset = 0;
    // A value of a string table (\StringFileInfo\<table>\<key>): text up to
    // its NUL within the node, whatever its type and value length say, as the
    // wide version functions hand it out. Such a node has no children.
    bool stringValue = false;

    bool isText() const { return type != 0 || stringValue; }
};

// The node at `offset`, which ends at `limit` at the latest (a node that
// claims more is clipped to it); nothing when it is too short, does not
// start with a whole header before `limit`, or has no terminated key.
std::optional<VersionNode> ReadVersionNode(ByteView block, std::uint64_t offset, std::uint64_t limit);

// The root node of a version block; the block's first 16 bits give its length.
std::optional<VersionNode> ReadVersionRoot(ByteView block);

// The length of the child node at `offset`, clipped to `limit` and the
// block: nothing when it is shorter than a node's header, or no whole header
// lies before `limit`.
std::optional<std::uint64_t> VersionChildLength(ByteView block, std::uint64_t offset, std::uint64_t limit);

// Calls `visit(child)` for each child of `parent` in stored order until it
// returns false; `visit` may change the child it is given, which is its own.
// A child whose length is sane but whose content is damaged (a key without
// its NUL) is stepped over; the walk ends only where a length is impossible,
// since a node that claims no length cannot be stepped over.
template <typename Visit>
void ForEachVersionChild(ByteView block, const VersionNode& parent, Visit visit)
{
    std::uint64_t offset = parent.childrenOffset;
    while (offset < parent.end) {
        // A child that reads whole gives its length; only a damaged one needs
        // its length looked at again, to tell whether it can be stepped over.
        auto child = ReadVersionNode(block, offset, parent.end);
        const auto length =
            child ? std::optional<std::uint64_t>(child->end - offset) : VersionChildLength(block, offset, parent.end);
        if (!length)
            return;
        if (child && !visit(*child))
            return;
        offset = AlignUp4(offset + *length); // a length is at least a header
    }
}

std::string VersionNodeKey(ByteView block, const VersionNode& node);
// The most UTF-16 units of a node's text value (it may end earlier, at a
// NUL): for a string-table value everything up to the node's end, for another
// text node its stored value length.
std::uint64_t VersionNodeTextUnits(const VersionNode& node);

// The node a query path such as "\StringFileInfo\041103A4\ProductName" names:
// its parts are matched against the keys of successive children, ignoring
// ASCII case; empty parts are skipped, so "\" names the root.
std::optional<VersionNode> FindVersionNode(ByteView block, std::string_view path);

// Whether `key` names one child: it is not empty and holds no backslash.
bool IsSingleVersionKey(std::string_view key);

// Whether the key of `keyUnits` UTF-16 units at `keyOffset` in the block is
// `wanted`, ignoring ASCII case, as FindVersionNode compares a path's parts.
bool VersionKeyIs(ByteView block, std::uint64_t keyOffset, std::uint64_t keyUnits, std::string_view wanted);

// The children of the node `parentPath` names (as FindVersionNode finds it)
// whose keys are `keys`: for each key the first child with that key, ignoring
// ASCII case, as FindVersionNode(parentPath + "\\" + key) finds it, all found
// in one walk over the parent's children. A key that is empty or holds a
// backslash is a path of its own and is not looked for (nothing).
std::vector<std::optional<VersionNode>> FindVersionChildren(ByteView block, std::string_view parentPath,
                                                            std::span<const std::string_view> keys);

// A text where it lies in a version block: UTF-16LE from `offset`, at most
// `units` units, up to its NUL. Utf16ToUtf8(block, offset, units) is its
// UTF-8 form, the value QueryVersionText gives for a value.
struct Utf16Text {
    std::uint64_t offset = 0;
    std::uint64_t units = 0;
};

// The UTF-8 form of every text value in the block, keyed by node offset.
struct VersionText {
    std::uint32_t nodeOffset = 0;
    std::string utf8;           // empty when only the length was asked for
    std::uint64_t utf8Size = 0; // the UTF-8 form's byte count
    Utf16Text value;            // its units as VersionNodeTextUnits gives them
};

// Keys wanted of each string table, in lists, so that a child is compared
// only with the keys that can be its own: the ASCII keys listed under its
// key's length and first letter (ignoring ASCII case; keys of other lengths
// and letters may share the list), and the keys of any other kind. Each list
// runs through `next`, in the keys' order; keys that name no child (empty,
// or holding a backslash: paths of their own) are in none. Made once for a
// set of keys and kept for every walk that looks for them.
struct WantedKeyLists {
    static constexpr std::size_t kNoKey = static_cast<std::size_t>(-1);
    static constexpr std::size_t kLists = 256; // the standard keys each have one of their own

    std::vector<std::string> keys;                       // the keys they are for
    std::array<std::size_t, kLists> ofLetter = NoKeys(); // the first ASCII key of each list
    std::size_t others = kNoKey;                         // the first key of any other kind
    std::vector<std::size_t> next;                       // the next key of each key's list
    std::vector<std::uint8_t> namesNone;                 // 1: the key is a path of its own
    // The UTF-16 units of the ASCII keys, four in each number, each key's
    // from its first index on, and after them, when its length is no
    // multiple of four, its last four.
    std::vector<std::uint64_t> units;
    std::vector<std::size_t> firstUnits;

    WantedKeyLists() = default;
    explicit WantedKeyLists(std::span<const std::string_view> wanted);

    // The list of the ASCII keys of `length` bytes whose first byte is
    // `upperFirst` once upper-cased.
    static std::size_t ListOf(std::uint64_t length, char upperFirst)
    {
        return static_cast<std::size_t>((length * 37 + static_cast<std::uint8_t>(upperFirst)) % kLists);
    }

private:
    static constexpr std::array<std::size_t, kLists> NoKeys()
    {
        std::array<std::size_t, kLists> none{};
        none.fill(kNoKey);
        return none;
    }
};

// Bytes of a node's value in the block.
struct BlockRange {
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
};

// A string table of the first StringFileInfo: its node and its name (its
// key, without NUL), and its strings in VersionTexts::strings when they were
// listed.
struct VersionTableNode {
    std::uint64_t nodeOffset = 0;
    Utf16Text name;
    std::size_t firstString = 0;
    std::size_t stringCount = 0;
};

// A string of a table: its key (without NUL) and its value (its units as
// VersionNodeTextUnits gives them).
struct VersionStringNode {
    Utf16Text key;
    Utf16Text value;
};

// What the walk does with the texts it collects: converts them to UTF-8,
// only measures their UTF-8 form, or measures all but the keys' texts, whose
// caller measures them as it writes them out (VersionTexts::paddedUtf8Size
// then leaves those out).
enum class TextWork : std::uint8_t { Convert, Measure, MeasureAllButKeys };

struct VersionTexts {
    // Every text; without converting only the texts of the keys.
    std::vector<VersionText> texts;
    // Of every text, also those not kept: how many there are, and their
    // UTF-8 bytes with a NUL each, each text padded to 32 bits (but for the
    // keys' texts when they were left unmeasured).
    std::uint64_t count = 0;
    std::uint64_t paddedUtf8Size = 0;
    // The string tables of the first StringFileInfo, in stored order, and
    // for each of them, table by table, one entry per wanted key: the index
    // in `texts` of the value of the table's first child with that key, when
    // it holds text (keyTexts[table * keys + key]), and whether such a child
    // was found.
    std::vector<VersionTableNode> tables;
    std::vector<std::optional<std::size_t>> keyTexts;
    std::vector<std::uint8_t> keyFound;
    // Every string of those tables, table after table, when they were asked for.
    std::vector<VersionStringNode> strings;
    std::optional<BlockRange> fixedInfo;    // the root's value
    std::optional<BlockRange> translations; // the value of the first \VarFileInfo\Translation

    std::optional<std::size_t> keyText(std::size_t table, std::size_t key, std::size_t keyCount) const
    {
        return keyTexts[table * keyCount + key];
    }
};

// Every text of the block, converted; for making a buffer.
VersionTexts CollectVersionTexts(ByteView block);
// Every text of the block, worked on as `work` says, in one walk that also
// notes the string tables, finds in each the children with the keys `keys`
// lists and, when `listStrings`, lists every string of each. Into `into`,
// whose storage is reused: walking one file after another allocates nothing
// once it has grown.
void CollectVersionTexts(ByteView block, const WantedKeyLists& keys, TextWork work, bool listStrings,
                         VersionTexts& into);

} // namespace tintara
