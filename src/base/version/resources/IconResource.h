#pragma once

#include "base/version/io/ByteSource.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tintara {

// An icon picture: row-major, top row first, 0xAARRGGBB, not premultiplied.
// Pixels that the icon's mask (or alpha) leaves out are 0x00000000.
struct IconImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
};

// Loads an icon group (resource type 14) by name from a PE, .res or ELF file
// and decodes its image: the 32 by 32 one with the most colours when the
// group has one, otherwise its first. The group and image are looked up in
// `language` first, then in whatever language is stored first. Names compare
// without regard to ASCII case.
std::optional<IconImage> LoadIconGroupImage(const std::string& file, std::u16string_view groupName,
                                            std::uint16_t language);
std::optional<IconImage> LoadIconGroupImage(const ByteSource& file, std::u16string_view groupName,
                                            std::uint16_t language);

// The first image of an .ico file.
std::optional<IconImage> DecodeIconFile(std::span<const std::uint8_t> icoBytes);

// One icon image as stored in an icon resource: a bitmap header, a palette,
// the colour rows (1, 4, 8, 24 or 32 bits per pixel) and the 1-bit mask.
std::optional<IconImage> DecodeIconBitmap(std::span<const std::uint8_t> bitmap);

} // namespace tintara
