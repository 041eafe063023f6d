#pragma once
// Walks its object over the navigation mesh to a destination, around obstacles and other agents,
// and comes to rest within its stopping distance of it. The world's NavigationSystem moves every
// agent once per frame in the tween phase (after every each-frame hook, routine and task), so a
// destination set anywhere in a frame is acted on in that same frame.
//
// The agent owns its object's position: it writes it each frame, and a position set from outside
// (a tween, a re-parenting) is taken as a warp that keeps the destination. It turns the object to
// face the way it walks, and leaves the rotation alone while it stands, so other code may turn it then.
//
// It brakes so as to stop where the way left is its stopping distance, and from then on stands still;
// pushed more than 0.1 m beyond that from where it came to rest (by another agent, or by hand), it
// walks back. A destination it cannot reach takes it to the reachable point nearest to it. A resting
// agent does not step aside: others pass it only where there is room for their width.
//
// Without a navigation mesh, or while it stands too far from the mesh, it walks straight (through
// everything, heeding no other agent) and joins the mesh where it reaches it.
#include "engine/core/component.h"
#include "engine/core/vector.h"

namespace engine {

class NavigationSystem;

class NavAgent : public Component {
 public:
  ~NavAgent() override;

  // The fastest it walks, in m/s.
  float speed = 3.5f;
  // How quickly it speeds up and brakes, in m/s².
  float acceleration = 8.f;
  // How quickly its facing turns toward the way it walks, in degrees per second.
  float angularSpeed = 360.f;
  // It comes to rest once the way left to the destination is this short.
  float stoppingDistance = 0.1f;
  // Its size for keeping apart from other agents. Obstacles keep the mesh's radius away.
  float radius = 0.35f;

  // Plans a path to the point of the mesh nearest to `destination` and walks it.
  void SetDestination(const Vector3& destination);
  // Where it is heading: the requested point moved onto the mesh (as requested while there is none).
  [[nodiscard]] Vector3 Destination() const { return destination_; }
  [[nodiscard]] Vector3 Position() const;
  [[nodiscard]] Vector3 Velocity() const { return velocity_; }
  // Along the path, to the destination; 0 without one. While the path's end lies beyond the corners
  // looked ahead it is that far plus the straight way from there, never more than the truth.
  [[nodiscard]] float RemainingDistance() const;
  // Whether it has a destination it has not come to rest at yet (also while stopped on the way).
  [[nodiscard]] bool HasPath() const { return hasDestination_ && !arrived_; }

  // Brakes to a standstill and holds there, keeping the destination; Resume walks on.
  void Stop();
  void Resume();
  [[nodiscard]] bool IsStopped() const { return stopped_; }

  // Puts it at the point of the mesh nearest to `position` at rest, without a destination.
  void Warp(const Vector3& position);
  // Whether it walks on the navigation mesh rather than straight.
  [[nodiscard]] bool IsOnMesh() const { return mode_ == Mode::OnMesh; }

 protected:
  void WhenEnabled() override;
  void WhenDisabled() override;

 private:
  friend class NavigationSystem;

  enum class Mode { Waiting, OnMesh, Straight };

  NavigationSystem* system_ = nullptr;
  Mode mode_ = Mode::Waiting;
  int crowdIndex_ = -1;
  // As requested, kept so a rebuilt mesh can place it again.
  Vector3 requested_{0.f};
  Vector3 destination_{0.f};
  bool hasDestination_ = false;
  bool arrived_ = false;
  bool stopped_ = false;
  Vector3 velocity_{0.f};
  float remaining_ = 0.f;
  // Whether the last frame's look ahead along the path reached its end, so that remaining_ is exact
  // and braking can start.
  bool endInSight_ = false;
  // Where it came to rest, to walk back if it is pushed away.
  Vector3 restPoint_{0.f};
  // The position it last wrote, to notice a move made from outside.
  Vector3 written_{0.f};
  // Told once in the log that it walks straight, until it is on the mesh again.
  bool warnedOffMesh_ = false;
};

}  // namespace engine
