#include "Catalogue.h"
#include "HeroPoses.h"
#include "Scenery.h"
#include "TilePainter.h"

#include <cmath>
#include <numbers>

namespace {

constexpr int W = 640, H = 480;
constexpr int CaptionTop = 372; // the story lines are printed from y = 385 down

const Look& L(const ArtKit& k, const char* name) { return FindLook(k.looks, name); }

Pose Glad(Pose p) {
    p.face = Expression::Happy;
    return p;
}

Pose ArmsUp(bool happy = true) {
    Pose p = StandPose();
    p.arm[0] = {3.5, -18};
    p.arm[1] = {3.5, -18};
    if (happy) p.face = Expression::Happy;
    return p;
}

enum class Hour { Dusk, Night, Sunset, Morning };

std::vector<SkyStop> SkyFor(const Scenery& s, Hour h) {
    switch (h) {
    case Hour::Dusk: return {{0, s["night0"]}, {0.35, s["dusk0"]}, {0.7, s["rose1"]}, {1, s["orange0"]}};
    case Hour::Night: return {{0, s["night1"]}, {0.6, s["night0"]}, {1, s["dusk0"]}};
    case Hour::Sunset: return {{0, s["dusk0"]}, {0.4, s["rose1"]}, {0.75, s["orange0"]}, {1, s["gold0"]}};
    case Hour::Morning: return {{0, s["blue1"]}, {0.45, s["blue0"]}, {0.8, s["teal0"]}, {1, s["cream"]}};
    }
    return {};
}

// The river town: hills, a row of houses on the far bank, the river, the near bank.
void RiverTown(Scenery& s, Hour hour, bool lit) {
    s.sky(300, SkyFor(s, hour));
    if (hour == Hour::Dusk || hour == Hour::Night) s.stars(hour == Hour::Night ? 140 : 50, 150);
    if (hour == Hour::Night) s.orb(520, 80, 22, "white", "cream", "sand1", true);
    else if (hour == Hour::Morning) s.orb(120, 90, 26, "white", "gold0", "gold1", true);
    else s.orb(470, 250, 34, "gold0", "orange0", "orange1", true);
    s.clouds(5, 60, 180, hour == Hour::Night ? "dusk0" : "rose0", hour == Hour::Night ? "night0" : "rose1");
    s.hills(265, 70, 3, "dusk0", "plum1", "plum2", false, 11);
    s.hills(300, 36, 5, "grass2", "grass3", "grass4", true, 12);
    const char* roofs[] = {"red", "plum", "blue", "red", "teal", "plum", "red"};
    int x = 20;
    for (int k = 0; k < 7; ++k) {
        int w = 62 + (k * 17) % 30, h = 40 + (k * 13) % 22;
        if (k % 3 == 1) s.tree(x - 8, 336, 0.9, k % 2);
        s.house(x, 338, w, h, roofs[k], lit);
        x += w + 26;
    }
    s.ground(336, 350, "grass1", "grass2", "grass3");
    s.water(350, 420, 0, false);
    s.ground(420, H, "grass1", "grass2", "grass3");
    for (int y = 430; y < H; ++y)
        for (int px = 250 + (y - 430) / 2; px < 340 - (y - 430) / 3; ++px) s.canvas().set(px, y, DitherPick(px, y, 0.3) ? s["sand1"] : s["sand0"]);
}

void StoryTown(Scenery& s, const ArtKit& k) {
    RiverTown(s, Hour::Dusk, true);
    s.figure(L(k, "zorvane"), Facing::Right, StandPose(), 200, 350, 2);
    s.figure(L(k, "townswoman"), Facing::Left, Glad(StandPose()), 260, 350, 2);
    s.captionBand(CaptionTop);
}

void Title00(Scenery& s, const ArtKit& k) {
    RiverTown(s, Hour::Dusk, true);
    s.figure(L(k, "zorvane"), Facing::Down, Glad(StandPose()), 320, 476, 3);
    s.title(k.font, W / 2, 48, "TARVEK", 12, "gold0", "orange1");
    s.lettering(k.font, W / 2, 150, "THE BELL AND THE BURNING MACHINE", 2, "cream");
}

void TempleNight(Scenery& s, const ArtKit& k, bool hero) {
    s.sky(320, SkyFor(s, Hour::Night));
    s.stars(180, 240);
    s.orb(110, 90, 24, "white", "cream", "sand1", true);
    s.hills(300, 80, 3, "dusk0", "plum1", "plum2", false, 21);
    s.hills(370, 60, 2, "grass2", "grass3", "grass4", true, 22);
    s.temple(W / 2, 370, 1.0);
    for (int x : {90, 150, 500, 560}) s.tree(x, 380 + (x % 7), 1.3, true);
    s.ground(380, H, "grass2", "grass3", "grass4");
    for (int y = 380; y < H; ++y) {
        int half = 14 + (y - 380) * 2 / 3;
        for (int px = W / 2 - half; px < W / 2 + half; ++px) s.canvas().set(px, y, DitherPick(px, y, 0.4) ? s["stone2"] : s["stone1"]);
    }
    if (hero) s.figure(L(k, "zorvane"), Facing::Up, StandPose(), W / 2, 470, 2);
}

// The valley of the burning machine.
void MachineValley(Scenery& s, int frame, int shift) {
    s.sky(330, {{0, s["night1"]}, {0.5, s["plum2"]}, {0.85, s["red2"]}, {1, s["orange1"]}});
    s.stars(40, 120);
    s.hills(290, 90, 3, "plum1", "plum2", "night1", false, 31 + shift);
    s.hills(340, 50, 4, "stone2", "stone3", "night1", true, 32 + shift);
    s.ground(340, H, "stone2", "stone3", "night1");
    s.machine(s.canvas().width() / 2 + shift, 380, 1.0, frame);
}

void Title02(Scenery& s, const ArtKit& k) {
    MachineValley(s, 0, 0);
    s.figure(L(k, "zorvane"), Facing::Up, StandPose(), 140, 476, 3);
    s.title(k.font, W / 2, 30, "TARVEK", 8, "gold0", "red1");
}

void Kidnap(Scenery& s, const ArtKit& k) {
    s.sky(330, {{0, s["night1"]}, {0.6, s["plum2"]}, {1, s["dusk0"]}});
    s.stars(60, 200);
    // Lightning over the hills.
    Canvas& c = s.canvas();
    int lx = 470, ly = 0;
    while (ly < 250) {
        int nx = lx + (ly % 3 == 0 ? -14 : 11), ny = ly + 22;
        c.line(lx, ly, nx, ny, s["white"]);
        c.line(lx + 1, ly, nx + 1, ny, s["gold0"]);
        lx = nx;
        ly = ny;
    }
    s.hills(300, 60, 3, "dusk0", "plum1", "plum2", false, 41);
    for (int x = 40; x < 280; x += 70) s.house(x, 320, 50, 30, "red", true);
    s.ground(318, H, "grass2", "grass3", "grass4");
    Pose cast = ArmsUp(false);
    s.figure(L(k, "vedizaza"), Facing::Down, cast, 400, 366, 3);
    Pose scared = StandPose();
    scared.face = Expression::Hurt;
    scared.arm[0] = {4, 2};
    scared.arm[1] = {4, 2};
    s.figure(L(k, "deriz"), Facing::Left, scared, 270, 366, 2);
    s.captionBand(CaptionTop);
}

void MonksMarch(Scenery& s, const ArtKit& k) {
    MachineValley(s, 2, 0);
    for (int i = 0; i < 5; ++i) {
        Pose walk = WalkPose(Facing::Right, i % 4, 4, 4);
        s.figure(L(k, i % 2 ? "monk1" : "monk2"), Facing::Right, walk, 40 + i * 46, 366 - (i % 2) * 4, 2);
    }
    s.captionBand(CaptionTop);
}

void BellHall(Scenery& s, const ArtKit& k, Rng& rng) {
    Canvas& c = s.canvas();
    TilePainter tp(k.palette, rng);
    for (int y = 0; y < 300; y += 32)
        for (int x = 0; x < W; x += 32) tp.fill(c, x, y, Ground::Brick);
    for (int y = 300; y < H; y += 32)
        for (int x = 0; x < W; x += 32) tp.fill(c, x, y, Ground::Flagstone);
    for (int x = 0; x < W; ++x) c.set(x, 300, s["ink"]);
    // Light falls from a high window on the left.
    for (int y = 40; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            double band = (x - 90) - (y - 40) * 0.8;
            if (band > 0 && band < 110 && DitherPick(x, y, 0.28)) c.set(x, y, s["gold0"]);
        }
    Canvas window(W, H);
    window.fillRect(70, 40, 44, 70, {1, 1, 1, 255});
    window.fillEllipse(92, 40, 22, 16, {1, 1, 1, 255});
    PaintPart(c, window, {s["white"], s["gold0"], s["gold1"]}, s["ink"]);
    for (int px : {60, 580}) {
        Canvas pillar(W, H);
        pillar.fillRect(px - 22, 0, 44, 330, {1, 1, 1, 255});
        PaintPart(c, pillar, {s["stone0"], s["stone1"], s["stone2"]}, s["ink"]);
    }
    Canvas beam(W, H);
    beam.fillRect(150, 30, 340, 16, {1, 1, 1, 255});
    PaintPart(c, beam, {s["wood0"], s["wood1"], s["wood2"]}, s["ink"]);
    c.fillRect(318, 46, 4, 60, s["wood2"]);
    s.bell(320, 100, 5.5, 0.05);
    s.figure(L(k, "zorvane"), Facing::Up, StandPose(), 320, 366, 2);
    s.captionBand(CaptionTop);
}

void SettingOut(Scenery& s, const ArtKit& k) {
    s.sky(280, SkyFor(s, Hour::Morning));
    s.orb(500, 80, 28, "white", "gold0", "gold1", true);
    s.clouds(6, 40, 160, "white", "teal0");
    s.hills(250, 60, 3, "teal0", "teal1", "teal2", false, 51);
    s.hills(290, 40, 4, "grass1", "grass2", "grass3", true, 52);
    s.ground(290, H, "grass0", "grass1", "grass2");
    Canvas& c = s.canvas();
    for (int y = 290; y < H; ++y) {
        double t = (y - 290) / 190.0;
        int half = static_cast<int>(6 + t * t * 110);
        int cx = static_cast<int>(W / 2 + std::sin(t * 3) * 40 * (1 - t));
        for (int x = cx - half; x < cx + half; ++x) c.set(x, y, DitherPick(x, y, 0.25 + 0.3 * t) ? s["sand1"] : s["sand0"]);
        c.set(cx - half - 1, y, s["grass3"]);
        c.set(cx + half, y, s["grass3"]);
    }
    for (int x : {80, 130, 540, 590}) s.tree(x, 330 + (x % 11), 1.1, false);
    s.figure(L(k, "zorvane"), Facing::Up, WalkPose(Facing::Up, 1, 6, 4.5), W / 2 + 10, 366, 3);
    s.captionBand(CaptionTop);
}

void MenuBackground(Scenery& s, const ArtKit& k) {
    TempleNight(s, k, false);
    s.title(k.font, W / 2, 40, "TARVEK", 10, "gold0", "orange1");
    s.panel(140, 250, 360, 190);
}

void Gorge(Scenery& s, double broken, int frame) {
    s.sky(200, SkyFor(s, Hour::Morning));
    s.clouds(4, 30, 120, "white", "teal0");
    s.hills(220, 120, 3, "stone0", "stone1", "stone2", true, 61);
    s.water(300, H, frame, true);
    s.rocks(7, 330, 470, 22);
    s.bridge(0, W, 250, broken);
}

void Credits(Scenery& s, const ArtKit& k, int which) {
    if (which == 0) Gorge(s, 0, 0);
    else if (which == 1) {
        Canvas& c = s.canvas();
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) c.set(x, y, Mix(s["wood1"], s["wood2"], x, y, y / double(H)));
        const char* spines[] = {"red1", "blue1", "grass2", "gold1", "plum1", "teal2", "orange1"};
        for (int shelf = 0; shelf < 4; ++shelf) {
            int top = 20 + shelf * 115;
            c.fillRect(0, top + 92, W, 10, s["wood0"]);
            c.fillRect(0, top + 102, W, 2, s["ink"]);
            for (int x = 6, b = shelf; x < W - 20; ++b) {
                int bw = 10 + (b * 7) % 9, bh = 60 + (b * 13) % 30;
                c.fillRect(x, top + 92 - bh, bw, bh, s[spines[b % 7]]);
                c.fillRect(x, top + 92 - bh, 1, bh, s["ink"]);
                c.fillRect(x + 2, top + 96 - bh, bw - 4, 2, s["gold0"]);
                x += bw + 1;
            }
        }
    } else {
        RiverTown(s, Hour::Night, true);
    }
    s.panel(120, 150, 400, 180);
    const char* lines[3][5] = {{"TARVEK", "", "A GAME MADE BY", "THE TARVEK PROJECT", ""},
                               {"PICTURES", "DRAWN BY OUR OWN PROGRAMS", "", "MUSIC WRITTEN", "IN ABC NOTATION"},
                               {"THE STORY OF ZORVANE", "", "THANK YOU", "FOR PLAYING", ""}};
    for (int i = 0; i < 5; ++i)
        if (*lines[which][i]) s.lettering(k.font, W / 2, 172 + i * 30, lines[which][i], i == 0 ? 3 : 2, i == 0 ? "gold0" : "cream");
}

