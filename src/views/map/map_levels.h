#pragma once
// The village's templates and pictures: the six level templates
// ("map_level_meadow" ...), and every picture the village draws (each
// building level, the rubble and the carousel cards as the settings name
// them, the map backgrounds and the fixed ones).

namespace Tavrix::Scene {

class PictureManifest;
class PrefabRegistry;

void AddMapLevelTemplates(PrefabRegistry& templates);
void AddVillagePictures(PictureManifest& pictures);

}  // namespace Tavrix::Scene
