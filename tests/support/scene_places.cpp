#include "scene_places.h"

#include <gtest/gtest.h>

#include <regex>

#include "Text.h"
#include "game_harness.h"
#include "test_support.h"

namespace testing_support {

ScenePlaces::ScenePlaces(const std::string& scene) {
    read(readFile(sampleContentFolder() + "/scene_" + scene + ".msl"));
}

ScenePlaces ScenePlaces::fromText(const std::string& text) {
    ScenePlaces places;
    places.read(text);
    return places;
}

void ScenePlaces::read(const std::string& text) {
    // Attributes in any order: each element's tag first, then its values.
    const std::regex element("<ka:[a-z]+\\s[^>]*>");
    auto value = [](const std::string& tag, const char* name) -> int {
        const std::regex attribute(std::string("\\s") + name + "=\"(-?\\d+)\"");
        std::smatch m;
        return std::regex_search(tag, m, attribute) ? std::stoi(m[1]) : -1;
    };
    const std::regex idAttribute("\\sid=\"([^\"]+)\"");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), element); it != std::sregex_iterator(); ++it) {
        const std::string tag = it->str();
        std::smatch id;
        if (!std::regex_search(tag, id, idAttribute)) continue;
        const lum::Rect r{value(tag, "x"), value(tag, "y"), value(tag, "w"), value(tag, "h")};
        if (r.x < 0 || r.y < 0 || r.w <= 0 || r.h <= 0) continue;
        rects_[platform::fromUtf8(id[1].str())] = r;
    }
}

lum::Rect ScenePlaces::rect(const std::wstring& id) const {
    auto it = rects_.find(id);
    if (it == rects_.end()) {
        ADD_FAILURE() << "no place in the scene file for " << platform::toUtf8(id);
        return lum::Rect{};
    }
    return it->second;
}

lum::Point ScenePlaces::centre(const std::wstring& id) const {
    const lum::Rect r = rect(id);
    return lum::Point{r.x + r.w / 2, r.y + r.h / 2};
}

}  // namespace testing_support
