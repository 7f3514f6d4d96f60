// Placeholder seam: filled in by the scene analysis work.
#include "core/analysis/scene_analysis.hpp"

namespace orvex::core {

void detectFlagsAndEnvironment(Scene&, std::string_view) {}

std::vector<LocationGroup> groupLocations(std::vector<Scene>&) { return {}; }

std::vector<Character> buildCharacters(const std::vector<Scene>&) { return {}; }

bool hasFlag(const Scene& scene, FlagCode flag) {
    for (const auto& f : scene.flags)
        if (f.flag == flag && f.confidence >= 0.5) return true;
    return false;
}

}  // namespace orvex::core
