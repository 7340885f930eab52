#pragma once
// Finds the game's typeface, DejaVu Sans, on the system: fontconfig first,
// then the Debian location (package fonts-dejavu-core).

#include <string>

namespace engine {

// Path of DejaVu Sans (or its Bold); empty when neither way finds a file.
std::string FindSystemFont(bool bold);

}  // namespace engine
