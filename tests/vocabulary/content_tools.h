#pragma once
// Paths of the content tools and of the built sample content, for the content tests.
#include <string>

namespace content_tests {

inline std::string tool(const std::string& name) { return std::string(BRINDLEMOOR_BUILD_DIR) + "/tools/" + name; }
inline std::string gameFolder() { return std::string(BRINDLEMOOR_BUILD_DIR) + "/game"; }
inline std::string stageFolder() { return std::string(BRINDLEMOOR_BUILD_DIR) + "/content/stage"; }
inline std::string palette() { return std::string(BRINDLEMOOR_SOURCE_DIR) + "/content/art/palette.txt"; }

}  // namespace content_tests
