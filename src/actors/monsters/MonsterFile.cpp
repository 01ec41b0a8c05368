/*
 * Turns the bytes of a monster file into a MonsterDef and a MonsterDef back into bytes. Reading
 * runs strictly front to back: magic, numbers, box, blocks, extra sounds, behaviour selectors. The
 * first field that is cut short or not allowed logs a reason and gives up the whole definition,
 * while a few odd values are logged and replaced. The writer repeats the same order by hand, so a
 * change to the layout has to be made in both halves.
 */
#include "actors/monsters/MonsterFile.h"

#include "media/ByteReader.h"
#include "platform/Files.h"
#include "platform/Log.h"

#include <algorithm>
#include <tuple>

namespace tarvek {

namespace {

constexpr std::array<uint8_t, 4> kMagic{'M', 'S', 'T', 1};

// Reads one monster file and says why it gave up.
class MonsterReader {
public:
    // The name serves the log lines only. It is copied into a string because a string_view need
    // not end in the zero that %s relies on.
    MonsterReader(std::span<const uint8_t> bytes, std::string_view name) : in_(bytes), name_(name) {}

    std::optional<MonsterDef> Read()
    {
        std::span<const uint8_t> magic;
        if (!in_.bytes(kMagic.size(), magic) || !std::equal(magic.begin(), magic.end(), kMagic.begin()))
            return Refuse("not a monster file");
        MonsterDef def;
        // The order of this list is the order in the file, and WriteMonsterFile lists the same
        // twelve fields in the same order. Swapping two here would still read without an error but
        // exchange their values.
        for (uint16_t* field : {&def.hitPoints, &def.attackRate, &def.damage, &def.experience, &def.speed,
                                &def.jumpSpeed, &def.fleeThreshold, &def.sightRange, &def.attackRange,
                                &def.fleeDistance, &def.width, &def.height})
            if (!in_.u16(*field))
                return Refuse("the file ends in its numbers");
        int16_t box[4]{};
        for (int16_t& edge : box)
            if (!in_.i16(edge))
                return Refuse("the file ends in its box");
        def.box = TBox{box[0], box[1], box[2], box[3]};
        // Block has already logged its reason when it returns false, so a plain nullopt is
        // returned here instead of a second Refuse. Only the Pattern block is followed by
        // waypoints.
        for (size_t i = 0; i < kMonsterBlocks; ++i)
            if (!Block(def.blocks[i], i == static_cast<size_t>(MonsterBlockId::Pattern)))
                return std::nullopt;
        if (!Names(def.extraSounds, "extra sounds"))
            return std::nullopt;
        if (!in_.u8(def.patternDirection) || !in_.i32(def.defaultBehaviour) || !in_.i32(def.startBehaviour))
            return Refuse("the file ends before its behaviour selectors");
        // 0 and 1 pass unchanged; a 7, for example, is logged and stored as 1, so callers see no
        // other value.
        if (def.patternDirection > 1) {
            LogLine("monster %s: pattern direction %u taken as backward", name_.c_str(), def.patternDirection);
            def.patternDirection = 1;
        }
        return def;
    }

private:
    std::nullopt_t Refuse(const char* why)
    {
        LogLine("monster %s: %s, not loaded", name_.c_str(), why);
        return std::nullopt;
    }

    // One length byte and then that many characters, so a string has at most 255 of them; length 0
    // stands for no name.
    bool String(std::string& out)
    {
        uint8_t length = 0;
        return in_.u8(length) && in_.text(length, out);
    }

    // A plain file name or nothing: names become "Art16\" and sound member paths.
    bool PlainName(const std::string& text, const char* what)
    {
        if (text.empty() || IsPlainFileName(text))
            return true;
        LogLine("monster %s: %s name \"%s\" is not a plain file name, not loaded", name_.c_str(), what, text.c_str());
        return false;
    }

    // A count (at most 20 kept) and that many entries; the excess is read past.
    template <typename Entry> bool List(std::vector<Entry>& out, const char* what, size_t limit, Entry (*read)(MonsterReader&, bool&))
    {
        int16_t count = 0;
        if (!in_.i16(count)) {
            Refuse("the file ends before a count");
            return false;
        }
        // Refused before the cast to size_t below, where -1 would become a huge count.
        if (count < 0) {
            LogLine("monster %s: %s count %d is negative, not loaded", name_.c_str(), what, count);
            return false;
        }
        if (static_cast<size_t>(count) > limit)
            LogLine("monster %s: %d %s, the first %zu kept", name_.c_str(), count, what, limit);
        // Entries beyond the limit must still be read, or the next field would start in the middle
        // of the list. With a limit of 20 and a count of 25 the last five are read and dropped; a
        // bad one among them still refuses the file.
        for (int16_t i = 0; i < count; ++i) {
            bool ok = true;
            Entry e = read(*this, ok);
            if (!ok)
                return false;
            if (out.size() < limit)
                out.push_back(std::move(e));
        }
        return true;
    }

    bool Names(std::vector<std::string>& out, const char* what)
    {
        return List<std::string>(out, what, kMaxMonsterSounds, [](MonsterReader& r, bool& ok) {
            std::string s;
            // The comma expression logs the cut-off name and then yields false; PlainName logs its
            // own refusal. Either way ok is false and List stops without logging again.
            ok = r.String(s) ? r.PlainName(s, "sound") : (r.Refuse("the file ends in a sound name"), false);
            return s;
        });
    }

