#include "engine/platform/PhoneFeedback.h"

#include <dlfcn.h>

#include <cstdint>
#include <type_traits>

#include "engine/core/Log.h"

namespace engine {

// GLib's types as the library's functions take them: gboolean is an int, objects and contexts are opaque.
struct PhoneFeedback::Api {
  struct Error {  // GError's layout
    std::uint32_t domain;
    int code;
    char* message;
  };
  using ReadyCallback = void (*)(void* source, void* result, void* data);

  int (*init)(const char* appId, Error** error) = nullptr;
  void (*uninit)() = nullptr;
  void* (*newEvent)(const char* name) = nullptr;
  void (*setProfile)(void* event, const char* profile) = nullptr;
  void (*trigger)(void* event, void* cancellable, ReadyCallback callback, void* data) = nullptr;
  void (*unref)(void* object) = nullptr;
  int (*iterate)(void* context, int mayBlock) = nullptr;
  void (*freeError)(Error* error) = nullptr;
};

namespace {

// Each function by its name, from the library or the GLib it brings along; false when one is missing.
bool Resolve(void* library, PhoneFeedback::Api& api, std::string& missing) {
  const auto find = [&](auto& function, const char* name) {
    function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
    if (!function && missing.empty()) missing = name;
  };
  find(api.init, "lfb_init");
  find(api.uninit, "lfb_uninit");
  find(api.newEvent, "lfb_event_new");
  find(api.setProfile, "lfb_event_set_feedback_profile");
  find(api.trigger, "lfb_event_trigger_feedback_async");
  find(api.unref, "g_object_unref");
  find(api.iterate, "g_main_context_iteration");
  find(api.freeError, "g_error_free");
  return missing.empty();
}

}  // namespace

Result<std::unique_ptr<PhoneFeedback>> PhoneFeedback::Open(const std::string& appId, const std::string& library) {
  void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) return Status::Failure("no feedback library", library, dlerror());
  auto api = std::make_unique<Api>();
  if (std::string missing; !Resolve(handle, *api, missing))
    return Status::Failure("feedback library lacks a function", library, missing);
  Api::Error* error = nullptr;
  if (!api->init(appId.c_str(), &error)) {
    Status failed = Status::Failure("no feedback service", library, error && error->message ? error->message : "");
    if (error) api->freeError(error);
    return failed;
  }
  return std::unique_ptr<PhoneFeedback>(new PhoneFeedback(std::move(api)));
}

PhoneFeedback::PhoneFeedback(std::unique_ptr<Api> api) : api_(std::move(api)) {}

PhoneFeedback::~PhoneFeedback() { api_->uninit(); }

void PhoneFeedback::Play(HapticStrength strength) {
  // Nothing else runs GLib's main context: the replies and signals of earlier requests wait there until taken.
  while (api_->iterate(nullptr, 0)) {
  }
  void* event = api_->newEvent(strength == HapticStrength::Medium ? "button-pressed" : "button-released");
  if (!event) return;
  api_->setProfile(event, "quiet");
  api_->trigger(event, nullptr, nullptr, nullptr);
  api_->unref(event);  // the request holds its own reference while it is under way
}

void ConnectPhoneFeedback(Haptics& haptics, const std::string& appId) {
  if (auto feedback = PhoneFeedback::Open(appId)) {
    haptics.SetMotor(std::move(*feedback));
  } else {
    Log::Write("haptics: " + feedback.GetStatus().ToString() + "; pulses are not felt");
  }
}

}  // namespace engine
