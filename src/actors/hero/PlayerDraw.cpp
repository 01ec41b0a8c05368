// The hero on screen: held frame, lift and cut animations, body, heal sparkle, the water tint;
// and the status bar with the game-over picture.

#include "actors/hero/Player.h"

#include "actors/hero/HeroActions.h"
#include "actors/hero/HeroInternal.h"
#include "actors/WorldAccess.h"
#include "levels/Session.h"
#include "levels/World.h"
#include "media/Display.h"
#include "media/Font.h"
#include "media/Input.h"
#include "media/Music.h"
#include "media/Resources.h"
#include "platform/KeyCodes.h"
#include "world/View.h"

#include <string>

namespace tarvek {

namespace {

// The tile of a cut or lift animation: entry (1 + step) of the tile's cut list, or the tile
// itself when the list is shorter.
int32_t AnimationTile(int32_t tile, int32_t entry)
{
    // An unknown tile gives -1. The entry must lie within both the list's real size and CutCount,
    // so a count larger than the list cannot read past its end.
    const TTile* t = TileRecord(tile);
    if (!t)
        return -1;
    if (entry >= 0 && entry < static_cast<int32_t>(t->CutList.size()) && entry < t->CutCount)
        return t->CutList[static_cast<size_t>(entry)];
    return tile;
}

// Draws nothing when the tile has no record or its picture is not loaded, so callers can pass on a
// failed lookup.
void DrawTileCentred(int32_t tile, int32_t sx, int32_t sy)
{
    const TTile* t = TileRecord(tile);
    if (t && t->Loaded)
        Blit(ScreenImage(), sx, sy, t->Picture, true, BlitKeyed);
}

} // namespace

// The order of the calls is the layering: later pictures cover earlier ones. The lift animation
// also advances here, so its pace follows the number of draws.
void tPlayer::draw()
{
    Image& screen = ScreenImage();
    const int32_t sx = x - gView.x, sy = y - gView.y;
    const bool swinging = action && (action == AttackAction || action == DoItAction || action == ToolAction);
    // HeldOffsetY is subtracted, so a positive value raises the held picture, unlike the body's
    // offset.
    auto drawHeld = [&] { Blit(screen, sx + HeldOffsetX, sy - HeldOffsetY, HeldFrame, false, BlitKeyed); };
    // For every facing but down the swung item lies behind the body. Carrying is left out because
    // the last step draws the held picture then, and it would appear twice.
    if (Facing != 0 && swinging && !Carrying)
        drawHeld();
    // LiftFrame runs from 4 to 19, so entries 2, 3, 4 and 5 show for four draws each. The next
    // draw ends the animation and rewinds the counter.
    if (LiftAnimating && LiftFrame < 20) {
        DrawTileCentred(AnimationTile(LiftTile, 1 + LiftFrame / 4), LiftAnimX - gView.x, LiftAnimY - gView.y);
        ++LiftFrame;
    } else {
        LiftAnimating = false;
        LiftFrame = 4;
    }
    // Counter values 0 to 3 give entry 1, 4 to 7 entry 2. Unlike the lift, which stays at its map
    // position, the cut pictures move with the hero.
    const int32_t cutStep = action ? action->Counter() / 4 : 0;
    if (CutAnimA && action)
        DrawTileCentred(AnimationTile(action->FirstCutTile(), 1 + cutStep), sx + CutOffsetX, sy + CutOffsetY);
    if (CutAnimB && action)
        DrawTileCentred(AnimationTile(action->SecondCutTile(), 1 + cutStep), sx + CutOffsetX, sy + CutOffsetY);
    Blit(screen, sx + FrameOffsetX, sy + FrameOffsetY, BodyFrame, true, BlitKeyed);
    // The frame number rises as the timer falls: with HealFrames at 10, a timer of 10 shows frame
    // 0 and a timer of 1 shows frame 9.
    if (HealTimer > 0)
        Blit(screen, sx, sy, HealSet.Frame(HealFrames - HealTimer), true, BlitKeyed);
    const TTile* under = TileRecordAt(x + width / 2, y + height / 2);
    if (under && under->GroundKind == kGroundWater && !FrameCopy.empty()) {
        const int32_t w = FrameCopy.width, h = FrameCopy.height;
        // FrameCopy only supplies the size. For a frame 96 high the tint runs from 7 pixels above
        // sy to 48 below, or 68 when carrying. A carried object is drawn afterwards and stays
        // untinted.
        Tint(screen, sx - w / 2, sy - h / 2 + 41, sx + w / 2, sy + h / 2 + (Carrying ? 20 : 0), 56, 94, 86);
    }
    if ((Facing == 0 && swinging) || Carrying)
        drawHeld();
}

// Positions are fixed on the screen and ignore the camera. The game-over picture comes last so
// that it covers the bar.
void tPlayer::DrawStatus()
{
    Image& screen = ScreenImage();
    Blit(screen, 10, 10, HitPointIcon.Frame(0), false, BlitKeyed);
    DrawText(screen, gRes.gameFont, 70, 8, 1, std::to_string(HitPoints) + "/" + std::to_string(MaxHitPoints), BlitKeyed);
    DrawText(screen, gRes.gameFont, 70, 31, 1, std::to_string(MagicPoints) + "/" + std::to_string(MaxMagicPoints),
             BlitKeyed);
    Blit(screen, 500, 10, GoldIcon.Frame(0), false, BlitKeyed);
    DrawText(screen, gRes.gameFont, 580, 10, 1, std::to_string(Gold), BlitKeyed);
    if (ToolShown) {
        Blit(screen, 10, 68, ToolBox.Frame(0), false, BlitKeyed);
        Blit(screen, 11, 70, ToolIcon, false, BlitKeyed);
        // The box can be shown without a selected tool; the cost then reads 0.
        DrawText(screen, gRes.gameFont, 70, 71, 1, "Cost: " + std::to_string(SelectedTool ? SelectedTool->Ammo : 0),
                 BlitKeyed);
    }
    if (MessageShown) {
        Blit(screen, 155, 18, MessageBox.Frame(0), false, BlitKeyed);
        DrawText(screen, gRes.displayFont, 156, 27, 1, MessageText, BlitKeyed);
    }
    if (gSession.heroDead)
        GameOver();
}

// Runs on each status draw while the hero is dead, and keeps its progress in gameOver_ and
// gameOverReleaseSeen_ between draws.
void tPlayer::GameOver()
{
    // Loaded once for the whole time the hero lies dead.
    if (!gameOver_)
        gameOver_ = std::make_unique<SpriteSet>("gameover", 1);
    // Overwrites the hero's position on each draw, so the place of death is not kept.
    x = 0;
    y = 0;
    Blit(ScreenImage(), 0, 0, gameOver_->Frame(0), false, BlitOpaque);
    // The name check starts the tune once instead of on every draw. Switching music back on
    // restores the level's name, so the next draw starts this tune again.
    if (gMusicOn && ActiveWorld() && ActiveWorld()->MusicName != "die") {
        ActiveWorld()->MusicName = "die";
        PlayMusic(MusicFileName("die"));
    }
    const Tjoy* joy = HeroJoystick();
    const bool dismiss = HeroKeyHeld(vk::Space) || HeroKeyHeld(vk::Escape) || (joy && joy->JoyButton(3));
    // The key that was held in the fight must be let go first.
    if (!dismiss) {
        // With Space held at death, draws return below until one finds it released; only a later
        // press goes on to the menu.
        gameOverReleaseSeen_ = true;
        return;
    }
    if (!gameOverReleaseSeen_)
        return;
    gSession.gameInProgress = false;
    Flip();
    // Picture and flag are reset before the menu opens, so another game over loads afresh and
    // again waits for a release.
    gameOver_.reset();
    gameOverReleaseSeen_ = false;
    if (gHeroHooks().openMainMenu)
        gHeroHooks().openMainMenu();
}

} // namespace tarvek
