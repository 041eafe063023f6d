#pragma once
// Moves a figure's joints each frame into the poses its animator's parameters ask for, so a walk, a
// carry, a job or an idle shows on generated figures that have no clips.
//
// A pose belongs to a bool parameter (or, with no parameter, is always on). It turns some joints by
// fixed angles and moves them by fixed offsets; a pose with a pace also swings them back and forth
// around those values once per cycle, as a walk swings the legs, or turns them round like wheels. Poses later
// in the list lie over earlier ones on the joints they name, so a carrying pose holds the arms while the walk
// goes on moving the legs. A pose fades in and out over blendSeconds when its parameter changes.
//
// Joints are the figure's own descendants; the rig writes their local position and rotation every
// frame (after the frame's per-frame hooks, so it shows the parameters that frame set), from the
// rest values recorded when the joint was added.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/vector.h"
#include "engine/render/animator.h"

namespace engine {

class ParticleEffect;

class PoseRig : public Component {
 public:
  struct JointMove {
    int joint = 0;
    // Degrees (pitch, yaw, roll) on top of the joint's rest rotation, and a local offset from its
    // rest position.
    Vector3 angles{0.f};
    Vector3 offset{0.f};
    // Either side of the values above, over the pose's cycle.
    Vector3 swingAngles{0.f};
    Vector3 swingOffset{0.f};
    // Turned through once a cycle, steadily, as a wheel turns.
    Vector3 turnAngles{0.f};
    // Where in the cycle this joint swings, in cycles (0.5: opposite to a joint at 0).
    float phase = 0.f;
    // Swings per cycle: a walk's hips rise twice for each stride.
    float beats = 1.f;
  };
  struct Pose {
    // The bool parameter that turns this pose on; empty: always on.
    std::string parameter;
    // Cycles a second at a pace of 1; 0 holds the pose still.
    float cyclesPerSecond = 0.f;
    std::vector<JointMove> moves;
    // An effect that plays while the pose is on, as a clip would start and stop it.
    Handle<ParticleEffect> effect;
  };

  // The animator whose parameters pick the poses; at creation the first animator on this object or
  // its descendants when none was set.
  Handle<Animator> animator;
  // A float parameter that scales every cycle's pace, when the animator declares it (the animator's
  // own speed scales it as well).
  std::string paceParameter;
  float blendSeconds = 0.2f;

  // Records the joint's rest position and rotation; returns its number for JointMove::joint.
  int AddJoint(Transform& joint);
  // Returns the pose's number.
  size_t AddPose(Pose pose);

  [[nodiscard]] size_t JointCount() const { return joints_.size(); }
  // How much of the pose shows, in [0, 1].
  [[nodiscard]] float Weight(size_t pose) const;
  // Where the pose's cycle stands, in [0, 1).
  [[nodiscard]] float Phase(size_t pose) const;

 protected:
  void AtCreation() override;
  void AfterEachFrame() override;

 private:
  struct Joint {
    Handle<Transform> transform;
    Vector3 restPosition{0.f};
    Quaternion restRotation{1.f, 0.f, 0.f, 0.f};
    // This frame's values, built up pose by pose.
    Vector3 angles{0.f};
    Vector3 offset{0.f};
    // The local rotation last built from anglesBuilt: most joints hold their angles from frame to
    // frame (only a cycling pose moves them), and the trig of turning angles into a rotation is the
    // rig's dearest step.
    Vector3 anglesBuilt{0.f};
    Quaternion rotationBuilt{1.f, 0.f, 0.f, 0.f};
    bool built = false;
  };
  struct PoseState {
    Pose pose;
    float weight = 0.f;
    float phase = 0.f;
    bool effectPlaying = false;
    // The animator's entry for pose.parameter, found once rather than by name every frame; null
    // when the animator has no such name.
    const Animator::Parameter* parameter = nullptr;
  };

  static void ShowEffect(PoseState& state, bool on);
  [[nodiscard]] bool Wanted(const PoseState& state, const Animator* source) const;
  [[nodiscard]] float Pace(const Animator* source) const;
  // Finds the parameters' entries again when the animator, its set of names or the pace's name
  // changed since they were last found. The animator's entries never move or go away, and it only
  // ever gains names, so the same animator with as many names as before still has the same entries.
  void FindParameters(const Animator* source);

  std::vector<Joint> joints_;
  std::vector<PoseState> poses_;
  Handle<Animator> parametersOf_;
  size_t parametersFound_ = 0;
  std::string paceFound_;
  const Animator::Parameter* pace_ = nullptr;
  bool parametersStale_ = true;
  // The first frame shows the poses as they are, without fading in from the rest pose.
  bool settled_ = false;
};

}  // namespace engine
