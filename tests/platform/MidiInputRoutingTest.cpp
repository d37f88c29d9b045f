// What the input port takes directly, whatever order the program's asks and
// the other programs' connections to the virtual destination come in: a
// source that plays into the virtual destination while the virtual source
// is asked for is left out, every other source asked for is taken, and
// what a backend is told to do always leads there.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/MidiInputRouting.h"

namespace {

constexpr char kThru[] = "us:THRU";

struct Step {
  enum Kind { Ask, AskAway, Sends, Stops, Forget } kind;
  std::string source;
};

struct Case {
  const char* what;
  std::vector<Step> steps;
  std::set<std::string> connected;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class MidiInputRoutingCases : public testing::TestWithParam<Case> {};

TEST_P(MidiInputRoutingCases, TheInputPortTakesEachSourceOnce) {
  platform::MidiInputRouting routing;
  routing.SetVirtualSource(kThru);
  // What a backend carries out, as the ALSA sequencer's does at once.
  std::set<std::string> connected;
  const platform::MidiInputRouting::Apply apply = [&](const std::string& source, bool on) {
    if (on) {
      connected.insert(source);
    } else {
      connected.erase(source);
    }
  };
  for (const Step& step : GetParam().steps) {
    switch (step.kind) {
      case Step::Ask:
        routing.Ask(step.source, true, apply);
        break;
      case Step::AskAway:
        routing.Ask(step.source, false, apply);
        break;
      case Step::Sends:
        routing.SetSendsToVirtualInput(step.source, true, apply);
        break;
      case Step::Stops:
        routing.SetSendsToVirtualInput(step.source, false, apply);
        break;
      case Step::Forget:
        routing.Forget(step.source);
        break;
    }
  }
  EXPECT_EQ(connected, GetParam().connected);
  for (const std::string& source : {std::string("keys"), std::string("pads"), std::string(kThru)}) {
    EXPECT_EQ(routing.TakesDirectly(source), GetParam().connected.count(source) > 0) << source;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Orders, MidiInputRoutingCases,
    testing::Values(
        Case{"all sources, the keyboard playing into the virtual input before",
             {{Step::Sends, "keys"}, {Step::Ask, "keys"}, {Step::Ask, "pads"}, {Step::Ask, kThru}},
             {"pads", kThru}},
        Case{"all sources, the virtual source asked first",
             {{Step::Sends, "keys"}, {Step::Ask, kThru}, {Step::Ask, "keys"}},
             {kThru}},
        Case{"all sources, the keyboard playing into the virtual input after",
             {{Step::Ask, "keys"}, {Step::Ask, kThru}, {Step::Sends, "keys"}},
             {kThru}},
        Case{
            "the keyboard no longer plays into the virtual input",
            {{Step::Sends, "keys"}, {Step::Ask, "keys"}, {Step::Ask, kThru}, {Step::Stops, "keys"}},
            {"keys", kThru}},
        Case{"the keyboard's own row: the virtual source asked away",
             {{Step::Sends, "keys"},
              {Step::Ask, "keys"},
              {Step::Ask, kThru},
              {Step::AskAway, kThru}},
             {"keys"}},
        Case{"a rebuild takes everything out and in again",
             {{Step::Sends, "keys"},
              {Step::Ask, "keys"},
              {Step::Ask, kThru},
              {Step::AskAway, "keys"},
              {Step::AskAway, kThru},
              {Step::Ask, "keys"},
              {Step::Ask, kThru}},
             {kThru}},
        Case{"a source not asked for is never taken",
             {{Step::Ask, kThru}, {Step::Sends, "keys"}, {Step::Stops, "keys"}},
             {kThru}},
        Case{"the virtual source playing into the virtual input is still taken",
             {{Step::Sends, kThru}, {Step::Ask, kThru}, {Step::Ask, "keys"}},
             {"keys", kThru}},
        Case{"a port that left and came back under its name plays directly",
             {{Step::Sends, "keys"},
              {Step::Ask, kThru},
              {Step::Forget, "keys"},
              {Step::Ask, "keys"}},
             {"keys", kThru}}),
    [](const testing::TestParamInfo<Case>& info) { return "case" + std::to_string(info.index); });

}  // namespace