    bool Block(MonsterBlock& block, bool pattern)
    {
        if (!String(block.sprite)) {
            Refuse("the file ends in a sprite-set name");
            return false;
        }
        // Only the last extension goes: "bat.vsp" becomes "bat" and "bat.old.vsp" becomes
        // "bat.old". The plain-name check below therefore sees the name that is kept.
        if (const size_t dot = block.sprite.rfind('.'); dot != std::string::npos)
            block.sprite.resize(dot);
        if (!PlainName(block.sprite, "sprite-set") || !Names(block.sounds, "sounds"))
            return false;
        if (!in_.u16(block.delay)) {
            Refuse("the file ends before an animation delay");
            return false;
        }
        if (block.delay == 0) {
            LogLine("monster %s: animation delay 0 of set \"%s\" taken as 1", name_.c_str(), block.sprite.c_str());
            block.delay = 1;
        }
        // The offsets have no count in the file. The size of the array decides how many are read,
        // so resizing it changes the file format.
        for (MonsterPoint& p : block.offsets)
            if (!in_.i16(p.x) || !in_.i16(p.y)) {
                Refuse("the file ends in frame offsets");
                return false;
            }
        if (!pattern)
            return true;
        return List<MonsterPoint>(block.waypoints, "waypoints", kMaxWaypoints, [](MonsterReader& r, bool& ok) {
            MonsterPoint p;
            ok = r.in_.i16(p.x) && r.in_.i16(p.y);
            if (!ok)
                r.Refuse("the file ends in its waypoints");
            return p;
        });
    }

    ByteReader in_;
    std::string name_;
};

// Collects the file's bytes with the low byte first, whatever the byte order of the machine:
// 0x1234 goes out as 0x34, 0x12.
class ByteWriter {
public:
    void u8(uint8_t v) { out.push_back(v); }
    void u16(uint16_t v)
    {
        u8(static_cast<uint8_t>(v));
        u8(static_cast<uint8_t>(v >> 8));
    }
    // Keeps the low 16 bits, so a value must lie between -32768 and 32767 to read back the same;
    // 40000 would come back as -25536.
    void i16(int32_t v) { u16(static_cast<uint16_t>(static_cast<int16_t>(v))); }
    // The shift works on the unsigned value, so a negative number splits cleanly into halves: -2
    // is written as FE FF FF FF.
    void i32(int32_t v)
    {
        u16(static_cast<uint16_t>(static_cast<uint32_t>(v)));
        u16(static_cast<uint16_t>(static_cast<uint32_t>(v) >> 16));
    }
    void str(const std::string& s)
    {
        // The length has to fit its single byte; of a 300-character string the first 255 are
        // written.
        const size_t n = std::min<size_t>(s.size(), 255);
        u8(static_cast<uint8_t>(n));
        out.insert(out.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
    }
    void names(const std::vector<std::string>& list)
    {
        // Cut to the limit the reader keeps, so the written count matches the names that follow
        // it.
        const size_t n = std::min(list.size(), kMaxMonsterSounds);
        i16(static_cast<int32_t>(n));
        for (size_t i = 0; i < n; ++i)
            str(list[i]);
    }
    std::vector<uint8_t> out;
};

} // namespace

std::optional<MonsterDef> ReadMonsterFile(std::span<const uint8_t> bytes, std::string_view name)
{
    return MonsterReader(bytes, name).Read();
}

bool operator==(const MonsterDef& a, const MonsterDef& b)
{
    // The tuple holds references, so nothing is copied for the comparison. A field added to
    // MonsterDef must be added here too, or definitions that differ in it compare equal.
    const auto numbers = [](const MonsterDef& d) {
        return std::tie(d.hitPoints, d.attackRate, d.damage, d.experience, d.speed, d.jumpSpeed, d.fleeThreshold,
                        d.sightRange, d.attackRange, d.fleeDistance, d.width, d.height, d.box.left, d.box.lower,
                        d.box.right, d.box.upper, d.blocks, d.extraSounds, d.patternDirection, d.defaultBehaviour,
                        d.startBehaviour);
    };
    return numbers(a) == numbers(b);
}

std::vector<uint8_t> WriteMonsterFile(const MonsterDef& def)
{
    ByteWriter w;
    for (uint8_t b : kMagic)
        w.u8(b);
    for (uint16_t v : {def.hitPoints, def.attackRate, def.damage, def.experience, def.speed, def.jumpSpeed,
                       def.fleeThreshold, def.sightRange, def.attackRange, def.fleeDistance, def.width, def.height})
        w.u16(v);
    for (int32_t edge : {def.box.left, def.box.lower, def.box.right, def.box.upper})
        w.i16(edge);
    for (size_t i = 0; i < kMonsterBlocks; ++i) {
        const MonsterBlock& b = def.blocks[i];
        // The reader drops a set name's extension: a name with a dot of its own gets one to drop,
        // so that it reads back whole.
        w.str(b.sprite.find('.') == std::string::npos ? b.sprite : b.sprite + ".vsp");
        w.names(b.sounds);
        w.u16(b.delay);
        for (const MonsterPoint& p : b.offsets) {
            w.i16(p.x);
            w.i16(p.y);
        }
        // The same condition as in the reader. Waypoints written for another block would be taken
        // for the start of the next one.
        if (i == static_cast<size_t>(MonsterBlockId::Pattern)) {
            const size_t n = std::min(b.waypoints.size(), kMaxWaypoints);
            w.i16(static_cast<int32_t>(n));
            for (size_t k = 0; k < n; ++k) {
                w.i16(b.waypoints[k].x);
                w.i16(b.waypoints[k].y);
            }
        }
    }
    w.names(def.extraSounds);
    w.u8(def.patternDirection);
    w.i32(def.defaultBehaviour);
    w.i32(def.startBehaviour);
    // A member of a local object is not moved on return by itself; without std::move the whole
    // buffer would be copied.
    return std::move(w.out);
}

} // namespace tarvek
