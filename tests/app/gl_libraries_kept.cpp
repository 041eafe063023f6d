// The app tests open and close many offscreen windows, and SDL loads the OpenGL driver with each and
// unloads it with each. What the driver allocated for itself then looks leaked to LeakSanitizer, as
// the globals that held it are gone. Keeping the driver loaded for the whole run keeps them.
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

class KeepOpenGlDriverLoaded : public ::testing::Environment {
 public:
  void SetUp() override {
    for (const char* driver : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "/usr/lib64/dri/swrast_dri.so",
                               "/usr/lib/dri/swrast_dri.so"}) {
      if (dlopen(driver, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE)) break;
    }
  }
};

const ::testing::Environment* const kKeepDriver =
    ::testing::AddGlobalTestEnvironment(new KeepOpenGlDriverLoaded);

}  // namespace
