/*
 * Checks when assets held by an AssetLibrary are enabled and disabled, in what order, and what
 * state a failure leaves behind. In most tests a Probe writes "+name" or "-name" into a log owned
 * by the test, so comparing the whole log checks both the order and the number of hook calls. The
 * log is declared before the library because the library's destruction can still run disable hooks
 * that write to it. The final test moves the library into a World and sets the unloading of assets
 * against the destruction of objects.
 */
#include "engine/core/data_asset.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace engine {
namespace {

using Log = std::vector<std::string>;

// Records its hooks; an optional action runs inside each hook.
class Probe : public DataAsset {
 public:
  explicit Probe(Log* log) : log_(log) {}
  std::function<void()> onEnable;
  std::function<void()> onDisable;

 protected:
  void WhenEnabled() override {
    // The entry is written before the optional action runs, so a hook that throws or creates
    // another asset has already left its own mark.
    log_->push_back("+" + name);
    if (onEnable) onEnable();
  }
  void WhenDisabled() override {
    log_->push_back("-" + name);
    if (onDisable) onDisable();
  }

 private:
  // Borrowed from the test, and must outlive the library that holds this asset.
  Log* log_;
};

// Shares nothing with Probe but the base class, which lets a look-up have the right name and the
// wrong type.
class OtherAsset : public DataAsset {};

TEST(AssetLibraryTest, EnablesInCreationOrderAndDisablesInReverse) {
  Log log;
  AssetLibrary library;
  library.Create<Probe>("a", &log);
  library.Create<Probe>("b", &log);
  library.Create<Probe>("c", &log);
  EXPECT_TRUE(log.empty()) << "creating before the start enables nothing";
  library.EnableAll();
  EXPECT_EQ(log, (Log{"+a", "+b", "+c"}));
  library.DisableAll();
  EXPECT_EQ(log, (Log{"+a", "+b", "+c", "-c", "-b", "-a"}));
}

TEST(AssetLibraryTest, AssetCreatedAfterTheStartIsEnabledAtOnce) {
  Log log;
  AssetLibrary library;
  library.EnableAll();
  Probe& late = library.Create<Probe>("late", &log);
  EXPECT_EQ(log, (Log{"+late"}));
  EXPECT_TRUE(late.Enabled());
}

TEST(AssetLibraryTest, AssetCreatedByAnEnableHookIsEnabledOnce) {
  Log log;
  AssetLibrary library;
  Probe& first = library.Create<Probe>("first", &log);
  // The library gains an asset while EnableAll is still going through it. "made" is third in
  // creation order but logs second, because it is enabled on creation; EnableAll must then not
  // enable it again.
  first.onEnable = [&] { library.Create<Probe>("made", &log); };
  library.Create<Probe>("second", &log);
  library.EnableAll();
  EXPECT_EQ(log, (Log{"+first", "+made", "+second"}));
}

TEST(AssetLibraryTest, HooksAreNeverDoubled) {
  Log log;
  AssetLibrary library;
  Probe& a = library.Create<Probe>("a", &log);
  library.EnableAll();
  library.EnableAll();
  // Of the six calls here, only the first EnableAll and the first DisableAll may reach a hook.
  library.Enable(a);
  library.DisableAll();
  library.Disable(a);
  library.DisableAll();
  EXPECT_EQ(log, (Log{"+a", "-a"}));
}

TEST(AssetLibraryTest, OneAssetCanBeUnloadedAndLoadedAgain) {
  Log log;
  AssetLibrary library;
  library.Create<Probe>("a", &log);
  Probe& b = library.Create<Probe>("b", &log);
  library.EnableAll();
  library.Disable(b);
  library.Enable(b);
  EXPECT_EQ(log, (Log{"+a", "+b", "-b", "+b"}));
}

TEST(AssetLibraryTest, ForeignAssetIsRefused) {
  Log log;
  AssetLibrary library;
  AssetLibrary other;
  // This asset's own library is never started, so an empty log at the end shows that the refusals
  // ran no hook.
  Probe& stranger = other.Create<Probe>("stranger", &log);
  EXPECT_THROW(library.Enable(stranger), std::invalid_argument);
  EXPECT_THROW(library.Disable(stranger), std::invalid_argument);
  EXPECT_TRUE(log.empty());
}

TEST(AssetLibraryTest, FailingEnableHookLeavesTheAssetDisabled) {
  Log log;
  AssetLibrary library;
  Probe& bad = library.Create<Probe>("bad", &log);
  // "+bad" is logged before the throw, so the hook was entered; the missing "-bad" is what this
  // test is after.
  bad.onEnable = [] { throw std::runtime_error("broken asset"); };
  EXPECT_THROW(library.EnableAll(), std::runtime_error);
  EXPECT_FALSE(bad.Enabled());
  library.DisableAll();
  EXPECT_EQ(log, (Log{"+bad"})) << "an asset that never finished enabling is not disabled";
}

TEST(AssetLibraryTest, DestructionDisablesEverythingBeforeDestroyingAnything) {
  Log log;
  // Lives outside the inner scope because it is written while the library is being destroyed.
  std::string seenByFirst;
  {
    AssetLibrary library;
    Probe& first = library.Create<Probe>("first", &log);
    Probe& second = library.Create<Probe>("second", &log);
    // The first is disabled last and still reaches the second, disabled before it.
    first.onDisable = [&] { seenByFirst = second.name; };
    library.EnableAll();
  }
  // Disabling and freeing the assets one by one in reverse would also give this log, but the
  // first's hook would then read a name already destroyed.
  EXPECT_EQ(log, (Log{"+first", "+second", "-second", "-first"}));
  EXPECT_EQ(seenByFirst, "second");
}

TEST(AssetLibraryTest, DestructionAfterDisableAllDisablesNothingAgain) {
  Log log;
  {
    AssetLibrary library;
    library.Create<Probe>("a", &log);
    library.EnableAll();
    library.DisableAll();
  }
  EXPECT_EQ(log, (Log{"+a", "-a"}));
}

TEST(AssetLibraryTest, FindMatchesNameAndType) {
  Log log;
  AssetLibrary library;
  Probe& first = library.Create<Probe>("shared", &log);
  library.Create<Probe>("shared", &log);
  OtherAsset& other = library.Create<OtherAsset>("other");
  EXPECT_EQ(library.Find<Probe>("shared"), &first) << "the first created wins";
  // Asking for the base type finds a derived asset, so the type need not match exactly.
  EXPECT_EQ(library.Find<DataAsset>("other"), &other);
  EXPECT_EQ(library.Find<Probe>("other"), nullptr) << "right name, wrong type";
  EXPECT_EQ(library.Find<Probe>("missing"), nullptr);
}

// Reads, at its destruction, whether the asset it uses is still loaded.
class AssetUser : public Component {
 public:
  AssetUser(Log* log, const DataAsset* asset) : log_(log), asset_(asset) {}

 protected:
  void WhenDestroyed() override {
    // Reads through the borrowed pointer, so the asset must still exist when the world destroys
    // its objects.
    log_->push_back(std::string("user destroyed, ") + asset_->name + (asset_->Enabled() ? " loaded" : " gone"));
  }

 private:
  Log* log_;
  const DataAsset* asset_;
};

TEST(WorldAssets, AreUnloadedAtTheWorldsEndAfterEveryObjectIsDestroyed) {
  Log log;
  {
    World world;
    Probe& score = world.GetAssets().Create<Probe>("score", &log);
    world.GetAssets().EnableAll();
    world.CreateObject("hud").AddComponent<AssetUser>(&log, &score);
    world.StepFrame(0.02f);
  }
  // The last two entries both come from the world's destructor, at the closing brace above.
  EXPECT_EQ(log, (Log{"+score", "user destroyed, score loaded", "-score"}));
}

}  // namespace
}  // namespace engine
