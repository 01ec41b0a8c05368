#!/usr/bin/env python3
# Writes the saved games that the temple's scenarios (and the hills' save and load) start from:
# a fresh game's story state (every line of content/levels/init.lvl) with a few values changed,
# the hero's place and level, what he carries and wears, in the save file's records (a tag
# byte 4, a length byte, the characters).
# Run from anywhere: python3 tests/scenarios/demo/saves/make-temple-saves.py
from pathlib import Path

here = Path(__file__).resolve().parent
init = here.parents[3] / "content" / "levels" / "init.lvl"


def write_save(out, x, y, level, changes=None, hero=None, items=(), equipped=()):
    changes = dict(changes or {})
    # x, y, the five constants, the six equipment numbers (armour, sword, shield, helmet, tool,
    # the tool's charges), experience, gold, hit and magic points, the hero's level.
    numbers = {"armour": 0, "sword": 0, "shield": 0, "helmet": 0, "tool": 0, "charges": 0,
               "experience": 0, "gold": 0, "hp": 12, "mp": 6, "level": 1}
    numbers.update(hero or {})
    lines = [str(x), str(y), "0", "1", "0", "1", "1"] + [str(n) for n in numbers.values()]
    for line in init.read_text().splitlines():
        line = line.strip()
        if not line or line.startswith(";"):
            continue
        name = line.split("=")[0].strip()
        lines.append(f"{name} = {changes.pop(name)}" if name in changes else line)
    lines += [f"{name} = {value}" for name, value in changes.items()]
    lines.append(f'level = "{level}"')
    lines += [f"giveitem({key},{count})" for key, count in items]
    lines += [f"equipitem({key},{number})" for key, number in equipped]
    data = bytearray()
    for line in lines:
        text = line.encode()
        data += bytes([4, len(text)]) + text
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_bytes(bytes(data))


broken = {"destroyedbigrock": "true", "monk42state": '"destroyedboulder"'}
write_save(here / "saved-temple-bell" / "temple.SAV", 496, 208, "field02")
write_save(here / "saved-holy-room" / "court.SAV", 80, 256, "boulder", broken)
write_save(here / "saved-library" / "library.SAV", 320, 400, "library", broken)
# In the hills with the sword and the fire bolt worn, a potion and the baking soda in the pack,
# some gold and the first finds made: the hills' save scenario saves from here.
write_save(here / "save-in-field02" / "road.SAV", 496, 320, "field02",
           {"foundsword": "true", "foundfire": "true", "foundsoda": "true", "gotbakingsoda": "true",
            "foundtownpotion": "true", "candleman": "1"},
           {"sword": 101, "tool": 401, "experience": 40, "gold": 23, "level": 2, "hp": 16, "mp": 8},
           [("bakingsoda", 1), ("potion", 2), ("firemagic", 1), ("sword", 1)],
           [("sword", 101), ("firemagic", 401)])
# In the bell hall with the four ingredients, the fire magic and the vinegar of a tasted cider,
# the bell already tipped, lowered and locked by its levers; the hero stands at its mouth.
brew_kit = [("bakingsoda", 1), ("arunapetals", 1), ("redincense", 1), ("cider", 1), ("firemagic", 1),
            ("vinegar", 1)]
lowered = {"bellflipswitch": "true", "bellmoveswitch": "false", "belllockswitch": "true",
           "gotbakingsoda": "true", "arunapetal": "true", "gotincense": "true", "gotcider": "true",
           "foundsoda": "true", "foundpetals": "true", "foundincense": "true", "foundcider": "true",
           "foundfire": "true"}
for scenario in ("saved-temple-brew", "saved-temple-spill"):
    write_save(here / scenario / "brew.SAV", 240, 376, "bell04", lowered, {"tool": 401}, brew_kit,
               [("firemagic", 401)])
# In the holy room after the boulder broke, with the candle from the market.
write_save(here / "saved-holy-candle" / "candle.SAV", 304, 200, "holyroom", broken, items=[("candle", 1)])
# In the boss room, the machine wrecked, with the sword: the boss has not spoken yet.
write_save(here / "saved-boss-room" / "boss.SAV", 320, 384, "Bossroom",
           {"machinealive": "false", "destroyedbigrock": "true", "monk42state": '"readletter"',
            "bookfinished": "1", "librarypuzzlestatus": "1", "foundsword": "true"},
           {"sword": 101, "level": 3, "hp": 20, "mp": 10}, [("sword", 1)], [("sword", 101)])

# The third act: the boss has fled (the machine wrecked before him), then the bridge is down.
fled = {**broken, "machinealive": "false", "vacalive": "1", "bookfinished": "1", "librarypuzzlestatus": "1"}
write_save(here / "saved-bridge" / "bossroom.SAV", 300, 220, "Bossroom", fled)
write_save(here / "saved-river" / "river.SAV", 96, 208, "waterroom03", {**fled, "bridgecollapsed": "true"})
# In the machine hall below the machine, with the sword.
write_save(here / "saved-machine-strike" / "hall.SAV", 416, 320, "machine",
           {"destroyedbigrock": "true", "monk42state": '"readletter"', "bookfinished": "1",
            "librarypuzzlestatus": "1", "foundsword": "true"},
           {"sword": 101, "level": 3, "hp": 20, "mp": 10}, [("sword", 1)], [("sword", 101)])
# In the hills below the bramble ring round the old chest, with the fire bolt and the old key.
write_save(here / "saved-old-chest" / "chest.SAV", 144, 840, "field02",
           {"foundfire": "true", "foundkey": "true"}, {"tool": 401, "mp": 6},
           [("firemagic", 1), ("oldkey", 1)], [("firemagic", 401)])
# Asleep after the cider: the dream's dance hall, below its dancers.
write_save(here / "saved-disco" / "dream.SAV", 240, 296, "Disco", {"gotcider": "true", "tastedcider": "true"})
