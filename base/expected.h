// Expected<T, E>: a value or an error, the one result type of every interface that can fail.
// (libstdc++'s std::expected is out of reach for the clang 14 fuzz build, so this is ours.)
// A plain tagged union rather than a std::variant: the runtime returns one per arithmetic
// operation, and the success path must cost no more than a flag test (no index visit, no
// out-of-line variant machinery).
// An error that is not trivially copyable (a PyError or a std::string holds a string) is
// kept on the heap and the result holds only its pointer. A string keeps a pointer to its
// own inline buffer, so a result holding one in place has its address taken wherever an
// error is moved into it, and the compiler then keeps every such result in memory, success
// path included: a chain of float operations would pass each value through the stack. With
// the pointer, a result the caller tests and unwraps at once lives in registers; errors pay
// one allocation each.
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
  static constexpr bool kBoxed = !std::is_trivially_copyable_v<E>;
  static constexpr bool kNothrowMove =
      std::is_nothrow_move_constructible_v<T> && std::is_nothrow_move_constructible_v<E>;
  using ErrorSlot = std::conditional_t<kBoxed, E*, E>;

 public:
  Expected() requires std::is_default_constructible_v<T> : ok_(true) { std::construct_at(&val_); }
  Expected(const T& v) : ok_(true) { std::construct_at(&val_, v); }
  Expected(T&& v) : ok_(true) { std::construct_at(&val_, std::move(v)); }
  template <class U>
    requires(std::is_constructible_v<T, U&&> && !std::is_same_v<std::decay_t<U>, Expected> &&
             !std::is_same_v<std::decay_t<U>, T>)
  Expected(U&& v) : ok_(true) { std::construct_at(&val_, std::forward<U>(v)); }
  template <class G>
  Expected(Unexpected<G> u) : ok_(false) {
    if constexpr (kBoxed)
      err_ = new E(std::move(u.error));
    else
      std::construct_at(&err_, std::move(u.error));
  }

  Expected(const Expected& o)
    requires(std::is_copy_constructible_v<T> && std::is_copy_constructible_v<E>)
      : ok_(o.ok_) {
    if (ok_) [[likely]]
      std::construct_at(&val_, o.val_);
    else if constexpr (kBoxed)
      err_ = o.err_ ? new E(*o.err_) : nullptr;
    else
      std::construct_at(&err_, o.err_);
  }
  // A boxed error moves by its pointer: the source is left holding none.
  Expected(Expected&& o) noexcept(kNothrowMove) : ok_(o.ok_) {
    if (ok_) [[likely]]
      std::construct_at(&val_, std::move(o.val_));
    else
      std::construct_at(&err_, take_error(o));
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
      else if constexpr (kBoxed)
        delete_error(std::exchange(err_, take_error(o)));
      else
        err_ = std::move(o.err_);
    } else {
      destroy();
      ok_ = o.ok_;
      if (ok_)
        std::construct_at(&val_, std::move(o.val_));
      else
        std::construct_at(&err_, take_error(o));
    }
    return *this;
  }
  // Always inlined, also on the exception-cleanup paths the compiler would otherwise leave
  // as calls: one such call taking a result's address keeps that result in memory.
  [[gnu::always_inline]] ~Expected() { destroy(); }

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

  E& error() & { assert(!ok_); return deref(err_); }
  const E& error() const& { assert(!ok_); return deref(err_); }
  E&& error() && { assert(!ok_); return std::move(deref(err_)); }

 private:
  // The error itself, through its box when boxed (null only in a moved-from result).
  static E& deref(E* boxed) { assert(boxed != nullptr); return *boxed; }
  static E& deref(E& e) { return e; }
  static const E& deref(const E& e) { return e; }
  static ErrorSlot take_error(Expected& o) noexcept(kNothrowMove) {
    if constexpr (kBoxed)
      return std::exchange(o.err_, nullptr);
    else
      return std::move(o.err_);
  }
  // Out of line and cold: keeps the inlined destructor to a flag test on the success path.
  [[gnu::noinline, gnu::cold]] static void delete_error(E* e) noexcept { delete e; }
  [[gnu::always_inline]] void destroy() noexcept {
    if (ok_) [[likely]]
      std::destroy_at(&val_);
    else if constexpr (kBoxed)
      delete_error(err_);
    else
      std::destroy_at(&err_);
  }

  union {
    T val_;
    ErrorSlot err_;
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
