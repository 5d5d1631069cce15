/*
 * Runs the one mixer device that the engines share: it is opened on demand, plays sounds on
 * numbered channels and reports their ends. Start gives a channel an owner and a fresh id, and
 * later calls must name both channel and id. When a channel ends, the mixer's callback only queues
 * that pair; the notifier thread then finds the owner and calls its Ended. Locks that are held
 * together are taken in the order m_lifeLock, m_lock, m_queueLock.
 */
#include "device.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <wx/log.h>

#include "engine_core.h"

namespace irrklang {
namespace detail {

namespace {
constexpr int kChunkFrames = 1024;  // about 23 ms at 44.1 kHz
constexpr int kFirstChannels = 16;

bool TryOpen(std::string& reason) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    reason = SDL_GetError();
    return false;
  }
  // A format whose decoder is missing fails at its first load, with the mixer's reason.
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MOD);
  // The final 0 allows no change of format, so SDL converts for the hardware and the tap still
  // gets the promised rate, channels and 16-bit samples.
  if (Mix_OpenAudioDevice(testing::OutputRate(), AUDIO_S16SYS, testing::OutputChannels(), kChunkFrames, nullptr,
                          0) != 0) {
    reason = Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}
}  // namespace

Device& Device::Get() {
  // Never destroyed: the notifier thread may still wait when the process ends.
  static Device* device = new Device;
  return *device;
}

Device::Device() : m_owner(kMaxChannels, nullptr), m_ids(new std::atomic<uint64_t>[kMaxChannels]) {
  for (int i = 0; i < kMaxChannels; ++i) m_ids[i].store(0);
}

void Device::AddEngine() {
  std::lock_guard<std::mutex> guard(m_lock);
  ++m_engines;
}

void Device::RemoveEngine() {
  {
    std::lock_guard<std::mutex> guard(m_lock);
    if (--m_engines > 0) return;
  }
  // Close joins the notifier, and a thread cannot join itself. If the last engine goes inside a
  // notification, the device therefore stays open.
  if (std::this_thread::get_id() == m_notifierId.load()) return;
  Close();
}

bool Device::EnsureOpen(std::string& error) {
  std::string warning;
  bool ok;
  {
    std::lock_guard<std::mutex> life(m_lifeLock);
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_open) return true;
    // Keeps SDL from installing its own handlers for SIGINT and SIGTERM.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    std::string reason;
    ok = TryOpen(reason);
    if (!ok) {
      // No usable device (a headless machine, a driver named that is not there): play into
      // the silent driver, which still consumes sound in real time.
      std::string fallback;
      // The override priority wins even over a driver named in the environment. The reset below
      // lets a later opening try the real driver again.
      SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
      ok = TryOpen(fallback);
      SDL_ResetHint(SDL_HINT_AUDIODRIVER);
      if (ok)
        warning = "No audio device could be opened (" + reason + "); sounds play silently.";
      else
        error = "the audio output cannot be opened (" + reason + "; " + fallback + ")";
    }
    if (ok) {
      const char* driver = SDL_GetCurrentAudioDriver();
      m_driver = driver ? driver : "";
      Mix_ChannelFinished(&Device::OnChannelFinished);
      Mix_SetPostMix(&Device::OnPostMix, this);
      m_allocated = Mix_AllocateChannels(kFirstChannels);
      m_quit = false;
      m_notifier = std::thread(&Device::RunNotifier, this);
      m_notifierId.store(m_notifier.get_id());
      m_open = true;
    }
  }
  // Logged after both locks are released, so code run by the log cannot block on them.
  if (!warning.empty()) wxLogWarning("%s", wxString::FromUTF8(warning));
  return ok;
}

void Device::Close() {
  std::lock_guard<std::mutex> life(m_lifeLock);
  {
    std::lock_guard<std::mutex> guard(m_lock);
    // An engine may have been added since RemoveEngine let go of m_lock; the count is read again
    // so that its device is not closed.
    if (!m_open || m_engines > 0) return;
    for (int channel = 0; channel < m_allocated; ++channel)
      if (m_owner[channel]) Mix_HaltChannel(channel);
  }
  // The notifier delivers every end still queued before it leaves.
  {
    std::lock_guard<std::mutex> guard(m_queueLock);
    m_quit = true;
  }
  m_queueCond.notify_all();
  // Joined without m_lock, which the notifier needs to look up the owners of the ends still
  // queued.
  m_notifier.join();
  std::vector<SoundImpl*> rest;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    // With the callbacks removed first, closing the mixer queues nothing more; owners left in the
    // table are collected below.
    Mix_ChannelFinished(nullptr);
    Mix_SetPostMix(nullptr, nullptr);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_open = false;
    m_allocated = 0;
    m_notifierId.store(std::thread::id());
    // Ends that came too late for the notifier: delivered here, so that no sound is lost.
    for (int channel = 0; channel < kMaxChannels; ++channel) {
      if (m_owner[channel]) rest.push_back(m_owner[channel]);
      m_owner[channel] = nullptr;
      m_ids[channel].store(0);
    }
    std::lock_guard<std::mutex> queue(m_queueLock);
    for (const Ended& end : m_queue)
      if (end.direct) rest.push_back(end.direct);
    m_queue.clear();
  }
  for (SoundImpl* sound : rest) sound->Ended();
}

