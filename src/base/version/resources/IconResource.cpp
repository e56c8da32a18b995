/*
 * Decodes icon pictures from resources, .ico files or bare icon bitmaps into ARGB pixels. For a
 * group, LoadGroupImage reads the group resource, ChooseGroupImage picks an image id from it, and
 * that image is read through the same RangeReader. DecodeIconFile takes the first entry of an .ico
 * file instead. Both paths end in DecodeIconBitmap, where ReadBitmapLayout checks the sizes and
 * cuts the bitmap into palette, colour rows and mask rows before Decode walks the pixels. The
 * pixel functions rely on those checks and do no bounds tests of their own on the rows.
 */
#include "base/version/resources/IconResource.h"

#include "base/version/io/ByteView.h"
#include "base/version/io/FileSource.h"
#include "base/version/resources/ResourceLocator.h"

#include <algorithm>

namespace tintara {
namespace {

constexpr std::uint64_t kIconDirectoryHeaderSize = 6;
constexpr std::uint64_t kGroupEntrySize = 14;    // in an icon group resource
constexpr std::uint64_t kFileEntrySizeField = 8; // in an .ico file's 16-byte entry: size, then offset
constexpr std::uint16_t kIconKind = 1;
constexpr std::uint64_t kMinBitmapHeaderSize = 40;
constexpr std::int64_t kMaxIconSide = 256;
constexpr std::uint32_t kUncompressed = 0;

// The views lead into the bitmap given to ReadBitmapLayout, so a layout must not outlive those
// bytes. The strides count the padding at the end of a row.
struct BitmapLayout {
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint16_t bitsPerPixel = 0;
    ByteView palette;
    ByteView colourRows;
    std::uint64_t colourStride = 0;
    std::optional<ByteView> maskRows; // 32-bit images may do without a mask
    std::uint64_t maskStride = 0;
};

// Bytes in a stored row, padded to a multiple of four. At 1 bit per pixel, 32 pixels take 63 / 32
// * 4 = 4 bytes and 33 pixels take 64 / 32 * 4 = 8.
std::uint64_t RowStride(std::int64_t width, std::uint16_t bitsPerPixel)
{
    return (static_cast<std::uint64_t>(width) * bitsPerPixel + 31) / 32 * 4;
}

// ColourAt depends on this list: its palette case needs a depth that divides 8, and 16 would make
// its shift wrong.
bool IsSupportedDepth(std::uint16_t bits)
{
    return bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32;
}

// Reads the header in stored order and tests it once at the end, so the values mean nothing until
// `ok` has been asked.
std::optional<BitmapLayout> ReadBitmapLayout(ByteView bitmap)
{
    ByteReader header(bitmap, 0);
    const std::uint32_t headerSize = header.u32();
    const auto width = static_cast<std::int32_t>(header.u32());
    const auto doubleHeight = static_cast<std::int32_t>(header.u32()); // colour rows and mask rows
    header.u16();                                                      // planes
    const std::uint16_t bits = header.u16();
    const std::uint32_t compression = header.u32();
    header.skip(12); // image size, resolution
    const std::uint32_t coloursUsed = header.u32();
    if (!header.ok() || headerSize < kMinBitmapHeaderSize || compression != kUncompressed || !IsSupportedDepth(bits))
        return std::nullopt;
    BitmapLayout layout;
    layout.width = width;
    // A 32 by 32 icon states a height of 64. A negative height stays negative here, or becomes 0,
    // and is refused below.
    layout.height = doubleHeight / 2;
    layout.bitsPerPixel = bits;
    // This must come before the casts to unsigned and the products below, which count on small
    // positive sides.
    if (layout.width < 1 || layout.width > kMaxIconSide || layout.height < 1 || layout.height > kMaxIconSide)
        return std::nullopt;
    const std::uint64_t fullPalette = bits <= 8 ? (1u << bits) : 0;
    // A stated count may be smaller than the depth allows; 0 stands for the full palette, 16
    // entries at 4 bits. Images of 24 and 32 bits have no full palette, but a stated one still has
    // to be stepped over to reach the rows.
    const std::uint64_t paletteEntries = coloursUsed != 0 ? coloursUsed : fullPalette;
    if (paletteEntries > 256)
        return std::nullopt;
    const auto rows = static_cast<std::uint64_t>(layout.height);
    layout.colourStride = RowStride(layout.width, bits);
    layout.maskStride = RowStride(layout.width, 1);
    // For 32 by 32 at 4 bits with a 40-byte header and a full palette, the colour rows start at 40
    // + 16 * 4 = 104 and take 32 * 16 = 512 bytes; the mask starts at 616 and takes 32 * 4 = 128.
    const std::uint64_t colourOffset = headerSize + paletteEntries * 4;
    const auto palette = bitmap.slice(headerSize, paletteEntries * 4);
    const auto colourRows = bitmap.slice(colourOffset, rows * layout.colourStride);
    if (!palette || !colourRows)
        return std::nullopt;
    layout.palette = *palette;
    layout.colourRows = *colourRows;
    layout.maskRows = bitmap.slice(colourOffset + colourRows->size(), rows * layout.maskStride);
    if (!layout.maskRows && bits != 32)
        return std::nullopt;
    return layout;
}

std::uint32_t Opaque(std::uint32_t red, std::uint32_t green, std::uint32_t blue)
{
    return 0xFF000000u | (red << 16) | (green << 8) | blue;
}

// The colour of one pixel, with the alpha the image stores (32-bit) or opaque.
std::uint32_t ColourAt(const BitmapLayout& layout, const std::uint8_t* row, std::int64_t x)
{
    const auto column = static_cast<std::uint64_t>(x);
    switch (layout.bitsPerPixel) {
    case 32: {
        // Stored as blue, green, red, alpha.
        const std::uint8_t* p = row + column * 4;
        return (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
    }
    case 24: {
        const std::uint8_t* p = row + column * 3;
        return Opaque(p[2], p[1], p[0]);
    }
    default: {
        const std::uint64_t bitOffset = column * layout.bitsPerPixel;
        // The leftmost pixel sits in the highest bits. At 4 bits, x = 2 starts at bit 8 and is
        // shifted by 4, x = 3 starts at bit 12 and is shifted by 0, so both come from byte 1.
        const unsigned shift = 8 - layout.bitsPerPixel - static_cast<unsigned>(bitOffset % 8);
        const std::uint64_t index = (row[bitOffset / 8] >> shift) & ((1u << layout.bitsPerPixel) - 1);
        // A palette shorter than the depth allows can be overrun by an index; such a pixel is
        // black.
        if (index * 4 >= layout.palette.size())
            return Opaque(0, 0, 0);
        const std::uint8_t* entry = layout.palette.data() + index * 4;
        return Opaque(entry[2], entry[1], entry[0]);
    }
    }
}

// A 32-bit image whose alpha bytes are all 0 counts as having none; taken at its word it would be
// wholly invisible. Rows of this depth have no padding, so stepping by four from byte 3 meets
// nothing but alpha.
bool HasAlpha(const BitmapLayout& layout)
{
    if (layout.bitsPerPixel != 32)
        return false;
    for (std::uint64_t i = 3; i < layout.colourRows.size(); i += 4)
        if (layout.colourRows.data()[i] != 0)
            return true;
    return false;
}

// Needs `maskRows` to be present, which Decode tests first. Bit 7 is the leftmost pixel: x = 10 is
// bit 5 of the row's second byte.
bool MaskedOut(const BitmapLayout& layout, std::uint64_t storedRow, std::int64_t x)
{
    const auto column = static_cast<std::uint64_t>(x);
    const std::uint8_t byte = layout.maskRows->data()[storedRow * layout.maskStride + column / 8];
    return ((byte >> (7 - column % 8)) & 1) != 0;
}

IconImage Decode(const BitmapLayout& layout)
{
    IconImage image;
    image.width = static_cast<int>(layout.width);
    image.height = static_cast<int>(layout.height);
    image.argb.resize(static_cast<std::size_t>(layout.width * layout.height));
    const bool useAlpha = HasAlpha(layout);
    for (std::int64_t y = 0; y < layout.height; ++y) {
        const auto storedRow = static_cast<std::uint64_t>(layout.height - 1 - y); // stored bottom-up
        const std::uint8_t* row = layout.colourRows.data() + storedRow * layout.colourStride;
        for (std::int64_t x = 0; x < layout.width; ++x) {
            std::uint32_t pixel = ColourAt(layout, row, x);
            // Without alpha the mask decides, and a pixel it keeps is made opaque. With alpha the
            // mask is ignored, and a pixel of alpha 0 loses its colour too, so that left-out
            // pixels are 0 either way.
            if (!useAlpha)
                pixel = (layout.maskRows && MaskedOut(layout, storedRow, x)) ? 0 : (pixel | 0xFF000000u);
            else if ((pixel >> 24) == 0)
                pixel = 0;
            image.argb[static_cast<std::size_t>(y * layout.width + x)] = pixel;
        }
    }
    return image;
}

// The resource id of the image to show from an icon group.
std::optional<std::uint16_t> ChooseGroupImage(ByteView group)
{
    ByteReader header(group, 0);
    const std::uint16_t reserved = header.u16();
    const std::uint16_t kind = header.u16();
    const std::uint16_t count = header.u16();
    if (!header.ok() || reserved != 0 || kind != kIconKind || count == 0)
        return std::nullopt;
    std::optional<std::uint16_t> chosen;
    std::uint16_t chosenBits = 0;
    for (std::uint64_t i = 0; i < count; ++i) {
        ByteReader entry(group, kIconDirectoryHeaderSize + i * kGroupEntrySize);
        const std::uint8_t width = entry.u8();
        const std::uint8_t height = entry.u8();
        entry.skip(4); // colour count, reserved, planes
        const std::uint16_t bits = entry.u16();
        entry.skip(4); // size in bytes
        const std::uint16_t id = entry.u16();
        // A group cut short still gives the best image among its whole entries, or none when the
        // first entry is cut.
        if (!entry.ok())
            return chosen;
        if (i == 0)
            chosen = id;
        // Among equal depths the earlier entry stays, as the comparison is strict. An entry with a
        // depth of 0 does not replace the first one.
        if (width == 32 && height == 32 && bits > chosenBits) {
            chosen = id;
            chosenBits = bits;
        }
    }
    return chosen;
}

std::optional<IconImage> LoadGroupImage(const ByteSource& source, std::u16string_view groupName, std::uint16_t language)
{
    RangeReader file(source);
    const auto group = ReadResource(file, {kResourceTypeGroupIcon, std::u16string(groupName), {language}});
    const auto imageId = group ? ChooseGroupImage(group->view()) : std::nullopt;
    if (!imageId)
        return std::nullopt;
    const auto bitmap = ReadResource(file, {kResourceTypeIcon, *imageId, {language}});
    if (!bitmap || !file.confirmUnchanged()) // a file rewritten meanwhile could give another icon's bits
        return std::nullopt;
    // The pixels are copied out into the image, so the resource bytes may go when this returns.
    return DecodeIconBitmap(bitmap->view().span());
}

// Turns an exception, such as a failed allocation, into "no image", which also keeps it from
// reaching the `noexcept` boundary and ending the program.
template <typename Operation>
std::optional<IconImage> ImageOrNone(Operation operation) noexcept
{
    try {
        return operation();
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace

std::optional<IconImage> DecodeIconBitmap(std::span<const std::uint8_t> bitmap)
{
    return ImageOrNone([&]() -> std::optional<IconImage> {
        const auto layout = ReadBitmapLayout(ByteView(bitmap));
        return layout ? std::optional<IconImage>(Decode(*layout)) : std::nullopt;
    });
}

std::optional<IconImage> DecodeIconFile(std::span<const std::uint8_t> icoBytes)
{
    const ByteView file(icoBytes);
    ByteReader header(file, 0);
    const std::uint16_t reserved = header.u16();
    const std::uint16_t kind = header.u16();
    const std::uint16_t count = header.u16();
    // The first entry follows the 6-byte header, so its size is at byte 14 and its offset, counted
    // from the start of the file, at byte 18.
    ByteReader entry(file, kIconDirectoryHeaderSize + kFileEntrySizeField);
    const std::uint32_t size = entry.u32();
    const std::uint32_t offset = entry.u32();
    if (!header.ok() || !entry.ok() || reserved != 0 || kind != kIconKind || count == 0)
        return std::nullopt;
    const auto bitmap = file.slice(offset, size);
    return bitmap ? DecodeIconBitmap(bitmap->span()) : std::nullopt;
}

std::optional<IconImage> LoadIconGroupImage(const ByteSource& file, std::u16string_view groupName,
                                            std::uint16_t language)
{
    return ImageOrNone([&] { return LoadGroupImage(file, groupName, language); });
}

std::optional<IconImage> LoadIconGroupImage(const std::string& file, std::u16string_view groupName,
                                            std::uint16_t language)
{
    // The source is opened inside the operation, so an exception from opening it also ends as no
    // image, and it stays open until the picture is decoded.
    return ImageOrNone([&]() -> std::optional<IconImage> {
        const FileSource source(file);
        return source.isOpen() ? LoadGroupImage(source, groupName, language) : std::nullopt;
    });
}

} // namespace tintara
