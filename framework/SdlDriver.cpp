// The tzSDL driver on SDL 1.2.
#include "DisplayDriver.h"

namespace lum {
namespace {

DisplayDriver makeSdlTable() {
    // The empty braces leave no member indeterminate: whatever is not set below is null or its
    // default.
    DisplayDriver table{};
    table.name = "tzSDL";
    table.description = "Simple DirectMedia Layer (SDL) driver for Lum Game Framework";
    table.copyright = "Copyright (c) Velmora Games";
    table.company = "Velmora Games";
    table.reserved = "";
    table.version = 0x1000001;
    return table;
}

}  // namespace

const DisplayDriver& sdlDisplayDriver() {
    // Built on the first call, and the reference stays valid until the program ends.
    static const DisplayDriver table = makeSdlTable();
    return table;
}

}  // namespace lum
