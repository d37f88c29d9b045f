// The source and destination lists with their pop-ups on the main window:
// the start-up refill, the choice kept by its text across rebuilds, sources
// that vanish and come back, rows without an endpoint, the destination
// choice, what set-up changes do once the window is open, and a source that
// also plays into the virtual input.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "../support/StartUpState.h"
#include "MidiTestSupport.h"
#include "main_window/RivurAvoruWindow.h"
#include "platform/MenuItem.h"
#include "platform/PopupMenu.h"
#include "platform/Resources.h"

namespace {

using midi_test::Source;
using Notice = platform::MidiSetupNotice;

constexpr char kThruAddress[] = "fake-client:HalvoCorvent THRU";
constexpr char kThruText[] = "HalvoCorvent MIDI client:HalvoCorvent THRU";
constexpr char kInText[] = "HalvoCorvent MIDI client:HalvoCorvent IN";

class MidiLists : public MidiTest {
 protected:
  MidiLists() {
    platform::Resources::SetFolderForTesting(std::filesystem::path(HALVO_TEST_BINARY_DIR) /
                                             "Resources");
    platform::MenuItem::SetPopUpHook([](const platform::MenuItem&, QPoint) { return nullptr; });
    fake_->SetSources({Source("Keys", "out"), Source("Pads", "out 2")});
    fake_->SetDestinations({Source("Synth", "in")});
  }
  ~MidiLists() override {
    a_.RivurAvoru.reset();
    start_up_testing::ReleaseOpeningState();
    platform::MenuItem::SetPopUpHook({});
    platform::Resources::SetFolderForTesting(std::nullopt);
  }

  // What start-up does: the MIDI set-up, the main window, then the first
  // refill of both pop-ups.
  void StartUp() {
    a_.InitMIDI();
    a_.MIDI_Start = true;
    start_up_testing::ProvideOpeningState(a_);
    a_.RivurAvoru = std::make_shared<RivurAvoruWindow>();
    a_.MIDI_ON = true;
    a_.UpdateSetup();
    a_.UpdateDestinations();
  }

