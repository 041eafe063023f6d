/*
 * Builds the game's world from the options and runs it headless until a time limit or a signal.
 * MakeGameWorld gathers the services, moves them into the world, then installs the content and
 * loads the boot scene, so the caller only has to step it. RunHeadless does that at the fixed
 * frame time, reports scene changes after each step and prints the summary at the end.
 */
#include "app/game_program.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <random>
#include <sstream>

#include "app/run_report.h"
#include "app/state_hash.h"
#include "content/game_content.h"
#include "engine/platform/analytics.h"
#include "engine/platform/sqlite_preferences.h"
#include "salon/level/ui_manager.h"

namespace salon_app {

namespace {

// A signal handler may safely do little more than set a flag of this type. The loop reads it
// between frames, so a stopped run still prints its summary.
volatile std::sig_atomic_t stopRequested = 0;
void RequestStop(int) {
  stopRequested = 1;
}

}  // namespace

std::unique_ptr<engine::World> MakeGameWorld(const Options& options, std::ostream& err,
                                             std::unique_ptr<engine::Vibration> vibration) {
  const std::string path = options.prefsPath ? *options.prefsPath : engine::DefaultPreferencesPath();
  std::string message;
  auto preferences = engine::SqlitePreferences::Open(path, &message);
  if (!preferences) {
    err << "salon: cannot open the saved game at " << path << ": " << message << "\n";
    return nullptr;
  }
  // A message can come with an open save too; it is passed on and the run goes ahead.
  if (!message.empty()) err << "salon: " << message << "\n";

  // The log and the analytics go beside the save. For a bare "save.db" the folder is empty, which
  // puts them in the current directory.
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  engine::WorldServices services;
  services.preferences = std::move(preferences);
  services.analytics = std::make_unique<engine::JsonLinesAnalytics>((folder / "analytics.jsonl").string());
  services.vibration = vibration ? std::move(vibration) : std::make_unique<engine::NoVibration>();
  services.seed = options.seed.value_or(static_cast<uint32_t>(std::random_device{}()));
  auto world = std::make_unique<engine::World>(std::move(services));
  // The log is set up before the content goes in, so that what the install and the boot scene log
  // is echoed and kept too.
  world->GetLog().SetEcho(true);
  world->GetLog().OpenFile((folder / "salon.log").string());
  content::InstallGame(*world);
  world->LoadScene(content::kBootScene);
  return world;
}

std::string Summary(engine::World& world) {
  std::ostringstream out;
  out << "scene: " << world.ActiveSceneName() << " (build index " << world.ActiveSceneIndex() << ")\n"
      << "frames: " << world.GetClock().FrameCount() << "\n"
      << "game time: " << world.GetClock().Time() << " s\n";
  if (auto* ui = UIManager::instance.Raw()) {
    out << "balance: " << ui->Score() << "\n";
  } else {
    out << "balance: (no heads-up display in this scene)\n";
  }
  char hash[24];
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(StateHash(world)));
  out << "objects: " << world.ObjectCount() << "\n"
      << "errors: " << world.GetErrors().Count() << "\n"
      << "state hash: " << hash << "\n";
  return out.str();
}

void ReportSceneChange(engine::World& world, std::string& lastScene, std::ostream& out) {
  if (world.ActiveSceneName() == lastScene) return;
  lastScene = world.ActiveSceneName();
  out << "scene loaded: " << lastScene << " (build index " << world.ActiveSceneIndex() << ") at frame "
      << world.GetClock().FrameCount() << "\n";
}

int RunHeadless(engine::World& world, const Options& options, std::ostream& out) {
  std::signal(SIGINT, RequestStop);
  std::signal(SIGTERM, RequestStop);
  std::string lastScene;
  const double end = options.seconds.value_or(-1.0);
  RunReport report;
  // A negative end means no limit. The margin absorbs rounding: a clock at 9.9999999995 ends a
  // 10-second run instead of adding a frame.
  while (!stopRequested && (end < 0.0 || world.GetClock().UnscaledTime() + 1e-9 < end)) {
    world.StepFrame(kFixedFrameTime);
    ReportSceneChange(world, lastScene, out);
    report.Frame(world);
  }
  out << Summary(world) << report.Text(world);
  return 0;
}

}  // namespace salon_app
