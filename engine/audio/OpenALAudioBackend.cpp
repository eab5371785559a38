/*
 * Plays voices through OpenAL sources, either on the default device or on a loopback device whose
 * mix goes to a WAV file. A voice is an index into voices_, and calls with an index that is out of
 * range or destroyed do nothing. Clips are uploaded once and shared by the voices that use them.
 * In loopback mode advance() turns elapsed time into sample frames, renders them and appends them
 * to the file. finishOutput() then completes the header, closes the file and reports the first
 * write error.
 */
#include "engine/audio/OpenALAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include <unistd.h>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {
namespace {

// While OpenAL Soft looks for a device, it and the sound libraries below it print
// their own complaints on stderr (nine lines of them without a sound card). They
// are caught here and go to the game's log as detail, under its one warning.
class DriverChatter {
 public:
  // Swaps the descriptor under stderr rather than the stream, so that output written straight to
  // the descriptor is caught too. Without a temporary file saved_ stays -1, and stderr is left
  // alone.
  DriverChatter() {
    // Text already buffered belongs to the real stderr, so it must leave before the swap.
    std::fflush(stderr);
    file_ = std::tmpfile();
    saved_ = file_ ? ::dup(STDERR_FILENO) : -1;
    if (saved_ >= 0) ::dup2(::fileno(file_), STDERR_FILENO);
  }
  // Covers the early returns of openDevice(), which would otherwise leave stderr redirected.
  ~DriverChatter() { finish(); }

  // Gives stderr back and sends what was caught to the log.
  void finish() {
    // saved_ doubles as the "still redirected" flag, so the destructor does nothing after an
    // explicit finish().
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    saved_ = -1;
    std::rewind(file_);
    char line[512];
    // Reads at most 64 pieces; a line longer than 511 characters arrives as several of them, each
    // logged separately.
    for (int n = 0; n < kMaxLines && std::fgets(line, sizeof line, file_); ++n) {
      std::string text = line;
      while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
      if (!text.empty()) Log::info("audio driver: " + text);
    }
    std::fclose(file_);
    file_ = nullptr;
  }

 private:
  static constexpr int kMaxLines = 64;
  std::FILE* file_ = nullptr;
  int saved_ = -1;
};

}  // namespace

std::unique_ptr<OpenALAudioBackend> OpenALAudioBackend::openDevice() {
  DriverChatter chatter;
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) return nullptr;
  ALCcontext* context = alcCreateContext(device, nullptr);
  // A context that cannot be made current is useless here, since the al* calls act on the current
  // one. The context has to go before its device.
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  chatter.finish();
  std::unique_ptr<OpenALAudioBackend> b(new OpenALAudioBackend());
  b->device_ = device;
  b->context_ = context;
  return b;
}

// Builds the same context as openDevice() but on a device that produces samples only when asked.
// render_ being set is what marks the backend as loopback for renderInto() and advance().
std::unique_ptr<OpenALAudioBackend> OpenALAudioBackend::openLoopback(const std::string& wavPath) {
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
    Log::error("audio: this OpenAL has no loopback device; cannot write " + wavPath);
    return nullptr;
  }
  // Extension functions are fetched by name at run time, because the library need not export them.
  auto openLoop = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
      alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto render =
      reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  ALCdevice* device = openLoop ? openLoop(nullptr) : nullptr;
  if (!device || !render) {
    Log::error("audio: the OpenAL loopback device did not open; cannot write " + wavPath);
    return nullptr;
  }
  // The format must match what renderInto() allocates: two floats for each sample frame. The list
  // ends with a zero.
  const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT,
                          ALC_STEREO_SOFT,
                          ALC_FORMAT_TYPE_SOFT,
                          ALC_FLOAT_SOFT,
                          ALC_FREQUENCY,
                          kLoopbackRate,
                          ALC_HRTF_SOFT,
                          ALC_FALSE,
                          0};
  ALCcontext* context = alcCreateContext(device, attrs);
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    Log::error("audio: the OpenAL loopback context did not open; cannot write " + wavPath);
    return nullptr;
  }
  std::unique_ptr<OpenALAudioBackend> b(new OpenALAudioBackend());
  b->device_ = device;
  b->context_ = context;
  b->render_ = render;
  // With "-", wav_ stays null, so advance() returns at once and leaves the rendering to
  // renderInto().
  if (wavPath != "-") {  // "-": rendered on demand only (tests)
    b->wav_ = std::fopen(wavPath.c_str(), "wb");
    if (!b->wav_) {
      Log::error("audio: cannot create " + wavPath + ": " + std::strerror(errno));
      // Dropping b here runs the destructor, which closes the context and the device.
      return nullptr;
    }
    b->wavPath_ = wavPath;
    // Reserves the header's space with a length of zero; finishOutput() writes it again once the
    // length is known.
    b->writeWavHeader();
  }
  return b;
}

