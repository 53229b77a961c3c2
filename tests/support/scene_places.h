#pragma once
// Where a hidden-object scene file puts its pieces and locks: the rectangle
// of every scene element that carries an id and x, y, w, h, read from the
// staged sample content (scene_<s>.msl), for tests that click a scene the
// way a player who knows it would.
#include <map>
#include <string>

#include "base/Rect.h"

namespace testing_support {

class ScenePlaces {
public:
    // The places of scene_<scene>.msl in the sample content.
    explicit ScenePlaces(const std::string& scene);
    // The places of a scene document's text.
    static ScenePlaces fromText(const std::string& text);

    bool has(const std::wstring& id) const { return rects_.count(id) != 0; }
    // The element's rectangle as the file gives it; fails the test for an id the file lacks.
    lum::Rect rect(const std::wstring& id) const;
    lum::Point centre(const std::wstring& id) const;
    size_t size() const { return rects_.size(); }

private:
    ScenePlaces() = default;
    void read(const std::string& text);

    std::map<std::wstring, lum::Rect> rects_;
};

}  // namespace testing_support
