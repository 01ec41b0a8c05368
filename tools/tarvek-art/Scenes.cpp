/*
 * Composes the game's full-screen pictures and registers them in the catalogue. AddScenes draws
 * nothing itself: it appends entries holding a name, a note and a function which, given the art
 * kit and a generator, makes a canvas, wraps it in a Scenery, paints from back to front and
 * returns it. Several pictures share a backdrop, such as the river town, the temple by night or
 * the machine's valley, and add their own figures and lettering. The story and ending pictures
 * finish with the caption band, so it lies over everything else.
 */
#include "Catalogue.h"
#include "HeroPoses.h"
#include "Scenery.h"
#include "TilePainter.h"

#include <cmath>
#include <numbers>

namespace tarvek {

namespace {

// The masks made by hand in this namespace are W by H and positions count from those edges. A
// helper meant for a canvas of another width has to ask the canvas instead, as MachineValley does.
constexpr int W = 640, H = 480;
constexpr int CaptionTop = 372; // the story lines are printed from y = 385 down

const Look& L(const ArtKit& k, const char* name) { return FindLook(k.looks, name); }

// Works on its own copy of the pose, so it can wrap the result of StandPose() directly inside a
// call.
Pose Glad(Pose p) {
    p.face = Expression::Happy;
    return p;
}

Pose ArmsUp(bool happy = true) {
    Pose p = StandPose();
    // Limb offsets count downward, so -18 lifts both hands 18 above the shoulders. Callers then
    // replace one arm when they want a different gesture.
    p.arm[0] = {3.5, -18};
    p.arm[1] = {3.5, -18};
    if (happy) p.face = Expression::Happy;
    return p;
}

enum class Hour { Dusk, Night, Sunset, Morning };

// The lists run from 0 to 1 in rising order and have at least three stops, as Scenery::sky needs.
// The colours are resolved here through the palette, so the result can be passed straight on.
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
    // The sun or moon goes in after the stars and before the clouds and hills, so those can pass
    // in front of it. The low evening sun, centred at y = 250, depends on this to set behind the
    // ridge.
    if (hour == Hour::Night) s.orb(520, 80, 22, "white", "cream", "sand1", true);
    else if (hour == Hour::Morning) s.orb(120, 90, 26, "white", "gold0", "gold1", true);
    else s.orb(470, 250, 34, "gold0", "orange0", "orange1", true);
    s.clouds(5, 60, 180, hour == Hour::Night ? "dusk0" : "rose0", hour == Hour::Night ? "night0" : "rose1");
    s.hills(265, 70, 3, "dusk0", "plum1", "plum2", false, 11);
    s.hills(300, 36, 5, "grass2", "grass3", "grass4", true, 12);
    const char* roofs[] = {"red", "plum", "blue", "red", "teal", "plum", "red"};
    int x = 20;
    for (int k = 0; k < 7; ++k) {
        // The remainders vary the sizes without random numbers, so the town is the same in each
        // picture. Widths come out as 62, 79, 66, 83, 70, 87 and 74; the last house starts at x =
        // 623 and runs out of the right edge.
        int w = 62 + (k * 17) % 30, h = 40 + (k * 13) % 22;
        // Trees stand beside houses 1 and 4, a pine at the odd one and a round tree at the even
        // one. They come before their house, so its wall overlaps them.
        if (k % 3 == 1) s.tree(x - 8, 336, 0.9, k % 2);
        s.house(x, 338, w, h, roofs[k], lit);
        x += w + 26;
    }
    // Starts two rows above the foot of the houses at 338, which hides their bottom outline and
    // sets them into the grass.
    s.ground(336, 350, "grass1", "grass2", "grass3");
    s.water(350, 420, 0, false);
    s.ground(420, H, "grass1", "grass2", "grass3");
    for (int y = 430; y < H; ++y)
        for (int px = 250 + (y - 430) / 2; px < 340 - (y - 430) / 3; ++px) s.canvas().set(px, y, DitherPick(px, y, 0.3) ? s["sand1"] : s["sand0"]);
}

void StoryTown(Scenery& s, const ArtKit& k) {
    RiverTown(s, Hour::Dusk, true);
    // Zorvane's own house in front, and Zorvane at his door, not sure which way to go.
    s.ground(350, CaptionTop, "grass1", "grass2", "grass3");
    s.house(60, 368, 190, 110, "teal", true);
    Pose lost = StandPose();
    lost.arm[0] = {1, -9};
    s.figure(L(k, "zorvane"), Facing::Down, lost, 300, 368, 2);
    s.lettering(k.font, 300, 200, "?", 4, "white");
    s.cat(Facing::Left, 420, 368, 2, false);
    s.captionBand(CaptionTop);
}

void Title00(Scenery& s, const ArtKit& k) {
    RiverTown(s, Hour::Dusk, true);
    // There is no caption band on this picture, so the hero can stand near the bottom edge at
    // three times rig size.
    s.figure(L(k, "zorvane"), Facing::Down, Glad(StandPose()), 320, 476, 3);
    s.title(k.font, W / 2, 48, "TARVEK", 12, "gold0", "orange1");
    s.lettering(k.font, W / 2, 150, "THE BELL AND THE BURNING MACHINE", 2, "cream");
}

// `hero` is false for the menu background, where the panel takes up the space the figure would
// stand in.
void TempleNight(Scenery& s, const ArtKit& k, bool hero) {
    s.sky(320, SkyFor(s, Hour::Night));
    s.stars(180, 240);
    s.orb(110, 90, 24, "white", "cream", "sand1", true);
    s.hills(300, 80, 3, "dusk0", "plum1", "plum2", false, 21);
    s.hills(370, 60, 2, "grass2", "grass3", "grass4", true, 22);
    s.temple(W / 2, 370, 1.0);
    // The remainder staggers the tree bases a little: 386, 383, 383 and 380. The ground painted
    // next begins at 380 and covers whatever reaches below it.
    for (int x : {90, 150, 500, 560}) s.tree(x, 380 + (x % 7), 1.3, true);
    s.ground(380, H, "grass2", "grass3", "grass4");
    for (int y = 380; y < H; ++y) {
        // The path widens towards the viewer, from a half width of 14 at y = 380 to 14 + 66 = 80
        // on the last row.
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
        // ly climbs in steps of 22, so it is divisible by 3 on every third segment; that one jogs
        // 14 left and the two between go 11 right. From 470 the bolt passes 456, 467 and 478 and
        // ends at 502, y = 264, where the hills drawn next can hide its foot.
        int nx = lx + (ly % 3 == 0 ? -14 : 11), ny = ly + 22;
        c.line(lx, ly, nx, ny, s["white"]);
        c.line(lx + 1, ly, nx + 1, ny, s["gold0"]);
        lx = nx;
        ly = ny;
    }
    s.hills(300, 60, 3, "dusk0", "plum1", "plum2", false, 41);
    for (int x = 40; x < 280; x += 70) s.house(x, 320, 50, 30, "red", true);
    s.ground(318, H, "grass2", "grass3", "grass4");
    // Rain slanting across the storm.
    for (int i = 0; i < 220; ++i) {
        // Drops are spread by arithmetic instead of the generator: even steps across the width
        // plus a jitter below 23, with heights scattered by 53 modulo 330. The rain therefore
        // leaves the random state alone.
        int x = s.canvas().width() * i / 220 + (i * 37) % 23, y = (i * 53) % 330;
        s.canvas().line(x, y, x - 4, y + 9, s["teal1"]);
    }
    // Vedizaza rides a storm cloud over the hills with the princess in his grip.
    Canvas& cv = s.canvas();
    Canvas cloud(W, H);
    // Six overlapping puffs in one mask make a single outlined cloud. It is painted after the rain
    // and before the two riders, so the rain passes behind it and the figures stand on it.
    for (int i = 0; i < 6; ++i) cloud.fillEllipse(360 + i * 26, 262 + (i % 2) * 6, 34, 16, {1, 1, 1, 255});
    PaintPart(cv, cloud, {s["dusk0"], s["plum2"], s["night1"]}, s["ink"]);
    Pose cast = ArmsUp(false);
    // Replaces one of the raised arms, so one hand stays up while the other reaches out.
    cast.arm[1] = {6, -2};
    s.figure(L(k, "vedizaza"), Facing::Left, cast, 420, 262, 3);
    Pose scared = StandPose();
    scared.face = Expression::Hurt;
    scared.arm[0] = {4, -14};
    scared.arm[1] = {4, -14};
    s.figure(L(k, "deriz"), Facing::Down, scared, 500, 252, 2);
    s.captionBand(CaptionTop);
}

// An interior from the tile painter: a wall down to `floorY`, flagstones below.
void Room(Canvas& c, const ArtKit& k, Rng& rng, Ground wall, int floorY) {
    TilePainter tp(k.palette, rng);
    // A tile is wall or floor as a whole, decided by its top row, so floorY should be a multiple
    // of 32. The callers use 320 and 288 and draw their ink line at the same height, which would
    // miss the joint otherwise.
    for (int y = 0; y < H; y += 32)
        for (int x = 0; x < W; x += 32) tp.fill(c, x, y, y < floorY ? wall : Ground::Flagstone);
}

void MonksMarch(Scenery& s, const ArtKit& k, Rng& rng) {
    Canvas& c = s.canvas();
    Room(c, k, rng, Ground::Brick, 320);
    // The hall is dim; the fire lights it.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (DitherPick(x, y, 0.3)) c.set(x, y, y < 320 ? s["night1"] : s["stone3"]);
    for (int x = 0; x < W; ++x) c.set(x, 320, s["ink"]);
    s.machine(W / 2 + 90, 360, 0.9, 2);
    // Monks in a line, chained wrist to wrist, carrying coal to the fire.
    int previous = -1;
    for (int i = 0; i < 5; ++i) {
        Pose carry = WalkPose(Facing::Right, i % 4, 4, 4);
        // Both arms of the walking pose are replaced, so the legs keep their stride while the
        // hands stay forward to carry.
        carry.arm[0] = {4, 2};
        carry.arm[1] = {3, 2};
        int x = 30 + i * 52, feet = 366 - (i % 2) * 3;
        s.figure(L(k, i % 2 ? "monk1" : "monk2"), Facing::Right, carry, x, feet, 2);
        // The chain hangs 27 rig pixels above the feet, doubled because the monks are drawn at
        // scale 2.
        int handY = feet - 2 * 27;
        // The first monk has nobody to be chained to; -1 marks that. After him, a chain is drawn
        // back to the previous monk once both are painted, so it lies over their robes.
        if (previous >= 0)
            for (int cx = previous + 12; cx < x + 6; cx += 5) {
                // Half a sine wave over the chain's length: monks are 52 apart, so it runs 52 - 6
                // = 46 pixels, level at both ends and sagging 6 in the middle. Links are 4 wide at
                // steps of 5, leaving a one-pixel gap.
                int sag = static_cast<int>(std::sin((cx - previous - 12) * std::numbers::pi / (x - previous - 6)) * 6);
                c.fillRect(cx, handY + sag, 4, 3, s["stone1"]);
                c.set(cx + 1, handY + sag + 1, s["ink"]);
            }
        previous = x;
    }
    s.captionBand(CaptionTop);
}

void Grandmother(Scenery& s, const ArtKit& k, Rng& rng) {
    Canvas& c = s.canvas();
    Room(c, k, rng, Ground::Wood, 288);
    for (int x = 0; x < W; ++x) c.set(x, 288, s["ink"]);
    s.fireplace(40, 330, 1);
    // Firelight spreads over the room.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // Distance from the hearth, whose middle is at x = 120, with height counted 1.3 times.
            // Darkening starts at 0.45, about 234 pixels away, and levels off at a weight of 0.4
            // around 407 pixels. The figures come afterwards and stay bright.
            double d = std::hypot(x - 120.0, (y - 300.0) * 1.3) / 520.0;
            if (d > 0.45 && DitherPick(x, y, std::min(0.4, (d - 0.45) * 1.2))) c.set(x, y, s["night1"]);
        }
    Pose telling = StandPose();
    telling.arm[0] = {6, -6};
    telling.face = Expression::Happy;
    s.figure(L(k, "grandmother"), Facing::Right, telling, 300, 366, 2);
    s.figure(L(k, "zorvane"), Facing::Left, StandPose(), 440, 366, 2);
    s.thought(370, 120, 90, 70);
    // Drawn over the bubble so that it appears inside it. At scale 2.2 the bell and its clapper
    // reach from about y = 84 to 159, while the bubble's middle extends down to 176.
    s.bell(370, 84, 2.2, 0);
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
    const int middle = W / 2;
    for (int y = 290; y < H; ++y) {
        // t goes from 0 at the horizon to almost 1 at the bottom. The width grows with its square
        // for depth, and the factor 1 - t takes the bend out near the viewer. At y = 385, t is
        // 0.5, so half is 33 and the centre is at 339.
        double t = (y - 290) / 190.0;
        int half = static_cast<int>(6 + t * t * 110);
        int cx = static_cast<int>(middle + std::sin(t * 3) * 40 * (1 - t));
        for (int x = cx - half; x < cx + half; ++x) c.set(x, y, DitherPick(x, y, 0.25 + 0.3 * t) ? s["sand1"] : s["sand0"]);
        // A darker grass pixel on either side marks the edge of the road.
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
    // The bridge spans the full width, so its end posts stand at the picture's edges. It comes
    // last to lie over the hills, the rapids and the rocks.
    s.bridge(0, W, 250, broken);
}

// `which` must be 0, 1 or 2, since it also picks the row of lines below. The backdrop goes first,
// then the panel, then the text.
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
            // b starts at the shelf number, so the sequence of spines is shifted on each shelf and
            // the rows do not repeat. Widths are 10 to 18 and a book must start before W - 20, so
            // the last one ends by 637, inside the picture.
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
    // A line without characters is skipped but keeps its 30 pixels, which spaces the groups. The
    // first line is larger and gold.
    for (int i = 0; i < 5; ++i)
        if (*lines[which][i]) s.lettering(k.font, W / 2, 172 + i * 30, lines[which][i], i == 0 ? 3 : 2, i == 0 ? "gold0" : "cream");
}

