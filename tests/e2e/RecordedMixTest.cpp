// What a player hears, checked on the mix the real program records with
// --audio-out: the engine climbs in pitch as the car gathers speed, and the
// song goes on through a restart. The preferences quiet the parts of the mix
// that are not under test ("mv" and "sv" hold 1 minus the music and effects
// levels).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "support/MixAnalysis.h"
#include "support/RunGame.h"
#include "support/ScratchDirTest.h"

namespace {

using mix_analysis::Wav;
using nlohmann::json;
using testing_support::readTrace;
using testing_support::runGame;

class RecordedMixTest : public testing_support::ScratchDirTest {
 protected:
  RecordedMixTest() : ScratchDirTest("ch-mix-") {}
  // Runs the game headless with `args`, recording to `wavName`; stops the test
  // on a failed run or an unreadable recording.
  Wav record(const std::string& args, const std::string& wavName) const {
    const auto r = runGame("--headless " + args + " --audio-out " + file(wavName));
    EXPECT_EQ(r.status, 0) << r.output;
    Wav w = mix_analysis::readWav(file(wavName));
    EXPECT_TRUE(w.valid) << wavName << ": " << w.problem;
    std::filesystem::remove(file(wavName));
    return w;
  }
};

// The first time the game's state becomes `value` after `after` seconds, or -1.
double stateTime(const std::vector<json>& trace, const std::string& value, double after = 0.0) {
  for (const json& j : trace)
    if (j["type"] == "state" && j["value"] == value && j["t"].get<double>() > after)
      return j["t"].get<double>();
  return -1.0;
}

// Linear interpolation of a sampled field at time t; the samples are in time order.
double sampledAt(const std::vector<std::pair<double, double>>& samples, double t) {
  if (samples.empty()) return 0.0;
  if (t <= samples.front().first) return samples.front().second;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    if (samples[i].first >= t) {
      const auto [t0, v0] = samples[i - 1];
      const auto [t1, v1] = samples[i];
      return v0 + (v1 - v0) * (t - t0) / std::max(1e-9, t1 - t0);
    }
  }
  return samples.back().second;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

struct SpeedBand {
  double lowKmh, highKmh;
};

// With the music off, the engine is what the mix is made of: the effects around
// it (the drive-away, tyres, blips, the wind) sit above the band the note is
// looked for in. The autopilot takes the car from the kerb to the 100 km/h
// limit in the drive-away, then the limit climbs during play until the
// countdown ends the run.
TEST_F(RecordedMixTest, TheEnginesFundamentalClimbsWithTheCarsSpeed) {
  writeFile("prefs.json", "{\"mv\": 1.0, \"sv\": 0.0}\n");
  const Wav w = record(
      "--autopilot --no-traffic --seed 1 --seconds 50 --sample-every 0.25 --prefs " +
          file("prefs.json") + " --trace " + file("trace.jsonl") + " --watch KVR_Drivetrain.speed",
      "engine.wav");
  ASSERT_TRUE(w.valid);
  const auto trace = readTrace(file("trace.jsonl"));
  const double driveAway = stateTime(trace, "introanim");
  // The run may still be going when the recording stops (cassettes keep the clock up).
  double over = stateTime(trace, "gameover");
  if (over < 0.0 && !trace.empty()) over = trace.back()["t"].get<double>();
  ASSERT_GT(driveAway, 0.0) << "the car never drove away";
  ASSERT_GT(over, driveAway + 10.0) << "the run ended before it got going";

  std::vector<std::pair<double, double>> speed;
  for (const json& j : trace)
    if (j["type"] == "sample" && j["KVR_Drivetrain.speed"].is_number())
      speed.emplace_back(j["t"].get<double>(), j["KVR_Drivetrain.speed"].get<double>());
  ASSERT_GT(speed.size(), 40u);

  // Half-second windows, a tenth of a second apart, filed by the speed at
  // their centre. The median of a band rides over the moments where one layer
  // fades into the next. The first three bands pass in the drive-away, the
  // last two during play.
  const std::vector<SpeedBand> bands = {{15, 45}, {45, 75}, {75, 100}, {100, 125}, {125, 150}};
  std::vector<std::vector<double>> heard(bands.size());
  constexpr int kDecimation = 12;  // 48 kHz down to 4 kHz
  for (double t = driveAway; t + 0.5 < over; t += 0.1) {
    const double kmh = sampledAt(speed, t + 0.25);
    const auto signal = mix_analysis::decimate(w.mono(t, t + 0.5), w.rate, 600.0, kDecimation);
    const double hz = mix_analysis::fundamentalHz(signal, w.rate / kDecimation, 40.0, 300.0);
    for (std::size_t b = 0; b < bands.size(); ++b)
      if (kmh >= bands[b].lowKmh && kmh < bands[b].highKmh && hz > 0.0) heard[b].push_back(hz);
  }

  std::vector<double> bandHz;
  std::ostringstream table;
  for (std::size_t b = 0; b < bands.size(); ++b) {
    table << bands[b].lowKmh << "-" << bands[b].highKmh << " km/h: " << median(heard[b]) << " Hz ("
          << heard[b].size() << " windows)\n";
    ASSERT_GE(heard[b].size(), 3u) << "too little of the run in this band\n" << table.str();
    bandHz.push_back(median(heard[b]));
  }
  SCOPED_TRACE(table.str());
  // No band sounds lower than the one below it, beyond what a cross-fade of
  // two layers a few hertz apart can pull the estimate down...
  for (std::size_t b = 1; b < bandHz.size(); ++b)
    EXPECT_GT(bandHz[b], bandHz[b - 1] * 0.95) << "band " << b;
  // ...the revs climb audibly through the drive-away, band by band...
  for (std::size_t b = 1; b < 3; ++b) EXPECT_GT(bandHz[b], bandHz[b - 1] * 1.03) << "band " << b;
  // ...and from a crawl to full speed the note rises by more than two semitones.
  EXPECT_GT(bandHz.back(), bandHz.front() * 1.15);
}

// Both channels of `loud` less those of `quiet`, as one mono signal.
std::vector<float> difference(const Wav& loud, const Wav& quiet) {
  const auto a = loud.mono(0.0, loud.seconds()), b = quiet.mono(0.0, quiet.seconds());
  std::vector<float> out(std::min(a.size(), b.size()));
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = a[i] - b[i];
  return out;
}

double rms(const std::vector<float>& x, int rate, double from, double to) {
  const std::size_t a = std::size_t(std::max(0.0, from) * rate);
  const std::size_t b = std::min(x.size(), std::size_t(std::max(0.0, to) * rate));
  double sum = 0.0;
  for (std::size_t i = a; i < b; ++i) sum += double(x[i]) * x[i];
  return b > a ? std::sqrt(sum / double(b - a)) : 0.0;
}

// The same run recorded four ways: with and without the restart, each with the
// music at full level and with it off. Everything but the music is the same
// sample for sample in a loud and a quiet recording of one run, so their
// difference is the music alone, whatever else the menu and the results
// play. The songs repeat their bars, so the music after the restart is held
// against the music of the run that was not restarted, not against the
// song's opening: a song begun again, even on a bar line, does not line up.
TEST_F(RecordedMixTest, TheSongPlaysOnThroughARestartWithoutAGapOrAFreshStart) {
  writeFile("restart.txt",
            "5 tap-object CarClickTarget\n"
            "52 tap-object RestartButton\n");
  writeFile("no-restart.txt", "5 tap-object CarClickTarget\n");
  writeFile("music.json", "{\"mv\": 0.0, \"sv\": 1.0}\n");
  writeFile("quiet.json", "{\"mv\": 1.0, \"sv\": 1.0}\n");
  struct Recording {
    std::string input, prefs, wav;
  };
  const std::vector<Recording> recordings = {{"restart.txt", "music.json", "restart-music.wav"},
                                             {"restart.txt", "quiet.json", "restart-quiet.wav"},
                                             {"no-restart.txt", "music.json", "plain-music.wav"},
                                             {"no-restart.txt", "quiet.json", "plain-quiet.wav"}};
  std::vector<std::future<testing_support::RunResult>> runs;
  for (const Recording& r : recordings) {
    std::string args = "--headless --seed 3 --seconds 58 --input " + file(r.input) + " --prefs " +
                       file(r.prefs) + " --audio-out " + file(r.wav);
    if (r.wav == "restart-music.wav")
      args += " --trace " + file("trace.jsonl") +
              " --watch OST.whichSong,OST.RandomRoll --sample-every 0.25";
    runs.push_back(std::async(std::launch::async, [args] { return runGame(args); }));
  }
  std::map<std::string, Wav> wav;
  for (std::size_t i = 0; i < recordings.size(); ++i) {
    const auto result = runs[i].get();
    ASSERT_EQ(result.status, 0) << recordings[i].wav << ": " << result.output;
    wav[recordings[i].wav] = mix_analysis::readWav(file(recordings[i].wav));
    std::filesystem::remove(file(recordings[i].wav));
    ASSERT_TRUE(wav[recordings[i].wav].valid)
        << recordings[i].wav << ": " << wav[recordings[i].wav].problem;
  }
  const int rate = wav["restart-music.wav"].rate;
  const double seconds = wav["restart-music.wav"].seconds();
  const auto music = difference(wav["restart-music.wav"], wav["restart-quiet.wav"]);
  const auto unbroken = difference(wav["plain-music.wav"], wav["plain-quiet.wav"]);
  ASSERT_EQ(music.size(), unbroken.size());

  const auto trace = readTrace(file("trace.jsonl"));
  const double over = stateTime(trace, "gameover");
  const double restart = stateTime(trace, "inmenu", std::max(0.0, over));
  ASSERT_GT(over, 0.0) << "the run never ended";
  ASSERT_GT(restart, over) << "the restart never came";
  ASSERT_LT(restart, seconds - 4.0);

  // The intro is silent in both; were it not, the difference would not be the music.
  EXPECT_EQ(rms(music, rate, 0.0, 2.5), 0.0);
  double songStart = -1.0;
  for (double t = 0.0; t < 15.0 && songStart < 0.0; t += 0.05)
    if (rms(music, rate, t, t + 0.05) > 1e-3) songStart = t;
  ASSERT_GT(songStart, 0.0) << "no song in the first 15 s";

  // From its first note to the end of the recording the song never drops out
  // (its quietest quarter second is still well above silence).
  double quietest = 1.0, quietestAt = 0.0;
  for (double t = songStart + 0.25; t + 0.25 <= seconds; t += 0.25) {
    const double level = rms(music, rate, t, t + 0.25);
    if (level < quietest) quietest = level, quietestAt = t;
  }
  EXPECT_GT(quietest, 0.002) << "the music falls silent at " << quietestAt << " s (restart at "
                             << restart << " s)";

  // After the restart the song is where it would have been without one: what
  // is left of the difference is the rounding of the 16-bit samples.
  const std::size_t from = std::size_t(restart * rate);
  double residual = 0.0, energy = 0.0;
  for (std::size_t i = from; i < music.size(); ++i) {
    residual += double(music[i] - unbroken[i]) * (music[i] - unbroken[i]);
    energy += double(unbroken[i]) * unbroken[i];
  }
  ASSERT_GT(energy, 0.0) << "no music after the restart in the run without one";
  EXPECT_LT(residual / energy, 0.01) << "the music after the restart is not the song going on";

  // And the player chose no new song for the fresh scene.
  std::map<std::string, std::pair<json, json>> beforeAndAfter;
  for (const json& j : trace) {
    if (j["type"] != "sample") continue;
    const double t = j["t"].get<double>();
    for (const char* field : {"OST.whichSong", "OST.RandomRoll"}) {
      if (t > songStart && t < restart) beforeAndAfter[field].first = j[field];
      if (t > restart + 3.5 && beforeAndAfter[field].second.is_null())
        beforeAndAfter[field].second = j[field];
    }
  }
  ASSERT_EQ(beforeAndAfter.size(), 2u) << "the soundtrack player was never sampled";
  for (const auto& [field, values] : beforeAndAfter) {
    EXPECT_TRUE(values.first.is_number()) << field;
    EXPECT_EQ(values.first, values.second) << field;
  }
}

}  // namespace
