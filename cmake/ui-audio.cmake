# Libraries of the ui-audio layer, linked into ch_engine.
find_package(Freetype REQUIRED)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
target_link_libraries(ch_engine PUBLIC Freetype::Freetype PkgConfig::OPENAL)
