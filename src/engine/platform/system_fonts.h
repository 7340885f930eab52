#pragma once
// Finds the game's typefaces on the system: DejaVu Sans (body text, and the
// fallback for anything the display face lacks) and Comfortaa, the rounded
// display family: Bold for titles, buttons and numbers, Regular for body
// text. fontconfig first for DejaVu, the Debian locations first for
// Comfortaa (packages fonts-dejavu-core, fonts-comfortaa).

#include <string>

namespace engine {

// Path of DejaVu Sans (or its Bold); empty when neither way finds a file.
std::string FindSystemFont(bool bold);
// Path of Comfortaa Bold (or Regular); empty when it is not installed.
std::string FindDisplayFont(bool bold);

}  // namespace engine
