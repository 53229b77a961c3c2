// The cursor node: hardware cursors made from text pictures and picked by
// name, and the software shape drawn at the pointer, unclipped.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "control_stage.h"
#include "controls/xuiCursor.h"
#include "controls/xuiCursorImages.h"

namespace controls_test {
namespace {

constexpr int kMaskBytes = 32 * 32 / 8;

struct MadeCursor {
    std::vector<uint8_t> data, mask;
    Point hotSpot;
    DriverCursor* cursor;  // deleted by whichever freeCursor gets it
};

// What the cursor operations of the driver were asked; installed over the
// current table for the life of the object.
struct CursorDriver {
    static CursorDriver* current;

    explicit CursorDriver(bool canMakeCursors = true) : saved(displayDriver()) {
        current = this;
        DisplayDriver& t = displayDriver();
        t.createCursor = canMakeCursors ? create : nullptr;
        t.freeCursor = [](DriverCursor* c) {
            ++current->freed;
            delete c;
        };
        t.setCursor = [](DriverCursor* c) { current->set.push_back(c); };
        t.getMouseState = [](int* x, int* y) -> uint8_t {
            if (x) *x = current->mouse.x;
            if (y) *y = current->mouse.y;
            return 0;
        };
    }
    ~CursorDriver() {
        displayDriver() = saved;
        current = nullptr;
    }
    static DriverCursor* create(const uint8_t* data, const uint8_t* mask, int w, int h, int hotX, int hotY) {
        EXPECT_EQ(w, 32);
        EXPECT_EQ(h, 32);
        MadeCursor made{std::vector<uint8_t>(data, data + kMaskBytes), std::vector<uint8_t>(mask, mask + kMaskBytes),
                        Point{hotX, hotY}, new DriverCursor};
        current->made.push_back(std::move(made));
        return current->made.back().cursor;
    }
    DriverCursor* madeCursor(int i) { return made.at(static_cast<size_t>(i)).cursor; }

    DisplayDriver saved;
    std::vector<MadeCursor> made;
    std::vector<DriverCursor*> set;
    int freed = 0;
    Point mouse;
};
CursorDriver* CursorDriver::current = nullptr;

bool bit(const std::vector<uint8_t>& bits, int x, int y) {
    return (bits[static_cast<size_t>(y * 4 + x / 8)] & (0x80 >> (x % 8))) != 0;
}

TEST(Cursor, TextPicturesBecomeDataAndMaskBits) {
    // Row 0: black, white, transparent, black at 8 and white at 31; hot spot 3,4.
    std::vector<std::string> rows(kCursorImageLines, std::string(32, ' '));
    rows[kCursorImageFirstRow] = "X. ?    X                      .";
    rows[kCursorImageFirstRow + 31] = "X";
    rows[kCursorImageHotSpotLine] = "3,4";
    std::vector<const char*> lines;
    for (const std::string& row : rows) lines.push_back(row.c_str());
    CursorDriver driver;
    DriverCursor* cursor = createCursorFromImage(lines.data());
    ASSERT_NE(cursor, nullptr);
    driverCall(&DisplayDriver::freeCursor, cursor);
    const MadeCursor& made = driver.made.at(0);
    struct Pixel {
        int x, y;
        bool data, mask;
    };
    for (const Pixel& p :
         {Pixel{0, 0, true, true}, Pixel{1, 0, false, true}, Pixel{2, 0, false, false}, Pixel{3, 0, false, false},
          Pixel{8, 0, true, true}, Pixel{31, 0, false, true}, Pixel{0, 31, true, true}, Pixel{1, 31, false, false}}) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        EXPECT_EQ(bit(made.data, p.x, p.y), p.data);
        EXPECT_EQ(bit(made.mask, p.x, p.y), p.mask);
    }
    EXPECT_EQ(made.hotSpot.x, 3);
    EXPECT_EQ(made.hotSpot.y, 4);
}

TEST(Cursor, BuildsArrowHandAndIBeamAndFreesThem) {
    CursorDriver driver;
    {
        xuiCursor cursor;
        ASSERT_EQ(driver.made.size(), 3u);
        const Point hotSpots[] = {{0, 0}, {6, 0}, {6, 14}};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const MadeCursor& made = driver.made[static_cast<size_t>(i)];
            EXPECT_EQ(made.hotSpot.x, hotSpots[i].x);
            EXPECT_EQ(made.hotSpot.y, hotSpots[i].y);
            // The hot spot lies on the picture.
            EXPECT_TRUE(bit(made.mask, made.hotSpot.x, made.hotSpot.y));
        }
    }
    EXPECT_EQ(driver.freed, 3);
}

TEST(Cursor, ShapesAreChosenByExactName) {
    CursorDriver driver;
    xuiCursor cursor;
    struct Case {
        const wchar_t* name;
        int cursor;  // 0 arrow, 1 hand, 2 I-beam
    };
    for (const Case& c : {Case{L"hand", 1}, Case{L"ibeam", 2}, Case{L"Hand", 0}, Case{L"arrow", 0}, Case{L"hand ", 0},
                          Case{L"", 0}, Case{nullptr, 0}}) {
        SCOPED_TRACE(c.name ? std::to_string(std::wstring(c.name).size()) : "null");
        driver.set.clear();
        cursor.setShape(c.name);
        ASSERT_EQ(driver.set.size(), 1u);
        EXPECT_EQ(driver.set[0], driver.madeCursor(c.cursor));
    }
}

TEST(Cursor, WithoutDriverCursorsSetShapeDoesNothing) {
    CursorDriver driver(false);
    xuiCursor cursor;
    cursor.setShape(L"hand");
    EXPECT_TRUE(driver.set.empty());
}

TEST(Cursor, SoftwareShapeFollowsThePointerUnclipped) {
    Stage stage;
    stage.addBackdrop();
    CursorDriver driver;
    auto* cursor = stage.document.addChild(std::make_unique<xuiCursor>());
    EXPECT_EQ(cursor->hotSpotAdjust(100, 100).x, 100);
    // The picture is larger than the node, so it reaches past the redrawn area.
    cursor->setRect(0, 0, 16, 16, true);
    cursor->addShape(L"pointer", Point{5, 5}, stage.solid(24, 24, 0xFFFF00FF));
    driver.mouse = Point{100, 100};
    stage.frame();
    EXPECT_EQ(cursor->getRect(false), (Rect{95, 95, 16, 16}));
    EXPECT_EQ(stage.screenPixel(95, 95), 0xFF00FFu);
    EXPECT_EQ(stage.screenPixel(95 + 20, 95 + 20), 0xFF00FFu);
    EXPECT_EQ(stage.screenPixel(94, 95), kBackground);

    // Moved: drawn at the new place, the old place redrawn under it.
    driver.mouse = Point{300, 300};
    stage.frame();
    EXPECT_EQ(stage.screenPixel(295, 295), 0xFF00FFu);
    EXPECT_EQ(stage.screenPixel(100, 100), kBackground);
    // Asks to be redrawn every frame, even when nothing else changed.
    stage.update();
    EXPECT_FALSE(cursor->getUpdateRegion().isEmpty());
}

}  // namespace
}  // namespace controls_test
