#pragma once

#include "items/ItemRecord.h"
#include "media/Image.h"
#include "world/tobj.h"

#include <array>
#include <cstdint>
#include <memory>

namespace tarvek {

// An equipped item's data: the record (shared with the inventory entry), the projectile it fired
// last and, for a casting item, its projectile frames.
class tProp : public tobj {
public:
    explicit tProp(std::shared_ptr<TItemRecord> record);
    ~tProp() override;

    std::shared_ptr<TItemRecord> Item;
    tobj* LastProjectile = nullptr;
    std::array<Image, 16> Frames;
    int32_t FrameCount = 0;
};

} // namespace tarvek
