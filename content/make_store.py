#!/usr/bin/env python3
"""Makes the built-in content store: the menu-system file, and for every level its level
file, its videos in each movie quality (plain and packaged), and for every scene its icon
and hint bundle, in the folders where the game looks for them.

Every difference is described once, below, by the points of its path; the same points are
the key frames of its tracker in the level file and the positions ffmpeg draws it at, so the
game's trackers and the pictures agree exactly. A level's video shows one moving picture on
both halves and draws the differences on the second half only.

It also makes the house adverts: two short clips and the advert list that points at them.

Usage: make_store.py OUT_DIR WORK_DIR [--ffmpeg PATH] [--jobs N]
The menu-system file is written last, so that it stands for a finished store.
"""

import argparse
import concurrent.futures
import json
import os
import subprocess
import sys
import zipfile

FPS = 25
# Movie quality code -> frame size (the whole picture, both halves). 17 is the high-quality
# variant of 7, offered by levels whose menu entry lists it (HQVids).
QUALITY_SIZES = {1: (192, 108), 3: (256, 144), 5: (320, 180), 7: (384, 216), 17: (640, 360)}
# Bit rates by quality code. The game counts a download under 30,000 bytes as failed, so
# even the smallest clip stays above that.
QUALITY_RATES = {1: "120k", 3: "180k", 5: "260k", 7: "360k", 17: "600k"}
BASE_QUALITIES = [1, 3, 5, 7]
# One half's track screen (the units of the level files) by layout.
TRACK_SCREEN = {"H": (960, 1080), "V": (1920, 540)}
# Packaged asset files carry this letter on this platform (Linux counts as "any other").
ASSET_PREFIX = "A"
MENU_FILE = "Menu Exp Live.json"
# Archive entries get a fixed date, so the same sources give the same bytes.
ZIP_DATE = (1980, 1, 1, 0, 0, 0)


def diff(name, colour, size, path, span=None, bonus=False):
    """A difference: a box of `colour` (RRGGBB), `size` (w, h) track units, whose centre
    moves along `path` ((x, y) points spread evenly over the frames of `span`, by default
    the whole clip's forward part). Outside its span it is not drawn and its tracker is off
    screen."""
    return dict(name=name, colour=colour, size=size, path=path, span=span, bonus=bonus)


# Scenes: the background each one's videos show, the version of its hint bundle, the
# sub-folder it lives in (None: directly under the root) and how its menu counts scores.
SCENES = {
    "CITY": dict(title="City", source="testsrc2", hints=1, folder=None, by_level=False),
    "REEF": dict(title="Reef", source="mandelbrot", hints=2, folder="Sea", by_level=True),
    # The device test levels: in no menu; the device test batches load them by code.
    "TESTCOMP": dict(title="Test", source="testsrc2", hints=1, folder=None, by_level=False),
    "LDINT": dict(title="Test", source="mandelbrot", hints=1, folder=None, by_level=False),
}

