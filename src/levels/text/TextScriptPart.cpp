/*
 * Carries out a script's text, book and animation statements by calling the matching display, and
 * returns true whatever the display showed.
 */
#include "levels/text/TextScriptPart.h"

#include "levels/text/AnimationDisplay.h"
#include "levels/text/BookDisplay.h"
#include "levels/text/TalkFile.h"
#include "levels/text/Typewriter.h"

namespace tarvek {

bool TextScriptPart::ShowTypeText(std::string_view text)
{
    ShowDialogue(text);
    return true;
}

bool TextScriptPart::ShowBook(const ScriptBook& book)
{
    const std::string line = ReadTalkLine(members_, book.talkFile, book.entry);
    // Qualified, since the plain name would find this member function instead.
    tarvek::ShowBook(line, book.picture, book.text, book.x, book.y, book.n7, book.n8);
    return true;
}

bool TextScriptPart::ShowAnimation(const ScriptAnimation& anim)
{
    PlayAnimation(anim.sprite, anim.x, anim.y, anim.delay, anim.loop);
    return true;
}

} // namespace tarvek
