// VSP16 frames through each of their readers: the sprite-set loader, image lists and fonts.
#include "media/Font.h"
#include "media/ImageList.h"
#include "media/SpriteCache.h"
#include "media/Vsp16.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

using namespace tarvek;

// Gives the same bytes to a sprite set, two image lists and a font, then draws from what they
// loaded without checking the outcome.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> bytes(data, data + size);

    Vsp16File setFile(bytes);
    std::array<Image, 16> set;
    LoadFramesInto(setFile, set, 15);

    Vsp16File listFile(bytes);
    TImageList list;
    list.LoadVsp16Spec(listFile, 3);
    TImageList rest;
    // Shares listFile with the first list, so this load starts from the state that one left.
    rest.LoadVsp16Spec(listFile, 1000);
    Image screen;
    CreateImage(screen, 64, 48);
    // The positions run from (-8, 40) to (16, -8), so frames also start beyond the left and top
    // edges.
    for (int i = 0; i < 4; ++i)
        list.DrawFrame(screen, i * 8 - 8, 40 - i * 16, i % 2 == 0);
    rest.PutOverLay(set[0]);

    Vsp16File fontFile(bytes);
    TFont font(96);
    font.LoadVsp16(fontFile);
    font.SetFirstChar(32);
    Image text;
    font.GetString("Fuzz me, 0123!", text, 5, 0x1234);
    DrawText(screen, set, -3, 10, 2, "\x01\x02\x03\x0f", 1);
    return 0;
}