OpenALAudioBackend::~OpenALAudioBackend() {
  std::string why;
  // Completes the file if nobody has done so yet; the reason for a failure is dropped here.
  finishOutput(why);
  // Sources go before buffers, because OpenAL refuses to delete a buffer that is still attached to
  // a source.
  for (Voice& v : voices_)
    if (v.live) alDeleteSources(1, &v.source);
  for (auto& [id, buffer] : buffers_) alDeleteBuffers(1, &buffer);
  // A context must not be current when it is destroyed.
  alcMakeContextCurrent(nullptr);
  if (context_) alcDestroyContext(context_);
  if (device_) alcCloseDevice(device_);
}

// Keeps the first failure only, since later ones tend to follow from it. EIO stands in when errno
// is zero, so that wavError_ is nonzero after any failure, as outputFailed() and finishOutput()
// require.
void OpenALAudioBackend::noteWavError() {
  if (!wavError_) wavError_ = errno ? errno : EIO;
}

// May be called again: the file is closed once, and later calls return the same result. Writes are
// buffered, so a full disk may show only at the flush or the close, and both are checked.
bool OpenALAudioBackend::finishOutput(std::string& why) {
  if (wav_) {
    errno = 0;
    if (!wavError_) writeWavHeader();
    if (std::fflush(wav_) != 0 || std::ferror(wav_)) noteWavError();
    if (std::fclose(wav_) != 0) noteWavError();
    wav_ = nullptr;
  }
  if (!wavError_) return true;
  why = "cannot write " + wavPath_ + ": " + std::strerror(wavError_);
  return false;
}

// Writes the 44-byte header at the start of the file, then returns to the end so that samples can
// follow. Sizes come from wavFrames_ at 4 bytes a frame (two 16-bit channels): 800 frames give
// 3200 data bytes and a RIFF size of 3236.
void OpenALAudioBackend::writeWavHeader() {
  // Writes the lowest byte first whatever the machine's byte order: 48000 (0xBB80) in 4 bytes
  // becomes 80 BB 00 00.
  auto le = [this](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) std::fputc(static_cast<int>((v >> (8 * i)) & 0xff), wav_);
  };
  const uint32_t dataBytes = static_cast<uint32_t>(wavFrames_ * 4);
  std::fseek(wav_, 0, SEEK_SET);
  std::fputs("RIFF", wav_);
  le(36 + dataBytes, 4);
  std::fputs("WAVEfmt ", wav_);
  le(16, 4);
  le(1, 2);  // PCM
  le(2, 2);  // stereo
  le(kLoopbackRate, 4);
  le(kLoopbackRate * 4, 4);
  le(4, 2);
  le(16, 2);
  std::fputs("data", wav_);
  le(dataBytes, 4);
  std::fseek(wav_, 0, SEEK_END);
}

// Uploads a clip at its first use and caches the buffer under the clip's id until the backend is
// destroyed.
unsigned OpenALAudioBackend::bufferFor(const AudioClip& clip) {
  auto it = buffers_.find(clip.id());
  if (it != buffers_.end()) return it->second;
  const std::vector<int16_t>& pcm = clip.pcm();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
               static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip.frequency());
  buffers_[clip.id()] = buffer;
  return buffer;
}

int OpenALAudioBackend::createVoice() {
  ALuint source = 0;
  // Clears any older error, so that the check below speaks of alGenSources() alone.
  alGetError();
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) return -1;
  // Positions are taken relative to the listener and distance does not weaken the sound, so the
  // position only sets the direction.
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSourcef(source, AL_ROLLOFF_FACTOR, 0.f);
  // Reuses a dead slot before growing the list; live voices never move, so their indices stay
  // valid.
  for (size_t i = 0; i < voices_.size(); ++i)
    if (!voices_[i].live) {
      voices_[i] = Voice{source, nullptr, true};
      return static_cast<int>(i);
    }
  voices_.push_back(Voice{source, nullptr, true});
  return static_cast<int>(voices_.size() - 1);
}

void OpenALAudioBackend::destroyVoice(int voice) {
  if (voice < 0 || voice >= static_cast<int>(voices_.size()) || !voices_[voice].live) return;
  alSourceStop(voices_[voice].source);
  alDeleteSources(1, &voices_[voice].source);
  // Releases the clip and clears live, so later calls with this index are ignored until
  // createVoice() reuses it.
  voices_[voice] = Voice{};
}

