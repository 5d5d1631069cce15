/*
 * Generates small sound files, records what the engine mixes and gives the tests bounded waits.
 * Each writer builds its whole file in a string and saves it in one go. The engine's test hook
 * hands mixed samples to the tap, which copies them under a lock that its readers also take. Pump
 * uses the tap's frame count as a clock, and WaitFor runs the calls that the stop receiver has
 * queued for the GUI thread. The fixture selects the silent driver before a test makes an engine,
 * and checks afterwards that the device is closed.
 */
#include "SoundTestSupport.h"

#include <vorbis/vorbisenc.h>
#include <wx/app.h>
#include <wx/thread.h>
#include <wx/utils.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>

#include "WaitUntil.h"
#include "irrklang/testing.h"

namespace sound_test {

namespace {

// The frame count is the duration times the rate with any fraction cut off: 0.2 s gives 8820
// frames. Values are rounded, not truncated, which would pull each sample towards zero.
std::vector<int16_t> Sine(double seconds, double freq, int16_t amplitude) {
  const size_t frames = static_cast<size_t>(seconds * kRate);
  std::vector<int16_t> out(frames);
  for (size_t i = 0; i < frames; ++i)
    out[i] = static_cast<int16_t>(std::lround(amplitude * std::sin(2 * M_PI * freq * double(i) / kRate)));
  return out;
}

// Low byte first, as WAV and the extended module need it, whatever the byte order of the machine:
// 0x0104 is written as 04 01. Put32 writes the low half first for the same reason.
void Put16(std::string& s, uint16_t v) {
  s += char(v & 0xff);
  s += char(v >> 8);
}
void Put32(std::string& s, uint32_t v) {
  Put16(s, uint16_t(v & 0xffff));
  Put16(s, uint16_t(v >> 16));
}
// High byte first, for the older module format: 32 is written as 00 20.
void Put16Big(std::string& s, uint16_t v) {
  s += char(v >> 8);
  s += char(v & 0xff);
}

// A gtest assertion that returns needs a void function, and it leaves only this one. The writers
// call Save as their last step, so nothing in them runs on after a failure.
void Save(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  ASSERT_TRUE(out.good()) << path;
}

}  // namespace

void WriteSineWav(const std::string& path, double seconds, double freq, int16_t amplitude) {
  std::vector<int16_t> mono = Sine(seconds, freq, amplitude);
  // A frame is two channels of two bytes. For 0.2 s that is 8820 * 4 = 35280 bytes, and the RIFF
  // size becomes 35316: the 44 header bytes and the data, less the 8 bytes up to and including the
  // size itself.
  const uint32_t dataBytes = uint32_t(mono.size() * 4);
  std::string s = "RIFF";
  Put32(s, 36 + dataBytes);
  s += "WAVEfmt ";
  Put32(s, 16);
  Put16(s, 1);  // PCM
  Put16(s, 2);
  Put32(s, kRate);
  Put32(s, kRate * 4);
  Put16(s, 4);
  Put16(s, 16);
  s += "data";
  Put32(s, dataBytes);
  for (int16_t v : mono) {
    Put16(s, uint16_t(v));
    Put16(s, uint16_t(v));
  }
  Save(path, s);
}

void WriteSineOgg(const std::string& path, double seconds, double freq, int16_t amplitude) {
  std::vector<int16_t> mono = Sine(seconds, freq, amplitude);
  vorbis_info info;
  vorbis_info_init(&info);
  ASSERT_EQ(vorbis_encode_init_vbr(&info, 2, kRate, 0.4f), 0);
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 36);
  std::string bytes;
  ogg_page page;
  ogg_packet packet;
  // Pageout yields a page only once enough data has gathered, while flush forces out what is left.
  // A page points into memory of the stream, so its bytes are copied before the next call.
  auto flushPages = [&](bool all) {
    while (all ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
      bytes.append(reinterpret_cast<char*>(page.header), size_t(page.header_len));
      bytes.append(reinterpret_cast<char*>(page.body), size_t(page.body_len));
    }
  };
  ogg_packet header, headerComment, headerCode;
  vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &headerComment);
  ogg_stream_packetin(&stream, &headerCode);
  // The three headers go in this fixed order, and the flush makes the audio start on a page of its
  // own, as Vorbis in Ogg requires.
  flushPages(true);
  float** buffer = vorbis_analysis_buffer(&dsp, int(mono.size()));
  // The encoder takes floats from -1 to 1, one array per channel; 8000 becomes about 0.244.
  for (size_t i = 0; i < mono.size(); ++i) buffer[0][i] = buffer[1][i] = float(mono[i]) / 32768.0f;
  vorbis_analysis_wrote(&dsp, int(mono.size()));
  // Writing zero samples marks the end of the input. Without it the encoder would hold back the
  // tail and not mark the last packet as the end of the stream.
  vorbis_analysis_wrote(&dsp, 0);
  while (vorbis_analysis_blockout(&dsp, &block) == 1) {
    vorbis_analysis(&block, nullptr);
    vorbis_bitrate_addblock(&block);
    while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
      ogg_stream_packetin(&stream, &packet);
      flushPages(false);
    }
  }
  flushPages(true);
  ogg_stream_clear(&stream);
  // The block and the encoder state refer to the info, so the info is cleared last.
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  Save(path, bytes);
}

