/*
 * Write builds an entry and either parks it in the thread's current Deferred or hands it to
 * WriteEntry, which prints it to stderr through spdlog and records it in the active Capture.
 * Replay sends parked entries through WriteEntry later, so they reach whichever capture is active
 * then on the replaying thread. Deferred and Capture objects nest by remembering the one they
 * displaced, so they must be destroyed in the reverse order of their creation.
 */
#include "engine/base/log.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#else
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#endif
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <utility>

namespace engine::log {
namespace {

// The innermost capture of the process, and of this thread.
std::atomic<Capture*> g_capture{nullptr};
thread_local Capture* t_capture = nullptr;
thread_local Deferred* t_deferred = nullptr;

spdlog::logger& Logger() {
  // Built once, on first use; spdlog throws when a logger name is registered twice.
  static std::shared_ptr<spdlog::logger> logger = [] {
    auto l = spdlog::stderr_color_mt("reelhaven");
    l->set_pattern("%H:%M:%S.%e %^%l%$ %v");
    l->set_level(spdlog::level::info);
    return l;
  }();
  return *logger;
}

#if !defined(__EMSCRIPTEN__)
std::string Demangle(const char* name) {
  int status = 0;
  // The demangler allocates its result with malloc, hence std::free as the deleter. A name it
  // cannot decode, such as a C function's, is returned as it is.
  std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
  return status == 0 && out ? std::string(out.get()) : std::string(name);
}
#endif

}  // namespace

std::string_view LevelName(Level level) {
  switch (level) {
    case Level::Info:
      return "info";
    case Level::Warning:
      return "warning";
    case Level::Error:
      return "error";
    case Level::ErrorWithStack:
      return "error";
  }
  return "?";
}

#if defined(__EMSCRIPTEN__)
// The browser's own stack trace of the wasm frames, demangled.
std::string Backtrace(int skip) {
  const int flags = EM_LOG_C_STACK | EM_LOG_DEMANGLE | EM_LOG_NO_PATHS;
  // The first call, without a buffer, only asks for the size needed; the second fills the string.
  const int size = emscripten_get_callstack(flags, nullptr, 0);
  std::string stack(static_cast<size_t>(size > 0 ? size : 0), '\0');
  if (size > 0) emscripten_get_callstack(flags, stack.data(), size);
  std::string out;
  size_t start = 0;
  for (int line = 0; start < stack.size(); ++line) {
    size_t end = stack.find('\n', start);
    if (end == std::string::npos) end = stack.size();
    const std::string_view frame = std::string_view(stack).substr(start, end - start);
    start = end + 1;
    if (line <= skip || frame.empty() || frame.find("engine::log::") != std::string_view::npos) continue;
    out += fmt::format("  {}\n", frame.substr(frame.find_first_not_of(' ')));
  }
  return out;
}
#else
std::string Backtrace(int skip) {
  void* frames[64];
  const int count = ::backtrace(frames, 64);
  std::string out;
  // Frame 0 is Backtrace itself, so a skip of 1 leaves out frames 0 and 1.
  for (int i = skip + 1; i < count; ++i) {
    Dl_info info{};
    std::string line;
    // Without a symbol name the line falls back to the module's path and the address, then to the
    // address alone.
    if (dladdr(frames[i], &info) != 0 && info.dli_sname != nullptr) {
      line = Demangle(info.dli_sname);
    } else if (info.dli_fname != nullptr) {
      line = fmt::format("{} {}", info.dli_fname, frames[i]);
    } else {
      line = fmt::format("{}", frames[i]);
    }
    // The logger's own frames say nothing about the caller.
    if (line.starts_with("engine::log::") || line.starts_with("void engine::log::")) continue;
    out += fmt::format("  at {}\n", line);
  }
  return out;
}
#endif

void Write(Level level, std::string_view text) {
  Entry entry{level, std::string(text), {}};
  // Taken here rather than in WriteEntry, because a deferred entry is written later from a
  // different call stack.
  if (level == Level::ErrorWithStack) entry.stack = Backtrace(1);
  if (t_deferred != nullptr) {
    t_deferred->_entries.push_back(std::move(entry));
    return;
  }
  WriteEntry(std::move(entry));
}

void WriteEntry(Entry entry) {
  const Level level = entry.level;
  const std::string_view text = entry.text;
  Capture* const capture = Capture::Active();
  // A quiet capture suppresses the printing only; the entry is still recorded below.
  const bool quiet = capture != nullptr && capture->_quiet;
  if (!quiet) {
    switch (level) {
      case Level::Info:
        Logger().info("{}", text);
        break;
      case Level::Warning:
        Logger().warn("{}", text);
        break;
      case Level::Error:
        Logger().error("{}", text);
        break;
      case Level::ErrorWithStack:
        Logger().error("{}\n{}", text, entry.stack);
        break;
    }
  }
  // The move comes last because `text` is a view into the entry's own string.
  if (capture != nullptr) capture->Record(std::move(entry));
}

Deferred::Deferred() : _previous(t_deferred) { t_deferred = this; }

Deferred::~Deferred() { t_deferred = _previous; }

// Leaves an empty list behind, so the same Deferred can go on collecting.
std::vector<Entry> Deferred::Take() { return std::exchange(_entries, {}); }

void Replay(std::vector<Entry> entries) {
  for (Entry& entry : entries) WriteEntry(std::move(entry));
}

Capture::Capture(bool quiet, Scope scope)
    : _quiet(quiet), _scope(scope), _previous(scope == Scope::Thread ? t_capture : g_capture.load()) {
  if (scope == Scope::Thread)
    t_capture = this;
  else
    g_capture = this;
}

Capture::~Capture() {
  if (_scope == Scope::Thread)
    t_capture = _previous;
  else
    g_capture = _previous;
}

// A thread's own capture hides the process-wide one, so an entry is recorded in one of them, not
// both.
Capture* Capture::Active() { return t_capture != nullptr ? t_capture : g_capture.load(); }

void Capture::Record(Entry entry) {
  // A process-wide capture can receive entries from several threads at once.
  std::lock_guard lock(_mutex);
  _entries.push_back(std::move(entry));
}

size_t Capture::Count(Level level, std::string_view needle) const {
  size_t n = 0;
  for (const auto& e : _entries) {
    // An empty needle is found in every text, so it counts all entries of the level.
    if (e.level == level && e.text.find(needle) != std::string::npos) ++n;
  }
  return n;
}

size_t Capture::CountAny(std::string_view needle) const {
  size_t n = 0;
  for (const auto& e : _entries) {
    if (e.text.find(needle) != std::string::npos) ++n;
  }
  return n;
}

}  // namespace engine::log
