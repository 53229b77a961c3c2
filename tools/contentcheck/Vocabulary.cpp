/*
 * Answers questions about element names from two vocabularies: the engine's list, reached through
 * lum, and a hand-written table of game elements whose names carry the "ka:" prefix. A qualified
 * name leads to its entry through gameElement or engineElement; elementKind takes the stored kind
 * from there, answeredKinds gives the kinds the node answers, and answers and isResource build on
 * those two. gameReferences is a separate lookup from the same "ka:" names to reference rules. The
 * tables here are function-local statics, built on first use and not changed afterwards, so the
 * pointers and references handed out stay valid.
 */
#include "Vocabulary.h"

#include <map>

namespace contentcheck {

namespace {

// Short names for engine kinds that recur in the tables below; kControl, kContainer and kGroup
// come from the header.
constexpr int kImage = lum::kNodeImage;
constexpr int kButton = lum::kNodeButton;

// Every element the game's factory creates, with its class's kinds: its own and
// its engine bases' (a game class never answers another game kind).
const std::vector<GameElement>& gameElements() {
    // Each row gives the local name, the kind the node stores and the kinds it answers. The
    // element's own kind has to stay last in the answers, because kindName identifies a row by its
    // last entry, and for the same reason no list may be empty. Stored and answered kinds can
    // differ: ka:matchthreegameitemtype gives 140 from elementKind, yet it answers 141 and not
    // 140. If two rows shared a name or a last kind, the lookups would take the earlier one.
    static const std::vector<GameElement> elements = {
        {"allbutton", 101, {kControl, kButton, 101}},
        {"clock", 102, {kControl, 102}},
        {"container", kContainer, {kControl, kContainer}},
        {"dialogimg", 103, {kControl, 103}},
        {"editbox", 104, {kControl, 104}},
        {"eyespyanimation", 105, {kControl, kImage, 105}},
        {"eyespyarea", 106, {kControl, kContainer, 106}},
        {"eyespyimage", 107, {kControl, kImage, 107}},
        {"eyespyset", 110, {kControl, 110}},
        {"interactiveset", 165, {kControl, 165}},
        {"eyespyobjects", 108, {kControl, kContainer, 108}},
        {"eyespyplaylist", 109, {kControl, kContainer, 109}},
        {"spotdiffgame", 114, {kControl, kContainer, 114}},
        {"spotdiffobjects", 113, {kControl, kContainer, 113}},
        {"spotdiffobject", 112, {kControl, kImage, 112}},
        {"tilegame", 115, {kControl, kContainer, 115}},
        {"tilegameobjects", 117, {kControl, kContainer, 117}},
        {"tilegameobject", 116, {kControl, kImage, 116}},
        {"tilerotgame", 118, {kControl, kContainer, 118}},
        {"tilerotgameobjects", 120, {kControl, kContainer, 120}},
        {"tilerotgameobject", 119, {kControl, kImage, 119}},
        {"wordsearchgame", 128, {kControl, kContainer, 128}},
        {"wordsearchgametiles", 130, {kControl, kContainer, 130}},
        {"wordsearchgametile", 129, {kControl, 129}},
        {"wordjumblegame", 124, {kControl, kContainer, 124}},
        {"wordjumblegametiles", 126, {kControl, kContainer, 126}},
        {"wordjumblegametile", 125, {kControl, 125}},
        {"wordjumblegamephrase", 127, {kControl, 127}},
        {"matchonegame", 131, {kControl, kContainer, 131}},
        {"matchonegameboard", 134, {kControl, kContainer, 134}},
        {"matchonegametile", 132, {kControl, 132}},
        {"matchonegameitem", 133, {kControl, kImage, 133}},
        {"matchtwogame", 135, {kControl, kContainer, 135}},
        {"matchtwogameboard", 137, {kControl, kContainer, 137}},
        {"matchtwogametile", 136, {kControl, 136}},
        {"matchthreegame", 138, {kControl, kContainer, 138}},
        {"matchthreegameboard", 142, {kControl, kContainer, 142}},
        {"matchthreegametile", 139, {kControl, 139}},
        {"matchthreegameitem", 140, {kControl, kImage, 140}},
        {"matchthreegameitemtype", 140, {kControl, 141}},  // stores 140, answers 141
        {"placegame", 145, {kControl, kContainer, 145}},
        {"placegameobjects", 144, {kControl, kContainer, 144}},
        {"placegameobject", 143, {kControl, kImage, 143}},
        {"silhouettegame", 121, {kControl, kContainer, 121}},
        {"silhouettegameobjects", 123, {kControl, kContainer, 123}},
        {"silhouettegameobject", 122, {kControl, kImage, 122}},
        {"finaljswgame", 155, {kControl, kContainer, 155}},
        {"finalpuzzle", 146, {kControl, kContainer, 146}},
        {"finalpuzzleobject", 147, {kControl, kImage, 147}},
        {"finalpuzzlescrollitembox", 148, {kControl, kContainer, 148}},
        {"finalsilhouettepuzzle", 149, {kControl, kContainer, 149}},
        {"finalsilhouettepuzzleobject", 150, {kControl, kImage, 150}},
        {"floatingpoints", 151, {kControl, 151}},
        {"hscorerow", 152, {kControl, 152}},
        {"hscoretable", 153, {kControl, kContainer, 153}},
        {"imagefader", 154, {kControl, 154}},
        {"jswgame", 156, {kControl, kContainer, 156}},
        {"jswgamepiece", 158, {kControl, kImage, 158}},
        {"jswgamepuzzle", 159, {kControl, kContainer, 159}},
        {"jswimageinfo", 160, {lum::kNodeResource, 160}},  // a resource, read from its container
        {"key", 169, {kControl, kImage, 169}},
        {"lock", 164, {kControl, kImage, 164}},
        {"interactivestart", 167, {kControl, kImage, 167}},
        {"interactiveend", 168, {kControl, kImage, 168}},
        {"level", 171, {kControl, 171}},
        {"levels", 172, {kContainer, 172}},  // a container that is no control
        {"listbox", 173, {kControl, 173}},
        {"leavedialog", 170, {kControl, lum::kNodeDialog, 170}},  // no container
        {"mainmenu", 174, {kControl, kContainer, 174}},
        {"map", 175, {kControl, kContainer, 175}},
        {"missiondialog", 176, {kControl, 176}},
        {"pausebutton", 177, {kControl, kButton, 177}},
        {"pda", 178, {kControl, kContainer, 178}},
        {"playeronlist", 179, {kControl, 179}},
        {"playerprofile", 180, {kControl, 180}},
        {"quitbutton", 181, {kControl, kButton, 181}},
        {"radiobutton", 182, {kControl, kContainer, 182}},
        {"score", 185, {kControl, 185}},
        {"slider", 186, {kControl, lum::kNodeSlider, 186}},
        {"scenebutton", 183, {kControl, kButton, 183}},
        {"unpausehotspot", 188, {kControl, 188}},  // not a button
        {"wincontainer", 189, {kControl, kContainer, 189}},
        {"cluesfoundcontainer", 190, {kControl, kContainer, 190}},
        {"roimage", 191, {kControl, kImage, 191}},
        {"rohint", 111, {kControl, kButton, 111}},
    };
    return elements;
}

// Turns pairs of attribute name and node kind into rules of type kRef, so the tables in
// gameReferences spell out only what varies. The written order is kept, and a name listed twice
// would give two rules.
std::vector<AttributeRule> references(std::initializer_list<std::pair<const char*, int>> named) {
    std::vector<AttributeRule> out;
    // The braces fill the rule by position, so this line has to follow the field order of
    // lum::AttributeInfo.
    for (const auto& [name, kind] : named) out.push_back({name, ValueType::kRef, kind, false});
    return out;
}

// Lists the kinds a node of the given type answers by putting each candidate kind to the engine's
// own test, so the engine's class tree isn't repeated here.
std::vector<int> engineKinds(int type) {
    std::vector<int> out;
    // Both ends are included, and counting upwards is what puts the result in increasing order. A
    // kind numbered below kNodeClock or above kNodeTexture is not tried, so an engine kind added
    // outside that range would need these bounds moved.
    for (int kind = lum::kNodeClock; kind <= lum::kNodeTexture; ++kind) {
        if (lum::engineIsKindOf(type, kind)) out.push_back(kind);
    }
    return out;
}

}  // namespace

const ElementRule* engineElement(const std::string& name) { return lum::findEngineElement(std::string_view(name)); }

const GameElement* gameElement(const std::string& qualifiedName) {
    // Built once, on the first call. The map holds pointers into the static vector of gameElements
    // rather than copies, which works because that vector is const and lives until the program
    // ends.
    static const std::map<std::string, const GameElement*> byName = [] {
        std::map<std::string, const GameElement*> out;
        // The table holds bare names, so the prefix is added here: the row "clock" is found as
        // "ka:clock", and a lookup of plain "clock" returns null. emplace keeps the first row if
        // two have the same name.
        for (const GameElement& e : gameElements()) out.emplace(std::string("ka:") + e.name, &e);
        return out;
    }();
    auto found = byName.find(qualifiedName);
    return found == byName.end() ? nullptr : found->second;
}

// Uses the same "ka:" names as gameElement but doesn't consult it. A key below therefore has to
// match a table name exactly, or its rules are never found.
const std::vector<AttributeRule>& gameReferences(const std::string& qualifiedName) {
    constexpr int kSound = lum::kNodeSFX;
    constexpr int kFont = lum::kNodeFont;
    constexpr int kTexture = lum::kNodeTexture;
    // The number beside an attribute is the kind its target must be. The plain numbers come from
    // the gameElements table: 101 is allbutton, 102 clock, 151 floatingpoints, 154 imagefader and
    // 185 score. So "scorekeeper" in ka:tilegame asks for 185, which among the game elements only
    // ka:score answers. kAnyKind accepts any node. One attribute name can ask for different kinds
    // in different elements: "shadow" is an image in ka:jswimageinfo but a texture in
    // ka:matchtwogameboard.
    static const std::map<std::string, std::vector<AttributeRule>> rules = {
        {"ka:leavedialog", references({{"frame", lum::kNodeFrame},
                                       {"overlay", kControl},
                                       {"underlay", kAnyKind},
                                       {"opendialogsfx", kSound},
                                       {"closedialogsfx", kSound},
                                       {"specialsfx1", kSound},
                                       {"specialsfx2", kSound},
                                       {"specialsfx3", kSound},
                                       {"specialsfx4", kSound}})},
        {"ka:missiondialog", references({{"overlay", kAnyKind}, {"underlay", kAnyKind}})},
        {"ka:allbutton", references({{"underlay", kAnyKind}, {"overlay", kAnyKind}, {"overlay2", kAnyKind}})},
        {"ka:pausebutton", references({{"underlay", kAnyKind}, {"overlay", kAnyKind}})},
        {"ka:unpausehotspot", references({{"underlay", kAnyKind}, {"overlay", kAnyKind}})},
        {"ka:clock", references({{"font", kFont}})},
        // The jigsaw games.
        {"ka:jswgame",
         references({{"placedsfx", kSound}, {"clickedsfx", kSound}, {"clock", 102}, {"scorekeeper", 185}})},
        {"ka:finaljswgame", references({{"placedsfx", kSound},
                                        {"clickedsfx", kSound},
                                        {"completedsfx", kSound},
                                        {"clock", 102},
                                        {"scorekeeper", 185}})},
        {"ka:jswimageinfo", references({{"piece", lum::kNodeTexture},
                                        {"alpha", lum::kNodeTexture},
                                        {"emboss", lum::kNodeTexture},
                                        {"shadow", kImage}})},
        {"ka:tilegame",
         references({{"foundsfx", kSound}, {"clickedsfx", kSound}, {"clock", 102}, {"scorekeeper", 185}})},
        {"ka:tilerotgame",
         references({{"foundsfx", kSound}, {"clickedsfx", kSound}, {"clock", 102}, {"scorekeeper", 185}})},
        {"ka:tilerotgameobjects", references({{"mask", lum::kNodeTexture}})},
        {"ka:floatingpoints", references({{"font", kFont}})},
        // Match-one and memory pairs.
        {"ka:matchonegame",
         references({{"foundsfx", kSound}, {"clickedsfx", kSound}, {"clock", 102}, {"scorekeeper", 185}})},
        {"ka:matchonegameboard", references({{"normal", lum::kNodeTexture}, {"unlocked", lum::kNodeTexture}})},
        {"ka:matchtwogame", references({{"congratulationslbl", lum::kNodeLabel}})},
        {"ka:matchtwogameboard", references({{"tileback", lum::kNodeTexture},
                                             {"select", lum::kNodeTexture},
                                             {"highlight", lum::kNodeTexture},
                                             {"shadow", lum::kNodeTexture},
                                             {"sfxtileclicked", kSound},
                                             {"sfxtilesmatched", kSound},
                                             {"levelwinsfx", kSound},
                                             {"labelindentical", lum::kNodeLabel},
                                             {"labelsamecolor", lum::kNodeLabel},
                                             {"labelsametype", lum::kNodeLabel},
                                             {"labelusedtogether", lum::kNodeLabel},
                                             {"labelmiss", lum::kNodeLabel},
                                             {"labelmatch", lum::kNodeLabel},
                                             {"labelend", lum::kNodeLabel},
                                             {"labelmatchof", lum::kNodeLabel},
                                             {"labelmatchedin", lum::kNodeLabel},
                                             {"score", 185}})},
        {"ka:matchtwogametile", references({{"image", lum::kNodeTexture}})},
        {"ka:map", references({{"unlimitedmaparrowleft", 101},
                               {"unlimitedmaparrowright", 101},
                               {"titlescreensfx", kSound},
                               {"mapiconssfx", kSound}})},
        {"ka:scenebutton", references({{"texiconup", kTexture},
                                       {"texiconover", kTexture},
                                       {"texicondown", kTexture},
                                       {"texicondis", kTexture}})},
        {"ka:mainmenu", references({{"disunlimitedbtn", 101},
                                    {"unlimitedbtn", 101},
                                    {"disunlimitedbonusbtn", 101},
                                    {"unlimitedbonusbtn", 101},
                                    {"generic", kImage},
                                    {"male", kImage},
                                    {"female", kImage},
                                    {"certified", kImage},
                                    {"imagelockunlimited", kImage},
                                    {"imagelockbonusgame", kImage},
                                    {"anim", kImage},
                                    {"levelsstart", 154},
                                    {"levelsplayed", 154},
                                    {"unlimitedlocked", 154},
                                    {"unlimitedstart", 154},
                                    {"unlimitedbonuslocked", 154},
                                    {"unlimitedbonusstart", 154},
                                    {"playername", lum::kNodeLabel},
                                    {"mmlink", kImage}})},
        {"ka:score", references({{"points", 151},
                                 {"penaltysfx", kSound},
                                 {"bonussfx", kSound},
                                 {"scorefont", kFont},
                                 {"scoredatafont", kFont}})},
        // Word jumble
        {"ka:wordjumblegame",
         references({{"foundsfx", kSound}, {"clickedsfx", kSound}, {"clock", 102}, {"scorekeeper", 185}})},
        {"ka:wordjumblegametiles", references({{"font1", kFont},
                                               {"font2", kFont},
                                               {"normal", lum::kNodeTexture},
                                               {"selected", lum::kNodeTexture},
                                               {"locked", lum::kNodeTexture}})},
        // Picture games
        {"ka:placegame", references({{"pickupsfx", kSound},
                                     {"placedsfx", kSound},
                                     {"missplacedsfx", kSound},
                                     {"doorsfx", kSound},
                                     {"clock", 102},
                                     {"scorekeeper", 185}})},
        {"ka:silhouettegame",
         references({{"foundsfx", kSound}, {"notfoundsfx", kSound}, {"clock", 102}, {"scorekeeper", 185}})},
        {"ka:spotdiffgame",
         references({{"foundsfx", kSound}, {"notfoundsfx", kSound}, {"clock", 102}, {"scorekeeper", 185}})},
        // Word search
        {"ka:wordsearchgame",
         references({{"foundsfx", kSound}, {"clickedsfx", kSound}, {"clock", 102}, {"scorekeeper", 185}})},
        {"ka:wordsearchgametiles", references({{"font1", kFont},
                                               {"font2", kFont},
                                               {"normal01", lum::kNodeTexture},
                                               {"normal02", lum::kNodeTexture},
                                               {"normal03", lum::kNodeTexture},
                                               {"normal04", lum::kNodeTexture},
                                               {"normal05", lum::kNodeTexture},
                                               {"normal06", lum::kNodeTexture},
                                               {"normal07", lum::kNodeTexture},
                                               {"selected", lum::kNodeTexture},
                                               {"locked", lum::kNodeTexture},
                                               {"ns", lum::kNodeTexture},
                                               {"we", lum::kNodeTexture},
                                               {"se", lum::kNodeTexture},
                                               {"sw", lum::kNodeTexture}})},
    };
    // A shared empty list, because the function returns a reference and a temporary would be gone
    // before the caller could read it. Unknown names get the same list, so an empty result doesn't
    // tell whether the element exists.
    static const std::vector<AttributeRule> none;
    auto found = rules.find(qualifiedName);
    return found == rules.end() ? none : found->second;
}

int elementKind(const std::string& qualifiedName) {
    // With position 0, rfind can match only at the start of the string, so this is a prefix test.
    // A "ka:" name is settled inside this branch: an unknown one gives kNoNode and is not tried as
    // an engine name.
    if (qualifiedName.rfind("ka:", 0) == 0) {
        const GameElement* game = gameElement(qualifiedName);
        // This is the kind the node stores, which need not be one it answers; use answers to test
        // what a node can stand in for.
        return game ? game->kind : kNoNode;
    }
    const ElementRule* rule = engineElement(qualifiedName);
    // An engine element can be known and still create no node. It then gives kNoNode, the same as
    // a name the engine doesn't have; a caller that must tell the two apart can ask engineElement.
    return rule && !lum::createsNoNode(*rule) ? rule->kind : kNoNode;
}

const std::vector<int>& answeredKinds(const std::string& qualifiedName) {
    // Worked out once for the whole engine vocabulary, since engineKinds walks the full range of
    // kinds for each element.
    static const std::map<std::string, std::vector<int>> engine = [] {
        std::map<std::string, std::vector<int>> out;
        for (const ElementRule& e : lum::engineElements()) {
            // Elements that create no node are left out and so end up with the empty list below.
            // That keeps this function in step with elementKind, which returns kNoNode for them.
            if (!lum::createsNoNode(e)) out.emplace(e.name, engineKinds(e.kind));
        }
        return out;
    }();
    static const std::vector<int> none;
    // Game rows carry their answers ready-made, so they are returned directly. Trying them first
    // can't hide an engine element as long as no engine name starts with "ka:".
    if (const GameElement* game = gameElement(qualifiedName)) return game->answers;
    auto found = engine.find(qualifiedName);
    return found == engine.end() ? none : found->second;
}

// Looks for an exact match in answeredKinds. kAnyKind has no special meaning here, so a caller
// holding a rule that accepts any node has to deal with that before asking. An element without a
// node has an empty list and gives false for whatever is asked.
bool answers(const std::string& qualifiedName, int asked) {
    for (int kind : answeredKinds(qualifiedName)) {
        if (kind == asked) return true;
    }
    return false;
}

bool isResource(const std::string& qualifiedName) {
    // A resource is defined by what it doesn't answer. The first test is needed because an unknown
    // element answers nothing and would otherwise pass the other three. For example,
    // ka:jswimageinfo answers only lum::kNodeResource and 160, so it counts as a resource, while
    // ka:levels answers kContainer and doesn't.
    return elementKind(qualifiedName) != kNoNode && !answers(qualifiedName, kControl) &&
           !answers(qualifiedName, kContainer) && !answers(qualifiedName, kGroup);
}

const char* kindName(int kind) {
    // The engine's name is the fallback for the table search below. Its first character is read at
    // the end, so this relies on lum::kindName returning a string, if only an empty one, for game
    // kinds too.
    const char* name = lum::kindName(kind);
    // The game's own kinds start at 101, so lower numbers skip the search and keep the engine's
    // name.
    if (kind > 100) {
        for (const GameElement& e : gameElements()) {
            // Comparing the last answer, not the stored kind, separates the two rows that both
            // store 140: kind 140 gives "matchthreegameitem" and 141 gives
            // "matchthreegameitemtype". The name comes back without its "ka:" prefix.
            if (e.answers.back() == kind) return e.name;
        }
    }
    // An empty name means neither vocabulary could name the kind, so the caller gets a phrase that
    // still reads well in a message.
    return *name ? name : "node of the right kind";
}

}  // namespace contentcheck
