#pragma once
// Test helpers for the physics tests: a component that writes every trigger report and tap it gets
// into a shared log, stamped with the frame it came in.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"

namespace physics_test {

using Log = std::vector<std::string>;

class ReportLog : public engine::Component {
 public:
  ReportLog(Log& log, std::string label) : log_(log), label_(std::move(label)) {}

  // Runs inside the entry report, after it is logged.
  std::function<void(engine::Collider& other)> atEntry;
  std::vector<engine::Collider*> entriesFrom;

 protected:
  void OnTriggerEntry(engine::Collider& other) override {
    Write("entry", other);
    entriesFrom.push_back(&other);
    if (atEntry) atEntry(other);
  }
  void WhileInTrigger(engine::Collider& other) override { Write("stay", other); }
  void OnTriggerLeave(engine::Collider& other) override { Write("exit", other); }
  void OnTapped() override { log_.push_back(std::to_string(Frame()) + " " + label_ + " tapped"); }

 private:
  int64_t Frame() const { return GetWorld().GetClock().FrameCount(); }
  void Write(const char* report, engine::Collider& other) {
    log_.push_back(std::to_string(Frame()) + " " + label_ + " " + report + " " + other.Object().Name());
  }

  Log& log_;
  std::string label_;
};

}  // namespace physics_test
