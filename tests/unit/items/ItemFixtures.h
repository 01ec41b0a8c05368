#pragma once
// Item files for the tests, written value by value so a test can break any of them.

#include "items/ItemFile.h"
#include "items/Tagged.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace tarvek {

namespace itemfixtures {

inline std::vector<uint8_t> Magic()
{
    return {kItemFileMagic.begin(), kItemFileMagic.end()};
}

// Every one of the 123 fields, in the order the game reads them, each holding a value that
// tells which field it came from. skipAfter stops the file after that many fields; edit may
// replace field n's writing (n from 1).
inline std::vector<uint8_t> EveryFieldFile(int stopAfter = kItemFileFields,
                                           const std::function<bool(int, TaggedWriter&)>& edit = {})
{
    TaggedWriter w;
    w.Raw(Magic());
    int n = 0;
    auto field = [&](const std::function<void()>& write) {
        ++n;
        if (n > stopAfter)
            return;
        if (edit && edit(n, w))
            return;
        write();
    };
    auto text = [&](const char* s) { field([&] { w.Text(s); }); };
    auto num = [&](int32_t v) { field([&] { w.Int(v); }); };
    auto byte = [&](uint8_t v) { field([&] { w.Byte(v); }); };
    auto flag = [&](uint8_t v) { field([&] { w.Flag(v); }); };
    auto word = [&](int16_t v) { field([&] { w.Word(v); }); };
    text("Items\\Sword.itm");
    num(28);
    num(101);
    text("Sword");
    text("spare two");
    num(120);
    num(60);
    text("art16\\swordicon.VSP");
    text("swing.vsp");
    text("x:extra1.vsp");
    text("bolt.vsp");
    text("swordworld");
    text("tome.vsp");
    text("C:\\snd\\swing.wav");
    text("pick.wav");
    num(3);
    num(5);
    num(18);
    num(19);
    num(20);
    byte(21);
    num(22);
    num(23);
    flag(1);
    flag(1);
    flag(2);
    flag(0);
    flag(1);
    flag(1);
    num(30);
    word(31);
    word(-32);
    for (int32_t i = 0; i < 24; ++i) {
        num(100 + i);
        num(200 + i);
    }
    for (int32_t f = 0; f < 4; ++f) {
        num(300 + f);
        num(10 + f);
    }
    num(89);
    text("a note");
    text("spare three");
    for (uint8_t i = 0; i < 24; ++i)
        byte(i);
    for (int32_t f = 0; f < 4; ++f) {
        num(400 + f);
        num(500 + f);
    }
    return w.Bytes();
}

// A small good item.
inline TItemRecord Item(const std::string& key, int32_t id, int32_t category = kItemQuest)
{
    TItemRecord r;
    r.Key = key;
    r.Name = key;
    r.Id = id;
    r.Category = category;
    return r;
}

inline std::vector<uint8_t> FileOf(const TItemRecord& record)
{
    std::vector<uint8_t> bytes;
    std::string error;
    WriteItemFile(record, bytes, error);
    return bytes;
}

inline std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

} // namespace itemfixtures

} // namespace tarvek
