#pragma once
// The poses of the hero's actions, frame by frame, for each facing. People and monks reuse the
// walk.

#include "Rig.h"

namespace tarvek {

Pose StandPose();
Pose WalkPose(Facing facing, int step, int steps, double stride); // step 0..steps-1 of a cycle
Pose CarryPose(Facing facing, int step, int steps);               // walking with hands over the head
Pose PickUpPose(Facing facing, int frame);                        // 0..5
Pose ThrowPose(Facing facing, int frame);                         // 0..5
Pose SwingPose(Facing facing, int frame);                         // 0..5
Pose CastPose(Facing facing, int frame);                          // 0..1
Pose HurtPose(Facing facing);
Pose FallPose(int frame);                                         // a tumbling cycle of 7
bool ArmsOverHead(const Pose& pose);

} // namespace tarvek