# Levels, in menu order. `first_id`: the id of the level's first difference; the levels of
# a scene share its tracker ids, so each level keeps its own range. `reverse`: the clip
# plays forward and then the same frames backward (the level file says so and holds key
# frames for the forward part only). `game_type`: 0 normal, 1 timed, 2 find-count.
LEVELS = [
    dict(code="CITY-1", name="City EASY", title="Crossroads", layout="H", frames=75,
         reverse=False, mirror=False, difficulty=1, game_type=0, next=["CITY-2"], first_id=1,
         hq=False, diffs=[
             diff("Red kite", "FF2020", (160, 160), [(200, 300), (700, 250), (600, 800)]),
             diff("Lamp", "20FFFF", (120, 200), [(250, 850), (450, 600), (750, 900)]),
             diff("Blue car", "2020FF", (200, 120), [(800, 150), (300, 500)], bonus=True),
         ]),
    dict(code="CITY-2", name="City MED", title="Bridge", layout="V", frames=80, reverse=True,
         mirror=False, difficulty=3, game_type=1, next=["CITY-3"], first_id=4, hq=True, diffs=[
             diff("Flag", "FFFF20", (160, 160), [(300, 150), (900, 300), (1500, 200)]),
             diff("Bird", "FF20FF", (140, 140), [(1600, 400), (1000, 120), (400, 380)]),
             diff("Bus", "FF8000", (220, 120), [(900, 420), (1200, 300)]),
         ]),
    dict(code="CITY-3", name="City HARD", title="Market", layout="H", frames=75,
         reverse=False, mirror=True, difficulty=5, game_type=2, next=[], first_id=7, hq=False,
         diffs=[
             diff("Awning", "20FF20", (140, 140), [(150, 200), (500, 400), (800, 200)]),
             diff("Cart", "FF2020", (180, 120), [(700, 900), (300, 700)]),
             diff("Balloon", "FFFF20", (120, 120), [(480, 950), (480, 500), (300, 150)],
                  span=(20, 60)),
             diff("Sign", "2020FF", (120, 160), [(820, 600), (600, 600)], bonus=True),
         ]),
    dict(code="CITY-4", name="City EASY Night", title="Station", layout="V", frames=75,
         reverse=False, mirror=False, difficulty=0, game_type=0, next=[], first_id=11,
         hq=False, diffs=[
             diff("Clock", "20FFFF", (160, 160), [(200, 270), (1700, 270)]),
             diff("Train", "FF8000", (260, 120), [(1700, 100), (200, 440)]),
             diff("Cat", "FF20FF", (120, 120), [(960, 150), (1100, 400), (700, 300)]),
         ]),
    dict(code="REEF-1", name="Reef EASY", title="Lagoon", layout="H", frames=80, reverse=True,
         mirror=False, difficulty=1, game_type=0, next=["REEF-2", "REEF-3"], first_id=1,
         hq=False, diffs=[
             diff("Fish", "FFFF20", (160, 120), [(150, 300), (800, 500), (400, 900)]),
             diff("Shell", "FF8000", (140, 140), [(700, 850), (250, 600)]),
             diff("Crab", "FF2020", (160, 160), [(500, 150), (500, 700)]),
         ]),
    dict(code="REEF-2", name="Reef MED", title="Kelp", layout="V", frames=75, reverse=False,
         mirror=False, difficulty=3, game_type=1, next=["REEF-3"], first_id=4, hq=False,
         diffs=[
             diff("Eel", "20FF20", (240, 100), [(200, 300), (1000, 150), (1700, 400)]),
             diff("Star", "FF8000", (140, 140), [(1500, 120), (900, 420)]),
             diff("Pearl", "FF20FF", (120, 120), [(400, 440), (400, 100)], bonus=True),
         ]),
    dict(code="REEF-3", name="Reef HARD", title="Wreck", layout="H", frames=75, reverse=False,
         mirror=False, difficulty=5, game_type=2, next=[], first_id=7, hq=False, diffs=[
             diff("Anchor", "FFFF20", (140, 180), [(200, 250), (750, 250), (750, 850)]),
             diff("Chest", "FF20FF", (200, 140), [(800, 900), (200, 900), (300, 500)]),
             diff("Diver", "20FFFF", (140, 200), [(480, 200), (480, 950)], span=(10, 64)),
             diff("Turtle", "FF2020", (180, 140), [(150, 650), (850, 450)]),
         ]),
    dict(code="REEF-4", name="Reef EASY Deep", title="Trench", layout="V", frames=80,
         reverse=True, mirror=False, difficulty=0, game_type=0, next=[], first_id=11,
         hq=False, diffs=[
             diff("Jelly", "FF20FF", (140, 160), [(300, 130), (1500, 400)]),
             diff("Squid", "20FF20", (160, 140), [(1600, 130), (300, 400)]),
             diff("Lantern", "FFFF20", (120, 120), [(960, 270), (700, 150), (1200, 400)]),
         ]),
]

