#!/usr/bin/env python3
"""Writes the village pictures into assets/pictures/: every building level
named by assets/settings.json (building_{map}_{building}_{level}), the rubble
of a destroyed building, the map backgrounds with their plots, the carousel
pictures of the maps, and the village's effects and marks; and the plot
layouts the backgrounds are drawn for (src/views/map/map_level_layouts.inc).

    scripts/art/gen_village_art.py [--into DIR]

scripts/gen-art runs it with the other generators."""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from building_recipes import RECIPES  # noqa: E402
from svg_kit import Doc, Output, repo_path  # noqa: E402


FIT = 0.84


def stage(level, count):
    """Stage 0..4 of `level` (1..count): the first level is 0, the last 4."""
    if count <= 1:
        return 4
    return int(round((level - 1) * 4.0 / (count - 1)))


def building_pictures(settings):
    out = {}
    for entry in settings["MapSettings"]["Maps"]:
        for building in entry["Map"]["Buildings"]:
            count = len(building["Upgrades"])
            for up in building["Upgrades"]:
                name = up["Sprite"]
                parts = name.split("_")
                theme = parts[1]
                key = "_".join(parts[2:-1])
                recipe = RECIPES[theme][key]
                d = Doc(512, 512)
                recipe(d, stage(up["Level"], count))
                # The grandest levels reach the edges: every level of every
                # building is drawn at one scale about the base centre, so
                # footprint and baseline stay the same.
                d.body = ['<g transform="translate(256 468) scale(%.2f) translate(-256 -468)">' % FIT] + d.body + ["</g>"]
                out[name] = d.svg()
    return out


def main():
    out = Output("Writes the village pictures and plot layouts.")
    with open(repo_path("assets/settings.json")) as f:
        settings = json.load(f)
    pictures = building_pictures(settings)
    import village_pictures
    pictures.update(village_pictures.all_pictures(settings))
    for name, text in sorted(pictures.items()):
        out.picture(name, text)
    out.write(os.path.join("src", "views", "map", "map_level_layouts.inc"), village_pictures.layouts_cpp())
    out.report("village pictures and layouts")


if __name__ == "__main__":
    main()
