/*
 * Builds the navigation mesh and moves the agents over it, through a Detour crowd or in a straight
 * line. A build runs BeginBuild, then NavMesh::Build on a worker or inline, then Adopt, which
 * makes the crowd and places the agents. Place chooses an agent's mode: OnMesh with a crowd slot,
 * or Straight without one. Each TweenPhase prepares the agents, updates the crowd once and reads
 * the results back into the transforms. The agent's written_ position reveals moves made from
 * outside, and crowdSettled_ must be cleared by whatever disturbs the crowd, or its update is
 * skipped.
 */
#include "engine/nav/navigation_system.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>

#include <algorithm>
#include <chrono>
#include <system_error>
#include <cmath>

#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_floor.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/kinematic_body.h"

namespace engine {

namespace {

// Agents with no stopping distance still come to rest this close.
constexpr float kArrivalTolerance = 0.02f;
// A resting agent pushed this much farther than its stopping distance walks back.
constexpr float kResumeMargin = 0.1f;
// The speed it still has when it reaches its stopping distance, so it gets there in good time.
constexpr float kCrawlSpeed = 0.15f;
// The part of the acceleration that braking plans with; the rest absorbs the frame steps.
constexpr float kBrakeShare = 0.9f;
// A position this far from the one the agent wrote was set from outside.
constexpr float kMoveNoticed = 1e-3f;
// Slower than this, an agent keeps its facing: the direction of a near-zero velocity is noise.
constexpr float kTurnSpeed = 0.05f;
// The fallback reach for a destination, tried only when destinationSearch finds no polygon.
constexpr float kSearchAnywhere = 1e4f;
// An agent walking straight joins the mesh once it is this close to it.
constexpr float kJoinDistance = 0.05f;
// Separation is not among the flags, which matches the zero separationWeight in CrowdParams.
constexpr unsigned char kWalkingFlags =
    DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;

Vector3 FromDetour(const float* v) {
  return Vector3(v[0], v[1], v[2]);
}

float FlatDistance(const Vector3& a, const Vector3& b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

float StopDistance(const NavAgent& agent) {
  return std::max(agent.stoppingDistance, kArrivalTolerance);
}

// The speed from which the agent can still brake to rest at its stopping distance.
float BrakingSpeed(const NavAgent& agent, float remaining) {
  // From v² = 2as, plus the crawl speed. With acceleration 8, 1.02 remaining and no stopping
  // distance, room is 1 and the result is sqrt(14.4 + 0.0225), about 3.8; with no room left it is
  // 0.15.
  const float room = std::max(remaining - StopDistance(agent), 0.f);
  return std::sqrt(2.f * kBrakeShare * std::max(agent.acceleration, 0.f) * room + kCrawlSpeed * kCrawlSpeed);
}

// Boxes give their eight turned corners; the other kinds are treated as a segment from a to b with
// a radius.
NavObstacleShape ObstacleOf(const WorldShape& shape) {
  std::vector<Vector3> outline;
  NavObstacleShape obstacle;
  if (shape.kind == WorldShape::Kind::Box) {
    const Vector3& h = shape.halfExtents;
    for (float x : {-h.x, h.x}) {
      for (float y : {-h.y, h.y}) {
        for (float z : {-h.z, h.z}) outline.push_back(shape.a + shape.axes * Vector3(x, y, z));
      }
    }
    obstacle.bottom = obstacle.top = outline.front().y;
    for (const Vector3& p : outline) {
      obstacle.bottom = std::min(obstacle.bottom, p.y);
      obstacle.top = std::max(obstacle.top, p.y);
    }
  } else {
    // An octagon round each end, wide enough to hold the circle.
    constexpr int kSides = 8;
    // The octagon's sides, not its corners, must touch the circle, so the corners lie farther out:
    // a radius of 0.5 gives a reach of about 0.541.
    const float reach = shape.radius / std::cos(glm::pi<float>() / kSides);
    for (const Vector3& end : {shape.a, shape.b}) {
      for (int i = 0; i < kSides; ++i) {
        const float angle = 2.f * glm::pi<float>() * static_cast<float>(i) / kSides;
        outline.push_back(end + Vector3(std::cos(angle), 0.f, std::sin(angle)) * reach);
      }
    }
    // The outline points carry only the heights of the two ends, so the rounded caps are added
    // here.
    obstacle.bottom = std::min(shape.a.y, shape.b.y) - shape.radius;
    obstacle.top = std::max(shape.a.y, shape.b.y) + shape.radius;
  }
  obstacle.footprint = ConvexFootprint(outline);
  return obstacle;
}

// Colliders that move (agents, bodies and what they carry) and a floor's own collider are not obstacles.
bool IsStandingObstacle(const Collider& collider) {
  if (collider.IsTrigger() || !collider.Enabled()) return false;
  const SceneObject& object = collider.Object();
  if (object.Find<NavFloor>()) return false;
  return !object.FindInAncestors<NavAgent>() && !object.FindInAncestors<KinematicBody>() &&
         !object.FindInAncestors<CharacterController>();
}

}  // namespace

// dtCrowd is only forward-declared in the header, so the deleter is defined here, and Detour's own
// free function must match dtAllocCrowd.
void NavigationSystem::CrowdFree::operator()(dtCrowd* crowd) const {
  dtFreeCrowd(crowd);
}

NavigationSystem::NavigationSystem(World& world) : world_(world) {}

// Agents may outlive the system, so each is cut loose here and keeps no pointer to it and no crowd
// index.
NavigationSystem::~NavigationSystem() {
  DropPendingBuild();
  for (NavAgent* agent : agents_) {
    agent->system_ = nullptr;
    agent->crowdIndex_ = -1;
    agent->mode_ = NavAgent::Mode::Waiting;
  }
}

void NavigationSystem::SceneLoaded(int /*sceneIndex*/) {
  DropPendingBuild();
  BeginBuild();
  try {
    // The lambda holds copies of the input and settings, so the worker shares no data with this
    // object. The scene itself was already read by BeginBuild on the calling thread.
    pending_ = std::async(std::launch::async,
                          [input = input_, settings = settings_.mesh] { return NavMesh::Build(input, settings); });
  } catch (const std::system_error&) {
    // No thread to be had: build here.
    Adopt(NavMesh::Build(input_, settings_.mesh));
    return;
  }
  if (!agents_.empty()) FinishBuild();
}

const NavMesh* NavigationSystem::Mesh() const {
  // Reading the mesh is waiting for it: the build is this system's own business.
  const_cast<NavigationSystem*>(this)->FinishBuild();
  return mesh_.get();
}

// Taking the result leaves the future invalid, so repeated calls do nothing until another build is
// started.
void NavigationSystem::FinishBuild() {
  if (pending_.valid()) Adopt(pending_.get());
}

// A running build cannot be cancelled, so it is waited out and its mesh thrown away with the
// future.
void NavigationSystem::DropPendingBuild() {
  if (pending_.valid()) pending_.wait();
  pending_ = {};
}

NavMeshInput NavigationSystem::GatherInput() const {
  NavMeshInput input;
  for (NavFloor* floor : world_.FindEvery<NavFloor>()) {
    if (floor->Enabled()) input.floors.push_back(floor->WorldSurface());
  }
  for (NavObstacle* obstacle : world_.FindEvery<NavObstacle>()) {
    if (obstacle->Enabled()) input.obstacles.push_back(obstacle->Shape());
  }
  for (Collider* collider : world_.FindEvery<Collider>()) {
    if (IsStandingObstacle(*collider)) input.obstacles.push_back(ObstacleOf(collider->Shape()));
  }
  return input;
}

void NavigationSystem::EnsureBuilt() {
  if (!built_) Rebuild();
}

void NavigationSystem::Rebuild() {
  DropPendingBuild();
  BeginBuild();
  Adopt(NavMesh::Build(input_, settings_.mesh));
}

void NavigationSystem::BeginBuild() {
  // Set even if the mesh turns out null; otherwise EnsureBuilt would rebuild a scene without
  // walkable floor at every tween phase.
  built_ = true;
  crowdSettled_ = false;
  // The crowd was initialised with this mesh's dtNavMesh, so it goes first and is not left
  // pointing at a freed one.
  crowd_.reset();
  mesh_.reset();
  crowdCount_ = 0;
  crowdCapacity_ = 0;
  // The old indices refer to the crowd just dropped. Clearing them keeps a later Unplace from
  // removing some other agent from the next crowd.
  for (NavAgent* agent : agents_) {
    agent->crowdIndex_ = -1;
    agent->mode_ = NavAgent::Mode::Waiting;
  }
  input_ = GatherInput();
}

void NavigationSystem::Adopt(std::unique_ptr<NavMesh> mesh) {
  mesh_ = std::move(mesh);
  if (!mesh_ && !input_.floors.empty()) {
    world_.GetLog().Write(
        "The navigation mesh is empty: every floor is blocked or too small; agents walk straight");
  }
  // Making room for all present agents at once spares the loop below from growing the crowd. If
  // the crowd cannot be made, Place falls back to straight walking.
  if (mesh_) MakeCrowd(std::max<int>(settings_.crowdCapacity, static_cast<int>(agents_.size())));
  for (NavAgent* agent : agents_) Place(*agent, agent->Position());
}

// Replaces any existing crowd, so the callers clear the agents' old indices first and place them
// again afterwards.
void NavigationSystem::MakeCrowd(int capacity) {
  crowd_.reset(dtAllocCrowd());
  // At least 1, else twice the mesh's radius: 0.35 gives 1, and 0.8 gives 1.6.
  const float maxAgentRadius = std::max(1.f, settings_.mesh.agentRadius * 2.f);
  if (!crowd_ || !crowd_->init(capacity, maxAgentRadius, &mesh_->Detour())) {
    crowd_.reset();
    world_.GetLog().Write("The navigation crowd could not be made; agents walk straight");
    return;
  }
  crowdCapacity_ = capacity;
  crowdCount_ = 0;
  *crowd_->getEditableFilter(0) = mesh_->Filter();
  // Slot 0 is the one CrowdParams selects for every agent, so changing it affects them all. The
  // values not set below keep Detour's defaults.
  dtObstacleAvoidanceParams avoidance = *crowd_->getObstacleAvoidanceParams(0);
  avoidance.velBias = 0.5f;
  avoidance.adaptiveDivs = 7;
  avoidance.adaptiveRings = 2;
  avoidance.adaptiveDepth = 3;
  crowd_->setObstacleAvoidanceParams(0, &avoidance);
}

namespace {

// Negative speeds and accelerations become 0 and the radius stays positive. The ranges scale with
// the radius: 0.35 gives a collision query range of 4.2 and a path optimization range of 10.5.
dtCrowdAgentParams CrowdParams(const NavAgent& agent, float height, bool walking, float maxSpeed) {
  dtCrowdAgentParams params{};
  params.radius = std::max(agent.radius, 0.01f);
  params.height = height;
  params.maxAcceleration = std::max(agent.acceleration, 0.f);
  params.maxSpeed = std::max(maxSpeed, 0.f);
  params.collisionQueryRange = params.radius * 12.f;
  params.pathOptimizationRange = params.radius * 30.f;
  params.separationWeight = 0.f;
  // A standing agent does not dodge: the walking ones go round it, and only an overlap pushes it.
  params.updateFlags = walking ? kWalkingFlags : 0;
  params.obstacleAvoidanceType = 0;
  params.queryFilterType = 0;
  return params;
}

}  // namespace

// The agent must not hold a crowd slot on entry: callers go through Unplace or have reset the
// index, or the old slot would stay occupied.
void NavigationSystem::Place(NavAgent& agent, const Vector3& position) {
  agent.velocity_ = Vector3(0.f);
  agent.endInSight_ = false;
  if (mesh_ && crowd_) {
    Vector3 nearest;
    if (mesh_->NearestPolygon(position, settings_.placementSearch, nearest) != 0) {
      if (crowdCount_ >= crowdCapacity_) {
        // A Detour crowd has a fixed size, so growing means a new one. The agents on the mesh are
        // collected and detached first, then placed again: 128 agents in a full crowd of 128 move
        // into one of 256, and the count restarts from 0 in MakeCrowd, so these nested calls do
        // not grow it again.
        std::vector<NavAgent*> placed;
        for (NavAgent* other : agents_) {
          if (other->mode_ != NavAgent::Mode::OnMesh) continue;
          other->crowdIndex_ = -1;
          other->mode_ = NavAgent::Mode::Waiting;
          placed.push_back(other);
        }
        MakeCrowd(crowdCapacity_ * 2);
        for (NavAgent* other : placed) Place(*other, other->Position());
      }
      // Added as standing; if it has a path, Prepare switches it to walking parameters.
      const dtCrowdAgentParams params =
          CrowdParams(agent, settings_.mesh.agentHeight, false, std::max(agent.speed, 0.f));
      // Growing may have failed and left no crowd; the index is then -1 and the agent falls
      // through to straight walking.
      const int index = crowd_ ? crowd_->addAgent(&nearest.x, &params) : -1;
      if (index >= 0) {
        crowdSettled_ = false;
        ++crowdCount_;
        agent.mode_ = NavAgent::Mode::OnMesh;
        agent.crowdIndex_ = index;
        Transform& transform = agent.GetTransform();
        transform.SetPosition(nearest);
        // Stores what the transform returns, not the value given, so rounding inside the transform
        // is not mistaken for a move from outside.
        agent.written_ = transform.Position();
        agent.warnedOffMesh_ = false;
        // A new slot has no target, so an agent already under way must ask for its path again.
        if (agent.HasPath()) RequestPath(agent);
        return;
      }
    }
  }
  agent.mode_ = NavAgent::Mode::Straight;
  agent.crowdIndex_ = -1;
  agent.GetTransform().SetPosition(position);
  agent.written_ = agent.GetTransform().Position();
  // Off the mesh the goal is the point asked for, not the mesh point an earlier RequestPath may
  // have put in its place.
  if (agent.hasDestination_) agent.destination_ = agent.requested_;
}

// Leaves the destination untouched, so a following Place can resume the journey. Without a slot
// only the mode and index are reset.
void NavigationSystem::Unplace(NavAgent& agent) {
  if (agent.crowdIndex_ >= 0 && crowd_) {
    crowd_->removeAgent(agent.crowdIndex_);
    --crowdCount_;
    crowdSettled_ = false;
  }
  agent.crowdIndex_ = -1;
  agent.mode_ = NavAgent::Mode::Waiting;
}

void NavigationSystem::Add(NavAgent& agent) {
  // Must come before the agent joins the list: Adopt places every listed agent, and this one would
  // then be placed a second time below and take two slots.
  FinishBuild();
  agents_.push_back(&agent);
  if (built_) {
    Place(agent, agent.Position());
  } else if (agent.hasDestination_) {
    agent.destination_ = agent.requested_;
  }
}

void NavigationSystem::Remove(NavAgent& agent) {
  Unplace(agent);
  // Erasing keeps the order of the others, which is the order they move in.
  std::erase(agents_, &agent);
}

void NavigationSystem::DestinationChanged(NavAgent& agent) {
  if (agent.mode_ == NavAgent::Mode::OnMesh) RequestPath(agent);
}

void NavigationSystem::Warp(NavAgent& agent, const Vector3& position) {
  if (!built_) {
    // Nothing to be placed on yet; the first build reads the position from the transform.
    agent.GetTransform().SetPosition(position);
    return;
  }
  Unplace(agent);
  Place(agent, position);
}

void NavigationSystem::StopChanged(NavAgent& agent) {
  if (agent.mode_ != NavAgent::Mode::OnMesh) return;
  crowdSettled_ = false;
  if (agent.stopped_) {
    // Only the crowd's target is dropped. The agent keeps its destination, from which resuming
    // requests a new path.
    crowd_->resetMoveTarget(agent.crowdIndex_);
  } else if (agent.HasPath()) {
    RequestPath(agent);
  }
}

void NavigationSystem::RequestPath(NavAgent& agent) {
  Vector3 goal;
  dtPolyRef ref = mesh_->NearestPolygon(agent.requested_, settings_.destinationSearch, goal);
  if (ref == 0) ref = mesh_->NearestPolygon(agent.requested_, kSearchAnywhere, goal);
  if (ref == 0) {
    // No polygon even in the widest search: the agent counts as arrived where it stands.
    Settle(agent, agent.Position());
    return;
  }
  agent.destination_ = goal;
  // Until ReadBack sees the new path's end, Prepare must not brake for the old one.
  agent.endInSight_ = false;
  // The straight-line distance stands in until ReadBack has measured along the path.
  agent.remaining_ = glm::distance(agent.Position(), goal);
  crowdSettled_ = false;
  // A stopped agent only records the goal; StopChanged makes the request when it resumes.
  if (!agent.stopped_) crowd_->requestMoveTarget(agent.crowdIndex_, ref, &goal.x);
}

void NavigationSystem::Settle(NavAgent& agent, const Vector3& restPoint) {
  agent.arrived_ = true;
  agent.endInSight_ = false;
  // The point from which Prepare and WalkStraight later measure whether the agent was pushed away.
  agent.restPoint_ = restPoint;
  if (agent.mode_ == NavAgent::Mode::OnMesh) {
    crowd_->resetMoveTarget(agent.crowdIndex_);
    crowdSettled_ = false;
  }
}

void NavigationSystem::TweenPhase(float deltaTime) {
  EnsureBuilt();
  // With agents present the build is waited for; without them it is only polled, so the frame does
  // not block.
  if (pending_.valid() &&
      (!agents_.empty() || pending_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)) {
    FinishBuild();
  }
  // Placed after the build check, so a finished mesh is adopted even while time stands still.
  if (deltaTime <= 0.f) return;
  for (NavAgent* agent : agents_) {
    const Vector3 position = agent->Position();
    // Dropping the slot and placing anew gives the crowd the new position; otherwise ReadBack
    // would put the agent back on its old course.
    if (glm::distance(position, agent->written_) > kMoveNoticed) {
      Unplace(*agent);
      Place(*agent, position);
    } else if (agent->mode_ == NavAgent::Mode::Straight && mesh_) {
      // One walking straight onto the mesh carries on along it.
      Vector3 onMesh;
      if (mesh_->NearestPolygon(position, kJoinDistance, onMesh) != 0) {
        Unplace(*agent);
        Place(*agent, position);
      }
    }
    // Told here rather than where it is placed: agents of a scene being loaded are placed on the old
    // mesh until the new one is built.
    if (agent->mode_ == NavAgent::Mode::Straight && mesh_ && !agent->warnedOffMesh_) {
      agent->warnedOffMesh_ = true;
      world_.GetLog().Write("The navigation agent '" + agent->Object().Name() +
                            "' is not on the navigation mesh: it walks straight");
    }
    if (agent->mode_ == NavAgent::Mode::OnMesh) {
      // Only sets parameters; agents on the mesh move in the crowd update below, whereas straight
      // walkers move at once.
      Prepare(*agent);
    } else {
      WalkStraight(*agent, deltaTime);
    }
  }
  // A crowd in which every agent stands still, touching no other, would compute the same standstill
  // again: it is updated only after something changed (an agent placed, removed, sent off, stopped,
  // resumed, given other parameters, or moved from outside).
  if (!crowd_ || crowdCount_ == 0 || crowdSettled_) return;
  crowd_->update(deltaTime, nullptr);
  bool settled = true;
  for (NavAgent* agent : agents_) {
    if (agent->mode_ != NavAgent::Mode::OnMesh) continue;
    // Kept because ReadBack overwrites written_. Velocity alone does not prove standstill:
    // resolving an overlap can shift an agent whose velocity is zero.
    const Vector3 before = agent->written_;
    ReadBack(*agent, deltaTime);
    settled = settled && !(agent->HasPath() && !agent->stopped_) && agent->velocity_ == Vector3(0.f) &&
              agent->written_ == before;
  }
  crowdSettled_ = settled;
}

void NavigationSystem::Prepare(NavAgent& agent) {
  const Vector3 position = agent.Position();
  // The margin keeps an agent from flickering between arrived and walking. With a stopping
  // distance of 1 it settles within 1 of the path's end and sets off again only beyond 1.1.
  if (agent.hasDestination_ && agent.arrived_ && !agent.stopped_ &&
      FlatDistance(position, agent.restPoint_) > StopDistance(agent) + kResumeMargin) {
    agent.arrived_ = false;
    RequestPath(agent);
  }
  const bool walking = agent.HasPath() && !agent.stopped_;
  // The distance used for braking comes from the previous ReadBack, and only once the path's end
  // is among the visible corners; before that it is partly an estimate.
  float maxSpeed = std::max(agent.speed, 0.f);
  // The crowd never picks a velocity above the agent's top speed, so braking lowers that: an agent
  // cannot overshoot its destination and come back.
  if (walking && agent.endInSight_) maxSpeed = std::min(maxSpeed, BrakingSpeed(agent, agent.remaining_));
  const dtCrowdAgentParams params = CrowdParams(agent, settings_.mesh.agentHeight, walking, maxSpeed);
  const dtCrowdAgentParams& now = crowd_->getAgent(agent.crowdIndex_)->params;
  // Unchanged parameters must not clear crowdSettled_, or a resting crowd would be updated every
  // frame. The fields not compared are constants in CrowdParams.
  if (params.radius == now.radius && params.height == now.height && params.maxAcceleration == now.maxAcceleration &&
      params.maxSpeed == now.maxSpeed && params.collisionQueryRange == now.collisionQueryRange &&
      params.pathOptimizationRange == now.pathOptimizationRange && params.updateFlags == now.updateFlags) {
    return;
  }
  crowdSettled_ = false;
  crowd_->updateAgentParameters(agent.crowdIndex_, &params);
}

void NavigationSystem::ReadBack(NavAgent& agent, float deltaTime) {
  const dtCrowdAgent* crowdAgent = crowd_->getAgent(agent.crowdIndex_);
  const Vector3 position = FromDetour(crowdAgent->npos);
  agent.velocity_ = FromDetour(crowdAgent->vel);
  if (agent.HasPath() && !agent.stopped_) {
    const unsigned char state = crowdAgent->targetState;
    // Where the destination cannot be reached, this is the end of the partial path and differs
    // from destination_.
    const Vector3 pathEnd = FromDetour(crowdAgent->corridor.getTarget());
    float along = 0.f;
    Vector3 last = position;
    bool endInSight = false;
    // The crowd exposes only the next few corners. Their legs are summed, and the flag on the last
    // one tells whether it is the path's end.
    if (crowdAgent->ncorners > 0) {
      for (int i = 0; i < crowdAgent->ncorners; ++i) {
        const Vector3 corner = FromDetour(&crowdAgent->cornerVerts[i * 3]);
        along += glm::distance(last, corner);
        last = corner;
      }
      endInSight = (crowdAgent->cornerFlags[crowdAgent->ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
    } else if (state == DT_CROWDAGENT_TARGET_VALID) {
      // The corners closer than a centimetre are dropped: it stands on its path's end.
      along = glm::distance(position, pathEnd);
      last = pathEnd;
      endInSight = true;
    }
    // Beyond the last known corner the rest is taken as a straight line: legs of 2 and 3 with 6
    // left to the destination give 11.
    if (!endInSight) along += glm::distance(last, agent.destination_);
    agent.remaining_ = along;
    agent.endInSight_ = endInSight;
    if (state == DT_CROWDAGENT_TARGET_FAILED) {
      Settle(agent, position);
    } else if (state == DT_CROWDAGENT_TARGET_VALID && endInSight && along <= StopDistance(agent)) {
      // Rests at the path's end, not at destination_: for an unreachable destination the latter
      // could be far off, and Prepare would keep sending the agent out again.
      Settle(agent, pathEnd);
    }
  }
  Write(agent, position, deltaTime);
}

void NavigationSystem::WalkStraight(NavAgent& agent, float deltaTime) {
  Vector3 position = agent.Position();
  if (agent.hasDestination_ && agent.arrived_ && !agent.stopped_ &&
      glm::distance(position, agent.restPoint_) > StopDistance(agent) + kResumeMargin) {
    agent.arrived_ = false;
  }
  Vector3 desired(0.f);
  // Without a path, or while stopped, the desired velocity stays zero, so the agent slows down
  // under the same acceleration limit.
  if (agent.HasPath()) {
    const Vector3 toGoal = agent.destination_ - position;
    const float distance = glm::length(toGoal);
    agent.remaining_ = distance;
    if (!agent.stopped_) {
      if (distance <= StopDistance(agent)) {
        Settle(agent, agent.destination_);
      } else {
        // Distance exceeds the stopping distance here, which is at least 0.02, so the division is
        // well defined.
        desired = toGoal * (std::min(std::max(agent.speed, 0.f), BrakingSpeed(agent, distance)) / distance);
      }
    }
  }
  Vector3 change = desired - agent.velocity_;
  const float maxChange = std::max(agent.acceleration, 0.f) * deltaTime;
  const float changeLength = glm::length(change);
  // With acceleration 8 and a frame of 0.02 the velocity may change by 0.16, so a wanted change of
  // 0.8 is scaled by 0.2.
  if (changeLength > maxChange) change *= maxChange / changeLength;
  agent.velocity_ += change;
  if (glm::length(agent.velocity_) < 1e-4f) agent.velocity_ = Vector3(0.f);
  position += agent.velocity_ * deltaTime;
  Write(agent, position, deltaTime);
}

void NavigationSystem::Write(NavAgent& agent, const Vector3& position, float deltaTime) {
  Transform& transform = agent.GetTransform();
  transform.SetPosition(position);
  agent.written_ = transform.Position();
  // Vertical speed is left out, so slopes and steps do not tilt the agent.
  const Vector3 flat(agent.velocity_.x, 0.f, agent.velocity_.z);
  // An angularSpeed of zero or less leaves the rotation alone.
  if (glm::length(flat) > kTurnSpeed && agent.angularSpeed > 0.f) {
    transform.SetRotation(
        StepTowards(transform.Rotation(), RotationLookingAlong(flat), agent.angularSpeed * deltaTime));
  }
}

}  // namespace engine
