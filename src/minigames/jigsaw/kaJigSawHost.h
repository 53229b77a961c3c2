#pragma once
// What the jigsaw games ask of the application: the panel's buttons off once
// every piece is placed, the cursor's shape, and the end of each game. The
// application implements it and hands itself over at binding.
namespace lum {

class kaJigSawHost {
public:
    virtual ~kaJigSawHost() = default;

    virtual void onJigSawAllPlaced() = 0;
    // "hand" or "arrow".
    virtual void setJigSawCursor(const wchar_t* shape) = 0;
    // The level's jigsaw is won.
    virtual void onJigSawFinished() = 0;
    // The campaign's final jigsaw is won.
    virtual void onFinalJigSawFinished() = 0;
};

}  // namespace lum
