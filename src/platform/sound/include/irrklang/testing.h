// Test hooks of the sound engine: a tap on the mixed output and a look at the device.
#pragma once

#include <cstdint>
#include <string>

namespace irrklang {
namespace testing {

// Called on the audio thread with every mixed buffer: interleaved signed 16-bit frames of
// OutputChannels() channels at OutputRate(). nullptr removes the tap. It must return quickly
// and never call the engine.
using OutputTap = void (*)(void* user, const int16_t* samples, int sampleCount);
void SetOutputTap(OutputTap tap, void* user);

constexpr int OutputRate() { return 44100; }
constexpr int OutputChannels() { return 2; }

// Whether the shared audio device is open now, and the driver it was opened with.
bool IsDeviceOpen();
std::string CurrentDriver();

}  // namespace testing
}  // namespace irrklang