  platform::PopupMenu& Src() { return a_.RivurAvoru->Spopup(); }
  platform::PopupMenu& Dst() { return a_.RivurAvoru->Dpopup(); }
  static std::vector<std::string> Rows(const platform::PopupMenu& popup) {
    std::vector<std::string> rows;
    for (int i = 0; i < popup.ListCount(); ++i) rows.push_back(popup.List(i));
    return rows;
  }
  std::set<std::string> Connected() const { return fake_->Connected(); }
};

TEST_F(MidiLists, StartUpSelectsTheAllRowsAndConnectsEverySource) {
  StartUp();
  EXPECT_EQ(Rows(Src()),
            (std::vector<std::string>{"Keys:out", "Pads:out 2", kThruText, "ALL SOURCES"}));
  EXPECT_EQ(Src().ListIndex(), 3);
  EXPECT_FALSE(a_.MIDI_Start);
  EXPECT_TRUE(a_.AllSources);
  EXPECT_EQ(a_.currentSource, nullptr);
  EXPECT_EQ(Connected(), (std::set<std::string>{"Keys/out", "Pads/out 2", kThruAddress}));
  EXPECT_EQ(Rows(Dst()), (std::vector<std::string>{"Synth:in", kInText, "ALL DESTINATIONS"}));
  EXPECT_EQ(Dst().ListIndex(), 2);
  EXPECT_TRUE(a_.AllDestinations);
  EXPECT_EQ(a_.currentDest, nullptr);
  EXPECT_TRUE(messages_.empty());
}

TEST_F(MidiLists, AChosenSourceIsKeptByItsTextAcrossARebuildThatSilencesTheVoices) {
  StartUp();
  Src().UserPick(1);
  EXPECT_EQ(Connected(), std::set<std::string>{"Pads/out 2"});
  ASSERT_NE(a_.currentSource, nullptr);
  EXPECT_EQ(a_.currentSource->Address(), "Pads/out 2");
  EXPECT_FALSE(a_.AllSources);

  Press(60);
  fake_->SetSources({Source("Drums", "out"), Source("Keys", "out"), Source("Pads", "out 2")});
  fake_->Notify(Notice::ObjectAdded);
  EXPECT_EQ(Src().Text(), "Pads:out 2");
  EXPECT_EQ(Src().ListIndex(), 2);
  EXPECT_EQ(Connected(), std::set<std::string>{"Pads/out 2"});
  EXPECT_TRUE(Held().empty());
  EXPECT_EQ(Stage(0), StageIdle);
}

TEST_F(MidiLists, OfRowsWithTheSameTextTheLastIsChosenAgain) {
  fake_->SetSources({{{"a", "out", "Same"}}, {{"b", "out", "Same"}}});
  StartUp();
  Src().UserPick(0);
  EXPECT_EQ(Connected(), std::set<std::string>{"a"});
  fake_->Notify(Notice::PropertyChanged);
  EXPECT_EQ(Src().ListIndex(), 1);
  EXPECT_EQ(Connected(), std::set<std::string>{"b"});
}

TEST_F(MidiLists, ASourceThatVanishesGivesWayToAllSourcesAndIsConnectedWhenItComesBack) {
  StartUp();
  Src().UserPick(0);
  EXPECT_EQ(Connected(), std::set<std::string>{"Keys/out"});

  fake_->SetSources({Source("Pads", "out 2")});
  fake_->Notify(Notice::ObjectRemoved);
  EXPECT_EQ(Src().Text(), "ALL SOURCES");
  EXPECT_EQ(Connected(), (std::set<std::string>{"Pads/out 2", kThruAddress}));
  EXPECT_TRUE(a_.AllSources);

  fake_->SetSources({Source("Pads", "out 2"), Source("Keys", "out")});
  fake_->Notify(Notice::ObjectAdded);
  EXPECT_EQ(Src().Text(), "ALL SOURCES");
  EXPECT_EQ(Connected(), (std::set<std::string>{"Keys/out", "Pads/out 2", kThruAddress}));
}

// A keyboard that also plays into the virtual input is taken only through
// it while the virtual output is taken in, and directly again once it no
// longer plays there; the rows and the choice stay as the program made
// them, and a connection that changes silences nothing.
TEST_F(MidiLists, ASourcePlayingIntoTheVirtualInputIsTakenOnlyThroughIt) {
  fake_->SetSendsToVirtualInput("Keys/out", true);
  StartUp();
  EXPECT_EQ(Rows(Src()),
            (std::vector<std::string>{"Keys:out", "Pads:out 2", kThruText, "ALL SOURCES"}));
  EXPECT_TRUE(a_.AllSources);
  EXPECT_EQ(Connected(), (std::set<std::string>{"Pads/out 2", kThruAddress}));
  fake_->Notify(Notice::ObjectAdded);
  EXPECT_EQ(Connected(), (std::set<std::string>{"Pads/out 2", kThruAddress}));

  Press(60);
  fake_->SetSendsToVirtualInput("Pads/out 2", true);
  EXPECT_EQ(Connected(), std::set<std::string>{kThruAddress});
  fake_->SetSendsToVirtualInput("Keys/out", false);
  EXPECT_EQ(Connected(), (std::set<std::string>{"Keys/out", kThruAddress}));
  EXPECT_EQ(Held(), std::vector<int32_t>{60});
  EXPECT_EQ(Src().Text(), "ALL SOURCES");
  EXPECT_TRUE(a_.AllSources);

  // Its own row leaves the virtual output out: taken directly.
  Src().UserPick(1);
  EXPECT_EQ(Connected(), std::set<std::string>{"Pads/out 2"});
  ASSERT_NE(a_.currentSource, nullptr);
  EXPECT_EQ(a_.currentSource->Address(), "Pads/out 2");
}

// The system's announcement of a connection to the virtual input, or of its
// end, can be lost (under ALSA with the notes, when the sequencer's queue
// overflows). What the input port takes is then wrong until the next set-up
// change, and right from there on: the keyboard neither heard twice nor
// left silent.
struct LostAnnouncement {
  const char* what;
  bool sendsBefore;  // to the virtual input; the lost announcement ends that
  Notice next;
};

void PrintTo(const LostAnnouncement& c, std::ostream* os) { *os << c.what; }

class MidiListsLostAnnouncement : public MidiLists,
                                  public testing::WithParamInterface<LostAnnouncement> {
 protected:
  // The ways a key of `source` reaches the input port: directly, and
  // through the virtual input's relay to the virtual output.
  int WaysIn(const std::string& source) const {
    const bool relayed =
        fake_->SendersToVirtualInput().count(source) > 0 && Connected().count(kThruAddress) > 0;
    return static_cast<int>(Connected().count(source)) + (relayed ? 1 : 0);
  }
};

TEST_P(MidiListsLostAnnouncement, IsMadeGoodAtTheNextSetUpChange) {
  const LostAnnouncement& c = GetParam();
  fake_->SetSendsToVirtualInput("Keys/out", c.sendsBefore);
  StartUp();
  ASSERT_EQ(WaysIn("Keys/out"), 1);

  fake_->SetSendsToVirtualInput("Keys/out", !c.sendsBefore, /*announced=*/false);
  EXPECT_EQ(WaysIn("Keys/out"), c.sendsBefore ? 0 : 2);
  fake_->Notify(c.next);
  EXPECT_EQ(WaysIn("Keys/out"), 1);
  EXPECT_EQ(WaysIn("Pads/out 2"), 1);
  EXPECT_EQ(Src().Text(), "ALL SOURCES");
  EXPECT_TRUE(a_.AllSources);
}

INSTANTIATE_TEST_SUITE_P(Cases, MidiListsLostAnnouncement,
                         testing::Values(LostAnnouncement{"subscribe", false, Notice::ObjectAdded},
                                         LostAnnouncement{"unsubscribe", true,
                                                          Notice::ObjectRemoved}),
                         [](const testing::TestParamInfo<LostAnnouncement>& info) {
                           return std::string(info.param.what);
                         });

TEST_F(MidiLists, EveryNoticeRebuildsTheLists) {
  StartUp();
  log_.clear();  // the voices' device set-up lines of the window's opening
  fake_->ClearConnectionLog();
  for (Notice notice : {Notice::ObjectAdded, Notice::PropertyChanged, Notice::SetupChanged}) {
    fake_->Notify(notice);
  }
  int connects = 0;
  for (const std::string& line : fake_->ConnectionLog()) connects += line == "connect Keys/out";
  EXPECT_EQ(connects, 3);
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(MidiLists, WithNoSourceTheAllRowIsAloneAndConnectsNothing) {
  fake_->SetSources({});
  fake_->FailPortWith("HalvoCorvent THRU", -1);
  StartUp();
  EXPECT_EQ(messages_, std::vector<std::string>{"No MIDI sources available."});
  EXPECT_EQ(Rows(Src()), std::vector<std::string>{"ALL SOURCES"});
  EXPECT_EQ(Src().ListIndex(), 0);
  Src().UserPick(0);
  EXPECT_FALSE(a_.AllSources);
  EXPECT_TRUE(Connected().empty());
}

TEST_F(MidiLists, ARowWithoutAnEndpointConnectsNothing) {
  fake_->SetSources({std::nullopt, Source("Keys", "out")});
  StartUp();
  EXPECT_EQ(Rows(Src()), (std::vector<std::string>{"", "Keys:out", kThruText, "ALL SOURCES"}));
  Src().UserPick(0);
  EXPECT_TRUE(Connected().empty());
  EXPECT_EQ(a_.currentSource, nullptr);
  EXPECT_FALSE(a_.AllSources);
}

TEST_F(MidiLists, TheDestinationChoiceIsOnlyRecorded) {
  StartUp();
  Press(60);
  const std::set<std::string> connected = Connected();
  Dst().UserPick(0);
  ASSERT_NE(a_.currentDest, nullptr);
  EXPECT_EQ(a_.currentDest->Address(), "Synth/in");
  EXPECT_FALSE(a_.AllDestinations);
  Dst().UserPick(2);
  EXPECT_EQ(a_.currentDest, nullptr);
  EXPECT_TRUE(a_.AllDestinations);
  EXPECT_EQ(Connected(), connected);
  EXPECT_EQ(Held(), std::vector<int32_t>{60});
  EXPECT_TRUE(fake_->Sent().empty());

  // A parked text wins over the pop-up's own at the next rebuild.
  a_.parkedDest = kInText;
  fake_->Notify(Notice::ObjectAdded);
  EXPECT_EQ(Dst().Text(), kInText);
  ASSERT_NE(a_.currentDest, nullptr);
  EXPECT_EQ(a_.currentDest->Address(), "fake-client:HalvoCorvent IN");
}

}  // namespace
