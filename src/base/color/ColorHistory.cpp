/*
 * Moves a remembered colour to the front of a bounded list, dropping any older copy.
 */
#include "base/color/ColorHistory.h"

#include <algorithm>

namespace tintara {

void TColorHistory::Remember(TColor color)
{
    std::erase(colors_, color);
    colors_.insert(colors_.begin(), color);
    if (colors_.size() > kCapacity)
        colors_.resize(kCapacity);
}

} // namespace tintara
