/*
 * Keeps the one current driver table and lets it be swapped by name. The wrappers at the end go
 * through driverCall, which reads the slot from that table at each call, so a switch takes effect
 * from the next call on.
 */
#include "driver/DisplayDriver.h"

namespace lum {

DisplayDriver& displayDriver() {
    // A copy made on the first call, so nulling a slot here leaves the SDL table itself intact.
    static DisplayDriver current = sdlDisplayDriver();
    return current;
}

bool selectDisplayDriverTable(const std::string& name) {
    for (const DisplayDriver* table : {&sdlDisplayDriver(), &nullDisplayDriver()}) {
        if (name == table->name) {
            displayDriver() = *table;
            return true;
        }
    }
    return false;
}

DisplayDriver describedDriverTable(const char* name, const char* description) {
    // The empty braces null every slot, so an operation a driver doesn't fill in does nothing
    // under driverCall.
    DisplayDriver table{};
    table.name = name;
    table.description = description;
    table.copyright = "Copyright (c) Velmora Games";
    table.company = "Velmora Games";
    table.reserved = "";
    table.version = 0x1000001;
    return table;
}

DriverSurface* driverCreateSurface(int w, int h, int bpp, uint32_t rMask, uint32_t gMask, uint32_t bMask,
                                   uint32_t aMask) {
    return driverCall(&DisplayDriver::createSurface, w, h, bpp, rMask, gMask, bMask, aMask);
}

DriverSurface* driverRotateSurface(DriverSurface* surface, float degrees) {
    // The final 1 is the slot's smooth argument.
    return driverCall(&DisplayDriver::rotateSurface, surface, degrees, 1);
}

DriverSurface* driverZoomSurface(DriverSurface* surface, float zoomX, float zoomY) {
    return driverCall(&DisplayDriver::zoomSurface, surface, zoomX, zoomY, 1);
}

DriverSurface* driverRotoZoomSurface(DriverSurface* surface, float degrees, float zoomX, float zoomY) {
    return driverCall(&DisplayDriver::rotoZoomSurface, surface, degrees, zoomX, zoomY, 1);
}

DriverSurface* driverSetTarget(DriverSurface* surface) { return driverCall(&DisplayDriver::setTarget, surface); }

}  // namespace lum
