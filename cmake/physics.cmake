# Libraries of the physics layer, linked into ch_engine. Private: Bullet stays behind
# the engine's physics headers, and what links the engine links Bullet with it.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
target_link_libraries(ch_engine PRIVATE PkgConfig::BULLET)