bool Device::Start(SoundImpl* sound, Mix_Chunk* chunk, bool looped, int volume, int& channel, uint64_t& id,
                   std::string& error) {
  std::lock_guard<std::mutex> guard(m_lock);
  if (!m_open) {
    error = "the audio output is closed";
    return false;
  }
  // A channel is free when it has no owner, not when it is silent. One whose end is still queued
  // stays taken, so the notifier can still find its sound.
  int free = 0;
  while (free < m_allocated && m_owner[free]) ++free;
  if (free == m_allocated) {
    if (m_allocated >= kMaxChannels) {
      error = "too many sounds play at once";
      return false;
    }
    // Doubling goes from 16 to 32 and on up to kMaxChannels; `free` is then the first of the new
    // channels.
    m_allocated = Mix_AllocateChannels(std::min(kMaxChannels, m_allocated * 2));
  }
  // The owner is known before the channel can end, since the mixer's callback reads the id.
  m_owner[free] = sound;
  m_ids[free].store(m_nextId);
  Mix_Volume(free, volume);
  if (Mix_PlayChannel(free, chunk, looped ? -1 : 0) != free) {
    error = std::string("the mixer refused it (") + Mix_GetError() + ")";
    m_owner[free] = nullptr;
    m_ids[free].store(0);
    return false;
  }
  channel = free;
  // Id 0 marks an unused channel, and the counter advances only when a sound has really started.
  id = m_nextId++;
  return true;
}

void Device::Halt(int channel, uint64_t id) {
  std::lock_guard<std::mutex> guard(m_lock);
  // The id guards against reuse: if a sound had channel 3 with id 7 and the channel now carries id
  // 9, Halt(3, 7) does nothing.
  if (channel >= 0 && channel < m_allocated && m_ids[channel].load() == id) Mix_HaltChannel(channel);
}

void Device::Pause(int channel, uint64_t id, bool paused) {
  std::lock_guard<std::mutex> guard(m_lock);
  if (channel < 0 || channel >= m_allocated || m_ids[channel].load() != id) return;
  if (paused)
    Mix_Pause(channel);
  else
    Mix_Resume(channel);
}

void Device::SetVolume(int channel, uint64_t id, int volume) {
  std::lock_guard<std::mutex> guard(m_lock);
  if (channel >= 0 && channel < m_allocated && m_ids[channel].load() == id) Mix_Volume(channel, volume);
}

void Device::PostEnd(SoundImpl* sound) {
  {
    std::lock_guard<std::mutex> guard(m_queueLock);
    // For an end that belongs to no channel: the sound itself is queued, and the notifier skips
    // the channel table.
    m_queue.push_back({-1, 0, sound});
  }
  m_queueCond.notify_one();
}

void Device::OnChannelFinished(int channel) {
  // Audio thread (or a halt on the caller's thread), with the mixer locked: queue only.
  Device& device = Get();
  if (channel < 0 || channel >= kMaxChannels) return;
  // The id is atomic because m_lock cannot be taken here: Halt and Close hold it while the mixer
  // runs this callback on their thread.
  uint64_t id = device.m_ids[channel].load();
  if (!id) return;
  {
    std::lock_guard<std::mutex> guard(device.m_queueLock);
    device.m_queue.push_back({channel, id, nullptr});
  }
  device.m_queueCond.notify_one();
}

void Device::OnPostMix(void* user, uint8_t* stream, int length) {
  auto* device = static_cast<Device*>(user);
  std::lock_guard<std::mutex> guard(device->m_tapLock);
  // The length is in bytes: a stereo buffer of 1024 frames has 4096, which makes 2048 samples.
  if (device->m_tap)
    device->m_tap(device->m_tapUser, reinterpret_cast<const int16_t*>(stream), length / int(sizeof(int16_t)));
}

void Device::RunNotifier() {
  for (;;) {
    Ended end;
    {
      std::unique_lock<std::mutex> guard(m_queueLock);
      m_queueCond.wait(guard, [this] { return m_quit || !m_queue.empty(); });
      // The wait ends with an empty queue only when m_quit is set, so this is the thread's way
      // out.
      if (m_queue.empty()) return;
      end = m_queue.front();
      m_queue.pop_front();
    }
    SoundImpl* sound = end.direct;
    if (!sound) {
      std::lock_guard<std::mutex> guard(m_lock);
      // Only the end that matches the current id takes the owner. The channel is cleared before
      // Ended runs, so it can be used again at once.
      if (m_ids[end.channel].load() == end.id) {
        sound = m_owner[end.channel];
        m_owner[end.channel] = nullptr;
        m_ids[end.channel].store(0);
      }
    }
    // No lock is held during this call, so it may lead back into Start or Halt without a deadlock.
    if (sound) sound->Ended();
  }
}

void Device::SetTap(testing::OutputTap tap, void* user) {
  // The audio thread holds this lock while it calls the tap, so once SetTap returns the old tap is
  // no longer running.
  std::lock_guard<std::mutex> guard(m_tapLock);
  m_tap = tap;
  m_tapUser = user;
}

bool Device::IsOpen() {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_open;
}

std::string Device::Driver() {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_open ? m_driver : std::string();
}

}  // namespace detail

namespace testing {
void SetOutputTap(OutputTap tap, void* user) { detail::Device::Get().SetTap(tap, user); }
bool IsDeviceOpen() { return detail::Device::Get().IsOpen(); }
std::string CurrentDriver() { return detail::Device::Get().Driver(); }
}  // namespace testing

}  // namespace irrklang
