/*
 * Takes a monster the whole way from a definition to a live object in the world. Install writes
 * the definition and a list to disk and loads the list; Place then makes a monster from that
 * entry, so Install has to come first. The hooks set in SetUp record their calls in the vectors
 * that the tests read.
 */
#pragma once
// The hero's small map with monster files in its data folder: sprite sets for every behaviour,
// a "fields.mst" list, and recorded money drops, talk lines and prompts.

#include "actors/HeroFixture.h"
#include "actors/monsters/MakeMonster.h"
#include "actors/monsters/MonsterHooks.h"
#include "actors/monsters/TMonstList.h"
#include "actors/monsters/behaviours/tMonsterAction.h"
#include "platform/Random.h"

#include <string>
#include <vector>

namespace tarvek {

namespace monstertest {

// What one money request asked for; its position is not recorded.
struct Drop {
    std::string set;
    int32_t worth;
};

class MonsterFixture : public herotest::HeroFixture {
protected:
    void SetUp() override
    {
        HeroFixture::SetUp();
        fs::create_directories(dir_ / "Monsters");
        for (const char* set : {"slime-walk", "slime-jump", "slime-hit", "slime-die", "slime-run", "slime-path",
                                "slime-wait"})
            WriteSet(set, 16, 0x3000);
        // Saved before the change, because the new hooks capture this fixture and must not remain
        // once it is gone.
        savedMonsterHooks_ = gMonsterHooks();
        gMonsterHooks().makeMoney = [this](int32_t, int32_t, std::string_view set, int32_t worth) {
            drops.push_back({std::string(set), worth});
            // An empty pointer means that the request is recorded but no money object is made.
            return std::unique_ptr<tobj>{};
        };
        gMonsterHooks().talkLine = [this](std::string_view, int32_t line) -> std::optional<std::string> {
            talkLines.push_back(line);
            // The spaces at both ends let a test see that the line is trimmed before it is shown.
            return std::string("  hello  ");
        };
        gHeroHooks().showDialogue = [this](std::string_view text) { shown.emplace_back(text); };
        // A fixed seed makes the random choices the same in each run.
        SeedRandom(7);
    }

    void TearDown() override
    {
        // The list is global, so its entries would otherwise carry over into the next test.
        gMonstList().resetlist();
        gMonsterHooks() = savedMonsterHooks_;
        HeroFixture::TearDown();
    }

    static MonsterDef Slime()
    {
        MonsterDef d;
        d.hitPoints = 30;
        d.attackRate = 4;
        d.damage = 3;
        d.experience = 12;
        d.speed = 2;
        d.jumpSpeed = 4;
        d.fleeThreshold = 3;
        d.sightRange = 160;
        d.attackRange = 24;
        d.fleeDistance = 90;
        d.width = 28;
        d.height = 30;
        d.box = TBox{-12, 14, 12, 2};
        // The order has to match the block ids, because the names are assigned by index.
        const char* sets[] = {"slime-walk", "slime-jump", "slime-hit", "slime-die", "slime-run", "slime-path",
                              "slime-wait"};
        for (size_t i = 0; i < kMonsterBlocks; ++i)
            d.blocks[i].sprite = sets[i];
        // Offsets from the monster's starting place: a square with sides of 64 pixels that closes
        // at the start.
        d.block(MonsterBlockId::Pattern).waypoints = {{64, 0}, {64, 64}, {0, 64}, {0, 0}};
        d.defaultBehaviour = 0;
        d.startBehaviour = 0;
        return d;
    }

    // Writes the monster file and a list naming it, and loads the list.
    void Install(const MonsterDef& def, const std::string& name = "slime")
    {
        const auto bytes = WriteMonsterFile(def);
        // The temporary stream closes at the end of its statement, so the bytes are on disk before
        // the list is loaded.
        std::ofstream(dir_ / "Monsters" / (name + ".monster"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        std::ofstream(dir_ / "Monsters" / "fields.mst") << name << ".monster\n";
        // A failed assertion here leaves only Install; the calling test goes on.
        ASSERT_TRUE(LoadMonsterList("fields"));
    }

    // Overwrites the name and position in info; the other fields reach the monster as given. The
    // world owns the monster, so the returned reference is good only until the world frees it.
    tMonster& Place(int32_t px, int32_t py, tMonsterInfo info = {}, std::string_view death = "",
                    const std::string& name = "slime")
    {
        info.name = name;
        info.x = px;
        info.y = py;
        auto made = MakeMonster(info, death);
        EXPECT_TRUE(made);
        tMonster* m = made.get();
        world->Objects.Add(std::move(made));
        return *m;
    }

    static std::string Running(const tMonster& m) { return m.Running() ? m.Running()->What() : "none"; }

    std::vector<Drop> drops;
    std::vector<int32_t> talkLines;
    std::vector<std::string> shown;
    MonsterHooks savedMonsterHooks_;
};

} // namespace monstertest

} // namespace tarvek
