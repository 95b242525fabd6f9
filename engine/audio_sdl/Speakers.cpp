/*
 * Plays clips through SDL_mixer on a fixed set of channels, split into a loop group and a one-shot
 * group. Both play calls fetch the decoded chunk from a cache keyed by file, look for a free
 * channel in their group and start the chunk there. A loop's id maps to its channel until StopLoop
 * erases it. The cache owns the chunks until the destructor runs, so a sounding channel can keep
 * pointing at its chunk.
 */
#include "engine/audio_sdl/Speakers.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Channel groups: loops take the first channels, one-shots the rest.
constexpr int kLoopGroup = 1;
constexpr int kOneShotGroup = 2;
}  // namespace

Result<std::unique_ptr<Speakers>> Speakers::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Status::Failure("no sound device", "", SDL_GetError());
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    // The error text is taken before the subsystem shuts down. No Speakers exists yet, so no
    // destructor would do that shutdown.
    Status failure = Status::Failure("no sound device", "", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return failure;
  }
  Mix_AllocateChannels(kLoopChannels + kChannels);
  // Group bounds are inclusive: with 2 loop channels and 16 for one-shots, loops get 0 to 1 and
  // one-shots 2 to 17.
  Mix_GroupChannels(0, kLoopChannels - 1, kLoopGroup);
  Mix_GroupChannels(kLoopChannels, kLoopChannels + kChannels - 1, kOneShotGroup);
  return std::unique_ptr<Speakers>(new Speakers);
}

Speakers::~Speakers() {
  // Channels stop first because they may still be reading the chunks freed next.
  Mix_HaltChannel(-1);
  for (auto& [file, chunk] : chunks_)
    if (chunk) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* Speakers::Chunk(const AudioClip& clip) {
  auto it = chunks_.find(clip.file.native());
  if (it != chunks_.end()) return it->second;
  // The stream is closed here: SDL_mixer 2.6 leaks it when a file is too short to decode.
  Mix_Chunk* chunk = nullptr;
  if (SDL_RWops* file = SDL_RWFromFile(clip.file.c_str(), "rb")) {
    chunk = Mix_LoadWAV_RW(file, 0);
    SDL_RWclose(file);
  }
  if (!chunk) Log::Write("audio: " + Status::Failure("cannot play", clip.path, Mix_GetError()).ToString());
  // A failure is stored as null too, so a bad file is read and logged only once.
  chunks_.emplace(clip.file.native(), chunk);
  return chunk;
}

void Speakers::Start(int channel, Mix_Chunk* chunk, float volume, int loops) {
  // The volume is set before the sound starts.
  Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
  Mix_PlayChannel(channel, chunk, loops);
}

void Speakers::PlayOnce(const AudioClip& clip, float volume) {
  Mix_Chunk* chunk = Chunk(clip);
  if (!chunk) return;
  int channel = Mix_GroupAvailable(kOneShotGroup);
  if (channel < 0) {
    channel = Mix_GroupOldest(kOneShotGroup);
    Mix_HaltChannel(channel);
  }
  Start(channel, chunk, volume, 0);
  Log::Write("audio: plays " + clip.path);
}

LoopId Speakers::PlayLoop(const AudioClip& clip, float volume) {
  Mix_Chunk* chunk = Chunk(clip);
  if (!chunk) return 0;
  const int channel = Mix_GroupAvailable(kLoopGroup);
  if (channel < 0) {
    Log::Write("audio: no free loop channel for " + clip.path);
    return 0;
  }
  Start(channel, chunk, volume, -1);
  Log::Write("audio: loops " + clip.path);
  // Ids count up from 1 because 0 tells the caller that no loop started.
  loops_.emplace(nextLoop_, channel);
  return nextLoop_++;
}

void Speakers::StopLoop(LoopId id) {
  auto it = loops_.find(id);
  if (it == loops_.end()) return;
  Mix_HaltChannel(it->second);
  loops_.erase(it);
}

int Speakers::Playing() const { return Mix_Playing(-1); }

void ConnectSpeakers(Audio& audio) {
  if (auto speakers = Speakers::Open()) {
    audio.SetBackend(std::move(*speakers));
  } else {
    Log::Write("audio: " + speakers.GetStatus().ToString() + "; playing silently");
  }
}

}  // namespace engine
