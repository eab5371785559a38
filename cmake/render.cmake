# Libraries of the render and platform layers, linked into ch_engine. Private: SDL,
# epoxy and stb stay behind the engine's headers.
pkg_check_modules(CH_SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(CH_EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(CH_STB REQUIRED IMPORTED_TARGET stb)
target_link_libraries(ch_engine PRIVATE PkgConfig::CH_SDL2 PkgConfig::CH_EPOXY PkgConfig::CH_STB)