void Ending(Scenery& s, const ArtKit& k, int which) {
    switch (which) {
    case 0: { // the quiet shore, soaked, still holding the sword
        s.sky(280, SkyFor(s, Hour::Morning));
        s.orb(500, 150, 30, "white", "gold0", "gold1", true);
        s.water(280, 330, 0, false);
        s.ground(330, H, "sand0", "sand1", "sand2");
        Pose sword = StandPose();
        sword.tool = Tool::Sword;
        sword.toolAngle = 95;
        sword.arm[0] = {1, 8};
        s.figure(L(k, "zorvane"), Facing::Down, sword, 300, 366, 3);
        // Fourteen drops scattered by remainders over x 262 to 341 and y 170 to 349. They follow
        // the figure, so they show on top of him.
        for (int i = 0; i < 14; ++i) s.canvas().fillRect(262 + (i * 29) % 80, 170 + (i * 41) % 180, 2, 3, s["teal1"]);
        for (int x : {480, 560}) s.tree(x, 352, 1.6, false);
        s.rocks(4, 300, 330, 14);
        break;
    }
    case 1: { // Deriz on a warm rock, and the hug
        s.sky(300, SkyFor(s, Hour::Sunset));
        s.orb(520, 240, 36, "gold0", "orange0", "orange1", true);
        s.water(300, 340, 0, false);
        s.ground(340, H, "sand0", "sand1", "sand2");
        Canvas rock(W, H);
        // The rock is painted before the pair so that Deriz, whose feet are at 340, appears on it:
        // its top is at 352 - 40 = 312.
        rock.fillEllipse(380, 352, 90, 40, {1, 1, 1, 255});
        PaintPart(s.canvas(), rock, {s["stone0"], s["stone1"], s["stone2"]}, s["ink"]);
        // Both figures use this one pose; facing them right and left turns the arms towards each
        // other.
        Pose hug = Glad(StandPose());
        hug.arm[0] = {7, -4};
        hug.arm[1] = {5, -4};
        s.figure(L(k, "zorvane"), Facing::Right, hug, 300, 366, 3);
        s.figure(L(k, "deriz"), Facing::Left, hug, 360, 340, 3);
        // Three hearts rise in a slanting line, each 14 further right and 30 higher than the one
        // before.
        for (int i = 0; i < 3; ++i) s.canvas().draw(k.icons["heart"].scaled(2), 320 + i * 14, 150 - i * 30);
        break;
    }
    case 2: { // the freed monks ring the bell
        s.sky(300, SkyFor(s, Hour::Morning));
        s.clouds(4, 40, 140, "white", "teal0");
        s.hills(300, 60, 3, "grass1", "grass2", "grass3", true, 71);
        // The tilt of 0.18 makes the bell swing. Its top is at 350 - 24 - 158 = 168, which is why
        // the sound arcs below are centred at 176.
        s.temple(W / 2, 350, 1.0, 0.18);
        const int middle = W / 2;
        for (int r = 30; r <= 60; r += 15)
            for (int a = -40; a <= 40; a += 4) {
                double t = a * std::numbers::pi / 180;
                s.canvas().set(static_cast<int>(middle + 50 + r * std::cos(t)), static_cast<int>(176 + r * std::sin(t)), s["white"]);
                s.canvas().set(static_cast<int>(middle - 50 - r * std::cos(t)), static_cast<int>(176 + r * std::sin(t)), s["white"]);
            }
        s.ground(350, H, "grass1", "grass2", "grass3");
        for (int i = 0; i < 6; ++i)
            s.figure(L(k, i % 2 ? "monk1" : "monk2"), Facing::Down, i % 2 ? ArmsUp() : Glad(StandPose()), 70 + i * 100, 368, 2);
        break;
    }
    case 3: { // grass over the cold machine, cutters for flower pots
        s.sky(300, SkyFor(s, Hour::Morning));
        s.clouds(5, 40, 160, "white", "teal0");
        s.hills(290, 70, 3, "grass1", "grass2", "grass3", true, 81);
        s.ground(300, H, "grass0", "grass1", "grass2");
        s.machine(W / 2, 350, 0.9, 0, true);
        for (int i = 0; i < 6; ++i) {
            // Odd pots move 40 away from the middle, giving 60, 120, 260, 400, 460 and 600. This
            // leaves a clear space in front of the furnace mouth at 320.
            int x = 60 + i * 100 + (i > 2 ? 40 : -40) * (i % 2), y = 368;
            Canvas pot(W, H);
            pot.fillRect(x - 14, y - 22, 28, 22, {1, 1, 1, 255});
            pot.fillEllipse(x, y - 22, 16, 5, {1, 1, 1, 255});
            PaintPart(s.canvas(), pot, {s["orange1"], s["wood1"], s["wood2"]}, s["ink"]);
            for (int t = -12; t <= 12; t += 6) s.canvas().fillRect(x + t, y - 12, 3, 3, s["stone2"]); // the old teeth
            const char* petals[] = {"rose0", "gold0", "white", "plum0"};
            for (int f = 0; f < 3; ++f) {
                // Three flowers stand 8 apart with the middle one 6 higher. The petal colour uses
                // i + f, so the flowers in one pot differ and neighbouring pots start on another
                // colour.
                int fx = x - 8 + f * 8, fy = y - 34 - (f % 2) * 6;
                s.canvas().fillRect(fx, fy + 3, 1, 8, s["grass3"]);
                Canvas bloom(W, H);
                bloom.fillEllipse(fx + 0.5, fy, 3.5, 3.5, {1, 1, 1, 255});
                PaintPart(s.canvas(), bloom, {s[petals[(i + f) % 4]], s[petals[(i + f) % 4]], s["gold1"]}, s["ink"]);
            }
        }
        break;
    }
    case 4: { // the feast by the river; Zorvane tells the tale
        RiverTown(s, Hour::Dusk, true);
        // As in StoryTown, grass takes the place of the river above the caption band, here to
        // carry the table and the teller.
        s.ground(350, CaptionTop, "grass1", "grass2", "grass3");
        s.table(60, 580, 318);
        s.figure(L(k, "townswoman"), Facing::Down, Glad(StandPose()), 120, 312, 2);
        s.figure(L(k, "candleman"), Facing::Down, Glad(StandPose()), 200, 312, 2);
        s.figure(L(k, "monk1"), Facing::Down, Glad(StandPose()), 440, 312, 2);
        s.figure(L(k, "grandmother"), Facing::Down, Glad(StandPose()), 520, 312, 2);
        Pose tale = ArmsUp();
        // Brings one arm down from the raised pose, so he gestures with the other.
        tale.arm[1] = {6, 4};
        s.figure(L(k, "zorvane"), Facing::Down, tale, 320, 368, 3);
        break;
    }
    case 5: { // the cider, and the cat
        Canvas& c = s.canvas();
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) c.set(x, y, Mix(s["wood1"], s["wood2"], x, y, y / double(H)));
        Canvas top(W, H);
        // The height of 200 takes the table top past the bottom of the picture, so no lower edge
        // comes into view.
        top.fillRect(0, 300, W, 200, {1, 1, 1, 255});
        PaintPart(c, top, {s["wood0"], s["wood0"], s["wood1"]}, s["ink"]);
        for (int y = 320; y < H; y += 22) c.fillRect(0, y, W, 1, s["wood1"]);
        // The mug lies on its side; the cat laps up the spilt cider.
        Canvas mug(W, H), mouth(W, H), puddle(W, H), handle(W, H);
        handle.fillEllipse(220, 232, 24, 30, {1, 1, 1, 255});
        // Clearing an inner ellipse turns the solid shape into a loop. It must happen before
        // PaintPart, which shades whatever is still opaque.
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (std::hypot((x - 220) / 12.0, (y - 232) / 16.0) < 1) handle.set(x, y, Clear);
        // The order sets what overlaps: the handle first, then the puddle, then the mug over both,
        // and last the open mouth over the mug's right end at x = 330.
        PaintPart(c, handle, {s["wood0"], s["wood1"], s["wood2"]}, s["ink"]);
        puddle.fillEllipse(410, 322, 110, 16, {1, 1, 1, 255});
        PaintPart(c, puddle, {s["gold0"], s["gold1"], s["gold2"]}, s["ink"]);
        mug.fillRect(200, 262, 130, 64, {1, 1, 1, 255});
        mug.fillEllipse(200, 294, 14, 32, {1, 1, 1, 255});
        PaintPart(c, mug, {s["wood0"], s["wood1"], s["wood2"]}, s["ink"]);
        for (int x = 214; x < 330; x += 14) c.fillRect(x, 264, 2, 60, s["wood2"]);
        mouth.fillEllipse(330, 294, 14, 32, {1, 1, 1, 255});
        PaintPart(c, mouth, {s["cream"], s["gold0"], s["gold1"]}, s["ink"]);
        s.cat(Facing::Left, 505, 330, 4, true);
        s.lettering(k.font, 520, 60, "HIC!", 4, "cream");
        break;
    }
    // Index 6, the seventh ending, lands here, as would any number without a case of its own.
    default: { // a cold and windy nowhere; the vortex turns
        s.swirl("plum0", "plum1", "plum2", "night1", 1.4);
        Canvas& c = s.canvas();
        for (int i = 0; i < 40; ++i) {
            // Forty streaks are scattered by remainders; i = 1 starts at x = 211, y = 117. A
            // streak is 60 long, sinks one row every 12 pixels and has a white dot at every third.
            int y = 20 + (i * 97) % 440, x = (i * 211) % W;
            for (int k2 = 0; k2 < 60; ++k2) c.set(x + k2, y + k2 / 12, k2 % 3 ? s["dusk0"] : s["white"]);
        }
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
    // The figure is drawn upright on a square cell, so it still fits after the turn that lays it
    // down.
    Canvas down(72, 72);
    DrawFigure(down, 36, 66, Facing::Down, L(k, "zorvane"), lying, k.palette);
    Canvas big = down.rotated().scaled(4);
    // Turning moves the figure off the cell's centre, so it is placed by the middle of its painted
    // bounds, which comes to rest at x = W / 2, y = 350.
    s.canvas().draw(big, W / 2 - (big.minX() + big.maxX()) / 2, 350 - (big.minY() + big.maxY()) / 2);
    // Darkens the edges before the lettering goes on, so the words stay clear.
    s.vignette(1.6);
    s.title(k.font, W / 2, 120, "GAME OVER", 9, "red0", "red2");
    s.lettering(k.font, W / 2, 430, "PRESS SPACE", 2, "cream");
}

void BossHall(Scenery& s, const ArtKit& k, Rng& rng) {
    Canvas& c = s.canvas();
    TilePainter tp(k.palette, rng);
    for (int y = 0; y < H; y += 32)
        for (int x = 0; x < W; x += 32) {
            // Tiles step by 32, so the wall is the top two rows. The lava channels at 96 and 512
            // must stay multiples of 32 or the comparison would never match; they mirror each
            // other, both leaving 96 pixels to the side wall.
            if (y < 64) tp.fill(c, x, y, Ground::Brick);
            else if ((x == 96 || x == 512) && y >= 128) tp.fill(c, x, y, Ground::Lava, 0);
            else tp.fill(c, x, y, Ground::Flagstone);
        }
    for (int x = 0; x < W; ++x) c.set(x, 63, s["ink"]);
    // Pillars 32 wide, placed in mirrored pairs: 32 with 576 and 160 with 448.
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

// Wraps a draw function as a catalogue entry of one W by H picture. The function is copied into
// the closure, so it outlives this call. The Scenery refers to the local canvas and is used up
// before the canvas is returned.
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
    out.push_back(Picture("01", "story: the river town at dusk, Zorvane at his door", [](Scenery& s, const ArtKit& k, Rng&) { StoryTown(s, k); }));
    out.push_back(Picture("02", "story: Vedizaza carries the princess off over the hills", [](Scenery& s, const ArtKit& k, Rng&) { Kidnap(s, k); }));
    // MonksMarch, Grandmother and BossHall take the generator as well, for the tile painter, so
    // they fit the signature and go in without a lambda.
    out.push_back(Picture("03", "story: the burning machine in its hall, monks in chains", MonksMarch));
    out.push_back(Picture("04", "story: Grandmother by the fire tells of the temple bell", Grandmother));
    out.push_back(Picture("05", "story: Zorvane sets out", [](Scenery& s, const ArtKit& k, Rng&) { SettingOut(s, k); }));
    for (int f = 0; f < 35; ++f) {
        char name[8];
        std::snprintf(name, sizeof name, "zorf%02d", f);
        out.push_back({name, W, H, 1, 1, "picture", "opening: the machine's valley, the view drifting right",
                       false, [f](const ArtKit& kit, Rng&) {
                           // Every frame paints the same wide valley (same seed) and shows a window
                           // of it a little further right, with the fire one step on.
                           Canvas wide(W + 34 * 3, H);
                           // The seed depends on the kit alone and the generator passed in is
                           // ignored. Otherwise the stars would be placed afresh from frame to
                           // frame and jump about as the view drifts.
                           Rng valley(kit.seed * 7919 + 35);
                           Scenery s(wide, kit.palette, valley);
                           MachineValley(s, f, 0);
                           // The window moves 3 pixels a frame. At f = 34 it starts at 102 and
                           // ends at 742, exactly the width of the wide canvas, so the frame count
                           // and the extra 34 * 3 must change together.
                           return wide.crop(f * 3, 0, W, H);
                       }});
    }
    out.push_back(Picture("nt1", "menu background: entries go on the panel", [](Scenery& s, const ArtKit& k, Rng&) { MenuBackground(s, k); }));
    // The loop index is captured by value because the function may run after the loop has ended.
    // File names count from 1, the `which` argument from 0.
    for (int i = 0; i < 3; ++i)
        out.push_back(Picture("credits" + std::to_string(i + 1), "credits", [i](Scenery& s, const ArtKit& k, Rng&) { Credits(s, k, i); }));
    const char* endings[7] = {"ending: the quiet shore, Zorvane soaked, sword in hand", "ending: Princess Deriz on a warm rock, the hug",
                              "ending: the freed monks ring the bell", "ending: grass over the cold machine, cutters for flower pots",
                              "ending: the feast by the river", "ending: the cider mug and the town's cat",
                              "ending: a cold windy nowhere, the vortex turning"};
    // Name, note and scene go by the same index: i = 0 gives end01 with the shore, i = 6 gives
    // end07 with the vortex. A new ending needs a note here and a case in Ending.
    for (int i = 0; i < 7; ++i) {
        char name[8];
        std::snprintf(name, sizeof name, "end%02d", i + 1);
        out.push_back(Picture(name, endings[i], [i](Scenery& s, const ArtKit& k, Rng&) { Ending(s, k, i); }));
    }
    out.push_back(Picture("gameover", "the hero fallen", [](Scenery& s, const ArtKit& k, Rng&) { GameOver(s, k); }));
    out.push_back(Picture("bossbg01", "the boss's hall", BossHall));
}

} // namespace tarvek
