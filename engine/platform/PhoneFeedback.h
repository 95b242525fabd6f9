#pragma once
// Haptic pulses on a phone, through its feedback service by way of libfeedback. The library is loaded at start-up
// rather than linked, so the game runs where it is missing. A medium pulse asks for the event "button-pressed", a
// light tick for "button-released", both in the quiet profile: the motor (and a LED, as the theme says), never a
// sound. Requests go out without waiting for the service, so a frame never stalls on it.
#include <memory>
#include <string>

#include "engine/core/Status.h"
#include "engine/platform/Haptics.h"

namespace engine {

class PhoneFeedback : public HapticMotor {
 public:
  static constexpr const char* kLibrary = "libfeedback-0.0.so.0";

  // Loads `library` and introduces the game to the service as `appId`; fails when the library, one of the functions
  // used, or the connection to the service is missing. The library stays loaded until the process ends: its GLib
  // threads cannot be unloaded.
  static Result<std::unique_ptr<PhoneFeedback>> Open(const std::string& appId, const std::string& library = kLibrary);
  ~PhoneFeedback() override;
  PhoneFeedback(const PhoneFeedback&) = delete;
  PhoneFeedback& operator=(const PhoneFeedback&) = delete;

  void Play(HapticStrength strength) override;

  struct Api;  // the library's functions

 private:
  explicit PhoneFeedback(std::unique_ptr<Api> api);
  std::unique_ptr<Api> api_;
};

// Puts the phone's feedback service behind `haptics`, introduced as `appId`; where there is none the pulses stay
// records, and the log says why once.
void ConnectPhoneFeedback(Haptics& haptics, const std::string& appId);

}  // namespace engine
