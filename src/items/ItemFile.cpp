/*
 * Converts between item file bytes and records, and decides which records the game accepts. One
 * table of pointers into a record drives both directions: decoding pulls one tagged value per
 * field and stores it, encoding walks the same table and emits. The game's reading follows
 * decoding with refusal, then mending. A wrong header or a refusal yields no record, while a wrong
 * tag costs one field and damage costs that field and those after it.
 */
#include "items/ItemFile.h"

#include "items/Tagged.h"
#include "platform/Log.h"

#include <algorithm>
#include <variant>

namespace tarvek {

namespace {

// How a value differs between file and record. From "gfx\sword.bmp", BaseName keeps "sword" and
// FileName keeps "sword.bmp". Negated and LessOne are undone on writing; the two cuts are not.
enum class Form { Plain, BaseName, FileName, Negated, LessOne };

// value points into the record given to FieldsOf, so the table must not outlive that record. The
// pointer's type picks the conversion, while tag is what the file must carry; one tag can serve
// several types.
struct Field {
    uint8_t tag;
    Form form;
    std::variant<std::string*, int32_t*, uint8_t*, bool*> value;
    const char* name;
};

// The file's order. Both reading and writing walk this one table, so they cannot drift apart.
std::vector<Field> FieldsOf(TItemRecord& r)
{
    std::vector<Field> f;
    // The order is the format: a value carries a tag but no name, so moving, adding or dropping an
    // entry shifts every later field. The loops count too: 24 held offsets make 48 values, and the
    // whole table comes to 123.
    f.reserve(kItemFileFields);
    auto text = [&](std::string& s, Form form, const char* name) { f.push_back({kTagText, form, &s, name}); };
    auto num = [&](int32_t& v, const char* name, Form form = Form::Plain) { f.push_back({kTagInt, form, &v, name}); };
    text(r.Key, Form::BaseName, "Key");
    num(r.Category, "Category");
    num(r.Id, "Id");
    text(r.Name, Form::Plain, "Name");
    text(r.ExtraString2, Form::Plain, "ExtraString2");
    num(r.BuyPrice, "BuyPrice");
    num(r.SellPrice, "SellPrice");
    text(r.Icon, Form::BaseName, "Icon");
    text(r.ActionSprite, Form::BaseName, "ActionSprite");
    text(r.ExtraString1, Form::BaseName, "ExtraString1");
    text(r.ProjectileSprite, Form::BaseName, "ProjectileSprite");
    text(r.WorldSprite, Form::BaseName, "WorldSprite");
    text(r.Book, Form::BaseName, "Book");
    text(r.UseSound, Form::FileName, "UseSound");
    text(r.FailSound, Form::FileName, "FailSound");
    num(r.FrameMultiplier, "FrameMultiplier");
    num(r.Power, "Power");
    num(r.ExtraInt2, "ExtraInt2");
    num(r.Ammo, "Ammo");
    num(r.ExtraInt1, "ExtraInt1");
    f.push_back({kTagByte, Form::Plain, &r.ExtraByte, "ExtraByte"});
    num(r.DamageRange, "DamageRange");
    num(r.HitLifetime, "HitLifetime");
    f.push_back({kTagFlag, Form::Plain, &r.ExtraFlags[0], "ExtraFlag1"});
    // A flag in the file but an int32 in the record, so the byte's number is kept; a bool field
    // such as NotForSale keeps only whether it was 1.
    f.push_back({kTagFlag, Form::Plain, &r.Cutting, "Cutting"});
    f.push_back({kTagFlag, Form::Plain, &r.ProjectileKind, "ProjectileKind"});
    f.push_back({kTagFlag, Form::Plain, &r.ExtraFlags[1], "ExtraFlag2"});
    f.push_back({kTagFlag, Form::Plain, &r.ExtraFlags[2], "ExtraFlag3"});
    f.push_back({kTagFlag, Form::Plain, &r.NotForSale, "NotForSale"});
    num(r.Defence, "Defence");
    f.push_back({kTagWord, Form::Plain, &r.ProjectileSize.x, "ProjectileSize"});
    f.push_back({kTagWord, Form::Plain, &r.ProjectileSize.y, "ProjectileSize"});
    for (auto& p : r.HeldOffset) {
        num(p.x, "HeldOffset");
        num(p.y, "HeldOffset");
    }
    for (size_t facing = 0; facing < kFacings; ++facing) {
        num(r.HitOffset[facing].x, "HitOffset");
        num(r.HitOffset[facing].y, "HitOffset", facing % 2 == 0 ? Form::Negated : Form::Plain);
    }
    num(r.WorldFrames, "WorldFrames");
    text(r.Text, Form::Plain, "Text");
    text(r.ExtraString3, Form::Plain, "ExtraString3");
    for (auto& b : r.ExtraBytes)
        f.push_back({kTagByte, Form::LessOne, &b, "ExtraBytes"});
    for (auto& s : r.HitSize) {
        num(s.x, "HitSize");
        num(s.y, "HitSize");
    }
    return f;
}

// Negating the smallest int32 would overflow; it stays as it is.
int32_t Negate(int32_t v) { return v == INT32_MIN ? v : -v; }

void Store(const Field& field, const TaggedValue& value)
{
    if (auto* s = std::get_if<std::string*>(&field.value)) {
        **s = field.form == Form::BaseName   ? BaseNameOf(value.text)
              : field.form == Form::FileName ? FileNameOf(value.text)
                                             : value.text;
    } else if (auto* i = std::get_if<int32_t*>(&field.value)) {
        **i = field.form == Form::Negated ? Negate(value.number) : value.number;
    } else if (auto* b = std::get_if<uint8_t*>(&field.value)) {
        // The arithmetic wraps within a byte: with LessOne, 1 is stored as 0 and 0 as 255. Emit
        // adds the 1 back, so both return to their file value.
        const auto byte = static_cast<uint8_t>(value.number);
        **b = field.form == Form::LessOne ? static_cast<uint8_t>(byte - 1) : byte;
    } else if (auto* flag = std::get_if<bool*>(&field.value)) {
        **flag = value.number == 1;
    }
}

bool Emit(const Field& field, TaggedWriter& out)
{
    if (auto* s = std::get_if<std::string*>(&field.value))
        return out.Text(**s);
    if (auto* b = std::get_if<uint8_t*>(&field.value)) {
        const uint8_t byte = field.form == Form::LessOne ? static_cast<uint8_t>(**b + 1) : **b;
        field.tag == kTagFlag ? out.Flag(byte) : out.Byte(byte);
        return true;
    }
    if (auto* flag = std::get_if<bool*>(&field.value)) {
        out.Flag(**flag ? 1 : 0);
        return true;
    }
    const int32_t v = *std::get<int32_t*>(field.value);
    // An int32 field may have a narrower tag: Cutting is written as one byte and ProjectileSize as
    // two words.
    switch (field.tag) {
    case kTagFlag: out.Flag(static_cast<uint8_t>(v)); break;
    case kTagWord: out.Word(static_cast<int16_t>(v)); break;
    default: out.Int(field.form == Form::Negated ? Negate(v) : v); break;
    }
    return true;
}

} // namespace

std::string FileNameOf(std::string_view path)
{
    const size_t cut = path.find_last_of("\\/:");
    return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

std::string BaseNameOf(std::string_view path)
{
    std::string name = FileNameOf(path);
    // The folder is already cut off, so a dot in a folder name is not taken for the extension:
    // "v1.2\sword" gives "sword". The last dot counts, so "a.b.itm" gives "a.b".
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.resize(dot);
    return name;
}

bool DecodeItemFile(std::span<const uint8_t> bytes, TItemRecord& out, ItemFileReport& report)
{
    report = ItemFileReport{};
    // The size test must come first, or the comparison would run past the end of a short file.
    if (bytes.size() < kItemFileMagic.size() ||
        !std::equal(kItemFileMagic.begin(), kItemFileMagic.end(), bytes.begin()))
        return false;
    report.headerOk = true;
    TaggedReader reader(bytes.subspan(kItemFileMagic.size()));
    int number = 0;
    // Fields that are not reached keep what out already holds, so defaults need a freshly made
    // record.
    for (const Field& field : FieldsOf(out)) {
        ++number;
        const TaggedValue value = reader.Next();
        if (value.tag == kTagEnd || value.tag == kTagError) {
            report.damaged = value.tag == kTagError;
            break;
        }
        report.fieldsRead = number;
        // A value with another tag still takes its place in the order and counts as read; its
        // field is left as it was.
        if (value.tag != field.tag) {
            report.notes.push_back("field " + std::to_string(number) + " (" + field.name + ") has tag " +
                                   std::to_string(value.tag) + ", expected " + std::to_string(field.tag));
            continue;
        }
        Store(field, value);
    }
    // Derived after the loop, so it is also set for a file that stopped early.
    out.Casting = !out.ProjectileSprite.empty();
    return true;
}

std::string ItemRefusal(const TItemRecord& record)
{
    if (!IsItemKind(record.Category))
        return "kind " + std::to_string(record.Category) + " is not an item kind (20 to 33)";
    if (record.Id < 1 || record.Id > kLastItemId)
        return "item number " + std::to_string(record.Id) + " is outside 1 to 65535";
    if (record.Key.empty())
        return "no key";
    return {};
}

std::vector<std::string> MendItemRecord(TItemRecord& record)
{
    std::vector<std::string> notes;
    if (record.FrameMultiplier < 1) {
        notes.push_back("frame multiplier " + std::to_string(record.FrameMultiplier) + " counts as 1");
        record.FrameMultiplier = 1;
    }
    auto price = [&](int32_t& value, const char* name) {
        // 70000 becomes 65535 and -5 becomes 0, each with a note; a price in range passes without
        // one.
        const int32_t held = std::clamp(value, 0, 65535);
        if (held != value)
            notes.push_back(std::string(name) + " " + std::to_string(value) + " held to " + std::to_string(held));
        value = held;
    };
    price(record.BuyPrice, "buy price");
    price(record.SellPrice, "sell price");
    return notes;
}

std::optional<TItemRecord> ReadItemFile(std::span<const uint8_t> bytes, std::string_view fileName)
{
    const int nameLength = static_cast<int>(fileName.size());
    TItemRecord record;
    ItemFileReport report;
    if (!DecodeItemFile(bytes, record, report)) {
        LogLine("Error reading from item file %.*s", nameLength, fileName.data());
        return std::nullopt;
    }
    for (const std::string& note : report.notes)
        LogLine("item file %.*s: %s", nameLength, fileName.data(), note.c_str());
    // Damage alone does not refuse the file; the fields read so far decide. One cut short after
    // field 2 still has Id 0 and is refused by the next test.
    if (report.damaged)
        LogLine("item file %.*s: damaged after field %d", nameLength, fileName.data(), report.fieldsRead);
    if (const std::string refusal = ItemRefusal(record); !refusal.empty()) {
        LogLine("item file %.*s refused: %s", nameLength, fileName.data(), refusal.c_str());
        return std::nullopt;
    }
    for (const std::string& note : MendItemRecord(record))
        LogLine("item file %.*s: %s", nameLength, fileName.data(), note.c_str());
    record.Count = 0;
    return record;
}

bool WriteItemFile(const TItemRecord& record, std::vector<uint8_t>& out, std::string& error)
{
    // FieldsOf needs pointers it could write through, so the const record is copied first.
    TItemRecord copy = record;
    TaggedWriter writer;
    writer.Raw(std::span(reinterpret_cast<const uint8_t*>(kItemFileMagic.data()), kItemFileMagic.size()));
    for (const Field& field : FieldsOf(copy))
        if (!Emit(field, writer)) {
            error = std::string(field.name) + " is longer than 255 characters";
            return false;
        }
    // Assigned only once every field is written, so after a failure out still holds what it held
    // before.
    out = writer.Bytes();
    return true;
}

} // namespace tarvek
