#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets (fuzz/corpus/NAME/) from the sample pack: the table
sources, editor files, sheets, level files and scripts of this repository, and a built pack for
the table file and the sheets. Run from anywhere: make_corpus.py [BUILD_DIR] (default build)."""
import glob
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build"))
CORPUS = os.path.join(ROOT, "fuzz", "corpus")


def put(target, name, data):
    folder = os.path.join(CORPUS, target)
    os.makedirs(folder, exist_ok=True)
    if isinstance(data, str):
        data = data.encode("utf-8")
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def table(name):
    with open(os.path.join(ROOT, "assets", "tables", name + ".json"), encoding="utf-8") as f:
        return {r[0]: r for r in json.load(f)}


def strings(record):
    return [v for v in record[1:] if isinstance(v, str)]


def by_id(reader, level, recs, ids, width, head=None):
    lines = [reader + " " + str(level)] + (head or [])
    for i in ids:
        if i in recs:
            lines.append(str(i))
            lines += strings(recs[i])[:width]
    return "\n".join(lines)


def in_order(reader, level, recs, ids, width):
    lines = [reader + " " + str(level)]
    for i in ids:
        lines += strings(recs[i])[:width] if i in recs else [""] * width
    return "\n".join(lines)


# Table sources: the first records of each table.
for path in sorted(glob.glob(os.path.join(ROOT, "assets", "tables", "*.json"))):
    name = os.path.splitext(os.path.basename(path))[0]
    with open(path, encoding="utf-8") as f:
        records = json.load(f)
    put("table_source", name, name + "\n" + json.dumps(records[:3], ensure_ascii=False))

# Level readers: levels 1 and 2 of every game, as the readers take them.
for level in (1, 2):
    rush = table("LOCALSTC_rush")
    put("level_readers", "dash%d" % level, by_id("dash", level, rush, range(6 * level - 5, 6 * level + 1), 8))
    sudu = table("LOCALSTC_Sudu")
    put("level_readers", "sudoku%d" % level, by_id("sudoku", level, sudu, range(9 * level - 8, 9 * level + 1), 18))
    pipe = table("LOCALSTC_waterpipe")
    direction = strings(table("LOCALSTC_waterpipeDirection").get(level, [0, ""]))
    put("level_readers", "pipe%d" % level,
        by_id("pipe", level, pipe, range(9 * level - 8, 9 * level + 1), 9, direction[:1] or [""]))
    soko = table("LOCALSTC_sokoban")
    first = min(soko)
    put("level_readers", "sokoban%d" % level,
        by_id("sokoban", (first + 8) // 9 + level - 1, soko, range(first + 9 * (level - 1), first + 9 * level), 10))
    line = table("LOCALSTC_line")
    put("level_readers", "line%d" % level, by_id("line", level, line, range(9 * level - 8, 9 * level + 1), 8))
    ball = table("LOCALSTC_Ball")
    put("level_readers", "ball%d" % level, in_order("ball", level, ball, range(8 * level, 8 * level - 8, -1), 17))
    escape = table("LOCALSTC_escape")
    put("level_readers", "sliding%d" % level,
        in_order("sliding", level, escape, range(8 * level, 8 * level - 8, -1), 6))
    words = table("LOCALSTC_CharacterData")
    put("level_readers", "word%d" % level, "word %d\n" % level + "\n".join(strings(words[level])[:30]))
    put("level_readers", "boxdrop%d" % level, "boxdrop %d\n" % level + strings(table("LOCALSTC_ModeBox")[level])[0])
    put("level_readers", "fill%d" % level, "fill\n" + strings(table("LOCALSTC_ModeFill")[level])[0])
    put("level_readers", "connect%d" % level, "connect\n" + strings(table("LOCALSTC_ModeConnect")[level])[0])
    bridge = table("LOCALSTC_ModeConnectBridge")
    put("level_readers", "bridge%d" % level, "connect\n" + strings(bridge[min(bridge) + level - 1])[0])
    wrap = table("LOCALSTC_ModeConnectWrap")
    put("level_readers", "wrap%d" % level, "wrap\n" + strings(wrap[min(wrap) + level - 1])[0])
for game in ("Hexagon", "Tangram"):
    files = sorted(glob.glob(os.path.join(ROOT, "assets", "Game_" + game, "*.txt")))
    with open(min(files, key=os.path.getsize), encoding="utf-8") as f:
        text = f.read()
    put("level_readers", game.lower(), game.lower() + " 0\n" + text)

# Editor files and sheets of the pack, the small ones.
for path in sorted(glob.glob(os.path.join(ROOT, "assets", "**", "*.csb"), recursive=True)):
    if os.path.getsize(path) <= 2500:
        with open(path, "rb") as f:
            put("editor_file", os.path.basename(path), f.read())
sheets = [p for p in sorted(glob.glob(os.path.join(BUILD, "assets", "**", "*.plist"), recursive=True))
          if os.path.getsize(p) <= 4000]
for path in sheets[:6] + glob.glob(os.path.join(ROOT, "assets", "**", "*.plist"), recursive=True):
    with open(path, "rb") as f:
        put("plist", os.path.basename(path), f.read())

# The table file: the start of the built pack (CI adds the whole file to its working corpus).
with open(os.path.join(BUILD, "assets", "Game_Default", "xlsx.dat"), "rb") as f:
    put("table_file", "pack_start", f.read(4096))

# Scripts of the tests, the short ones.
for path in sorted(glob.glob(os.path.join(ROOT, "tests", "app", "scripts", "*.txt"))):
    if os.path.getsize(path) <= 1500:
        with open(path, "rb") as f:
            put("script", os.path.basename(path), f.read())

# Settings stores, backend replies and cloud backups as the game writes and receives them.
put("settings", "player", json.dumps({
    "bool": {"FIRSTGAME": False, "mode_unlock_100": True, "puzzle_music_open": True},
    "int": {"user_coin": 205, "CUR_USER_LEVEL": 2, "mode_100_0": 3, "system_out_times": -2147483648},
    "float": {"music_volume": 0.35, "tiny": 1.4e-45, "largest": 3.4028234663852886e38},
    "string": {"KEY_RATE": "7", "CUR_CHALLENGE_DATA": "300,200,4,0|100,200,1,1|700,200,9,0", "": "\u00e9"},
}, separators=(",", ":")))
put("settings", "empty", "{}")
put("backend_replies", "success", '{"success":true}')
put("backend_replies", "refused", '{"success":false,"msg":"busy"}')
put("backend_replies", "feedbacks",
    '{"success":true,"data":[{"text":"hello","time":1700000000,"type":1},{"text":"caf\\u00e9","type":2}]}')
put("backend_replies", "queue_file",
    '{"uid":"dev-1","game":"QuibbleTrove2","onlineTime":7,"arrs":[{"evtType":1,"actKey":"taps",'
    '"actType":0,"actValue":2},{"evtType":1,"actKey":"best","actType":1,"actValue":9}]}')
put("cloud_backup", "player",
    '{\n"version":"7",\n"sync_cloud":1,\n"level":3,\n"exp":4,\n"coin":1234,\n"hintTime":0,\n'
    '"dailyTime_year":2026,\n"dailyTime_month":3,\n"dailyTime_day":10,\n"dailyTime_count":2,\n'
    '"fourthTime":0,\n"game_100":[{"gameid":100,"lock":1,"hasplay":1,"difficulty_0":5,"difficulty_pass_0":0}],\n'
    '"DailyChallenge_1":[{"gameid":300,"difficulty":200,"level":4,"state":0}]}')
