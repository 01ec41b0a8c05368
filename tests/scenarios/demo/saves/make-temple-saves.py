#!/usr/bin/env python3
# Writes the saved games that the temple's scenarios start from: a fresh game's story state
# (every line of content/levels/init.lvl) with a few values changed, the hero's place and
# level, in the save file's records (a tag byte 4, a length byte, the characters).
# Run from anywhere: python3 tests/scenarios/demo/saves/make-temple-saves.py
from pathlib import Path

here = Path(__file__).resolve().parent
init = here.parents[3] / "content" / "levels" / "init.lvl"


def write_save(out, x, y, level, changes=None):
    changes = dict(changes or {})
    # x, y, the five constants, the six equipment numbers, experience, gold, hit and magic
    # points, the hero's level.
    lines = [str(x), str(y), "0", "1", "0", "1", "1"] + ["0"] * 6 + ["0", "0", "12", "6", "1"]
    for line in init.read_text().splitlines():
        line = line.strip()
        if not line or line.startswith(";"):
            continue
        name = line.split("=")[0].strip()
        lines.append(f"{name} = {changes.pop(name)}" if name in changes else line)
    lines += [f"{name} = {value}" for name, value in changes.items()]
    lines.append(f'level = "{level}"')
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

# The third act: the boss has fled (the machine wrecked before him), then the bridge is down.
fled = {**broken, "machinealive": "false", "vacalive": "1", "bookfinished": "1", "librarypuzzlestatus": "1"}
write_save(here / "saved-bridge" / "bossroom.SAV", 300, 220, "Bossroom", fled)
write_save(here / "saved-river" / "river.SAV", 96, 208, "waterroom03", {**fled, "bridgecollapsed": "true"})
