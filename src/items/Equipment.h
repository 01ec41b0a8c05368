#pragma once
// The hero's equipment block: what each slot holds and what the worn pieces add. Plain values
// only, so a saved game writes and reads it field by field and the screens show it as it is.

#include <cstdint>
#include <string>

namespace tarvek {

struct TEquipment {
    // Item number in each slot; 0 is an empty slot.
    uint16_t ArmorSlot = 0;
    uint16_t SwordSlot = 0;
    uint16_t ShieldSlot = 0;
    uint16_t HelmetSlot = 0;
    uint16_t ToolSlot = 0; // tools, magic and tool-slot items share it
    uint16_t ItemSlot = 0; // the usable item ready for its one use; cleared when used
    // What each worn piece adds to the hero's DefenceBonus now.
    int32_t ArmorDefence = 0;
    int32_t ShieldDefence = 0;
    int32_t HelmetDefence = 0;
    // The Key of the item in each slot (kept after the slot empties; read only with a number).
    std::string ArmorName;
    std::string SwordName;
    std::string ShieldName;
    std::string HelmetName;
    std::string ToolName;
    std::string ItemName;
    // The item the player chose last, whatever choosing it did (the doors that open with a
    // chosen item read it). Run-time only: a save need not keep it.
    uint16_t Chosen = 0;
};

} // namespace tarvek
