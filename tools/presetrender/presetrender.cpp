// Renders every factory preset offline and draws contact sheets to look at:
// per preset its level envelope (the single note, then the chord) and the
// spectra of the held note and the held chord, with a line of figures.
//
//   build/bin/presetrender [output folder] [--wav] [--bank file.hsb]
//
// Writes presets_1.png .. presets_4.png (16 presets each) and report.txt
// into the folder (default: build/artifacts/presets beside the program's
// folder); with --wav also one 32-bit float WAV file per preset. With
// --bank it plays programs 0..63 of that bank file instead of the built-in
// presets (the generator's bank file, while the presets are being tuned).
#include <QApplication>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "OfflineSynth.h"
#include "TakeAnalysis.h"
#include "app/App.h"
#include "programs/FactoryPresetText.h"
#include "skin/SkinPictures.h"

namespace {

namespace fs = std::filesystem;
using namespace preset_render;

// Four by four cells of 420 × 270 pixels give a 1680 × 1080 sheet of 16 presets.
constexpr int kColumns = 4;
constexpr int kRows = 4;
constexpr int kCellWidth = 420;
constexpr int kCellHeight = 270;
// Levels below these floors are drawn on the bottom edge of the envelope and spectrum plots.
constexpr double kEnvelopeFloorDb = -80.0;
constexpr double kSpectrumFloorDb = -110.0;

struct Rendered {
  int program;
  std::string name;
  Take take;
  TakeFigures figures;
};

// Holds the same figures as DrawCell's two text lines, on one line for the report; snprintf cuts
// the text at 255 characters.
std::string FiguresLine(const TakeFigures& f) {
  char text[256];
  std::snprintf(text, sizeof text,
                "peak %.2f  note %.0f/%.0f dB  chord %.0f/%.0f dB  attack %.2f s  "
                "sustain %.0f dB  ring %.2f s  centroid %.0f Hz  pitch %.0f Hz  width %.2f",
                f.peak, f.noteRmsDb, f.noteLoudestDb, f.chordRmsDb, f.chordLoudestDb,
                f.attackSeconds, f.sustainDb, f.ringSeconds, f.centroidHz, f.pitchHz,
                f.stereoWidth);
  return text;
}

void DrawCell(QPainter& p, const QRect& cell, const Rendered& r) {
  p.fillRect(cell, QColor(250, 250, 246));
  p.setPen(QColor(160, 160, 160));
  // Shrunk by one pixel because a QRect's right and bottom edges lie on its last column and row,
  // which keeps the border inside the cell.
  p.drawRect(cell.adjusted(0, 0, -1, -1));
  QFont title = p.font();
  title.setPixelSize(15);
  title.setBold(true);
  p.setFont(title);
  p.setPen(Qt::black);
  // %02d pads the program number, so 7 prints as 07.
  p.drawText(cell.left() + 6, cell.top() + 17,
             QString::asprintf("%02d  %s", r.program, r.name.c_str()));
  QFont small = p.font();
  small.setPixelSize(10);
  small.setBold(false);
  p.setFont(small);
  const TakeFigures& f = r.figures;
  p.drawText(cell.left() + 6, cell.top() + 31,
             QString::asprintf("peak %.2f  note %.0f/%.0f dB  chord %.0f/%.0f dB  attack %.2f s",
                               f.peak, f.noteRmsDb, f.noteLoudestDb, f.chordRmsDb, f.chordLoudestDb,
                               f.attackSeconds));
  p.drawText(cell.left() + 6, cell.top() + 43,
             QString::asprintf("sustain %.0f dB  ring %.2f s  centroid %.0f Hz  pitch %.0f Hz  "
                               "width %.2f",
                               f.sustainDb, f.ringSeconds, f.centroidHz, f.pitchHz, f.stereoWidth));

  // Level envelope over the whole take, 0 to -80 dB; the note-offs marked.
  const QRect env(cell.left() + 6, cell.top() + 50, cell.width() - 12, 95);
  p.fillRect(env, Qt::white);
  p.setPen(QColor(220, 220, 220));
  for (double db = -20; db > kEnvelopeFloorDb; db -= 20) {
    // dB maps linearly to height: with 95 pixels, -20 dB lies 23 pixels below the top. The loop
    // draws -20, -40 and -60; the 0 and -80 lines are the frame.
    const int y = env.top() + static_cast<int>(-db / -kEnvelopeFloorDb * env.height());
    p.drawLine(env.left(), y, env.right(), y);
  }
  p.setPen(QColor(240, 170, 170));
  for (double t : {kNoteHeldSeconds, kChordStartSeconds, kChordStartSeconds + kNoteHeldSeconds}) {
    // Each time's share of the 2.4 s take sets x, so 0.6 s lies a quarter of the way across.
    const int x = env.left() + static_cast<int>(t / kPresetTakeSeconds * env.width());
    p.drawLine(x, env.top(), x, env.bottom());
  }
  const std::vector<double> envelope = LevelEnvelopeDb(r.take);
  p.setPen(QPen(QColor(20, 60, 160), 1.5));
  QPointF last;
  for (std::size_t i = 0; i < envelope.size(); ++i) {
    // Each 10 ms step is plotted at its middle, (i + 0.5) / count of the width.
    const double x = env.left() + (static_cast<double>(i) + 0.5) / envelope.size() * env.width();
    // Silence at -120 dB sits on the floor line, and anything over 0 dB sits on the top edge.
    const double db = std::clamp(envelope[i], kEnvelopeFloorDb, 0.0);
    const QPointF point(x, env.top() + (-db / -kEnvelopeFloorDb) * env.height());
    if (i > 0) p.drawLine(last, point);
    last = point;
  }
  p.setPen(Qt::gray);
  p.drawRect(env);

  // Spectra, 20 Hz to 20 kHz on a log scale, 0 to -110 dB: the held note in
  // blue, the held chord in orange; octave lines at every C.
  const QRect spec(cell.left() + 6, env.bottom() + 8, cell.width() - 12,
                   cell.bottom() - env.bottom() - 14);
  p.fillRect(spec, Qt::white);
  const auto xOf = [&spec](double hz) {
    // The axis spans a factor of 1000 from 20 Hz: 20 kHz falls at the right edge and 1 kHz at log
    // 50 / log 1000 ≈ 0.57 of the width.
    return spec.left() + std::log(hz / 20.0) / std::log(1000.0) * spec.width();
  };
  p.setPen(QColor(225, 225, 225));
  for (double hz : {100.0, 1000.0, 10000.0}) {
    p.drawLine(QPointF(xOf(hz), spec.top()), QPointF(xOf(hz), spec.bottom()));
  }
  p.setPen(QColor(200, 200, 200));
  p.drawText(QPointF(xOf(100.0) + 2, spec.bottom() - 2), "100");
  p.drawText(QPointF(xOf(1000.0) + 2, spec.bottom() - 2), "1k");
  p.drawText(QPointF(xOf(10000.0) + 2, spec.bottom() - 2), "10k");
  const auto plot = [&](const std::vector<double>& s, QColor colour) {
    // Derived from the spectrum's length, so the plot works for any order; order 13 gives about
    // 5.38 Hz.
    const double binHz = kSampleRate / (2.0 * static_cast<double>(s.size() - 1));
    // The loudest bin per pixel column.
    std::vector<double> column(static_cast<std::size_t>(spec.width()), kSpectrumFloorDb);
    // High bins crowd into one pixel, which keeps the loudest of them; at low frequencies, columns
    // that no bin reaches stay at the floor and draw no bar.
    for (std::size_t k = 1; k < s.size(); ++k) {
      const double hz = static_cast<double>(k) * binHz;
      if (hz < 20.0 || hz > 20000.0) continue;
      const int c = static_cast<int>(xOf(hz)) - spec.left();
      if (c < 0 || c >= spec.width()) continue;
      column[static_cast<std::size_t>(c)] = std::max(column[static_cast<std::size_t>(c)], s[k]);
    }
    p.setPen(colour);
    for (int c = 0; c < spec.width(); ++c) {
      const double db = std::clamp(column[static_cast<std::size_t>(c)], kSpectrumFloorDb, 0.0);
      const int y = spec.top() + static_cast<int>(-db / -kSpectrumFloorDb * spec.height());
      // Each column is drawn as a bar from the bottom up to its level.
      p.drawLine(spec.left() + c, spec.bottom(), spec.left() + c, y);
    }
  };
  QColor chord(240, 140, 30, 140);
  QColor note(30, 80, 200, 170);
  // The chord is drawn first and the note over it; both colours are partly transparent, so
  // overlapping bars mix.
  plot(SpectrumDb(r.take, kChordStartSeconds + 0.1), chord);
  plot(SpectrumDb(r.take, 0.1), note);
  p.setPen(Qt::gray);
  p.drawRect(spec);
}

void WriteWav(const fs::path& path, const Take& take) {
  std::ofstream out(path, std::ios::binary);
  const auto u32 = [&out](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  const auto u16 = [&out](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const auto bytes = static_cast<uint32_t>(take.samples.size() * sizeof(float));
  out.write("RIFF", 4);
  // The RIFF size counts everything after this field: 4 bytes of WAVE, 24 of the fmt chunk and 8
  // of the data header, which is 36, plus the samples.
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(3);  // IEEE float
  // Two channels, 44100 frames per second, 44100 × 8 bytes per second, 8-byte frames of two 4-byte
  // floats, and 32 bits per sample.
  u16(2);
  u32(static_cast<uint32_t>(kSampleRate));
  u32(static_cast<uint32_t>(kSampleRate) * 8);
  u16(8);
  u16(32);
  out.write("data", 4);
  u32(bytes);
  // The interleaved floats are written as they lie in memory; a 2.4 s take is 105840 × 8 = 846720
  // bytes.
  out.write(reinterpret_cast<const char*>(take.samples.data()), bytes);
}

std::string FileStem(int program, const std::string& name) {
  // Numbers below 10 get a leading zero, and every character that is not a letter or digit becomes
  // an underscore, so program 5 named "Warm Pad" gives 05_Warm_Pad. The cast to unsigned char
  // keeps std::isalnum defined for negative chars.
  std::string stem = (program < 10 ? "0" : "") + std::to_string(program) + "_";
  for (char c : name) stem += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return stem;
}

}  // namespace

int main(int argc, char** argv) {
  // The offscreen platform lets QApplication run with no display, unless QT_QPA_PLATFORM is
  // already set.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication qt(argc, argv);
  // The default folder is two levels up from the program: for build/bin/presetrender it is
  // build/artifacts/presets.
  fs::path folder = fs::path(argv[0]).parent_path().parent_path() / "artifacts" / "presets";
  bool wav = false;
  std::string bank;
  for (int i = 1; i < argc; ++i) {
    // Any argument that is not an option is taken as the output folder, and the last one wins.
    const std::string arg = argv[i];
    if (arg == "--wav") {
      wav = true;
    } else if (arg == "--bank" && i + 1 < argc) {
      bank = argv[++i];
    } else {
      folder = arg;
    }
  }
  // Creates the folder and any missing parents; a folder that already exists is accepted.
  fs::create_directories(folder);

  std::vector<Rendered> rendered;
  {
    // The synthesizer lives only in this block, so it is torn down before the sheets are drawn;
    // the takes are kept in rendered.
    OfflineSynth synth;
    if (!bank.empty()) synth.LoadBank(bank);
    // With --bank, the same program numbers play from the loaded bank instead of the factory
    // presets.
    for (int p = 0; p < kFactoryPresetCount; ++p) {
      synth.LoadProgram(p);
      // The name is read after LoadProgram; the take and figures are filled in below.
      Rendered r{p, synth.Application().ProgramNames[static_cast<std::size_t>(p)], {}, {}};
      r.take = synth.Render(PresetScore(), kPresetTakeSeconds);
      r.figures = Measure(r.take);
      rendered.push_back(std::move(r));
    }
  }

  std::ofstream report(folder / "report.txt");
  for (const Rendered& r : rendered) {
    report << (r.program < 10 ? "0" : "") << r.program << " " << r.name << ": "
           << FiguresLine(r.figures) << "\n";
    if (wav) WriteWav(folder / (FileStem(r.program, r.name) + ".wav"), r.take);
  }

  const int perSheet = kColumns * kRows;
  // There is one sheet per 16 presets, and the last may be partly filled; 64 presets make four
  // sheets.
  for (int sheet = 0; sheet * perSheet < static_cast<int>(rendered.size()); ++sheet) {
    QImage image(kColumns * kCellWidth, kRows * kCellHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < perSheet; ++i) {
      const std::size_t index = static_cast<std::size_t>(sheet * perSheet + i);
      if (index >= rendered.size()) break;
      // Cells run across, then down: i = 5 lands in column 1, row 1, at (420, 270).
      const QRect cell((i % kColumns) * kCellWidth, (i / kColumns) * kCellHeight, kCellWidth,
                       kCellHeight);
      DrawCell(painter, cell, rendered[index]);
    }
    // The painter is ended before the image is saved, so all drawing on the image is finished.
    painter.end();
    const fs::path file = folder / ("presets_" + std::to_string(sheet + 1) + ".png");
    image.save(QString::fromStdString(file.string()));
    std::printf("%s\n", file.c_str());
  }
  std::printf("%s\n", (folder / "report.txt").c_str());
  ReleaseFingerPointer();
  return 0;
}
