// A stand-in for libfeedback with the functions the game takes from it: each call is noted in a journal that the
// test reads through `fake_feedback_journal` and empties with `fake_feedback_reset`; `fake_feedback_refuse` makes the
// next initialisation fail.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct Error {
  std::uint32_t domain;
  int code;
  char* message;
};
struct Event {
  std::string name;
};

std::string journal;
bool refuse = false;

void Note(const std::string& line) { journal += line + "\n"; }

}  // namespace

extern "C" {

const char* fake_feedback_journal() { return journal.c_str(); }
void fake_feedback_reset() { journal.clear(); }
void fake_feedback_refuse() { refuse = true; }

int lfb_init(const char* appId, Error** error) {
  Note(std::string("init ") + appId);
  if (!refuse) return 1;
  refuse = false;
  *error = static_cast<Error*>(std::malloc(sizeof(Error)));
  **error = {1, 2, strdup("no session bus")};
  return 0;
}
void lfb_uninit() { Note("uninit"); }
void* lfb_event_new(const char* name) { return new Event{name}; }
void lfb_event_set_feedback_profile(void* event, const char* profile) {
  Note(static_cast<Event*>(event)->name + " profile " + profile);
}
void lfb_event_trigger_feedback_async(void* event, void*, void (*)(void*, void*, void*), void*) {
  Note(static_cast<Event*>(event)->name + " triggered");
}
void g_object_unref(void* event) {
  Note(static_cast<Event*>(event)->name + " released");
  delete static_cast<Event*>(event);
}
int g_main_context_iteration(void*, int mayBlock) {
  Note(mayBlock ? "wait for events" : "take waiting events");
  return 0;
}
void g_error_free(Error* error) {
  std::free(error->message);
  std::free(error);
}
}