// The layout is fixed: 20 bytes of title, 31 sample headers of 30 bytes, 2 bytes of song data and
// 128 of pattern order put the "M.K." mark at offset 1080. One pattern of 1024 bytes and the
// sample's 64 bytes follow.
void WriteModule(const std::string& path) {
  std::string s(20, '\0');
  s.replace(0, 4, "test");
  const uint16_t sampleWords = 32;
  for (int i = 0; i < 31; ++i) {
    std::string name(22, '\0');
    s += name;
    Put16Big(s, i == 0 ? sampleWords : 0);  // length in words
    s += char(0);                            // finetune
    s += char(i == 0 ? 64 : 0);              // volume
    Put16Big(s, 0);                          // loop start
    Put16Big(s, i == 0 ? sampleWords : 1);   // loop length
  }
  s += char(1);    // song length: one pattern
  s += char(127);  // restart
  s += std::string(128, '\0');
  s += "M.K.";
  std::string pattern(64 * 4 * 4, '\0');
  // Four bytes a cell, with the sample number split over the first and third. Period 428 (0x1AC)
  // with sample 1 and no effect gives 01 AC 10 00.
  auto cell = [&](int row, int channel, uint16_t period, int sample, int effect, int param) {
    char* c = &pattern[size_t((row * 4 + channel) * 4)];
    c[0] = char((sample & 0xf0) | (period >> 8));
    c[1] = char(period & 0xff);
    c[2] = char(((sample & 0x0f) << 4) | effect);
    c[3] = char(param);
  };
  cell(0, 0, 428, 1, 0, 0);       // C-2 on the first channel
  cell(0, 1, 0, 0, 0xf, 3);       // three ticks a row
  // At the default tempo a tick lasts 20 ms, so 16 rows of 3 ticks take 0.96 s. Without the break
  // all 64 rows would play.
  cell(15, 0, 0, 0, 0xd, 0);      // break: the song ends after 16 rows
  s += pattern;
  for (int i = 0; i < sampleWords * 2; ++i) s += char(i < sampleWords ? 100 : -100);
  Save(path, s);
}

