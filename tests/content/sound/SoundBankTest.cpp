/*
 * Exercises the sound bank through its public calls: which names it offers, what samples it hands
 * out and how it caches them. Most tests walk names() on one shared bank, with isLoop deciding
 * whether a sound is judged by how its ends join or by how they fade to silence. Tests about
 * caching, threads and unknown names build a fresh bank, so that nothing fetched earlier can
 * affect them.
 */
#include "content/sound/SoundBank.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <thread>

#include "content/sound/AudioChecks.h"

namespace {

using audio_checks::channel;

// One bank for the whole suite: making every sound takes a moment.
content::SoundBank& bank() {
  // Built at the first call and kept for the rest of the run, so a sound fetched by one test comes
  // from the same bank in the next.
  static content::SoundBank shared;
  return shared;
}

// The list is a minimum, not the full set: railScrape and trafficEngine2, for instance, are
// expected among the loops below but not asked for here. A missing name does not stop the test, so
// one run reports all that are missing.
TEST(SoundBank, OffersEverySoundTheGamePlays) {
  const std::set<std::string> needed = {"engineOn",
                                        "engineOff",
                                        "engineA1",
                                        "engineA2",
                                        "engineA3",
                                        "tyreSqueal",
                                        "turboStart",
                                        "gameOver",
                                        "driveAway",
                                        "cameraShutter",
                                        "countdownBlip",
                                        "ambience",
                                        "horn1",
                                        "horn2",
                                        "horn3",
                                        "horn4",
                                        "nearMiss",
                                        "crash",
                                        "trafficEngine1",
                                        "trafficEngine4",
                                        "pickup1",
                                        "pickup2",
                                        "pickup3",
                                        "pickup4",
                                        "pickup5",
                                        "pickup6",
                                        "extraGold",
                                        "extraNeon",
                                        "extraElectro",
                                        "explosion",
                                        "explosionGold",
                                        "explosionNeon",
                                        "explosionElectro",
                                        "explosionElectroDestroy",
                                        "shieldHum",
                                        "siren",
                                        "policeRadio1",
                                        "policeRadio2",
                                        "policeRadio3",
                                        "policeRadio4"};
  const auto names = bank().names();
  const std::set<std::string> offered(names.begin(), names.end());
  EXPECT_EQ(offered.size(), names.size()) << "a name is listed twice";
  for (const auto& name : needed) EXPECT_TRUE(offered.count(name)) << name;
}

TEST(SoundBank, EverySoundIsAudibleFiniteAndUnclipped) {
  for (const auto& name : bank().names()) {
    SCOPED_TRACE(name);
    const auto pcm = bank().get(name);
    // Fatal on purpose, like the finiteness check: a failure ends the whole test, since peak and
    // length mean little for an empty or broken sound.
    ASSERT_GT(pcm->frames(), 0u);
    EXPECT_EQ(pcm->sampleRate, 48000);
    // Checked before the peak because comparisons with NaN are false, so a search for the maximum
    // can step over one unnoticed.
    for (float s : pcm->samples) ASSERT_TRUE(std::isfinite(s));
    EXPECT_LE(pcm->peak(), 1.0f);
    // -1 dBFS is 10^(-1/20), about 0.89, so the bound of 0.5 leaves room below the usual level and
    // still catches a sound that was not normalised.
    EXPECT_GT(pcm->peak(), 0.5f) << "normalised sounds peak near -1 dBFS";
    // Everything the game places or pans is mono; only the menu ambience is wide.
    EXPECT_EQ(pcm->channels, name == "ambience" ? 2 : 1);
    EXPECT_LT(pcm->seconds(), 30.0);
    const std::string& group = bank().group(name);
    EXPECT_TRUE(group == "engine" || group == "effects" || group == "traffic" || group == "police")
        << group;
  }
}

TEST(SoundBank, LoopsJoinEndToStartWithoutAJumpOrOffset) {
  // Gathers the name of each loop met, so that the final comparison fails both when a loop is
  // missing and when a one-shot is wrongly marked as looping.
  std::set<std::string> loops;
  for (const auto& name : bank().names()) {
    if (!bank().isLoop(name)) continue;
    loops.insert(name);
    SCOPED_TRACE(name);
    const auto pcm = bank().get(name);
    EXPECT_GE(pcm->seconds(), 1.0) << "a very short loop drones";
    for (int c = 0; c < pcm->channels; ++c) {
      const auto x = channel(*pcm, c);
      // The wrap from the last sample to the first must look like any other
      // step of this sound, not like a click.
      const double wrap = std::fabs(x.front() - x.back());
      // The limit comes from the sound's own steps, so a noisy loop may have a larger wrap than a
      // smooth hum.
      EXPECT_LE(wrap, audio_checks::stepPercentile(x, 0.99)) << "channel " << c;
      // A constant offset would be heard as a thump when the loop starts or stops.
      EXPECT_NEAR(audio_checks::mean(x), 0.0, 1e-4) << "channel " << c;
    }
  }
  const std::set<std::string> played_looped = {
      "engineOn",       "engineOff",      "engineA1",      "engineA2",      "engineA3",
      "tyreSqueal",     "ambience",       "shieldHum",     "siren",         "railScrape",
      "trafficEngine1", "trafficEngine2", "trafficEngine3", "trafficEngine4"};
  EXPECT_EQ(loops, played_looped);
}

// Looking at the first and last sample is enough for mono sounds. The one stereo sound, ambience,
// is a loop and is skipped here.
TEST(SoundBank, OneShotsStartAndEndAtSilence) {
  for (const auto& name : bank().names()) {
    if (bank().isLoop(name)) continue;
    SCOPED_TRACE(name);
    const auto pcm = bank().get(name);
    EXPECT_LT(std::fabs(pcm->samples.front()), 0.01f);
    EXPECT_LT(std::fabs(pcm->samples.back()), 0.01f);
  }
}

TEST(SoundBank, MakesEachSoundOnceAndTheSameOnEveryRun) {
  content::SoundBank fresh;
  for (const auto& name : {"engineA2", "crash", "policeRadio3", "ambience", "pickup5"}) {
    SCOPED_TRACE(name);
    const auto first = fresh.get(name);
    // Compares the pointers, not the samples: the second request must return the very object the
    // first one made.
    EXPECT_EQ(fresh.get(name), first) << "made twice";
    // Here the sample values are compared exactly, across two separate banks, so a sound built on
    // unseeded randomness would fail.
    EXPECT_EQ(first->samples, bank().get(name)->samples) << "differs between banks";
  }
}

TEST(SoundBank, ThreadsAskingAtOnceShareOneMaking) {
  content::SoundBank fresh;
  // Sized before the threads start, so each thread writes its own element and the vector never
  // reallocates under them.
  std::vector<std::shared_ptr<const content::Pcm>> got(4);
  std::vector<std::thread> threads;
  // Even indices ask for the siren and odd ones for horn2, so two threads compete for each sound.
  // The index is captured by value because the loop changes it while threads run.
  for (std::size_t i = 0; i < got.size(); ++i)
    threads.emplace_back([&, i] { got[i] = fresh.get(i % 2 ? "horn2" : "siren"); });
  for (auto& t : threads) t.join();
  EXPECT_EQ(got[0], got[2]);
  EXPECT_EQ(got[1], got[3]);
  EXPECT_EQ(got[0], fresh.get("siren"));
}

TEST(SoundBank, AnUnknownNameIsRefusedByName) {
  content::SoundBank fresh;
  EXPECT_FALSE(fresh.has("hornX"));
  // Written as try and catch, not EXPECT_THROW, because the message is checked too: it must quote
  // the refused name.
  try {
    fresh.get("hornX");
    FAIL() << "no exception";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("\"hornX\""), std::string::npos) << e.what();
  }
  EXPECT_THROW(fresh.isLoop(""), std::invalid_argument);
}

TEST(SoundBank, VariantsOfASoundDiffer) {
  // Six pickups, four horns and four radio clips exist so that repeats vary.
  for (const char* family : {"pickup", "horn", "policeRadio"}) {
    std::set<std::vector<float>> distinct;
    int count = 0;
    // Counts up from 1 until the bank lacks the next number, so a family must be numbered without
    // gaps for all its members to be compared.
    for (int i = 1; bank().has(family + std::to_string(i)); ++i, ++count)
      distinct.insert(bank().get(family + std::to_string(i))->samples);
    // Identical variants collapse into one set entry, so six pickups with two alike would give 5
    // against 6.
    EXPECT_EQ(int(distinct.size()), count) << family;
  }
}

}  // namespace
