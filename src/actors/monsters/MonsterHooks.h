#pragma once
// What monsters ask of the modules above them. Each entry may be left empty; the monster then
// logs (--log) what it would have done and goes on. Tests put fakes here.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tarvek {

class tobj;
class tMonster;

struct MonsterHooks {
    // The money a dying monster leaves: a general item of the named set ("$01".."$03"), kind 17,
    // worth the amount. The monster adds it to the world's object list.
    std::function<std::unique_ptr<tobj>(int32_t x, int32_t y, std::string_view set, int32_t worth)> makeMoney;
    // Line n (0-based) of a talk file, or nothing when the file or the line is missing.
    std::function<std::optional<std::string>(std::string_view talkFile, int32_t line)> talkLine;
    // The candle seller's yes/no prompt after its talk.
    std::function<void(tMonster& seller)> openCandlePrompt;
};

MonsterHooks& gMonsterHooks();

} // namespace tarvek
