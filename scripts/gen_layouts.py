#!/usr/bin/env python3
"""Writes the fifteen level layouts, assets/levels/Level01.json .. Level15.json.

Each layout is one root object (template format) holding a street plan of roads and the
city between them: buildings, small buildings, missile launchers, moving cars looping
round blocks on the roads, parked cars, people, animals, wanderers and the marked targets.
Levels grow in difficulty: more launchers and soldiers, sturdier buildings, targets farther away.

The output is deterministic (one seed per level) and stays hand-editable: run this again
only to start over from the generated plan.

  python3 scripts/gen_layouts.py            # writes assets/levels/
  python3 scripts/gen_layouts.py --out DIR  # writes elsewhere
"""
import argparse
import json
import os
import random

LEVELS = 15
# Targets of levels 1..15, as level selection stores them.
TARGETS = [1, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4]
HALF = 150.0        # the play area is the square [-HALF, HALF] on x and z
ROAD_WIDTH = 10.0
START_CLEAR = 14.0  # nothing but roads within this distance of the gorilla's start (origin)
BUILDING = 12.0     # footprints
SMALL = 8.0
LAUNCHER = 3.0

# Street plans: road spacing along x and z, and road lines left out (never the one at 0).
PLANS = [
    (50, 50, []), (60, 45, []), (45, 60, []), (50, 40, [("z", -120)]), (40, 50, [("x", 120)]),
    (55, 55, []), (35, 50, [("x", -105), ("x", 105)]), (50, 35, [("z", 105)]), (45, 45, [("x", -135)]),
    (60, 60, []), (40, 40, [("z", -120), ("x", 80)]), (50, 45, [("x", -100)]), (35, 35, [("z", 70), ("x", -70)]),
    (45, 55, [("z", 110)]), (40, 45, [("x", 120), ("z", -135)]),
]


def r2(v):
    return round(v, 2)


def lines(spacing, left_out):
    out = []
    k = 0
    while k * spacing <= HALF - ROAD_WIDTH:
        out.extend({k * spacing, -k * spacing})
        k += 1
    return sorted(v for v in set(out) if v not in left_out)


def road(name, axis, at):
    length = 2 * HALF
    size = [ROAD_WIDTH, 1, length] if axis == "x" else [length, 1, ROAD_WIDTH]
    position = [at, 0, 0] if axis == "x" else [0, 0, at]
    return {"name": name, "position": position,
            "components": [{"type": "MeshRenderer", "mesh": "Plane", "texture": "road", "uvTiling": [0.1, 0.1],
                            "size": size, "center": [0, 0.02 if axis == "x" else 0.03, 0]}]}


def marker():
    return {"type": "MapMarker", "markerSprite": "circle", "markerSize": 14, "isActive": True}