# The device test levels (each its own scene, its code without a "-"): short clips with two
# differences, in every movie quality, plain and packaged, as the device test batches play
# them downloaded, streamed and under stress.
TEST_LEVELS = [
    dict(code="TESTCOMP", name="Test", title="Device test", layout="H", frames=75,
         reverse=False, mirror=False, difficulty=1, game_type=0, next=[], first_id=1,
         hq=False, diffs=[
             diff("Red box", "FF2020", (160, 160), [(200, 300), (700, 800)]),
             diff("Blue box", "2020FF", (160, 160), [(800, 200), (300, 700)]),
         ]),
    dict(code="LDINT", name="Test", title="Device load test", layout="V", frames=75,
         reverse=False, mirror=False, difficulty=1, game_type=0, next=[], first_id=1,
         hq=False, diffs=[
             diff("Yellow box", "FFFF20", (160, 160), [(300, 150), (1500, 400)]),
             diff("Green box", "20FF20", (160, 160), [(1600, 150), (400, 400)]),
         ]),
]
ALL_LEVELS = LEVELS + TEST_LEVELS

# The order the main menu puts its entries in before grouping them by difficulty: a level
# code, or a scene code standing for the scene's first entry (a sub-menu with its levels).
MAIN_SORT_ORDER = ["REEF", "CITY-3", "CITY"]
REEF_SORT_ORDER = ["REEF-4", "REEF-1"]


def scene_of(code):
    return code.split("-")[0]


def scene_dir(out, scene):
    folder = SCENES[scene]["folder"]
    return os.path.join(out, folder, scene) if folder else os.path.join(out, scene)


def level_dir(out, code):
    return os.path.join(scene_dir(out, scene_of(code)), code)


def qualities(level):
    return BASE_QUALITIES + ([17] if level["hq"] else [])


def forward_frames(level):
    return level["frames"] // 2 if level["reverse"] else level["frames"]


