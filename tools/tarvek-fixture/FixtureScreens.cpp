/*
 * Puts together three screen scripts as plain text and hands them over as archive members, along
 * with two warp fields for the armoury's level and the pictures behind the frames and buttons.
 * Small helpers each return one block or a few key lines; the screen functions open a section with
 * Head, string the blocks together and close the section themselves. Blocks refer to each other
 * and to pictures by name alone, so a renamed one has to change wherever it is mentioned.
 */
#include "FixtureScreens.h"

#include "FixtureWorld.h"
#include "Vsp16Writer.h"

#include <initializer_list>
#include <span>
#include <utility>

namespace tarvek {

namespace {

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Paints everything in the border colour, then the inside over it. FillRect leaves out its right
// and bottom ends, so the border is two pixels wide on all sides: a 40 x 40 frame is filled from 2
// to 37.
Vsp16Frame Framed(int width, int height, uint16_t fill, uint16_t border)
{
    Vsp16Frame f = SolidFrame(width, height, border);
    FillRect(f, 2, 2, width - 2, height - 2, fill);
    return f;
}

// The panels slide in from the right, all at the same pace.
constexpr const char* kSlide = "ONSTART=OS_SCROLLLEFT\nDELTA=80\n";
constexpr int kFrameX = 250, kFrameY = 32;

// The extra lines go between NAME and LEFT as they are, so they must end in a line break or LEFT
// runs into them.
std::string Box(const std::string& name, int left, int top, const std::string& extra, bool shown, bool slides = true)
{
    return "[TEXTBOX]\nNAME=" + name + "\n" + extra + "LEFT=" + std::to_string(left) + "\nTOP=" + std::to_string(top) +
           "\n" + (slides ? kSlide : "ONSTART=OS_BLIT\n") + "ENABLED=" + (shown ? "TRUE" : "FALSE") + "\n[END]\n";
}

std::string Text(const std::string& text, int chars)
{
    return "FONT=GAMEFONT\nTEXTON=TRUE\nTEXT=\"" + text + "\"\nNCHARS=" + std::to_string(chars) + "\n";
}

// Starts disabled, because the frames of one screen share the same spot and would cover each
// other.
std::string Frame(const std::string& name, const std::string& picture)
{
    return Box(name, kFrameX, kFrameY, "FRAMEVSP=\"ART16\\" + picture + ".VSP\"\nTEXTON=FALSE\n", false);
}

// SLIDEVSP and CLICKVSP share one picture, so each name needs a second file ending in OVER: FXSIDE
// asks for FXSIDE.VSP and FXSIDEOVER.VSP.
std::string Button(const std::string& name, const std::string& picture, const std::string& extra = {})
{
    return "[BUTTON]\nNAME=" + name + "\nBEFORECLICKVSP=\"ART16\\" + picture + ".VSP\"\nSLIDEVSP=\"ART16\\" + picture +
           "OVER.VSP\"\nCLICKVSP=\"ART16\\" + picture + "OVER.VSP\"\n" + extra + "ENABLED=TRUE\n[END]\n";
}

// Cells are 46 pixels apart. Four columns from x = 260 end at 444, clear of the second list at x =
// 450; a fifth would run into it. The key numbers are Windows virtual-key codes: 37 to 40 are the
// arrows, 13 is Enter and 8 Backspace.
std::string Icons(const std::string& name, int left, int top, int columns, const std::string& extra = {})
{
    return "[BUTTONLIST]\nNAME=" + name + "\nNCOLUMN=" + std::to_string(columns) +
           "\nDX=46\nDY=46\nSELECTON=FALSE\nHIGHLIGHT=\"ART16\\FXHIGHLIGHT.VSP\"\nSPECIALIMAGE=\"ART16\\FXWORN.VSP\"\n"
           "LEFTKEY=37\nRIGHTKEY=39\nUPKEY=38\nDOWNKEY=40\nSELECTKEY=13\nENDKEY=8\n" +
           extra + "LEFT=" + std::to_string(left) + "\nTOP=" + std::to_string(top) + "\n" + kSlide + "ENABLED=FALSE\n[END]\n";
}

// The buttons nest inside the list's block, so its [END] comes after theirs. With 44 pixels a row
// and buttons 36 high, six of them run from y = 40 to 296.
std::string Side(std::initializer_list<const char*> names)
{
    std::string s = "[BUTTONLIST]\nNAME=SIDEBUTTONS\nNCOLUMN=1\nDY=44\nUPKEY=38\nDOWNKEY=40\nSELECTKEY=13\nENDKEY=8\n"
                    "LEFT=30\nTOP=40\nONSTART=OS_BLIT\nENABLED=TRUE\n";
    for (const char* name : names)
        s += Button(name, "FXSIDE");
    return s + "[END]\n";
}

// Leaves the section open: the caller adds its blocks, then DEFAULTACTIVE and the last [END].
std::string Head(const char* section)
{
    return std::string("; the fixture's ") + section + " screen\n[" + section +
           "]\nGAMEFONT=MAKEFONTVSP(\"ART16\\GAMEFONT.VSP\",0,256)\nCURSORVSP=\"ART16\\HELPCURSOR.VSP\"\n"
           "CURSORTRANSPARENCY=TRUE\nEXITKEY=27\nCONSTANTSTATE=TRUE\n";
}

std::string Message() { return Box("TEXTMESSAGE", 30, 400, "FRAMEVSP=\"ART16\\FXLINE.VSP\"\n" + Text(" ", 40), true, false); }

std::string Switch(const std::string& name, int top, const char* on, const char* off)
{
    return "[BUTTONLIST]\nNAME=" + name + "\nNCOLUMN=2\nDX=120\nSELECTON=TRUE\nLEFTKEY=37\nRIGHTKEY=39\nSELECTKEY=13\n"
           "ENDKEY=8\nLEFT=" + std::to_string(kFrameX + 20) + "\nTOP=" + std::to_string(top) + "\n" + kSlide +
           "ENABLED=FALSE\n" + Button(on, "FXSIDE") + Button(off, "FXSIDE") + "[END]\n";
}

std::string InventoryScript()
{
    std::string s = Head("INVENTORY");
    s += "MAIN_MESSAGE=\"MAIN\"\nITEM_MESSAGE=\"ITEMS\"\nMAGIC_MESSAGE=\"MAGIC\"\nWEAPON_MESSAGE=\"WEAPONS\"\n"
         "STATUS_MESSAGE=\"STATUS\"\nOPTION_MESSAGE=\"OPTIONS\"\n";
    s += Side({"ITEMBUTTON", "MAGICBUTTON", "WEAPONBUTTON", "STATUSBUTTON", "OPTIONBUTTON", "EXITBUTTON"});
    s += Message();
    // The two flow events point at each other, so the choice can pass from the items to the tools
    // and back; renaming one list means changing the other's event as well.
    s += Frame("ITEMFRAME", "FXFRAME") + Icons("ITEMICONS", kFrameX + 10, kFrameY + 10, 4, "ADDFLOWEVENT(2,\"TOOLICONS\")\n") +
         Icons("TOOLICONS", kFrameX + 200, kFrameY + 10, 2, "ADDFLOWEVENT(1,\"ITEMICONS\")\n");
    s += Frame("MAGICFRAME", "FXFRAME") + Box("NOSHARE", kFrameX + 10, kFrameY + 300, Text("ALT CASTS", 10), false) +
         Icons("MAGICICONS", kFrameX + 10, kFrameY + 10, 6);
    s += Frame("WEAPONFRAME", "FXFRAME") +
         Icons("WEAPONICONS", kFrameX + 10, kFrameY + 10, 4, "ADDFLOWEVENT(2,\"EQUIPEDICONS\")\n") +
         Icons("EQUIPEDICONS", kFrameX + 200, kFrameY + 10, 2, "ADDFLOWEVENT(1,\"WEAPONICONS\")\n");
    s += Frame("STATUSFRAME", "FXFRAME");
    // Seven rows 24 pixels apart start at y = 42 to 186, above EQUIPEDLIST at y = 222. An eighth
    // name would start at 210 and have only 12 pixels left.
    int row = 0;
    for (const char* name : {"LEVEL", "HP", "MP", "EXPERIENCE", "NEXPERIENCE", "STRENGTH", "DEFENSE"})
        s += Box(name, kFrameX + 10, kFrameY + 10 + 24 * row++, Text(" ", 12) + "PARAMETER=\"\"\n", false);
    s += Icons("EQUIPEDLIST", kFrameX + 10, kFrameY + 190, 6);
    s += "[BUTTONLIST]\nNAME=NULLLIST\nNCOLUMN=1\nENDKEY=8\nLEFT=250\nTOP=32\n" + std::string(kSlide) + "ENABLED=FALSE\n[END]\n";
    int piece = 0;
    for (const char* name : {"SWORD", "ARMOR", "SHIELD", "HELMET"})
        s += Box(name, kFrameX + 10 + 90 * piece++, kFrameY + 250, Text(" ", 4) + "PARAMETER=\"+\"\nXOFFSET=44\n", false);
    s += Frame("OPTIONFRAME", "FXFRAME") + Switch("OPTIONMUSIC", kFrameY + 20, "MUSICON", "MUSICOFF") +
         Switch("OPTIONWAVE", kFrameY + 80, "WAVEON", "WAVEOFF");
    s += Box("OPTIONTEXT", kFrameX + 10, kFrameY + 150, Text("OPTIONS", 10), false) +
         Box("CONTROLCONFIG", kFrameX + 10, kFrameY + 180, Text("KEYS", 10), false) +
         Box("SAVEBUTTON", kFrameX + 10, kFrameY + 210, Text("SAVE", 10), false);
    return s + "DEFAULTACTIVE=\"SIDEBUTTONS\"\n[END]\n";
}

// Reuses the inventory's section, frame and list names, but keeps just the item part and a single
// side button.
std::string BellScript()
{
    std::string s = Head("INVENTORY");
    s += "MAIN_MESSAGE=\"BELL\"\nITEM_MESSAGE=\"OFFER\"\n" + Side({"EXITBUTTON"}) + Message();
    s += Frame("ITEMFRAME", "FXFRAME") + Icons("ITEMICONS", kFrameX + 10, kFrameY + 10, 4, "ADDFLOWEVENT(2,\"TOOLICONS\")\n") +
         Icons("TOOLICONS", kFrameX + 200, kFrameY + 10, 2, "ADDFLOWEVENT(1,\"ITEMICONS\")\n");
    return s + "DEFAULTACTIVE=\"SIDEBUTTONS\"\n[END]\n";
}

std::string ShopScript()
{
    std::string s = Head("BUYSELL");
    s += "MAIN_MESSAGE=\"SHOP\"\nBUY_MESSAGE=\"BUYING\"\nSELL_MESSAGE=\"SELLING\"\n" + Side({"BUY", "SELL"}) + Message();
    s += Box("PRICE", 30, 200, Text(" ", 12) + "PARAMETER=\"PRICE\"\n", true, false);
    s += Box("PLAYERMONEY", 30, 230, Text(" ", 12) + "PARAMETER=\"GOLD\"\n", true, false);
    s += Frame("BUYFRAME", "FXFRAME") + Icons("BUYICONS", kFrameX + 10, kFrameY + 10, 6);
    s += Frame("SELLFRAME", "FXFRAME") + Icons("SELLICONS", kFrameX + 10, kFrameY + 10, 6);
    // A question is a framed box 100 pixels below the goods' frame; its answers sit another 100
    // pixels lower, at (270, 232), and so land inside the box.
    auto ask = [](const char* name, const char* text) {
        return Box(name, kFrameX, kFrameY + 100, "FRAMEVSP=\"ART16\\FXFRAME.VSP\"\n" + Text(text, 20), false);
    };
    auto yesNo = [](const char* name, const char* yes, const char* no) {
        return std::string("[BUTTONLIST]\nNAME=") + name + "\nNCOLUMN=2\nDX=120\nLEFTKEY=37\nRIGHTKEY=39\nSELECTKEY=13\nLEFT=" +
               std::to_string(kFrameX + 20) + "\nTOP=" + std::to_string(kFrameY + 200) + "\n" + kSlide + "ENABLED=FALSE\n" +
               Button(yes, "FXSIDE") + Button(no, "FXSIDE") + "[END]\n";
    };
    s += ask("BUYCONFIRMFRAME", "BUY?") + yesNo("BUYYESNOBUTTONS", "BUYYESBUTTON", "BUYNOBUTTON");
    s += ask("SELLCONFIRMFRAME", "SELL?") + yesNo("SELLYESNOBUTTONS", "SELLYESBUTTON", "SELLNOBUTTON");
    s += ask("NOTENOUGHMONEY", "NOT ENOUGH");
    // Written out by hand because Button always enables what it makes, while this one starts
    // disabled. It also stands outside a list, so it brings its own place and key.
    s += "[BUTTON]\nNAME=OKBUTTON\nBEFORECLICKVSP=\"ART16\\FXSIDE.VSP\"\nSLIDEVSP=\"ART16\\FXSIDEOVER.VSP\"\n"
         "CLICKVSP=\"ART16\\FXSIDEOVER.VSP\"\nSELECTKEY=13\nLEFT=" +
         std::to_string(kFrameX + 20) + "\nTOP=" + std::to_string(kFrameY + 200) + "\n" + kSlide + "ENABLED=FALSE\n[END]\n";
    return s + "DEFAULTACTIVE=\"SIDEBUTTONS\"\n[END]\n";
}

} // namespace

bool AddFixtureScreens(const std::filesystem::path& out, std::vector<StuffEntry>& levels, std::vector<StuffEntry>& gui,
                       std::string& error)
{
    gui.push_back({"Inventory.txt", Bytes(InventoryScript())});
    gui.push_back({"BellInv.txt", Bytes(BellScript())});
    gui.push_back({"buysell.txt", Bytes(ShopScript())});
    using namespace fixture;
    // The armoury's script has to be in levels already; otherwise nothing is appended and no error
    // is set. The lines are added as they are, so the script must end in a line break.
    for (StuffEntry& member : levels)
        if (member.name == "armoury.lvl") {
            const std::string shop = "createwarp(readlevel, , " + std::to_string(kShopLeft) + ", " + std::to_string(kShopTop) +
                                     ", " + std::to_string(kShopRight) + ", " + std::to_string(kShopBottom) +
                                     ", 0, 0, armouryshop)\r\n";
            const std::string bell = "createwarp(readlevel, , " + std::to_string(kBellLeft) + ", " + std::to_string(kShopTop) +
                                     ", " + std::to_string(kBellRight) + ", " + std::to_string(kShopBottom) +
                                     ", 0, 0, armourybell)\r\n";
            member.bytes.insert(member.bytes.end(), shop.begin(), shop.end());
            member.bytes.insert(member.bytes.end(), bell.begin(), bell.end());
        }
    // Added after the loop, because push_back may move the vector's elements and leave the loop's
    // iterator and member dangling. The gift stands before executebuysell so that the gold is
    // there when the shop opens.
    levels.push_back({"armouryshop.readlevel", Bytes("givecash(" + std::to_string(kShopGift) + ")\r\nexecutebuysell\r\n")});
    levels.push_back({"armourybell.readlevel", Bytes("createobj(bellinv)\r\n")});
    const uint16_t white = Pack565(250, 250, 250);
    const std::pair<const char*, Vsp16Frame> pictures[] = {
        {"fxframe", Framed(370, 330, Pack565(30, 40, 80), white)},
        {"fxline", Framed(580, 40, Pack565(60, 30, 30), white)},
        {"fxside", Framed(180, 36, Pack565(40, 80, 40), white)},
        {"fxsideover", Framed(180, 36, Pack565(80, 160, 80), white)},
        {"fxhighlight", Framed(40, 40, 0, Pack565(250, 220, 0))},
        {"fxworn", Framed(12, 12, Pack565(250, 0, 0), white)},
    };
    // Stops at the first picture that fails; the members added above stay in their lists. The file
    // names match those in the scripts except for case.
    for (const auto& [name, frame] : pictures)
        if (!WriteVsp16(out / "Art16" / (std::string(name) + ".vsp"), std::span<const Vsp16Frame>(&frame, 1), error))
            return false;
    return true;
}

} // namespace tarvek
