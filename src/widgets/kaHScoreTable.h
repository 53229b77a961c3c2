#pragma once
// The high-score table: its children are the rows, best score first, one per
// player name. Ten rows show at a time; the arrow buttons scroll them.
#include <string>

#include "tree/xuiContainer.h"

namespace lum {

class kaHScoreRow;
class kaPlayerProfile;
class xuiButton;
class xuiFont;
class xuiLabel;
class xuiTexture;

class kaHScoreTable : public xuiContainer {
public:
    static constexpr int kVisibleRows = 10;
    static constexpr int kRowWidth = 700;
    static constexpr int kRowHeight = 31;
    enum Column { kNameColumn, kScoreColumn, kTimeColumn, kLocksColumn, kColumnCount };
    enum Icon { kMaleIcon, kFemaleIcon, kOtherIcon, kIconCount };

    kaHScoreTable();

    bool isKindOf(int kind) const override;

    // The profile's result enters the table, replacing the player's lower row;
    // a table without rows takes none.
    void addScore(const kaPlayerProfile& profile);
    void scrollBy(int n);
    void updateArrows();
    int getFirstShown() const { return firstShown_; }
    kaHScoreRow* getRow(int index) const;

    void setFont(xuiFont* font);
    xuiFont* getFont() const { return font_; }
    void setArrows(xuiButton* up, xuiButton* down) { up_ = up, down_ = down; }
    void setIcon(int icon, xuiTexture* texture) { icons_[icon] = texture; }
    xuiTexture* getIcon(int icon) const { return icons_[icon]; }
    void setColumn(int column, xuiLabel* label) { columns_[column] = label; }
    xuiLabel* getColumn(int column) const { return columns_[column]; }
    const std::wstring& getLocksFormat() const { return locksFormat_; }
    void setLocksFormat(const std::wstring& format) { locksFormat_ = format; }

private:
    // Where a new score goes: below every row that has at least as much.
    int insertionIndex(int score) const;

    int firstShown_ = 0;
    xuiFont* font_ = nullptr;
    xuiButton* up_ = nullptr;
    xuiButton* down_ = nullptr;
    xuiTexture* icons_[kIconCount] = {};
    xuiLabel* columns_[kColumnCount] = {};
    std::wstring locksFormat_;
};

}  // namespace lum
