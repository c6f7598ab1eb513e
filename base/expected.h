// Expected<T, E>: a value or an error, the one result type of every interface that can fail.
// (libstdc++'s std::expected is out of reach for the clang 14 fuzz build, so this is ours.)
// A plain tagged union rather than a std::variant: the runtime returns one per arithmetic
// operation, and the success path must cost no more than a flag test (no index visit, no
// out-of-line variant machinery).
#pragma once

#include <cassert>
#include <memory>
#include <type_traits>
#include <utility>

namespace ov {

template <class E>
struct Unexpected {
  E error;
};

template <class E>
Unexpected<std::decay_t<E>> unexpected(E&& e) {
  return Unexpected<std::decay_t<E>>{std::forward<E>(e)};
}

template <class T, class E>
class [[nodiscard]] Expected {
  static constexpr bool kNothrowMove =
      std::is_nothrow_move_constructible_v<T> && std::is_nothrow_move_constructible_v<E>;

 public:
  Expected() requires std::is_default_constructible_v<T> : ok_(true) { std::construct_at(&val_); }
  Expected(const T& v) : ok_(true) { std::construct_at(&val_, v); }
  Expected(T&& v) : ok_(true) { std::construct_at(&val_, std::move(v)); }
  template <class U>
    requires(std::is_constructible_v<T, U&&> && !std::is_same_v<std::decay_t<U>, Expected> &&
             !std::is_same_v<std::decay_t<U>, T>)
  Expected(U&& v) : ok_(true) { std::construct_at(&val_, std::forward<U>(v)); }
  template <class G>
  Expected(Unexpected<G> u) : ok_(false) { std::construct_at(&err_, std::move(u.error)); }

  Expected(const Expected& o)
    requires(std::is_copy_constructible_v<T> && std::is_copy_constructible_v<E>)
      : ok_(o.ok_) {
    if (ok_) [[likely]]
      std::construct_at(&val_, o.val_);
    else
      std::construct_at(&err_, o.err_);
  }
  Expected(Expected&& o) noexcept(kNothrowMove) : ok_(o.ok_) {
    if (ok_) [[likely]]
      std::construct_at(&val_, std::move(o.val_));
    else
      std::construct_at(&err_, std::move(o.err_));
  }
  // As std::variant assigns: the payload's own assignment when both hold the same side,
  // else the old side is destroyed and the new one built.
  Expected& operator=(const Expected& o)
    requires(std::is_copy_constructible_v<T> && std::is_copy_constructible_v<E>)
  {
    if (this != &o) *this = Expected(o);
    return *this;
  }
  Expected& operator=(Expected&& o) noexcept(kNothrowMove) {
    if (ok_ == o.ok_) {
      if (ok_) [[likely]]
        val_ = std::move(o.val_);
      else
        err_ = std::move(o.err_);
    } else {
      destroy();
      ok_ = o.ok_;
      if (ok_)
        std::construct_at(&val_, std::move(o.val_));
      else
        std::construct_at(&err_, std::move(o.err_));
    }
    return *this;
  }
  ~Expected() { destroy(); }

  bool has_value() const { return ok_; }
  explicit operator bool() const { return ok_; }

  T& value() & { assert(ok_); return val_; }
  const T& value() const& { assert(ok_); return val_; }
  T&& value() && { assert(ok_); return std::move(val_); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T&& operator*() && { return std::move(*this).value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

  E& error() & { assert(!ok_); return err_; }
  const E& error() const& { assert(!ok_); return err_; }
  E&& error() && { assert(!ok_); return std::move(err_); }

 private:
  void destroy() noexcept {
    if (ok_) [[likely]]
      std::destroy_at(&val_);
    else
      std::destroy_at(&err_);
  }

  union {
    T val_;
    E err_;
  };
  bool ok_;
};

// Expected<void, E>: success or an error.
template <class E>
class [[nodiscard]] Expected<void, E> {
 public:
  Expected() = default;
  template <class G>
  Expected(Unexpected<G> u) : err_(std::move(u.error)), ok_(false) {}
  bool has_value() const { return ok_; }
  explicit operator bool() const { return ok_; }
  const E& error() const& { assert(!ok_); return err_; }
  E&& error() && { assert(!ok_); return std::move(err_); }

 private:
  E err_{};
  bool ok_ = true;
};

}  // namespace ov

// Error passing: `OV_TRY(x, expr)` declares x from an Expected or returns its error at once;
// `OV_TRY_OK(expr)` does the same for a status without a value.
#define OV_TRY(var, expr)                                                 \
  auto var##_result_ = (expr);                                            \
  if (!var##_result_) [[unlikely]] return ::ov::unexpected(std::move(var##_result_).error()); \
  auto var = std::move(*var##_result_)
#define OV_TRY_OK(expr)                                                   \
  do {                                                                    \
    auto ov_status_ = (expr);                                             \
    if (!ov_status_) [[unlikely]] return ::ov::unexpected(std::move(ov_status_).error()); \
  } while (0)
