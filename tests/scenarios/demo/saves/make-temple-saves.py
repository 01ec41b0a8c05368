#!/usr/bin/env python3
# Writes the saved games that the temple's scenarios start from: a fresh game's story state
# (every line of content/levels/init.lvl) with a few values changed, the hero's place and
# level, in the save file's records (a tag byte 4, a length byte, the characters).
# Run from anywhere: python3 tests/scenarios/demo/saves/make-temple-saves.py
from pathlib import Path

here = Path(__file__).resolve().parent
init = here.parents[3] / "content" / "levels" / "init.lvl"


def write_save(out, x, y, level, changes=None, items=(), tool=None):
    changes = dict(changes or {})
    # x, y, the five constants, the six equipment numbers (armour, sword, shield, helmet, tool
    # and its charge), experience, gold, hit and magic points, the hero's level.
    equipment = ["0"] * 4 + ([str(tool[1]), "0"] if tool else ["0", "0"])
    lines = [str(x), str(y), "0", "1", "0", "1", "1"] + equipment + ["0", "0", "12", "6", "1"]
    for line in init.read_text().splitlines():
        line = line.strip()
        if not line or line.startswith(";"):
            continue
        name = line.split("=")[0].strip()
        lines.append(f"{name} = {changes.pop(name)}" if name in changes else line)
    lines += [f"{name} = {value}" for name, value in changes.items()]
    lines.append(f'level = "{level}"')
    # What the hero carries, then what he wears.
    lines += [f"giveitem({key},{count})" for key, count in items]
    if tool:
        lines.append(f"equipitem({tool[0]},{tool[1]})")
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
# In the bell hall with the four ingredients, the fire magic and the vinegar of a tasted cider,
# the bell already tipped, lowered and locked by its levers; the hero stands at its mouth.
brew_kit = [("bakingsoda", 1), ("arunapetals", 1), ("redincense", 1), ("cider", 1), ("firemagic", 1),
            ("vinegar", 1)]
lowered = {"bellflipswitch": "true", "bellmoveswitch": "false", "belllockswitch": "true",
           "gotbakingsoda": "true", "arunapetal": "true", "gotincense": "true", "gotcider": "true",
           "foundsoda": "true", "foundpetals": "true", "foundincense": "true", "foundcider": "true",
           "foundfire": "true"}
for scenario in ("saved-temple-brew", "saved-temple-spill"):
    write_save(here / scenario / "brew.SAV", 240, 376, "bell04", lowered, brew_kit, ("firemagic", 401))
# In the holy room after the boulder broke, with the candle from the market.
write_save(here / "saved-holy-candle" / "candle.SAV", 304, 200, "holyroom", broken, [("candle", 1)])
