#include "VersionFixtures.h"

#include <fstream>

namespace tintara::test {
namespace {

// A node of a version block: length, value length, type, key with its NUL,
// padding, value, padding, children (each on a 32-bit boundary).
struct Node {
    std::u16string key;
    std::uint16_t type = 1; // 1: the value is text
    std::vector<std::uint8_t> binary;
    std::optional<std::u16string> text;
    std::vector<Node> children;
};

void Put16(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

void Pad(std::vector<std::uint8_t>& out)
{
    while (out.size() % 4 != 0)
        out.push_back(0);
}

void PutUnits(std::vector<std::uint8_t>& out, const std::u16string& units)
{
    for (char16_t unit : units)
        Put16(out, unit);
    Put16(out, 0);
}

// Written as resource compilers write it: a text's value length counts its
// units with the NUL, a binary value's its bytes; the length ends with the
// last child, without the padding after it.
void Write(std::vector<std::uint8_t>& out, const Node& node)
{
    const std::size_t start = out.size();
    Put16(out, 0); // the length, filled in below
    Put16(out, static_cast<std::uint32_t>(node.text ? node.text->size() + 1 : node.binary.size()));
    Put16(out, node.type);
    PutUnits(out, node.key);
    Pad(out);
    if (node.text)
        PutUnits(out, *node.text);
    out.insert(out.end(), node.binary.begin(), node.binary.end());
    for (const Node& child : node.children) {
        Pad(out);
        Write(out, child);
    }
    const std::size_t length = out.size() - start;
    out[start] = static_cast<std::uint8_t>(length);
    out[start + 1] = static_cast<std::uint8_t>(length >> 8);
}

std::vector<std::uint8_t> FixedBytes(const FixedRecipe& fixed)
{
    std::vector<std::uint8_t> bytes;
    for (std::uint32_t field : {fixed.signature, std::uint32_t{0x00010000}, fixed.fileVersionMs, fixed.fileVersionLs,
                                fixed.productVersionMs, fixed.productVersionLs, fixed.flagsMask, fixed.flags,
                                fixed.os, fixed.type, fixed.subtype, fixed.dateMs, fixed.dateLs})
        Put32(bytes, field);
    return bytes;
}

} // namespace

std::vector<std::uint8_t> VersionResource(const VersionRecipe& recipe)
{
    Node root{u"VS_VERSION_INFO", 0, recipe.fixed ? FixedBytes(*recipe.fixed) : std::vector<std::uint8_t>(), {}, {}};
    if (!recipe.tables.empty()) {
        Node strings{u"StringFileInfo", 1, {}, {}, {}};
        for (const TableRecipe& table : recipe.tables) {
            Node made{table.name, 1, {}, {}, {}};
            for (const auto& [key, value] : table.strings)
                made.children.push_back(Node{key, 1, {}, value, {}});
            strings.children.push_back(made);
        }
        root.children.push_back(strings);
    }
    if (recipe.translations) {
        Node translation{u"Translation", 0, {}, {}, {}};
        for (const auto& [language, codePage] : *recipe.translations) {
            Put16(translation.binary, language);
            Put16(translation.binary, codePage);
        }
        root.children.push_back(Node{u"VarFileInfo", 1, {}, {}, {translation}});
    }
    std::vector<std::uint8_t> out;
    Write(out, root);
    return out;
}

std::vector<std::uint8_t> ResFile(std::span<const std::uint8_t> resource, std::uint16_t name, std::uint16_t language)
{
    std::vector<std::uint8_t> out;
    // The empty entry every .res stream starts with.
    for (std::uint32_t field : {0u, 32u, 0x0000FFFFu, 0x0000FFFFu, 0u, 0u, 0u, 0u})
        Put32(out, field);
    Put32(out, static_cast<std::uint32_t>(resource.size()));
    Put32(out, 32); // the header's size
    Put16(out, 0xFFFF);
    Put16(out, 16); // type: version
    Put16(out, 0xFFFF);
    Put16(out, name);
    Put32(out, 0);      // data version
    Put16(out, 0x1030); // memory flags: moveable, pure, discardable
    Put16(out, language);
    Put32(out, 0); // version
    Put32(out, 0); // characteristics
    out.insert(out.end(), resource.begin(), resource.end());
    Pad(out);
    return out;
}

void WriteFile(const std::string& path, std::span<const std::uint8_t> bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

} // namespace tintara::test
