#pragma once
#include <filesystem>
#include <string>

namespace app {

// The name the desktop knows the game by: its menu entry, its AppStream metadata
// and its window's class are all called this (see dist/linux).
inline constexpr const char* kDesktopId = "org.cassettehighway.CassetteHighway";

// The window icon that belongs to the game binary at `executable`: the installed
// one (<prefix>/share/icons beside <prefix>/bin) or the one drawn into the build
// tree (`cmake --build build --target icons`). Empty when there is none.
std::filesystem::path windowIconFor(const std::filesystem::path& executable);

// The running binary's own path, empty when the system does not tell.
std::filesystem::path runningExecutable();

}  // namespace app
