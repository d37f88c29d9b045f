// Loading the plug-in through the program's host, its method table, and the
// host's refusals.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "OrvanePlugin.h"
#include "platform/PluginHost.h"
#include "platform/SystemLog.h"
#include "voice/OrvaneBinding.h"

namespace {

using orvane_test::host;
using orvane_test::kLibraryPath;

// Returns the method name: the text up to the first blank or opening parenthesis, so "OSC_Update
// (…" gives "OSC_Update". A text with neither character comes back whole.
std::string nameOf(const std::string& declaration) {
  return declaration.substr(0, declaration.find_first_of(" ("));
}

// True when some captured log line holds the text as a substring. An empty list of lines gives
// false.
bool anyLineContains(const std::vector<std::string>& lines, const std::string& text) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

// The shared host must report version 9 and 26 methods, in exactly this order. Each method must
// have a function, no setter and zero flags.
TEST(PluginHost, RegistersVersionAndTheMethodTableInOrder) {
  const std::vector<std::string> expected = {"Env_Attack",
                                             "Env_SoftenSteal",
                                             "Env_Decay",
                                             "Env_Release",
                                             "Filter_Env_Attack",
                                             "Filter_Env_SoftenSteal",
                                             "Filter_Env_Decay",
                                             "Filter_Env_Release",
                                             "WaveSampleIndex",
                                             "ConvergeDouble",
                                             "LP4_Calc",
                                             "LP4_Process",
                                             "LP4_Filter_Mk1",
                                             "Modulate",
                                             "ModulateRingDepthFreq",
                                             "CleverBend",
                                             "PitchBendModulation",
                                             "WaveformGetSample",
                                             "WaveformBuild",
                                             "OSC_Update",
                                             "OSC_Update_All",
                                             "Amp_ADSR_MkII",
                                             "Filter_ADSR",
                                             "PopulateAudioBuffer",
                                             "Inner_Audio_Loop",
                                             "ClearLimiterEntry"};
  EXPECT_EQ(host().version(), 9);
  const auto& methods = host().methods();
  // ASSERT rather than EXPECT, so the loop below never indexes past the end of either vector.
  ASSERT_EQ(methods.size(), expected.size());
  for (size_t i = 0; i < methods.size(); ++i) {
    SCOPED_TRACE(methods[i].declaration);
    EXPECT_EQ(nameOf(methods[i].declaration), expected[i]);
    EXPECT_NE(methods[i].function, nullptr);
    EXPECT_EQ(methods[i].setter, nullptr);
    EXPECT_EQ(methods[i].flags, 0u);
  }
}

TEST(PluginHost, DeclarationTextsHaveTheirExactForm) {
  for (const auto& method : host().methods()) {
    const std::string& text = method.declaration;
    SCOPED_TRACE(text);
    // Every byte must be non-zero 7-bit ASCII. The check c > 0 rejects NUL, and also high bytes
    // where char is signed; the unsigned comparison rejects high bytes where char is unsigned.
    EXPECT_TRUE(std::all_of(text.begin(), text.end(),
                            [](char c) { return c > 0 && static_cast<unsigned char>(c) < 0x80; }));
    const std::string name = nameOf(text);
    // Only the two oscillator updates have a blank before the parenthesis.
    const bool blank = name == "OSC_Update" || name == "OSC_Update_All";
    // Looks at the characters right after the name. For "OSC_Update" (10 characters), the
    // substring at 10 of length 2 must be " (". For the other names, the single character there
    // must be "(".
    EXPECT_EQ(text.substr(name.size(), blank ? 2 : 1), blank ? " (" : "(");
  }
  // Index 24 is Inner_Audio_Loop, by the order the first test checks.
  const std::string& loop = host().methods()[24].declaration;
  EXPECT_EQ(loop.size(), 1876u);
  EXPECT_EQ(std::count(loop.begin(), loop.end(), '\t'), 12);
  size_t pairs = 0;
  // Each search resumes two characters after a match, so a run of four tabs counts as two pairs.
  // Twelve tabs making six pairs means no tab stands alone. Each pair must follow ", ".
  for (size_t at = loop.find("\t\t"); at != std::string::npos; at = loop.find("\t\t", at + 2)) {
    EXPECT_EQ(loop.substr(at - 2, 2), ", ");
    ++pairs;
  }
  EXPECT_EQ(pairs, 6u);
  // 88 commas give 89 comma-separated fields.
  EXPECT_EQ(std::count(loop.begin(), loop.end(), ',') + 1, 89);
}

TEST(PluginHost, TheProgramsOwnTextsAreRegisteredByteForByte) {
  // Every text the binding declares must be found by its exact bytes.
  for (const char* text : OrvaneBinding::kDeclarations) {
    SCOPED_TRACE(text);
    EXPECT_NE(host().find(text), nullptr);
  }
  const OrvaneBinding& b = orvane_test::binding();
  EXPECT_NE(b.Inner_Audio_Loop, nullptr);
  EXPECT_NE(b.ClearLimiterEntry, nullptr);
  // The other ten are offered too.
  EXPECT_NE(orvane_test::unbound().PopulateAudioBuffer, nullptr);
}

TEST(PluginHost, FindsItsPluginBesideTheExecutable) {
  // The path built next to the running executable must be absolute and name the same file as
  // kLibraryPath.
  const std::filesystem::path beside = platform::PluginHost::besideExecutable("libOrvane.so");
  EXPECT_TRUE(beside.is_absolute());
  EXPECT_TRUE(std::filesystem::equivalent(beside, kLibraryPath));
}

TEST(PluginHost, RefusesAMissingLibraryWithALogLine) {
  platform::LogCapture log;
  const std::string missing = HALVO_TEST_BINARY_DIR "/bin/libNoSuchPlugin.so";
  // The braces make a temporary host inside EXPECT_THROW. The refusal must also be logged with the
  // full path.
  EXPECT_THROW(platform::PluginHost{missing}, platform::PluginLoadException);
  EXPECT_TRUE(anyLineContains(log.lines(), missing));
}

TEST(PluginHost, RefusesARelativePath) {
  platform::LogCapture log;
  // A bare file name is refused, even though a library of that name lies beside the executable.
  EXPECT_THROW(platform::PluginHost{"libOrvane.so"}, platform::PluginLoadException);
  EXPECT_TRUE(anyLineContains(log.lines(), "libOrvane.so"));
}

TEST(PluginHost, RefusesALibraryWithoutEntry) {
  // dladdr on the address of cos finds the shared library that defines it, and so a real library
  // that has no REALPluginMain. A return of 0 means the lookup failed.
  Dl_info info{};
  using CosFunction = double(double);
  CosFunction* const cosine = &::cos;
  ASSERT_NE(dladdr(reinterpret_cast<void*>(cosine), &info), 0);
  const std::filesystem::path mathLibrary = std::filesystem::canonical(info.dli_fname);
  platform::LogCapture log;
  try {
    // If construction succeeds, FAIL records the failure and leaves the test. Otherwise both the
    // exception text and the log must name the missing entry.
    platform::PluginHost unused(mathLibrary);
    FAIL() << "loaded a library without entry";
  } catch (const platform::PluginLoadException& error) {
    EXPECT_NE(std::string(error.what()).find("REALPluginMain"), std::string::npos);
  }
  EXPECT_TRUE(anyLineContains(log.lines(), "REALPluginMain"));
}

TEST(PluginHost, RefusesATextThatIsNotRegistered) {
  platform::LogCapture log;
  // One blank too many: binding is by the exact text.
  const std::string text =
      "Modulate(param as double,  control as integer, amount as integer) as double";
  // An unregistered text makes find return null, and bind throw and log the text.
  EXPECT_EQ(host().find(text), nullptr);
  EXPECT_THROW(host().bind(text), platform::PluginMethodNotFoundException);
  EXPECT_TRUE(anyLineContains(log.lines(), text));
}

// The plug-in's entry against hosts that lack a registration function.
struct CountingResolver {
  // Static counters, reset by the test right before the entry is called.
  static inline int methodLookups = 0;
  static inline int versionLookups = 0;
  // Answers null to every name, so the plug-in sees no registration functions. Only the two
  // registration names are counted.
  static void* withoutRegistration(const char* name) {
    if (std::string(name) == "PluginRegisterMethod") ++methodLookups;
    if (std::string(name) == "RegisterPluginVersion") ++versionLookups;
    return nullptr;
  }
};

TEST(PluginEntry, AsksAgainForEachRecordWhenTheHostHasNoRegistration) {
  // Calling host() first keeps the library mapped, so the RTLD_NOLOAD open returns the existing
  // handle instead of loading the library anew.
  host();  // the library is loaded and stays loaded
  void* const library = dlopen(kLibraryPath.c_str(), RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(library, nullptr);
  const auto entry = reinterpret_cast<PluginEntryFunction>(dlsym(library, "REALPluginMain"));
  ASSERT_NE(entry, nullptr);
  CountingResolver::methodLookups = 0;
  CountingResolver::versionLookups = 0;
  entry(&CountingResolver::withoutRegistration);
  EXPECT_EQ(CountingResolver::versionLookups, 1);
  // 26 method lookups, one per record: the plug-in asks again after each null answer instead of
  // giving up.
  EXPECT_EQ(CountingResolver::methodLookups, 26);
  // Releases only the reference taken by the RTLD_NOLOAD open; the shared host's load keeps the
  // library in place.
  dlclose(library);

  // A later load by the host registers everything again.
  const platform::PluginHost again(kLibraryPath);
  // A new host on the same path gets all 26 records again. Its find must give the same result as
  // the shared host's for the first declaration.
  EXPECT_EQ(again.methods().size(), 26u);
  EXPECT_EQ(again.find(OrvaneBinding::kDeclarations[0]),
            host().find(OrvaneBinding::kDeclarations[0]));
}

}  // namespace
