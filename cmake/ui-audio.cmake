# Libraries of the ui-audio layer, linked into ch_engine. Private: FreeType and
# OpenAL stay behind the engine's headers.
find_package(Freetype REQUIRED)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
target_link_libraries(ch_engine PRIVATE Freetype::Freetype PkgConfig::OPENAL)
