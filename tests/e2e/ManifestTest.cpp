// The manifests that the built programs carry: how Windows starts them and which
// screen sizes they are given.
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"

namespace {

// The program's embedded application manifest, or empty text.
std::string EmbeddedManifest(const std::string& program) {
  // Loading the program as data maps its resources without running any of its code.
  HMODULE module = LoadLibraryExA(program.c_str(), nullptr,
                                  LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (module == nullptr) return {};
  std::string text;
  if (HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24))) {
    const auto* data = static_cast<const char*>(LockResource(LoadResource(module, found)));
    // The length comes from SizeofResource because resource data has no terminating zero. The copy
    // must be made before FreeLibrary, which ends the life of data.
    if (data != nullptr) text.assign(data, SizeofResource(module, found));
  }
  FreeLibrary(module);
  return text;
}

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(Manifest, EachProgramDeclaresItsDpiAwarenessAndTheSystemsItKnows) {
  const struct {
    const char* program;
    const char* dpiAware;
    bool perMonitor;  // kivoconf scales its layout once, when it opens
  } cases[] = {
      {"KIVOSHOW_EXE", ">true/pm</dpiAware>", true},
      {"KIVOCONF_EXE", ">true</dpiAware>", false},
  };
  for (const auto& c : cases) {
    const std::string manifest = EmbeddedManifest(kt::BuiltProgram(c.program));
    // An empty manifest has to stop the test here, because the check for an absent PerMonitorV2
    // entry would pass on empty text.
    ASSERT_FALSE(manifest.empty()) << c.program;
    EXPECT_TRUE(Has(manifest, "level=\"asInvoker\"")) << c.program;
    // The search text includes the closing tag, so >true</dpiAware> does not match a manifest that
    // says true/pm.
    EXPECT_TRUE(Has(manifest, c.dpiAware)) << c.program;
    // Comparing with perMonitor tests both ways: the entry must be present for kivoshow and absent
    // for kivoconf.
    EXPECT_EQ(Has(manifest, ">PerMonitorV2, PerMonitor</dpiAwareness>"), c.perMonitor) << c.program;
    for (const char* os : {"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",     // 7
                           "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",     // 8
                           "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",     // 8.1
                           "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"}) {  // 10 and 11
      // This is a plain text match, so other spacing or quotes in the manifest's element would
      // fail it.
      EXPECT_TRUE(Has(manifest, std::string("<supportedOS Id=\"") + os + "\"/>"))
          << c.program << ' ' << os;
    }
  }
}

}  // namespace
