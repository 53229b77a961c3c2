#pragma once
// What the word jumble asks of the application: the news that the level's
// game has ended.
namespace lum {

class kaWordJumbleGameHost {
public:
    virtual ~kaWordJumbleGameHost() = default;

    virtual void onWordJumbleWon() = 0;
};

}  // namespace lum
