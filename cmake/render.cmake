# Libraries of the render layer, linked into ch_engine.
pkg_check_modules(CH_SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(CH_EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(CH_STB REQUIRED IMPORTED_TARGET stb)
target_link_libraries(ch_engine PUBLIC PkgConfig::CH_SDL2 PkgConfig::CH_EPOXY PkgConfig::CH_STB)