class Layout:
    def __init__(self, level):
        self.level = level
        self.rng = random.Random(1000 + level)
        sx, sz, left_out = PLANS[level - 1]
        self.xs = lines(sx, [v for a, v in left_out if a == "x"])
        self.zs = lines(sz, [v for a, v in left_out if a == "z"])
        self.children = []
        self.counts = {}
        self.lots = []  # free building lots: (x, z, size)

    def add(self, template, position, rotation=0.0, components=None, name=None):
        n = self.counts.get(template, 0) + 1
        self.counts[template] = n
        obj = {"template": template, "name": name or f"{template} ({n})",
               "position": [r2(position[0]), 0, r2(position[1])]}
        if rotation:
            obj["rotation"] = [0, r2(rotation), 0]
        if components:
            obj["components"] = components
        self.children.append(obj)
        return obj

    def blocks(self):
        """Rectangles between neighbouring roads (and the area's edge), kerb to kerb."""
        xb = [-HALF] + self.xs + [HALF]
        zb = [-HALF] + self.zs + [HALF]
        out = []
        for i in range(len(xb) - 1):
            for j in range(len(zb) - 1):
                x0 = xb[i] + (ROAD_WIDTH / 2 + 2 if xb[i] > -HALF else 2)
                x1 = xb[i + 1] - (ROAD_WIDTH / 2 + 2 if xb[i + 1] < HALF else 2)
                z0 = zb[j] + (ROAD_WIDTH / 2 + 2 if zb[j] > -HALF else 2)
                z1 = zb[j + 1] - (ROAD_WIDTH / 2 + 2 if zb[j + 1] < HALF else 2)
                if x1 - x0 >= SMALL and z1 - z0 >= SMALL:
                    out.append((x0, x1, z0, z1))
        return out

    def fill_blocks(self):
        """Cuts each block into lots; a lot holds a building, a small building or a park."""
        for (x0, x1, z0, z1) in self.blocks():
            nx = max(1, int((x1 - x0) // (BUILDING + 2)))
            nz = max(1, int((z1 - z0) // (BUILDING + 2)))
            cw, cd = (x1 - x0) / nx, (z1 - z0) / nz
            for i in range(nx):
                for j in range(nz):
                    cx, cz = x0 + cw * (i + 0.5), z0 + cd * (j + 0.5)
                    size = BUILDING if min(cw, cd) >= BUILDING + 1 and self.rng.random() > 0.3 else SMALL
                    if min(cw, cd) < SMALL + 1:
                        continue
                    if (abs(cx) < START_CLEAR + size and abs(cz) < START_CLEAR + size):
                        continue
                    self.lots.append((cx, cz, size))

    def build(self):
        for x in self.xs:
            self.children.append(road(f"Road X{int(x)}", "x", x))
        for z in self.zs:
            self.children.append(road(f"Road Z{int(z)}", "z", z))
        self.fill_blocks()
        rng = self.rng
        rng.shuffle(self.lots)
        level = self.level
        target = TARGETS[level - 1]
        # Denser and sturdier with each level.
        park_share = max(0.12, 0.35 - 0.015 * level)
        sturdy_share = 0.0 if level < 4 else min(0.45, 0.05 * (level - 2))
        launchers = 0 if level < 3 else min(14, 2 * (level - 2))
        parks, buildings = [], []
        for lot in self.lots:
            (parks if rng.random() < park_share else buildings).append(lot)
        # Targets: the nearest ones in the first levels, farther ones later.
        by_distance = sorted(buildings, key=lambda l: abs(l[0]) + abs(l[1]))
        reach = min(len(by_distance) - 1, int(len(by_distance) * min(0.9, 0.05 + 0.06 * level)))
        target_lots = set()
        while len(target_lots) < min(target + (1 if level >= 6 else 0), len(by_distance)):
            target_lots.add(by_distance[rng.randint(max(0, reach - 6), max(0, reach))])
        launcher_lots = [l for l in parks][:launchers]
        parks = parks[len(launcher_lots):]
        for lot in buildings:
            cx, cz, size = lot
            comps = []
            if lot in target_lots:
                comps.append(marker())
            sturdy = size == BUILDING and rng.random() < sturdy_share
            if sturdy:
                comps.append({"type": "BuildingDetection", "counter": 0})
            if size == BUILDING:
                height = rng.choice([16, 20, 24, 28, 32]) + (4 if sturdy else 0)
                comps.insert(0, {"type": "FigureRenderer", "height": height, "variant": rng.randint(0, 3)})
                comps.insert(1, {"type": "BoxCollider", "size": [12, height, 12], "center": [0, height / 2, 0]})
                self.add("Building", (cx, cz), rng.choice([0, 90, 180, 270]), comps)
            else:
                self.add("SmallBuilding", (cx, cz), rng.choice([0, 90, 180, 270]), comps or None)
        for cx, cz, _ in launcher_lots:
            self.add("MissileLauncher", (cx, cz), rng.uniform(0, 360))
        # Parks hold the animals; people stand on the pavements by the blocks.
        for cx, cz, _ in parks[:12]:
            if rng.random() < 0.5:
                self.add("DinoChild3", (cx + rng.uniform(-2, 2), cz + rng.uniform(-2, 2)), rng.uniform(0, 360))
        self.people(6 + level)
        self.moving_cars(2 + level // 2, target_lots)
        self.parked_cars(4 + level // 3)
        self.wanderers(level // 3)
        if level >= 3:
            self.soldiers(level - 1, reach=max(30.0, 95.0 - 4.5 * level))
        # Later levels hide a target among the traffic or behind the launchers.
        if level >= 10 and self.counts.get("MissileLauncher"):
            for obj in self.children:
                if obj.get("template") == "MissileLauncher":
                    obj["components"] = [marker()]
                    break
        return {"name": f"Level{level:02d}", "tag": "Untagged",
                "position": [0, 0, 0], "children": self.children}

    def pavement_spot(self):
        """A point beside a road, off the junctions, away from the start."""
        rng = self.rng
        for _ in range(200):
            if rng.random() < 0.5:
                x = rng.choice(self.xs) + rng.choice([-1, 1]) * (ROAD_WIDTH / 2 + 1)
                z = rng.uniform(-HALF + 4, HALF - 4)
            else:
                z = rng.choice(self.zs) + rng.choice([-1, 1]) * (ROAD_WIDTH / 2 + 1)
                x = rng.uniform(-HALF + 4, HALF - 4)
            if abs(x) < START_CLEAR + 4 and abs(z) < START_CLEAR + 4:
                continue
            if any(abs(x - v) < ROAD_WIDTH for v in self.xs) and any(abs(z - v) < ROAD_WIDTH for v in self.zs):
                continue
            if self.clear_of_lots(x, z, 1.5):
                return x, z
        return None

    def clear_of_lots(self, x, z, radius):
        for obj in self.children:
            t = obj.get("template")
            if t not in ("Building", "SmallBuilding", "MissileLauncher"):
                continue
            half = {"Building": BUILDING, "SmallBuilding": SMALL, "MissileLauncher": LAUNCHER}[t] / 2
            px, _, pz = obj["position"]
            if abs(x - px) < half + radius and abs(z - pz) < half + radius:
                return False
        return True

    def people(self, n):
        for _ in range(n):
            spot = self.pavement_spot()
            if spot:
                self.add("Human", spot, self.rng.uniform(0, 360))

    def moving_cars(self, n, target_lots):
        """Cars loop round blocks along the road centre lines (closed paths)."""
        rng = self.rng
        loops = []
        for i in range(len(self.xs) - 1):
            for j in range(len(self.zs) - 1):
                x0, x1, z0, z1 = self.xs[i], self.xs[i + 1], self.zs[j], self.zs[j + 1]
                if 0.0 in (x0, x1) and 0.0 in (z0, z1):
                    continue  # keeps the start junction free of traffic at the start
                loops.append((x0, x1, z0, z1))
        rng.shuffle(loops)
        for k, (x0, x1, z0, z1) in enumerate(loops[:n]):
            lane = 2.5
            points = [[x0 + lane, 0, z0 + lane], [x0 + lane, 0, z1 - lane],
                      [x1 - lane, 0, z1 - lane], [x1 - lane, 0, z0 + lane]]
            if k % 2:
                points.reverse()
            comps = [{"type": "FigureRenderer", "variant": k % 3,
                      "color": [r2(rng.uniform(0.2, 0.95)), r2(rng.uniform(0.2, 0.95)), r2(rng.uniform(0.2, 0.95)), 1]},
                     {"type": "PathFollower", "points": points, "speed": r2(5 + self.level * 0.2 + rng.uniform(0, 1.5))}]
            if self.level >= 6 and k == 0:
                # A marked car drives slowly enough for the gorilla to catch it.
                comps[1]["speed"] = 3.5
                comps.append(marker())
            self.add("Car", (points[0][0], points[0][2]), 0, comps)

    def parked_cars(self, n):
        rng = self.rng
        for _ in range(n):
            spot = self.pavement_spot()
            if not spot:
                continue
            x, z = spot
            along_z = any(abs(x - v) < ROAD_WIDTH for v in self.xs)
            # Pull the car back onto the road's edge lane.
            if along_z:
                road_x = min(self.xs, key=lambda v: abs(x - v))
                x = road_x + (1 if x > road_x else -1) * (ROAD_WIDTH / 2 - 1.2)
            else:
                road_z = min(self.zs, key=lambda v: abs(z - v))
                z = road_z + (1 if z > road_z else -1) * (ROAD_WIDTH / 2 - 1.2)
            self.add("StaticCar", (x, z), 0 if along_z else 90)

    def soldiers(self, n, reach):
        """Armed soldiers on the pavements; later levels post more of them nearer the start."""
        placed, tries = 0, 0
        while placed < n and tries < 400:
            tries += 1
            spot = self.pavement_spot()
            if not spot or abs(spot[0]) + abs(spot[1]) > reach * 1.4:
                continue
            self.add("Soldier", spot, self.rng.uniform(0, 360))
            placed += 1

    def wanderers(self, n):
        for _ in range(n):
            spot = self.pavement_spot()
            if spot:
                self.add("Enemy", spot, self.rng.uniform(0, 360))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--out", default=os.path.join(here, "..", "assets", "levels"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for level in range(1, LEVELS + 1):
        layout = Layout(level).build()
        path = os.path.join(args.out, f"Level{level:02d}.json")
        with open(path, "w") as f:
            json.dump(layout, f, indent=1)
            f.write("\n")
        kinds = {}
        for c in layout["children"]:
            kinds[c.get("template", "road")] = kinds.get(c.get("template", "road"), 0) + 1
        print(f"{os.path.basename(path)}: " + ", ".join(f"{k} {v}" for k, v in sorted(kinds.items())))


if __name__ == "__main__":
    main()