void Ending(Scenery& s, const ArtKit& k, int which) {
    switch (which) {
    case 0: {
        Gorge(s, 1.0, 1);
        for (int i = 0; i < 3; ++i) s.figure(L(k, i % 2 ? "monk1" : "monk2"), Facing::Right, Glad(StandPose()), 520 + i * 36, 262, 1);
        s.figure(L(k, "zorvane"), Facing::Down, FallPose(2), 320, 340, 2);
        break;
    }
    case 1: {
        s.sky(160, SkyFor(s, Hour::Morning));
        s.hills(170, 50, 4, "grass1", "grass2", "grass3", true, 71);
        s.water(170, H, 2, true);
        s.rocks(9, 200, 470, 26);
        Pose swim = StandPose();
        swim.arm[0] = {4, -15};
        swim.arm[1] = {4, -10};
        swim.face = Expression::Hurt;
        Canvas& c = s.canvas();
        s.figure(L(k, "zorvane"), Facing::Down, swim, 300, 330, 3);
        Canvas foam(W, H);
        foam.fillEllipse(300, 290, 60, 14, {1, 1, 1, 255});
        for (int y = 290; y < 352; ++y)
            for (int x = 220; x < 380; ++x)
                if (foam.get(x, y).opaque()) c.set(x, y, ((x + y) % 5 < 2) ? s["white"] : s["teal0"]);
        s.water(298, 372, 3, true);
        break;
    }
    case 2: {
        Canvas& c = s.canvas();
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                double dx = x - W / 2.0, dy = (y - H / 2.0) * 1.6;
                double r = std::sqrt(dx * dx + dy * dy), a = std::atan2(dy, dx);
                double arm = std::sin(a * 3 + r * 0.045);
                Rgba col = arm > 0.75 ? s["white"] : arm > 0.3 ? s["teal0"] : arm > -0.4 ? s["teal1"] : s["teal2"];
                if (r < 30) col = s["teal3"];
                c.set(x, y, col);
            }
        Pose spin = FallPose(4);
        s.figure(L(k, "zorvane"), Facing::Right, spin, 400, 250, 2);
        break;
    }
    case 3: {
        s.sky(280, SkyFor(s, Hour::Sunset));
        s.orb(W / 2, 270, 40, "gold0", "orange0", "orange1", true);
        s.water(280, 350, 0, false);
        s.ground(350, H, "sand0", "sand1", "sand2");
        Pose wake = StandPose();
        wake.crouch = 7;
        wake.arm[0] = {2, 11};
        wake.arm[1] = {2, 11};
        s.figure(L(k, "zorvane"), Facing::Right, wake, 240, 366, 2);
        for (int x : {480, 540}) s.tree(x, 380, 1.6, false);
        break;
    }
    case 4: {
        s.sky(300, SkyFor(s, Hour::Sunset));
        s.orb(520, 240, 36, "gold0", "orange0", "orange1", true);
        s.hills(290, 50, 3, "rose1", "dusk0", "plum1", false, 81);
        s.ground(300, H, "grass1", "grass2", "grass3");
        s.figure(L(k, "zorvane"), Facing::Right, Glad(StandPose()), 270, 366, 3);
        s.figure(L(k, "deriz"), Facing::Left, Glad(StandPose()), 370, 366, 3);
        // Little hearts between them.
        for (int i = 0; i < 3; ++i) s.canvas().draw(k.icons["heart"], 310 + i * 8, 190 - i * 24);
        break;
    }
    case 5: {
        RiverTown(s, Hour::Morning, false);
        Rng confetti(k.seed * 31 + 5);
        const char* colours[] = {"red0", "gold0", "teal0", "plum0", "white"};
        for (int i = 0; i < 260; ++i) {
            int x = confetti.below(W), y = confetti.below(340);
            s.canvas().fillRect(x, y, 2, 2, s[colours[i % 5]]);
        }
        for (int i = 0; i < 5; ++i)
            s.figure(L(k, i % 2 ? "monk1" : "monk2"), AllFacings[i % 4], i % 2 ? ArmsUp() : Glad(WalkPose(AllFacings[i % 4], 1, 4, 4)),
                     90 + i * 115, 350 - (i % 2) * 4, 2);
        s.figure(L(k, "dancer"), Facing::Down, ArmsUp(), 330, 352, 2);
        break;
    }
    default: {
        s.sky(300, SkyFor(s, Hour::Sunset));
        s.orb(150, 250, 36, "gold0", "orange0", "orange1", true);
        s.hills(265, 70, 3, "rose1", "dusk0", "plum1", false, 91);
        s.temple(500, 300, 0.55);
        s.hills(320, 30, 5, "grass2", "grass3", "grass4", true, 92);
        s.water(330, 420, 0, false);
        s.ground(420, H, "grass1", "grass2", "grass3");
        s.figure(L(k, "zorvane"), Facing::Right, Glad(StandPose()), 260, 332, 2);
        s.figure(L(k, "deriz"), Facing::Left, Glad(StandPose()), 310, 332, 2);
        s.title(k.font, W / 2, 40, "THE END", 9, "gold0", "orange1");
        break;
    }
    }
    s.captionBand(CaptionTop);
}

