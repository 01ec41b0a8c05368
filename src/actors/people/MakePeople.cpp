/*
 * Builds people from a createobj argument list by passing its words and numbers on by position.
 * The walking person also takes the numbers left at the end of the list as path points.
 */
#include "actors/people/MakePeople.h"

#include "actors/people/TDancingFool.h"
#include "actors/people/tScriptedPerson.h"

#include <vector>

namespace tarvek {

std::unique_ptr<tobj> MakePerson(Args args)
{
    return std::make_unique<tPerson>(ArgText(args, 1), ArgNumber(args, 2), ArgNumber(args, 3), ArgText(args, 4),
                                     ArgText(args, 5), ArgNumber(args, 6), ArgNumber(args, 7));
}

std::unique_ptr<tobj> MakeDancer(Args args)
{
    return std::make_unique<TDancingFool>(ArgText(args, 1), ArgNumber(args, 2), ArgNumber(args, 3), ArgText(args, 4),
                                          ArgText(args, 5), ArgNumber(args, 6), ArgNumber(args, 7),
                                          ArgNumber(args, 8));
}

std::unique_ptr<tobj> MakeScriptedPerson(Args args)
{
    constexpr size_t kFirstPoint = 9;
    std::vector<PathPoint> path;
    // Points are taken only as whole pairs, up to kMaxPath, so a lone trailing number is dropped:
    // with 12 arguments, 9 and 10 make a point and 11 is ignored.
    for (size_t i = kFirstPoint; i + 1 < args.size() && path.size() < tScriptedPerson::kMaxPath; i += 2)
        path.push_back({ArgNumber(args, i), ArgNumber(args, i + 1)});
    auto person = std::make_unique<tScriptedPerson>(ArgText(args, 1), ArgNumber(args, 2), ArgNumber(args, 3),
                                                    ArgText(args, 4), ArgText(args, 5), ArgNumber(args, 6), path,
                                                    ArgNumber(args, 7), ArgNumber(args, 8));
    // Off by default; without it the person would halt at its first point until something called
    // NextPos.
    person->FollowPath = true;
    return person;
}

} // namespace tarvek