void WriteExtendedModule(const std::string& path) {
  const int rows = 16, sampleLength = 64;
  std::string s = "Extended Module: ";
  s += std::string(20, '\0');  // name
  s += char(0x1a);
  s += std::string(20, '\0');  // tracker
  Put16(s, 0x0104);
  // The count includes this field: 4 bytes, eight 16-bit values and the 256 bytes of pattern order
  // make 276.
  Put32(s, 276);  // header size from here on
  Put16(s, 1);    // song length
  Put16(s, 0);    // restart
  Put16(s, 2);    // channels
  Put16(s, 1);    // patterns
  Put16(s, 1);    // instruments
  Put16(s, 1);    // linear frequencies
  Put16(s, 3);    // ticks a row
  Put16(s, 125);  // beats a minute
  s += std::string(256, '\0');
  std::string data;
  for (int row = 0; row < rows; ++row) {
    // The high bit marks a packed cell and the low bits tell which values follow, here note and
    // instrument. A bare 0x80 is an empty cell. Sixteen rows of two channels come to 34 bytes.
    if (row == 0) data += {char(0x83), char(49), char(1)};  // C-4, instrument 1
    else data += char(0x80);
    data += char(0x80);
  }
  Put32(s, 9);
  s += char(0);  // packed
  Put16(s, rows);
  Put16(s, uint16_t(data.size()));
  s += data;
  // The instrument: its header, one sample header, the sample's deltas.
  std::string instrument;
  Put32(instrument, 263);
  instrument += std::string(22, '\0');
  instrument += char(0);
  Put16(instrument, 1);
  Put32(instrument, 40);
  instrument += std::string(96 + 48 + 48, '\0');  // key map, envelopes
  instrument += std::string(2 + 6 + 2 + 4, '\0');   // envelope points and types, vibrato
  Put16(instrument, 0);                             // fade-out
  // Pads the header to the 263 bytes it declares, since the sample header must start right after
  // it.
  instrument.resize(263, '\0');
  s += instrument;
  Put32(s, sampleLength);
  Put32(s, 0);
  Put32(s, sampleLength);
  s += {char(64), char(0), char(1), char(128), char(0), char(0)};  // volume, tune, forward loop, pan
  s += std::string(22, '\0');
  int previous = 0;
  // The format stores differences: 100, then zeros, then -200 at the half. That does not fit a
  // byte and wraps to 56, and a reader adding in bytes still gets from 100 to -100.
  for (int i = 0; i < sampleLength; ++i) {
    const int v = i < sampleLength / 2 ? 100 : -100;
    s += char(v - previous);
    previous = v;
  }
  Save(path, s);
}

namespace {
OutputTap* g_currentTap = nullptr;
}  // namespace

OutputTap::OutputTap() {
  g_currentTap = this;
  irrklang::testing::SetOutputTap(&OutputTap::Receive, this);
}

OutputTap::~OutputTap() {
  irrklang::testing::SetOutputTap(nullptr, nullptr);
  if (g_currentTap == this) g_currentTap = nullptr;
}

OutputTap* OutputTap::Current() { return g_currentTap; }

size_t OutputTap::Frames() {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_samples / irrklang::testing::OutputChannels();
}

// Runs when the engine mixes, while a test may be reading, hence the lock. The samples are copied
// because the buffer is the engine's.
void OutputTap::Receive(void* user, const int16_t* samples, int count) {
  auto* tap = static_cast<OutputTap*>(user);
  std::lock_guard<std::mutex> guard(tap->m_lock);
  tap->m_buffers.emplace_back(samples, samples + count);
  tap->m_samples += size_t(count);
}

size_t OutputTap::Buffers() {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_buffers.size();
}

// The index counts buffers, not samples. Note Buffers() before an action and pass it here to see
// only what came later; an index past the end gives nothing.
std::vector<int16_t> OutputTap::SamplesFrom(size_t first) {
  std::lock_guard<std::mutex> guard(m_lock);
  std::vector<int16_t> out;
  for (size_t i = first; i < m_buffers.size(); ++i) out.insert(out.end(), m_buffers[i].begin(), m_buffers[i].end());
  return out;
}

