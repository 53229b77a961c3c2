#pragma once
// What the word search asks of the application: the news that every word
// has been found and the grid has faded out.
namespace lum {

class kaWordSearchGameHost {
public:
    virtual ~kaWordSearchGameHost() = default;

    virtual void onWordSearchWon() = 0;
};

}  // namespace lum
