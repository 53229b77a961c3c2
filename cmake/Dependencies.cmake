# Every library comes from a Debian package (scripts/setup.sh installs them).
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL REQUIRED IMPORTED_TARGET sdl)
pkg_check_modules(SDL_IMAGE REQUIRED IMPORTED_TARGET SDL_image)
pkg_check_modules(SDL_GFX REQUIRED IMPORTED_TARGET SDL_gfx)
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
# The engine decodes PNG pictures with libpng; the content tools write PNG and JPEG.
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
find_package(JPEG REQUIRED)
# The clipboard's own X connection (XCB: no process-wide error handlers).
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)
find_package(ZLIB REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
if(BRINDLEMOOR_BENCH)
  find_package(benchmark REQUIRED)
endif()

# Expat's 16-bit build: XML_Char is UTF-16.
find_library(EXPATW_LIBRARY NAMES expatw REQUIRED)
find_path(EXPAT_INCLUDE_DIR expat.h REQUIRED)
add_library(expatw INTERFACE)
target_link_libraries(expatw INTERFACE ${EXPATW_LIBRARY})
target_include_directories(expatw INTERFACE ${EXPAT_INCLUDE_DIR})
target_compile_definitions(expatw INTERFACE XML_UNICODE)