def key_frames(level, d):
    """The key frames (frame, x, y) of a difference: its path points spread evenly over its
    span; the last one falls on the span's last frame."""
    first, last = d["span"] or (0, forward_frames(level) - 1)
    points = d["path"]
    steps = len(points) - 1
    return [(first + (last - first) * i // steps, x, y) for i, (x, y) in enumerate(points)]


def ids(level):
    return [level["first_id"] + i for i in range(len(level["diffs"]))]


def listed(level, bonus):
    return [str(i) for i, d in zip(ids(level), level["diffs"]) if d["bonus"] == bonus]


# Level files ---------------------------------------------------------------------------

def tracker(trackid, name, size=(10, 10), keys=(), use=True, bonus=False):
    return {
        "name": f"{trackid} {name}", "filename": "", "trackertype": "", "trackid": trackid,
        "CurrFrame": 0, "Height": size[1], "Width": size[0], "HeightOff": 0, "WidthOff": 0,
        "Success": 0, "Paired": 0, "use": use, "bonus": bonus, "loadedtrackerframes": False,
        "trackerframesFR": [], "trackerframesX": [], "trackerframesY": [],
        "TrackPositions": [{"FrN": f, "X": x, "Y": y} for f, x, y in keys],
    }


def level_json(level, scene_levels):
    code = level["code"]
    width, height = TRACK_SCREEN[level["layout"]]
    # Tracker 0, the scene's motion, stays at rest. Every tracker id of the scene has its
    # entry (ids are positions); those of the scene's other levels are out of use here.
    trackers = [tracker(0, "Scene", keys=[(0, 0, 0), (forward_frames(level) - 1, 0, 0)])]
    mine = dict(zip(ids(level), level["diffs"]))
    for trackid in range(1, max(max(ids(other)) for other in scene_levels) + 1):
        d = mine.get(trackid)
        if d:
            trackers.append(tracker(trackid, d["name"], d["size"], key_frames(level, d),
                                    bonus=d["bonus"]))
        else:
            trackers.append(tracker(trackid, "Elsewhere", use=False))
    return {
        "name": level["title"], "LevelPath": f"{scene_of(code)}/{code}", "levelcode": code,
        "scenecode": scene_of(code), "RScode": "", "framerateval": FPS, "framenumoffset": 0,
        "moviescale": 1, "trackertimescale": 1, "trackscrheight": height,
        "trackscrwidth": width, "DiffBName": "Second", "DiffAName": "First",
        "levelname": level["title"], "levelfilename": f"level-{code}-1.json",
        "disp_xoffset": 0, "disp_yoffset": 0, "numtracks": len(trackers) - 1,
        "numframes": level["frames"], "numsuccesstracks": 0, "numbonustracks": 0,
        "includesreverse": level["reverse"], "includesmirror": level["mirror"],
        "includesdoublereverse": False, "maxframes": level["frames"],
        "leveltype": level["layout"], "orientation": "", "zoom": 1, "movement": "M",
        "AisMirror": False, "BisMirror": level["mirror"], "compcode": "A", "tag": "LIVE",
        "Difficulty": level["difficulty"], "Additional": False, "ShowSceneALL": False,
        "Lesson": False, "ShowHints": True, "speed": 1, "trackerList": None,
        "BonusTrackerList": None, "SuccessTrackerList": None, "VersionNo": 1,
        "HintVersionNo": SCENES[scene_of(code)]["hints"], "MinSuccessScore": 0,
        "trackers": None, "TrackObjs": trackers, "DontRecordFoundTrackers": False,
    }


# Menu system ---------------------------------------------------------------------------

def menu_item(level):
    scene = scene_of(level["code"])
    hq = [""] * 8
    if level["hq"]:
        hq[7] = "1"  # quality 7 also as 17
    return {
        "type": "Level", "name": level["name"], "SubMenuCode": "", "number": 0,
        "title": level["title"], "LevelCode": level["code"], "GameType": level["game_type"],
        "tag": "LIVE", "MenuTags": "", "Difficulty": level["difficulty"], "Additional": False,
        "ShowSceneALL": False, "leveltype": level["layout"], "movement": "M",
        "orientation": "", "IsMirror": level["mirror"], "IsSpecial": False, "ShowIcon": True,
        "VersionNo": 1, "trackerlistarr": listed(level, False) + listed(level, True),
        "Bonustracksarr": listed(level, True), "NextLevelCodes": level["next"],
        "HQVids": hq, "MinSuccessScore": 0, "DiffLevels": [],
        "HintsVersionNo": SCENES[scene]["hints"],
    }


def menu_list(code, scene, title, items, by_level, counter):
    tracks = [t for i in items for t in i.get("trackerlistarr", [])]
    bonus = [t for i in items for t in i.get("Bonustracksarr", [])]
    return {
        "type": "MenuList", "counter": counter, "name": title, "title": title,
        "versionno": 1, "tag": "LIVE", "code": code, "SceneCode": scene,
        "MenuListItems": items, "trackerlistarr": tracks, "Bonustracksarr": bonus,
        "ScoreByIndividualLevels": by_level,
    }


def max_points(item):
    """An entry's points by the words of its name, as the game's menu entries count them
    (EASY 1, HARD 5, MED or DEV 3, PAN 5, else 1)."""
    name, tags = item["name"], item.get("MenuTags", "")
    if "EASY" in name:
        return 1
    if "HARD" in name:
        return 5
    if "MED" in name or "DEV" in tags or "DEV" in name:
        return 3
    return 5 if "PAN" in name else 1


def menu_sources():
    """The menu lists as the makers keep them, one source file each ("Menu-<code>.json"),
    in the order the entries were written. The publishing tools' menu builder makes the
    store's menu lists from them: each list ordered by its entries' points, a sub-menu
    entry marked to show its icon."""
    city = [menu_item(lv) for lv in LEVELS if scene_of(lv["code"]) == "CITY"]
    reef = [menu_item(lv) for lv in LEVELS if scene_of(lv["code"]) == "REEF"]
    # The reef's levels are behind a sub-menu entry of the main menu.
    reef_entry = {"type": "SubMenu", "name": "REEF", "SubMenuCode": "REEF",
                  "title": SCENES["REEF"]["title"], "LevelCode": "", "VersionNo": 1}
    return [
        menu_list("MAIN", "CITY", "Zarvo", city + [reef_entry], SCENES["CITY"]["by_level"], 1),
        menu_list("REEF", "REEF", SCENES["REEF"]["title"], reef, SCENES["REEF"]["by_level"], 2),
    ]


def file_locations():
    # The root comes from the sign-in; the folders below it are the store's own.
    return {
        "RootDir": "", "RootDirExt": "",
        "FileLocList": [{"Code": s, "Directory": v["folder"]}
                        for s, v in SCENES.items() if v["folder"]],
    }


def built_lists(sources):
    """The lists as the menu builder makes them from the sources (every list here is
    reached from the start list and none holds a single entry)."""
    lists = json.loads(json.dumps(sources))
    for ml in lists:
        ml["MenuListItems"].sort(key=max_points)  # stable: file order among equals
        for item in ml["MenuListItems"]:
            if item.get("SubMenuCode"):
                item["ShowIcon"] = True
    return lists


def menu_system():
    return {
        "StartMenuCode": "MAIN",
        "MenuList": built_lists(menu_sources()),
        "code": "MAIN", "tag": "LIVE", "ForceLevelFile": False, "VersionNo": 1,
        "DevLevels": [],
        "OverrideDirLocations": file_locations(),
        "MoszelLevels": moszel_level_list(),
        "OverrideMenuSortOrders": {"MenuSO": [
            {"code": "SO-MAIN", "MenuListCode": "MAIN", "MenuItemName": MAIN_SORT_ORDER},
            {"code": "SO-REEF", "MenuListCode": "REEF", "MenuItemName": REEF_SORT_ORDER},
        ]},
    }


# Pictures ------------------------------------------------------------------------------

# The frame number in ffmpeg expressions. Taken from the time: overlay's own frame count
# runs one ahead of the frame it draws on.
FRAME = f"round(t*{FPS})"


def lerp_expr(points):
    """An ffmpeg expression of the frame number: linear between the (frame, value) points,
    the last value after them, the way the level file's key frames are expanded."""
    expr = f"{points[-1][1]:.3f}"
    for (f0, v0), (f1, v1) in reversed(list(zip(points, points[1:]))):
        expr = (f"if(lt({FRAME},{f1}),{v0:.3f}+({v1 - v0:.3f})*({FRAME}-{f0})/{f1 - f0},"
                f"{expr})")
    return expr


def half_size(level):
    """One half's size in pixels at the level's largest quality, where the picture is drawn
    (the other qualities are scaled from it)."""
    w, h = QUALITY_SIZES[max(qualities(level))]
    return (w // 2, h) if level["layout"] == "H" else (w, h // 2)


def background(scene, size, frames):
    w, h = size
    if SCENES[scene]["source"] == "mandelbrot":
        src = f"mandelbrot=s={w}x{h}:r={FPS}:maxiter=200:start_scale=2.5:end_scale=0.5"
    else:
        src = f"testsrc2=s={w}x{h}:r={FPS}"
    # Softened, darker colours, so that the bright boxes of the differences stand out.
    return (f"{src},trim=end_frame={frames},hue=s=0.3,format=rgb24,"
            "lutrgb=r=val*0.75:g=val*0.75:b=val*0.75")


def video_graph(level):
    """The filter graph drawing the level's clip once and scaling it to every quality; its
    outputs are [q<code>]."""
    code = level["code"]
    hw, hh = half_size(level)
    tw, th = TRACK_SCREEN[level["layout"]]
    sx, sy = hw / tw, hh / th
    frames = forward_frames(level)
    parts = [f"{background(scene_of(code), (hw, hh), frames)},split[first][second0]"]
    second = "second0"
    if level["mirror"]:
        parts.append(f"[{second}]hflip[second1]")
        second = "second1"
    for i, d in enumerate(level["diffs"]):
        bw, bh = round(d["size"][0] * sx), round(d["size"][1] * sy)
        keys = key_frames(level, d)
        # Box corner = centre - half the box; on a mirrored half the centre is mirrored.
        xs = [(f, (tw - x if level["mirror"] else x) * sx - bw / 2) for f, x, _ in keys]
        ys = [(f, y * sy - bh / 2) for f, _, y in keys]
        first, last = keys[0][0], keys[-1][0]
        parts.append(f"color=c=0x{d['colour']}:s={bw}x{bh}:r={FPS},format=rgb24[box{i}]")
        parts.append(f"[{second}][box{i}]overlay=x='{lerp_expr(xs)}':y='{lerp_expr(ys)}'"
                     f":enable='between({FRAME},{first},{last})':shortest=1:format=rgb[d{i}]")
        second = f"d{i}"
    stack = "hstack" if level["layout"] == "H" else "vstack"
    clip = f"[first][{second}]{stack}=inputs=2"
    if level["reverse"]:
        parts.append(f"{clip},split[fwd][back0]")
        parts.append("[back0]reverse[back]")
        clip = "[fwd][back]concat=n=2:v=1:a=0"
    outs = qualities(level)
    parts.append(f"{clip},split={len(outs)}" + "".join(f"[s{q}]" for q in outs))
    for q in outs:
        w, h = QUALITY_SIZES[q]
        parts.append(f"[s{q}]scale={w}:{h}:flags=bicubic,format=yuv420p[q{q}]")
    return ";".join(parts)


def video_name(code, q):
    return f"{code}-{q}-1"


def make_videos(ffmpeg, out, level):
    folder = level_dir(out, level["code"])
    os.makedirs(folder, exist_ok=True)
    cmd = [ffmpeg, "-hide_banner", "-loglevel", "error", "-y",
           "-filter_complex", video_graph(level)]
    for q in qualities(level):
        cmd += ["-map", f"[q{q}]", "-c:v", "libx264", "-preset", "veryfast", "-g", "25",
                "-b:v", QUALITY_RATES[q], "-an", "-movflags", "+faststart",
                os.path.join(folder, video_name(level["code"], q) + ".mp4")]
    subprocess.run(cmd, check=True)
    # The packaged form that the game downloads from a web store: the clip in an archive.
    for q in qualities(level):
        name = video_name(level["code"], q)
        with open(os.path.join(folder, name + ".mp4"), "rb") as f:
            write_zip(os.path.join(folder, ASSET_PREFIX + name), {name + ".mp4": f.read()},
                      zipfile.ZIP_STORED)


def make_stills(ffmpeg, out, level, work, icon):
    """Each difference's hint picture (the difference half around it, at its first key
    frame) and, for the scene's first level, the scene's icon (the first half at frame 0),
    cut from the largest video."""
    code = level["code"]
    src = os.path.join(level_dir(out, code), video_name(code, max(qualities(level))) + ".mp4")
    w, h = QUALITY_SIZES[max(qualities(level))]
    hw, hh = half_size(level)
    tw, th = TRACK_SCREEN[level["layout"]]
    ox, oy = (hw, 0) if level["layout"] == "H" else (0, hh)
    cuts = []
    for trackid, d in zip(ids(level), level["diffs"]):
        f, x, y = key_frames(level, d)[0]
        if level["mirror"]:
            x = tw - x
        cw, ch = round(2 * d["size"][0] * hw / tw), round(2 * d["size"][1] * hh / th)
        cx = min(max(0, round(ox + x * hw / tw - cw / 2)), w - cw)
        cy = min(max(0, round(oy + y * hh / th - ch / 2)), h - ch)
        cuts.append((f"select='eq(n,{f})',crop={cw}:{ch}:{cx}:{cy}",
                     os.path.join(work, f"Hint-{trackid}.png")))
    if icon:
        cuts.append((f"select='eq(n,0)',crop={hw}:{hh}:0:0,scale=256:144",
                     os.path.join(scene_dir(out, scene_of(code)), scene_of(code) + ".jpg")))
    graph = f"[0:v]split={len(cuts)}" + "".join(f"[c{i}]" for i in range(len(cuts)))
    graph += "".join(f";[c{i}]{flt}[p{i}]" for i, (flt, _) in enumerate(cuts))
    cmd = [ffmpeg, "-hide_banner", "-loglevel", "error", "-y", "-i", src,
           "-filter_complex", graph]
    for i, (_, path) in enumerate(cuts):
        cmd += ["-map", f"[p{i}]", "-frames:v", "1", "-update", "1"]
        cmd += ["-q:v", "3", path] if path.endswith(".jpg") else [path]
    subprocess.run(cmd, check=True)


def write_zip(path, entries, compression=zipfile.ZIP_DEFLATED):
    with zipfile.ZipFile(path, "w") as z:
        for name, data in entries.items():
            info = zipfile.ZipInfo(name, ZIP_DATE)
            info.compress_type = compression
            z.writestr(info, data)


def make_hint_bundle(out, scene, work):
    """The scene's hint bundle: every difference's picture and the hint order."""
    levels = [lv for lv in ALL_LEVELS if scene_of(lv["code"]) == scene]
    order = [i for lv in levels for i in ids(lv)]
    entries = {}
    for i in order:
        with open(os.path.join(work, f"Hint-{i}.png"), "rb") as f:
            entries[f"Hint-{i}.png"] = f.read()
    entries[f"{scene}-Hintinfo.json"] = json.dumps({"SceneCode": scene, "HintOrder": order})
    name = f"{ASSET_PREFIX}{scene}-{SCENES[scene]['hints']}"
    write_zip(os.path.join(scene_dir(out, scene), name), entries)


# The house adverts: each clip is offered as a rewarded and as an interstitial advert; the
# close control shows after SkipSeconds.
ADS_DIR = "ADS"
ADS_SKIP_SECONDS = 3
ADVERTS = [
    # name, lavfi source, seconds, click-through link
    ("HouseAd1", "testsrc2=size=320x180:rate=25", 4, "https://www.zarvo.example/"),
    ("HouseAd2", "smptehdbars=size=320x180:rate=25,hue=H=2*PI*t/5", 5,
     "https://www.zarvo.example/moszel"),
]


def make_adverts(ffmpeg, out):
    folder = os.path.join(out, ADS_DIR)
    os.makedirs(folder, exist_ok=True)
    entries = []
    for name, source, seconds, link in ADVERTS:
        clip = name + ".mp4"
        subprocess.run([ffmpeg, "-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi",
                        "-i", source, "-t", str(seconds), "-c:v", "libx264", "-preset",
                        "veryfast", "-g", "25", "-pix_fmt", "yuv420p", "-an", "-movflags",
                        "+faststart", os.path.join(folder, clip)], check=True)
        for kind in ("Rewarded", "Interstitial"):
            entries.append({"Clip": clip, "Length": seconds, "ClickUrl": link, "Kind": kind,
                            "Version": 1})
    write_json(os.path.join(folder, "AdList.json"),
               {"SkipSeconds": ADS_SKIP_SECONDS, "Adverts": entries})


# The video-grid game's built-in levels: a clip each, cut into tiles by the game. Folder
# MOSZEL/MOSZEL-<code>/ holds the clip in every movie quality (no level file, no bundle);
# MOSZEL/<code>.jpg is its main-menu icon. The menu system lists them under "MoszelLevels".
MOSZEL_DIR = "MOSZEL"
MOSZEL_SECONDS = 4
MOSZEL_LEVELS = [
    # code, title, lavfi source
    ("PROMVID", "Colour bars", "smptehdbars=size=384x216:rate=25,hue=H=2*PI*t/4,"
     "noise=alls=12:allf=t"),
    ("LIFE", "Game of life", "life=size=384x216:rate=25:mold=10:ratio=0.3:death_color=#203040"
     ":life_color=#f0c040,scale=384:216:flags=neighbor"),
    ("PATTERN", "Test pattern", "testsrc2=size=384x216:rate=25"),
]


def moszel_level_list():
    return {"type": "MZFile",
            "FileList": [{"type": "MZFile", "Code": code, "Description": title}
                         for code, title, _ in MOSZEL_LEVELS]}


def make_moszel_level(ffmpeg, out, code, source):
    level = "MOSZEL-" + code
    folder = os.path.join(out, MOSZEL_DIR, level)
    os.makedirs(folder, exist_ok=True)
    qs = (1, 3, 5, 7)
    graph = f"[0:v]format=yuv420p,split={len(qs) + 1}" + "".join(f"[s{q}]" for q in qs)
    graph += "[icon]"
    for q in qs:
        w, h = QUALITY_SIZES[q]
        graph += f";[s{q}]scale={w}:{h}:flags=bicubic[q{q}]"
    graph += ";[icon]select='eq(n,0)',scale=256:144[i]"
    cmd = [ffmpeg, "-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-t",
           str(MOSZEL_SECONDS), "-i", source, "-filter_complex", graph]
    for q in qs:
        cmd += ["-map", f"[q{q}]", "-c:v", "libx264", "-preset",
                "veryfast", "-g", "25", "-b:v", QUALITY_RATES[q], "-an", "-movflags",
                "+faststart", os.path.join(folder, video_name(level, q) + ".mp4")]
    cmd += ["-map", "[i]", "-frames:v", "1", "-update", "1", "-q:v", "3",
            os.path.join(out, MOSZEL_DIR, code + ".jpg")]
    subprocess.run(cmd, check=True)


def write_json(path, value):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(value, f, indent=1)
        f.write("\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out")
    parser.add_argument("work", help="folder for the pictures that go into the bundles")
    parser.add_argument("--ffmpeg", default="ffmpeg")
    parser.add_argument("--jobs", type=int, default=4)
    args = parser.parse_args()
    out = args.out
    work = args.work

    for level in ALL_LEVELS:
        scene_levels = [lv for lv in ALL_LEVELS if scene_of(lv["code"]) == scene_of(level["code"])]
        write_json(os.path.join(level_dir(out, level["code"]), f"level-{level['code']}-1.json"),
                   level_json(level, scene_levels))

    def level_media(level):
        scene = scene_of(level["code"])
        first = next(lv for lv in ALL_LEVELS if scene_of(lv["code"]) == scene) is level
        scene_work = os.path.join(work, scene)
        os.makedirs(scene_work, exist_ok=True)
        make_videos(args.ffmpeg, out, level)
        make_stills(args.ffmpeg, out, level, scene_work, first)

    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        jobs = [pool.submit(level_media, lv) for lv in ALL_LEVELS]
        jobs += [pool.submit(make_moszel_level, args.ffmpeg, out, code, source)
                 for code, _, source in MOSZEL_LEVELS]
        for done in jobs:
            done.result()
    for scene in SCENES:
        make_hint_bundle(out, scene, os.path.join(work, scene))
    make_adverts(args.ffmpeg, out)
    # The menu builder's inputs, for the check that builder and store agree.
    sources = os.path.join(work, "menu-sources")
    for ml in menu_sources():
        write_json(os.path.join(sources, f"Menu-{ml['code']}.json"), ml)
    write_json(os.path.join(sources, "FileLocations.json"), file_locations())
    write_json(os.path.join(out, MENU_FILE), menu_system())
    return 0


if __name__ == "__main__":
    sys.exit(main())
