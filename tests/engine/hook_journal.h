#pragma once
// A journal of lifecycle hooks ("name:hook" lines) and a component that writes every hook it gets into
// one, so lifecycle tests compare whole sequences instead of single flags.
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace salon_test {

struct HookJournal {
  std::vector<std::string> lines;

  void Add(std::string line) { lines.push_back(std::move(line)); }
  [[nodiscard]] int Count(const std::string& line) const {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
  [[nodiscard]] bool Has(const std::string& line) const { return Count(line) > 0; }
  // Position of the first such line, or -1.
  [[nodiscard]] int IndexOf(const std::string& line) const {
    auto it = std::find(lines.begin(), lines.end(), line);
    return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
  }
  // The lines written since `mark` (a size taken earlier).
  [[nodiscard]] std::vector<std::string> Since(size_t mark) const {
    return {lines.begin() + static_cast<std::ptrdiff_t>(std::min(mark, lines.size())), lines.end()};
  }
  void Clear() { lines.clear(); }
};

class HookRecorder : public engine::Component {
 public:
  HookRecorder(HookJournal& journal, std::string name) : journal_(&journal), name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  int framesSeen = 0;
  // Whether the per-frame hooks and the physics step are written too (they flood a long run).
  bool recordFrames = false;
  // What a test wants done inside a hook, after the hook's line is written.
  std::function<void(HookRecorder&)> onCreation, onStart, onFrame, onAfterFrame, onDestroyed;

 protected:
  void AtCreation() override {
    Write("create");
    if (onCreation) onCreation(*this);
  }
  void WhenEnabled() override { Write("enable"); }
  void AtStart() override {
    Write("start");
    if (onStart) onStart(*this);
  }
  void EachFrame() override {
    ++framesSeen;
    if (recordFrames) Write("frame");
    if (onFrame) onFrame(*this);
  }
  void EachPhysicsStep() override {
    if (recordFrames) Write("physics");
  }
  void AfterEachFrame() override {
    if (recordFrames) Write("after");
    if (onAfterFrame) onAfterFrame(*this);
  }
  void WhenDisabled() override { Write("disable"); }
  void WhenDestroyed() override {
    Write("destroy");
    if (onDestroyed) onDestroyed(*this);
  }

 private:
  void Write(const char* hook) { journal_->Add(name_ + ":" + hook); }

  HookJournal* journal_;
  std::string name_;
};

using Lines = std::vector<std::string>;

}  // namespace salon_test
