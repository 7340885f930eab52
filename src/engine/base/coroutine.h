#pragma once
// The coroutine library types under one set of names. The browser build's
// standard library (Emscripten 3.1.6) has only <experimental/coroutine>,
// which its compiler accepts in C++20 mode; the desktop has <coroutine>.

#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::coro
#endif
