#pragma once

#include "base/types/TColor.h"

#include <cstddef>
#include <vector>

namespace tintara {

// The colours the user took in this window, newest first, each once. It
// lives as long as its owner: nothing is saved.
class TColorHistory {
public:
    static constexpr std::size_t kCapacity = 12;

    // Puts the colour first; an earlier entry of it goes, and past the
    // capacity the oldest goes.
    void Remember(TColor color);

    const std::vector<TColor>& Colors() const { return colors_; }

private:
    std::vector<TColor> colors_;
};

} // namespace tintara
