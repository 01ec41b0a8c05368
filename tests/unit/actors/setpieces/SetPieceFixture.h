#pragma once
// The puzzles' test world with a "Bossroom" and a boss room of its own in the level archive, the
// machine's and the boss's sprite sets, and a cutter monster in the monster list.

#include "scenery/SceneryFixture.h"

#include "actors/monsters/MonsterFile.h"
#include "actors/monsters/TMonstList.h"
#include "platform/Random.h"

#include <fstream>

namespace tarvek {

namespace setpiecetest {

using namespace scenerytest;

class SetPieceFixture : public SceneryFixture {
protected:
    void SetUp() override
    {
        SceneryFixture::SetUp();
        WriteSet("Machine", 10, 0x4000, 256, 176);
        WriteSet("MachineFlash", 4, 0x4100, 256, 176);
        WriteSet("MachineDoor01", 1, 0x4200, 32, 64);
        WriteSet("MachineDoor02", 1, 0x4300, 32, 64);
        WriteSet("MachineHead", 1, 0x4400, 200, 150);
        WriteSet("MachineHit", 1, 0x4500, 256, 176);
        WriteSet("Monk01-walk", 16, 0x4600, 28, 60);
        WriteSet("Monk02-walk", 16, 0x4700, 28, 60);
        WriteSet("cutter", 16, 0x4800, 24, 24);
        for (const char* set : {"vacFire", "vacvanish", "vacAttack", "vachurt"})
            WriteSet(set, 28, 0x4900, 64, 96);
        WriteSet("vacbolt", 7, 0x4a00, 64, 96);
        WriteSet("lightning01", 16, 0x4b00, 32, 32);
        WriteSet("fireball01", 11, 0x4c00, 32, 32);
        WriteSet("apheachain01", 4, 0x4d00, 64, 96);
        WriteSet("bossbg01", 1, 0x4e00, 640, 480);
        WriteSet("zor", 26, 0x4f00, 32, 48);
        WriteSet("vortex01", 24, 0x5000, 160, 160);

        // The rooms the set pieces load: the machine's flash goes to "Bossroom", whose map has
        // another name, and the boss reloads the room it is in.
        members_["Bossroom.lvl"] = Text("map = \"holyroom\"\r\ntileset = \"holy\"\r\nif(vacalive = 1)\r\n"
                                        "escaped = true\r\nendif\r\n");
        InstallLevelArchive();
        MakeMap(30, 20);

        fs::create_directories(dir_ / "Monsters");
        MonsterDef cutter;
        cutter.hitPoints = 10;
        cutter.width = 24;
        cutter.height = 24;
        cutter.box = TBox{-10, 10, 10, 0};
        cutter.speed = 1;
        for (size_t i = 0; i < kMonsterBlocks; ++i)
            cutter.blocks[i].sprite = "cutter";
        const auto bytes = WriteMonsterFile(cutter);
        std::ofstream(dir_ / "Monsters" / "cutterwander.monster", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        std::ofstream(dir_ / "Monsters" / "machine.mst") << "cutterwander.monster\n";
        ASSERT_TRUE(LoadMonsterList("machine"));
        SeedRandom(11);
    }

    void TearDown() override
    {
        gMonstList().resetlist();
        SceneryFixture::TearDown();
    }
};

} // namespace setpiecetest

} // namespace tarvek
