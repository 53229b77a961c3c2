/*
 * Finds where a scene's elements lie, so that tests can look them up by id. Construction runs read
 * over the whole text once, using plain string searches, and fills the map that rect and centre
 * answer from.
 */
#include "scene_places.h"

#include <gtest/gtest.h>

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

namespace {

// The value of name="..." in the tag; "" for none.
std::string attribute(const std::string& tag, const std::string& name) {
    // The leading space keeps a search for id from matching inside a longer name such as gid.
    const std::string key = " " + name + "=\"";
    const size_t at = tag.find(key);
    if (at == std::string::npos) return std::string();
    const size_t from = at + key.size();
    const size_t end = tag.find('"', from);
    return end == std::string::npos ? std::string() : tag.substr(from, end - from);
}

int number(const std::string& tag, const char* name) {
    const std::string value = attribute(tag, name);
    // Plain digits only: a missing, negative or fractional value gives -1, which makes read skip
    // the element.
    if (value.empty() || value.find_first_not_of("0123456789") != std::string::npos) return -1;
    return std::stoi(value);
}

}  // namespace

void ScenePlaces::read(const std::string& text) {
    // Every game element's tag, its attributes in any order.
    for (size_t at = text.find("<ka:"); at != std::string::npos; at = text.find("<ka:", at + 1)) {
        const size_t end = text.find('>', at);
        if (end == std::string::npos) break;
        const std::string tag = text.substr(at, end - at);
        const std::string id = attribute(tag, "id");
        const lum::Rect r{number(tag, "x"), number(tag, "y"), number(tag, "w"), number(tag, "h")};
        // Zero is a valid position but not a valid size.
        if (id.empty() || r.x < 0 || r.y < 0 || r.w <= 0 || r.h <= 0) continue;
        // When an id repeats, the last usable element wins.
        rects_[platform::fromUtf8(id)] = r;
    }
}

lum::Rect ScenePlaces::rect(const std::wstring& id) const {
    auto it = rects_.find(id);
    if (it == rects_.end()) {
        // This failure is not fatal: the test goes on with a default Rect.
        ADD_FAILURE() << "no place in the scene file for " << platform::toUtf8(id);
        return lum::Rect{};
    }
    return it->second;
}

lum::Point ScenePlaces::centre(const std::wstring& id) const {
    const lum::Rect r = rect(id);
    // Halves round down: x 10 and w 5 give 12.
    return lum::Point{r.x + r.w / 2, r.y + r.h / 2};
}

}  // namespace testing_support
