#pragma once
// The rules of the match-one and memory pairs level files, each named after
// the fault it keeps out of the game:
//   match-one  the goods are hidden in the file (the game draws again while
//              it draws a shown one); more distinct goods than board tiles and
//              more board tiles than wanted tiles (or the draws never find one
//              that fits); tiles far enough apart that no two click boxes
//              overlap; the no-match picture is there
//   memory     36 tiles forming 18 pairs under the pair rule (the sample's
//              page lays out a 6 x 6 board)
#include <functional>
#include <string>

#include "XmlTree.h"

namespace contentcheck {

using BoardProblem = std::function<void(const Element& e, const std::string& attribute, const std::string& message)>;

void checkMatchOneBoard(const Element& board, const BoardProblem& problem);
void checkMemoryBoard(const Element& board, const BoardProblem& problem);

}  // namespace contentcheck
