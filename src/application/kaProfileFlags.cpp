/*
 * Pairs attribute names with pointers to bool members of kaPlayerProfile, so that code handling
 * saved flags can walk one table and reach each value through the member pointer. A flag takes
 * part only if it has a row here; playingUnlimited, for one, has none.
 */
#include "application/kaProfileFlags.h"

namespace lum {

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<kaProfileFlag>& savedProfileFlags() {
    using P = kaPlayerProfile;
    // The compiler checks the member pointer but not the string beside it. Changing a string
    // builds without complaint, yet the name no longer matches the attribute in files already
    // saved.
    static const std::vector<kaProfileFlag> flags = {
        {"isshownmissedpenalty", &P::isshownmissedpenalty},
        {"isimmediateexit", &P::isimmediateexit},
        {"isgamerestarted", &P::isgamerestarted},
        {"isunlimitedsafrestarted", &P::isunlimitedsafrestarted},
        {"isunlimitedbonusrestarted", &P::isunlimitedbonusrestarted},
        {"isunlimitedsaffinish", &P::isunlimitedsaffinish},
        {"isunlimitedbonusfinish", &P::isunlimitedbonusfinish},
        {"isunlimitedsafunlocked", &P::isunlimitedsafunlocked},
        {"isunlimitedbonusunlocked", &P::isunlimitedbonusunlocked},
        {"isfinalpuzzle", &P::isfinalpuzzle},
        {"isminigame", &P::isminigame},
        {"isfirsttimerestartgame", &P::isfirsttimerestartgame},
        {"isfirsttimemap", &P::isfirsttimemap},
        {"isnewlevel", &P::isnewlevel},
        {"isfirsttimeeyespy", &P::isfirsttimeeyespy},
        {"isfirsttimetilegame", &P::isfirsttimetilegame},
        {"isfirsttimetilerotgame", &P::isfirsttimetilerotgame},
        {"isfirsttimewordsearchgame", &P::isfirsttimewordsearchgame},
        {"isfirsttimematchonegame", &P::isfirsttimematchonegame},
        {"isfirsttimematchtwogame", &P::isfirsttimematchtwogame},
        {"isfirsttimematchthreegame", &P::isfirsttimematchthreegame},
        {"isfirsttimestdgame", &P::isfirsttimestdgame},
        {"isfirsttimeplacegame", &P::isfirsttimeplacegame},
        {"isfirsttimejigsaw", &P::isfirsttimejigsaw},
        {"isfirsttimefoundlock", &P::isfirsttimefoundlock},
        {"islocksallfound", &P::islocksallfound},
        {"isfirsttimehintsak", &P::isfirsttimehintsak},
        {"isfirsttimehintunlimited", &P::isfirsttimehintunlimited},
    };
    return flags;
}

}  // namespace lum