int OutputTap::MaxFrom(size_t first) {
  int most = 0;
  for (int16_t v : SamplesFrom(first)) most = std::max(most, std::abs(int(v)));
  return most;
}

size_t AudibleFrames(const std::vector<int16_t>& samples) {
  size_t n = 0;
  // Looks at the left sample of each stereo pair. Testing i + 1 leaves out an odd last sample and
  // cannot wrap below zero on empty input.
  for (size_t i = 0; i + 1 < samples.size(); i += 2)
    if (std::abs(int(samples[i])) > kQuiet) ++n;
  return n;
}

double AudibleRms(const std::vector<int16_t>& samples) {
  size_t first = samples.size(), last = 0;
  for (size_t i = 0; i + 1 < samples.size(); i += 2)
    if (std::abs(int(samples[i])) > kQuiet) {
      first = std::min(first, i);
      last = i;
    }
  if (first > last) return 0;
  double sum = 0;
  size_t n = 0;
  // Silence before and after the sound is left out, but the quiet samples at its zero crossings
  // count. A sine with a peak of 8000 gives about 5657.
  for (size_t i = first; i <= last; i += 2, ++n) sum += double(samples[i]) * samples[i];
  return std::sqrt(sum / double(n));
}

void GuiStopReceiver::OnSoundStopped(irrklang::Sound* sound, irrklang::E_STOP_EVENT_CAUSE cause, void* userData) {
  // Asked before the lock is taken, so the receiver never calls into the sound while holding its
  // own lock.
  const bool finished = sound->IsFinished();
  {
    std::lock_guard<std::mutex> guard(m_lock);
    m_calls.push_back({cause, std::this_thread::get_id(), userData, finished});
  }
  // Only the cause is carried over, not the sound, which may be gone when the GUI thread gets to
  // it. The GUI-side members need no lock as they are changed only there.
  CallAfter([this, cause] {
    m_guiCauses.push_back(cause);
    m_allOnGui = m_allOnGui && wxThread::IsMain();
  });
}

std::vector<GuiStopReceiver::Call> GuiStopReceiver::Calls() {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_calls;
}

bool WaitFor(const std::function<bool()>& done) {
  return korvel_test::WaitUntil(
      [&done] {
        // The waiting test occupies the main thread, so the queued calls have to be run from here.
        if (wxTheApp) wxTheApp->ProcessPendingEvents();
        return done();
      },
      korvel_test::WAIT_BOUND, "the sound test's condition");
}

void Pump(int ms) {
  if (!irrklang::testing::IsDeviceOpen()) {
    korvel_test::HoldsThroughout([] { return true; }, std::chrono::milliseconds(ms), 1, "");
    return;
  }
  // A tap of its own when the test has none, for as long as it counts.
  std::unique_ptr<OutputTap> own;
  OutputTap* tap = OutputTap::Current();
  if (!tap) {
    own = std::make_unique<OutputTap>();
    tap = own.get();
  }
  // Multiplied before dividing, because 50 / 1000 would be zero in integers. At 44100 frames a
  // second, 200 ms are 8820 frames.
  const size_t until = tap->Frames() + size_t(ms) * size_t(irrklang::testing::OutputRate()) / 1000;
  korvel_test::WaitUntil([tap, until] { return tap->Frames() >= until; }, korvel_test::WAIT_BOUND,
                         "the engine to mix " + std::to_string(ms) + " ms of output");
}

void SoundTest::SetUp() {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  m_sine = m_dir.file("sine.wav");
  m_long = m_dir.file("long.wav");
  WriteSineWav(m_sine, 0.2);
  WriteSineWav(m_long, 1.0);
}

void SoundTest::TearDown() {
  // Runs after the test body has returned and its local engine pointers have let go, so an open
  // device means that a reference is still held.
  EXPECT_FALSE(irrklang::testing::IsDeviceOpen()) << "an engine was left alive";
}

}  // namespace sound_test
