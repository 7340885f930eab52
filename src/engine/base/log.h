#pragma once
// Logging for the whole program: four levels to stderr, and a capture that
// tests install to see what was logged and at which level.

#include <fmt/format.h>

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine::log {

enum class Level { Info, Warning, Error, ErrorWithStack };

std::string_view LevelName(Level level);

void Write(Level level, std::string_view text);

inline void Info(std::string_view text) { Write(Level::Info, text); }
inline void Warning(std::string_view text) { Write(Level::Warning, text); }
inline void Error(std::string_view text) { Write(Level::Error, text); }
// Logs the text followed by a symbolised backtrace of the caller.
inline void ErrorWithStack(std::string_view text) { Write(Level::ErrorWithStack, text); }

template <typename... Args>
void Info(fmt::format_string<Args...> f, Args&&... args) {
  Write(Level::Info, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void Warning(fmt::format_string<Args...> f, Args&&... args) {
  Write(Level::Warning, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void Error(fmt::format_string<Args...> f, Args&&... args) {
  Write(Level::Error, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void ErrorWithStack(fmt::format_string<Args...> f, Args&&... args) {
  Write(Level::ErrorWithStack, fmt::format(f, std::forward<Args>(args)...));
}

// A symbolised backtrace of the calling thread, one frame per line, skipping
// the innermost `skip` frames.
std::string Backtrace(int skip = 1);

struct Entry {
  Level level;
  std::string text;   // the message as given, without the stack
  std::string stack;  // filled for ErrorWithStack
};

// Writes an entry made earlier (see Deferred), its stack as it was taken.
void WriteEntry(Entry entry);

// While alive, the entries written on the thread that made it are kept here
// instead of written. Work off the frame thread logs through one and hands
// the entries to the frame thread, which writes them with Replay: the log and
// its captures are only ever touched by one thread.
class Deferred {
 public:
  Deferred();
  ~Deferred();
  Deferred(const Deferred&) = delete;
  Deferred& operator=(const Deferred&) = delete;

  // The entries kept so far, in order; the deferral goes on.
  std::vector<Entry> Take();

 private:
  friend void Write(Level, std::string_view);
  std::vector<Entry> _entries;
  Deferred* _previous;
};

// Writes entries kept by a Deferred, in order.
void Replay(std::vector<Entry> entries);

// While alive, every entry is also recorded here (captures nest; the newest
// one records). `quiet` keeps the entries off stderr. A capture of the
// whole process records what any thread logs, except threads that have a
// capture of their own (`Scope::Thread`: games played side by side, each on
// its thread, keep their logs apart).
class Capture {
 public:
  enum class Scope { Process, Thread };
  explicit Capture(bool quiet = true, Scope scope = Scope::Process);
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  // The capture recording now; null when none is alive.
  static Capture* Active();

  const std::vector<Entry>& Entries() const { return _entries; }
  // Entries at `level` whose text contains `needle`.
  size_t Count(Level level, std::string_view needle = {}) const;
  bool Contains(Level level, std::string_view needle) const { return Count(level, needle) > 0; }
  // Entries of any level whose text contains `needle`.
  size_t CountAny(std::string_view needle) const;
  void Clear() { _entries.clear(); }

 private:
  friend void WriteEntry(Entry);
  void Record(Entry entry);
  std::mutex _mutex;  // threads may log into a process capture at once
  std::vector<Entry> _entries;
  bool _quiet;
  Scope _scope;
  Capture* _previous;
};

}  // namespace engine::log