void GameOver(Scenery& s, const ArtKit& k) {
    s.sky(H, {{0, s["night1"]}, {0.6, s["plum2"]}, {1, s["red2"]}});
    s.ground(330, H, "plum1", "plum2", "night1");
    Pose lying = StandPose();
    lying.face = Expression::Hurt;
    Canvas down(72, 72);
    DrawFigure(down, 36, 66, Facing::Down, L(k, "zorvane"), lying, k.palette);
    Canvas big = down.rotated().scaled(4);
    s.canvas().draw(big, W / 2 - (big.minX() + big.maxX()) / 2, 350 - (big.minY() + big.maxY()) / 2);
    s.vignette(1.6);
    s.title(k.font, W / 2, 120, "GAME OVER", 9, "red0", "red2");
    s.lettering(k.font, W / 2, 430, "PRESS SPACE", 2, "cream");
}

void BossHall(Scenery& s, const ArtKit& k, Rng& rng) {
    Canvas& c = s.canvas();
    TilePainter tp(k.palette, rng);
    for (int y = 0; y < H; y += 32)
        for (int x = 0; x < W; x += 32) {
            if (y < 64) tp.fill(c, x, y, Ground::Brick);
            else if ((x == 96 || x == 512) && y >= 128) tp.fill(c, x, y, Ground::Lava, 0);
            else tp.fill(c, x, y, Ground::Flagstone);
        }
    for (int x = 0; x < W; ++x) c.set(x, 63, s["ink"]);
    for (int x : {32, 160, 448, 576}) {
        Canvas pillar(W, H);
        pillar.fillRect(x, 20, 32, 70, {1, 1, 1, 255});
        PaintPart(c, pillar, {s["stone0"], s["stone1"], s["stone2"]}, s["ink"]);
    }
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (((x + y) & 1) == 0 && (y & 1) == 0) c.set(x, y, s["stone3"]);
    s.vignette(0.7);
}

