/*
 * Turns a form's font description into a QFont. One table supplies both the substitute face and
 * the style hint, and a face it does not list passes through under its own name with no hint set.
 */
#include "toolkit/controls/Fonts.h"

#include <iterator>

namespace tintara {
namespace {

struct FaceMapping {
    const char* face;       // as the forms name it
    const char* substitute; // installed face with Japanese glyphs
    QFont::StyleHint hint;
};

const FaceMapping kFaces[] = {
    {"ＭＳ Ｐゴシック", "IPAPGothic", QFont::SansSerif},
    {"ＭＳ ゴシック", "IPAGothic", QFont::Monospace},
    {"ＭＳ Ｐ明朝", "IPAPMincho", QFont::Serif},
    {"ＭＳ 明朝", "IPAMincho", QFont::Monospace},
};

const FaceMapping* FindFace(const QString& face)
{
    for (const FaceMapping& mapping : kFaces)
        if (face == QString::fromUtf8(mapping.face))
            return &mapping;
    return nullptr;
}

} // namespace

QString ResolveFace(const QString& face)
{
    const FaceMapping* mapping = FindFace(face);
    return mapping ? QString::fromLatin1(mapping->substitute) : face;
}

int PointsToPixels(int points)
{
    // Adding 36, half the divisor, rounds to the nearest pixel for non-negative sizes: 9 points
    // give 900 / 72 = 12, and 10 points give 996 / 72 = 13.
    return (points * 96 + 36) / 72;
}

QFont MakeQFont(const TFont& font)
{
    QFont result(ResolveFace(font.Name));
    if (const FaceMapping* mapping = FindFace(font.Name))
        result.setStyleHint(mapping->hint);
    // Height is already in pixels, so it bypasses PointsToPixels; Qt requires it to be above zero.
    result.setPixelSize(font.Height);
    result.setBold(font.Style & fsBold);
    result.setItalic(font.Style & fsItalic);
    result.setUnderline(font.Style & fsUnderline);
    result.setStrikeOut(font.Style & fsStrikeOut);
    return result;
}

} // namespace tintara
