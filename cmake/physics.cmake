# Libraries of the physics layer, linked into ch_engine.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
target_link_libraries(ch_engine PUBLIC PkgConfig::BULLET)