ArtOutput Picture(std::string name, std::string note, std::function<void(Scenery&, const ArtKit&, Rng&)> draw) {
    return {std::move(name), W, H, 1, 1, "picture", std::move(note), false, [draw](const ArtKit& kit, Rng& rng) {
                Canvas c(W, H);
                Scenery s(c, kit.palette, rng);
                draw(s, kit, rng);
                return c;
            }};
}

} // namespace

void AddScenes(std::vector<ArtOutput>& out) {
    out.push_back(Picture("title00", "title: the river town at dusk, with the name", [](Scenery& s, const ArtKit& k, Rng&) { Title00(s, k); }));
    out.push_back(Picture("title01", "title: the temple on its hill by night", [](Scenery& s, const ArtKit& k, Rng&) { TempleNight(s, k, true); }));
    out.push_back(Picture("title02", "title: the burning machine", [](Scenery& s, const ArtKit& k, Rng&) { Title02(s, k); }));
    out.push_back(Picture("01", "story: Zorvane's river town", [](Scenery& s, const ArtKit& k, Rng&) { StoryTown(s, k); }));
    out.push_back(Picture("02", "story: Vedizaza takes the princess", [](Scenery& s, const ArtKit& k, Rng&) { Kidnap(s, k); }));
    out.push_back(Picture("03", "story: the monks and the machine", [](Scenery& s, const ArtKit& k, Rng&) { MonksMarch(s, k); }));
    out.push_back(Picture("04", "story: the old temple bell", BellHall));
    out.push_back(Picture("05", "story: Zorvane sets out", [](Scenery& s, const ArtKit& k, Rng&) { SettingOut(s, k); }));
    for (int f = 0; f < 35; ++f) {
        char name[8];
        std::snprintf(name, sizeof name, "zorf%02d", f);
        out.push_back({name, W, H, 1, 1, "picture", "opening: the machine's valley, the view drifting right",
                       false, [f](const ArtKit& kit, Rng&) {
                           // Every frame paints the same wide valley (same seed) and shows a window
                           // of it a little further right, with the fire one step on.
                           Canvas wide(W + 34 * 3, H);
                           Rng valley(kit.seed * 7919 + 35);
                           Scenery s(wide, kit.palette, valley);
                           MachineValley(s, f, 0);
                           return wide.crop(f * 3, 0, W, H);
                       }});
    }
    out.push_back(Picture("nt1", "menu background: entries go on the panel", [](Scenery& s, const ArtKit& k, Rng&) { MenuBackground(s, k); }));
    for (int i = 0; i < 3; ++i)
        out.push_back(Picture("credits" + std::to_string(i + 1), "credits", [i](Scenery& s, const ArtKit& k, Rng&) { Credits(s, k, i); }));
    for (int i = 0; i < 7; ++i) {
        char name[8];
        std::snprintf(name, sizeof name, "end%02d", i + 1);
        out.push_back(Picture(name, "ending", [i](Scenery& s, const ArtKit& k, Rng&) { Ending(s, k, i); }));
    }
    out.push_back(Picture("gameover", "the hero fallen", [](Scenery& s, const ArtKit& k, Rng&) { GameOver(s, k); }));
    out.push_back(Picture("bossbg01", "the boss's hall", BossHall));
}
