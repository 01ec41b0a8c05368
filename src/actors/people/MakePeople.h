#pragma once
// The factory's people, from a createobj argument list (args[0] is the type word):
//   person(sprite, x, y, statement, talk file, first line, last line)
//   dancer(sprite, x, y, statement, talk file, frame delay, first line, last line)
//   scriptedperson(sprite, x, y, statement, talk file, talk entry, speed, frame delay,
//                  x1, y1, x2, y2, ...)  walks its points in turn and stays at the last
// A missing number reads as 0.

#include "levels/Factory.h"

#include <memory>

namespace tarvek {

std::unique_ptr<tobj> MakePerson(Args args);
std::unique_ptr<tobj> MakeDancer(Args args);
std::unique_ptr<tobj> MakeScriptedPerson(Args args);

} // namespace tarvek
