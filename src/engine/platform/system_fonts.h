#pragma once
// Finds the game's typefaces on the system: DejaVu Sans (body text, and the
// fallback for anything the display face lacks) and Comfortaa Bold, the
// rounded display face of titles, buttons and numbers. fontconfig first,
// then the Debian locations (packages fonts-dejavu-core, fonts-comfortaa).

#include <string>

namespace engine {

// Path of DejaVu Sans (or its Bold); empty when neither way finds a file.
std::string FindSystemFont(bool bold);
// Path of Comfortaa Bold; empty when it is not installed.
std::string FindDisplayFont();

}  // namespace engine