void OpenALAudioBackend::setClip(int voice, AudioClipPtr clip) {
  if (voice < 0 || voice >= static_cast<int>(voices_.size()) || !voices_[voice].live) return;
  Voice& v = voices_[voice];
  // OpenAL does not let the buffer of a playing or paused source be changed, so the source stops
  // first. A null or empty clip detaches the buffer.
  alSourceStop(v.source);
  alSourcei(v.source, AL_BUFFER, clip && clip->frames() > 0 ? bufferFor(*clip) : 0);
  v.clip = std::move(clip);
}

void OpenALAudioBackend::setParams(int voice, const VoiceParams& p) {
  if (voice < 0 || voice >= static_cast<int>(voices_.size()) || !voices_[voice].live) return;
  const ALuint s = voices_[voice].source;
  // OpenAL rejects a negative gain or pitch and would keep the old value, so both stop at zero.
  alSourcef(s, AL_GAIN, std::max(0.f, p.gain));
  alSourcef(s, AL_PITCH, std::max(0.f, p.pitch));
  alSourcei(s, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
  alSource3f(s, AL_POSITION, p.direction.x, p.direction.y, p.direction.z);
}

void OpenALAudioBackend::play(int voice) {
  // Testing the clip also covers dead voices, since destroyVoice() clears it.
  if (voice >= 0 && voice < static_cast<int>(voices_.size()) && voices_[voice].clip)
    alSourcePlay(voices_[voice].source);
}

void OpenALAudioBackend::pause(int voice) {
  if (voice >= 0 && voice < static_cast<int>(voices_.size()) && voices_[voice].live)
    alSourcePause(voices_[voice].source);
}

void OpenALAudioBackend::stop(int voice) {
  if (voice >= 0 && voice < static_cast<int>(voices_.size()) && voices_[voice].live)
    alSourceRewind(voices_[voice].source);
}

void OpenALAudioBackend::setPosition(int voice, double seconds) {
  if (voice < 0 || voice >= static_cast<int>(voices_.size()) || !voices_[voice].clip) return;
  const AudioClip& c = *voices_[voice].clip;
  // Keeps the offset on an existing frame, as OpenAL rejects one past the end: 5 s into a 2 s clip
  // at 44100 Hz asks for frame 220500 and gets 88199.
  const double frame = std::clamp(seconds * c.frequency(), 0.0, std::max(0.0, c.frames() - 1.0));
  alSourcei(voices_[voice].source, AL_SAMPLE_OFFSET, static_cast<ALint>(frame));
}

double OpenALAudioBackend::position(int voice) const {
  if (voice < 0 || voice >= static_cast<int>(voices_.size()) || !voices_[voice].clip) return 0.0;
  ALint offset = 0;
  alGetSourcei(voices_[voice].source, AL_SAMPLE_OFFSET, &offset);
  return static_cast<double>(offset) / voices_[voice].clip->frequency();
}

bool OpenALAudioBackend::playing(int voice) const {
  if (voice < 0 || voice >= static_cast<int>(voices_.size()) || !voices_[voice].live) return false;
  ALint state = 0;
  alGetSourcei(voices_[voice].source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

void OpenALAudioBackend::renderInto(std::vector<float>& out, int frames) {
  out.resize(static_cast<size_t>(std::max(0, frames)) * 2);
  if (render_ && frames > 0) render_(device_, out.data(), frames);
}

void OpenALAudioBackend::advance(double seconds) {
  if (!render_ || !wav_ || wavError_) return;  // a real device plays on its own clock
  // Whole frames are rendered and the fraction waits for the next call: 0.0001 s is 4.8 frames, so
  // 4 are written and 0.8 is carried over.
  pendingFrames_ += seconds * kLoopbackRate;
  // The tolerance keeps sums of 1/50 s from losing a sample frame to rounding.
  const int frames = static_cast<int>(std::floor(pendingFrames_ + 1e-6));
  if (frames <= 0) return;
  pendingFrames_ -= frames;
  renderInto(scratch_, frames);
  std::vector<int16_t> pcm(scratch_.size());
  // Clamping comes first because a mix of loud voices can pass 1.0, which would not fit 16 bits.
  // Full scale becomes 32767 and 0.5 becomes 16384.
  for (size_t i = 0; i < pcm.size(); ++i)
    pcm[i] = static_cast<int16_t>(std::lround(std::clamp(scratch_[i], -1.f, 1.f) * 32767.f));
  // Clears a stale errno, so that noteWavError() does not blame an unrelated earlier failure.
  errno = 0;
  if (std::fwrite(pcm.data(), sizeof(int16_t), pcm.size(), wav_) != pcm.size()) noteWavError();
  wavFrames_ += static_cast<uint64_t>(frames);
}

}  // namespace engine
