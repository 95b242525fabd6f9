#include "engine/audio_sdl/Speakers.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {

Result<std::unique_ptr<Speakers>> Speakers::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Status::Failure("no sound device", "", SDL_GetError());
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Status failure = Status::Failure("no sound device", "", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return failure;
  }
  Mix_AllocateChannels(kChannels);
  return std::unique_ptr<Speakers>(new Speakers);
}

Speakers::~Speakers() {
  Mix_HaltChannel(-1);
  for (auto& [file, chunk] : chunks_)
    if (chunk) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Speakers::PlayOnce(const AudioClip& clip, float volume) {
  auto it = chunks_.find(clip.file.native());
  if (it == chunks_.end()) {
    // The stream is closed here: SDL_mixer 2.6 leaks it when a file is too short to decode.
    Mix_Chunk* chunk = nullptr;
    if (SDL_RWops* file = SDL_RWFromFile(clip.file.c_str(), "rb")) {
      chunk = Mix_LoadWAV_RW(file, 0);
      SDL_RWclose(file);
    }
    if (!chunk) Log::Write("audio: " + Status::Failure("cannot play", clip.path, Mix_GetError()).ToString());
    it = chunks_.emplace(clip.file.native(), chunk).first;
  }
  if (!it->second) return;
  // The channel is chosen first so that its volume is set before the sound starts.
  int channel = Mix_GroupAvailable(-1);
  if (channel < 0) {
    channel = Mix_GroupOldest(-1);
    Mix_HaltChannel(channel);
  }
  Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
  Mix_PlayChannel(channel, it->second, 0);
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
