// What the input port takes directly, whatever order the program's asks and
// the readings of who plays into the virtual destination come in: a source
// that plays into the virtual destination while the virtual source is asked
// for is left out, every other source asked for is taken, and what a
// backend is told to do always leads there, connections first.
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

// The system's record of who plays into the virtual destination after a
// connection or disconnection there (or a port gone).
void Record(std::set<std::string>& record, const Step& step) {
  if (step.kind == Step::Sends) record.insert(step.source);
  if (step.kind == Step::Stops || step.kind == Step::Forget) record.erase(step.source);
}

// Carries out the steps, each connection to the virtual destination
// followed by a reading of the record, as a backend reads it.
std::set<std::string> RunSteps(platform::MidiInputRouting& routing, const std::vector<Step>& steps,
                               const platform::MidiInputRouting::Apply& apply) {
  std::set<std::string> record;
  for (const Step& step : steps) {
    Record(record, step);
    switch (step.kind) {
      case Step::Ask:
      case Step::AskAway:
        routing.Ask(step.source, step.kind == Step::Ask, apply);
        break;
      case Step::Sends:
      case Step::Stops:
        routing.SetSendersToVirtualInput(record, apply);
        break;
      case Step::Forget:
        routing.Forget(step.source);
        break;
    }
  }
  return record;
}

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
  RunSteps(routing, GetParam().steps, apply);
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

// What one step sets off is carried out connections first, so that a
// source heard one way is heard the other way before it is cut.
struct OrderCase {
  const char* what;
  std::vector<Step> before;
  std::vector<Step> step;               // one ask, or the connections that one reading finds
  std::vector<std::string> carriedOut;  // "+source" connects, "-source" disconnects
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.what; }

class MidiInputRoutingOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(MidiInputRoutingOrder, ConnectionsComeBeforeDisconnections) {
  platform::MidiInputRouting routing;
  routing.SetVirtualSource(kThru);
  std::set<std::string> record =
      RunSteps(routing, GetParam().before, [](const std::string&, bool) {});
  std::vector<std::string> carriedOut;
  const platform::MidiInputRouting::Apply logged = [&](const std::string& source, bool on) {
    carriedOut.push_back((on ? "+" : "-") + source);
  };
  const std::vector<Step>& step = GetParam().step;
  if (step.front().kind == Step::Ask || step.front().kind == Step::AskAway) {
    routing.Ask(step.front().source, step.front().kind == Step::Ask, logged);
  } else {
    for (const Step& change : step) Record(record, change);
    routing.SetSendersToVirtualInput(record, logged);
  }
  EXPECT_EQ(carriedOut, GetParam().carriedOut);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MidiInputRoutingOrder,
    testing::Values(
        OrderCase{"the virtual source asked away: the keyboard it relayed comes in first",
                  {{Step::Sends, "keys"}, {Step::Ask, "keys"}, {Step::Ask, kThru}},
                  {{Step::AskAway, kThru}},
                  {"+keys", std::string("-") + kThru}},
        OrderCase{"the virtual source asked for: it comes in before the keyboard goes",
                  {{Step::Sends, "keys"}, {Step::Ask, "keys"}},
                  {{Step::Ask, kThru}},
                  {std::string("+") + kThru, "-keys"}},
        OrderCase{
            "one reading: a keyboard leaves the virtual input as another joins it",
            {{Step::Sends, "keys"}, {Step::Ask, "keys"}, {Step::Ask, "drums"}, {Step::Ask, kThru}},
            {{Step::Stops, "keys"}, {Step::Sends, "drums"}},
            {"+keys", "-drums"}}),
    [](const testing::TestParamInfo<OrderCase>& info) {
      return "case" + std::to_string(info.index);
    });

}  // namespace
