/*
 * Maps layer names to integer sort keys and back through one ordered table. A key is the layer's
 * position minus that of "Default", so layers behind "Default" get negative keys, and both
 * directions fall back to "Default" when nothing matches.
 */
#include "engine/render/SortingLayers.h"

#include "engine/log/Log.h"

namespace engine {

namespace {
// Back to front. Masked dirt sits in "Mask"/"Mask2"; dragged pieces, trash and tools draw over the room.
const std::vector<std::string> kLayers = {"Background", "Default", "Mask",   "Mask2",
                                          "DragObject", "TrashOb", "Tool",   "Effect"};
// Must stay the position of "Default" in the table, or its key stops being kDefault. With 1,
// "Background" maps to -1 and "Effect" to 6.
constexpr int kDefaultIndex = 1;

int IndexOf(std::string_view name) {
    for (size_t i = 0; i < kLayers.size(); ++i)
        if (kLayers[i] == name) return static_cast<int>(i);
    return -1;
}
}  // namespace

int SortingLayers::ValueOf(std::string_view name) {
    int index = IndexOf(name);
    if (index < 0) {
        TH_LOG_ERROR("unknown sorting layer '", name, "'; using \"Default\"");
        return kDefault;
    }
    return index - kDefaultIndex;
}

bool SortingLayers::Exists(std::string_view name) { return IndexOf(name) >= 0; }

const std::string& SortingLayers::NameOf(int value) {
    int index = value + kDefaultIndex;
    if (index < 0 || index >= static_cast<int>(kLayers.size())) return kLayers[kDefaultIndex];
    return kLayers[static_cast<size_t>(index)];
}

const std::vector<std::string>& SortingLayers::Names() { return kLayers; }

}  // namespace engine
