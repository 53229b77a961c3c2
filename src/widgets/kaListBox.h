#pragma once
// The player list of the player-selection dialog: rows kRowHeight pixels
// high under a pixel scroll offset, each a name with a gender icon and a
// highlight on the selected row. Row 0 stands for a new player: it has no
// icon, and clicking it asks the host for the new-player dialog. The arrow
// keys and the dialog's arrow buttons move the selection one row at a time
// and scroll so the selected row stays in view.
#include <string>
#include <vector>

#include "controls/xuiControl.h"

namespace lum {

class kaListBoxHost;
class xuiFont;
class xuiTexture;

struct kaListBoxItem {
    std::wstring name;
    int value = 0;
    bool selected = false;
    int gender = 0;  // 0 generic, 1 male, 2 female
};

class kaListBox : public xuiControl {
public:
    static constexpr int kRowHeight = 28;
    static constexpr int kGenders = 3;
    enum ScrollCommand : int { kNoScroll = 0, kScrollUp = 2, kScrollDown = 3 };

    kaListBox();

    bool isKindOf(int kind) const override;

    void setHost(kaListBoxHost* host) { host_ = host; }
    void setFont(xuiFont* font) { font_ = font; }
    xuiFont* getFont() const { return font_; }
    void setHighlight(xuiTexture* texture) { highlight_ = texture; }
    xuiTexture* getHighlight() const { return highlight_; }
    // gender 0..kGenders - 1; others are ignored.
    void setGenderIcon(int gender, xuiTexture* texture);
    xuiTexture* getGenderIcon(int gender) const;
    void setOffset(int pixels) { offset_ = pixels; }
    int getOffset() const { return offset_; }
    int getFocus() const { return focus_; }

    // Not selected; no redraw.
    void addItem(const wchar_t* name, int value, int gender);
    // The selected item gives its selection to the one above; an index
    // outside the list does nothing. Redraws.
    void removeItem(int i);
    // The first item named exactly so, or -1.
    int findItem(const wchar_t* name) const;
    // Empty without a selection.
    std::wstring getSelectedName() const;
    int getSelectedIndex() const { return selected_; }
    int itemCount() const { return static_cast<int>(items_.size()); }
    const kaListBoxItem& item(int i) const { return items_[i]; }
    // Steps the selection down from row 0 to row i so the view follows; an
    // index outside the list does nothing.
    void select(int i);
    // The dialog's arrow buttons: kScrollUp or kScrollDown, then redraws.
    void scroll(int command);
    // Applies the pending command and scrolls the selected row into view.
    void scrollToSelection();

    bool handleEvent(const InputEvent& event) override;
    void render(RenderContext& ctx) override;

private:
    void invalidate() { invalidateRect(getRect(false)); }
    void clampOffset();
    // A row's band, under the scroll offset.
    int rowTop(const Rect& r, int row) const;
    int rowBottom(const Rect& r, int row) const;
    void markSelected();
    // The row under a point inside the box, or -1.
    int rowAt(int x, int y);
    void click(int x, int y);
    void drawRow(RenderContext& ctx, int row, int top, int bottom, const Rect& r);

    kaListBoxHost* host_ = nullptr;
    int command_ = kNoScroll;
    int focus_ = 1;
    xuiFont* font_ = nullptr;
    int offset_ = 0;
    int selected_ = -1;
    std::vector<kaListBoxItem> items_;
    xuiTexture* highlight_ = nullptr;
    xuiTexture* genderIcons_[kGenders] = {};
};

}  // namespace lum
